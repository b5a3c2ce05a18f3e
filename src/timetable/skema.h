// The state record of a schedule window (SkeStruct) and the one table of hooks through which
// its portable half reaches the parts of the window built elsewhere: the visible-event list
// builders and the events of a cell, the occupancy and layer counts, the area painters, the
// grid metrics and the windows the schedule window talks to.
//
// A schedule window shows one table of objects (activities 'K', staff 'M', rooms 'L') on a week
// grid: all objects in one week or one object in all weeks, as a week list ('L': time runs
// down) or a dot schedule ('V': time runs across), in lesson, day or five-minute time mode.
// The record begins with the common work-window state Ens; the window procedure owns it from
// creation to WM_DESTROY.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/ens.h"
#include "kit/grid.h"
#include "platform/frontend.h"
#include "platform/services.h"
#include "kit/keys.h"
#include "platform/statescope.h"
#include "timetable/skematilstand.h"

struct AVS;
struct ElevSammenfald;

// Paint flags of TegnSkema and OpdaterSkema (one set for the whole window).
enum : int {
    kSkemaTegnAlt = 0x01,       // everything
    kSkemaTegnKolonner = 0x02,  // the columns (status panes refreshed as for a column move)
    kSkemaTegnRaekker = 0x04,   // the rows (status panes refreshed as for a row move)
    kSkemaXScrollet = 0x08,     // the X axis scrolled
    kSkemaYScrollet = 0x10,     // the Y axis scrolled
    kSkemaTegnMarker = 0x40,    // the marks of the mark-up grid
};

// One entry of the visible-event list: one event row of a shown object, chained per cell.
struct SkeVisPost {
    uint8_t aarIndeks = 0;   // year index of the week table
    uint8_t uge = 0;         // week number 1-53
    uint32_t forste = 0;     // record index of the chain's first row in that week table
    uint32_t naeste = 0;     // next entry of the same cell, 0 = last
    uint8_t postering = 1;   // 0 when the row's staff role generates no time postings
    uint8_t optager = 1;     // 0 when the row takes no part in collision checks
    uint8_t akRolle = 0;     // 1 when the row's staff role code begins with "AK"
    uint8_t bem = 0;         // 1 when the row has a remark
    uint8_t mark = 0;        // colour index overriding the cell colour, 0 none
    uint8_t flag = 0;        // mark-up flags
    uint8_t lag = 0;         // the event's layer, 0 until the occupancy pass wrote it
};

// The visible-event list: the index holds 8 ints per object record (all objects) or per week
// column (one object); [n x 8 + weekday] is the first entry of that cell, 0 when empty, and
// slot 0 of each group is unused. poster[0] is a zeroed dummy; entries are numbered from 1.
struct SkeVisListe {
    std::vector<int32_t> indeks;
    std::vector<SkeVisPost> poster;

    uint32_t Antal() const { return poster.empty() ? 0 : uint32_t(poster.size() - 1); }
    // The first entry of a cell; 0 outside the index.
    uint32_t Foerste(uint32_t n, int dag) const
    {
        const size_t i = size_t(n) * 8 + size_t(dag);
        return dag >= 1 && dag <= 7 && i < indeks.size() ? uint32_t(indeks[i]) : 0;
    }
};

// One event of a cell, as FindBegivenheder gives it: its slots on the window's time axis and
// its layer (events that overlap are stacked in layers from 1).
struct Begivenhed {
    uint32_t post = 0;        // the visible-event list entry
    uint32_t lektion = 0;     // Lektion; in time mode the first five-minute slot
    uint32_t risy = 0;        // bell system
    uint32_t start = 0;       // Starttid (hhmm)
    uint32_t slut = 0;        // Sluttid (hhmm)
    uint32_t status = 0;
    uint8_t ejer = 0;
    uint8_t kollision = 0;    // 1 when this occupying event overlaps another of the cell
    uint32_t lag = 1;
    uint8_t placering = 0;    // 1 by clock time through the bell times, 2 by its lesson, 3 converted
    uint32_t foersteSlot = 0;
    uint32_t sidsteSlot = 0;
    uint8_t startFlag = 0;
    uint8_t slutFlag = 0;
    uint8_t optager = 0, postering = 0, akRolle = 0, bem = 0, mark = 0;  // copies of the entry's
};

