// A test program of the layers up to the staff time.
#include "exchange/services.h"
#include "stafftime/services.h"
#include "support/standard_services.h"
#include "timetable/services.h"
#include "windows/services.h"

std::shared_ptr<void> InstallStandardServices()
{
    return InstallLayers<TimetableStandardServices, WindowsStandardServices, ExchangeStandardServices,
                         StaffTimeStandardServices>();
}
