// The event window: its state record and the steps the user works through.
//
// The event window puts a new schedule event together (AktuelAVS), or corrects the events a
// schedule window has marked. It is worked through in fifteen steps: six selection lists,
// three ways of marking the time in its schedule pane, the buttons "&Ok", "An&vend",
// "A&nnuller", the time button, the check button, and the remark. Exactly one step is
// current; it decides where the keys go, which list shows and what the title says. Enter moves
// along an order read from ini\return.ini, Tab, Ctrl+Tab and Alt letters jump.
//
// Everything here is portable: the window (timetable/ui/brikind.h) creates the children, keeps
// their handles in the record and passes every message on to the functions below, which talk
// to the children through the front end's messages and to the window itself through the
// record's BrikIndVindueFunk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/arrange.h"
#include "kit/editdlg.h"
#include "platform/frontend.h"
#include "platform/services.h"
#include "resources/karv_res.h"
#include "kit/keys.h"
#include "timetable/difvalg.h"
#include "timetable/editorstate.h"

// The steps.
enum : int {
    kTrinAkti = 0,
    kTrinSkfa = 1,
    kTrinAnfo = 2,
    kTrinLoka = 3,
    kTrinRisy = 4,
    kTrinSpeske = 5,
    kTrinLektioner = 6,   // mark lessons
    kTrinDage = 7,        // mark days
    kTrinTider = 8,       // mark times
    kTrinOk = 9,
    kTrinAnvend = 10,
    kTrinAnnuller = 11,
    kTrinTid = 12,        // the time button
    kTrinCheck = 13,      // the check button
    kTrinBem = 14,        // the remark
    kAntalTrin = 15,
};
// A next step not set.
constexpr int8_t kIntetTrin = -1;

// The children, in the order of the window's control table.
enum : int {
    kKtlListeFaner = 0,   // the tab strip of the six lists
    kKtlListeHoved,       // the list header (1086)
    kKtlGruppe,           // the group selector
    kKtlListe1,           // the three list panes (1074-1076, 1077-1079, 1080-1082)
    kKtlListe2,
    kKtlListe3,
    kKtlReserve1,
    kKtlVScroll,          // the lists' scroll bars
    kKtlHScroll,
    kKtlModeFaner,        // the tab strip of the three time modes
    kKtlSkema,            // the schedule pane
    kKtlOprindeligt,      // the panel "OPRINDELIGT INDHOLD" (a correction only)
    kKtlIndhold,          // the panel of the event being built
    kKtlOk,
    kKtlAnvend,
    kKtlAnnuller,
    kKtlTid,
    kKtlReserve2,
    kKtlCheck,
    kKtlBem,              // the remark editor
    kAntalKontroller = 20,
};

// The button commands (the buttons' ids).
enum : int {
    kKnapOk = IDC_BRIKIND_OK,
    kKnapAnvend = IDC_BRIKIND_ANVEND,
    kKnapAnnuller = IDC_BRIKIND_ANNULLER,
    kKnapTid = IDC_BRIKIND_TID,
    kKnapCheck = IDC_BRIKIND_CHECK,
};

struct BrikIndStruct;
struct SkemaTidspost;

// What the functions here ask of the window itself; null fields are passed over.
struct BrikIndVindueFunk {
    // Places or hides the time button by the record's tidKnapVist and repaints its area.
    void (*PlacerTidKnap)(BrikIndStruct* b);
    // Moves the window, keeping its top and height, to the centre of the work area and the
    // main window (after the time mode changed).
    void (*Centrer)(BrikIndStruct* b);
    // Repaints the time line.
    void (*TegnTidLinje)(BrikIndStruct* b);
    // Repaints one row (1-based) of the list in focus at once, its key and its column part;
    // a row not visible is left alone.
    void (*TegnRaekke)(BrikIndStruct* b, int raekke);
    // Shows or hides the switch buttons of a list.
    void (*VisSwitchKnapper)(BrikIndStruct* b, int liste, bool vis);
    // The clock times of the marked run at the pane's cursor; false when there is none.
    bool (*SkemaCursorMinut)(BrikIndStruct* b, uint32_t* start, uint32_t* slut);
    // The in-place editors, opened modal over the window. X and Y of the record are given in
    // the list pane's (the text editor: the window's) client pixels and made screen positions
    // here; true for OK.
    bool (*AabnTal)(BrikIndStruct* b, InPlaceTalRec* r);
    bool (*AabnKode)(BrikIndStruct* b, InPlaceKodeRec* r);
    bool (*AabnPrioritet)(BrikIndStruct* b, InPlacePrioritetRec* r);
    bool (*AabnTekst)(BrikIndStruct* b, InPlaceTekstRec* r);
};

