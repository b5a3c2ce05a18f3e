// The main window's title. The start gives it "%i - KARV-skema" (with " [LÅST]" in a read-only
// copy, MainWindowTitle below); a status filter shows what it filters in the title
// and, when the filter ends, the start's title comes back. Every change of the title goes
// through here.
#pragma once

#include <string>

struct TitlerRec {
    // Title of the status text pane: "KARV-skema   Prog. sti: %s   Data sti: %s".
    std::string TitelTekst;
    // The text the main window's title was last given through SetMainTitle.
    std::string HovedTitel;
};
extern TitlerRec gTitler;
inline std::string& gTitelTekst = gTitler.TitelTekst;
inline std::string& gHovedTitel = gTitler.HovedTitel;

// The title the start gives the main window: "%i - KARV-skema", with " [LÅST]" for a
// read-only copy.
std::string MainWindowTitle();
// Gives the main window this title.
void SetMainTitle(const std::string& text);
// Gives the main window the title the start gave it.
void RestoreMainTitle();
