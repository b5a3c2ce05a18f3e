// Small operations of the plan shared by the plan window and its side windows: plan-record
// deletion and the change mark, plan-group memberships (ffpgrel), validity and period tests,
// row and record lookups, weekday masks and counts, the spreading sums, the plan's date
// range, folding, and the selection lists' choice.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct GridScroll;
struct Plan;
struct TabDef;
struct TabData;

// ---- Plan records ---------------------------------------------------------------------------

// Deletes a record of a plan table: a record in the current export file (bit 0x10, also status
// 30) stays as it is; one the server knows (bit 0x20, or status 0 with a positive Id) gets
// 0x48 added; otherwise one with bit 0x40 or without an Id is freed. The record's block is
// marked changed except in the first case. Returns the record number when the record stays,
// 0 when it was freed (also for a number outside 1 .. count - 1).
uint32_t DeleteTabRecord(uint32_t rec, const TabDef* def, TabData* data);
// The pending plan changes go to 1 when they were 0, and the installation pane is repainted.
void MarkInsStatusChanged();

// ---- Plan-group memberships -----------------------------------------------------------------

// The first live link of the group (any group for 0) whose activity ('K') or employment ('M')
// slot holds the object; 0 when none. Links of any owner count.
uint32_t FindFfpgrel(uint32_t plangruppe, uint32_t objekt, char kind);
// Per employment record: whether a live link of the group (any group for 0) holds it; one
// pass over the links, for questions asked of every employment.
std::vector<char> PlanGruppeAnfoLinks(uint32_t plangruppe);
// The record AddFfpgrel would reuse: an own deleted link of the group and object that is not in
// the export file, else an own live link of the group with this kind's slot empty; 0 none.
uint32_t FindReusableFfpgrel(uint32_t plangruppe, uint32_t objekt, char kind);
// Links the object to the group in a reused or new record (Status 0x40, owner gInsNr); the
// record number, 0 for object 0 or when no record can be had.
uint32_t AddFfpgrel(uint32_t plangruppe, uint32_t objekt, char kind);
// Removes the object from every own live link of the group: a link with its other slot filled
// keeps it, others are deleted (DeleteTabRecord). True when a link was found.
bool DeleteFfpgrel(uint32_t plangruppe, uint32_t objekt, char kind);
// The link of the employment to the group, made when missing.
uint32_t EnsureAnfoInPlanGruppe(uint32_t anfo, uint32_t plangruppe);
// Removes the link when there is one.
void UnlinkFromPlanGruppe(char kind, uint32_t plangruppe, uint32_t objekt);
// UnlinkFromPlanGruppe for many (plan group, object) pairs of one kind, sorted, in one pass
// over the links.
void UnlinkAllFromPlanGruppe(char kind, const std::vector<std::pair<uint32_t, uint32_t>>& par);

// ---- Validity and period tests (record numbers, dates yyyymmdd) -----------------------------

bool IsChosenPlanGruppe(const Plan* plan, uint32_t plangruppe);
bool AktiOverlapsRange(uint32_t akti, uint32_t fra, uint32_t til);
bool AnfoInPlanGruppePeriode(uint32_t anfo, uint32_t plangruppe);
bool AktiValidInPeriode(uint32_t akti, uint32_t fra, uint32_t til);
bool AnfoValidInPeriode(uint32_t anfo, uint32_t fra, uint32_t til);
bool IsAktiPlanable(uint32_t akti);
bool AktiBelongsToPlanGruppe(uint32_t akti, uint32_t plangruppe);
bool IsPlanHoldAkti(uint32_t til, uint32_t akti, uint32_t fra, uint32_t plangruppe);
bool IsPlanAnfo(uint32_t til, uint32_t fra, uint32_t anfo, uint32_t plangruppe);
// Whether the period (ffpp) is a live period of the group inside the group's dates.
bool PpBelongsToPlanGruppe(uint32_t plangruppe, uint32_t ffpp);
// Weeks of the period inside the planning period; 0 for no period.
uint32_t PpWeekCount(uint32_t ffpp);
uint32_t CountPlanGruppePerioder(uint32_t plangruppe);
// Whether a week record (fftaltab PlanStatus) may be changed by typing or spreading: 0 or one
// of the typed and spread bits.
bool PlanCelleAaben(uint32_t planStatus);

