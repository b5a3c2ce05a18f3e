// The records of the services that the layers above the store give start empty here: each of
// those layers installs its own standard record when a program starts (timetable/services.h,
// windows/services.h, exchange/services.h, stafftime/services.h, students/services.h), so that
// nothing below links a layer above it.
#include "store/services_exchange.h"
#include "store/services_stafftime.h"
#include "store/services_students.h"
#include "store/services_timetable.h"
#include "store/services_windows.h"

const TimetableServices TimetableServices::kStandard = {};
const ObjectWindowServices ObjectWindowServices::kStandard = {};
const ExchangeServices ExchangeServices::kStandard = {};
const StaffTimeServices StaffTimeServices::kStandard = {};
const StudentPlanServices StudentPlanServices::kStandard = {};
