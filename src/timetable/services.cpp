#include "timetable/services.h"

const TimetableServices TimetableServices::kStandard = {};