// The lists' records are DifValg (timetable/difvalg.h).
using BrikIndListe = DifValg;

struct BrikIndStruct {
    UiWnd hwnd = nullptr;
    UiWnd hwndParent = nullptr;     // the desktop window
    UiWnd hwndKalder = nullptr;     // the schedule window that opened the event window
    const BrikIndVindueFunk* ui = nullptr;

    std::string Kriterier;          // the calling window's criteria letters
    uint8_t Sygdom = 0;             // the calling window's sickness flag
    UiWnd kontrol[kAntalKontroller] = {};

    // Geometry: the preferred size and the children's rectangles of the last layout.
    int prefBredde = 0, prefHoejde = 0;
    KitRect rect[kAntalKontroller] = {};
    KitRect listeOmraade{}, skemaOmraade{}, panelOmraade{}, tidLinje{};

    // The mark-up grid of the pane and its number of weeks.
    uint8_t* BlokTab = nullptr;
    int BlokUger = 0;

    // The steps.
    int modeTrin = kTrinLektioner;   // the marking step of the current time mode
    int fokusListe = FOCUS_AKTI;     // the list in focus (0-5)
    int trin = kTrinAkti;            // the current step
    int foersteTrin = kTrinAkti;     // the first step of the Enter order
    int8_t naeste[kAntalTrin] = {};  // the next step of each in the Enter order
    uint8_t harIndhold[kAntalTrin] = {};
    uint8_t aktiv[kAntalTrin] = {};
    uint8_t besoegt[kAntalTrin] = {};
    // The tab states as the two strips were last told.
    uint8_t listeFane[kAntalDifValg] = {};
    uint8_t modeFane[3] = {};

    // Per object (roles, minutes, list marks) and the six lists.
    BrikIndObjekter obj;
    DifValg liste[kAntalDifValg];
    std::vector<uint8_t> skfaMaerke;   // per subject: shadow subject (or level subject)
    DifValgFarveGrundlag farver[kAntalDifValg];   // the row colours' basis of each list
    std::vector<int32_t> anfoVaerdi;   // per employment: the number of the staff list's computed columns
    // The first staff member's time postings of the period, fetched when a day-mode window
    // opens with the norm system: kind ('+' a finished posting), end (hhmm), minutes, date.
    struct Tidspost {
        uint32_t art = 0, slut = 0, minutter = 0, dato = 0;
    };
    std::vector<Tidspost> tidsposter;

    char tidsMode = 'L';
    int modeIndex = 0;
    char tabelBogstav = 'K';            // the calling window's table letter

    // The editor's time of the event, a copy as it was after opening, and whether the time
    // dialog changed it.
    uint32_t Starttid = 0, Sluttid = 0;
    float StdLekt = 0.0f;
    uint32_t gemtStarttid = 0, gemtSluttid = 0;
    float gemtStdLekt = 0.0f;
    uint8_t TidRettet = 0;

    uint8_t gemtCheckElev = 0;          // checkelevsammenfald when the window opened
    uint32_t aktuelUge = 0;             // the week of the current week column (yyyyww)
    bool tidKnapVist = false;
    bool tidDialogKoerer = false;
    bool hjpaktBeskedVist = false;      // the special schedule's message was shown
    bool bemAaben = false;              // the remark editor is open
    int bemKommando = 0;                // the button command the remark editor gives back when it ends
    std::string titel;
    std::string ctrlCifre;              // digits typed with Ctrl held (a group number)
};

// --- Services the later parts of the event window fill ----------------------------------------
// Null fields: the step is recognised but does nothing (a button command then beeps).
struct BrikIndServices {
    // Checks and stores the event for the command (13 "&Ok", 14 "An&vend"); true when the
    // window must go back to the step written to *trin.
    bool (*StoreEvent)(BrikIndStruct* b, int kommando, int* trin);
    // The time dialog; true when it changed the time.
    bool (*RetTid)(BrikIndStruct* b);
    // The in-place editors of the current row: minutes, role, priority, remark.
    void (*RedigerMinutter)(BrikIndStruct* b);
    void (*RedigerRolle)(BrikIndStruct* b);
    void (*RedigerPrioritet)(BrikIndStruct* b);
    void (*RedigerBem)(BrikIndStruct* b);
    // Closes an open remark editor as with Enter.
    void (*LukBem)(BrikIndStruct* b);
    // The group selector: show group n of the current list (31 all), or open the selector.
    void (*VaelgGruppe)(BrikIndStruct* b, int gruppe);
    void (*AabnGruppeVaelger)(BrikIndStruct* b);
    // The student-overlap list of the pane's current date.
    void (*ElevSammenfald)(BrikIndStruct* b);

