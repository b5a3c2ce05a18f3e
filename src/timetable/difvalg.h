// The event window's six selection lists: what each list holds, how it is filled from the
// tables, sorted by its column layout, given its proposed current row, marked (busy, outside
// the period, bell mismatch, other kind, no school day, not linked) and coloured.
//
// A list record (DifValg) keeps the rows (record numbers; SpecielTab entry numbers in the
// special list), the current and first visible row, the column layouts of switch slot 15 with
// each layout's sort column and direction, and the list's table, kind letter, group mask and
// maximum of chosen objects. The mark byte of every object and the chosen count live beside the
// per-object roles in BrikIndObjekter::difValg (timetable/editorstate.h), since the AVS
// operations keep them too.
//
// Everything here is portable; the marks take the mark grid, its week count and the time mode
// as values, so that they can be computed without a window.
#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/frontend.h"
#include "platform/services.h"

struct BrikIndStruct;
struct TabDef;
struct TabData;

// One selection list.
struct DifValg {
    // The rows.
    std::vector<uint32_t> objTab;   // the record of each row (row r at r - 1)
    int aktuel = 0;                 // current row, 1-based; 0 none
    int forrige = 0;                // the current row when the list was last painted
    int foerste = 1;                // first visible row
    int synlige = 1;                // rows the pane shows

    // The column layouts of slot 15.
    int sw = 0;                         // shown layout
    int switchAntal = 1;                // layouts of the kind
    int kolonneAntal = 0;               // columns of the shown layout
    uint8_t slot = 15;
    std::vector<uint8_t> faldende;      // per layout: 1 = sorted descending
    std::vector<uint8_t> sortKolonne;   // per layout: 0-based column of the sort field

    int32_t maxValgt = 1000;            // objects that may be chosen
    TabDef* def = nullptr;              // the table of the kind (none for the special list)
    TabData* data = nullptr;
    char kind = 0;                      // 'K', 'U', 'M', 'L', 'R' or '/'
    int32_t hOffset = 0;                // pixel offset of the column pane
    int32_t vOffset = 0;                // pixel offset of both panes
    uint8_t noegleBredde = 0;           // display width of the table's key field
    uint32_t gruppeMaske = 0x7FFFFFFF;  // Gruppe bits an object must share to be listed
    uint32_t egenGruppeMaske = 0;       // the group chosen in the window (0: the table's choice)
    std::string typeAhead;              // the text typed so far to find a row
};

// --- Filling --------------------------------------------------------------------------------

// The list's kind, table, layouts, maximum and group mask from the event being built; rows
// emptied, current and previous row 0.
void NulstilDifValg(BrikIndStruct* b, int l);
// The builders: each resets its list and appends the qualifying records in record order.
// The window's week is b->aktuelUge (yyyyww).
void ByggAktiValg(BrikIndStruct* b);
void ByggSkfaValg(BrikIndStruct* b);
void ByggAnfoValg(BrikIndStruct* b);
void ByggLokaValg(BrikIndStruct* b);
void ByggRisyValg(BrikIndStruct* b);
// The special list for a date: one row per activity type among the SpecielTab entries whose
// employment is in the event and whose validity holds the date.
void ByggSpeskeValg(BrikIndStruct* b, uint32_t dato);
// Sorts list l by the sort field of its layout (the special list by the activity type, the
// subjects with the marked subjects last).
void SortDifValg(BrikIndStruct* b, int l);
// The special list's rows by the text of one SpecielTab field cut to its width (203 the
// activity type).
void SortSpecielListe(BrikIndStruct* b, int felt, bool faldende);
// The current row after sorting: the kind's first object in the event, else the proposal of
// the tables (planned, allocated, related); previous = current.
void ForeslaaAktuelRaekke(BrikIndStruct* b, int l);
// Fills list l: marks it built, builds, sorts, chooses its current row and scrolls it into view.
void DifValgByg(BrikIndStruct* b, int l);
// The list in focus: filled when bygget is 0 and its step is enabled, else only scrolled to its
// current row.
void BuildDifValg(BrikIndStruct* b, int bygget);
// The first visible row moved so that the current row shows.
void DifValgVisAktuel(DifValg* d);

// The first object of a kind in AktuelAVS: 'K' or '/' the first activity, 'M' the first staff
// member, 'L' the first room, 'U' the subject, 'R' the bell system; 0 for none.
uint32_t AVSFirstObject(char kind);
// The 1-based row of a record in the list, 0 when absent.
int FindInObjTab(const DifValg& d, uint32_t rec);
// With activities in the event and elvrel2 rows: an elvrel2 row links the activity with a
// chosen activity (and, when both dates are given, its period touches fra ... til).
bool DelerElever(uint32_t akti, uint32_t fra, uint32_t til);

// --- Marks ----------------------------------------------------------------------------------

// The events of the calling schedule window that a marked lesson of a day meets, for the busy
// marks in lesson mode of an event without a bell system.
struct KalderBegivenhed {
    uint32_t starttid;   // hhmm
    uint32_t sluttid;
};
struct OptagetServices {
    // The start and end of the events of the window kalder on the date whose lessons cover the
    // lesson. Null: such a lesson marks nothing busy.
    std::vector<KalderBegivenhed> (*KalderLektion)(UiWnd kalder, uint32_t dato, int lektion);

