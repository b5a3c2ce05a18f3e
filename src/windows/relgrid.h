// The relation grids: one list of objects down the left against another across the top, a
// relation record switched on or off per cell. This is the part the windows share that needs
// no window: the lists and positions, the natural size, the cell brushes, and the
// activity-room grid's lists and toggle (table alrel).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "store/dictionary.h"
#include "store/tabdata.h"

constexpr int kRelCell = 16;                  // pixels per cell on both axes
constexpr int kRelMinWidthOverHeads = 190;    // natural width at least row-head width + this
constexpr int kRelMinHeight = 270;

// The toggle modes of the grids' Space key.
constexpr int kRelProbe = 1;
constexpr int kRelExecute = 2;

// Rows and columns of a grid: record numbers, position p (1-based) is entry p - 1; 0 is no
// current position.
struct RelGrid {
    std::vector<uint32_t> rows;
    std::vector<uint32_t> cols;
    int row = 0;
    int col = 0;
    uint32_t RowObj() const { return row >= 1 && row <= int(rows.size()) ? rows[size_t(row) - 1] : 0; }
    uint32_t ColObj() const { return col >= 1 && col <= int(cols.size()) ? cols[size_t(col) - 1] : 0; }
};

// The 1-based position of a record in a list, 0 when absent.
int RelPosition(const std::vector<uint32_t>& list, uint32_t rec);

// What the natural size is made of, in pixels.
struct RelSizeParts {
    int rowHeadWidth;      // width of the row-head layout
    int colHeadHeight;     // width of the column-head layout (the rotated heads' height)
    int vScrollWidth, hScrollHeight;
    int frameWidth, frameHeight, captionHeight;
};
int RelNaturalWidth(const RelSizeParts& p, int columns, int available);
int RelNaturalHeight(const RelSizeParts& p, int rows, int available);

// The brush of a cell in the activity-room and subject-room grids: 1 (active) or 2 for the
// current cell, 5 on the path from the heads to it (the current column above the current row
// and the current row left of the current column), else 0.
int RelCellBrush(int row, int col, int curRow, int curCol, bool active);

// A block of cells, rows row1..row2 and columns col1..col2 (1-based, inclusive).
struct RelCellBlock {
    int row1, row2, col1, col2;
    bool operator==(const RelCellBlock& o) const
    {
        return row1 == o.row1 && row2 == o.row2 && col1 == o.col1 && col2 == o.col2;
    }
};
// The cells a move of the current cell from (prevRow, prevCol) to (row, col) repaints in a
// grid of rows x columns whose scroll offsets stayed: at each end the cell and its path from
// the heads (the row left of it, the column above it), cut to the grid. Nothing when the cell
// did not move; the whole grid when either end is no cell (0).
std::vector<RelCellBlock> RelMoveRepaint(int prevRow, int prevCol, int row, int col, int rows, int cols);

// The record status range of the objects a grid lists.
inline bool RelListedStatus(uint8_t status) { return status >= 10 && status <= 29; }
// True when an object's group mask lets it be listed under the table's group selection.
inline bool RelGroupFits(uint32_t gruppe, uint32_t valg) { return gruppe == 0 || (gruppe & valg) != 0; }

// The weeks the activity-room grid shows: the ISO week of the current week column, or the
// weeks of the open plan window's plan group.
void AlrelShownWeeks(uint32_t* fromWeek, uint32_t* toWeek);
// The activities of type exactly "HOLD" and the rooms within the weeks and the tables' group
// selections, in record order and then sorted by sortField (a field number of the table; -1
// keeps record order).
std::vector<uint32_t> AlrelBuildAktiObjTab(uint32_t fromWeek, uint32_t toWeek, int sortField);
std::vector<uint32_t> AlrelBuildLokaObjTab(uint32_t fromWeek, uint32_t toWeek, int sortField);
// Both lists for the shown weeks, and the positions of a rebuild: the tables' current
// records, then, when both lists hold something, the top-left cell.
void AlrelBuildObjTabs(RelGrid& g, int rowSortField = -1, int colSortField = -1);

// The positions after a rebuild of any grid: current row and column from the row and column
// tables' current records, then the top-left cell when both lists hold something.
void RelPositionsAfterRebuild(RelGrid& g, uint32_t rowCurrent, uint32_t colCurrent);

// True when the grids may change relations; a read-only copy may not. warn: say so to the
// user (execute mode).
bool RelMayChange(bool warn);

// Space in the activity-room grid: probe answers whether it applies; execute deletes the
// relation of the current cell's activity and room or adds it (status from 'L'), and then
// marks the table for the next export. True when it applies (probe) or changed (execute).
bool AlrelToggle(const RelGrid& g, int mode);
// The subject-room grid: the subjects (status 10-29) taught on an activity that has a plan row
// in the open plan window's plan group, each once (none without the plan window); the rooms
// as in the activity-room grid; Space as there on table skfalokarel with [flag]
// exporterskfalokarel, not offered on an empty list.
std::vector<uint32_t> SkfaLokaRelBuildSkfaObjTab(int sortField);
void SkfaLokaRelBuildObjTabs(RelGrid& g, int rowSortField = -1, int colSortField = -1);
bool ToggleSkfaLokaRel(const RelGrid& g, int mode);
// The alrel record of an activity and a room, 0 when none.
uint32_t AlrelFind(uint32_t akti, uint32_t loka);

// Adds one relation line through the table's line parser with the letter; a refused line is
// logged with the table and the line, and the user hears a beep. The new record, or 0.
uint32_t RelAddLine(TabDef* def, TabData* data, const char* line, char letter);

// PgUp / PgDn of the grids: the current week column one week back (dir -1) or forward (+1),
// never past the planning period. Probe answers whether the week can move; execute moves it.
bool RelStepWeek(int dir, int mode);

struct KeyRec;
// The shortcut lists of the relation grids ('A' activity-room, 'E' student-overlap) and of the
// schedule-priority window ('P'); null for a window without one. Ends with an empty entry.
const KeyRec* RelShortcuts(char kind);
