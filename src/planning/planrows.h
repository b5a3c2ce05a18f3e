// The plan's rows: the chosen plan groups, appending rows with their defaults, the rows that
// are missing for linked activities, employments and subjects, twin rows of second
// employments, adding objects, duplicate staff rows, putting employments on staff rows, the
// choice of employments from the schedule, the row lookups and the writers of rows and cells
// into ffgrund, ffpertab and fftaltab.
#pragma once

#include <cstdint>

#include "planning/planmodel.h"

struct TabDef;
struct TabData;

// Fills StyrZ with the live plan groups of this installation and widens the plan's dates to
// theirs (today's year without groups), kept inside the planning period.
void BuildChosenPlanGrupper(Plan* plan);

// Appends a row from an ffgrund-shaped record (source: the row a twin repeats, 0 none); with
// gem the row is written at once. The new row's index.
uint32_t AddPlanRow(const FfgrundRec& rec, Plan* plan, uint32_t kilde, bool gem);
// The activity's StartElever; a Budget or Antal_opgaver of 0 taken from the skph record.
void ApplyPlanRowDefaults(Plan* plan, uint32_t row);

void AddMissingAktiRows(Plan* plan);
void AddMissingAnfoRows(Plan* plan);
// One staff row per skph record of the activity that has none (Dublet 0) in the group.
void AddSkfaRows(Plan* plan, uint32_t plangruppe, uint32_t akti, uint32_t hovedRaekke);
void AddMissingSkfaRows(Plan* plan);
// Staff rows whose subject left the activity lose their records and are cleared.
void RemoveStaleSkfaRows(Plan* plan);
// Every own row with a Medarbejder2 and no twin gets one (not stored).
void AddTwinPlanRows(Plan* plan);

// Deletes the row's stored records (its cells' and its ffgrund record).
void DeletePlanRowRecords(Plan* plan, uint32_t row);
// Clears a row: type 0, no objects, no cell records; its cells zeroed.
void ClearPlanRow(Plan* plan, uint32_t row);

// Puts the employment on a staff row of the current plan group (see the plan window's 'M'):
// the first slot when empty, else the second; the row's week hours follow the new employment
// and the row's header and employments' sums follow the change.
// With udenfor given, a row with values in the group's weeks outside the employment's dates
// sets *udenfor and changes nothing. 1 when the employment had no row in the group yet.
int AssignPlanRowAnfo(Plan* plan, uint32_t anfo, uint32_t row, bool* udenfor);

// Modifier keys of a plan command.
struct PlanTaster {
    bool shift, ctrl, alt;
};
// Key V: for the staff rows chosen by the keys, the schedule candidate with the most lessons
// among those valid in the group's dates goes onto the row; a row without such a candidate is
// left as it is. Shows "Planer udenfor periode!" when rows were refused. True when an
// employment was newly linked to the group.
bool VippeMedarbejdere(Plan* plan, PlanTaster taster);

// What UM_PLAN_ADD_OBJ adds to the current plan group: kind 81 activity, 80 other activity,
// 82/83 employment, 'K' (75), 'M' (77); current the row under the cursor (0 none). True when a
// row was added or an employment assigned.
bool PlanAddObj(Plan* plan, uint32_t kind, uint32_t objekt, uint32_t current);
// Ctrl+D: a new staff row beside the current one with the next duplicate number; its index,
// 0 when the row is not a staff row.
uint32_t AddPlanDubletRow(Plan* plan, uint32_t current);

// Rebuilds the per-activity skph lists and PlanSkphTab under gPlanMutex.
void BuildPlanAktiSkphLists(Plan* plan);
// 1 when the activity runs in the period's weeks; else the ffpertab record is deleted and 0.
int KeepPertabForAktiPeriode(uint32_t tilUge, uint32_t akti, uint32_t ffpertab, uint32_t fraUge);

// Row lookups: the first matching row in Ens.ObjTab order, 0 none.
uint32_t FindPlanRowAnfo(const Plan* plan, uint32_t plangruppe, uint32_t anfo);
uint32_t FindPlanStaffRowForAkti(const Plan* plan, uint32_t akti);
uint32_t FindPlanStaffRowForAnfo(const Plan* plan, uint32_t anfo);
uint32_t FindPlanRowAktiAnfo(const Plan* plan, uint32_t akti);
uint32_t FindPlanStaffRowLinked(const Plan* plan, uint32_t akti);
uint32_t FindTwinPlanRow(const Plan* plan, uint32_t anfo, uint32_t kilde);
bool HasTwinPlanRow(const Plan* plan, uint32_t row);

// While one lives on this thread, the writers below mark the records they change and each of
// ffgrund, ffpertab and fftaltab is saved once when the outermost one ends, instead of the whole
// file after every row: for code that stores rows in a loop. What is stored is the same.
class PlanSaveBatch {
public:
    PlanSaveBatch();
    ~PlanSaveBatch();
    PlanSaveBatch(const PlanSaveBatch&) = delete;
    PlanSaveBatch& operator=(const PlanSaveBatch&) = delete;
};
// The table saved now, or at the end of this thread's batch when one is open.
void GemPlanTab(TabDef* def, TabData* data);

// Writers. The ffgrund record number written, 0 when nothing was written.
uint32_t SavePlanRowFfgrund(Plan* plan, uint32_t row, bool ogsaaTal);
uint32_t SavePlanRowFields(uint32_t row, Plan* plan);
void SavePlanRowNumbers(uint32_t row, Plan* plan);
void SavePlanRowPertab(uint32_t row, uint32_t periodeKol, Plan* plan, uint32_t ffpp, bool gem);
void SavePlanRowTaltab(uint32_t row, Plan* plan, uint32_t ugeKol, bool gem);
