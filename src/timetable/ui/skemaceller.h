// The cell painter of the schedule windows: every visible cell of a week list or a dot
// schedule in the colour and with the brick parts the portable painting decisions give
// (timetable/skemategn.h), in the kit's palette brushes and brick fonts.
#pragma once

#include <windows.h>

#include "timetable/skema.h"
#include "timetable/skemategn.h"

// Paints the cells of the window (the cells area of its SkemaServices): with a whole-area or
// scroll flag every visible cell, with the cursor and mark-up flags only the days that
// SkemaTegnDele names.
void TegnSkemaCeller(SkeStruct* s, int flag);

// While one lives, a whole-area paint of the cells covers only the days of the cells that meet
// the rectangle (pane coordinates; the part a paint message asks for), drawn inside it; the
// head painters likewise paint only the columns or rows that meet it.
class SkemaCelleKlip {
public:
    explicit SkemaCelleKlip(const RECT* klip);
    ~SkemaCelleKlip();
    SkemaCelleKlip(const SkemaCelleKlip&) = delete;
    SkemaCelleKlip& operator=(const SkemaCelleKlip&) = delete;

private:
    const RECT* forrige_;
};

// The rectangle of the SkemaCelleKlip that lives; null when none.
const RECT* SkemaMaleKlip();

// Invalidates what a paint with the flags changes: the rectangles of the days SkemaTegnDele
// names in the cells, and the columns and rows of the heads that SkemaHovedDele names (both
// taken before the paint). False (nothing invalidated) when the flags call for the whole window.
bool InvaliderSkemaDele(SkeStruct* s, const SkemaTegnUdsnit& udsnit, const SkemaHovedUdsnit& hoved);
