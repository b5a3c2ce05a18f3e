// What the plan window does with a cell: an edit committed, Insert (the remembered value
// again) and Delete (a value cell cleared, a row's left column emptied or its object removed).
// The results say what to repaint; the window starts the tally worker after a value change.
#pragma once

#include <cstdint>

#include "planning/planmodel.h"

// What a cell command changed.
enum PlanCelleSvar : int {
    kPlanCelleIntet = 0,
    kPlanCelleVaerdi = 1,    // values: mark the change, recompute the tally, repaint
    kPlanCelleRaekker = 2,   // rows removed, hidden or shown: rebuild the rows too
};

// The edit-commit: leftKind the left column's kind (0 a value column kol); the text with its
// blanks removed, at most 50 characters. A hidden row typed into is shown again.
int PlanCellCommit(Plan* plan, uint32_t row, uint32_t leftKind, uint32_t kol, const char* text);
// Insert: the remembered whole number on "Bud"/"Blok", else the remembered value in the cell.
int PlanCellInsert(Plan* plan, uint32_t row, uint32_t leftKind, uint32_t kol);
// Delete: a value cell cleared, or the left column's action (ctrl: Ctrl held).
int PlanCellDelete(Plan* plan, uint32_t row, uint32_t leftKind, uint32_t kol, bool ctrl);

// The exam-norm defaults of a subject in a plan group: the first tif record in table order for
// the subject whose dates meet the group's gives its task count and minutes per task (each only
// when above 0). 1 when such a record exists.
int GetTifOpgaveNorm(uint32_t plangruppe, uint32_t skfa, float* antal, float* minutter);

// Of the row's schedule teachers in the current group (computed afresh), the live employment
// that is not archived with the most lessons (the earlier one on equal counts); 0 when none has
// lessons.
uint32_t BestSkemaAnfoForRow(Plan* plan, uint32_t row);
