// The row sorter of the student-planning list windows: a 1-based list of record numbers sorted
// by the texts of up to four columns, as the window shows them.
#pragma once

#include <cstdint>
#include <string>

// A column's text width in characters and whether its text takes the Danish sort order;
// false for a column the window does not know (it adds nothing to the key).
using SortKolonneFn = bool (*)(void* owner, int kolonne, int* bredde, bool* dansk);
// A cell's text, with the row passed as x, y or z by the axis letter ('X', 'Y' or 'Z').
// Numbers are printed right-aligned to the column's width so that they sort by value.
using SortCelleFn = std::string (*)(void* owner, int kolonne, uint32_t x, uint32_t y, uint32_t z);

constexpr int kSortFaldende = 2;   // flag: descending

// Sorts raekker[1 .. antal] (record numbers below recAntal) by the keys of the four columns
// (a column id 0 contributes nothing); lists of fewer than two rows are left as they are.
void SortRowsByColumns(void* owner, SortKolonneFn format, SortCelleFn celle, const int kolonner[4], char akse,
                       uint32_t* raekker, uint32_t antal, uint32_t recAntal, int flags);