    static const BrikIndServices kStandard;
};

// --- The selection lists ----------------------------------------------------------------------
// How the window fills, keys and chooses in its lists.
struct DifValgServices {
    // Fills list l from the tables and makes its current row (BuildDifValg).
    void (*Byg)(BrikIndStruct* b, int l);
    // Enter in a list step: chooses the current row; false when refused.
    bool (*VaelgAktuel)(BrikIndStruct* b);
    // The keys of a list step (type-ahead and list keys); probe mode (not 2) only answers.
    int (*Tast)(BrikIndStruct* b, const KeyRec& k, int mode);
    // Ctrl+Shift+A (alle true) and Ctrl+Shift+C in a list; null: nothing.
    void (*VaelgAlle)(BrikIndStruct* b, bool alle);
    // The record of a row (0 for none).
    uint32_t (*RaekkeObjekt)(const BrikIndStruct* b, int l, int raekke);
    // The keys of list l as the shortcut list shows them; null: the list has none.
    ShortCutTab* (*Genveje)(BrikIndStruct* b, int l);

    static const DifValgServices kStandard;
};

// The computed columns of the lists that have an editor: the staff member's schedule role and
// minutes, the room's role.
constexpr int kKolonneSkemarolle = 217;
constexpr int kKolonneMinutter = 218;
constexpr int kKolonneLokalerolle = 219;

// The kind letter of a list ('K', 'U', 'M', 'L', 'R', '/').
char DifValgBogstav(int l);
// The kind letter the pane is told for the list in focus ('K' for the special list).
char BrikIndListKind(const BrikIndStruct* b);
// The record of the current row of the list in focus (0 for none).
uint32_t BrikIndAktuelObjekt(const BrikIndStruct* b);
// The shortcut list a right click opens: the keys of the list in focus (activities, subjects,
// staff and rooms only); null for none.
ShortCutTab* BrikIndGenveje(BrikIndStruct* b);

// --- Set-up and end ---------------------------------------------------------------------------

// Whether the event is a correction of stored events (edit kind 'R').
bool BrikIndKorrektion();
// The mode letter and its index; other letters count as 'L'.
int TidsModeTilIndex(char mode);
char IndexTilTidsMode(int index);
int ModeTrinFor(char mode);

// The editor's time when the window opens: a correction takes the event's; a new event in day
// mode the settings' start, end and lessons per day, or, with the norm system on and staff
// chosen, the first staff member's daily norm from the start (or from the end of a '+' time
// posting of the day that leaves hours over). The copies as after opening are taken.
void BrikIndStartTid(BrikIndStruct* b);
// The per-object tables, the proposals of roles and minutes, the lists and the chosen marks
// from AktuelAVS, and the current week; the computed columns read AktuelAVS from now on.
void BrikIndOpsaet(BrikIndStruct* b);
// The Enter order, the step tables, the title, the first step, the list in focus and the time
// mode (WM_CREATE after the children exist).
void BrikIndStartTrin(BrikIndStruct* b);
// WM_DESTROY: the remembered brick's times back when the time dialog changed them,
// checkelevsammenfald back, AktuelAVS freed (the computed columns no longer read it), the main
// window and the calling window told.
void FrigivBrikInd(BrikIndStruct* b);
// Writes the start, end and standard lessons of HuskBrikAVS into the first record of its event.
void GenskabHuskBrikTider();

// --- The Enter order ------------------------------------------------------------------------

// Reads ini\return.ini of the data folder into the next table and the first step; without a
// usable file the default order 0, 1, ... 9 (9 to 9, 10 to 6, 11 to 9) is taken.
void ReadReturnIni(BrikIndStruct* b);
// The same from the file's text.
void LaesReturnText(BrikIndStruct* b, const std::string& tekst);

// --- The step machine -------------------------------------------------------------------------

// The enabled flags, the has-content flags, both tab strips and the list in focus.
void BeregnTrinFlag(BrikIndStruct* b);
// After the marks changed: the visited flags from the marks, then the flags.
void BrikIndMarkerAendret(BrikIndStruct* b);
// The visited flags from the marks: all cleared, then 6-8 set when any slot is marked.
void BesoegtFraMarker(BrikIndStruct* b);
// The first step and the list in focus as the Enter order gives them.
void VaelgFoersteTrin(BrikIndStruct* b);
bool CanEnterStep(const BrikIndStruct* b, int trin);
void BrikIndGoToStep(BrikIndStruct* b, int trin);
void ApplyTimeMode(BrikIndStruct* b, int modeTrin);
// Sets the mode index and tells the pane the time mode (another letter does nothing).
void SendTidsMode(BrikIndStruct* b, char mode);
void OpdaterListeFaner(BrikIndStruct* b);
void OpdaterModeFaner(BrikIndStruct* b);
// The window's title for the current step (kept in b->titel and sent to the window).
void SetBrikIndTitle(BrikIndStruct* b);
std::string BrikIndTitel(const BrikIndStruct* b, int trin);
// Any slot of the pane's grid is marked in the visible slots of the current mode.
bool BrikIndMarkeret(const BrikIndStruct* b);

