// The object windows' module, as it gives its windows and commands to the shell.
#pragma once

#include "kit/ui/modulerows.h"

// Each window registers its rows (kit/commands.h); the group names dialog its command.
ModuleWindows WindowsWindows();
