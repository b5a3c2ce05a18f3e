// What the benchmarks load: every table and the week and month stores, freed in one call.
#pragma once

#include "store/dictionary.h"
#include "store/events.h"
#include "store/tabdata.h"

inline void FreeLoadedData()
{
    for (TabReg* r = gTabRegister; r->Navn; ++r) ResetTab(r->pTabData, false, r->pTabDef);
    FreeSkemabeg();
    FreeTimoak();
    FreeUdplatim();
    FreeHontim();
    FreeAktiPrioOrigTab();
}
