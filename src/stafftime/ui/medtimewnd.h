// The staff timesheet window "MedTimeWndClass": the lines of stafftime/medtime.h for one
// employment and month, free (command 40202, toggled) or docked in "TimeOpg" (40203). It
// steps through employments (Page Up / Page Down), months (Left / Right) and lines (Up /
// Down), follows the shared position and publishes its own. Besides the work-window protocol
// it answers UM_MEDTIME_GET_LINE and UM_MEDTIME_GET_STATE.
#pragma once

#include "kit/commands.h"

#include <windows.h>

LRESULT CALLBACK MedTimeWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

// The window of the command inside host (the desktop for the free window, the layout element
// for the docked one) at left, top, sized to fit within right, bottom.
HWND CreateMedTime(int cmd, bool docked, HWND host, int left, int top, int right, int bottom);

// The rows of the free window of 40202 and the docked content of 40203.
WindowRows MedTimeRows();
