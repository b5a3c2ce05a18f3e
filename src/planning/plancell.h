// What the plan window does with a cell: an edit committed, Insert (the remembered value
// again) and Delete (a value cell cleared, a row's left column emptied or its object removed).
// The results say what to repaint; the window starts the tally worker after a value change.
#pragma once

#include <cstdint>
#include <string>

#include "planning/planmodel.h"

// What a cell command changed.
enum PlanCelleSvar : int {
    kPlanCelleIntet = 0,
    kPlanCelleVaerdi = 1,    // values: mark the change, recompute the tally, repaint
    kPlanCelleRaekker = 2,   // rows removed, hidden or shown: rebuild the rows too
    kPlanCelleSumRaekker = 4,   // an employment or activity left: the header rows again (worker kind 1)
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

// ---- The editors ----------------------------------------------------------------------------

// What the plan window opens over the current cell for an edit.
enum PlanEditorSlags : int {
    kPlanEditorIntet = 0,
    kPlanEditorTekst = 1,       // the text box (lessons, "Bud", "Blok")
    kPlanEditorTal = 2,         // the number box (hours, correction and exam time)
    kPlanEditorMinutnorm = 3,   // the minute-norm dialog ("M1", "M2")
};
struct PlanEditor {
    int slags = kPlanEditorIntet;
    std::string start;          // the start text, cut to what the editor takes
    int tegn = 4;               // the text box's length
    int decimaler = 0;          // the number box's decimals
};

// The start text a key gives at the cursor: a digit '0'..'9', '-' or '\r' (Enter). False when
// the key opens no editor there (the caller checks that the cell is editable).
bool PlanEditStartText(const Plan* plan, uint32_t row, uint32_t leftKind, uint32_t kol, char key, std::string* start);
// The editor the cell takes and its start text.
PlanEditor ChoosePlanEditor(const Plan* plan, uint32_t row, uint32_t leftKind, uint32_t kol, const std::string& start);

// The minute norm of "M1" or "M2" of a row (-1 unset) and the limits of the dialog: with
// checkminutnorm on those of the education group of the row's activity (a minimum only when
// above 0), else 0 and 999.99.
float PlanRowMinutnorm(const Plan* plan, uint32_t row, uint32_t leftKind);
void PlanMinutnormLimits(const Plan* plan, uint32_t row, float* min, float* max);
// Sets the minute norm (a twin's first is its source's second); false when it is unchanged.
bool SetPlanRowMinutnorm(Plan* plan, uint32_t row, uint32_t leftKind, float norm);
// The staff hours of the row's lesson cells again from its minute norms, inside its sums.
void RecalcPlanRowMinutnorm(Plan* plan, uint32_t row);
