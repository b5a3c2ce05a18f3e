// The student overview's state and decisions: every student of the group shown, with counts of
// placed weeks or lessons by priority, wishes and what is missing, over a grid of the group's
// slots showing where each student is placed (priority, block) or blocked. Ctrl+X blocks or
// unblocks the student in the current slot. Its sort order of the students (the planning
// window's student copy) is the order in which the student-wishes window steps through them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/grid.h"
#include "kit/keys.h"
#include "students/elevhold.h"
#include "students/elevliste.h"
#include "students/tgplanws.h"

struct ElevVinWS : ElevListeWS {
    // The rows are the planning window's student copy ('U' the row columns; the info line '_'
    // in week mode, '^' in lesson mode); the columns are the slots.
    std::vector<uint32_t> Slots{0};      // a copy of the model's SlotTab
    TgPlanBogstav Hoved{'V'};            // slot header: 'V' week mode, 'W' lesson mode
    TgPlanBogstav Celle{'Z'};            // slot cell
    unsigned SidstePil = kVkRight;       // the axis Ctrl+X advances: Right or Down

    ElevVinWS() : ElevListeWS('U', '_') {}
    uint32_t AktuelElev() const;
    uint32_t AktuelSlot() const { return StyrX.current; }
};

// The field's description (captions, width, text), null for an unknown id.
const TgPlanKolonne* FindElevVinKolonne(int id);
// A row field of student elevRec, or (ids 25 to 32) a slot header field of slot position slot.
std::string ElevVinColText(const ElevVinWS& w, int felt, uint32_t elevRec, uint32_t slot);
// "M" and "M2" of a student: slots (without his blocked ones) not yet placed, and of those what
// his wishes could still fill.
long ElevVinMangler(long slots, long blokeret, long placeret);
long ElevVinMangler2(long slots, long blokeret, long placeret, long oensket);

// The letters by the shown group's mode ('V' and '_' in week mode, 'W' and '^' in lesson mode).
void ElevVinBogstaver(ElevVinWS& w);
// The rows: the planning window's student copy refilled and sorted by the pressed sort button's
// column, then the name, reversed when descending; current gAktuelElev's row while the overview
// or the wishes window was last active, else the first.
void ElevVinRaekker(ElevVinWS& w);
// The slots: current gAktuelPp's, else the first (which becomes gAktuelPp).
void ElevVinSlots(ElevVinWS& w);
// A sort button (index among the buttons, felt its field).
void ElevVinSortKnap(ElevVinWS& w, int index, int felt);

// Preferred sizes: the columns and a cell per slot; 11 pixels a student (at least 50).
int ElevVinSlotCelle(const ElevVinWS& w);
int ElevVinPrefWidth(const ElevVinWS& w, int margins, int offered);
int ElevVinPrefHeight(const ElevVinWS& w, int margins, int offered);

// Following (UM_VIEW_SYNC): false when nothing changed.
bool ElevVinFoelg(ElevVinWS& w);
// Publishes the current student and slot.
void ElevVinPubliser(const ElevVinWS& w);

// Blocks or unblocks the student of the current row in the current slot (mode 1 asks only).
bool ToggleElevBlokering(ElevVinWS& w, bool ctrl, int mode);

// The keys in mode 1 (does it apply) or 2 (carry it out).
ElevHoldSvar ElevVinKommando(ElevVinWS& w, int mode, const KeyRec& k);
bool ElevVinQueryCmd(const KeyRec& entry, ElevVinWS& w);
ShortCutTab* ElevVinGenveje();
