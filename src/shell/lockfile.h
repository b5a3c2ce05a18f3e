// The lock file ini\karv.lck of the data folder: it exists while a writing copy of the
// program runs on these data and holds that copy's start part (see startlog.h), without a
// line end. Its path, taking and deleting are the store's (store/runlock.h).
#pragma once

#include <string>

#include "shell/koersel.h"
#include "store/runlock.h"

// Takes the lock with this copy's start part: 0 created (this copy holds the lock), -1 the
// file exists already (nothing written), -2 it could not be created (logged; *errorNumber
// holds the system's error number).
int CreateLockFile(int insNr, int* errorNumber = nullptr);

// What the start does after the lock decision.
enum class StartLaasResultat {
    Skriv,     // a writing run; this copy wrote its START.LOG line
    Laast,     // a read-only run (already read-only, or the user chose it); nothing written
    Stop,      // the user chose not to go on
    Fejl,      // the lock could not be created (the user was told)
};

// The start decision: takes the lock unless the copy is read-only, asks the user when the
// data are already in use and [global] startlås is on (not for the central edition), sets
// gSkemaLaast on a Yes and writes this installation's START.LOG line for a writing run.
StartLaasResultat DecideStartLock();

// The question shown when the lock exists, built from the lock file's first line.
std::string LockInUseQuestion(int insNr, const std::string& firstLine, bool lineRead);
// Whether this run wrote a START.LOG start line (so LogStop belongs to it at the end).
inline bool& gStartLinjeSkrevet = gKoersel.StartLinjeSkrevet;
