// Key P in the staff views: the planned hours of hours rows (type 14) become hour postings of
// their activity and employment. The user is asked first; hours that cannot be posted on their
// day are logged in log\FF_Post.log and may be tried on the other days of their week.
#pragma once

#include <cstdint>
#include <vector>

#include "planning/planmodel.h"
#include "planning/planrows.h"

// The cells P takes, as shown positions: value columns fraKol..tilKol, rows fraPos..tilPos.
struct PlanPostValg {
    uint32_t fraKol = 0, tilKol = 0, fraPos = 0, tilPos = 0;
};
// No key: the current cell; Shift: the current row; Ctrl: the rows under the current row's
// header (9 in view M, 13 in view O); Alt: every row from the second. Empty (tilPos 0) without
// rows or columns.
PlanPostValg ChoosePlanPostCells(const Plan* plan, const PlanTaster& keys);

// The whole transfer: asks, posts each week cell's hours on the Wednesday of its week (inside
// the group's dates), logs what could not be posted and offers the retry. The number of
// postings made; 0 when the user said no, there is no current group or the log cannot be
// written.
int VippePlanPoster(const PlanTaster& keys, Plan* plan);

// The failure map of a pass: one entry per chosen row and week column.
struct PlanPostFejl {
    uint32_t fraPos = 0, kolonner = 0;
    std::vector<uint8_t> kort;
    bool Get(uint32_t pos, int kol) const { return kort[size_t(pos - fraPos) * kolonner + size_t(kol)] != 0; }
    void Set(uint32_t pos, int kol) { kort[size_t(pos - fraPos) * kolonner + size_t(kol)] = 1; }
};

// The second pass over the cells marked in the map: the other days of the week, from Monday
// (the group's first weekday in its first week) up to Friday (the group's last weekday in its
// last week); a week that already holds a transferred posting of the pair is passed over as a
// failure. A cell posted here loses its hours. Adds to *poster, sets *fejl; false when the
// log cannot be written (nothing done).
bool RetryPlanPoster(Plan* plan, const PlanPostValg& valg, const PlanPostFejl& fejlKort, int* poster, int* fejl);
