// Loading the plan's rows from the stored plan tables, switching and refreshing the plan group,
// saving the plan (also "save everything again"), and the duplicate removal that runs before
// every load, save and export.
#pragma once

#include <cstdint>
#include <functional>

#include "planning/planmodel.h"

// What the load and the save ask of the window that runs them: a progress step, starting a
// worker of a kind (1..5), and publishing the view position after the group changed. A null
// field is left out.
struct PlanLoadHooks {
    void (*Step)(void* ctx) = nullptr;
    void (*StartWorker)(void* ctx, int kind, Plan* plan) = nullptr;
    void (*Publish)(void* ctx, Plan* plan) = nullptr;
    void* ctx = nullptr;
};

// Makes StyrZ's current chosen group the plan's group: its dates, its show-schedule-rows flag
// and the view position. 0 when no group is chosen; 1 (unchanged) when its record is missing.
int SelectCurrentPlanGruppe(Plan* plan, const PlanLoadHooks& hooks);
// The group of [ffplan] ffplangruppe becomes StyrZ's current one (the first chosen group when
// it is not among them).
void SelectRememberedPlanGruppe(Plan* plan);

// The load sequence of a new plan window; 0 when no plan group is chosen, else 1.
int LoadPlanData(Plan* plan, const PlanLoadHooks& hooks);
// Rows of the chosen plan groups from ffgrund with their week (fftaltab) and period (ffpertab)
// values. Records of another installation become status 30 with their type + 21 and locked
// cells. An activity that left its group is removed from it (no row). 1 when one was.
int LoadPlanRows(Plan* plan);
// The current chosen group becomes the plan's group without reloading rows. 0 without groups.
int SwitchPlanGruppe(Plan* plan, const PlanLoadHooks& hooks);
// SwitchPlanGruppe, the schedule rows and staff hours, then worker kind 4.
void RefreshPlanGruppe(Plan* plan, const PlanLoadHooks& hooks);
// The missing activity and employment rows, budgets, the skph lists, then worker kind 2.
void RefreshPlanRowsAndLinks(Plan* plan, const PlanLoadHooks& hooks);

// One round of duplicate removal of a plan table: among this installation's live records with
// equal key fields the first (by key, then record number) stays and every other is deleted
// (DeleteTabRecord). Records of other installations, deleted records and records in the current
// export file neither head a run nor count. The number of records whose status changed (a log
// line when above 0); callers repeat until 0.
int RemoveDuplicatesFfgrund();
int RemoveDuplicatesFfpertab();
int RemoveDuplicatesFftaltab();
// The three, each until it answers 0.
void RemoveAllPlanDuplicates();

// The save sequence; under plan->GemAlt every own row is written again as new records and
// [flag] planexport is set so the next export sends the plan tables in full.
void SavePlanData(const PlanLoadHooks& hooks, Plan* plan);
// Every own row (types 1, 2, 9, 13, 14 holding their own values) as new records (save-all).
void WritePlanRowsToFfgrund(Plan* plan);
// SaveTab of ffpg, ffpgrel, ffpp, ffgrund, ffpertab and fftaltab with progress steps.
void SavePlanTables(const PlanLoadHooks& hooks);
// The current group's VisSkeLekt follows the window's show-schedule-rows flag.
void StorePlanGruppeVisSkeLekt(Plan* plan);
// Own links to activities or employments beyond their tables lose the reference; a link left
// with neither is deleted.
void ClearDanglingFfpgrel();
// Empties fffagfordl.
void ResetFffagfordl();

// The stored rows of the group and activity are deleted with their values and the activity's
// link to the group removed (the plan window is closed or reloading).
void RemoveAktiFromPlanGruppe(uint32_t plangruppe, uint32_t akti);
// Deletes every stored ffgrund record that matches with its week and period records; their
// number. The tables are not saved.
uint32_t SletFfgrundWhere(const std::function<bool(const FfgrundRec&)>& match);
// Deletes a stored ffgrund record with its week and period records.
void SletFfgrundWithValues(uint32_t ffgrund);
