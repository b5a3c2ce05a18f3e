// The grouping window's portable rules: its object list, toggling a membership cell, taking an
// object out of the archive, the automatic row rule of activities, the sorts, the window's
// preferred size, the own-event counts of staff and rooms, and what closing does.
//
// Column c (1..32) of the window shows group c - 1; column 32 is the archive (byte 31 of the
// membership row).
#pragma once

#include <cstdint>
#include <vector>

#include "store/dictionary.h"
#include "store/tabdata.h"
#include "windows/groups.h"

constexpr int kGruppeRowSlot = 8;     // the object rows' columns
constexpr int kGruppeCellSlot = 9;    // what a member cell shows
constexpr int kGruppeColumns = 32;
constexpr int kGruppeArkivColumn = 32;
constexpr int kGruppeHeaderHeight = 16;

// Every live record (status 10..29) of the table whatever its groups and period, sorted by the
// field sortField (the kit's record sort; descending when told). 1-based, entry 0 is 0.
std::vector<uint32_t> GruppeObjektListe(const TabDef* def, const TabData* data, int sortField, bool descending = false);

// The automatic row rule of an activity's membership row: "HOLD" sets groups 1 and 2, a course
// reference group 3, "IVAK" groups 1 and 4, "OVAK" group 5 (only set, never cleared); group 0
// is set exactly when no byte 6..31 is; an archived row keeps only its archive byte.
void GruppeAutoRaekke(uint32_t akti, std::array<uint8_t, kGroupCount>& row);

// Toggling the cell of a record's row in a column (Space, double click). Probe state only
// answers whether the key applies; execute state changes the row and writes the record's mask
// back. Refused (false): a read-only copy (in execute state the user is told), a missing
// record, and in an activity window the automatic columns 1..6.
bool GruppeToggle(char kind, uint32_t rec, int column, GruppeMedlemTab* tab, bool execute);
// Taking a record out of the archive (Insert): refused as toggling (but in any column); an
// archived row returns to group 0 (activities: by the automatic row rule), another row stays.
bool GruppeArkivUd(char kind, uint32_t rec, GruppeMedlemTab* tab, bool execute);

// The sort state of the window's buttons: the last pressed button, its kind and direction.
constexpr int kGruppeFeltSort = 1;
constexpr int kGruppeGruppeSort = 2;
struct GruppeSortState {
    int index = -1;
    int kind = -1;
    bool ascending = false;
};
// A button press: the same button again reverses the direction; another starts ascending.
// Returns whether this sort runs ascending (a group sort always sorts upward).
bool GruppeSortTryk(GruppeSortState* s, int index, int kind);
// The group sort: members of the group first, each part by the table's first field after the
// key in Danish order ('*' last).
void GruppeSorterEfterGruppe(const TabDef* def, const TabData* data, const GruppeMedlemTab& tab, int group,
                             std::vector<uint32_t>* list);

// Preferred width: 32 cells, two frames, the scroll bar, the row layout and 37; at most the
// available width, at least 150. Height: 12 pixels per live object, two frames, the caption,
// the scroll bar and 43; at most the available height, at least 100.
int GruppePrefWidth(int cellWidth, int frameWidth, int vScrollWidth, int rowLayoutWidth, int available);
int GruppePrefHeight(uint32_t liveObjects, int frameHeight, int captionHeight, int hScrollHeight, int available);

// The events of this installation in the planning period per employment (not archived ones)
// and per room, indexed by record number; installed in the store for computed column 384
// while a staff or room grouping window uses them (counted by reference; the last user's
// release clears the store's pointers). A rebuild counts again.
void EgneBegivenhederBrug();
void EgneBegivenhederSlip();
void EgneBegivenhederTael();

// The grouping window of the program (the most recently opened one) registers its changed
// mark here while it exists (null when it closes); saving the memberships asks it whether
// changes are held (ObjectWindowServices::GroupingChanged).
void GruppeVindueRegistrer(const int* changed);
bool GruppeVindueAendret();

// Closing a window with changes: the export mark, the groups saved, ini\grupper.ini copied to
// ini\grupper.bak when it is not empty, and every window told to rebuild (UM_DATA_REBUILD 0, 1
// from the window). Nothing without changes.
void GruppeLuk(bool changed, UiWnd window);
