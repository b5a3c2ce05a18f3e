#include "timetable/opmaerk.h"

void AllokerBlokTab(SkeStruct*) {}
bool ToggleMarks(SkeStruct*, int) { return false; }
bool ClearMarks(SkeStruct*) { return false; }
void ClearStrokeBits(SkeStruct*) {}
void ClearPotMarks(SkeStruct*) {}
bool ClearBlokOgPot(SkeStruct*, bool) { return false; }
bool ToggleListMarks(SkeStruct*, int) { return false; }
void ClearListMarks(SkeStruct*) {}
void ClearListStroke(SkeStruct*) {}
bool Opmaerk(SkeStruct*, UiWnd, int) { return false; }
void BestemStregMode(SkeStruct*, int, int) {}
bool MarkBlok(SkeStruct*, int, int, int) { return false; }
bool MarkCelle(SkeStruct*, int, int) { return false; }
bool MarkBegivenhed(SkeStruct*, int, int, int) { return false; }
bool UdvidBlok(SkeStruct*) { return false; }
bool Opmaerk1(SkeStruct*, int) { return false; }
void TraekMark(SkeStruct*, int, int) {}
void ProjicerPartnerMarker(SkeStruct*, SkeStruct*) {}
void MarkerCursorBrik(SkeStruct*) {}
bool OpmaerkBesked(SkeStruct*, unsigned, uintptr_t, intptr_t, intptr_t*) { return false; }
