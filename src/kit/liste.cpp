/*
 * Does the arithmetic of a scrolling list of fixed-height rows: row count, need for a scroll bar,
 * new offset for a scroll code, rows to paint. The pixel offset is the state they share: the
 * scroll bar check may reset it, while the scroll function only returns a new one for the caller
 * to store.
 */
#include "kit/liste.h"

#include <algorithm>

namespace {

int32_t FullHeight(const LISTEWS* l) { return int32_t(ListeRowCount(l)) * kListeRowHeight; }

// A missing array or a row past its end gives none, so the arrays may differ in length.
template <class T>
T At(const std::vector<T>* v, uint32_t row, T none)
{
    return v && row < v->size() ? (*v)[row] : none;
}

}  // namespace

uint32_t ListeRowCount(const LISTEWS* l)
{
    if (l->kind == '-') return l->rows.lines ? uint32_t(l->rows.lines->size()) : 0;
    return l->rows.recs ? uint32_t(l->rows.recs->size()) : 0;
}

void ListeSetVisibleRows(LISTEWS* l, int32_t rows)
{
    l->visibleRows = rows;
    l->height = rows * kListeRowHeight;
}

// Only reads scrollBar: until the caller sets or clears it, the next check gives the same answer.
ListeBar ListeCheckScrollBar(LISTEWS* l)
{
    const bool needed = int32_t(ListeRowCount(l)) > l->visibleRows;
    if (needed && !l->scrollBar) {
        if (FullHeight(l) - l->offset <= l->height) l->offset = 0;
        return ListeBar::Create;
    }
    if (!needed && l->scrollBar) {
        l->offset = 0;
        return ListeBar::Destroy;
    }
    if (!needed) l->offset = 0;
    return ListeBar::Keep;
}

int32_t ListeScrollOffset(const LISTEWS* l, int code, int pos)
{
    const int32_t full = FullHeight(l);
    int32_t o = l->offset;
    switch (code) {
    case 0:   // line up
        // Taking 1 off first makes a boundary move a whole row: 22 gives 11, while 25 gives 22.
        if (o > 0) o = (o - 1) / kListeRowHeight * kListeRowHeight;
        break;
    case 1:   // line down
        if (o + l->height < full) o = (o / kListeRowHeight + 1) * kListeRowHeight;
        break;
    case 2:   // page up
        o = std::max(o - l->height, 0);
        break;
    case 3:   // page down
        // The outer max covers rows shorter than the view, where full - height is negative.
        o = std::max(std::min(o + l->height, full - l->height), 0);
        break;
    case 4:
    case 5:
        o = pos;
        break;
    default:
        break;
    }
    return o;
}

// Offset 5 and height 33 give rows 0 to 3, the outer two cut; last may lie past the row count.
void ListeVisibleRange(const LISTEWS* l, int32_t* first, int32_t* last)
{
    *first = std::max(l->offset, 0) / kListeRowHeight;
    *last = (std::max(l->offset, 0) + l->height - 1) / kListeRowHeight;
}

ListeStaffValue ListeStaffValueOf(const LISTEWS* l, uint32_t row)
{
    // A missing entry reads as -1 and so falls through to the computed hours.
    const float minutes = At(l->rows.minutes, row, -1.0f);
    if (minutes >= 0.0f) return ListeStaffValue{minutes, 8};
    return ListeStaffValue{At(l->rows.beregn, row, 0.0f), 16};
}

char ListeOriginLetter(const LISTEWS* l, uint32_t row)
{
    return char(At<uint8_t>(l->rows.origins, row, 0) + 64);
}

bool SoloShowsRecord(const SOLOWS* s) { return s->kind != 0 && s->kind != ' ' && s->rec != nullptr; }
