#include "stafftime/services.h"

const StaffTimeServices StaffTimeServices::kStandard = {};
