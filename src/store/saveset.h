// A save of all data is whole or not at all.
//
// A DataSaveSet is a file set (platform/fileset.h) over the data folder with its journal
// data/gemning.jnl: every file written inside it (through SafeWriter) is written beside its
// old one, and only the commit puts them all in place. SaveAllData opens one around all it
// writes. Work that must land together with a save opens one first, writes and removes files
// inside it, calls SaveAllData (whose set joins the open one) and commits; for example an
// import that deletes its exchange files:
//
//     DataSaveSet saet;
//     saet.Remove("data/imp.dat");
//     if (SaveAllData(dialog, true) == 0 && saet.Commit() == 0) ...   // else nothing changed
//
// At load a journal left by a save that was stopped is rolled forward (the save had passed
// its commit point) or back (it had not), with a "** Info:" line either way. A read-only copy
// writes file by file without a set and never touches a journal.
#pragma once

#include <memory>
#include <string>

class FileSet;

// The journal, relative to the data folder.
extern const char* const kSaveJournal;   // "data/gemning.jnl"

class DataSaveSet {
public:
    DataSaveSet();
    ~DataSaveSet();   // abandons a set that was not committed
    DataSaveSet(const DataSaveSet&) = delete;
    DataSaveSet& operator=(const DataSaveSet&) = delete;

    // The file (relative to the data folder) is removed at the commit; false when that cannot
    // be arranged (the set then fails).
    bool Remove(const std::string& rel);
    // Puts every file of the set in place: 0, or the system error number with the file and
    // cause noted (store/dataerror.h). Inside another set it only joins that one.
    int Commit();
    // Nothing of the set is put in place.
    void Abandon();

private:
    std::unique_ptr<FileSet> set_;
};

// Rolls a journal left by a stopped save forward or back and writes the "** Info:" line.
// 0 (also when there was none, and in a read-only copy, which leaves it alone), or -1 when it
// could not be carried out (the file and cause noted).
int RecoverSaveJournal();
// The "** Info:" text of the last roll forward or back ("" when none), for the tools.
std::string LastSaveJournalRecovery();
