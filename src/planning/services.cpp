#include "planning/services.h"

const PlanningServices PlanningServices::kStandard = {};
