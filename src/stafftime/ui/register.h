// The staff-time module, as it gives its windows and commands to the shell.
#pragma once

#include "kit/ui/modulerows.h"

// The postings windows, the staff hours window and the staff tasks panel.
ModuleWindows StafftimeWindows();
