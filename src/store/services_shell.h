// The shell's windows that the subsystems use: the viewer of the logs, the central night job's
// data, and the main menu's entries and panes that follow the installation settings. The
// record lives here, below the subsystems that call it; the shell defines `kStandard` and the
// Windows program installs it (shell/ui/mainwnd.h). While a field is null the step is left out.
#pragma once

#include <cstdint>

#include "platform/services.h"

// Exit codes of the program.
enum : int {
    kExitOk = 0,      // a normal end, or a start the user (or a running update) stopped
    kExitFejl = 1,    // the start ended on an error (missing settings, folders, lock, data)
    kExitImportFejl = 2,   // an import file could not be read; nothing was saved, the file waits
};

struct ShellServices {
    // Shows a file of the data folder's log folder (in Notepad, else in the program's viewer).
    void (*ShowLogFile)(const char* title, const char* name);
    // Whether new data of the central night job are waiting (1) or not (0); ask: a central
    // copy is asked whether to fetch them. Null: none are known to wait.
    int (*CheckNightJobData)(bool ask) = nullptr;
    // Enables or greys an entry of the main menu (an entry that is not available stays greyed).
    void (*EnableMenuCommand)(int id, bool on);
    // Appends "Ekstern post import" / "Ekstern skema import" to the pop-up that holds the Untis
    // import, once; removes an entry wherever it stands.
    void (*AddExtPostImportMenu)();
    void (*AddExtSkemaImportMenu)();
    void (*RemoveMenuCommand)(int id);
    // Repaints what shows the installation number and the lock: the main window's title and
    // the status bar's panes.
    void (*RepaintInstallPanes)();
    // Lays the status bar's panes out again after one of them came or went (the restore-error
    // pane follows log\genfejl.log). Null: the bar keeps its layout until the next resize.
    void (*LayoutStatusBar)() = nullptr;
    // Ends the program at once after an error it cannot go on from (an import file that could
    // not be read): the main window is destroyed without saving or restoring anything, the
    // lock is released and the process ends with the exit code. Null: the caller returns.
    void (*StopProgram)(int exitCode) = nullptr;

    static const ShellServices kStandard;
};
