// What the schedule windows keep between windows and from one opening to the next, one record
// (gSkemaTilstand) with a scope for tests. The program's names of its fields are references
// into it, declared beside the functions that use them.
#pragma once

#include <cstdint>

#include "platform/statescope.h"

// The table's group mask saved while the event status filter is on (0 none), the bell system
// remembered for lesson mode, the ISO week last sent to the automatic timetabler (yyyyww; 0
// none) and the position of the search within the events of one cell. The headers of their
// functions name each field as the program reads it (gGemtGruppeMaske, gHuskRingetid,
// gZoduRodizUge, gBegSoegePos). Then the flags named in their own headers: the locked-period
// warning shown (gLaastAdvarselVist), the student overlap found while the slot colours were
// built (gMarkeretElevSammenfald), the partial-registration choice (gDelRegistrering) and the
// choice to go on in time mode after a busy day (the editor's own).
struct SkemaTilstand {
    uint32_t GemtGruppeMaske = 0;
    uint32_t HuskRingetid = 0;
    uint32_t ZoduRodizUge = 0;
    int BegSoegePos = 0;
    bool LaastAdvarselVist = false;
    uint8_t MarkeretElevSammenfald = 0;
    bool DelRegistrering = false;
    bool FortsaetITidsmode = false;
};
extern SkemaTilstand gSkemaTilstand;

// For tests: the record at its defaults while the scope lives, and put back when it ends.
using SkemaTilstandScope = StateScope<gSkemaTilstand, StateStart::Defaults>;
using LaastAdvarselScope = FieldScope<gSkemaTilstand, &SkemaTilstand::LaastAdvarselVist>;
using MarkeretElevSammenfaldScope = FieldScope<gSkemaTilstand, &SkemaTilstand::MarkeretElevSammenfald>;
