// What the painters of a schedule window draw, decided without a window: the colour of a cell,
// the brick part each unit shows in lesson, day and time mode, the day-mode part string and
// day parts, the outside-range state of an object or week, the computed head texts, the
// holiday names, the time label and the two readouts of the mark-up grid.
//
// The painters in ui/ only draw these with the kit's brick layouts and fonts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/switchfield.h"
#include "store/periodsums.h"
#include "timetable/skema.h"

// Highlight of a brick part: 128 unless the event collides, when it has a remark, is this
// installation's and last changed outside the program (0x1000) while visBytFlyt is on, was
// imported (0x200) or came from the automatic timetabler (0x80); else 0.
int BrikFremhaev(const Begivenhed& b, bool visBytFlyt);
int BrikFremhaev(const Begivenhed& b);  // visBytFlyt from the setting

// The brick part of a slot in the week list and the lesson-mode dot schedule. b is the event
// found at the slot on the shown layer (null: none); lagVisning the layered view; optaget the
// slot's occupancy byte; prik the dot schedule (33 / 32 for an occupied empty slot).
int BrikDelKode(const Begivenhed* b, uint32_t slot, bool lagVisning, bool optaget, bool prik, bool visBytFlyt);

// The part of a five-minute unit running S ... E (hhmm) in time mode against the event found
// at it (null: none).
int TidsDelKode(const Begivenhed* b, uint32_t S, uint32_t E, bool lagVisning, bool optaget);

// Day mode: the part string of a cell, one character per visible lesson (v), '_' without
// bricks; every event rewrites the whole string, so the last one read gives the flags.
std::string TegnTab(int v, const std::vector<Begivenhed>& beg);
// The clock span start ... slut (hhmm) divided into v equal parts in whole minutes, the last
// part's end moved on by the remainder. Empty for v below 1.
struct DagsDel {
    uint32_t start = 0, slut = 0;
};
std::vector<DagsDel> DagsDele(uint32_t start, uint32_t slut, int v);
// The list entry a day-mode cell takes its colour from: the first event on the layer starting
// no later than the first day part and ending (raised to five minutes) no earlier than its end;
// 0 none.
uint32_t DagsCellePost(const std::vector<Begivenhed>& beg, int lag, const DagsDel& del);

// The outside-range state of an object or week: 0 no events or none outside, 1 events before
// the visible range only, 2 after only, 3 both. Week slots count v a day.
int UdenforTilstand(int32_t foersteUge, int32_t sidsteUge, int32_t foersteDag, int32_t sidsteDag,
                    int32_t F, int32_t L, int32_t modeFoerste, int32_t modeSidste);
// The same for entry i of the window's occupancy, from its visible units.
int UdenforTilstand(const SkeStruct* s, uint32_t i);
// The indicator character of a state: ' ', ';', ':', '='.
char UdenforTegn(int tilstand);
// How many outside-range indicators a week-list column head shows: two (the second 16 pixels
// left of the first) when its layer marker is a digit above 1, else one.
int UdenforIndikatorer(char lagMarkoer);

// Holiday names by holiday code 1 ... 11; null for other codes.
const char* HelligdagNavn(int kode);
// The name of a date's holiday, null when it is none.
const char* HelligdagTekst(uint32_t dato);

// The colour of a cell: a is the position on the object or week axis, post the visible-event
// entry (0 none), d the weekday 1-7, slot the slot of the window's mode.
int CelleFarve(const SkeStruct* s, uint32_t a, uint32_t post, int d, int slot);
// The cursor offset of a cell's colour: +1 in the active window, +2 in an inactive one (the
// week list and the lesson-mode dot cells only in pane mode 'N'); 0 off the cursor.
int CursorTillaeg(const SkeStruct* s, bool cursor);
// The priority byte of a slot (editor pane only, else 0).
int CellePrioritet(const SkeStruct* s, uint32_t a, int d, int slot);

