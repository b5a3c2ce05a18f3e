/*
 * Lends SumStaffAccount to the store's layer as a function pointer.
 */
#include "stafftime/services.h"

#include "stafftime/staffaccount.h"

StaffTimeStandardServices::StaffTimeStandardServices() : staffTime(StaffTimeServices{&::SumStaffAccount}) {}
