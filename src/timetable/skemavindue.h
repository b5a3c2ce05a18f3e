// The decisions of a schedule window that need no window system: which window each opening
// command makes, its caption and layout slots, how its axes are assigned, how it changes time
// mode or table, whether it still matches the shared view position when it is activated or
// told that the position moved, what a click in one of its areas selects, what a released key
// does, which Gantt-window requests it takes, and the sharing of the mark-up grid between a
// window and the event editor's pane.
//
// The window procedure (timetable/ui) decodes a message, calls these and carries out what
// they answer: the messages to send, the broadcasts and the repaint through OpdaterSkema.
#pragma once

#include <cstdint>

#include "timetable/skema.h"

// ---- The windows the opening commands make ----

// One kind of schedule window: the command that opens it (0 for the event editor's pane), the
// table it shows, its layout ('L' week list, 'V' dot schedule), whether it shows all objects
// in one week, whether it is hosted in a screen-layout element, and its pane mode ('N' normal,
// 'B' the event editor's pane). Every kind opens in lesson mode but the pane, which takes the
// time mode of the event being built.
struct SkemaVariant {
    int kommando;
    char art;
    char layout;
    uint8_t alleObjekter;
    uint8_t hosted;
    char paneMode;
};
// The twelve floating windows (40001-40006, 40132-40137) and the three hosted ones (40009,
// 40011, 40013), in that order.
extern const SkemaVariant kSkemaVarianter[15];
// The kind a command opens; null for any other command.
const SkemaVariant* FindSkemaVariant(int kommando);
// The event editor's pane for a table letter: a dot schedule of one object in all weeks.
SkemaVariant SkemaPaneVariant(char art);

// What CreateSkema is given, apart from the window system's values (instance, parent and
// partner windows).
struct SkemaOpret {
    char art = 'K';            // table letter
    int left = 0, top = 0, right = 0, bottom = 0;
    char tidsMode = 'L';
    char layout = 'L';
    char paneMode = 'N';
    char regArt = 'S';         // registration kind
    char tilstand = 'V';       // state
    uint8_t hosted = 0;
    uint8_t alleObjekter = 1;
    int type = 0;              // creation type: 1 repaint in full, 2 rebuild the objects, 3 both
    int vinduesId = 0;         // the opening command (also the child id)
};
// The creation parameters of a variant: its table, layout, objects, host and pane mode, in
// lesson mode, view state, the given creation type.
SkemaOpret SkemaOpretFraVariant(const SkemaVariant& v, int type);

// The current-objects and type flags of a creation type: 1 the type flag, 2 the
// current-objects flag, 3 both, anything else neither.
void SaetSkemaType(SkeStruct* s, int type);
// Fills a zeroed window record as CreateSkema does before it creates the window: the flags of
// the creation type; the stored parameters; the table looked up by its letter with its group
// mask; the layout slots, header layout and grid metrics. Gives false, leaving the table
// fields empty, when the letter names no table.
bool InitSkemaOpret(SkeStruct* s, const SkemaOpret& p);

// ---- Caption, layout slots, status line ----

// The window's caption: by layout, table letter, all-objects flag and (for an all-objects
// week list) the current-objects flag.
const char* SkemaCaption(const SkeStruct* s);
// The text of the title strip's info field: the window's description (the caption without its
// leading blank), so that a window without a caption of its own still says what it shows.
const char* SkemaInfoTekst(const SkeStruct* s);
// Whether the window paints its own caption: the floating windows, outside the editor pane.
bool SkemaEgenCaption(const SkeStruct* s);
// Whether it has a status line: its own caption, and for the staff table only with
// [vinduer] medopg on.
bool SkemaHarStatusLinje(const SkeStruct* s, bool medopg);

// Picks the brick and the three head layout slots (Brik.slot, Hoved[0..2].slot) of the
// window's layout, host, pane mode and time mode, and reads their active switch and switch
// count.
void VaelgSkemaLayout(SkeStruct* s);
// The row-head width: 13 in the week list; the header layout's width in the dot schedule.
int SkemaRowHeadWidth(const SkeStruct* s);

