#include "kit/services.h"

const KitWindowServices KitWindowServices::kStandard = {};
