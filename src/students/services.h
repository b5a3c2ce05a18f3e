// The student planning's services to the layers below it (store/services_students.h). The
// record the store holds at first is empty; a program installs the student planning's standard
// services at its start, for its run, with a StudentsStandardServices.
#pragma once

#include "store/services_students.h"

// Installs, for its lifetime, what the student planning's portable code gives by itself: the
// answer file's import after a load (while the module is switched on), the export and the undo
// of its marks.
struct StudentsStandardServices {
    StudentsStandardServices();

    ServiceScope<StudentPlanServices> studentPlan;
};
