// The student-plan contact window WC_Morvika_Kontakt among the status bar's panes: it shows
// the run's status line and runs the contact program on a worker thread (UM_MV_CONTACT),
// showing the logon and role dialogs for it; and the student-plan dialogs of the export.
#pragma once

#include <windows.h>

#include "students/services.h"

// Creates the contact window as a visible child of the parent with no size (the status bar
// lays it out).
HWND CreateMorvikaKontakt(HWND parent);
// The window fields of the student-plan services: the export's choice and dates dialogs and
// the contact window's text.
void MorvikaWindowServices(StudentPlanServices& s);
