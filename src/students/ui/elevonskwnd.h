// The student-wishes window (40228): every activity row of the planning window for its
// current student, with a strip of the group's slots, placed and removed with Space. It lives
// only beside the planning window, whose state it reads (students/elevonsk.h holds its
// decisions).
#pragma once

#include <windows.h>

#include "students/ui/tgplanwnd.h"

// None when the planning window is not open.
HWND CreateElevOnsk(HWND parent, int id, int x, int y, int right, int bottom, const TgPlanVaert& vaert);

LRESULT CALLBACK ElevOnskWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
