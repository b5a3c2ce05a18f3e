// What the shell keeps for the program's run, one record (gKoersel) with a scope for tests.
// The program's names of its fields are references into it, declared beside the functions
// that use them.
#pragma once

#include "platform/statescope.h"

struct KoerselRec {
    bool StartLinjeSkrevet = false;    // gStartLinjeSkrevet (shell/lockfile.h)
    int RestoredWndCount = 0;          // gRestoredWndCount (shell/screenlayout.h)
    int GemVedAfslut = 1;              // gGemVedAfslut (shell/startup.h)
    int VersionstjekMaksMs = 60000;    // gVersionstjekMaksMs (shell/update.h)
};
extern KoerselRec gKoersel;
using KoerselScope = StateScope<gKoersel>;
