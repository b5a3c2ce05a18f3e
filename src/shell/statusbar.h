// The status bar along the bottom of the main window: the places of its panes, what each
// small pane shows and says, the colour of the exchange-state pane, and the small file
// checks behind the restore-error and import-log panes. The windows are shell/ui/statusbar.h.
#pragma once

#include <cstdint>
#include <string>

struct AendringTalRec;

constexpr int kStatusBarHoejde = 20;

// The panes in the order they are laid out, from the right edge leftwards; the text pane
// takes what is left.
enum StatusPane : int {
    kPaneServer = 0,        // the server strip
    kPaneForbindelse,       // server connection
    kPaneInsStatus,         // exchange state of the events
    kPaneGenFejlLog,        // restore errors
    kPaneMvKontakt,         // the student-plan contact window
    kPaneMvStatus,          // student-plan exchange state
    kPaneDato,              // the date
    kPaneLaas,              // read-only state
    kPaneInsnr,             // installation number
    kPaneNyheder,           // unseen news
    kPaneTekst,             // the text pane
    kStatusPaneAntal,
};

struct StatusSted {
    int x, y, width, height;
};

// What decides which panes have a size.
struct StatusBarTilstand {
    bool genFejlLog;   // log\genfejl.log exists
    bool morvika;      // the student-plan module is on
    bool nyheder;      // unseen news
};

// Places the panes in a client area: 20 pixels high along its bottom, right to left, the
// server strip 200, connection 24, event state 24, restore errors 24, the student-plan
// contact window 200 and its pane 24, the date 88, read-only 48, installation 24, news 32,
// and the text pane from x 0 over what is left. A pane that is not there gets 0 x 0.
void LayoutStatusPanes(int klientBredde, int klientHoejde, const StatusBarTilstand& t,
                       StatusSted steder[kStatusPaneAntal]);

// The status text shown in the text pane while the mouse is over a pane, and its tooltip
// (null for the server strip and the text pane; the student-plan contact window hands its
// mouse to the status bar for its own).
const char* PaneStatusTekst(StatusPane p);
const char* PaneTooltip(StatusPane p);

// The installation number as the pane shows it ("%2d").
std::string InsnrTekst(int insnr);
// The read-only pane: its five characters and whether they are in the error colour.
struct LaasVisning {
    const char* tekst;
    bool roed;
};
LaasVisning LaasTekst(bool superKarv, bool skemaLaast);
// A date (yyyymmdd) as the date pane shows it: dd-mm-yyyy.
std::string DatoPaneTekst(uint32_t dato);

// The colour of the exchange-state pane's arrows: 14 when events or postings carry a server
// error; else 20 when some wait for the server (in the export file, or the export file
// exists); else 22 when new or deleted ones or plan changes are not exported yet; else none
// (kInsStatusUsynlig: the arrows take the button face).
constexpr int kInsStatusUsynlig = -1;
int InsStatusFarve(const AendringTalRec& a, bool eksportFilFindes);
// The key a double click on the pane sends the main window: F10 with Ctrl when events carry
// server errors, else with Shift when postings do, else plain.
struct InsStatusTast {
    bool shift, ctrl;
};
InsStatusTast InsStatusDobbeltklik(const AendringTalRec& a);
// data\exp.dat or data\exp.dat.gz of the data folder exists.
bool EksportFilFindes();

// The frame of the student-plan pane: 0 (red) after an import with errors, 1 (yellow) while
// a request file waits (data\mv_exp.dat or .gz), else 3 (grey).
int MvStatusFrame(int32_t importFejl, bool anmodningFindes);
bool MvAnmodningFindes();

// log\genfejl.log of the data folder exists.
bool GenFejlLogExists();
// log\import.log of the data folder is missing or empty.
bool IsImportLogEmpty();
// The import log was seen: [global] logok = "ja" (not in a read-only copy) and gLogOk.
void SetLogOk();

