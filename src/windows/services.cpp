#include "store/services_windows.h"

#include "kit/groupkey.h"

const ObjectWindowServices ObjectWindowServices::kStandard = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                              ::GroupKeyEntry};
