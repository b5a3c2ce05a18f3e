// The main window's record of the active work window: a window docked in the screen layout,
// a floating window on the desktop, or a pop-up. At most one of them is the active window:
// keys go to the layout window when there is one, else to the floating window, else to the
// pop-up. The main window's procedure decodes the messages and calls these.
#pragma once

#include "platform/frontend.h"

extern UiWnd gAktivLayoutWnd;    // active window hosted in a screen-layout element, or null
extern int gAktivLayoutSektion;  // its layout section, -1 when none
extern UiWnd gAktivFriWnd;       // active floating work window (child of the desktop), or null
extern UiWnd gAktivPopupWnd;     // active pop-up window, or null
extern UiWnd gFoerPopupWnd;      // the window that was active when the first pop-up opened

// UM_FLOAT_WND_ACTIVE: the layout window and the previous floating window are told to stop
// being active (UM_DEACTIVATE) and the layout window is forgotten; the window moves to the
// front of the open-window list and becomes the floating window; toTop brings it to the top.
void OnFloatWndActive(bool toTop, UiWnd wnd);
// UM_MAIN_CAN_ACTIVATE: 1 when no pop-up is active, else 0.
int MainCanActivate();
// UM_FLOAT_WND_CLOSING: when the closing window is the floating window, that is forgotten and
// a successor becomes active.
void OnFloatWndClosing(UiWnd wnd);
// The successor of a closed window: the front window of the open-window list, when there is
// one, gets UM_ACTIVATE (wparam 1).
void ActivateSuccessor();

// UM_POPUP_OPEN: the layout and the floating window stop being active and the last of them is
// remembered in gFoerPopupWnd; the pop-up becomes the active pop-up (replacing one that was).
void OnPopupOpen(UiWnd wnd);
// UM_POPUP_CLOSE (nothing without an active pop-up): the pop-up is forgotten and the window
// remembered in gFoerPopupWnd, or else a successor, becomes active again.
void OnPopupClose();

// Ctrl+Tab on the main window: with a floating window and more than one open work window, one
// step of the cycle through the open-window list (backwards with Shift).
void OnCtrlTab(bool backwards);
// A key-up on the main window: while a cycle is pending, the release of Ctrl settles it on the
// window reached. True when the key-up was taken.
bool OnCycleKeyUp(bool ctrlReleased);

// Forgets every active window (tests; the program starts with none).
void ResetMainFocus();
