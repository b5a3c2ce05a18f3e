// The planning's windows and commands, as its module gives them to the shell.
#pragma once

#include "kit/ui/modulerows.h"

// The plan window, its common subjects, its staff-task summary, the plan groups and their
// assignment; the plan's CSV file, reports and periods.
ModuleWindows PlanningWindows();
