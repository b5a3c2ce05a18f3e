// The plan follow-up of one employment as a PDF document "KARV planopfølgning for
// medarbejder" (menu commands 40297 with a free period and 40279 with the account period):
// per activity, subject and kind of work the plan total, the actual work up to a per date and
// after it, the plan that remains after it, the totals and, in hours, the balance against the
// adjusted norm. Counts hours or lessons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "planning/reportframe.h"

// The document of one employment; 0 when it was made (its path in pdf), 1 on a PDF failure.
// The employment's entries are copied under PlanTalLock before the document is made.
int PrintPlanOpfoelgning(uint32_t anfo, const PlanPrintParam& p, std::string* pdf = nullptr);

// The dialog's check at OK: the per date must be a valid date, and the period either both
// dates empty or both valid (a period with one end only is refused, as an invalid date is).
// 0 when all pass, else the control to give the focus: 1171 (per date), 1170 (from), 1168 (to).
int CheckOpfDates(uint32_t perDato, uint32_t fraDato, uint32_t tilDato);

// The remembered lessons flag, [flag] udsk_i_lektioner of the settings file.
bool UdskrivOpfLektioner();
void GemUdskrivOpfLektioner(bool lektioner);

// The documents of the chosen employments, in list order; their paths.
std::vector<std::string> UdskrivPlanOpfoelgningDocuments(const PlanPrintParam& p);
