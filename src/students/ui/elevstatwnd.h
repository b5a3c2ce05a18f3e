// The status window (40227): a small window kept on top beside the planning window with the
// figures of the group it shows (students/elevstat.h computes them at every repaint).
#pragma once

#include <windows.h>

// None when the planning window is not open.
HWND CreateElevStat(HWND parent, int id, int x, int y, int right, int bottom);

LRESULT CALLBACK ElevStatWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
