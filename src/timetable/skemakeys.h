// The keys of a schedule window and its shortcut list.
//
// Every key that reaches a schedule window passes two stages: SkemaKeyCommand maps the key to
// a command and either consumes it or passes it on; SkemaKeyDown then handles what was passed
// on (the second half of a command whose checks the first stage made, and the keys that change
// the view). In query mode the first stage only reports whether the key applies: the shortcut
// list asks it for each of the window's entries (UM_SHORTCUT_QUERY).
//
// The commands built elsewhere (registration, mark-up, remembering, pasting, deleting and
// editing events, the students of an activity) are reached through SkemaTastServices, whose
// standard record holds the placement's and the mark-up's functions; a null field passes the
// key on without doing anything.
#pragma once

#include <cstdint>

#include "kit/keys.h"
#include "timetable/skema.h"

struct AVS;

// The two modes of SkemaKeyCommand and the commands behind it.
constexpr int kSkemaTastSpoerg = 1;   // report only
constexpr int kSkemaTastUdfoer = 2;   // execute

// What the schedule keys take from the commands built around them. Each command takes the key
// and the mode; in query mode it only answers whether it applies (non-zero), in execute mode
// non-zero passes the key on to SkemaKeyDown.
struct SkemaTastServices {
    // Starting a registration (Enter, D, F, M, P, T, X, Shift+Y), and its second stage: in state
    // 'R' the event editor opens on the marked events, otherwise on the new block; in state 'S'
    // the marked events are deleted (SletMarkerede).
    char (*Skemalaeg)(SkeStruct* s, const KeyRec& k, int mode);
    void (*SkemalaegAabn)(SkeStruct* s, const KeyRec& k);
    void (*SletMarkerede)(SkeStruct* s);
    // Marking events to edit or move (R, Y) and to delete (S), deleting the brick at the cursor
    // (Delete), the checks of pasting (Insert, V) and remembering a brick, day or week (+).
    int (*RetBegivenheder)(SkeStruct* s, const KeyRec& k, int mode);
    int (*SletBegivenheder)(SkeStruct* s, const KeyRec& k, int mode);
    int (*SletBrik)(SkeStruct* s, const KeyRec& k, int mode);
    int (*IndsaetCheck)(SkeStruct* s, const KeyRec& k, int mode);
    int (*Husk)(SkeStruct* s, const KeyRec& k, int mode);
    // Places a copy of an event at a cell (the paste of the remembered brick); true when placed.
    bool (*OpretSkemaBegICelle)(int behold, UiWnd ejer, AVS* avs, SkeStruct* s, uint32_t kolonne, uint32_t raekke);
    // Mark-up: Space marks one unit; the start check of a stroke (mode 1 tests, 2 starts; false
    // refuses); the block extended to the cursor after a Shift+arrow moved it; undoing the last
    // stroke (mode 1, grids and visible-event list) and the list marks alone: true when anything
    // flipped.
    bool (*Opmaerk1)(SkeStruct* s, int mode);
    bool (*Opmaerk)(SkeStruct* s, UiWnd ejer, int mode);
    bool (*UdvidBlok)(SkeStruct* s);
    bool (*ToggleMarks)(SkeStruct* s, int mode);
    bool (*ToggleListMarks)(SkeStruct* s, int mode);
    // The list of the students on an activity (Ctrl+E). Null: not shown.
    void (*OpenElevPaaHold)(uint32_t akti);
    // A key pressed at the main window with the given modifiers (F2, F4). Null: a plain key
    // message to the main window.
    void (*SimulerTast)(int vk, bool shift, bool ctrl, bool alt);

    static const SkemaTastServices kStandard;
};

// The first stage (mode 1 query, 2 execute): 0 = consumed, or in query mode does not apply;
// non-zero = applies; in execute mode 1 passes the key on to SkemaKeyDown.
char SkemaKeyCommand(int mode, const KeyRec& k, SkeStruct* s);
// The second stage: handles a passed key and sets the rebuild flag (1 rebuild the object and
// week lists) and the parts to repaint (kSkemaTegn*) that the window hands to OpdaterSkema.
// Some branches change the key record (Ctrl cleared before the step to the next cell).
void SkemaKeyDown(KeyRec* k, SkeStruct* s, int* rebuild, int* flag);

// The commands of the first stage that the window's own axes and ranges answer.
// Ctrl+I: the title strip's bell selector steps to the next bell system.
int NaesteRing(int mode, const KeyRec& k, SkeStruct* s);
// Ctrl+End and Ctrl+Home: the shown days of the window's time mode one day later or earlier.
int DageTast(int mode, const KeyRec& k, SkeStruct* s);
// PgUp and PgDn: the selector axis moves; with Ctrl the visible slots of the day move.
int SideTast(int mode, const KeyRec& k, SkeStruct* s);
// The arrows: the cursor moves; with Shift the mark-up start check must allow it.
int PilTast(int mode, const KeyRec& k, SkeStruct* s);

// The week column whose week table holds the automatic timetabler's events: the column of the
// week last sent to it (gZoduRodizUge, an ISO week yyyyww; 0 none sent), else the first column
// of the planning period with an event of status bit 0x80 or 0x100 (taken into use or not, not
// deleted); 0 none.
inline uint32_t& gZoduRodizUge = gSkemaTilstand.ZoduRodizUge;
int ZoduRodizUge();
// The code of the cell at the cursor: the slot's time colour, the day colour when that is
// positive, else the mark of the event shown in the cell.
int CelleKode(SkeStruct* s);

// The window's shortcut list: the entries of its table kind, layout and objects (the editor
// pane's by its time mode), ended by an entry with empty texts.
ShortCutTab* SkemaGenveje(const SkeStruct* s);
// Every entry of every list, in one order, with the windows that list it: bit (table K 0, M 1,
// L 2) x 4 + (dot 0, list 2) + (one object 0, all 1); PL, PD, PT bits 12, 13, 14.
struct SkemaGenvej {
    KeyRec tast;
    uint16_t vinduer;
};
extern const SkemaGenvej kSkemaGenveje[];
extern const int kSkemaGenvejAntal;
// The window bit of a window (see above).
int SkemaGenvejBit(const SkeStruct* s);
