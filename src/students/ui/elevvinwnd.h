// The student overview (40226): every student of the planning window's group over a grid of
// its slots, blocked and unblocked with Ctrl+X. It lives only beside the planning window, whose
// state it reads (students/elevvin.h holds its decisions).
#pragma once

#include <windows.h>

#include "students/ui/tgplanwnd.h"

// None when the planning window is not open.
HWND CreateElevVin(HWND parent, int id, int x, int y, int right, int bottom, const TgPlanVaert& vaert);

LRESULT CALLBACK ElevVinWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