// The button commands 13, 14, 15, 17 and 18.
void BrikIndButton(BrikIndStruct* b, int kommando);
// The texts and tooltips of the time button and the check button.
const char* TidKnapTekst(const BrikIndStruct* b);
const char* TidKnapTip(const BrikIndStruct* b);
const char* CheckKnapTekst();
const char* CheckKnapTip();
// The special schedule's message of step 5.
void ShowNoHelperActivities();
// After the window painted: the first time the special list shows empty, its message (once per
// window, and not again when moving to the list has just shown it).
void BrikIndTegnet(BrikIndStruct* b);

// The key chain: probe (any mode but 2) answers whether the key applies, perform (2) runs it.
// 1 when the key was taken.
int BrikIndKey(BrikIndStruct* b, int mode, const KeyRec& k);
// The numeric pad's digit keys read as the digits '0'-'9'; other keys stay.
int BrikIndTastKode(int vk);
// Ctrl released: digits typed with Ctrl held go to the group selector as the group to show.
void BrikIndCtrlSluppet(BrikIndStruct* b);
// Shows only group gruppe (31 all) in the list in focus; the activities of registration kinds
// 'F', 'H', 'P' and 'Y' keep their own group.
void BrikIndGruppeValg(BrikIndStruct* b, int gruppe);

// --- What the window passes on -----------------------------------------------------------------

// A key released: Ctrl ends a group number, the marking step passes the key on to the pane, a
// list step tells the pane the current row's object, an arrow repaints the lists.
void BrikIndKeyUp(BrikIndStruct* b, int vk);
// A click on row raekke (1-based) of the list pane: outside the list's step the window first
// moves there; the row becomes current. A double click chooses or releases the row, or over a
// column with an editor (feltId: the activities' priority, the staff members' minutes, the staff
// and room roles) opens that editor.
void BrikIndListeKlik(BrikIndStruct* b, int raekke, bool dobbelt, int feltId);
// The tooltip of the list pane: the activities' priority column explains the priorities,
// everything else shows the legend of the row marks.
const char* BrikIndListeTip(const BrikIndStruct* b, int feltId);
// The dictionary field number of the activities' priority.
int PrioritetFeltId();
// A scroll bar code of the lists (line, page, thumb, top, bottom) with the thumb's position.
void BrikIndRul(BrikIndStruct* b, int kode, int pos);
// A tab of the list strip (modeFaner false) or of the mode strip was clicked.
void BrikIndFaneKlik(BrikIndStruct* b, bool modeFaner, int fane);
// UM_SWT_SELECT: a button command, switch button n (IDC_BRIKIND_SWITCH + n) of the list, or the
// column button of column n (IDC_BRIKIND_KOLONNE + n, also with lparam 'd'), which sorts the list.
constexpr int kMaksKolonneKnapper = 64;
void BrikIndSwtSelect(BrikIndStruct* b, uintptr_t wp, intptr_t lp);
// Message 1951: with wparam 1 and the staff list in focus, employment lparam's number.
intptr_t BrikIndAnfoVaerdi(const BrikIndStruct* b, uintptr_t wp, intptr_t lp);
// After creation: the warning when the calling window reports a marked block with student
// overlap.
void BrikIndOverlapAdvarsel(BrikIndStruct* b);
// The texts of the window's tooltips.
extern const char* const kBrikIndLegende;
extern const char* const kBrikIndPrioritetTip;

// --- Time line --------------------------------------------------------------------------------

// What the time line shows: the time ("" when left out) and the lessons.
struct TidLinjeTekst {
    std::string tid;
    std::string lekt;
};
// The editor's time is first taken back from the copies unless the time dialog changed it; for
// a special schedule whose first staff member's role carries code 505 the lessons are halved
// and the start moved on by them.
TidLinjeTekst BeregnTidLinje(BrikIndStruct* b);
// A number of lessons as "%d,%02d" of its hundredths, rounded as a whole (1.999 gives "2,00").
std::string LektTekst(float lekt);
// Whether the time line is painted at all (not in lesson mode unless a correction with 'T').
bool TidLinjeVises(const BrikIndStruct* b);

// The window's time posting on a weekday (1-7) of the current week; false when it has none.
bool BrikIndDagsTidspost(const BrikIndStruct* b, int dag, SkemaTidspost* ud);
