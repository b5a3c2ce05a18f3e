// The program's modules as the shell reads them: one list, in the order their commands are
// registered, each module's windows given by its ui/register.cpp (kit/ui/modulerows.h). The
// shell's own windows (the main window, the desktop, the status bar's panes) come first.
#pragma once

#include <vector>

#include "kit/ui/modulerows.h"

std::vector<ModuleWindows> ProgramWindows();
