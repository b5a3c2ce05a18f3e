/*
 * Converts between cell numbers and pixels on one axis of a grid window, and moves the axis's
 * offset and current cell. The conversions rest on a repeating group width: a cell's group and its
 * place in the group give its pixels, and division goes the other way. A key changes only current;
 * GridScrollToCurrent then brings that cell into view and renews first and visible, which the next
 * key reads. GridScrollCode and GridCentreOnCell work on offsets alone and leave first and visible
 * as they were.
 */
#include "kit/grid.h"

#include <algorithm>

namespace {

int64_t GroupPitch(const GridMetrics* m)
{
    return int64_t(m->PerGroup) * m->CellSize + m->Lead + m->Trail + m->GroupGap;
}

// Pixel values are ints in the windows; the sums here are made in 64 bits and brought back.
int ToInt(int64_t v)
{
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return int(v);
}

}  // namespace

int GridCellPitch(const GridMetrics* m)
{
    return ToInt(int64_t(m->Lead) + m->CellSize + m->Trail + m->GroupGap);
}

int GridCellStart(uint32_t n, const GridMetrics* m)
{
    if (n == 0 || m->PerGroup == 0) return 0;
    // k is the 0-based group and j the 1-based place in it. With Lead 2, CellSize 10, PerGroup 7,
    // Trail 3 and GroupGap 1 the pitch is 76, so cell 9 starts at 76 + 2 + 10 = 88.
    uint32_t k = (n - 1) / m->PerGroup;
    uint32_t j = n - k * m->PerGroup;
    int64_t x = int64_t(k) * GroupPitch(m);
    if (j > 1) x += m->Lead + int64_t(j - 1) * m->CellSize;
    return ToInt(x);
}

int GridCellEnd(uint32_t n, const GridMetrics* m)
{
    if (n == 0) return ToInt(m->CellSize);
    if (m->PerGroup == 0) return 0;
    uint32_t k = (n - 1) / m->PerGroup;
    uint32_t j = n - k * m->PerGroup;
    int64_t x = int64_t(k) * GroupPitch(m) + m->Lead + int64_t(j) * m->CellSize - 1;
    if (j == m->PerGroup) x += m->Trail;
    return ToInt(x);
}

// The answer is not limited to the axis's count; GridScrollToCurrent relies on this to see that
// the view reaches past the last cell.
uint32_t GridCellAt(int x, const GridMetrics* m)
{
    if (m->CellSize == 0 || m->PerGroup == 0 || x < 0) return 0;
    int64_t pitch = GroupPitch(m);
    // Counted from 1, a remainder of 0 means the last pixel of the pitch. Without a gap that pixel
    // ends the group's last cell; with one it is the last gap pixel and goes to the next group's
    // first cell.
    int64_t a = int64_t(x) + 1;
    int64_t q = a / pitch, r = a % pitch;
    int64_t c = q * m->PerGroup;
    if (r == 0) return uint32_t(m->GroupGap == 0 ? c : c + 1);
    if (r <= m->Lead) return uint32_t(c + 1);
    int64_t rr = r - m->Lead;
    int64_t inGroup = rr / m->CellSize;
    // A pixel of the trail margin or the gap belongs to the group's last cell, also when
    // the margins are wider than a cell.
    if (inGroup >= m->PerGroup) return uint32_t(c + m->PerGroup);
    if (rr % m->CellSize != 0) return uint32_t(c + inGroup + 1);
    return uint32_t(c + inGroup);
}

uint32_t GridCellsInRange(int width, int offset, const GridMetrics* m)
{
    if (width <= 0) return 0;
    int64_t last = int64_t(offset) + width - 1;
    return GridCellAt(ToInt(last), m) - GridCellAt(offset, m) + 1;
}

bool GridScrollToCurrent(int* offset, GridScroll* s, int view, const GridMetrics* m)
{
    const int old = *offset;
    int64_t off = old;
    int64_t e = 0, total = 0;
    if (s->current != 0) {
        int64_t st = GridCellStart(s->current, m);
        e = GridCellEnd(s->current, m);
        total = GridCellEnd(s->count, m);
        if (st <= off)
            off = st;
        else if (off + view - 1 < e)
            off = e - view + 1;
    }
    int64_t last = off + view - 1;
    // The view reaches past the last cell and is pulled back to end with it, or to 0 when the axis
    // fits. Ten cells of 10 pixels without margins end at 99, so a view of 50 at offset 70 with
    // cell 9 current goes to 50. Without a current cell it goes to 0.
    if (GridCellAt(ToInt(last), m) > s->count) {
        if (e > last)
            off = e - view + 1;
        else if (last > total && total > view)
            off = total - view + 1;
        else
            off = 0;
    }
    if (off < 0) off = 0;
    *offset = ToInt(off);
    s->first = GridCellAt(*offset, m);
    s->visible = GridCellsInRange(view, *offset, m);
    return old != *offset;
}

int GridCentreOnCell(uint32_t count, const GridMetrics* m, int view, uint32_t n)
{
    if (n < 2 || GridCellEnd(count, m) <= view) return 0;
    int64_t s = GridCellStart(n, m), e = GridCellEnd(n, m);
    if (e - s >= view) return ToInt(s);
    int64_t off = (s + e) / 2 - view / 2;
    return off < 0 ? 0 : ToInt(off);
}

