// The head painters of the schedule windows: the corner, the column heads and the row heads of
// a week list ('L') and of a dot schedule ('V'), drawn with the window's switch-field layouts,
// the head texts of the portable painting decisions (timetable/skemategn.h) and the kit's
// palette brushes and fonts.
#pragma once

#include <windows.h>

#include "kit/ens.h"
#include "timetable/skema.h"

// The three areas by the window's layout (the corner, head and row-head hooks of SkemaServices).
void TegnSkemaHjoerne(SkeStruct* s, int flag);
void TegnSkemaHoved(SkeStruct* s, int flag);
void TegnSkemaRaekker(SkeStruct* s, int flag);

void TegnListeHjoerne(SkeStruct* s, int flag);
void TegnListeHoved(SkeStruct* s, int flag);
void TegnListeRaekker(SkeStruct* s, int flag);
void TegnPrikHjoerne(SkeStruct* s, int flag);
void TegnPrikHoved(SkeStruct* s, int flag);
void TegnPrikRaekker(SkeStruct* s, int flag);

// The title strip's info field (felt, the control that asked to be painted): the background
// brush with the window's description (SkemaInfoTekst) in colour 16, 3 pixels in.
void TegnSkemaInfo(SkeStruct* s, HWND felt);

// Fills the leading part of the head strip (Own1 pixels wide, Own2 high, kept in the Ens) in
// the background brush; nothing when that width is 0.
void EnsClearRowHeads(Ens* e);
