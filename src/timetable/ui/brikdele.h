// The parts of the event window that are windows of their own: its schedule pane, the panels of
// the event and the pane its selection lists are drawn in. The event window makes them through
// this record; kStandard gives their first forms:
// - the schedule pane: the schedule window's editor pane (SkemaWndClass, pane mode 'B'), a dot
//   schedule of one object in all weeks that marks with the schedule window's own keys and mouse;
// - the panels: the build panel of a new event, the two correction panels of a correction
//   (timetable/ui/infopanels.h);
// - the list pane "BrikValgWndClass": the rows of the list in focus, the chosen ones with "X",
//   each row by the switch-field row painter with the list's layout of slot 15.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/services.h"

struct BrikIndDele {
    // The schedule pane of the event window (ejer) for the time mode; kalder is the schedule
    // window that opened the event window, or null.
    HWND (*OpretSkema)(HWND ejer, HWND kalder, char tidsMode, const RECT& r);
    // The width the pane likes for the calling window's table letter in a mode.
    int (*SkemaBredde)(char art, char tidsMode);
    // The clock times of the marked run at the pane's cursor; false when there is none.
    bool (*SkemaCursorMinut)(HWND pane, uint32_t* start, uint32_t* slut);
    // Panel 0 "OPRINDELIGT INDHOLD" (a correction) or 1, the event being built.
    HWND (*OpretPanel)(HWND ejer, int hvilket, const RECT& r);
    // The pane of the selection lists.
    HWND (*OpretListe)(HWND ejer, const RECT& r);

    static const BrikIndDele kStandard;
};

LRESULT CALLBACK BrikValgWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

// Rows of the list pane are 11 pixels with a gap of 1.
constexpr int kBrikValgRaekke = 12;
// The mark column left of a list's layout.
constexpr int kBrikValgMaerkeBredde = 12;
