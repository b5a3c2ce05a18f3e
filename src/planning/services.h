// The planning module's services to the data exchange (platform/services.h). While a field is
// null the step is left out.
#pragma once

#include "platform/services.h"

struct PlanningServices {
    // Remove one round of duplicate rows of ffpertab / fftaltab and answer how many went; the
    // export calls each until it answers 0.
    int (*RemoveDuplicatesFfpertab)() = nullptr;
    int (*RemoveDuplicatesFftaltab)() = nullptr;
    // Closes the planning windows before a whole plan-group table replaces the open one.
    void (*ClosePlanWindows)() = nullptr;
    // Recounts the shared students of activity pairs after an import.
    void (*RecalcFagelv)() = nullptr;

    static const PlanningServices kStandard;
};
