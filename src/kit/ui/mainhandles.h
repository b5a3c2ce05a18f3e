// The program's top windows, as every window reaches them: set by the main window when it
// creates them, null before (and in tests that make no main window).
#pragma once

#include <windows.h>

extern HINSTANCE gHinstance;
extern HWND gHwndMain;        // the one top-level window
extern HWND gHwndDesktop;     // parent of the floating work windows
extern HWND gHwndStatusText;  // the status bar's text pane
extern HWND gHwndServer;      // the server strip, or null when there is none
