// What the plan grid writes and in which colours: the captions of the three panes, the row
// labels, the value and sum cell texts with their number formats and font choice, the cell
// colours by row type, column kind, view, mode and status, the title strip and the window
// title, and the preferred window size. The painters (planning/ui) and the plan's CSV export
// use these; nothing here draws.
#pragma once

#include <cstdint>
#include <string>

#include "planning/planmodel.h"

// Palette indices of the plan grid.
enum : int {
    kPlanFarveLys = 0,          // whole-plan and period cells, week captions, title labels
    kPlanFarveAktuel = 1,       // current cell, active window
    kPlanFarveAktuelPassiv = 2, // current cell, inactive window
    kPlanFarveGraaTekst = 5,    // rows that cannot be planned here, not-live employments
    kPlanFarveAdvarsel = 8,     // computed budget, typed or rounded week value, over a limit
    kPlanFarveIkkePlanbar = 9,
    kPlanFarveSpredt = 10,      // values spread from a period; period cells in mode 0
    kPlanFarveUdenforAnfo = 15,
    kPlanFarveTekst = 16,
    kPlanFarveAktuelTekst = 17,
    kPlanFarveAktuelPassivTekst = 19,
    kPlanFarveLinje = 21,
    kPlanFarveRedigerbar = 30,
    kPlanFarvePeriode = 36,     // outside the planning period, period captions, hidden rows
    kPlanFarveSumPlanM = 39,
    kPlanFarveOverUnderM = 42,
    kPlanFarveHoved = 45,       // header, twin and posted rows
    kPlanFarveAnfoHoved = 46,   // employment headers; cells with posted hours
    kPlanFarveSkema = 47,       // "Fra Skema" rows
    kPlanFarveTimer = 48,       // rows in hours in views M and O
    kPlanFarveLukket = 49,      // weekdays closed in the activity's calendar
};

// Result bits of FormatPlanWeekCell.
constexpr int kPlanSmalSkrift = 1;
constexpr int kPlanFedSkrift = 2;

// A background and a text colour (palette indices).
struct PlanFarver {
    int baggrund;
    int tekst;
};

// ---- Numbers ------------------------------------------------------------------------------------

// Lessons in tenths: "%2d" of the whole lessons when whole, else the whole part and the tenths
// digit with one minus sign in front of a negative value.
std::string PlanLektionTekst(int32_t tiendedele);
// Hours rounded to decimals places: "%2d" without decimals, else "%d,%0*d" with one minus sign
// in front of a negative value.
std::string PlanTimeTekst(float timer, int decimaler);

// ---- Captions and labels ------------------------------------------------------------------------

std::string PlanLeftColumnCaption(const Plan* plan, uint32_t kind);
// The caption of value column k (a column index).
std::string PlanWeekColumnCaption(const Plan* plan, uint32_t k);
std::string PlanRightColumnCaption(uint32_t kind);
// Lines of a caption (1 + its line feeds); the text block is 13, 24 or 35 pixels high.
int PlanCaptionLines(const std::string& caption);

// The 1-based position of the group among the chosen plan groups; 0 when it is not among them
// or its record is deleted.
uint32_t PlanGruppeNumber(const Plan* plan, uint32_t plangruppe);
// The labels of a row: its header label (the activity), object label (by type) and subject
// label; empty when a record is missing or the type has none.
std::string PlanHeaderLabel(const Plan* plan, uint32_t row);
std::string PlanObjectLabel(const Plan* plan, uint32_t row);
std::string PlanSubjectLabel(const Plan* plan, uint32_t row);
// The label the left column of kind 22 shows for the row in the plan's view.
std::string PlanRowLabel(const Plan* plan, uint32_t row);
// The text of a left column of another kind than 21 and 22 (initials, budget, block); the
// layout column's width in characters.
std::string PlanLeftCellText(const Plan* plan, uint32_t kind, uint32_t row, int chars, bool* fed);

// ---- Cells --------------------------------------------------------------------------------------

// The text of value column k (a column index) in the row; the result's bits ask for the small
// font (1) and the semi-bold one (2). textFarve, when given, gets a text colour the cell asks
// for itself (else it is left).
int FormatPlanWeekCell(const Plan* plan, uint32_t k, uint32_t row, std::string* tekst, int* textFarve);
// The text of a right column of the given kind in the row; true asks for the small font.
// textFarve gets 16 or a warning colour.
bool FormatPlanSumCell(uint32_t row, const Plan* plan, uint32_t kind, std::string* tekst, int* textFarve);

// Colours of a cell that is not the current one (the painter uses 1/17 or 2/19 for that).
PlanFarver PlanLeftCellColours(const Plan* plan, uint32_t kind, uint32_t row);
PlanFarver PlanValueCellColours(const Plan* plan, uint32_t k, uint32_t row);
PlanFarver PlanRightCellColours(const Plan* plan, uint32_t kind, uint32_t row);
// The colour of each of the five weekday stripes of a week cell; false when no day is closed
// (no stripes are drawn).
bool PlanWeekdayStripes(const Plan* plan, uint32_t k, uint32_t row, int baggrund, int farver[5]);

// ---- Titles -------------------------------------------------------------------------------------

// The window caption by time mode and plan mode.
std::string PlanWindowTitle(const Plan* plan);
// The group text of the title strip: its name, or "%d-%s" with the owner for another
// installation's group; empty without a group. fremmed tells which.
std::string PlanTitleGroupText(const Plan* plan, bool* fremmed);
// "%d-%d" of the group's from and to dates; empty without a group.
std::string PlanTitlePeriodText(const Plan* plan);

// ---- Size ---------------------------------------------------------------------------------------

// Pixel width of a pane's columns: the widths plus 1 between each two.
int PlanPaneWidth(const Plan* plan, int pane);
// The preferred width for an offered one; extra: the frame, scroll bar and margins.
int PlanPrefWidth(const Plan* plan, int offered, int extra);
// The preferred height for an offered one; extra: caption strip, title strip, scroll bar and
// frame.
int PlanPrefHeight(const Plan* plan, int offered, int extra);
