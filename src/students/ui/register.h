// The student planning's windows, as its module gives them to the shell.
#pragma once

#include "kit/ui/modulerows.h"

// The student-planning window and its four companions (status, wishes, overview, activity
// students): the set of Ctrl+F12, the companions made only beside the planning window.
ModuleWindows StudentsWindows();
