/*
 * Defines the standard shell record with every field null.
 */
#include "store/services_shell.h"

const ShellServices ShellServices::kStandard = {};
