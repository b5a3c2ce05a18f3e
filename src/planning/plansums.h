// What the plan derives from its rows, the schedule and the postings: row totals, header
// sums, the employments' week sums, staff hours of lesson cells, computed budgets and the
// posted rows.
#pragma once

#include <cstdint>

#include "planning/planmodel.h"

// Totals of one row over the current group's week range and periods (nothing when the row
// has no week cells).
void CalcPlanRowTotals(Plan* plan, uint32_t row);
// Zeroes the week and period cells of a sum row.
void ClearPlanSumRowValues(Plan* plan, uint32_t row);
// Adds (sign +1) or subtracts (-1) the row's week values into the header's week cells, only
// for weeks inside the current group's periods; then the row's totals.
void AddPlanRowToHeader(uint32_t header, Plan* plan, uint32_t row, int sign);
// Adds or subtracts the row's week values into Medarbejder1's (flag 1) and Medarbejder2's
// (flag 2) SumTalTab; only rows that hold their own values.
void AddPlanRowToAnfoSums(int flags, uint32_t row, Plan* plan, int sign);
// Both employments of an own-value row with a Medarbejder1.
void AddPlanRowToAnfoSumsAll(Plan* plan, uint32_t row);

// TimerM1 and TimerM2 of a week cell from its lessons through the hour rule.
void CalcPlanCellStaffHours(Plan* plan, uint32_t row, uint32_t ugeKol, uint32_t lektioner);
void RecalcAllPlanCellStaffHours(Plan* plan);

// Computed budgets of every row (bit 30 set); rows whose Budget or Antal_opgaver changed are
// stored.
void CalcPlanRowBudgets(Plan* plan);
// Whether a staff row (2 or 23, not a twin) after the header at this position in row order,
// up to the next activity header, has a typed budget other than 0.
bool HeaderHasOwnBudgets(uint32_t pos, Plan* plan);
// An activity header's budget when the rows are rebuilt: its computed budget stays while no
// staff row has a typed budget; else it is the sum of its staff rows' budgets.
void CalcPlanHeaderBudget(uint32_t pos, Plan* plan);

// Posted rows (15, 35).
void ClearPostedWeekValues(Plan* plan);
uint32_t FindVippetPlanRow(const Plan* plan, uint32_t akti, uint32_t anfo, uint32_t type);
// The posted row of the pair, made when missing; 0 when the employment is in no plan group.
uint32_t AddVippetPlanRow(Plan* plan, uint32_t akti, uint32_t anfo, uint8_t ejer);
// Every live posting of the planning period into its posted row (under gPlanMutex).
void AddTimoakToPlan(Plan* plan);

// Used flags of the per-object tables for the plan's range and current group.
void MarkPlanAktiTab(Plan* plan);
void MarkPlanAnfoTab(Plan* plan);
void MarkPlanSkphTab(Plan* plan);

// Under gPlanMutex: the employments' week sums from rows 2, 14, 15, 23, 35 (and 200 when the
// schedule rows are shown).
void RecalcPlanSkemaAndAnfoSums(Plan* plan);

// Over/under hours of one employment (Status 10) per week column of the plan's range within
// the planning period, in thousandths, into its PlanOverUnderTimer. Reads the planning tally
// under PlanTalLock.
void CalcAnfoOverUnderTimer(Plan* plan, uint32_t anfo);
// Under gPlanMutex: CalcAnfoOverUnderTimer for every employment IsPlanAnfo accepts for the
// plan's range and current group.
void RefreshPlanOverUnderTimer(Plan* plan);
