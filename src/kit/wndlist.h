// The list of open work windows, most recently active first.
//
// A work window enters at the front when it is created (AddWndList in WM_CREATE), moves to
// the front when it becomes the active floating window (RaiseWndList) and leaves when it is
// destroyed (RemoveWndList in WM_DESTROY). The list carries the whole-program notifications
// (BroadcastWndMsg), feeds the window arrangement and the row of minimised windows, finds
// the open window of a menu command and closes all work windows at once.
//
// Windows are opaque handles; messages go through the front end (SendUiMessage). What only
// the window system can do (a window's control id, destroying it) comes through the kit's
// window services (kit/services.h), which the Windows program installs.
#pragma once

#include <cstdint>

#include "platform/frontend.h"

struct WndNode {
    UiWnd hwnd;
    uint8_t flag;     // always 0
    WndNode* prev;    // the node in front of this one (more recently active)
    WndNode* next;    // the node behind this one (less recently active)
};

struct WndList {
    WndNode* front;   // most recently added or raised
    WndNode* back;    // least recently active
};

// The window list's state. The list owns its nodes, so the record is not copied.
struct WndListRec {
    WndList List = {nullptr, nullptr};
    // Set while CloseAllWnd runs: a window destroyed meanwhile does not announce its closing.
    uint8_t ClosingAll = 0;
    // The window reached by the last step of a Ctrl+Tab cycle (kept by the main window's keys).
    UiWnd CycleCursor = nullptr;
};
extern WndListRec gWndListRec;
inline WndList& gWndList = gWndListRec.List;
inline uint8_t& gClosingAllWnd = gWndListRec.ClosingAll;
inline UiWnd& gWndCycleCursor = gWndListRec.CycleCursor;

// A new node at the front; 0, or -1 when memory runs out (the list is then unchanged).
int AddWndList(UiWnd wnd);
// Unlinks the first node from the front with this window; 0, or -1 when it is not listed.
int RemoveWndList(UiWnd wnd);
// Moves the window to the front; 0 (also when already there), -1 when it is not listed.
int RaiseWndList(UiWnd wnd);

UiWnd TopWnd();     // the front window, or null
UiWnd BottomWnd();  // the back window, or null
// The window in front of / behind gWndCycleCursor; null at the ends or when the cursor is
// not listed.
UiWnd PrevWnd();
UiWnd NextWnd();
int CountWnd();
// The i-th window from the front (0 = front), null past the end.
UiWnd GetWndByIdx(int i);
// The first window from the front whose control id is id; null for id 0.
UiWnd FindWndById(int id);

// Passes the message to the screen layout's windows, then sends it to every listed window
// from the least to the most recently active, leaving out except. A window may leave the
// list (or close others) while it handles the message. Gives the last window's answer.
intptr_t BroadcastWndMsg(unsigned msg, uintptr_t wparam, intptr_t lparam, UiWnd except);

// Destroys every listed window except the plan window (IDM_PLAN_VINDUE), from the back to the front, with
// gClosingAllWnd set meanwhile; then resets the count of restored screen layouts. Gives 0.
int CloseAllWnd();
// Destroys the plan window too, closes all, refreshes the layout and the desktop window.
void CloseAllWndRepaint();

// One step of the Ctrl+Tab cycle: the window at the cursor (the front window when there is
// none) is repainted inactive, the cursor moves to the next window of the list (the previous
// one when backwards), wrapping at the ends, and the new window is brought to the top and
// repainted active. Gives the new window; null with fewer than two windows.
UiWnd CycleWndStep(bool backwards);
// Settles a pending cycle when Ctrl is released. active is the active floating window: when
// the cycle ended on it, it gets UM_REACTIVATE and the cursor stays; otherwise the cursor's
// window gets UM_ACTIVATE (wparam 0), every window repaints and the cursor is cleared.
void SettleWndCycle(UiWnd active);
