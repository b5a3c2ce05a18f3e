// The activities' schedule priority (akti.Skema_prioritet): 1 "Prioriteret skema", 255
// "Vigende skema", anything else neither. The window's portable half: the list, the two tick
// columns, writing them back with the earlier values kept for the export, and the sorts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr uint8_t kPrioriteret = 1;
constexpr uint8_t kVigende = 255;

struct AspState {
    std::vector<uint32_t> list;                  // activity records; row p is entry p - 1
    std::vector<std::array<uint8_t, 2>> ticks;   // per akti record: first column 0/1, second 0/2
    int row = 0;                                 // current row, 0 none
    int col = 1;                                 // current check column, 1 or 2
    uint32_t Akti() const { return row >= 1 && row <= int(list.size()) ? list[size_t(row) - 1] : 0; }
};

// The activities of status 10-29 whose Aktivitet does not begin with '*', whose Type is not
// "OVAK" and that are not archived, by Aktivitet; the current row follows the activity
// table's current record, else row 1. The ticks are loaded (AspLoadPrior).
void AspBuild(AspState& s);
// The ticks of the listed activities from Skema_prioritet.
void AspLoadPrior(AspState& s);
// The value the ticks of an activity give: 1, 255 or 0.
uint8_t AspTickValue(const AspState& s, uint32_t akti);
// Writes the ticks back where they differ from Skema_prioritet; the value before the first
// change is kept in AktiPrioOrigTab and the record is marked for saving.
void AspSavePrior(const AspState& s);
// Space or Insert: refused in a read-only copy (execute: the box says so); with a current row
// the row's ticks are cleared and the current column's set when it was not. The row is
// written back at once, so a rebuild of the data loses nothing.
bool AspToggle(AspState& s, int mode);
// Sorts by a field of the activity table (ascending or not); the current activity stays
// current.
void AspColumnSort(AspState& s, int field, bool ascending);
// The ticked activities of a column first, then the others, each part by Aktivitet; the first
// row and that column become current.
void AspBaseSort(AspState& s, int col);