// The group mask the window starts with: all groups when hosted, else the table's; while the
// event status filter is on the table's mask is kept in gGemtGruppeMaske and the window shows
// all groups.
uint32_t SkemaStartGruppeMaske(const SkeStruct* s);
// The group mask saved while the event status filter is on (0: none saved).
inline uint32_t& gGemtGruppeMaske = gSkemaTilstand.GemtGruppeMaske;

// ---- Axes, time mode and table ----

// The visible units of the window's time axis: the shown days in day mode, else the shown days
// times the visible slots of a day.
uint32_t SkemaSynligeUnits(char tidsMode);
// The unit of the shared current slot and weekday of a mode (1 ... the visible units).
uint32_t SkemaAktuelUnit(char tidsMode);

// Assigns the axes: week list: StyrY the slot axis, StyrX the object axis (all objects) or the
// week axis, StyrSide the other; dot schedule: StyrX the slot axis, StyrY the object or week
// axis, StyrSide the other. The slot axis counts the visible units with the shared current
// unit current; the column axis is centred on its current entry; a floating dot schedule in
// view state centres the row axis too, otherwise the rows start at the current row.
void SaetSkemaAkser(SkeStruct* s);

// What a time-mode change asks of the bell-time selector of the title strip.
enum SkemaRingBesked : int {
    kRingIntet = -1,   // nothing (day mode)
};
// Switches the time mode: the letter and mode index in the window and in AktuelAVS, the layout
// slots, grid metrics and axes, the unit table built in time mode (freed in the others), the drag anchor cleared, the
// row-head width. Gives the bell system to select in the title strip (UM_RING_SET): 0 in time
// mode (the current bell system becomes 0), the remembered one in lesson mode (it becomes
// current), kRingIntet in day mode.
int SkiftTidsMode(SkeStruct* s, char tidsMode);
// The bell system remembered for lesson mode (UM_RING_CLOSED takes the current one).
inline uint32_t& gHuskRingetid = gSkemaTilstand.HuskRingetid;

// Shows another table: its definition and data looked up by the letter, all groups. False,
// with nothing changed, when the letter names no table.
bool SkiftTabel(SkeStruct* s, char art);

// ---- The shared view position ----

// Whether the window matches the shared view position: an all-objects window whose week is
// the current week column; a one-object window whose object is the table's current record and
// whose weeks hold the current week column.
bool SkemaVisningPasser(const SkeStruct* s);
// Clears the marks of the mark-up grids and of the visible-event list (marked events back to
// their unmarked codes, flags cleared); whether any was set.
bool RydSkemaMarker(SkeStruct* s);
// Drops the object, week and layer lists, clears the marks and returns to view state (the
// window is then rebuilt).
void SkemaNulstilVisning(SkeStruct* s);
// Takes the shared view position: the current object becomes the table's current record and
// the current week row the (last) row of the current week column; in a layered view the row
// of the same layer when it matches.
void SkemaTagVisning(SkeStruct* s);

// What the window procedure does after a decision: OpdaterSkema(rebuild, flag) when flag is
// set, then UM_VIEW_SYNC to every other window when broadcast is set.
struct SkemaHandling {
    int rebuild = 0;
    int flag = 0;
    bool broadcast = false;
    bool selvMed = false;   // the broadcast goes to the window itself too
};

// Activation, the first step: the drag anchor cleared unless the locked-period warning was just
// shown; the active flags set. False when the window was active already (nothing to do).
bool SkemaAktiverStart(SkeStruct* s, bool advarselVist);
// Activation, the steps after the host was told: pending mark clearing, the view test of a
// normal window (failed: view state, lists dropped, rebuilt in full) and the repaint.
SkemaHandling SkemaAktiverVisning(SkeStruct* s);

