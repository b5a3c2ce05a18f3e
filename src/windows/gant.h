// The Gantt window's portable rules: its title, its object list, the chart line of every
// object (a thin bar over the object's period, a double bar over the weeks with events), the
// period check before scheduling, archiving, the window's preferred size, and the summary
// mode's column totals and explanation text.
//
// The chart lines are byte codes of the kit's fixed-pitch line font, one byte per week column
// of the planning period (0 = blank).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "store/dictionary.h"
#include "store/tabdata.h"

// Switch-field slots of the window: the footer line, the row layout, the week header, the
// summary columns (52 under the norm system for staff layouts 3 and 4) and the status strip.
constexpr int kGantFooterSlot = 33;
constexpr int kGantRowSlot = 34;
constexpr int kGantWeekHeadSlot = 35;
constexpr int kGantSumSlot = 73;
constexpr int kGantNormSumSlot = 52;
constexpr int kGantStatusSlot = 71;
// The staff holiday account's row layout.
constexpr int kGantFerieLayout = 6;

// Grid geometry.
constexpr int kGantWeekWidth = 8;
constexpr int kGantRowHeight = 11;
constexpr int kGantHeaderHeight = 35;
constexpr int kGantStatusStripHeight = 20;

// Chart codes: the thin period bar and the double event bar.
constexpr uint8_t kGantPeriodeEn = 0xB3;      // a period of one week
constexpr uint8_t kGantPeriodeStart = 0xC3;   // first week of the period
constexpr uint8_t kGantPeriodeInde = 0xC4;    // a week inside it
constexpr uint8_t kGantPeriodeSlut = 0xB4;    // last week of the period
constexpr uint8_t kGantBegEn = 0xBA;          // an event in the period's only week
constexpr uint8_t kGantBegStart = 0xCC;       // an event in its first week
constexpr uint8_t kGantBeg = 0xCD;            // an event in any other week
constexpr uint8_t kGantBegSlut = 0xB9;        // an event in its last week

// The window title by table type ('K', 'M', 'L') and active row layout.
const char* GantTitle(char type, int layout);

// The object list (1-based; entry 0 is 0): every live record (status 10..29) whose Fradato is
// not after the period's end, whose Tildato is not before its start and whose Gruppe shares a
// bit with the table's group selection; with firstPerStaff only the first such employment of
// each staff member. Sorted by the field sortField (the kit's record sort).
std::vector<uint32_t> GantBuildList(const TabDef* def, const TabData* data, bool firstPerStaff, int sortField);
// The same-course list: the live activities sharing the activity's non-zero course (uvfo_id),
// sorted as GantBuildList. Empty (entry 0 only) when the activity has no course.
std::vector<uint32_t> GantForloebListe(const TabDef* def, const TabData* data, uint32_t akti, int sortField);
// How many other live activities share the activity's course (the U key applies when > 0).
uint32_t GantAntalSammeForloeb(const TabDef* def, const TabData* data, uint32_t akti);
// How many of the status strip layout's `columns` a window of the type shows: none in a staff
// window (it has no strip); an activity window leaves out the last two (the lesson counts)
// when no activity has any Kursistlektioner or Elevlektioner.
int GantStatusColumns(char type, int columns, const TabDef* def, const TabData* data);
// The 1-based row of a record in the list; 1 when it is not listed (0 for an empty list).
uint32_t GantListRow(const std::vector<uint32_t>& list, uint32_t rec);

// The week columns of one record's period (WeekToColumn: 0 before, gAntalUger + 1 after).
struct GantPeriode {
    int MinStart = 0, MaxSlut = 0, Start = 0, Slut = 0;
};

// The period table and the chart lines of every record of a table.
struct GantBars {
    int Uger = 0;                          // week columns per line
    std::vector<GantPeriode> Periode;      // by record number
    std::vector<uint8_t> Linjer;           // Uger bytes per record
    const uint8_t* Linje(uint32_t rec) const { return Linjer.data() + size_t(rec) * size_t(Uger); }
    uint8_t Kode(uint32_t rec, int kolonne) const { return Linje(rec)[kolonne - 1]; }
};

