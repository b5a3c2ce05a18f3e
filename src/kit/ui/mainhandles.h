// The program's top windows, as every window reaches them: set by the main window when it
// creates them, null before (and in tests that make no main window). One record; the names
// the program uses are references into it.
#pragma once

#include <windows.h>

#include "platform/statescope.h"

struct MainHandles {
    HINSTANCE Hinstance = nullptr;
    HWND Main = nullptr;        // the one top-level window
    HWND Desktop = nullptr;     // parent of the floating work windows
    HWND StatusText = nullptr;  // the status bar's text pane
    HWND Server = nullptr;      // the server strip, or null when there is none
};
extern MainHandles gMainHandles;

inline HINSTANCE& gHinstance = gMainHandles.Hinstance;
inline HWND& gHwndMain = gMainHandles.Main;
inline HWND& gHwndDesktop = gMainHandles.Desktop;
inline HWND& gHwndStatusText = gMainHandles.StatusText;
inline HWND& gHwndServer = gMainHandles.Server;

// For tests that stand a window of their own in for the main window or the desktop: the
// handles kept while the scope lives and put back as they were when it ends.
using MainHandlesScope = StateScope<gMainHandles>;
