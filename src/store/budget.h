// Budgets of activities and of plan rows, the budget period of an activity, and the budget
// lock that refuses a posting which would exceed an activity's budget.
//
// The Budget field of a plan row (ffgrund) marks a piece-rate budget with bit 30; its amount
// is then the value without that bit. Plan lessons (fftaltab Lektioner) are tenths.
#pragma once

#include <cstdint>

constexpr uint32_t kAkkordBudgetBit = 0x40000000u;

// The piece-rate budgets of the plan rows of a subject (and of an activity when one is given):
// true when the sum is not 0, which is then written to *sum.
bool SumPlanAkkordBudget(uint32_t akti, uint32_t skfa, uint32_t* sum);
// The ordinary budgets (when budget is given) and the planned lessons of the plan rows of an
// activity, subject and employment (each only when not 0; the subject of the budgets always):
// true when lessons + budget is not 0. Lessons are summed in whole lessons (tenths rounded),
// for the current week column's year only when [global] aktisumperaar (activity given) or
// anfosumperaar (employment given) is on. Each output is written only when not 0.
bool SumPlanLektionerBudget(uint32_t akti, uint32_t skfa, uint32_t anfo, uint32_t* lektioner,
                            uint32_t* budget);
// The first live budget row (budt, status 10-30) of the activity whose period holds the date
// shown in the date pane; its dates.
bool FindBudgetPeriod(uint32_t akti, uint32_t* fra, uint32_t* til);
// The teacher-hour budget of an activity on the date-pane date in hundredths of an hour: the
// Lærertimer (whole hours) of its budget rows holding the date, x 100; when they give 0 the
// activity's own BudgetLererTimer (a hundredths field).
int64_t AktiBudgetHundrededele(uint32_t akti);
// The same in whole hours (truncated).
int32_t AktiBudgetTimer(uint32_t akti);
// Posting hours plus event hours of an activity over its whole period, in hundredths of an
// hour (rounded to two decimals).
int32_t AktiForbrugtTimer(uint32_t akti);
// 1 when a posting of timer100 hundredths of an hour may be stored on the activity, 0 when the
// activity's budget lock refuses it (after the warning "Budget lås", unless silent). Amounts
// are signed.
int CheckBudgetLock(uint32_t akti, int32_t timer100, bool silent = false);
