// The master-data window ("StamWndClass", the single window of 40213): the master-data lines of
// one activity, employment or room, the staff key figures, the counts per role, the subjects
// with their sums and the other installations (windows/stam.h), paged through the objects of
// the kind in the group selected when it opened. Besides the work-window protocol it answers
// UM_GET_STAM_STATE.
#pragma once

#include "kit/commands.h"

#include <windows.h>

LRESULT CALLBACK StamWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

// The window for the kind ('K', 'M', 'L'; 0: the kind of the active work window, else 'K').
HWND CreateStamWnd(char kind, HWND host, int cmd);

// The rows of the single window of 40213.
WindowRows StamRows();
