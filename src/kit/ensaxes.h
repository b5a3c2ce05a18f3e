// The scroll axes of an Ens work window: the room for its switch buttons, scrolling and
// centring its axes on their current cells, and the ranges its scroll bars show.
#pragma once

#include <cstdint>

#include "kit/ens.h"

// Room for n switch buttons left of the horizontal scroll bar: the reserved width and the
// button list (n + 1 entries, all null, freed by the window). False when the list could not be
// had; the width is reserved all the same.
bool EnsReserveSwitches(Ens* e, int n);

// The axes named by kEnsHScroll / kEnsVScroll (StyrX along the grid's width, StyrY along its
// height; an axis without a GridScroll is left) scroll the least that brings their current
// cells into view.
void EnsScrollToCurrent(Ens* e, unsigned axes);
// The same axes are centred on their current cells (a window's first view).
void EnsCentreOnCurrent(Ens* e, unsigned axes);

// How a scroll bar's range follows its axis: only the thumb moves (Keep), or the range is set
// anew, up to one past the last cell's end (PastLastEnd) or to the start the cell after the
// last would have (NextStart; differs after a group's trailing margin and for no cells).
enum class EnsBarRange : uint8_t { Keep, PastLastEnd, NextStart };
// The range of the columns' (x) or the rows' axis; 0 for Keep or an axis without a GridScroll.
int EnsScrollRange(const Ens* e, bool x, EnsBarRange range);
