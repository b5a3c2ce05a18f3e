// A test program of the layers up to the data exchange.
#include "exchange/services.h"
#include "support/standard_services.h"
#include "timetable/services.h"
#include "windows/services.h"

std::shared_ptr<void> InstallStandardServices()
{
    return InstallLayers<TimetableStandardServices, WindowsStandardServices, ExchangeStandardServices>();
}
