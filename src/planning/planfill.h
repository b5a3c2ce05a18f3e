// Typing and clearing values in the plan's value cells: lessons of staff rows, hours of hours
// rows, correction and exam time of staff rows. A value typed in the whole-plan or a period
// column is spread over its weeks (a negative one is a "max": at most that total, shared by the
// weeks that can take a share); a typed week keeps its value when a larger value changes;
// clearing refills a week from the value above it. Each operation takes the row out of its sums
// and puts it back, writes the cells it changes and never changes a record in the current
// export file. `kol` is a value column (ObjTypeTabX index); results are true when a cell
// changed.
#pragma once

#include <cstdint>

#include "planning/planmodel.h"

// Staff rows in mode 0; v in whole lessons. A twin's value goes to its source row.
bool EnterPlanLektioner(int32_t v, Plan* plan, uint32_t row, uint32_t kol);
bool ClearPlanLektioner(uint32_t row, Plan* plan, uint32_t kol);
// Hours rows; the text with a decimal comma or point.
bool EnterPlanTimer(uint32_t row, Plan* plan, uint32_t kol, const char* text);
bool ClearPlanTimer(uint32_t row, Plan* plan, uint32_t kol);
// Staff rows in modes 1 (correction time) and 2 (exam time), period and week columns.
bool EnterRetEksCell(uint32_t kol, Plan* plan, const char* text, uint32_t row);
bool ClearRetEksCell(uint32_t row, uint32_t kol, Plan* plan);

// The spreading steps, without the sums. periode: a PeriodeTab index (0 the whole plan) with
// its ffpp record; weeks yyyyww; d in tenths (lessons) or hours; flags the status the weeks get
// (8 whole plan, 0x10 period, 4 typed, 0 cleared); force: spread over period values too.
bool SpreadPlanLektioner(uint32_t row, Plan* plan, uint32_t periode, uint32_t ffpp, uint32_t fraUge,
                         uint32_t tilUge, int32_t d, uint32_t flags, bool force);
bool SpreadPlanTimer(uint32_t row, Plan* plan, uint32_t periode, uint32_t ffpp, uint32_t fraUge, uint32_t tilUge,
                     float d, uint32_t flags, bool force);
void SpreadWeekLektioner(Plan* plan, uint32_t fraUge, uint32_t tilUge, uint32_t row, int32_t v, uint32_t flags,
                         bool force);
void SpreadWeekTimer(Plan* plan, uint32_t fraUge, uint32_t tilUge, uint32_t row, float v, uint32_t flags,
                     bool force);

// The number of a typed text: the first comma read as a decimal point; not a number gives 0.
float PlanTextToFloat(const char* text);
