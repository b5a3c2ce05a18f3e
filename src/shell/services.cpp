/*
 * Defines the default ShellServices, in which both function pointers are null.
 */
#include "shell/services.h"

const ShellServices ShellServices::kStandard = {};
