// The field tables of the service records between the subsystems, so the running program can
// name every service that nothing installed (the Windows side adds the records of its own
// windows, shell/ui/wiring_ui.h).
#pragma once

#include <vector>

#include "platform/servicefields.h"

// Every portable service record with its field table.
const std::vector<ServiceRecordFields>& PortableServiceRecords();
