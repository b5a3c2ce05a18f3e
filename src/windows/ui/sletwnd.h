// The deletion windows ("SletWndClass") of activities, staff members and rooms: one row per
// listed object with its event and posting counts, and the two state columns "Slettet" and
// "Sendt". Space or a double-click on "Slettet" marks the object or takes the mark back
// (windows/slet.h); the other windows are told to rebuild. Besides the work-window protocol
// the window answers UM_GET_SLET_ROW.
#pragma once

#include "kit/commands.h"

#include <windows.h>

LRESULT CALLBACK SletWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

// A deletion window of the kind ('K', 'M', 'L') opened by the command, as a child of the
// desktop at left, top, sized to fit the rectangle; null for another letter.
HWND CreateSletWnd(char kind, int left, int top, int right, int bottom, int cmd);

// The rows of the three opening commands (40204 'K', 40205 'M', 40206 'L').
WindowRows SletRows();
