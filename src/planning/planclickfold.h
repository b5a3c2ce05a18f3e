// Folding by a click in the plan window's panes: the left pane's header folds or unfolds every
// header row, its first column a row's header, and the value pane's header a period (every
// period from the whole-plan column). The keys Shift+Y, Ctrl+Y and Ctrl+X do the same.
#pragma once

#include <cstdint>

#include "planning/planmodel.h"

// Pixels from the left edge of the left pane's header within which a click folds every header.
constexpr int kPlanFoldKant = 12;

// What a click folds: pane kPlanRudeVenstre or kPlanRudeVaerdi; header when it was in the
// pane's column header; column the clicked column (of the left pane, or a StyrX position of the
// value pane); x the pixel from the pane's left edge. The caller has made the clicked row and
// value column current. The repaint flags of the fold (with kPlanTilpas), 0 when the click
// folds nothing.
int PlanClickFold(Plan* plan, int pane, bool header, uint32_t column, int x);
