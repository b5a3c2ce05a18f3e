// The activities' schedule priority ("AktiSkePrioritetWndClass", command 40292): the
// activities down the left, the two tick columns "Prioriteret skema" and "Vigende skema"
// across. The list, the ticks, writing them back and the sorts are portable
// (windows/aktiprior.h). Besides the work-window protocol it answers UM_GET_REL_POS and
// UM_GET_REL_CELL (the current row's value).
#pragma once

#include "kit/commands.h"

#include <windows.h>

LRESULT CALLBACK AspWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

// The window at (left, top) of the desktop with its natural size for the room given.
HWND CreateAktiSkePrior(int cmd, int left, int top, int width, int height);

// The row of the opening command.
WindowRows AspRows();
