#include "students/services.h"

const StudentPlanServices StudentPlanServices::kStandard = {};
