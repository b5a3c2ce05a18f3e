// The plan-group window (command 40266, Ctrl+F2, one at a time): this installation's plan
// groups, one per row, with an empty last row on which a typed name makes a new group.
#pragma once

#include <windows.h>

// Makes the window at x, y in parent with its preferred size, at most the given height.
HWND CreatePlanGruppe(HWND parent, int x, int y, int hoejde, int id);
