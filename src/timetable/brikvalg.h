// The row function of the event window's lists and the standard DifValgServices record: the
// lists are filled by DifValgByg (timetable/difvalg.h); choosing, the keys, the type-ahead and
// the shortcut lists are timetable/listevalg.h.
#pragma once

#include "timetable/brikind.h"

uint32_t BrikValgRaekkeObjekt(const BrikIndStruct* b, int l, int raekke);