// A staff member's time posting of one day, as the event window holds it for the special
// schedule: its kind (43 a posting of worked time), end time (hhmm), minutes and date.
struct SkemaTidspost {
    uint32_t art = 0;
    uint32_t slut = 0;
    uint32_t minutter = 0;
    uint32_t dato = 0;
};

// Slots of a day of the cell occupancy (one per five-minute slot, plus one).
constexpr int kOptagTabBytes = 289;

// A colour table of the window: the bytes and the shape they were built with. Rows 0 ... rows
// (row 0 never filled), each of slotsPrUge bytes plus the spare; mode the time mode.
struct SkemaFarveTab {
    std::vector<uint8_t> bytes;
    int raekker = 0;       // the highest row
    int slotsPrUge = 0;    // 7 for the day colours
    int rest = 0;          // spare bytes after each row
    char tidsMode = 'L';
};

// The per-object (all objects) or per-week (one object) occupancy of the shown grid; index 0
// unused.
struct SkemaOptag {
    std::vector<uint8_t> kollision;       // 1 when some day has colliding occupying events
    std::vector<int32_t> lagAntal;        // most layers a day of it needs (at least 1)
    std::vector<int32_t> foersteUgeSlot;  // first and last slot counted over the week, 0 none
    std::vector<int32_t> sidsteUgeSlot;
    std::vector<int32_t> foersteDagSlot;  // first and last slot whatever the day, 0 none
    std::vector<int32_t> sidsteDagSlot;
};

// Active switch, switch count and switch-field layout slot of one of the window's layouts.
struct SkemaLayoutValg {
    uint8_t aktiv = 0;
    uint8_t antal = 0;
    uint8_t slot = 0;
};

// The status line: one pane window per pane (ids 1 ... count; pane 3 of a staff window 104)
// and a parallel list of device contexts.
struct SkemaStatBarRec {
    std::vector<UiWnd> hwndStatBar;
    std::vector<void*> StatHDC;
    int Antal = 0;
};

// The header layout block (InitSkeLayout gives the defaults); the painters read it.
struct SkemaHovedLayout {
    int32_t timeStreg = 0;        // mark of a full hour in the time header
    int32_t halvStreg = 0;        // of a half hour
    int32_t kvartStreg = 0;       // of a quarter
    int32_t femMinStreg = 0;      // of any other five-minute slot
    uint8_t margin1_5[5] = {};
    uint8_t hovedTop = 0;         // above the header text
    uint8_t hovedRaekkeAfstand = 0;  // between the header text rows
    uint8_t hovedBund = 0;        // below the header
    uint8_t margin9_10[2] = {};
    uint8_t margin11_12[2] = {};
    uint8_t stregMargin1 = 0;     // beside the tick marks of the time header
    uint8_t stregMargin2 = 0;
    uint8_t margin15_18[4] = {};
};


struct SkeStruct {
    ::Ens Ens{};

