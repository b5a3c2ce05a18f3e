// The student-planning services to the data store (platform/services.h); while a field is
// null the step is left out.
#pragma once

#include "platform/services.h"

struct StudentPlanServices {
    // Applies a waiting student-plan answer file after the load of all data.
    void (*MvImport)();

    static const StudentPlanServices kStandard;
};
