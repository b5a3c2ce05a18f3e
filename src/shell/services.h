// The shell's windows that portable shell code uses (platform/services.h): the viewer of the
// logs and the central night job's data. The Windows program installs them (shell/ui/mainwnd.h); while a field is null the step
// is left out (and a command that needs it is not offered).
#pragma once

#include <cstdint>

#include "platform/services.h"

struct ShellServices {
    // Shows a file of the data folder's log folder (in Notepad, else in the program's viewer).
    void (*ShowLogFile)(const char* title, const char* name);
    // Whether new data of the central night job are waiting (1) or not (0); ask: a central
    // copy is asked whether to fetch them. Null: none are known to wait.
    int (*CheckNightJobData)(bool ask) = nullptr;

    static const ShellServices kStandard;
};
