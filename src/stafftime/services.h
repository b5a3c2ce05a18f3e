// The staff time's services to the layers below it (store/services_stafftime.h). The record
// the store holds at first is empty; a program installs the staff time's standard services at
// its start, for its run, with a StaffTimeStandardServices.
#pragma once

#include "store/services_stafftime.h"

// Installs, for its lifetime, the staff hour account of an employment.
struct StaffTimeStandardServices {
    StaffTimeStandardServices();

    ServiceScope<StaffTimeServices> staffTime;
};
