// The kit's drop-down list ("ListBoxWndClass"): a hidden pop-up that its owner fills with
// UM_LB_ADDSTRING, moves under a control, shows and gives the mouse capture. A picked row
// reaches the owner as UM_LB_CHOSEN; the list hides itself when a row is picked, on Esc, on a
// click elsewhere and when it loses the focus. The logic is in kit/listbox.h.
#pragma once

#include <windows.h>

#include "kit/listbox.h"

LRESULT CALLBACK ListBoxWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

// A hidden pop-up at 0, 0 of size 0 x 0 owned by the owner, with a vertical scroll bar when
// asked.
HWND CreateListBox(HWND owner, HINSTANCE inst, bool withScrollBar);
