// The main window and the desktop window inside it.
#pragma once

#include <windows.h>

#include "kit/ui/mainhandles.h"  // gHinstance, gHwndMain, gHwndDesktop, ...
#include "kit/ui/tooltip.h"      // gHwndToolbar, gHwndTooltip
#include "platform/messages.h"
#include "store/services_shell.h"

// Set when the start ends before the data were loaded: the main window's end then leaves the
// data files alone.
extern bool gDataUroert;

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK DesktopWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// Creates the main window (maximised, with its toolbar and status bar) and the desktop
// window inside it; false when either cannot be made.
bool CreateMainAndDesktop(int showCmd);
// Recomputes gMainKlient and gDeskOmraade from the main window (fit: also fits the layout).
void CalcDesktopArea(bool fit);
// Greys every entry of the menu and its pop-ups whose command is not available in the command
// registry (no handler, or its condition does not hold; kit/commands.h); the others keep
// their state.
void GreyUnhandledCommands(HMENU menu);
// The shell's windows as portable shell code uses them (the log viewer, the menu entries and
// panes of the installation settings), installed for the run:
// ServiceScope<ShellServices> scope(MainShellServices());
struct ShellServices;
ShellServices MainShellServices();
// Paints the empty desktop.
void DesktopPaint(HWND desktop, HDC dc);
