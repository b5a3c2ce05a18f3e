// The figures of the staff-task summary pane (40271, "PlanOpg") for one employment of the open
// plan: planned teaching, correction work, exam time and other hours against what has been
// read, with the difference, and the account of the norm period ("Regnskab"). All values are
// whole hours, from the plan's per-employment summary (CalcPlanAnfoSummary).
#pragma once

#include <cstdint>

#include "planning/planmodel.h"

// Value lines 0-3 (Undervis., Rettearb., Eksamen, Øv. tim.), line 4 empty, line 5 the totals.
constexpr int kPlanMedOpgLinjer = 6;

struct PlanMedOpgTal {
    bool Plan = false;      // the employment has figures: the Plan column is filled
    bool Laest = false;     // the plan lies inside the planning period: Læst, Diff. and the account
    int32_t PlanKol[kPlanMedOpgLinjer] = {};
    int32_t LaestKol[kPlanMedOpgLinjer] = {};
    int32_t DiffKol[kPlanMedOpgLinjer] = {};
    // The account block, line by line: Norm, Læst, KarvPlan, Udbetalt, Ialt, Resultat.
    int32_t Regnskab[kPlanMedOpgLinjer] = {};
};

// The figures of employment anfo (an anfo record number) in the plan; nothing filled for
// employment 0, one beyond the table, one whose status is neither 10 nor 30, or one without
// figures.
PlanMedOpgTal PlanMedOpgFigures(const Plan* plan, uint32_t anfo);
