// The standard services of every layer above the store, installed for a scope: what the
// program's portable code gives by itself. The program, the tools, the benchmarks and the test
// programs install them at their start, before anything else reads a service.
#pragma once

#include "exchange/services.h"
#include "stafftime/services.h"
#include "students/services.h"
#include "timetable/services.h"
#include "windows/services.h"

struct StandardServices {
    TimetableStandardServices timetable;
    WindowsStandardServices windows;
    ExchangeStandardServices exchange;
    StaffTimeStandardServices staffTime;
    StudentsStandardServices students;
};
