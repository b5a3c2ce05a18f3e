// The plan and norm follow-up as one PDF document "KARV plan-/normopfølgning for
// medarbejdere" (menu command 40280): one line per chosen employment for a month, with the
// norm earned from the start of its account period to the month's end, the planned hours, the
// registered hours, the plan that remains, and the result against the norm.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "planning/reportframe.h"

// What a line shows of one employment's entries, in hours.
struct NormTotal {
    double faktisk = 0, planlagt = 0, planRest = 0;
};
// The employment's entries from the start of its account period to the month end, copied
// under PlanTalLock, and their totals (the plan rest per line of equal activity, subject and
// kind, where positive).
NormTotal NormTotals(uint32_t maanedSlut, uint32_t anfo);

// The month of the dialog's field: a valid date gives the last day of its month, else a valid
// yyyymm its last day; 0 when it is neither.
uint32_t NormMonthEnd(uint32_t tal);

// The employments the dialog preselects: those with a row in the open plan window's current
// plan group (none without a plan window, or while a plan worker holds the plan).
std::vector<uint32_t> NormPreselected(const std::vector<uint32_t>& listed);

// The document of the chosen employments (p.FraDato the month end); 0 when it was made (its
// path in pdf), 1 on a PDF failure.
int PrintPlanNormOpfoelgning(const PlanPrintParam& p, std::string* pdf = nullptr);