bool GridScrollCode(int total, int view, uintptr_t wParam, int* offset, const GridMetrics* m)
{
    const int old = *offset;
    int64_t off = old;
    switch (unsigned(wParam & 0xFFFF)) {
    case kScrollLineUp:
        if (off != 0) {
            // An offset inside a cell first goes back to that cell's start: with plain 10-pixel
            // cells 25 gives 20, then 10.
            uint32_t c = GridCellAt(ToInt(off), m);
            if (GridCellStart(c, m) == off && c > 1)
                off = GridCellStart(c - 1, m);
            else
                off = GridCellStart(c, m);
        }
        break;
    case kScrollLineDown:
        if (off + view < int64_t(total) - 1) {
            // Stepping down aligns the far edge instead: with plain 10-pixel cells and a view of
            // 25, offset 0 gives 5, then 15.
            int64_t lastPix = off + view - 1;
            uint32_t c = GridCellAt(ToInt(lastPix), m);
            if (GridCellEnd(c, m) == lastPix)
                off = int64_t(GridCellEnd(c + 1, m)) + 1 - view;
            else
                off = int64_t(GridCellEnd(c, m)) + 1 - view;
        }
        break;
    case kScrollPageUp:
        if (off >= 1) off = off > view ? off - view : 0;
        break;
    case kScrollPageDown:
        if (off + 2 * int64_t(view) < total)
            off += view;
        else
            off = int64_t(total) - view - 1;
        if (off < 0) off = 0;
        break;
    case kScrollThumbPosition:
    case kScrollThumbTrack:
        off = (wParam >> 16) & 0xFFFF;
        break;
    default:
        break;
    }
    *offset = ToInt(off);
    return old != *offset;
}

namespace {

bool IsBackKey(unsigned vk) { return vk == kVkPageUp || vk == kVkLeft || vk == kVkUp; }
bool IsOnKey(unsigned vk) { return vk == kVkPageDown || vk == kVkRight || vk == kVkDown; }
bool IsArrow(unsigned vk) { return vk >= kVkLeft && vk <= kVkDown; }

// The common body of GridKeySelect and GridKeyNavigate. navigate selects the second's rules:
// Ctrl with Page Up/Down steps by one, and Left/Right can take a wide step.
void MoveCurrent(unsigned vk, GridScroll* s, bool ctrl, bool alt, bool navigate, bool wide)
{
    // Past this test visible is at least 1, so visible - 1 below cannot wrap.
    if (std::min(s->count, s->visible) == 0) return;
    if (!IsBackKey(vk) && !IsOnKey(vk)) return;  // Home, End and the rest do nothing
    uint32_t& cur = s->current;
    if (cur == 0) {
        cur = s->first;
        return;
    }
    if (alt) {
        if (!IsArrow(vk)) return;
        cur = (vk == kVkLeft || vk == kVkUp) ? 1 : s->count;
        return;
    }
    const bool pageKey = !IsArrow(vk);
    if (!ctrl || (navigate && pageKey)) {
        uint32_t step = 1;
        bool wideKey = navigate && !ctrl && wide && (vk == kVkLeft || vk == kVkRight);
        if (IsBackKey(vk)) {
            if (wideKey && cur > 3)
                cur -= 3;
            else if (cur > 1)
                cur -= step;
        } else {
            // Signed, so that a count below 3 does not wrap. Of 10 cells, 6 goes to 9 but 7 only
            // to 8: the wide step never lands on the last cell.
            if (wideKey && int64_t(cur) < int64_t(s->count) - 3)
                cur += 3;
            else if (cur < s->count)
                cur += step;
        }
        return;
    }
    if (pageKey) return;  // Page Up/Down with Ctrl: only GridKeyNavigate takes them
    // A Ctrl arrow first goes to the edge of the view and only from there a page on, one cell less
    // than the view shows. With first 6 and visible 5, Left takes cell 8 to 6, then to 2.
    const uint32_t page = std::max<uint32_t>(s->visible - 1, 1);
    if (vk == kVkLeft || vk == kVkUp) {
        if (cur != s->first)
            cur = s->first;
        else
            cur = cur <= page + 1 ? 1 : cur - page;
    } else {
        uint32_t lastVisible = s->first + s->visible - 1;
        if (cur == lastVisible)
            cur = uint32_t(std::min<int64_t>(int64_t(cur) + page, s->count));
        else
            cur = uint32_t(std::min<int64_t>(int64_t(s->first) + std::min(s->count, s->visible) - 1,
                                             s->count));
    }
}

}  // namespace

bool GridKeySelectState(unsigned vk, GridScroll* s, int ctrl, int alt)
{
    uint32_t before = s->current;
    MoveCurrent(vk, s, ctrl < 0, alt < 0, false, false);
    return s->current != before;
}

bool GridKeyNavigate(unsigned vk, GridScroll* s, int ctrl, int alt, bool wide, bool probe)
{
    uint32_t before = s->current;
    MoveCurrent(vk, s, ctrl < 0, alt < 0, true, wide);
    bool moved = s->current != before;
    // MoveCurrent writes only current, so restoring it undoes the whole move.
    if (probe) s->current = before;
    return moved;
}
