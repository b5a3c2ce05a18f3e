// The active work windows: the one docked in a screen-layout element, the floating one on the
// desktop and the pop-up. Only the main window's focus record (shell/mainfocus.h) sets them; a
// window reads them to find the window the user worked in before it.
#pragma once

#include "platform/frontend.h"

extern UiWnd gAktivLayoutWnd;    // active window hosted in a screen-layout element, or null
extern UiWnd gAktivFriWnd;       // active floating work window (child of the desktop), or null
extern UiWnd gAktivPopupWnd;     // active pop-up window, or null
