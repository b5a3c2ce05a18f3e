// Load and save of all data: every registered table, the event file and the three posting
// files in one step, the wait dialog around it, the automatic save and the working copies.
//
// A load that fails (a file that exists but cannot be read, a record size that does not fit,
// a broken event or posting file) is reported to the user and to the caller; from then on
// nothing is saved until a load succeeds, so no file is ever replaced by what was not read.
// A save reports failure when any part of it failed. Both run under the data lock
// (store/datalock.h), as does every change to the tables, so the automatic save never reads
// a table while it changes.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

// Results of LoadAllData besides the result of its last step.
constexpr int kLoadDataFejl = -1;       // a data file could not be loaded: stop the program
constexpr int kSaveIkkeIndlaest = -3;   // SaveAllData refused: the data were not loaded

// The state of the automatic save thread.
struct AutoGemRec {
    std::atomic<bool> Koerer{false};    // a save thread runs
    std::thread Traad;
    uint8_t GemGrupper = 0;             // save the group memberships too (0 for the automatic save)
};

// The state of loading and saving. It holds a thread and marks shared between threads, so it
// is not copied.
struct LoadSaveRec {
    // Set on UM_DATA_CHANGED by the main window; cleared by a save that succeeded.
    std::atomic<int> DataAendret{0};
    AutoGemRec AutoGem;
    // CloseProgress's pause (ms).
    unsigned CloseProgressPauseMs = 1000;
    // The last load failed (nothing is saved until a load succeeds).
    std::atomic<bool> LoadFejlet{false};
    // The thread that loaded the data: the user interface thread, the one that may walk the
    // window list.
    std::atomic<std::thread::id> LaeseTraad{};
};
extern LoadSaveRec gLoadSave;
inline std::atomic<int>& gDataAendret = gLoadSave.DataAendret;
inline AutoGemRec& gAutoGemRec = gLoadSave.AutoGem;

// Texts of the data errors that stop the load, and of a save that failed. Each box adds the
// file and the cause on a line of its own (store/dataerror.h).
extern const char* const kDataFilUlaeseligTekst;   // "%s" is the file
extern const char* const kGemFejlTekst;

// Loads everything (dialog: the wait dialog is shown and gets the step texts): a journal of a
// save that was stopped is rolled forward or back first (store/saveset.h), then every table,
// the events and postings, the placeholders, the tallies' tables (TallyServices), the local
// student-overlap pairs and the group memberships (ObjectWindowServices), then the import
// driver (ExchangeServices::IndlaesImport), which applies a waiting import file and rebuilds the
// derived data, and the absence codes (StoreServices::InitSlsKoder). A step whose service is
// not installed is left out. 0 on success; kLoadDataFejl after the data-error message (with
// the file and the cause) when a file could not be loaded (the caller removes the lock file and
// ends the program with a non-zero exit status).
int LoadAllData(bool dialog);
// Saves everything as one (store/saveset.h): every file is written beside its old one and all
// are put in place together, so a failure anywhere, or a stop, changes no file. 0 only when
// every part was saved; else the file and the cause are noted (store/dataerror.h).
// kSaveIkkeIndlaest when the last load failed.
int SaveAllData(bool dialog, bool gemGrupper);
// The same under the wait dialog (shown, then closed after CloseProgress's pause); a save that
// fails is shown to the user with the file and the cause.
int LoadDataWithProgress();
int SaveDataWithProgress(bool dialogVises, bool gemGrupper);
// Ends the wait dialog after a pause of gCloseProgressPauseMs (1000).
void CloseProgress();
inline unsigned& gCloseProgressPauseMs = gLoadSave.CloseProgressPauseMs;
// True after a load that failed, until a load succeeds.
bool DataIndlaesningFejlet();
// From now on nothing is saved (neither by the exit nor by the automatic save) until a load
// succeeds: the program is about to stop on an error after which the tables must not reach
// the files.
void SpaerGemning();

// Starts the automatic save thread unless one is still running.
void StartAutoSave();
// The thread body: saves when data were changed and own events or postings wait to be sent.
int AutoSaveThread(AutoGemRec* rec);
// Waits for a running automatic save to end (at exit, before restoring working copies).
void WaitForAutoSave();

// The files a save of all data may write, relative to the data folder.
std::vector<std::string> SavedFiles();
// Copies every file a save may write into the working copies (data/skemabegkopi.dat,
// data/timoakkopi.dat and the folder data/arbejdskopi), with a list of which files did not
// exist, and writes data/StartTid.dat. 0, or -1 when a copy failed (then no restore runs).
int MakeWorkCopies();
// Puts every file back as the working copies hold it, and removes the files that did not
// exist when the copies were made. 0, or -1 when something could not be restored.
int RestoreWorkCopies();
