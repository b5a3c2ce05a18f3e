// The table viewer without a window system: the tables its commands open, the columns and
// their widths, the sort buttons, the text of each cell and the sorting of the rows.
//
// The viewer (DVWndClass, windows/ui/dvwnd.h) lists every record slot of one registered
// table, one row per record, one column per field and repetition, straight from the table's
// definition. It only reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/dictionary.h"
#include "store/tabdata.h"

constexpr int kDvRecNrWidth = 50;
constexpr int kDvRecNrButton = 99;     // the "RecNr" button's id; field buttons 100 + field
constexpr int kDvFieldButton = 100;
constexpr int kDvButtonHeight = 16;
constexpr int kDvBlankCell = 35;       // blanks of a cell without a record

// The table letter a command opens; 0 for none (the greyed entries and unknown commands).
char DvLetterOfCommand(int cmd);
// Every command that opens a viewer, in menu order (the window command of pers last).
const std::vector<int>& DvCommands();
// The registered table name of a letter; null when no table has it.
const char* TabNameByLetter(char letter);

// One column: the record number (field -1) or repetition rep (1..) of a field.
struct DvColumn {
    int field;
    int rep;
    int x;       // left edge from the start of the rows
    int width;
};
// One sort button: "RecNr" or a field, as wide as all the field's columns.
struct DvButton {
    int id;
    int x;
    int width;
    std::string text;
    std::string tooltip;
};

// The display width of a field in characters: a reference's is that of field 1 of the referred
// table (followed again); 0 when a reference cannot be resolved.
int DvDispWidth(const TabDef* def, int field);
// The columns: "RecNr" 50 pixels, then every field and repetition of (display width x 8 + 6).
std::vector<DvColumn> DvColumns(const TabDef* def);
int DvTotalWidth(const TabDef* def);
std::vector<DvButton> DvButtons(const TabDef* def);

// The text of a cell: display width characters (35 blanks without a record). Record 0, a
// record at or past the count and a free slot show blanks; every other cell is read at its own
// field's offset; a reference shows the referred record's field 1 (blanks for record 0).
std::string DvCellText(const TabDef* def, const TabData* data, uint32_t rec, int field, int rep);

// Preferred sizes.
int DvPrefWidth(const TabDef* def, int available, int vscroll, int frameWidth);
int DvPrefHeight(uint32_t recCount, int available, int captionHeight, int frameHeight, int hscroll);

// The rows and the sort state of a viewer.
struct DvState {
    char letter = 0;
    TabDef* def = nullptr;
    TabData* data = nullptr;
    std::vector<uint32_t> rows;  // [0] unused; rows 1..n hold the records 1 .. count - 1
    uint32_t current = 0;        // the current row, 0 none
    int sortColumn = -1;         // -1 the record number, else the field
    bool descending = false;
    int cmd = 0;

    uint32_t RowCount() const { return rows.empty() ? 0 : uint32_t(rows.size() - 1); }
    uint32_t CurrentRec() const { return current && current <= RowCount() ? rows[current] : 0; }
};

// Sets up a viewer of the letter's table: every record slot but record 0, the current row at
// the table's current object (row 1 when it is not listed). False when the letter is unknown.
bool DvInit(DvState* s, char letter, int cmd);
// A sort button press (wparam 99 or more): the same column reverses the direction, another sorts
// ascending; then DvSortByColumn. The current row stays on its record.
void DvSortButton(DvState* s, int id);
// Sorts the rows by the sort column and direction.
void DvSortByColumn(DvState* s);
// UM_VIEW_SYNC: the current row becomes the row of the table's current object (0 when absent).
void DvFollowView(DvState* s);