    static const OptagetServices kStandard;
};

// The events of a schedule window's visible-event list on a date whose lessons (their own
// lesson, or the lessons their times cover in their bell system) cover the lesson: the
// standard of KalderLektion for a window's record.
struct SkeStruct;
std::vector<KalderBegivenhed> SkemaLektionsBegivenheder(const SkeStruct* s, uint32_t dato, int lektion);

// The first and last date with a marked slot in week rows 1 ... uger of the grid; false when
// none is marked.
bool MarkeretDatoInterval(const uint8_t* grid, int uger, int modeIndex, uint32_t* fra, uint32_t* til);
// Whether a slot of a week row is marked in the visible slots of the mode.
bool UgeHarMarkering(const uint8_t* grid, int row, int modeIndex);
// Every mark but chosen from the event's state, the mark grid and the time mode (see the .cpp
// for the steps).
void MarkerOptagne(BrikIndStruct* b, const uint8_t* grid, int uger, char tidsMode);
// The same with the window's own grid and mode.
void MarkerOptagne(BrikIndStruct* b);

// --- Colours --------------------------------------------------------------------------------

// Row colours (palette indexes).
enum : uint8_t {
    kFarveAlm = 0,
    kFarveAktuel = 1,
    kFarveAktuelAndet = 2,
    kFarveElevDeling = 33,
    kFarveRelation = 47,
    kFarvePlanlagt = 39,
    kFarveFagfordelt = 6,
    kFarveKompetent = 46,
    kFarveSkyggeFag = 36,
};

// What the colours of a list read, worked out once for a state of the event so that each row
// is a lookup.
struct DifValgFarveGrundlag {
    int l = -1;
    std::vector<uint32_t> noegle;        // the state it was worked out for
    uint32_t dato = 0;                   // the reference date
    uint32_t fra = 0, til = 0;           // the marked date range (0 none)
    std::vector<uint8_t> tilstand;       // per record of the list's table: its state colour
};
// The state colours of list l (33, 47, 39, 6, 46 or 0 per record).
void ByggFarveGrundlag(const BrikIndStruct* b, int l, DifValgFarveGrundlag* g);
// The state colour of a record (0 none).
uint8_t TilstandsFarve(const DifValgFarveGrundlag& g, uint32_t rec);
// The colours of a row in the key pane and the column pane.
struct RaekkeFarver {
    uint8_t noegle = 0;
    uint8_t kolonne = 0;
};
RaekkeFarver DifValgRaekkeFarver(const BrikIndStruct* b, const DifValgFarveGrundlag& g, int l, int raekke);
// The mark byte handed to the row painter: busy is dropped for a staff member or room whose
// role does not check overlaps.
uint8_t TegneMaerke(const BrikIndStruct* b, int l, uint32_t rec);
// While the staff list of a new event with one activity and a subject is painted: a staff
// member whose minutes are not fixed takes the planned minute norm (-1 none).
void PlanMinutTilAnfo(BrikIndStruct* b, uint32_t anfo);
// The colours' basis of list l for the event's present state, kept in the record and worked
// out again only when the list's rows, the chosen objects, the reference date or the marked
// date range changed.
const DifValgFarveGrundlag& DifValgFarver(BrikIndStruct* b, int l);

// What the painter draws of one visible row.
struct DifValgTegneRaekke {
    int raekke = 0;          // 1-based
    uint32_t rec = 0;
    RaekkeFarver farver;
    uint8_t maerke = 0;      // the mark byte for the row painter
    int32_t c = 0;           // the staff member's or room's role; a subject's first chosen activity
    float f = -1.0f;         // the staff member's minutes
};
// The visible rows of list l from its first visible row (at most its visible count); only those
// from row fra to row til when given (a repaint of part of the list).
std::vector<DifValgTegneRaekke> DifValgSynligeRaekker(BrikIndStruct* b, int l, int fra = 1, int til = INT_MAX);

// --- Grid metrics and buttons ---------------------------------------------------------------

// Rows are 11 pixels with a gap of 1; the special list has 3 pixels lead and trail.
struct DifValgGitter {
    int kolonneBredde = 0;   // one cell: the whole layout
    int raekkeLead = 0;
    int raekkeHoejde = 11;
    int raekkeGab = 1;
    int raekkeTrail = 0;
};
DifValgGitter InitDifValgGitter(const BrikIndStruct* b, int l);
// Pixels from one row to the next.
inline int DifValgRaekkeAfstand(const DifValgGitter& g) { return g.raekkeLead + g.raekkeHoejde + g.raekkeTrail + g.raekkeGab; }
// The width of the key pane of list l (its slot-14 layout).
int DifValgNoegleBredde(int l);
// A horizontal scroll code of the list in focus (line, page, thumb, left, right) for a column
// pane of a given width: the horizontal offset held inside the layout.
void DifValgRulVandret(BrikIndStruct* b, int kode, int pos, int synligBredde);
// The row under a y of the list pane (from the first visible row); 0 above the first.
int DifValgRaekkeVed(const BrikIndStruct* b, int l, int y);
// The picture of a column button: 0 unsorted, 111 the sort column descending, 112 ascending.
int KolonneKnapBillede(const DifValg& d, int kolonne);
