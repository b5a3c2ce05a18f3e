// The status window's figures of the group shown in the planning window: slots, activities and
// their size in weeks or lessons, students, the average class size, the students' capacity and
// how much of their first and second wishes the placements fulfil. Computed afresh from the
// planning model at every repaint; nothing is kept.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "students/tgplan.h"

struct ElevStatTal {
    bool Lektion = false;   // the group's slots are lessons
    long S = 0;             // slots
    long Aktiviteter = 0;   // the planning window's activity rows
    long T = 0;             // weeks or lessons of the active activities
    long E = 0;             // students
    long Q = 0;             // student weeks or lessons left after the students' blocks
    long W1 = 0, W2 = 0;    // wished, first and second priority (copies left out)
    long F1 = 0, F2 = 0;    // fulfilled, first and second priority
    long P3 = 0;            // placed without a wish
    double R = 0;           // activities per slot
    double K = 0;           // average class size
};

// The figures; laRaekker is the number of the planning window's activity rows.
ElevStatTal ElevStatTael(const TgPlanModel& m, uint32_t laRaekker);
// The window's lines from the top: the title, then 13 lines of figures.
std::vector<std::string> ElevStatText(const TgPlanModel& m, uint32_t laRaekker);
std::vector<std::string> ElevStatText(const ElevStatTal& t);

// Preferred sizes, within 150 (width) or 100 (height) and what is offered.
int ElevStatPrefWidth(int venstreMargen, int offered);
int ElevStatPrefHeight(int topMargen, int bundMargen, int offered);
