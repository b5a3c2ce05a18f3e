// What the student list windows (the activity-students and student-wishes windows, the student
// overview) share: the record of their rows, columns, info line and sort buttons. The two twins, which show one fixed object (an activity or a student)
// against rows of the other kind, share the rest of their record too: the fixed axis, the
// rows, the current activity and student, the current row after a sort and publishing.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/ens.h"
#include "kit/grid.h"
#include "students/tgplanws.h"

struct ElevListeWS {
    ::Ens Ens{};                         // the kit's part, first
    TgPlanWS* Plan = nullptr;            // the planning window's state
    uint32_t VistTg = 0;                 // the group the rows were built for
    GridScroll StyrX{};                  // columns (one, or the slots)
    GridScroll StyrY{};                  // rows
    TgPlanBogstav Kolonner;              // row columns
    TgPlanBogstav Info;                  // info line
    std::vector<KitWnd> SortKnapper;
    int SortKnap = 0;
    bool SortTrykket = false;
    uint8_t SortRetning = kTgSortStigende;

    ElevListeWS(char kolonner, char info) : Kolonner{kolonner}, Info{info} {}
};

struct ElevParWS : ElevListeWS {
    GridScroll StyrFast{};               // the fixed objects: the planning window's rows or student copy
    std::vector<uint32_t> Raekker{0};    // the rows' records in the window's order
    bool StatusSort = false;             // sorted by the status key

    // The current activity and student (records, 0 none): one is the current row's, the other
    // the fixed object.
    uint32_t AktuelLa() const;
    uint32_t AktuelElev() const;
    // The current row's object and the fixed object.
    uint32_t AktuelRaekke() const { return StyrY.current && StyrY.current < Raekker.size() ? Raekker[StyrY.current] : 0; }
    uint32_t AktuelFast() const { return LaRaekker ? AktuelElev() : AktuelLa(); }

    // laRaekker: the rows are activities and the fixed objects students.
    ElevParWS(char kolonner, char info, bool laRaekker) : ElevListeWS(kolonner, info), LaRaekker(laRaekker) {}

private:
    bool LaRaekker;
};

// The fixed axis over objekter[1..n], current at aktuel's position (else the first); the
// group shown becomes gAktuelTg.
void ElevParFastAkse(ElevParWS& w, uint32_t* objekter, uint32_t n, uint32_t aktuel);
// The sorted rows' axis: current aktuel's row unless sorted by the status key, else the first.
void ElevParRaekkeAkse(ElevParWS& w, uint32_t aktuel);
// Publishes the current activity and student.
void ElevParPubliser(const ElevParWS& w);
