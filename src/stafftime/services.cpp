#include "store/services_stafftime.h"

#include "stafftime/staffaccount.h"

const StaffTimeServices StaffTimeServices::kStandard = {&::SumStaffAccount};
