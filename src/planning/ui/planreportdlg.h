// The plan reports' menu entries and their dialogs: each takes its default dates, waits until
// no plan worker changes the planning tally, shows its modal dialog and after OK prints.
#pragma once

#include <windows.h>

// Menu command 40278: dialog 166, then the plan of each chosen employment.
void UdskrivPlan(HWND owner);
// Menu commands 40279 (kontoPeriode, dialog 167: the account period on the per date) and
// 40297 (dialog 182, with a period of its own): the follow-up of each chosen employment.
void UdskrivPlanOpfoelgning(HWND owner, bool kontoPeriode);
// Menu command 40280: dialog 175, then one document of the chosen employments for a month.
void UdskrivPlanNormOpfoelgning(HWND owner);
