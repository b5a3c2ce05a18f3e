// What the plan derives from its rows, the schedule and the postings: row totals, header
// sums, the employments' week sums, staff hours of lesson cells, computed budgets and the
// posted rows.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "planning/planmodel.h"

// The date a week stands for: its Wednesday; in the week of fra or til that day.
uint32_t ReferenceDate(uint32_t uge, uint32_t fra, uint32_t til);

// Totals of one row over the current group's week range and periods (nothing when the row
// has no week cells); for a row whose Medarbejder1 is an employment also its planned and
// posted hours of the weeks that fall in the employment's norm period at the current date.
void CalcPlanRowTotals(Plan* plan, uint32_t row);
// CalcPlanRowTotals and AddPlanRowToHeader for many rows in one pass (the build of the shown
// rows): the current group's week columns, its periods' columns, the weeks inside its
// periods, the current date and each employment's norm period are worked out once per pass,
// not per row. The plan's group, periods and planning period stay as they are during the pass.
class PlanSumPass {
public:
    explicit PlanSumPass(const Plan* plan);
    void RowTotals(Plan* plan, uint32_t row);
    void AddRowToHeader(uint32_t header, Plan* plan, uint32_t row, int sign);

private:
    struct Konto {
        uint32_t start = 0, slut = 0;
        int startKol = 0, slutKol = 0;
    };
    const Konto& KontoAf(uint32_t anfo);

    bool gruppe_ = false;   // the group's week columns fra_ .. til_
    int fra_ = 1, til_ = 0;
    bool periodeTab_ = false;
    std::vector<std::pair<int, int>> perioder_;   // per period (1-based): its week columns
    bool iPeriodeKendt_ = false;
    std::vector<char> iPeriode_;                  // per week column: inside one of the periods
    bool datoKendt_ = false;
    uint32_t dato_ = 0;
    std::unordered_map<uint32_t, Konto> konto_;   // per employment
};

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
// The header a row's values are summed into: the nearest shown row above it of the view's
// header kind (view A: 1, 13 for hours rows, 22 for foreign staff rows; M: 9; O: 13); 0 none.
uint32_t PlanRowSumHeader(const Plan* plan, uint32_t row);
// Before a change of a row: its header and its employments (flags 1, 2) lose its values.
void RemovePlanRowFromSums(Plan* plan, uint32_t row, int flags);
// After the change: they regain them; the header's totals and both employments' account
// figures are recomputed.
void AddPlanRowBackToSums(Plan* plan, uint32_t row, int flags);
// The last row (a twin) takes its source row's lessons and status per week, and the source's
// second-employment hours as its own.
void CopySourceRowCells(Plan* plan);
// Medarbejder2 becomes Medarbejder1 with its minute norm and, for an own row, its week hours;
// the second slot is emptied.
void MovePlanRowAnfo2Up(uint32_t row, Plan* plan);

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

// Under gPlanMutex: the scheduled lessons of rows 1, 2, 23, the employments' week sums from
// rows 2, 14, 15, 23, 35 (and 200 when the schedule rows are shown), then the account figures
// (RefreshPlanAnfoSummaries).
void RecalcPlanSkemaAndAnfoSums(Plan* plan);

// Account figures of one employment (Status 10 or 30 with MedTal cells): PlanMedTal,
// PlanOpgMedTal and MedTal blocks and the over/under total, in thousandths of whole hours.
void CalcPlanAnfoSummary(Plan* plan, uint32_t anfo);
// Tries gPlanMutex: false when it is held elsewhere (nothing done). Else the account figures
// of every employment IsPlanAnfo accepts for the current group and, in view M, the totals of
// every shown row; true.
bool RefreshPlanAnfoSummaries(Plan* plan);

// ---- What the schedule gives (planskema.cpp) ------------------------------------------------

// SkemaLektioner (thousandths) of an activity header or staff row: the standard lessons of the
// live events in the plan's dates in which the row's activity takes part and not every
// counted staff member is ill (staff whose initials begin with "*" are not counted); a staff
// row counts only the events of its subject.
void CalcPlanRowSkemaLektioner(Plan* plan, uint32_t row);
// The same for every row of type 1, 2 or 23, reading the schedule once.
void CalcAllPlanRowSkemaLektioner(Plan* plan);
// Under gPlanMutex: the missing activity headers (1, 13, 22), employment headers (9, stored)
// and schedule-only rows (200, not stored) of the chosen groups of this installation.
void EnsurePlanSumRows(Plan* plan);
// EnsurePlanSumRows, then the week lessons and hours of the schedule-only rows from the weekly
// staff tally.
void FillPlanSkemaRows(Plan* plan);
// FillPlanSkemaRows, then the staff hours of every lesson cell.
void FillPlanSkemaRowsAndHours(Plan* plan);
// Under gPlanMutex: the schedule teachers of the group's staff rows (Plan::SkemaAnfoTab, one
// entry per row): the employments that teach, in the events from the first week of the
// planning period to the week of the plan's from date, an activity sharing students with the
// row's activity (fagelv) in the row's subject, with the event count weighted by the shared
// students.
void CalcPlanSkemaAnfoTab(Plan* plan, uint32_t plangruppe);
// Under gPlanMutex: empties fffagfordl and writes one record per staff row (2, 23) with a
// Medarbejder1 of every chosen group: the row's employment among its schedule teachers and
// its weighted count (0 when not listed).
void RebuildFffagfordl(Plan* plan);
// Under gPlanMutex: AnfoSkfaKrydsTab counts the live event rows of each subject and
// employment over the planning period.
void BuildAnfoSkfaKrydsTab(Plan* plan);

// Over/under hours of one employment (Status 10) per week column of the plan's range within
// the planning period, in thousandths, into its PlanOverUnderTimer. Reads the planning tally
// under PlanTalLock.
void CalcAnfoOverUnderTimer(Plan* plan, uint32_t anfo);
// Under gPlanMutex: CalcAnfoOverUnderTimer for every employment IsPlanAnfo accepts for the
// plan's range and current group.
void RefreshPlanOverUnderTimer(Plan* plan);