    UiWnd hwnd = nullptr;      // the window itself
    UiWnd partner = nullptr;   // the event editor's pane: the window that started the registration
    GridScroll ObjektAkse{};   // the shown objects (count = expanded ObjTab); own1 the marking object
    GridScroll UgeAkse{};      // the shown week rows or columns
    GridScroll SlotAkse{};     // the visible units of the time axis
    SkemaLayoutValg Brik;      // the brick columns; its slot is the window's brick layout number
    SkemaLayoutValg Hoved[3];  // column heads, row heads, corner
    int ScrollExtentX = 0, ScrollExtentY = 0;
    uint8_t AlleObjekter = 0;  // 1 all objects in one week, 0 one object in all weeks
    uint32_t GruppeMaske = 0x7fffffff;
    SkemaFarveTab FarveDagTab;
    SkemaFarveTab FarveTimeTab;
    SkemaFarveTab PrioritetTimeTab;
    std::shared_ptr<std::vector<uint8_t>> BlokTab;  // the mark-up grid, shared with the editor pane
    std::vector<uint8_t> PotTab;
    std::vector<uint8_t> RingeTab;   // one flag per bell-system record plus one
    SkemaOptag Optag;
    std::vector<int32_t> LagTabNo;            // layer (from 1) of each expanded entry, [0] unused
    std::vector<int32_t> InversInternUgeTab;  // unexpanded week index -> expanded index of its first layer
    SkeVisListe lkSkeVisListe;
    int LagMaks = 1;
    uint32_t AktuelRingetid = 0;     // bell system of lesson mode, 0 none
    uint8_t VisFlereLag = 0;         // "Vis flere lag"
    int BlokUger = 0;                // week blocks of BlokTab and PotTab minus one
    char TidsMode = 'L';             // 'L', 'D', 'T'
    char Layout = 'L';               // 'L' week list, 'V' dot schedule
    char PaneMode = 'N';             // 'N' normal, 'A' auto-schedule, 'B' the event editor's pane
    char RegArt = 'S';               // registration kind the window was created for
    char Tilstand = 'V';             // 'V' view, 'R' edit marking, 'S' delete marking, 'B' new block
    uint8_t ModeIndex = 0;           // 0 lesson, 1 day, 2 time
    uint8_t Synkroniserer = 0;       // 1 while re-applying criteria for the partner
    uint8_t AktuelleObjekter = 0;    // rebuild the object list when the shared position changes
    uint8_t TypeFlag = 0;            // repaint in full when the shared position changes
    int TraekAnker[4] = {};          // stroke start column, row; last column, row; 0 none
    uint8_t StregMode = 0;           // 0 undecided, 1 marks, 2 unmarks
    uint8_t TraekAfvist = 0;         // the start check refused the current drag (asked once a drag)
    uint8_t RydMarkeringer = 0;      // clear the marks at the next activation
    char Kriterier[69] = {};
    int GemtFoersteSlot = 0, GemtSidsteSlot = 0;    // the visible range at the last paint
    uint8_t GemtFoersteDag = 0, GemtSidsteDag = 0;
    char KildeTabType = 0;           // table letter whose visible-event marks were last copied in
    uint8_t Tegn = 0;                // 0 suspends painting
    int VinduesId = 0;               // the command the window was opened with
    uint8_t Sygdom = 0;              // a sickness registration is under way
    SkemaStatBarRec StatBar;
    uint8_t ForloebVisning = 0;      // the object list shows the current activity's course
    const char* TooltipTekst = nullptr;

    // Further state of the window.
    SkemaHovedLayout HovedLayout;
    uint8_t Hosted = 0;              // 1 a special window in a screen layout, 0 floating or pane
    uint8_t EventObjekter = 0;       // objects limited to those of the event being built
    uint8_t FagFremhaev = 0;         // events of the subject of the event being built highlighted
    uint8_t StilleCursor = 0;        // the event under the cursor is not looked up
    uint8_t GemtAktuelUgedag = 0;    // current weekday at the last paint
    int FeltBreddeSum = 0;           // width of the corner's leading fields
    int HovedOverhang = 0;           // title strip wider than the row heads
    int BrikEkstra = 0, HovedEkstra = 0;  // widening of the brick or head layout to the other
    int KolonneBredde = 0;           // week list: the column cell width
    std::vector<int32_t> UnitTab;    // time mode: day x 1000 + slot per unit
    std::vector<uint8_t> AutoAkti, AutoAnfo, AutoLoka;  // auto-schedule marks per record
    uint8_t Fastfrosset = 0;         // detached: neither follows nor announces the view position
    SkeStruct* BlokPartner = nullptr;  // the window sharing BlokTab (pane <-> partner), while both live
    char GemtCaption[100] = {};      // the caption before the auto-schedule mode's suffix
};

// The record number of the object whose event started the current edit marking.
inline uint32_t& MarkeringsObjekt(SkeStruct* s) { return s->ObjektAkse.own1; }

