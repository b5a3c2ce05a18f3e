// The sort index of a table (pwSort, by status category and raw key bytes), keyed lookup by
// halving, and the family of sorts that order lists of record numbers by field texts.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "store/dictionary.h"
#include "store/tabdata.h"

// Lists every record with a non-zero status in pwSort (record order) and counts the
// categories (status / 100) in KatAntal and KatSpaend.
void BuildRecIndex(TabData* data, const TabDef* def);
// Sorts the index by category, then the NoegleLgd key bytes (unsigned); -1 without sorting
// when SortAntal <= 1 or memory runs out, else 0.
int SortRecIndex(const TabDef* def, TabData* data);
// The same with status % 100 as one more key byte at the end.
int SortRecIndexWithStatus(const TabDef* def, TabData* data);
// Puts record r into an index SortRecIndex sorted, at the place a new sort would give it;
// false (nothing changed) when r has no status or the index has no room for it.
bool InsertRecIndex(const TabDef* def, TabData* data, uint32_t r);
// Whether the index is in the order SortRecIndex makes.
bool RecIndexInOrder(const TabDef* def, const TabData* data);

// The record in category kat (0 live, 1 deleted) whose key bytes equal key, 0 when none.
uint32_t FindRecByKey(TabDef* def, TabData* data, const void* key, uint8_t kat);
// FindRecByKey in category 0 with the 8-byte key (first, second).
uint32_t FindRecByKeyPair(TabDef* def, TabData* data, uint32_t first, uint32_t second);
// A relation record keyed (b, a) or, failing that, (a, b); 0 when neither exists.
uint32_t FindRelRec(TabData* data, uint32_t a, uint32_t b, TabDef* def);

// Sort flags.
constexpr int kSortNoDanish = 1;   // leave the Danish letters unmapped
constexpr int kSortReverse = 2;    // reverse the final list

// Sorts positions 1..count of a 1-based list of record numbers by the texts of up to three
// fields or computed columns (nFelter 0-3), references followed; see kSort* for flags.
void SortRecsByFields(const TabData* data, const TabDef* def, void* ctx, uint32_t* list,
                      uint32_t count, const int* felter, int nFelter, int flags, int32_t ctx2);
// By the text of field 1 (the second field), references followed.
void SortRecsByName(const TabDef* def, const TabData* data, uint32_t* list, uint32_t count);
// Unmarked records (mark byte 0, indexed by record number) first, then by the fields.
void SortRecsByMarkAndFields(void* ctx, const TabData* data, const TabDef* def,
                             const uint8_t* marks, uint32_t* list, uint32_t count,
                             const int* felter, int nFelter, int flags);
// By the raw texts of the given fields: references as numbers, no upper-casing.
void SortObjTabByFields(uint32_t* objTab, uint32_t count, const TabDef* def,
                        const TabData* data, const int* felter, int nFelter);
// Employments by computed column 354 descending, then their staff member; those whose
// column 354 reads 0 go behind the others.
void SortAnfoByPlanLek(uint32_t* list, const TabData* anfo, void* ctx, uint32_t count);

// A selection list sorted by a column's button (objTab[1..], [0] unused): the column it is
// sorted by already turns the list round; another becomes the sort column, ascending, and
// sortBy() sorts the list by it.
template <class SortBy>
void SortListByColumn(std::vector<uint32_t>& objTab, int* sortColumn, bool* sortDescending, int column,
                      SortBy&& sortBy)
{
    if (column == *sortColumn) {
        *sortDescending = !*sortDescending;
        std::reverse(objTab.begin() + 1, objTab.end());
        return;
    }
    *sortColumn = column;
    *sortDescending = false;
    sortBy();
}
