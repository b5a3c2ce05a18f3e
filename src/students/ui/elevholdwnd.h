// The activity-students window (40229): every student of the planning window's group for its
// current activity, placed and removed with Space. It lives only beside the planning window,
// whose state it reads (students/elevhold.h holds its decisions).
#pragma once

#include <windows.h>

#include "students/ui/tgplanwnd.h"

// None when the planning window is not open.
HWND CreateElevHold(HWND parent, int id, int x, int y, int right, int bottom, const TgPlanVaert& vaert);

LRESULT CALLBACK ElevHoldWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
