// The count of record changes marked for saving.
#pragma once

#include <cstdint>

struct TabDef;
struct TabData;

// Counts every call of MarkRecDirty and MarkAllDirty (any table, store/tabdata.h): an index
// built from table contents is rebuilt when the count moved.
uint64_t TabChangeCount();

// Counts the changes of the week tables' rows (tables of gSkeTabDef): every writable row
// pointer handed out (GetRec on a writable table), new, cleared and moved rows, tables grown,
// loaded, put back or freed. Code that writes week rows through pbTab itself calls
// MarkWeekTabsChanged. An index of week rows is rebuilt when the count moved.
uint64_t WeekTabChangeCount();
void MarkWeekTabsChanged();

// Counts the changes of the rows of one table whose rows an index follows (the week tables,
// whose count is WeekTabChangeCount, and arbejdstid); other tables have no count (always 0).
// The store's own writers bump it: every writable row pointer handed out (GetRec on a
// writable table), new, cleared, moved and reused rows, tables grown, loaded, emptied or
// freed. Code that writes a table's rows through pbTab itself calls MarkTabRowsChanged after
// writing; code that does not know the table (MoveRec, a snapshot put back) calls
// MarkAllTabRowsChanged. An index of a table's rows is rebuilt when its count moved.
uint64_t TabRowChangeCount(const TabDef* def);
void MarkTabRowsChanged(const TabDef* def);
void MarkAllTabRowsChanged();
// The count of one week table's changes: moves with the changes marked for that table
// (MarkWeekTabChanged, which the store's own writers call with the table they change) and with
// every change marked for all tables (MarkWeekTabsChanged). A table outside the store's week
// tables has no count of its own: its changes are marked for all (a null table: the count of
// the changes marked for all). Every mark also moves WeekTabChangeCount.
uint64_t WeekTabChangeCountOf(const TabData* week);
void MarkWeekTabChanged(const TabData* week);
