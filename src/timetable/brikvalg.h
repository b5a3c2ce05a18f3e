// The event window's selection lists in their first form: each list holds the live records of
// its table (the special-schedule list none), in record order, with the chosen marks of
// AktuelAVS. Choosing, the keys and the type-ahead are timetable/listevalg.h; these are the
// builder and row functions of DifValgServices::kStandard (timetable/brikind.h).
#pragma once

#include "timetable/brikind.h"

void BrikValgByg(BrikIndStruct* b, int l);
uint32_t BrikValgRaekkeObjekt(const BrikIndStruct* b, int l, int raekke);
