// The activity-students window's state and decisions: for the activity shown (one of the
// planning window's rows) every student of the group, with the student's fields and his wish,
// placement and occupation for that activity; the status key that sorts by them, the rows'
// sorting, following the planning window and the keys (Space places or removes through
// PlacerElev, PageUp/PageDown step through the activities).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/grid.h"
#include "kit/keys.h"
#include "kit/wndefter.h"
#include "students/elevliste.h"
#include "students/tgplanws.h"

struct ElevHoldWS : ElevParWS {
    // The rows are students ('c' the row columns, 'e' the info line), the fixed axis the
    // planning window's displayed activity rows.
    ElevHoldWS() : ElevParWS('c', 'e', false) {}
};

// Field ids of the row columns.
constexpr int kElevHoldStatusNoegle = 9;
constexpr int kElevHoldStatus = 11;

// The field's description (captions, width, text), null for an unknown id.
const TgPlanKolonne* FindElevHoldKolonne(int id);
// A cell: its text, text colour (0 the default) and background (0 the row's).
struct ElevHoldCelle {
    std::string Tekst;
    int Farve = 0;
    int Baggrund = 0;
    bool Symbol = false;   // drawn in the kit's symbol font
};
ElevHoldCelle ElevHoldColText(const ElevHoldWS& w, int felt, uint32_t elevRec, uint32_t laRec);
// The same for any student window over the planning model m (null: none); faldende chooses the
// status key's descending codes. A student field of no student (record 0) is blank.
ElevHoldCelle ElevLaCelle(const TgPlanModel* m, bool faldende, int felt, uint32_t elevRec, uint32_t laRec);
// The status key of a student for an activity (a character code 33-47); descending chooses the
// other codes for the student placed here and the free ones without placement.
int ElevHoldStatusKey(const TgPlanModel& m, uint32_t laRec, uint32_t elevRec, bool faldende);

// The activity axis: the planning window's rows, current at gAktuelLa (else the first); the
// group shown becomes gAktuelTg.
void ElevHoldLaAkse(ElevHoldWS& w);
// The rows: the group's students sorted by the stored sort field of 'c' (Status by the status
// key, never reversed; another field by it, the name and the CPR number, reversed when
// descending); current the first row when sorted by the status key, else gAktuelElev's.
void ElevHoldRaekker(ElevHoldWS& w);
// A sort button (index among the buttons, felt its field): as the planning window's.
void ElevHoldSortKnap(ElevHoldWS& w, int index, int felt);

// Preferred sizes: the layout's width and one row pitch of 12 for each student (at least 50).
int ElevHoldPrefWidth(const ElevHoldWS& w, int margins, int offered);
int ElevHoldPrefHeightFor(uint32_t elever, int margins, int offered);
int ElevHoldPrefHeight(const ElevHoldWS& w, int margins, int offered);

// Following the planning window (UM_VIEW_SYNC): false when nothing changed.
bool ElevHoldFoelg(ElevHoldWS& w);
// Publishes the activity shown and the current row's student.
void ElevHoldPubliser(const ElevHoldWS& w);

// What the window does after a key: one of the kit's common answers.
using ElevHoldEfter = WndEfter;
struct ElevHoldSvar {
    bool Gaelder = false;
    ElevHoldEfter Efter = ElevHoldEfter::Intet;
    int Layout = 0;   // 1-based
};
// The keys in mode 1 (does it apply) or 2 (carry it out).
ElevHoldSvar ElevHoldKommando(ElevHoldWS& w, int mode, const KeyRec& k);
// The keys the two twins share, over their row axis and the axis of their fixed object
// (activity or student): Space places student elev on activity la and steps down, PageUp and
// PageDown move the fixed axis (fastFlyttet: it moved in mode 2, the rows are to be sorted
// again by status), Up and Down the rows, F3, Ctrl+F4, the context key and Shift+digit.
ElevHoldSvar ElevParKommando(TgPlanWS* plan, uint32_t la, uint32_t elev, GridScroll& raekker, GridScroll& fast,
                             int layouts, int mode, const KeyRec& k, bool* fastFlyttet);
bool ElevHoldQueryCmd(const KeyRec& entry, ElevHoldWS& w);
ShortCutTab* ElevHoldGenveje();