// The period columns and the thin bars of every record, over gAntalUger week columns.
void GantBuildBars(const TabDef* def, const TabData* data, GantBars* bars);
// The double bars: every event row of every week of the period that is in use, not deleted
// and passes the events' status filter marks the week of its object (the row's activity,
// employment or room by the table's type).
void GantMarkEvents(char type, GantBars* bars);

// The check before scheduling an object from the cursor week column: passes when the column
// lies in the object's StartUge..SlutUge; refuses when that period lies wholly outside the
// planning period (in execute state telling the user); otherwise passes and, in execute state,
// moves the current week column to the object's first week inside the planning period.
bool GantPeriodeCheck(char type, const GantPeriode& p, int kolonne, bool execute);

// Starting scheduling an object from the cursor week column (Enter): every role proposal must
// be set, the period check pass and the object be one that events may be placed on. In execute
// state the current event is then made anew (lesson mode, ordinary registration, a new event)
// with the bell system of most events and the object with its proposed role, and its copy kept
// as the original; an activity whose event has no bell system is refused. Each refusal tells
// the user in execute state. True when the event editor may open.
bool GantStartSkemalaeg(char type, uint32_t rec, const GantPeriode& p, int kolonne, bool execute);

// Archives one object: its membership row is cleared, its archive byte set, and only that
// record's Gruppe written back (the rows of other objects are not written, so a membership
// changed elsewhere since the window filled its table stays). False for a missing record, and
// in a read-only copy (the user is told; nothing changes).
bool GantArchiveObject(char type, uint32_t rec, std::vector<std::array<uint8_t, 32>>* medlem);
// The cursor row after the object of row `row` left a list that had `count` rows: the same row,
// or the new last one when it was the last.
uint32_t GantRowAfterRemoval(uint32_t row, uint32_t count);

// The preferred width: the chart (or summary layout) width, the row pane, the vertical scroll
// bar, two frames and 6; at most the available width, at least 150.
int GantWidth(int chartWidth, int rowPaneWidth, int vScrollWidth, int frameWidth, int available);
// The preferred height: header, the kit's header strips, the status strip, 11 pixels per
// object, and the frames, caption and 63 (a hosted window: 2 instead); at most the available
// height, at least header + strips + status strip + 100.
struct GantHeightArgs {
    int strips = 0;          // the kit's header strips
    bool statusStrip = false;
    uint32_t objects = 0;
    int frameHeight = 0;
    int captionHeight = 0;
    bool hosted = false;
};
int GantHeight(const GantHeightArgs& a, int available);

// --- Summary mode ------------------------------------------------------------------------------

// The summary slot of a row layout: 52 under the norm system for layouts 3 and 4, else 73.
int GantSummarySlot(bool normsystem, int layout);
// A cell text's value: the first ',' read as '.', leading blanks skipped, the longest number
// at the start read independently of the process locale; 0 when there is none.
double GantCellValue(const std::string& text);
// A total written in a column's character width: a holiday column with one decimal
// ("%*u,%01u" in width - 2, the sign kept for a negative total), another column truncated to
// a whole number and right-aligned, '#' marks when it does not fit.
std::string GantSumText(double total, int width, bool holidayColumn);
// The totals of a summary layout's columns over the list, the texts as GantSumText writes
// them. cell gives the text of column j for a record; widths the columns' character widths.
// Holiday columns are the first five of the holiday account (slot 73, layout 6).
std::vector<std::string> GantSumColumns(const std::vector<uint32_t>& list, const std::vector<int>& widths,
                                        bool holidayAccount,
                                        const std::function<std::string(int, uint32_t)>& cell);
// The explanation under a summary: by table type and layout, the year settings and, for the
// holiday account, the holiday year (1 May to 30 April) holding the date pane's date.
std::string GantSumExplanation(char type, int layout, bool aktiSumPerAar, bool anfoSumPerAar, uint32_t paneDate);
// Whether moving the current week column from one column to another recomputes the sums:
// always in a staff window, else when the calendar year changes.
bool GantSumRecompute(char type, int fromColumn, int toColumn);
