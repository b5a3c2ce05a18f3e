// Opening the work windows of the commands: floating windows one caption further right and
// down each, single windows opened and closed in turn, special windows docked in the screen
// layout, and the composed screens (the current week of all three kinds, student planning).
// The makers of the windows come from the command registry (kit/commands.h); a window whose
// maker is not registered yet is reported as not connected.
#pragma once

#include <vector>

#include "platform/frontend.h"
#include "platform/statescope.h"

// What the window commands keep from one command to the next, one record (gWndCmd) with a scope
// for tests: the offset of the next cascaded window inside the desktop and the saved screen
// layout in force (0: none). The program's names of the fields are references into it.
struct WndCmdTilstand {
    int KaskadeX = 0;
    int KaskadeY = 0;
    int SkaermLayoutNr = 0;
};
extern WndCmdTilstand gWndCmd;
extern int& gKaskadeX;
extern int& gKaskadeY;
extern int& gSkaermLayoutNr;

// For tests: the record at its defaults while the scope lives, and put back when it ends.
using WndCmdScope = StateScope<gWndCmd, StateStart::Defaults>;

// A command whose window (or part) is not in the program yet: a beep and the log line
// "** Info: Kommando <id> er endnu ikke tilsluttet".
void NotConnected(int id);
// The commands a window set could not open: each logged once, and a beep when the set opened
// nothing at all.
struct MissingWindows {
    std::vector<int> Ids;
    bool Opened = false;
    void Report() const;
    // Adds these to `to`, or reports them when it is null.
    void PassOn(MissingWindows* to) const;
};

// Creates the window of a command with its registered opener and shows it (updated, on top);
// while a window whose row fits new windows is open (the plan window) the new window is fitted
// to its preferred size. Null for a command without an opener, when the opener refuses, and
// when the command's row says no: its condition does not hold, the window it is made beside is
// not open, or its rule closes an open one instead or leaves an open one as it is (kit/commands.h).
UiWnd OpenWindowByCmd(int id, int mode, int x, int y, int w, int h);
// OpenWindowByCmd at the cascade offset (reset to 0,0 first when asked or when no work window is
// open, and wrapped when a 150 x 100 window would no longer fit), offered the desktop's size;
// the offset then grows by the caption height + 3. Reports a command without an opener.
UiWnd OpenWindowCascade(int id, int mode, bool restart);
// Closes the single window of the command when it is open, else creates it (kind: the object
// kind letter or 0), shows it and announces it to the main window as a pop-up (UM_POPUP_OPEN).
void ToggleSingleWindow(int id, char kind);

// The special windows docked in the screen layout.
struct SpecialWindowDef {
    int Id;
    const char* Titel;
    int Sektion;   // 0 right, 1 bottom, 2 left
};
const SpecialWindowDef* FindSpecialWindow(int id);
// A special window can be opened: its content is registered and the screen layout takes
// elements.
bool SpecialWindowConnected(int id);
// The preferred size of a special window's content; 0 for another id.
int SpecialWindowHeight(int id);
int SpecialWindowWidth(int id);
// Adds the element with the window's title, section and preferred size to the screen layout
// (fit: fit the sections afterwards) and creates the content inside it; 1, or 0 when a
// condition does not hold, there is no room, or the window is not connected.
int OpenSpecialWindow(int id, bool fit);
// The content of special window id inside an element (also the main window's answer to
// UM_CREATE_IN_ELEMENT when saved layouts are restored); null when not registered.
UiWnd CreateSpecialContent(UiWnd element, int id);

// The arrangement commands over the desktop area: the active floating window at the top left
// in its preferred size for the whole desktop (IDM_ARRANGER_FOKUS), cascade, tiling
// horizontally and vertically.
void ArrangeWindows(int cmd);

// The three schedule windows of all objects in one week side by side at the top of the
// desktop, the chosen kind ('K', 'M' or 'L') first (Ctrl+Shift+F5/F6/F7). Windows not
// connected are added to `missing`, or reported when it is null.
void CurrentWeekScreen(char kind, MissingWindows* missing = nullptr);
// The widths of the three windows placed side by side on a desktop deskWidth wide from the
// widths they want (each at most the desktop width); false when they do not fit together.
bool CurrentWeekWidths(int deskWidth, const int want[3], int out[3]);
// The student-planning set's windows laid out over the desktop (Ctrl+F12 with the module on):
// the first at the top left, the second beside it, the others in a row below.
void MorvikaScreen(MissingWindows* missing = nullptr);
// The widths of windows side by side in a row deskWidth wide: each as wide as it wants when
// they fit together; else the narrower ones keep their widths and the wider ones share the
// rest equally.
std::vector<int> ShareRowWidths(int deskWidth, const std::vector<int>& want);
// The command that lays the student-planning windows out again after the planning window
// changed its group or columns: the active saved screen layout's (IDM_SKAERM_LAYOUT + n)
// when one is active, else 40248 (the Ctrl+F12 layout).
int MorvikaRelayoutCommand();
