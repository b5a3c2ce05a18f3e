// The lock file ini\karv.lck of the data folder, as far as it needs only the files: its path,
// whether this copy holds it, taking it with a content and deleting it again. What a copy
// writes into it and the start's decision are the shell's (shell/lockfile.h).
//
// The lock is taken in one step of the file system (create-new), so of two copies that start
// at the same moment only one holds it. A copy deletes the lock only when it took it itself
// and the file still holds what it wrote.
#pragma once

#include <string>

#include "store/globals.h"

// Its path is gLaasFil (store/globals.h), data folder + "ini\karv.lck".
struct RunLockRec {
    bool Ejet = false;     // this copy holds the lock it created
    std::string Indhold;   // what this copy wrote into it
};
extern RunLockRec gRunLock;
using RunLockScope = StateScope<gRunLock, StateStart::Defaults>;
inline bool& gLaasEjet = gRunLock.Ejet;

// Creates the lock with the content: 0 created (this copy holds the lock), -1 the file
// exists already (nothing written), -2 it could not be created (logged; *errorNumber holds the
// system's error number).
int CreateLockFileWith(const std::string& content, int* errorNumber);
// Deletes the lock when this copy holds it; a lock of another copy is left alone. Problems
// are logged, never shown.
void DeleteLockFile();
