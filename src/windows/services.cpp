#include "windows/services.h"

#include "windows/groupkey.h"

const ObjectWindowServices ObjectWindowServices::kStandard = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                              ::GroupKeyEntry};
