// The kit's drop-down list: a pop-up column of texts, one of which is current, that its owner
// fills, places under a control and shows; the owner hears of the row the user picks.
//
// Rows are 13 pixels apart inside a one-pixel frame: row r (1-based) covers the client lines
// (r - 1) x 13 - offset + 1 ... r x 13 - offset. The rows' full height is count x 13 + 2. The
// record and the arithmetic of rows, keys, scrolling and the mouse are here; the window
// (kit/ui/listbox.h) paints and talks to the system.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/drawctx.h"

constexpr int kLbRowHeight = 13;

struct LBWS {
    KitInstance instance = nullptr;
    KitWnd owner = nullptr;              // receives UM_LB_CHOSEN
    KitWnd scrollBar = nullptr;          // the vertical scroll bar, when the list has one
    int32_t offset = 0;                  // vertical scroll offset in pixels
    std::vector<const char*> Strings;    // the rows; the texts belong to the owner
    uint32_t current = 0;                // current row, 1-based, 0 none
    DrawCtx dc{};
    KitFont oldFont = nullptr;
    int32_t width = 0, height = 0;       // client size
    uint8_t withScrollBar = 0;
    int32_t scrollBarWidth = 0;          // width of the bar (the system's) when there is one
    uint32_t nextCurrent = 0;            // row about to become current
};

uint32_t LbCount(const LBWS* lb);
// count x 13 + 2.
int32_t LbFullHeight(const LBWS* lb);
// The last column of the rows area: width - scroll bar - 2 (the rows are filled up to the
// column before the bar).
int32_t LbRowsRight(const LBWS* lb);

// The row under client line y ((offset + y - 1) / 13 + 1); it may lie past the last row.
uint32_t LbRowAt(const LBWS* lb, int y);
// Client lines of row r (1-based), top inclusive, bottom exclusive.
int32_t LbRowTop(const LBWS* lb, uint32_t row);
// True when some line of the row lies inside the frame (lines 1 ... height - 2).
bool LbRowVisible(const LBWS* lb, uint32_t row);

// Where a mouse position falls.
enum class LbArea { Rows, ScrollBar, Outside };
// Rows: lines 1 ... height - 2 and columns 1 ... LbRowsRight; ScrollBar: the same lines at
// the bar's columns; anything else is outside (the frame counts as outside).
LbArea LbHitTest(const LBWS* lb, int x, int y);

// The owner's messages.
void LbAddString(LBWS* lb, const char* text);
// The address of row's text pointer; null for row 0 or past the count.
const char* const* LbGetString(const LBWS* lb, uint32_t row);
// Removes a row (later rows move up); the current row becomes 0 when it was that row, and
// moves up with its text when it came after it. False when there is no such row.
bool LbDeleteString(LBWS* lb, uint32_t row);
// The row to make current when it is at most the count (0 clears); false otherwise.
bool LbSetNextCurrent(LBWS* lb, uint32_t row);

// Makes nextCurrent current. False when it already was; else *oldRow is the row that stops
// being current (to repaint plain).
bool LbMoveCurrent(LBWS* lb, uint32_t* oldRow);

// The wparam of UM_LB_CHOSEN: current - 1 (-1 when none).
intptr_t LbChosenIndex(const LBWS* lb);

// A scroll-bar code (vertical and horizontal alike) with the thumb position: the new offset.
// Line up 13 (never below 0), line down 13 while offset + height is below the full height,
// page up by the height (down to 0), page down by the height (up to full height - height,
// never below 0), thumb position and tracking take pos, other codes change nothing.
int32_t LbScrollOffset(const LBWS* lb, int code, int pos);

// What a key or the mouse asks of the window.
enum LbEffect : unsigned {
    kLbNone = 0,
    kLbMoveCurrent = 1,      // nextCurrent is set: LbMoveCurrent and repaint the two rows
    kLbScroll = 2,           // newOffset: move the scroll bar and repaint
    kLbChosen = 4,           // send UM_LB_CHOSEN
    kLbHide = 8,             // hide the list
    kLbReleaseCapture = 16,
    kLbTakeCapture = 32,
};
struct LbAction {
    unsigned effects = kLbNone;
    int32_t newOffset = 0;
};

// Up: the previous row (not above 1), scrolling a line up when it starts above the view;
// Down: the next row (not past the count), scrolling a line down when it ends below the
// view; Enter: chosen, hidden, capture released; Esc: hidden. *handled is false for other
// keys (virtual key codes).
LbAction LbKey(LBWS* lb, unsigned vk, bool* handled);
// Mouse move at client x, y.
LbAction LbMouseMove(LBWS* lb, int x, int y);
// Left click at client x, y (outside positions come while the list holds the capture).
LbAction LbClick(const LBWS* lb, int x, int y);
// The list lost the focus.
LbAction LbFocusLost();
