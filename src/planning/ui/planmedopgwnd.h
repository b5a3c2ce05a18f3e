// The staff-task summary pane (40271, "PlanOpg") beside the plan window: the current
// employment's planned teaching, correction work, exam time and other hours against what was
// read, with the difference, and the account of its norm period (planning/planmedopg.h). It
// follows the shared current employment and has no input of its own.
#pragma once

#include <windows.h>

LRESULT CALLBACK PlanMedOpgWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
// The pane as a child of host at (left, top), fitted to the offered size.
HWND CreatePlanMedOpg(HWND host, int id, int left, int top, int right, int bottom);
// Preferred sizes: the smaller of the offered size and the pane's own.
int PlanMedOpgFitWidth(int offered);
int PlanMedOpgFitHeight(int offered);
