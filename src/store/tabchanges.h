// The count of record changes marked for saving.
#pragma once

#include <cstdint>

// Counts every call of MarkRecDirty and MarkAllDirty (any table, store/tabdata.h): an index
// built from table contents is rebuilt when the count moved.
uint64_t TabChangeCount();