// Following the shared view position on UM_VIEW_SYNC (wparam as received). Nothing for the
// active window when wparam is 0 and for a window that does not follow.
SkemaHandling SkemaFoelgVisning(SkeStruct* s, uintptr_t wparam);
// Whether the window follows the shared view position: in view state and not detached.
bool SkemaFoelger(const SkeStruct* s);
// Ctrl+H: detached windows follow again and the other way round; a window that follows again
// takes the shared slot, object and week.
SkemaHandling SkemaSkiftFoelg(SkeStruct* s);

// ---- Clicks and keys ----

// The three areas a click arrives from.
enum SkemaOmraade : int {
    kOmraadeHoved = 0,    // the column heads
    kOmraadeRaekker = 1,  // the row heads
    kOmraadeCeller = 2,   // the cells
};
// A click at x, y (pane coordinates) in an area of an active window: the column (head strip,
// cells) and the row (row heads, cells) under the mouse become the drag anchor (with no last
// extent, so that a stroke from it takes the clicked cell) and the current entry, a click past
// the last one taking the last. The drag anchor is cleared first. Moved
// axes are repainted and announced to every window.
SkemaHandling SkemaKlik(SkeStruct* s, int omraade, int x, int y);

// The tooltip of a row-head field: 223 the layer count, 279 and 280 the events outside the
// shown range, 351 the course, 369 and 370 the week's and three weeks' teaching; null for the
// others.
const char* SkemaFeltTip(int feltId);
// The row-head tooltip under x (row-head pixels) of a floating dot schedule (opened by
// 40132-40137); null elsewhere and where no field has a tooltip.
const char* SkemaRaekkeTip(const SkeStruct* s, int x);

// What a released key asks for.
struct SkemaTastOp {
    int gruppe = -1;             // a group to choose in the title strip (UM_TB_PICK_GROUP)
    bool broadcast = false;      // UM_VIEW_SYNC to every other window
    bool raekkeHoveder = false;  // repaint the row heads first (UM_PAINT_ROWHEAD)
};
// WM_KEYUP: Shift ends the marking stroke; Ctrl ends a Ctrl+digits group entry; the paging and
// arrow keys announce the new position (Up and Down in an all-objects dot schedule repaint the
// row heads first).
SkemaTastOp SkemaKeyUp(SkeStruct* s, unsigned vk);

// Type-ahead on the shown objects (a key without Ctrl and Shift): the object axis moves to the
// first object whose name begins with the typed letters. An all-objects window whose objects
// stand once per layer searches the whole expanded list. 1 when the axis moved.
int SkemaTypeAhead(SkeStruct* s, unsigned vk, bool ctrl, bool shift);

// UM_KEY_SCROLL: wparam 39 moves StyrX as the Right key would, 40 StyrY as Down, with the Ctrl
// and Alt state of the last key; then the window is rebuilt. Other values change nothing.
SkemaHandling SkemaKeyScroll(SkeStruct* s, uintptr_t wparam, bool ctrl, bool alt);

// Whether a Gantt window's UM_HUSK_UGE or UM_INDSAET_HUSKEDE (table letter, week column) is for
// this window: a hosted window of that table whose selected week is that column.
bool SkemaTagerHuskUge(const SkeStruct* s, uintptr_t art, intptr_t ugeKolonne);

// UM_GROUP_SELECT: group 31 all groups (0x7fffffff), else that group; the mask goes into the
// window and its table, the object and layer lists (and in view state the week list) are
// dropped. Gives the mask.
uint32_t SkemaGruppeValg(SkeStruct* s, int gruppe);

// ---- The mark-up grid shared with the event editor's pane ----

// The pane takes its partner's mark-up grid (AllokerBlokTab when the partner has none), week
// count and bell system, and the two are linked.
void DelBlokTab(SkeStruct* pane, SkeStruct* partner);
// A window's grid when it is destroyed: a pane whose partner is still there empties the
// partner's grid with its week count; a partner whose pane is still there lets the pane keep
// the grid to itself; either way the link ends and this window lets go of the grid. The grid
// is freed once, by whichever of the two goes last.
void FrigivBlokTab(SkeStruct* s);
