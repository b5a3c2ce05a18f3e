// Fixed-width sort keys of lists of records: the subject-on-team list, ordered by activity,
// subject and level.
#pragma once

#include <cstddef>
#include <cstdint>

// Sorts count skph record numbers (recs[0..count-1]) by the activity's key text in its display
// width, the subject's key text in its display width and the subject's level letter; a record
// that is not there, or whose subject is not, sorts first. Fewer than 2 are left as they are.
// Records with equal keys keep their order.
void SortSkphObjTab(uint32_t* recs, size_t count);

struct Plan;
struct PlanPeriode;

// Sorts Ens.ObjTab (1 to ObjTabAntal) with the keys of the plan's view: SortPlanRowsA for
// 'A', SortPlanRowsM for 'M', SortPlanRowsO for 'O'; nothing for another letter.
void SortPlanRows(Plan* plan);
// View A: foreign rows (type 20 and above) last, then by plan group, activity, row type,
// hidden, subject (right-aligned), level and duplicate number.
void SortPlanRowsA(Plan* plan);
// View M: by initials, employment number, sum rows first, hidden, subject (right-aligned),
// activity, row type and plan group.
void SortPlanRowsM(Plan* plan);
// View O: by activity, sum rows first, hidden, initials, employment number (right-aligned),
// subject (left-aligned) and row type.
void SortPlanRowsO(Plan* plan);
// Sorts count period indexes (list[0..count-1], indexes into the 1-based periods) by the
// periods' first weeks.
void SortPeriodeTab(const PlanPeriode* periods, uint32_t* list, size_t count);
