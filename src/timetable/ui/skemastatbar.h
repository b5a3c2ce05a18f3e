// The window side of a schedule window's status line: its panes are the kit's status strips
// (KitControlServices::CreateStatusStrip), children of the window's status line and side by
// side along it.
#pragma once

#include <windows.h>

#include "timetable/skema.h"

// Fills in the status line's hooks of SkemaServices (the panes, their texts and colours).
void SkemaStatBarServices(SkemaServices& s);
// Places the panes side by side over the status line (after CreateStatBar and at every new size).
void SkemaStatBarLayout(SkeStruct* s);
