// The student-plan contact window WC_Morvika_Kontakt among the status bar's panes: it shows
// the run's status line and runs the contact program on a worker thread (UM_MV_CONTACT),
// showing the logon and role dialogs for it; and the student-plan dialogs of the export. The
// worker posts its status lines to the window's thread, which alone writes the text shown.
#pragma once

#include <windows.h>

#include "store/services_students.h"

// What the status bar does with the mouse over one of its panes (its status text in the text
// pane, its tooltip while the mouse rests, both gone when it leaves): true when it took the
// message.
using PaneMouseFn = bool (*)(HWND wnd, UINT msg);
// Creates the contact window as a visible child of the parent with no size (the status bar
// lays it out); its mouse moves, rests and leaves go to mouse.
HWND CreateMorvikaKontakt(HWND parent, PaneMouseFn mouse = nullptr);
// The window fields of the student-plan services: the export's choice and dates dialogs and
// the contact window's text.
void MorvikaWindowServices(StudentPlanServices& s);
