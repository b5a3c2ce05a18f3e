// The timetable's windows and commands, as its module gives them to the shell.
#pragma once

#include "kit/ui/modulerows.h"

// The schedule windows, the event window, the event and remembered-brick panels, the bell
// systems and the roles dialog's command.
ModuleWindows TimetableWindows();
