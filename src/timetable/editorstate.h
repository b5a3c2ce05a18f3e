// The event editor's state per object, and the operations on AktuelAVS that read it: clearing
// a kind with its list marks, putting the teaching staff first, and switching the staff to
// their proposed roles.
//
// The editor keeps, per employment (indexed by anfo record number), the role it proposes or
// that was chosen, whether that role is fixed (chosen by hand, never replaced by a proposal),
// the minutes (-1 none) and whether they are fixed; per room the room role; and per selection
// list one mark byte per object and the count of chosen objects. The editor window owns one
// such record; what the operations must tell the window (step flags, tabs, repaints) goes
// through its BrikIndVindue.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/frontend.h"

// The selection lists, in the order of the editor's first steps.
enum : int {
    FOCUS_AKTI = 0,
    FOCUS_SKFA = 1,
    FOCUS_ANFO = 2,
    FOCUS_LOKA = 3,
    FOCUS_RISY = 4,
    FOCUS_SPESKE = 5,
    kAntalDifValg = 6,
};

// Mark bits of an object in a selection list.
enum : uint8_t {
    kMaerkValgt = 0x01,      // chosen: the object is in AktuelAVS
    kMaerkOptaget = 0x02,    // another live event uses it in a marked time
    kMaerkPeriode = 0x04,    // outside its period for the marked dates
    kMaerkRisy = 0x08,       // another bell system or bell group than the event's
    kMaerkRisyMangler = 0x10,
    kMaerkType = 0x20,       // OVAK or not, unlike the first chosen activity
    kMaerkSkoledag = 0x40,   // its school calendar has no lesson on a marked day
    kMaerkHjpakt = 0x80,     // not linked to the chosen helper activity
};

// The part of a selection list that the AVS operations use.
struct DifValgMaerker {
    std::vector<uint8_t> maerker;   // one per record of the list's table (per helper entry)
    int32_t valgtAntal = 0;         // objects of the list's kind in AktuelAVS
    uint8_t bygget = 0;             // 0: the list is to be filled again
};

// What the role operations tell the editor window. Null handles and a null function are
// passed over.
struct BrikIndVindue {
    UiWnd pane = nullptr;          // the mark-up pane
    UiWnd indhold = nullptr;       // the panel of the event being built
    UiWnd oprindeligt = nullptr;   // the panel of the event before editing (a correction only)
    // Recomputes the step flags, the tab states and the list flags.
    void (*opdaterTrin)(void* ctx) = nullptr;
    void* ctx = nullptr;
};

struct BrikIndObjekter {
    std::vector<uint32_t> anfoRolle;
    std::vector<uint8_t> anfoRolleFast;
    std::vector<float> anfoMinut;
    std::vector<uint8_t> anfoMinutFast;
    std::vector<uint32_t> lokaRolle;
    DifValgMaerker difValg[kAntalDifValg];
    int fokusListe = FOCUS_AKTI;   // the list that has the focus
    BrikIndVindue vindue;
};

// Sizes the per-object tables by the record counts of anfo and loka and the marks of each
// list by its table (the helper list by the helper entries): roles 0, minutes -1, nothing
// fixed, nothing marked.
void InitBrikIndObjekter(BrikIndObjekter* b);

// The list of a kind letter ('K', 'U', 'M', 'L', 'R', '/'), -1 for others.
int DifValgFor(char kind);
// The mark byte of a record in a list (0 outside the table).
uint8_t Maerke(const BrikIndObjekter& b, int liste, uint32_t rec);

// The per-object values, read safely (0, not fixed, -1 minutes outside the tables).
uint32_t AnfoRolle(const BrikIndObjekter& b, uint32_t anfo);
bool AnfoRolleFast(const BrikIndObjekter& b, uint32_t anfo);
float AnfoMinut(const BrikIndObjekter& b, uint32_t anfo);
uint32_t LokaRolle(const BrikIndObjekter& b, uint32_t loka);

// Whether the role of a staff member ('M') or room ('L') in the editor checks schedule
// overlaps: false only when the role is a record whose check flag is 'N'.
bool RolleCheckerSammenfald(char kind, const BrikIndObjekter& b, uint32_t rec);
// The same for a given role record.
bool RolleTjekkerSammenfald(char kind, uint32_t role);

// Empties one kind of AktuelAVS and the chosen marks of its objects in their list ('K' also
// asks for the subject list to be filled again); '/' clears the chosen marks of the list in
// focus and the activities; other letters only empty the kind.
void DifValgClearKind(BrikIndObjekter* b, char kind);
// With two or more staff: the staff whose role is "U" first, then all the others, each group
// in its earlier order, each with the editor's role and minutes.
void UndervisereFoerst(BrikIndObjekter* b);
// Every staff member whose role is not fixed takes its proposed role. Refused, with the
// user told, when a busy staff member's new role would check overlaps: AktuelAVS is then as
// before. Either way every staff member carries the chosen mark.
void SkiftTilForslagsroller(BrikIndObjekter* b);
// The role switch when asked, the teaching staff first, and the window told.
void OpdaterRoller(BrikIndObjekter* b, bool skiftRoller);
