#include "shell/services.h"

#include "shell/update.h"

const ShellServices ShellServices::kStandard = [] {
    ShellServices s{};
    s.CheckNightJobData = ::CheckNightJobData;
    return s;
}();