// What the schedule window's portable half takes from the parts built around it. A null field
// is a part that is not there: the caller does without it as said at each field.
struct SkemaServices {
    // The visible-event list builders. Null: the list is left empty.
    void (*AllokerUgeVisListe)(SkeStruct* s, uint32_t isoUge);
    void (*AllokerObjektVisListe)(SkeStruct* s, uint32_t objekt);
    void (*AllokerSkphVisListe)(SkeStruct* s, uint32_t akti, uint32_t skfa);
    // The events of the cell whose first visible-event entry is foerste, with their layers;
    // optagTab (kOptagTabBytes, may be null) gets 1 for each slot an occupying event covers.
    // Gives whether two occupying events collide. Null: a cell holds no events.
    bool (*FindBegivenheder)(SkeStruct* s, std::vector<Begivenhed>& ud, uint32_t foerste, int* lag,
                             uint8_t* optagTab);
    // The occupancy and layer counts of the shown grid (SkemaOptag, LagMaks, the entries'
    // layers). Null: every object and week has one layer.
    void (*BeregnSkemaOptag)(SkeStruct* s);
    // Marks the visible events of the subject of the event being built. Null: none marked.
    void (*MarkerSammeFag)(SkeStruct* s);
    // Makes the objects of the event of a visible-event entry the current ones of their tables
    // (the search's step to an event). Null: they are left as they are.
    void (*SaetAktuelleObjekter)(SkeStruct* s, uint32_t post);
    // Reads the event of a visible-event entry into an AVS; false when there is none. Null: none.
    bool (*HentAVSForIndex)(SkeStruct* s, uint32_t post, AVS* avs);
    // The grid metrics of the week list and of the dot schedule (Ens.MetricsX/MetricsY), the
    // width of a brick column, and the time-mode unit table. Null: the plain forms of
    // timetable/skemaopsaet.h.
    void (*SkemaLayoutMetrics)(SkeStruct* s);
    void (*PrikSkemaMetrics)(SkeStruct* s);
    int (*BrikLayoutWidth)(const SkeStruct* s);
    void (*AllokerUnitTab)(SkeStruct* s);
    // Refreshes the window's bell-system flags (RingeTab). Null: left as they are.
    void (*OpdaterRingeTab)(SkeStruct* s);
    // The painters of the four areas: corner, column heads, row heads and cells (each by the
    // window's layout). Null: that area is not painted.
    void (*TegnHjoerne)(SkeStruct* s, int flag);
    void (*TegnHoved)(SkeStruct* s, int flag);
    void (*TegnRaekker)(SkeStruct* s, int flag);
    void (*TegnOmraade)(SkeStruct* s, int flag);
    // The window's own caption (Ens.OwnCaption). Null: not drawn.
    void (*TegnCaption)(SkeStruct* s);
    // A scroll bar's range (pixels of the whole axis), page (pixels shown) and position. Null:
    // the bars are left as they are.
    void (*SaetScrollBar)(KitWnd bar, int range, int side, int position);
    // The open event panel and the open event window. Null or none: not told.
    UiWnd (*BegInfoVindue)();
    UiWnd (*BrikIndVindue)();
    // The window side of the status line: a pane in the window's status line with a control
    // id, its destruction, and its text in palette colours (text 16 and background 0 are the
    // pane's own). Null: no panes.
    UiWnd (*OpretStatusPane)(SkeStruct* s, int id);
    void (*LukStatusPane)(UiWnd pane);
    void (*StatusPaneTekst)(UiWnd pane, const char* tekst, int farve, int baggrund);
    // The students two or more activities share at the cell, shown as a list beside the
    // parent window. Null: not shown.
    void (*VisElevSammenfald)(SkeStruct* s, UiWnd parent, const ElevSammenfald& e);
    // The event window's time posting of a weekday (1-7) for the special schedule: false when
    // there is none. Null: no postings.
    bool (*DagsTidspost)(int dag, SkemaTidspost* ud);
    // Remembering the week at the cursor (mode as the remembering takes it) and inserting the
    // remembered events at the cursor with a key's modifiers (Ctrl+Insert, Alt+Insert, a Gantt
    // window's request). Null: nothing done.
    void (*HuskUge)(SkeStruct* s, int mode, const KeyRec& k);
    void (*IndsaetHuskede)(SkeStruct* s, const KeyRec& k);

    static const SkemaServices kStandard;
};
