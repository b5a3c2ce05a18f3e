/*
 * Keeps a list box's strings, current row and scroll offset, and decides what a key, a mouse move,
 * a click or a loss of focus should lead to. The input functions carry nothing out: they return an
 * LbAction with effect flags, and a new offset when scrolling, for the caller to act on. Rows
 * count from 1, and 0 means no row. A move has two steps: the wanted row is put in nextCurrent,
 * and LbMoveCurrent then makes it current and hands back the old one for repainting.
 */
#include "kit/listbox.h"

#include <algorithm>

#include "kit/grid.h"
#include "kit/keys.h"

namespace {

int32_t BarWidth(const LBWS* lb) { return lb->withScrollBar ? lb->scrollBarWidth : 0; }

// Leaves out the one-pixel frame line at the top and at the bottom.
bool InsideLines(const LBWS* lb, int y) { return y >= 1 && y <= lb->height - 2; }

}  // namespace

uint32_t LbCount(const LBWS* lb) { return uint32_t(lb->Strings.size()); }

// The 2 is the frame, one pixel above the rows and one below.
int32_t LbFullHeight(const LBWS* lb) { return int32_t(LbCount(lb)) * kLbRowHeight + 2; }

int32_t LbRowsRight(const LBWS* lb) { return lb->width - BarWidth(lb) - 2; }

// The inverse of LbRowTop: with offset 0, y = 1 is the first pixel of row 1.
uint32_t LbRowAt(const LBWS* lb, int y) { return uint32_t((lb->offset + y - 1) / kLbRowHeight + 1); }

int32_t LbRowTop(const LBWS* lb, uint32_t row)
{
    return (int32_t(row) - 1) * kLbRowHeight - lb->offset + 1;
}

bool LbRowVisible(const LBWS* lb, uint32_t row)
{
    if (row == 0) return false;
    const int32_t top = LbRowTop(lb, row), bottom = top + kLbRowHeight;
    // A row that shows only in part counts as visible; bottom is the first pixel below the row.
    return bottom > 1 && top <= lb->height - 2;
}

LbArea LbHitTest(const LBWS* lb, int x, int y)
{
    if (!InsideLines(lb, y)) return LbArea::Outside;
    if (x >= 1 && x <= LbRowsRight(lb)) return LbArea::Rows;
    if (lb->withScrollBar && x >= lb->width - BarWidth(lb) && x < lb->width) return LbArea::ScrollBar;
    return LbArea::Outside;
}

// Only the pointer is stored, so the text must live as long as the list uses it.
void LbAddString(LBWS* lb, const char* text) { lb->Strings.push_back(text); }

const char* const* LbGetString(const LBWS* lb, uint32_t row)
{
    if (row == 0 || row > LbCount(lb)) return nullptr;
    // Points into the list's own storage, so adding or deleting strings can make it invalid.
    return &lb->Strings[row - 1];
}

bool LbDeleteString(LBWS* lb, uint32_t row)
{
    if (row == 0 || row > LbCount(lb)) return false;
    lb->Strings.erase(lb->Strings.begin() + (row - 1));
    // The current row follows its string: with row 5 current, deleting row 3 makes it 4, and
    // deleting row 5 leaves none.
    if (lb->current == row)
        lb->current = 0;
    else if (lb->current > row)
        --lb->current;
    // Drops any pending move, whose row number may no longer fit.
    lb->nextCurrent = lb->current;
    return true;
}

bool LbSetNextCurrent(LBWS* lb, uint32_t row)
{
    // Row 0 is accepted and asks for no current row.
    if (row > LbCount(lb)) return false;
    lb->nextCurrent = row;
    return true;
}

bool LbMoveCurrent(LBWS* lb, uint32_t* oldRow)
{
    if (lb->nextCurrent == lb->current) return false;
    *oldRow = lb->current;
    lb->current = lb->nextCurrent;
    return true;
}

// Counts from 0 for the caller, with -1 when no row is current.
intptr_t LbChosenIndex(const LBWS* lb) { return intptr_t(lb->current) - 1; }

int32_t LbScrollOffset(const LBWS* lb, int code, int pos)
{
    const int32_t full = LbFullHeight(lb);
    int32_t o = lb->offset;
    switch (code) {
    case 0:   // line up
        if (o > 0) o = std::max(o - kLbRowHeight, 0);
        break;
    case 1:   // line down
        if (o + lb->height < full) o += kLbRowHeight;
        break;
    case 2:   // page up
        o = std::max(o - lb->height, 0);
        break;
    case 3:   // page down
        // Stops with the last row at the bottom. For a list shorter than the box full - height is
        // negative, and the outer max gives 0.
        o = std::max(std::min(o + lb->height, full - lb->height), 0);
        break;
    case 4:   // thumb position
    case 5:   // thumb track
        o = pos;
        break;
    default:
        break;
    }
    return o;
}

LbAction LbKey(LBWS* lb, unsigned vk, bool* handled)
{
    LbAction a;
    *handled = true;
    switch (vk) {
    case kVkUp:
        // Does nothing on the first row or when no row is current.
        if (lb->current > 1) {
            lb->nextCurrent = lb->current - 1;
            a.effects |= kLbMoveCurrent;
            if (LbRowTop(lb, lb->nextCurrent) < 1) {
                a.newOffset = LbScrollOffset(lb, 0, 0);
                // Scrolling is asked for only when the offset really changes.
                if (a.newOffset != lb->offset) a.effects |= kLbScroll;
            }
        }
        break;
    case kVkDown:
        // With no current row, 0, this goes to row 1.
        if (lb->current < LbCount(lb)) {
            lb->nextCurrent = lb->current + 1;
            a.effects |= kLbMoveCurrent;
            // True when the new row's last pixel falls below the lowest line inside the frame.
            if (LbRowTop(lb, lb->nextCurrent) + kLbRowHeight - 1 > lb->height - 2) {
                a.newOffset = LbScrollOffset(lb, 1, 0);
                if (a.newOffset != lb->offset) a.effects |= kLbScroll;
            }
        }
        break;
    case kVkReturn:
        a.effects = kLbChosen | kLbHide | kLbReleaseCapture;
        break;
    case kVkEscape:
        a.effects = kLbHide;
        break;
    default:
        *handled = false;
        break;
    }
    return a;
}

LbAction LbMouseMove(LBWS* lb, int x, int y)
{
    LbAction a;
    switch (LbHitTest(lb, x, y)) {
    case LbArea::Rows:
        lb->nextCurrent = LbRowAt(lb, y);
        // Capture lets the list see the mouse after it leaves the window; over the scroll bar it
        // is given up again.
        a.effects = kLbMoveCurrent | kLbTakeCapture;
        break;
    case LbArea::ScrollBar:
        a.effects = kLbReleaseCapture;
        break;
    case LbArea::Outside:
        break;
    }
    return a;
}

LbAction LbClick(const LBWS* lb, int x, int y)
{
    LbAction a;
    switch (LbHitTest(lb, x, y)) {
    // The chosen row is the one already current, as the click itself does not set nextCurrent.
    case LbArea::Rows: a.effects = kLbChosen | kLbHide | kLbReleaseCapture; break;
    case LbArea::ScrollBar: a.effects = kLbReleaseCapture; break;
    case LbArea::Outside: a.effects = kLbHide | kLbReleaseCapture; break;
    }
    return a;
}

LbAction LbFocusLost()
{
    LbAction a;
    a.effects = kLbHide | kLbReleaseCapture;
    return a;
}
