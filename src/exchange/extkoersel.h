// The state of the imports from other programs, one record (gExtImport): the kind and source
// of the last schedule import started, the run a test installs in its place, the cycle of the
// last cycle file read and the posting import's fault for tests. The program's names of its
// fields are references into it, declared beside the functions that use them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/frontend.h"
#include "platform/statescope.h"

// The run of a schedule import after the entry's questions (week-wise flag, parent window).
using UntisImportFn = void (*)(uint32_t ugevis, UiWnd parent);

struct ExtImportRec {
    uint32_t Type = 0;                   // kind of the run (gImportType)
    UntisImportFn UntisImport = nullptr; // the run a scope installed, or null
    std::string Kilde;                   // the name of the last source started (gImportKilde)
    uint32_t Cyklus = 1;                 // the weeks of the last cycle file (gImportCyklus)
    int ExtPostFejlVedPost = 0;          // the posting that fails in a test (gExtPostFejlVedPost)
};
extern ExtImportRec gExtImport;
using ExtImportScope = StateScope<gExtImport>;
