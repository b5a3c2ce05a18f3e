// The fields of the student-planning tables that the planning model and its commands use,
// looked up by name once for the run (the table definitions never change).
#pragma once

#include "students/sttab.h"

struct StFelter {
    StTab tg, pp, la, lap, elev, elti, ev, eb;
    // tg
    int tgNavn, tgHolder, tgFra, tgTil, tgTilmFra, tgMode, tgMin, tgMax, tgUgeAntal, tgUgeDel, tgLekAntal,
        tgLekDel, tgLaast, tgVoka, tgExport, tgPlanl, tgSkjul;
    // pp
    int ppTg, ppUge, ppDag, ppLek;
    // la
    int laTg, laNavn, laFra, laTil, laLektioner, laKopi, laMin, laMax, laUgeAntal, laUgeDel, laLekAntal, laLekDel,
        laDublet, laAkt1, laAkt2, laAkt3, laOnske1, laOnske2, laReelt, laLuk, laBehold, laPlads, laOverfoer,
        laAktiv, laMvStatus;
    // lap
    int lapTg, lapLa, lapPp, lapLengde, lapBlok;
    // elev
    int elevDummyTg, elevNavn, elevAkt1, elevAkt2, elevAkt3, elevOnske1, elevOnske2, elevMaxOnske;
    // elti
    int eltiElev, eltiTg;
    // ev
    int evTg, evElev, evOnske, evPrio, evFra, evTil, evAccept, evVokaa, evKonv, evPlac, evMvStatus;
    // eb
    int ebTg, ebElev, ebPp, ebLengde;

    static StFelter& Get();
};

// Reorganises one of the student-planning tables.
void StReorganiser(const StTab& t);
// Saves one of them to its own file.
void StGem(const StTab& t);
