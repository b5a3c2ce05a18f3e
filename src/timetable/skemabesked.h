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
//   window to the event panel (UM_EVENT_PANEL_SHOW); nothing without a panel.
#pragma once

#include <cstdint>

#include "kit/arrange.h"
#include "timetable/skema.h"

bool SkemaBesked(SkeStruct* s, unsigned msg, uintptr_t wparam, intptr_t lparam, const KitSysMetrics& m,
                 intptr_t* svar);
