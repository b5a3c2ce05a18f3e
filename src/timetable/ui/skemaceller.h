// The cell painter of the schedule windows: every visible cell of a week list or a dot
// schedule in the colour and with the brick parts the portable painting decisions give
// (timetable/skemategn.h), in the kit's palette brushes and brick fonts.
#pragma once

#include "timetable/skema.h"

// Paints the visible cells of the window (the cells area of its SkemaServices).
void TegnSkemaCeller(SkeStruct* s, int flag);
