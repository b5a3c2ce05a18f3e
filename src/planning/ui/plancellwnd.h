// The plan window's cell editors: the kit's text box and number box over the current cell,
// and the minute-norm dialog over "M1" or "M2". The boxes answer the window with
// UM_EDIT_DONE or UM_EDIT_CANCEL (PlanEditEnded does the rest).
#pragma once

#include <windows.h>

#include <cstdint>

#include "planning/planmodel.h"

// Closes an open editor; otherwise opens the one the current cell takes with the start text.
void OpenPlanCellEditor(HWND w, Plan* p, const char* start);
// The minute norm of "M1" or "M2" (leftKind) of the current row in dialog 134; a changed value
// is set on the row and the edit-commit sent to the window.
void OpenPlanMinutnormDialog(HWND w, Plan* p, uint32_t leftKind);
