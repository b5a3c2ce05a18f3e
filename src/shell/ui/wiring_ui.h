// Every service record of the program, the portable ones and those of the Windows side, and
// the report a program test reads of which fields the running program left unset.
#pragma once

#include <string>
#include <vector>

#include "platform/servicefields.h"

std::vector<ServiceRecordFields> AllServiceRecords();

// Writes one line "Record.Field 1" (set) or "Record.Field 0" (null) for each field of every
// record as the program has installed them now; false when the file could not be written.
bool SkrivWiringReport(const std::string& path);
