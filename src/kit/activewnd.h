// The active work windows: the one docked in a screen-layout element, the floating one on the
// desktop and the pop-up. Only the main window's focus record (shell/mainfocus.h) sets them; a
// window reads them to find the window the user worked in before it.
#pragma once

#include "platform/frontend.h"
#include "platform/statescope.h"

struct AktivWndRec {
    UiWnd Layout = nullptr;   // active window hosted in a screen-layout element, or null
    UiWnd Fri = nullptr;      // active floating work window (child of the desktop), or null
    UiWnd Popup = nullptr;    // active pop-up window, or null
};
extern AktivWndRec gAktivWnd;
using AktivWndScope = StateScope<gAktivWnd, StateStart::Defaults>;
inline UiWnd& gAktivLayoutWnd = gAktivWnd.Layout;
inline UiWnd& gAktivFriWnd = gAktivWnd.Fri;
inline UiWnd& gAktivPopupWnd = gAktivWnd.Popup;