// Head texts. A computed field's text, colour and font (0 the layout's, 1 the small font, 2
// the second font); false when the field has no text.
struct FeltTekst {
    std::string tekst;
    int farve = -1;   // -1 the kit's own
    int font = 0;     // 3: the emphasis digits of the symbol font
};
// Field 223: the layer marker; 0 for none.
char LagMarkoer(bool lagVisning, int lagNr, bool kollision, int lagAntal);
// Field 355: planned hours in tenths; "  -" below 1.
std::string PlanTimerTekst(uint32_t tiendedele, int bredde);
// The text of a head column for the object or week at position kolonne of the window's object
// or week axis: stored fields (up to 200) of the head's object record in the kit's colour,
// and the computed fields 210, 223, 242, 243, 279, 349, 351, 355, 369 and 370 (242, 243, 349,
// 369 and 370 as the store formats them). False when the column gives nothing here (other
// computed columns are the kit's).
bool SkemaFeltTekst(const SkeStruct* s, const SwtField& felt, uint32_t kolonne, FeltTekst* ud);
// The same for a bare field number (the column's width taken as 2 characters).
bool SkemaFeltTekst(const SkeStruct* s, int felt, uint32_t kolonne, FeltTekst* ud);

// The unit captions of a week list's row heads outside lesson mode (the kit's columns 207 and
// 212 count lessons): in time mode the hour's last digit at each full hour, in day mode the
// weekday's initial. False in lesson mode and for other fields (the kit's).
bool SkemaEnhedsTekst(const SkeStruct* s, int felt, uint32_t unit, FeltTekst* ud);
// The object record a head at position kolonne shows: all objects the object of that
// position, one object the window's object; 0 none.
uint32_t HovedObjekt(const SkeStruct* s, uint32_t kolonne);

// The time label: the start of a slot code (day x 1000 + slot) in minutes of the day.
int SlotStartMinut(int32_t kode);
// "%02ld.%02ld-%02ld.%02ld" from the start of the run's first slot to the end of the cursor's
// slot (24.00 shown as 23.59) when forste is not 0, else "%2ld.%02ld" of the cursor's start.
std::string TidsEtiketTekst(int32_t forsteKode, int32_t cursorKode);
// The time label of a time-mode window: over the cursor unit, the run of marked slots that
// reaches it (walking back at most the cursor unit - 1 slots) or the cursor slot's start;
// empty without a cursor unit.
std::string TidsEtiket(const SkeStruct* s);
// The label box over a unit at x of width bredde: 8 pixels a character plus the margin on
// each side, centred over the unit and kept inside a strip of stripBredde.
struct EtiketRamme {
    int venstre = 0, hoejre = 0;
};
EtiketRamme TidsEtiketRamme(int x, int bredde, int tegn, int margin, int stripBredde);
// The tick mark of a five-minute unit starting at minut of the day: the layout's full-hour,
// half-hour, quarter or five-minute length.
int TidsSkelLaengde(const SkemaHovedLayout& h, int minut);

// The run of marked slots at the cursor of weekday d (0: the cursor unit's) in the current
// week: its start and end clock time (hhmm). False without a run.
bool SkemaCursorMinut(int d, const SkeStruct* s, uint32_t* start, uint32_t* slut);
// The label of the run at the cursor in the cells of a time-mode row: "%02ld.%02ld-%02ld.%02ld"
// from SkemaCursorMinut's start and end; empty without a run.
std::string CursorKoerselTekst(const SkeStruct* s);
// The first and last date with a marked slot in a mark grid of uger weeks in a mode; false
// without a grid (dates 0 when nothing is marked).
bool MarkeretDatoInterval(const uint8_t* grid, int uger, char tidsMode, uint32_t* fra, uint32_t* til);

// The activity, employment and room of the event whose row chain begins at row forste of the
// week table (aarIndeks, uge) become the current records of their tables, except the table of
// the window's own kind (art 'K', 'M', 'L'); forste 0 clears them.
void SaetAktuelleObjekter(uint32_t forste, int aarIndeks, char art, int uge);
// The same for the event of a visible-event entry of the window (0 clears).
void SaetAktuelleObjekter(SkeStruct* s, uint32_t post);

