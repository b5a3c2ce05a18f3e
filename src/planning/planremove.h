// Rows leaving the plan: hiding a row, removing activities, employments and other activities
// from the current plan group with their stored rows, taking an employment off a staff row,
// removing a duplicate staff row, and removing objects from a plan group while the plan window
// is closed. A refusal shows its box ("OBS!") through the front end and changes nothing. A
// removed row is cleared (type 0) and stays in the arrays until the rows are rebuilt.
#pragma once

#include <cstdint>

#include "planning/planmodel.h"

// A row has values when its lesson total is not 0 or its hours total is above 0.
bool PlanRowHasValues(const Plan* plan, uint32_t row);

bool IsPlanRowSkjult(uint32_t row, const Plan* plan);
// A hidden row is shown; a shown row is hidden unless it has values or an employment (then
// the box, and the remembered key is cleared). The new hidden state.
bool TogglePlanRowSkjult(uint32_t row, Plan* plan);

// The activity's header and staff rows of the current group, refused while it has values or
// staff; an activity linked to no group any more loses every stored row. 1 when removed.
int RemovePlanAkti(Plan* plan, uint32_t akti);
// The employment's row (type 9, 14, 15, 35 or 200) of the group and, when no staff row of the
// current group holds the employment any more, its hours and posted rows there; rows with values
// stay (with report, the refusal box once). 1 when something was removed.
int RemovePlanAnfo(uint32_t row, Plan* plan, uint32_t plangruppe, uint32_t anfo, bool report);
// An other activity's hours or posted row (row) and what is left of it in the current group.
int RemovePlanOvrigAkti(Plan* plan, uint32_t akti, uint32_t row);
// Takes the employment off a staff row (the second moves up); its twin rows go. 1 when the row
// changed.
int RemoveAnfoFromStaffRow(Plan* plan, uint32_t anfo, uint32_t row);
// Twin rows of the employment whose source row has no second employment any more are cleared.
void RemoveOrphanTwinRows(Plan* plan, uint32_t anfo);
// A staff row without values or employment; the higher duplicates of its subject move down by
// one. 1 when removed.
int RemoveDubletRow(Plan* plan, uint32_t row);

// With the plan window closed: the employment leaves the group's stored staff rows (a second
// employment moves up) and its employment, hours and schedule rows are deleted with their values.
void RemoveAnfoFromPlanGruppe(uint32_t anfo, uint32_t plangruppe);
// Every stored plan row of the activity / with the employment first, in every group.
void DeleteAktiPlanRecords(uint32_t akti);
void DeleteAnfoPlanRecords(uint32_t anfo);

// What the plan window does for a remove request (kind 81 activity, 82/83 employment, other
// kinds by the current row's type): true when something was removed; the computed budgets are
// redone and the change marked. The window rebuilds its rows.
bool PlanRemoveObj(Plan* plan, uint32_t kind, uint32_t objekt, uint32_t current);
// True when the plan's current group has a head row of the activity (kind 81) or employment
// (82/83); another kind has none.
bool PlanHasObjRows(const Plan* plan, uint32_t kind, uint32_t objekt);
