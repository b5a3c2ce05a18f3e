// The plan window (command 40268, one at a time): a work window whose state is the Plan record.
#pragma once

#include <windows.h>

#include "planning/services.h"

// Loads the plan under the load dialog and makes the window at x, y in parent with its
// preferred size for right - x and bottom - y; null when the load was cancelled.
HWND CreatePlan(HWND parent, int id, int x, int y, int right, int bottom);
// The planning module's services to the data exchange: the duplicate removals and the closing
// of the planning windows.
PlanningServices PlanningWindowServices();
