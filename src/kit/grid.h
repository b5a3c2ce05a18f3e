// Grid geometry and scrolling of the grid work windows.
//
// Each axis of a grid window lays out its cells by a GridMetrics and keeps its scroll and
// selection state in a GridScroll. Cells are numbered from 1. Cells are gathered in groups
// of PerGroup cells (for example the seven days of a week): the first cell of a group owns
// the lead margin, the last one the trail margin, and the group gap between two groups
// belongs to no cell. All offsets are pixels from the start of the axis.
#pragma once

#include <cstdint>

struct GridMetrics {
    uint32_t Lead;      // margin before the first cell of a group
    uint32_t CellSize;  // size of one cell
    uint32_t PerGroup;  // cells per group, at least 1
    uint32_t Trail;     // margin after the last cell of a group
    uint32_t GroupGap;  // gap between groups
};

struct GridScroll {
    uint32_t count;     // cells on the axis
    uint32_t first;     // first visible cell
    uint32_t visible;   // cells touched by the view
    uint32_t current;   // the selected cell, 0 = none
    uint32_t previous;  // the selected cell before the last move (kept by the windows)
    uint32_t own1;      // for the window's own use
    uint32_t own2;
    uint32_t* ObjTab;   // 1-based values the axis shows, allocated by the window
};

// Standard scroll-bar codes (low word of a scroll message's wParam).
enum : unsigned {
    kScrollLineUp = 0,
    kScrollLineDown = 1,
    kScrollPageUp = 2,
    kScrollPageDown = 3,
    kScrollThumbPosition = 4,
    kScrollThumbTrack = 5,
};

// Virtual keys the navigation routines know.
enum : unsigned {
    kVkPageUp = 0x21,
    kVkPageDown = 0x22,
    kVkEnd = 0x23,
    kVkHome = 0x24,
    kVkLeft = 0x25,
    kVkUp = 0x26,
    kVkRight = 0x27,
    kVkDown = 0x28,
};

// Lead + CellSize + Trail + GroupGap: the step of one cell when every cell is a group.
int GridCellPitch(const GridMetrics* m);
// First pixel of cell n (0 for n = 0).
int GridCellStart(uint32_t n, const GridMetrics* m);
// Last pixel (inclusive) of cell n; the last cell of a group includes the trail margin.
// For n = 0 it gives CellSize.
int GridCellEnd(uint32_t n, const GridMetrics* m);
// The cell that holds pixel x; 0 when CellSize or PerGroup is 0.
uint32_t GridCellAt(int x, const GridMetrics* m);
// Cells touched by the pixels offset ... offset + width - 1; 0 for width 0.
uint32_t GridCellsInRange(int width, int offset, const GridMetrics* m);

// Moves *offset so that the current cell is in the view of view pixels and sets first and
// visible; true when the offset changed.
bool GridScrollToCurrent(int* offset, GridScroll* s, int view, const GridMetrics* m);
// An offset that centres cell n of an axis of count cells in the view, or 0.
int GridCentreOnCell(uint32_t count, const GridMetrics* m, int view, uint32_t n);
// Applies a scroll-bar message's code (wParam) to *offset; total is GridCellEnd(count) + 1.
// True when the offset changed.
bool GridScrollCode(int total, int view, uintptr_t wParam, int* offset, const GridMetrics* m);

// Moves current on Page Up/Down and the arrow keys with the given modifier states
// (negative = held, as the keyboard state reports it). The portable body of GridKeySelect,
// which reads the states from the keyboard (kit/ui). Gives true when current changed.
bool GridKeySelectState(unsigned vk, GridScroll* s, int ctrl, int alt);
// The variant with the modifiers given by the caller, a wide step (3) for Left/Right and a
// probe flag: with probe set current is put back and only the answer remains.
bool GridKeyNavigate(unsigned vk, GridScroll* s, int ctrl, int alt, bool wide, bool probe);
