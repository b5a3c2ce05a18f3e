// The window side of groups: measuring the names at start-up, the group selector
// ("GroupWndClass") of the object windows' title strips, and the names dialog "Grupper".
//
// The selector shows its kind's current group; a click drops the kit's list of the 32 texts
// below it. Its messages: UM_LB_CHOSEN (the list's or the strip's choice: taken when
// GroupHasMembers allows it, then UM_GROUP_SELECT to the parent), UM_GROUP_NAMES_CHANGED
// (group, force 'U'), UM_GROUP_SELECT (taken without a test) and UM_GROUP_GET.
#pragma once

#include <windows.h>

// Loads the names and measures each kind's widest name (+ 7) in the window's DC with the
// kit's standard text font.
void InitGroupNames(HWND mainWnd);

LRESULT CALLBACK GroupWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
// A selector of a kind ('K', 'M', 'L') showing a group (31 all), child of parent, control id 0.
HWND CreateGroup(HINSTANCE inst, HWND parent, int x, int y, int width, int height, char kind, int group);

INT_PTR CALLBACK GroupNamesDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
// The names dialog, modal to owner; true when it ended with OK.
bool RunGroupNamesDlg(HWND owner);
// Registers the menu command of the names dialog.
void RegisterGroupCommands();
