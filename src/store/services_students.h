// The student-planning services to the data store and the main window (platform/services.h);
// while a field is null the step is left out. The standard record is empty; a program
// installs the student planning's standard services at its start (students/services.h).
#pragma once

#include <cstdint>

#include "platform/services.h"

struct StudentPlanServices {
    // Applies a waiting student-plan answer file after the load of all data; true when an
    // answer was read (a refused one is shown in the contact window and waits).
    bool (*MvImport)();

    // The main window's share: the export dialog (true for OK), the export with its default
    // dates, the undo of a waiting export's marks, the contact window's text and the repaint
    // of the student-plan pane.
    bool (*MorvikaExportDialog)() = nullptr;
    void (*StartMorvikaExport)() = nullptr;
    void (*ResetMorvikaExport)() = nullptr;
    void (*MvContactText)(const char* text) = nullptr;
    void (*MvStatusRepaint)() = nullptr;
    // The export's dates dialog, preset with the dates given: true for OK with the dates the
    // user typed. Null: the preset dates are taken.
    bool (*MorvikaDatesDialog)(uint32_t* fraDato, uint32_t* tilDato) = nullptr;
    // The main window's command that lays the student-planning windows out again (the active
    // saved screen layout's, else 40248). Null: 40248.
    int (*MorvikaRelayoutCmd)() = nullptr;

    static const StudentPlanServices kStandard;
};
