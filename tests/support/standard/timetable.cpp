// A test program of the layers up to the timetable or the planning.
#include "support/standard_services.h"
#include "timetable/services.h"

std::shared_ptr<void> InstallStandardServices() { return InstallLayers<TimetableStandardServices>(); }
