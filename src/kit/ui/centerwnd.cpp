/*
 * Measures both rectangles in screen coordinates, which suits a top-level window; for a child,
 * MoveWindow takes x and y relative to its parent.
 */
#include "kit/ui/centerwnd.h"

#include "kit/arrange.h"

void CenterWindow(HWND window, HWND over, bool repaint)
{
    RECT w{}, o{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    GetWindowRect(window, &w);
    if (over) GetWindowRect(over, &o);
    int x = 0, y = 0;
    CenterWindowPos(KitRect{o.left, o.top, o.right, o.bottom}, w.right - w.left, w.bottom - w.top, &x, &y);
    MoveWindow(window, x, y, w.right - w.left, w.bottom - w.top, repaint ? TRUE : FALSE);
}
