// What the plan window answers to the messages of the other windows (the plan-group window,
// the selection lists, the shortcut popup, the calculated fields), without the window: the
// window decodes the message, takes the plan lock and calls these. Also the shortcut lists its
// right click opens.
#pragma once

#include <cstdint>

#include "kit/keys.h"
#include "planning/planload.h"
#include "planning/planmodel.h"

// The weeks (yyyyww) and weekdays (1..7) of the plan's from and to dates (UM_PLAN_GET_WEEKS
// writes this record at its lParam).
struct PlanUger {
    uint32_t FraUge, TilUge;
    int32_t FraDag, TilDag;
};
PlanUger PlanGetWeeks(const Plan* plan);

// The count of AnfoSkfaKrydsTab for the employment and subject as a signed byte; 0 outside the
// table (or without one).
int PlanAnfoSkfaCount(const Plan* plan, uint32_t anfo, uint32_t skfa);

// Adds the object to the current plan group at the cursor (kinds as PlanAddObj takes them);
// after a change the budgets are recomputed, the rows rebuilt with the cursor kept, and the
// change marked. True when something changed (the window then fits itself).
bool PlanAddObject(Plan* plan, uint32_t kind, uint32_t objekt);

// A selection list closed after a change (lparam non-zero): worker kind 2, then the posted
// hours and the schedule rows and hours again.
void PlanSelectionDone(Plan* plan, const PlanLoadHooks& hooks);

// The group of [ffplan] ffplangruppe becomes current: the group switched on the rows in
// memory, the schedule rows and hours, worker kind 4, the row cursor reset. 0 without groups.
int PlanGroupChanged(Plan* plan, const PlanLoadHooks& hooks);
// The group's members changed: the missing rows and links first, then as PlanGroupChanged on
// the current group (the remembered one is not read again).
int PlanMembersChanged(Plan* plan, const PlanLoadHooks& hooks);
// The periods or chosen groups changed: the chosen groups and the columns again, the cursor on
// the same column where it is still shown.
void PlanColumnsChanged(Plan* plan);

// The current plan group's employment header row of the employment (a GrundTab index, 0 none).
uint32_t PlanFindAnfoRow(const Plan* plan, uint32_t anfo);

// Whether the key applies now (the shortcut popup's question): the cursor keys always, a
// command when its key table entry applies at the cursor. Nothing moves or changes.
bool PlanKeyQuery(Plan* plan, const KeyRec& key);

// The calculated field value asked for: what 1 gives the scheduled lessons of the employment
// on the current row's activity and subject; 0 for anything else or none.
uint32_t PlanCalcFieldValue(const Plan* plan, int what, uint32_t anfo);

// The row-caption layout sw (0-based) becomes the active one of the view's letter: the left
// columns again with their cursor, the value column kept. False when it already is, or there
// is no such layout.
bool PlanSelectRowCaptionLayout(Plan* plan, int sw);

// The panes a right click opens a shortcut list for.
enum PlanGenvejRude { kPlanGenvejVenstre = 0, kPlanGenvejVaerdi = 1 };
// The shortcut list of the pane in the plan's view (A, M, O): six lists, ended by an entry with
// an empty key text.
ShortCutTab* PlanShortCuts(const Plan* plan, int rude);
