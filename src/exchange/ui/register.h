// The exchange module, as it gives its commands to the shell: it has no work windows.
#pragma once

#include "kit/ui/modulerows.h"

// The support commands, the export and the server contact, the automatic timetabler's import.
ModuleWindows ExchangeWindows();
