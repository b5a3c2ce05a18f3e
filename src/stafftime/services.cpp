#include "stafftime/services.h"

#include "stafftime/staffaccount.h"

const StaffTimeServices StaffTimeServices::kStandard = {&::SumStaffAccount};
