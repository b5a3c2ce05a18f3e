// The plan reports' menu entries and their dialogs: each takes its default dates, waits until
// no plan worker changes the planning tally, shows its modal dialog and after OK prints.
#pragma once

#include <windows.h>

// Menu command 40278: dialog 166, then the plan of each chosen employment.
void UdskrivPlan(HWND owner);
