// The window system's services to the portable window kit (platform/services.h): what only
// the window system can do for the open-window list and the arrangement, and the screen
// layouts' share of the notifications. The Windows program installs them (WorkWndServices in
// kit/ui/workwnd.h, in a scope that lasts the run); while a field is null the step does
// nothing (and a control id is 0, a frame rectangle is not known).
#pragma once

#include <cstdint>

#include "platform/frontend.h"
#include "platform/services.h"

struct KitRect;

struct KitWindowServices {
    int (*WndCtrlId)(UiWnd wnd);
    void (*DestroyWnd)(UiWnd wnd);
    void (*RepaintWnd)(UiWnd wnd);
    void (*BringWndToTop)(UiWnd wnd);
    // Places a window at x, y (desktop client coordinates) with the size given and brings it
    // to the top; a window the system has minimised gets the rectangle as its normal
    // placement and is shown normal.
    void (*PlaceWnd)(UiWnd wnd, int x, int y, int width, int height);
    // The window's frame rectangle in screen coordinates; false when there is none.
    bool (*WndScreenRect)(UiWnd wnd, KitRect* rc);
    // The screen layouts' part: the message to their hosted windows first, their refresh,
    // and the reset of the count of restored screen layouts.
    intptr_t (*LayoutBroadcast)(unsigned msg, uintptr_t wparam, intptr_t lparam, UiWnd except);
    void (*LayoutBroadcastRefresh)();
    void (*ResetRestoredLayouts)();

    static const KitWindowServices kStandard;
};
