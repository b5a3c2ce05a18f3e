// The relation grids: the activity-room window ("AktiLokaRelWndClass", command 40273), the
// student-overlap window ("ElvRelWndClass", 40212) and the subject-room window
// ("SkfaLokaRelWndClass", 40283). One window procedure serves the three; the lists, toggles,
// sizes and cell rules are portable (windows/relgrid.h, windows/elvrel.h). Besides the
// work-window protocol they answer UM_GET_REL_POS and UM_GET_REL_CELL.
#pragma once

#include "kit/commands.h"

#include <windows.h>

LRESULT CALLBACK RelWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

// A grid of the kind ('A' activity-room, 'E' student-overlap, 'S' subject-room) as a child of
// the desktop at (0,0) with its natural size for the rectangle; null when it is not made (the
// subject-room grid without the plan window says so first).
HWND CreateRelWnd(char kind, int cmd, int width, int height);

// The rows of the three opening commands.
WindowRows RelRows();
