// The one lock of the tables, the week and month stores and their files.
//
// Every change to a table (growing, new, cleared or moved records, reorganisation, loading)
// and every save of the tables runs while gDataMutex is held, so a save on another thread
// (the automatic save) never reads a table while it grows, moves or is only half changed.
// Code that makes a change in several steps holds DataLock around all of them.
//
// Lock order: gPlanMutex, then gDataMutex, then gPlanTalMutex, then gLogMutex. The data store
// only tries gPlanMutex without waiting while it holds gDataMutex.
#pragma once

#include "platform/threads.h"

extern RecursiveMutex gDataMutex;

// Holds gDataMutex for a scope.
class DataLock {
public:
    DataLock() { gDataMutex.Lock(); }
    ~DataLock() { gDataMutex.Unlock(); }
    DataLock(const DataLock&) = delete;
    DataLock& operator=(const DataLock&) = delete;
};
