#include "windows/services.h"

const ObjectWindowServices ObjectWindowServices::kStandard = {};
