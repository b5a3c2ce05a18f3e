// The kit's tab strip ("TabWndClass"), driven by the UM_TAB_... messages; a click on an enabled
// tab selects it and tells the notify window (UM_TAB_CLICKED). The logic is in kit/tabstrip.h.
#pragma once

#include <windows.h>

#include "kit/tabstrip.h"

LRESULT CALLBACK TabWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

// A child strip (clip siblings) of the parent with count tabs; the texts belong to the caller.
// Tab 0 is selected and every tab enabled.
HWND CreateTabWnd(int count, HINSTANCE inst, HWND notify, HWND parent, int x, int y, int width, int height,
                  const char* const* texts);

void TabPaint(const TabWS* t);
