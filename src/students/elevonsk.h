// The student-wishes window's state and decisions: for the current student (stepped with
// PageUp/PageDown in the overview's order) every activity row of the planning window, with the
// activity's state and the student's wish, placement and occupation for it, and a strip of the
// group's slots. It is the activity-students window turned round: the cells are the same
// (ElevLaCelle), with the rows and the fixed object exchanged.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/grid.h"
#include "kit/keys.h"
#include "students/elevhold.h"
#include "students/tgplanws.h"

struct ElevOnskWS : ElevParWS {
    // The rows are activities ('a' the row columns, 'b' the info line), the fixed axis the
    // planning window's student copy.
    ElevOnskWS() : ElevParWS('a', 'b', true) {}
};

// The archived key's field: archived activities last in either direction.
constexpr int kElevOnskArkiv = 13;

// The field's description (captions, width, text), null for an unknown id.
const TgPlanKolonne* FindElevOnskKolonne(int id);
// A cell of activity laRec for student elevRec (0: blank student fields and symbols).
ElevHoldCelle ElevOnskColText(const ElevOnskWS& w, int felt, uint32_t laRec, uint32_t elevRec);
// The colour of an activity's bar in the slot strip: placed on it 7 (wished) or 8, placed on
// another of its family 10, else 3 (wished) or 11.
int ElevOnskSlotFarve(const TgPlanModel& m, uint32_t laRec, uint32_t elevRec);

// The student axis: the planning window's student copy, current at gAktuelElev (else the
// first); the group shown becomes gAktuelTg.
void ElevOnskElevAkse(ElevOnskWS& w);
// The rows: the planning window's displayed activities sorted by the archived key, the stored
// sort field of 'a' (Status by the status key, never reversed), the name and field 12;
// current the first row when sorted by the status key, else gAktuelLa's.
void ElevOnskRaekker(ElevOnskWS& w);
// Opening: sorted by the status key.
void ElevOnskStart(ElevOnskWS& w);
// A sort button (index among the buttons, felt its field): the current row's activity stays
// current through the new sort.
void ElevOnskSortKnap(ElevOnskWS& w, int index, int felt);

// Preferred sizes: the layout, the slot strip (8 pixels a slot) and one row pitch of 12 for
// each activity row (at least 50).
int ElevOnskPrefWidth(const ElevOnskWS& w, int margins, int offered);
int ElevOnskPrefHeight(const ElevOnskWS& w, int margins, int offered);

// Following the planning window (UM_VIEW_SYNC).
enum class ElevOnskFoelgning : uint8_t { Intet, Male, NyGruppe };
ElevOnskFoelgning ElevOnskFoelg(ElevOnskWS& w);
// Publishes the current row's activity and the student shown.
void ElevOnskPubliser(const ElevOnskWS& w);

// The keys in mode 1 (does it apply) or 2 (carry it out); the answer as the twin's.
ElevHoldSvar ElevOnskKommando(ElevOnskWS& w, int mode, const KeyRec& k);
bool ElevOnskQueryCmd(const KeyRec& entry, ElevOnskWS& w);
ShortCutTab* ElevOnskGenveje();
