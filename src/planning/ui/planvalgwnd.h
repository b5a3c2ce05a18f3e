// The plan selection list "PlanValgWndClass": over the plan window, the activities or
// employments a plan row or the plan can take, the row's objects marked as chosen; each choice
// goes to the plan window at once. The rules are in planning/planvalg.h.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "kit/keys.h"
#include "planning/planmodel.h"

// A list of the kind's objects (child of the plan window, control id IDC_VALG_VINDUE) in the
// rectangle's room; shown, on top and announced to the main window as a pop-up.
HWND CreatePlanValg(HWND owner, HINSTANCE inst, char kind, int x, int y, int width, int height, int limit,
                    bool addMode, std::vector<uint32_t> liste, int rowSlot);
// What the plan window opens for its current row (adding: key T); an open list closes first.
// Nothing opens where the row and view offer no list.
void OpenPlanValg(HWND planWnd, Plan* plan, bool adding);
// Before the plan window takes its lock for a key that may open the list: while a worker holds
// the lock the wait dialog shows ("OPDATER PLAN DATA"), so the window does not just hang.
void WaitPlanUpdatesForValg(const Plan* plan, UINT msg, const KeyRec& k);
