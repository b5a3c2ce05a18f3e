// The window sets of the function keys: F5, F6 and F7 open the schedules of activities,
// staff and rooms, F9 the Gantt charts, F10 the status overviews, F12 the postings and Alt+F2
// the plan window, each with its service windows docked in the screen layout. The modifiers
// choose the main window of the set.
#pragma once

#include "kit/keys.h"
#include "shell/wndcmd.h"

// Closes every floating work window, refreshes the screen layout and opens the set of the
// key's row for its modifiers (the key record's Shift, Ctrl and Alt); while the plan window is
// open its staff summary is added. Windows that are not connected yet are reported once each,
// with a beep when the set opened nothing at all.
void OpenWindowSet(const KeyRec& key);

// Whether the key opens a main window that is connected (the menu entries that press a key
// are offered only then).
bool WindowSetConnected(int vk, bool shift, bool ctrl, bool alt);
