// The count of record changes marked for saving.
#pragma once

#include <cstdint>

// Counts every call of MarkRecDirty and MarkAllDirty (any table, store/tabdata.h): an index
// built from table contents is rebuilt when the count moved.
uint64_t TabChangeCount();

// Counts the changes of the week tables' rows (tables of gSkeTabDef): every writable row
// pointer handed out (GetRec on a writable table), new, cleared and moved rows, tables grown,
// loaded, put back or freed. Code that writes week rows through pbTab itself calls
// MarkWeekTabsChanged. An index of week rows is rebuilt when the count moved.
uint64_t WeekTabChangeCount();
void MarkWeekTabsChanged();
