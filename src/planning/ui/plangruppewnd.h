// The plan-group window (command 40266, Ctrl+F2, one at a time): this installation's plan
// groups, one per row, with an empty last row on which a typed name makes a new group.
#pragma once

#include <windows.h>

// Makes the window at x, y in parent with its preferred size, at most the given height.
HWND CreatePlanGruppe(HWND parent, int x, int y, int hoejde, int id);
// Command 40267: the periods window of the plan-group window's current group, beside it (as
// its Ctrl+P); without that window, of the group the open plan window shows, else of the one
// it showed last ([ffplan] ffplangruppe), at the top left of parent. An open periods window is replaced;
// nothing opens without such a group.
void OpenPlanPerioderCommand(HWND parent);
