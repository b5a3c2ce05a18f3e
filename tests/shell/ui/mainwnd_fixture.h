// The program's own main window in window tests: each test starts with it in the foreground
// holding the focus, and a suite takes it down again with its window classes.
#pragma once

#include <windows.h>

#include "shell/ui/mainwnd.h"
#include "shell/ui/wndclasses.h"
#include "support/ui/wait.h"

// True once the main window is the foreground window and holds the focus.
inline bool FocusTestMainWindow()
{
    SetForegroundWindow(gHwndMain);
    SetFocus(gHwndMain);
    return WaitUntil([] { return GetForegroundWindow() == gHwndMain && GetFocus() == gHwndMain; });
}

// Destroys the main window (its end posts the quit message, which is pumped away), forgets its
// handles and unregisters the window classes.
inline void CloseTestMainWindow()
{
    DestroyWindow(gHwndMain);
    PumpMessages();
    gHwndMain = gHwndDesktop = gHwndToolbar = gHwndStatusText = nullptr;
    UnregisterWndClasses();
}
