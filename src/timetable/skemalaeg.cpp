// Placing events from a schedule window.
#include "timetable/skemalaeg.h"

#include "timetable/avs.h"
#include "timetable/skema.h"

const SkemalaegServices SkemalaegServices::kStandard = {};

const char* PeriodeTekst(int) { return ""; }
const char* OptagetTekst(int) { return ""; }
char Skemalaeg(SkeStruct*, const KeyRec&, int) { return 0; }
void SkemalaegAabnEditor(SkeStruct*, const KeyRec&) {}
bool IndsaetBrik(uint32_t, uint32_t, SkeStruct*, UiWnd, AVS*, int, int, int*, int) { return false; }
int PeriodeCheck(const AVS&, uint32_t) { return 0; }
int OptagetCheck(AVS*, int, uint32_t, uint32_t, uint32_t, int) { return 0; }
bool ElevSammenfaldPar(uint32_t, uint32_t, uint8_t, uint32_t) { return false; }
bool SkfaPaaAkti(uint32_t, uint32_t) { return false; }
bool OpretSkemaBegICelle(int, UiWnd, AVS*, SkeStruct*, uint32_t, uint32_t) { return false; }
uint32_t LektionTilMinut(const SkeStruct*, uint32_t, int) { return 0; }
int AntalMarkerede(const SkeStruct*) { return 0; }
int AntalAutoMarkerede(const SkeStruct*) { return 0; }
void SaetAutoStatus(SkeStruct*, uint32_t) {}
void AabnAutoForslag(SkeStruct*) {}
void SletAutoForslag(SkeStruct*) {}