// ---- Lookups --------------------------------------------------------------------------------

// The first row in row order of the group and activity; 0 none.
uint32_t FindPlanRowAkti(const Plan* plan, uint32_t plangruppe, uint32_t akti);
// The row of the group, activity and subject with Dublet 0; 0 none.
uint32_t FindPlanSkfaRow(const Plan* plan, uint32_t plangruppe, uint32_t akti, uint32_t skfa);
// The live skph record of the pair; 0 none.
uint32_t FindSkph(uint32_t akti, uint32_t skfa);
// Marks every skph record of the activity in PlanSkphTab; their number.
uint32_t MarkPlanSkphOfAkti(Plan* plan, uint32_t akti);
// The highest Dublet of the staff rows of the group, activity and subject + 1 (at least 1).
uint32_t NextPlanDublet(const Plan* plan, uint32_t plangruppe, uint32_t akti, uint32_t skfa);
// Every matching row with a Dublet above the removed one moves down by one.
void RenumberPlanDublets(Plan* plan, uint32_t plangruppe, uint32_t fjernet, uint32_t akti, uint32_t skfa);
// The object of a row in a view: the activity of header and staff rows in views A and O, the
// Medarbejder1 of employment, hours, posted and schedule-only rows and of every row in view M;
// rows of another installation as their own types.
uint32_t PlanRowObject(const Plan* plan, uint32_t row);
// The same for the current row (StyrY's current shown position).
uint32_t CurrentPlanRowObject(const Plan* plan);

// ---- Weekday masks and counts (bits 0..4: Monday..Friday) -----------------------------------

uint32_t AnfoClosedWeekdays(uint32_t anfo, uint32_t uge);
uint32_t AktiClosedWeekdays(uint32_t akti, uint32_t uge);
uint32_t PlanClosedWeekdays(uint32_t uge);
int AnfoWeekdayCount(uint32_t anfo, uint32_t uge);
int AktiWeekdayCount(uint32_t akti, uint32_t uge);
int PlanWeekdayCount(uint32_t uge);
uint32_t AktiCalendarClosedWeekdays(uint32_t akti, uint32_t uge);
int AktiCalendarClosedCount(uint32_t akti, uint32_t uge);
// Working days of a week for a row: staff rows the smallest of the activity's calendar, its
// dates and the employment's dates; hours rows 1 when the week's Wednesday lies in both
// periods, else 0; other rows 5.
int PlanRowWeekdayCount(uint32_t type, uint32_t uge, uint32_t anfo, uint32_t akti);

// ---- Spreading sums -------------------------------------------------------------------------

// Over the weeks of a period (PeriodeTab index): adds the stored Lektioner and Timer of typed
// week records, and returns the weeks with working days for the row that are not typed.
uint32_t SumPeriodeSpreadWeeks(uint32_t periode, const Plan* plan, uint32_t row, uint32_t* lektioner, float* timer);
// Over the week columns of the group's range that lie in one of the plan's periods: adds the
// stored Lektioner and Timer of the typed or period-spread weeks, and returns the other weeks
// with working days for the row and no record in the export file (the weeks that take a share
// of a whole-plan "max" value); 0 for no plan group.
uint32_t SumGruppeSpreadWeeks(uint32_t plangruppe, const Plan* plan, uint32_t row, uint32_t* lektioner,
                              float* timer);

// ---- Date range -----------------------------------------------------------------------------

void SetPlanDateRange(uint32_t fra, Plan* plan, uint32_t til);

// ---- Folding --------------------------------------------------------------------------------