// Whether the unit at a slot shows the holiday name of an empty cell: the middle of the day's
// visible slots (lesson and time mode), every cell in day mode.
bool HelligdagsUnit(char tidsMode, int slot);
// The holiday name an empty cell at axis position a shows on weekday d (null none, or with
// markerhellig off): the week of the cell (all objects: the window's current week).
const char* CelleHelligdag(const SkeStruct* s, uint32_t a, int d);
// Whether a brick's text fields are drawn at a slot: at its first slot, or at the first
// visible slot of the day when the brick begins before it.
bool BrikTekstVed(const Begivenhed& b, int slot, int foersteSynlige);
// The week table and the first row of the event of a visible-event entry (null, 0 none): the
// brick painters draw its fields and owner colours from them.
const TabData* BrikUgeTabel(const SkeStruct* s, uint32_t post, uint32_t* forste);

// --- Row backgrounds and lesson colours -------------------------------------------------------

// A run of consecutive units [fra, til] of one colour and one priority bar (0 none).
struct FarveLoeb {
    uint32_t fra = 0, til = 0;
    uint8_t farve = 0, prioritet = 0;
};
// A holiday name written over a unit once the row's runs are painted.
struct HelligdagVed {
    uint32_t unit = 0;
    const char* navn = nullptr;
};
struct RaekkeBaggrund {
    std::vector<FarveLoeb> loeb;
    std::vector<HelligdagVed> navne;
};
// The background of row a of a lesson-mode dot schedule without events over the units
// u0 ... u1 of its time axis: each unit's colour (CelleFarve, plus the cursor offset at the
// cursor unit) and priority bar (editor pane) joined into runs, and the holiday name of each
// holiday day at the unit that shows it.
RaekkeBaggrund TegnCelleBaggrund(const SkeStruct* s, uint32_t a, uint32_t u0, uint32_t u1);
// Whether day-mode cells show the lesson colours of their day: the editor pane of a staff
// window.
bool VisLektionBaggrund(const SkeStruct* s);
// The lesson colours of day d at axis position a, one per visible lesson of lesson mode, read
// with the window switched to lesson mode (mode letter and index) and back.
std::vector<uint8_t> TegnLektionBaggrund(SkeStruct* s, uint32_t a, int d);

// --- Partial repaints --------------------------------------------------------------------------

// One day of one object or week: axis position a and the units fra ... til of the day on the
// window's unit axis.
struct SkemaDagUdsnit {
    uint32_t a = 0, fra = 0, til = 0;
    bool operator==(const SkemaDagUdsnit& o) const { return a == o.a && fra == o.fra && til == o.til; }
};
// What a paint with the flags (kSkemaTegn*) repaints of the cells: everything, or whole days
// of single objects or weeks: for a cursor move (columns, rows) the days of the cells the
// cursor left and entered; for the mark-up run, and whenever a stroke's anchor is set (a block
// stretched from it), every day of the box that holds the anchor and both cursor positions (time-mode dot schedules: the whole
// rows the cursor left and entered, for the run label). A scroll, the whole-area flag, an
// axis without a previous position or a paint before the first gives everything.
struct SkemaTegnUdsnit {
    bool alt = true;
    std::vector<SkemaDagUdsnit> dage;
};
SkemaTegnUdsnit SkemaTegnDele(const SkeStruct* s, int flag);
// What a paint with the flags repaints of the two head areas: the column heads (entries of
// StyrX) and the row heads (entries of StyrY), each everything or the entries whose emphasis
// changed: after a cursor move or a mark-up run the entry the cursor left and the one it
// entered (none when the axis stayed). The column heads of a time-mode dot schedule, whose
// time label is wider than a unit (and changes with a mark-up run), and the heads of a
// one-object window, whose texts may follow the shared week, are repainted whole when their
// axis moved; the flags of SkemaTegnDele that
// call for everything do so here too.
struct SkemaHovedAkse {
    bool alt = true;
    std::vector<uint32_t> poster;
};
struct SkemaHovedUdsnit {
    SkemaHovedAkse kolonner, raekker;
};
SkemaHovedUdsnit SkemaHovedDele(const SkeStruct* s, int flag);
// The units of the day that holds unit u (day mode: u alone), held to the axis' count.
SkemaDagUdsnit SkemaDagAf(const SkeStruct* s, uint32_t a, uint32_t u);
