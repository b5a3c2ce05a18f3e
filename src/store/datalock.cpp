/*
 * Defines the single mutex object that every DataLock scope locks and unlocks.
 */
#include "store/datalock.h"

RecursiveMutex gDataMutex;
