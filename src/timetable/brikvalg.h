// The event window's selection lists in their first form of choosing (the lists are filled by
// DifValgByg, timetable/difvalg.h): Up, Down, PgUp and PgDn move the
// current row, Space chooses or releases it, Enter chooses it (a second choice replaces a single
// earlier one unless the calling window registers sickness). Choosing and releasing go through
// AVSAdd and AVSRemove with the role proposed for the object, and every list's chosen marks
// follow AktuelAVS. These are the functions of DifValgServices::kStandard (timetable/brikind.h).
#pragma once

#include "timetable/brikind.h"

bool BrikValgVaelgAktuel(BrikIndStruct* b);
int BrikValgTast(BrikIndStruct* b, const KeyRec& k, int mode);
uint32_t BrikValgRaekkeObjekt(const BrikIndStruct* b, int l, int raekke);
// Chooses (vaelg true) or releases one object of list l.
void BrikValgSaet(BrikIndStruct* b, int l, uint32_t rec, bool vaelg);
// Every list's chosen marks and counts from AktuelAVS.
void BrikValgMarkerFraAVS(BrikIndStruct* b);
