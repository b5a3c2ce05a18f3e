// The bell-time selector ("RingWndClass"): a small sunken field showing the current bell
// system (or bell group) of a schedule window's title strip. In group mode a click opens the
// list of bell groups below it; the choice goes to the parent as UM_RING_CHOSEN and then
// UM_RING_CLOSED. In single mode the bell system is changed elsewhere and a click only says so.
// The choice logic is in timetable/ringetider.h.
#pragma once

#include <windows.h>

LRESULT CALLBACK RingWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

// A selector as a child of the parent at x, 3, of the width and 18 pixels high, on the group
// tables ('G') or the single tables (any other letter), with the entry `current` (0-based).
HWND CreateRing(char mode, int width, int x, HINSTANCE inst, HWND parent, int current);
