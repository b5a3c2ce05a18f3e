// The window system's services to the portable window kit (platform/services.h): what only
// the window system can do for the open-window list and the arrangement, and the screen
// layouts' share of the notifications. The Windows program installs the window system's
// (WorkWndServices in kit/ui/workwnd.h, in a scope that lasts the run); while a field is null
// the step does nothing (and a control id is 0, a frame rectangle is not known).
#pragma once

#include <cstdint>

#include "platform/frontend.h"
#include "platform/services.h"

struct KitRect;
struct StoreServices;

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
    // The screen layouts' part: the message to their hosted windows first and their refresh
    // (the standard record has the layout's own, kit/layout.h), and the reset of the count
    // of restored screen layouts (the saved set-ups').
    intptr_t (*LayoutBroadcast)(unsigned msg, uintptr_t wparam, intptr_t lparam, UiWnd except);
    void (*LayoutBroadcastRefresh)();
    void (*ResetRestoredLayouts)();
    // The number of windows the last restore of a saved screen layout opened (0 when none, or
    // after all windows were closed): while it is not 0 a change of group arranges nothing.
    int (*RestoredWndCount)();

    // Shows a newly created work window normally, updates it and brings it to the top.
    void (*ShowNewWnd)(UiWnd wnd) = nullptr;
    // Gives the window its preferred size from its top-left corner to the desktop area's edges.
    void (*FitWndToClient)(UiWnd wnd) = nullptr;
    // The screen layouts: adds an element with the title and preferred size to a section (0
    // right, 1 bottom, 2 left, 3 top; fit: fit the sections afterwards) for the window of a
    // command, the element or null when there is no room; activates the first window of a
    // section (false when it holds none), the next or previous layout window (the standard
    // record has the layout's own, kit/layout.h); restores saved layout n (1-9); runs the saved
    // layouts' dialog of a command (add 40192, rename 40193, delete 40194) (both installed by
    // the program, shell/screenlayout.h).
    UiWnd (*LayoutAddElement)(const char* title, int section, int height, int width, bool fit,
                              int command) = nullptr;
    bool (*LayoutActivateSection)(int section) = nullptr;
    void (*LayoutActivateNext)() = nullptr;
    void (*LayoutActivatePrev)() = nullptr;
    void (*RestoreScreenLayout)(int n) = nullptr;
    void (*ScreenLayoutDialog)(int cmd) = nullptr;

    static const KitWindowServices kStandard;
};

// The kit's part of the store's services: the open windows told through the window list
// (BroadcastWndMsg, FindWndById) and the switch-field column layouts (SwtFieldChars,
// SwtActiveSwitch). The program installs it at its start, the test programs in their main.
void KitStoreServices(StoreServices& s);
