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
