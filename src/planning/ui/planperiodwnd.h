// The periods window of a plan group (command 40267, from the plan-group window's Ctrl+P or
// F1): the group's periods, one per row, with their first and last week.
#pragma once

#include <windows.h>

#include <cstdint>

// Makes the window in parent at x, y, width x height for the plan group; null without one.
HWND CreatePlanPerioder(HWND parent, int x, int y, int width, int height, uint32_t plangruppe);
