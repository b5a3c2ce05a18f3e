// The pane "Fælles fag / elever" (40270) beside the plan window: for the plan's current
// activity the earlier activities that share students or subjects with it, a row per common
// subject with its teacher, and the counts (planning/planfel.h, planning/planfelpane.h).
#pragma once

#include <windows.h>

#include <cstdint>

LRESULT CALLBACK PlanFelWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
// The pane as a child of the desktop window parent at (left, top), at its preferred size for
// the room to (right, bottom); the window id is its control id.
HWND CreatePlanFel(HWND parent, int left, int top, int right, int bottom, int id);
// A count cell: the whole number right-aligned in the cell from x, on the background's brush.
void DrawPlanCountCell(HDC dc, int x, int y, int width, int height, uint32_t value, int background, int text);
// The pane at the desktop's right edge beside the plan window, which is narrowed to make room.
HWND OpenPlanFel(HWND desktop, int id);
