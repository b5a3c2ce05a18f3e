// The refresh and paint of a schedule window: every change of the window ends in OpdaterSkema,
// which rebuilds what the change needs, keeps the view in place and paints through TegnSkema.
// The event lists, layer counts and painters are reached through SkemaServices
// (timetable/skema.h).
#pragma once

#include "timetable/skema.h"

// Rebuilds the visible-event list and the object and week lists for the window's current
// position: all objects in one week: the week's events, the objects of the week (of the
// current activity's course in the course view), their layers and the current object kept at
// its layer; one object over weeks: its events and its weeks with their layers (the editor
// pane showing subjects: the events of the subject). An activity window in its normal pane
// outside time mode then takes the current activity's bell system and tells its title strip.
void OpdaterSkemaLister(SkeStruct* s);

// Rebuilds (rebuild set: the lists and the colour tables) and paints the window with the paint
// flags (kSkemaTegn*); nothing at all for flags 0. A rebuild keeps the view in place: the first
// visible column (week list) or row (dot schedule; the editor pane measures from row 1) moves
// with the current one. The focused window in view state then reads the event under the cursor
// into AktuelAVS; the axes are scrolled to their current cells (adding kSkemaXScrollet and
// kSkemaYScrollet) and the scroll bars set. Returns 0.
int OpdaterSkema(SkeStruct* s, int rebuild, int flag);
// Paints the window with the paint flags: the visible range of the time mode is cached; a
// focused window makes its cursor the shared current weekday, slot, record and week column and
// tells the event panel, the date pane and (for an absence being registered) the event window;
// then the areas and the status panes are painted, and each axis's previous entry becomes its
// current one.
void TegnSkema(SkeStruct* s, int flag);
