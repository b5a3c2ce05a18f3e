// The answers of a schedule window's messages that need no window system. The window
// procedure decodes a message and, when SkemaBesked takes it, returns its answer:
// - UM_PREF_WIDTH, UM_PREF_HEIGHT: the preferred size for the room in wparam (lparam 2 for the
//   width: as a window in a screen layout);
// - UM_WARN_LAAST: the locked-period warning for the week index in lparam (0: the current one);
// - UM_GET_FARVEDAGTAB, UM_GET_FARVETIMETAB: the address of the day or slot colour table (a
//   SkemaFarveTab, read through its look-ups);
// - UM_GET_TIMEFARVE: whether a marked slot met a student-overlap slot when the slot colours
//   were last built;
// - UM_SHOW_CURRENT_EVENT: the event at the cursor cell, its visible-event entry sent with the
//   window to the event panel (UM_EVENT_PANEL_SHOW); nothing without a panel;
// - the questions: the current object (in edit marking the marked one's), the table letter,
//   the row-head width, the header height, the opening command, the mark-up grid's address,
//   the bell system, the layered-view flag, the week count (at least the period's), the
//   minimised slot, the window state, the hosted flag, that it is a schedule window (1), the
//   criteria letters' and the record's address, the sickness flag, the time mode, the pane
//   mode and the window kind (107 dot schedule, 108 week list);
// - the repaint switch (UM_REFRESH_OFF, UM_REFRESH_ON), the rebuilds (UM_DATA_REBUILD,
//   UM_REFRESH), the bell system chosen or remembered, the criteria letters, the weeks of an
//   activity, the object shown, clearing the marks, the end of an import, the group chosen
//   and the group names, the group selector asked for, deactivation, the repaint as active or
//   inactive, the shared view position (UM_VIEW_SYNC), detaching (UM_SWT_SELECT 0, 0) and a
//   Gantt window's remember and insert requests.
#pragma once

#include <cstdint>

#include "kit/arrange.h"
#include "timetable/skema.h"

bool SkemaBesked(SkeStruct* s, unsigned msg, uintptr_t wparam, intptr_t lparam, const KitSysMetrics& m,
                 intptr_t* svar);

// Carries out a decision of timetable/skemavindue.h: OpdaterSkema when it paints, then the
// broadcast of UM_VIEW_SYNC (to every other window, or with the window itself).
void UdfoerSkemaHandling(SkeStruct* s, const struct SkemaHandling& h);