// Item kinds: header row types (1, 9, 13, 22), 200 schedule-only rows, 31 whole-plan and 32
// period columns. item is a row index (rows) or a value column (columns).
bool IsPlanItemFolded(uint32_t item, uint32_t kind, const Plan* plan);
void SetPlanItemFolded(uint32_t kind, uint32_t item, Plan* plan, bool unfolded);
void TogglePlanItemFold(uint32_t kind, uint32_t item, Plan* plan);
// For items[0..n-1] with their kinds: when all are folded all are unfolded, else all folded.
void SetPlanGroupFold(const std::vector<uint32_t>& items, const std::vector<uint32_t>& kinds, Plan* plan);

// ---- Selection lists ------------------------------------------------------------------------

// Live, not archived, overlapping the current group, name not beginning with "*" and Type
// "OVAK"; sorted by the activity table's first field.
std::vector<uint32_t> ListPlanAkti(const Plan* plan);
// Live, not archived, overlapping the current group and (unless alle) linked to it; sorted by
// the employment table's first field.
std::vector<uint32_t> ListPlanAnfoByName(const Plan* plan, bool alle);

// Which list the plan window's selection opens for a row type and view.
struct PlanValgValg {
    bool aabnes;       // false: nothing opens
    char liste;        // 'M' employments, 'K' activities
    bool alle;         // all valid employments, not only linked ones
    bool oevrige;      // the other activities (view O)
    int sortKolonne;   // 46, 115, 0
    int mode;          // 0, 2, 10000
};
// aktiLive: whether the current row's activity is live (view O opens nothing otherwise);
// switchAlle: layout switch 1 is active for object M in the slot of the list.
PlanValgValg PlanValgChoice(char view, uint32_t rowType, bool aktiLive, bool switchAlle);

// The lessons of the employment among the row's schedule teachers (Plan::SkemaAnfoTab); 0
// when it is not one or there is no table.
uint32_t SkemaLektionerForAnfo(const Plan* plan, uint32_t row, uint32_t anfo);
// ListPlanAnfoByName after the schedule teachers of the current group are computed; in view A
// ordered by the lessons on the current row, most first (equal ones by name).
std::vector<uint32_t> ListPlanAnfo(Plan* plan, bool alle);

// ---- Stored period values -------------------------------------------------------------------

// A live ffpertab record of the ffgrund record whose period overlaps the weeks of the given
// period (ffpp); 0 none.
uint32_t FindPertabForPeriode(uint32_t ffpp, uint32_t ffgrund);
// The same among the periods of other plan groups than the given period's.
uint32_t FindOtherGruppePertab(uint32_t ffpp, uint32_t ffgrund);

// ---- Steering --------------------------------------------------------------------------------

// The nearest shown position above / below pos in the steering whose item (order[ObjTab[p]])
// has the kind (kinds[item]); 0 none.
uint32_t FindPrevPlanRowOfType(uint32_t pos, uint32_t kind, const GridScroll& styr, const uint32_t* order,
                               const uint32_t* kinds);
uint32_t FindNextPlanRowOfType(uint32_t pos, uint32_t kind, const GridScroll& styr, const uint32_t* order,
                               const uint32_t* kinds);

// Folds the current row's header (a header row itself; a staff, hours, posted or schedule-only
// row the header it is summed into); with alle every header of the shown rows together. The
// header to make current (0 none); the window rebuilds its rows.
uint32_t FoldPlanRows(Plan* plan, bool alle);
// Folds the current value column's period (a week column: its period's column); with alle, or
// from the whole-plan column with alleFraHelePlan, every period together. The period column to
// make current (0 none); the window rebuilds its columns.
uint32_t FoldPlanPerioder(Plan* plan, bool alle, bool alleFraHelePlan);

// The text of column n of a plan list's switch-field layout for a record; a reference field
// shows the first field of the record it refers to.
std::string PlanSwtFormatCell(int slot, char letter, int sw, int n, const TabDef* def, const TabData* data,
                              uint32_t rec);
