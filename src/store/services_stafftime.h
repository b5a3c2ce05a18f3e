// The staff-time services to the computed columns (platform/services.h). The staff hour
// account gives them; while a field is null the caller does without it as said below. The
// standard record is empty; a program installs the staff time's at its start
// (stafftime/services.h).
#pragma once

#include <cstdint>

#include "platform/services.h"

struct StaffAccount;

struct StaffTimeServices {
    // The staff hour account of an employment (SumStaffAccount); null: the account columns
    // are blank.
    void (*SumStaffAccount)(uint32_t anfo, StaffAccount* ud);

    static const StaffTimeServices kStandard;
};
