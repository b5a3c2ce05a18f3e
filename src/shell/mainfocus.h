// The main window's record of the active work window: a window docked in the screen layout,
// a floating window on the desktop, or a pop-up. At most one of them is the active window:
// keys go to the layout window when there is one, else to the floating window, else to the
// pop-up. The main window's procedure decodes the messages and calls these.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/activewnd.h"
#include "platform/frontend.h"
#include "platform/statescope.h"

// The active windows themselves are kit/activewnd.h.
struct MainFocusRec {
    int AktivLayoutSektion = -1;   // the layout section of gAktivLayoutWnd, -1 when none
    UiWnd FoerPopupWnd = nullptr;  // the window that was active when the first pop-up opened
    // Earlier pop-ups waiting to become active again (the last one on top); only while
    // pop-ups are nested.
    std::vector<UiWnd> PopupStak;
    // A server import file arrived while it could not be loaded: it is loaded when the last
    // pop-up closes.
    uint8_t ImportVenter = 0;
};
extern MainFocusRec gMainFocus;
using MainFocusScope = StateScope<gMainFocus, StateStart::Defaults>;
inline int& gAktivLayoutSektion = gMainFocus.AktivLayoutSektion;
inline UiWnd& gFoerPopupWnd = gMainFocus.FoerPopupWnd;
inline std::vector<UiWnd>& gPopupStak = gMainFocus.PopupStak;
inline uint8_t& gImportVenter = gMainFocus.ImportVenter;

// The window keys, key-ups and wheel turns go to: the layout window, else the floating
// window, else the pop-up; null when none is active.
UiWnd KeyTargetWnd();

// UM_LAYOUT_WND_ACTIVE: the floating window and a different previous layout window stop being
// active; the window of the section becomes the layout window.
void OnLayoutWndActive(int section, UiWnd wnd);
// UM_FLOAT_WND_ACTIVE: the layout window and the previous floating window are told to stop
// being active (UM_DEACTIVATE) and the layout window is forgotten; the window moves to the
// front of the open-window list and becomes the floating window; toTop brings it to the top.
// A pop-up (active or stacked) announcing its own activation stays a pop-up: nothing changes.
void OnFloatWndActive(bool toTop, UiWnd wnd);
// UM_MAIN_CAN_ACTIVATE and UM_ELEMENT_CAN_ACTIVATE: 1 when no pop-up is active, else 0.
int MainCanActivate();
// UM_CAN_ACTIVATE from a window the main window hosts itself (a pop-up such as the master-data
// window, not a work window of the desktop): 1 when no pop-up is active or the asking window is
// the active pop-up, else 0.
int PopupCanActivate(UiWnd wnd);
// UM_MOUSEWHEEL_FWD asked of the main window: 1 when neither a pop-up nor a floating window
// is active.
int MouseWheelFwdAnswer();
// UM_FLOAT_WND_CLOSING: when the closing window is the floating window, that is forgotten and
// a successor becomes active.
void OnFloatWndClosing(UiWnd wnd);
// UM_LAYOUT_WND_CLOSING: when it is the layout window, that is forgotten and the first window of
// its section, or else a successor, becomes active.
void OnLayoutWndClosing(UiWnd wnd);
// UM_LAYOUT_REBUILT: the layout window is forgotten.
void OnLayoutRebuilt();
// The successor of a closed window: the front window of the open-window list, when there is
// one, gets UM_ACTIVATE (wparam 1); else the first of the layout sections 0-3 that holds a
// window activates it.
void ActivateSuccessor();

// UM_POPUP_OPEN: the layout and the floating window stop being active and the last of them is
// remembered in gFoerPopupWnd (not the pop-up itself, when it announced itself as the floating
// window while it was made). A pop-up already active is stacked while a shortcut list or the
// plan-group windows are open, else replaced. The new window becomes the active pop-up.
void OnPopupOpen(UiWnd wnd);
// UM_POPUP_CLOSE (nothing without an active pop-up): the pop-up below on the stack, else the
// window remembered in gFoerPopupWnd, else a successor, becomes active again; an import that
// waited for the pop-ups is then announced (UM_IMPORT_ARRIVED).
void OnPopupClose();

// WM_SETFOCUS and WM_KILLFOCUS of the main window: the active windows are told.
void OnMainSetFocus();
void OnMainKillFocus();

// Ctrl+Tab on the main window: with a layout window the next (previous with Shift) layout
// window; with a floating window and more than one open work window, one step of the cycle
// through the open-window list (backwards with Shift).
void OnCtrlTab(bool backwards);
// A pending Ctrl+Tab cycle is settled: on the floating window it is reactivated (the marker
// stays), another window becomes active and the cycle ends.
void SettleCycle();
// A key-up on the main window: while a cycle is pending, the release of Ctrl settles it on the
// window reached. True when the key-up was taken.
bool OnCycleKeyUp(bool ctrlReleased);

// UM_IMPORT_ARRIVED: loads the import file at once when that is allowed (automatic import on,
// no pop-up, a writing copy, data\imp.dat there), else it waits for the pop-ups.
void OnImportArrived();
// UM_MV_IMPORT_ARRIVED: the student-plan answer file is applied unless a pop-up is active or
// the copy is read-only.
void OnMvImportArrived();
// UM_DATA_CHANGED: starts the automatic save in a writing copy when it is on.
void OnDataChanged();

// Forgets every active window (tests; the program starts with none).
void ResetMainFocus();
