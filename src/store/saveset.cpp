/*
 * Wraps a FileSet over the data folder so that a save is committed as a unit, and finishes or
 * undoes an interrupted one from its journal. The constructor settles a leftover journal before it
 * makes a new set, then removals are collected until Commit or Abandon. When gSkemaLaast is set no
 * FileSet is made, and the methods take their direct or empty path instead.
 */
#include "store/saveset.h"

#include <cerrno>

#include "platform/files.h"
#include "platform/fileset.h"
#include "platform/log.h"
#include "store/settingvalues.h"
#include "store/dataerror.h"
#include "store/globals.h"

const char* const kSaveJournal = "data/gemning.jnl";

namespace {

std::string gSidsteGenopretning;

std::string JournalSti() { return gDataSti + kSaveJournal; }

}  // namespace

int RecoverSaveJournal()
{
    // Cleared on every call, so LastSaveJournalRecovery gives "" after a call that found no
    // journal or failed.
    gSidsteGenopretning.clear();
    if (gSkemaLaast) {
        if (KindOfPath(JournalSti()) != PathKind::None)
            LogPrintf("** Info: %s findes; en skrivebeskyttet kopi rører den ikke\n", JournalSti().c_str());
        return 0;
    }
    int filer = 0, fejl = 0;
    std::string sti;
    char tekst[512];
    switch (RecoverFileSet(gDataSti, JournalSti(), &filer, &sti, &fejl)) {
    case FileSetRecovery::None:
        return 0;
    case FileSetRecovery::RolledForward:
        std::snprintf(tekst, sizeof tekst, "** Info: En afbrudt gemning er fuldført efter %s (%d filer)\n",
                      kSaveJournal, filer);
        break;
    case FileSetRecovery::RolledBack:
        std::snprintf(tekst, sizeof tekst, "** Info: En afbrudt gemning er rullet tilbage efter %s (%d filer)\n",
                      kSaveJournal, filer);
        break;
    case FileSetRecovery::Failed:
    default:
        NoteDataFileError(sti, DataFileErrorKind::Unreadable, "%s",
                          (SystemCause("en afbrudt gemning kan ikke gøres færdig", fejl)).c_str());
        LogPrintf("** Fejl: %s: %s\n", NativePath(sti).c_str(), LastDataFileError().cause.c_str());
        return -1;
    }
    LogPrintf("%s", tekst);
    gSidsteGenopretning = tekst;
    return 0;
}

std::string LastSaveJournalRecovery() { return gSidsteGenopretning; }

DataSaveSet::DataSaveSet()
{
    // Leaves set_ null, which the other methods test before they use it.
    if (gSkemaLaast) return;
    // A journal left by an earlier save of this run (a replacement that failed after the
    // commit point) is carried out first; a new set never overwrites it.
    if (!FileSetIsOpen() && KindOfPath(JournalSti()) != PathKind::None) RecoverSaveJournal();
    set_.reset(new FileSet(gDataSti, JournalSti()));
}

// Defined here because unique_ptr needs the complete FileSet type to delete it, and the header
// only declares it.
DataSaveSet::~DataSaveSet() = default;

bool DataSaveSet::Remove(const std::string& rel)
{
    // Without a set the file is deleted at once, and Abandon cannot bring it back.
    if (!set_) return RemoveFile(gDataSti + rel);
    return set_->Remove(gDataSti + rel);
}

int DataSaveSet::Commit()
{
    if (!set_) return 0;
    errno = 0;
    if (set_->Commit()) return 0;
    // EIO stands in when the set failed without an error number, so a failed commit never returns
    // 0, which callers read as success.
    const int e = set_->Error() != 0 ? set_->Error() : EIO;
    // A file that failed noted its own cause; else the set's own step failed.
    if (DataFileErrorLine().empty())
        NoteDataFileSystemError(set_->ErrorPath(), DataFileErrorKind::Write, e);
    return e;
}

void DataSaveSet::Abandon()
{
    if (set_) set_->Abandon();
}
