// The steering tables of the plan grid: which value columns (whole plan, periods, weeks) and
// which rows of the current view the grid shows, the left and right columns of the switch-field
// layouts, the cursors that survive a rebuild, and the pixel arithmetic of columns of varying
// width. Positions are 1-based; 0 is "none".
#pragma once

#include <cstdint>

#include "planning/planmodel.h"

// Switch-field window slots of the three panes.
constexpr int kPlanSlotVaerdi = 111;   // value columns, letter '#'
constexpr int kPlanSlotVenstre = 112;  // row captions, the view's row letter
constexpr int kPlanSlotHoejre = 113;   // sum columns, letter '#'
// Pixels per character of the grid's text font.
constexpr int kPlanTegnBredde = 8;

// Panes of GetPlanColumnField and friends.
enum : int { kPlanRudeVenstre = 4, kPlanRudeVaerdi = 5, kPlanRudeHoejre = 6 };

// ---- Columns ------------------------------------------------------------------------------------

// Fills plan->PeriodeTab (1-based, PeriodeAntal entries) with every period of the plan group in
// record order, its weeks clamped to the planning period, and PeriodeSortTab with their indexes
// ordered by first week.
void BuildPeriodeTab(Plan* plan, uint32_t plangruppe);
// The allocation bound of the value columns: 1 plus, over the chosen plan groups, the largest
// sum over a group's periods of (its week count, at least 4) + 1.
uint32_t MaxPlanColumns(const Plan* plan);
// Shown value columns: per period 1, plus its weeks when it is unfolded; plus 1 in normal mode.
uint32_t CountShownPlanColumns(const Plan* plan);
// The value columns of the current plan group: the whole-plan column (normal mode), then per
// period (by first week) its period column and one week column per week.
void BuildPlanColumns(Plan* plan);
// StyrX and StyrXRev from the built columns: a folded period keeps only its period column.
// The number of shown columns.
uint32_t BuildPlanColumnSteering(Plan* plan);
// The left columns of the view's row-caption layout (view A keeps only its own kinds; others
// keep place and width with kind 0) and the right columns of the sum layout.
void BuildPlanLeftColumns(Plan* plan);
void BuildPlanRightColumns(Plan* plan);
// The right columns again, then the value columns, keeping the cursor on the same column.
void RebuildPlanColumns(Plan* plan);

// ---- Rows ---------------------------------------------------------------------------------------

// Sorts the rows by the view's keys and lists in StyrY the rows the view shows; unless
// countOnly, also fills StyrYRev and recomputes the header sums. The number of shown rows.
uint32_t BuildPlanRows(Plan* plan, bool countOnly);
// BuildPlanRows, keeping the cursor on the same plan row where it is still shown.
void RebuildPlanRows(Plan* plan);
// True when the row has planned or posted hours in a week of the group's range (an
// other-activity header: a non-zero SumTimer).
bool PlanRowHasWeekValues(uint32_t plangruppe, const Plan* plan, uint32_t row);

// ---- Cursors ------------------------------------------------------------------------------------

void ResetPlanLeftCursor(Plan* plan);
void ResetPlanRightCursor(Plan* plan);
// The value column (a column index, 0 none) is looked up again in the rebuilt StyrX: its shown
// position becomes current (1 when it is not shown), clamped; first visible 1.
void ResetPlanColumnCursor(Plan* plan, uint32_t column);
// The shown position of the plan row keep (a GrundTab index) when it is shown, else the
// position that was current; clamped, 1 when rows exist.
void ResetPlanRowCursor(Plan* plan, uint32_t keep);
void SelectPlanRow(Plan* plan, uint32_t pos);
void SelectPlanColumn(Plan* plan, uint32_t pos);
// The plan row (GrundTab index) of the shown row at the cursor; 0 none.
uint32_t CurrentPlanRow(const Plan* plan);
// The value column (column index) at the cursor; 0 none.
uint32_t CurrentPlanColumn(const Plan* plan);

// The current group's own row of the kind for the object (kinds 1, 13: the activity; 2, 9, 15,
// 35, 200: Medarbejder1); with a subject in views A and M the first staff row of that subject
// after it. A GrundTab index, 0 none; a row under a folded header is found too.
uint32_t FindPlanRowOfObject(const Plan* plan, uint32_t kind, uint32_t skfa, uint32_t objekt);
// Makes the found row current when it is shown (else the first row). Its shown position.
uint32_t SelectPlanRowOfObject(Plan* plan, uint32_t kind, uint32_t skfa, uint32_t objekt);
// The shown position in a steering whose item has the kind and, when index is not 0, is that
// item; 0 none.
uint32_t FindPlanRowOfKind(const GridScroll& styr, const uint32_t* kinds, uint32_t kind, uint32_t index);

// ---- Pixels -------------------------------------------------------------------------------------

struct SwtField;
// The layout column of a shown column of a pane; null beyond the pane.
const SwtField* GetPlanColumnField(uint32_t pos, const Plan* plan, int pane);
// Its width in pixels; 0 beyond the pane.
int GetPlanColumnWidth(uint32_t pos, const Plan* plan, int pane);
// The number of shown columns of a pane.
uint32_t PlanPaneColumnCount(const Plan* plan, int pane);
// Columns lie side by side with 1 pixel between them.
int PlanColumnStartPixel(const Plan* plan, uint32_t pos, int pane);
// The pixel width of the first n value columns (with the pixels between them).
int PlanColumnsPixelWidth(const Plan* plan, uint32_t n);
// The shown column under a pixel offset; the last column beyond it; 0 for a pane without columns.
uint32_t PlanColumnAtPixel(const Plan* plan, int pixel, int pane);
// Value columns from first on that fit whole into width pixels (at least 1 when one exists).
uint32_t PlanVisibleColumnCount(const Plan* plan, uint32_t first, int width);
// Moves the value pane's offset so that the current value column is fully visible; true when
// it moved.
bool ScrollPlanColumnsIntoView(Plan* plan, int paneWidth);
// Applies a scroll code to the value pane's pixel offset (see the scroll codes of kit/grid.h);
// pos is the thumb position of the thumb codes. True when the offset changed.
bool ScrollPlanColumns(int total, const Plan* plan, unsigned code, int* offset, int paneWidth, int pos);
// The value pane's total pixel width.
int PlanValueColumnsTotalWidth(const Plan* plan);
// A scroll message: horizontal scrolls the value pane, vertical the rows. First visible and
// visible count follow the offset. The repaint flags: 8 after a horizontal move, 0x10 after a
// vertical one, 0 when nothing moved.
int PlanScrollMessage(Plan* plan, bool horizontal, unsigned code, int pos, int paneWidth, int paneHeight);
