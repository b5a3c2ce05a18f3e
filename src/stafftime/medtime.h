// The staff timesheet's portable half: its employments, months and lines, their order, the
// window's sizes and the position it publishes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Rewrites a Windows-1252 text for sorting the timesheet's lines: '*' becomes 255 and the
// digits 238-247, so digits and starred names come after letters; æ ø å Æ Ø Å become
// '{' '|' '}' '[' '\' ']', right after z and Z as the store's Danish order has them. Every
// other byte is left as it is.
void MedTimeSortKeyText(char* text, size_t len);

// The order of two timesheet lines: the week column as a number, then lines with a subject
// before lines without, then the activity's name followed by the subject's, both rewritten by
// MedTimeSortKeyText and compared as bytes.
struct MedTimeSortKey {
    int UgeKol = 0;
    bool MedFag = false;
    std::string Tekst;   // activity name + subject name, already rewritten
};
MedTimeSortKey MakeMedTimeSortKey(int ugeKol, bool medFag, const std::string& aktivitet, const std::string& fag);
bool operator<(const MedTimeSortKey& a, const MedTimeSortKey& b);

// One timesheet line.
struct MedTimeLinie {
    int UgeKol = 0;          // week column of the planning period
    uint32_t akti = 0;       // 0 for working-time lines
    uint32_t skfa = 0;       // subject, 0 for none
    char Art = 0;            // 'U' teaching, 'A' OVAK activity, 'a' time off in lieu, 'o' care day,
                             // a posting's Type, ' ' a week subtotal, 0 working time
    float Lektioner = 0;
    float Timer = 0;
    float ArbTimer = 0;      // registered working hours
};

// Appends the lines of the employment's events dated first ... last (clipped to the planning
// period): one per event, or one per activity with its share of the lessons when the event
// names several activities.
void MedTimeEventLines(uint32_t anfo, uint32_t fra, uint32_t til, std::vector<MedTimeLinie>* ud);
// Appends the lines of the employment's live postings of the month column (not deleted, not
// on a '+' activity); hours by the activity's minute norm for the weighted types.
void MedTimePostLines(uint32_t anfo, int mndKol, std::vector<MedTimeLinie>* ud);
// Appends a line of registered hours for every live working-time row of the employment's
// staff member dated first ... last (clipped to the planning period).
void MedTimeArbejdstidLines(uint32_t anfo, uint32_t fra, uint32_t til, std::vector<MedTimeLinie>* ud);
// The timesheet of the employment and month column: element 0 the grand total, then the
// sorted lines, lines of one week, activity, subject and kind added together, each week ended
// by its subtotal (kind ' '); from layout mode 2 on only the total and the week subtotals.
std::vector<MedTimeLinie> MedTimeBuildLines(uint32_t anfo, int mndKol, int layoutMode);

// The month columns the timesheet offers for an employment: its Fradato ... Tildato clipped to
// the planning period; the whole planning period without an employment or when nothing is left.
std::vector<int> MedTimeBuildMndTab(uint32_t anfo);
// The index in the list of the date's month; else 0 when the list is not empty and the date
// lies in the planning period; -1 otherwise.
int MedTimeMonthIndex(const std::vector<int>& mdr, uint32_t dato);
// A step of `step` months from index *ix (kept inside the list): the new index, and the date
// of the same day of month moved to a shown weekday inside the planning period.
uint32_t MedTimeMonthStep(const std::vector<int>& mdr, int* ix, int step, int dagIMaaned);

// The employments the timesheet steps through: live records (status 10-29) whose months
// Fradato ... Tildato include the date's month and whose group mask shares a bit with mask,
// sorted by staff member, then id.
std::vector<uint32_t> MedTimeBuildObjTab(uint32_t dato, uint32_t mask);

// Rows are 12 pixels high; the header holds the employment's row and the captions.
constexpr int kMedTimeRowHeight = 12;
constexpr int kMedTimeHeaderHeight = 26;
// The preferred width from the widths of the two line layouts (figures, identity): docked
// their sum + 4, free also the vertical scroll bar and the frames; the available width when
// that is reached, else at least 150.
int MedTimeWidth(int width58, int width57, int available, bool docked);
// The preferred height of a number of rows (7 in layout mode 2 and above): docked 12 x rows +
// 39, free 12 x rows + caption, title strip, header and scroll bar; the available height when
// that is reached, else at least 120.
int MedTimeHeight(int rows, int available, int layoutMode, bool docked);

// What the timesheet window shows: its employments, months, the shown date and the lines.
struct MedTimeModel {
    bool Docked = false;
    uint32_t GrpMask = 0x7fffffff;
    int LayoutMode = 0;
    std::vector<uint32_t> ObjTab;   // employments, in order
    int AktObj = -1;                // index in ObjTab, -1 none
    std::vector<int> MndTab;        // month columns
    int AktMnd = -1;                // index in MndTab, -1 none
    uint32_t Dato = 0;              // the shown date (yyyymmdd)
    int Dag = 0;                    // its day of month, kept over month steps
    std::vector<MedTimeLinie> Linier;   // [0] the grand total
    int AktLinie = 0;               // index in Linier

    uint32_t Anfo() const { return AktObj >= 0 && size_t(AktObj) < ObjTab.size() ? ObjTab[size_t(AktObj)] : 0; }
    int MndKol() const { return AktMnd >= 0 && size_t(AktMnd) < MndTab.size() ? MndTab[size_t(AktMnd)] : 0; }
};

// The shown date from the program's current date, remembering its day of month.
void MedTimeTakeDate(MedTimeModel* m);
// Employments, months and lines built again from the shown date and the anfo table's current
// record: that record is current when listed; with no current record the first listed one
// becomes current (and the table's); a record not listed leaves none current and no lines.
void MedTimeRebuild(MedTimeModel* m);
// Page Up / Page Down: the previous or next employment becomes current (and the table's),
// months and lines rebuilt. False when there is no further one.
bool MedTimeStepObject(MedTimeModel* m, int step);
// Left / Right: the previous or next month; the shown date the same day of month moved to a
// shown weekday within the planning period; lines rebuilt. False when there is no further one.
bool MedTimeStepMonth(MedTimeModel* m, int step);
// A click in the header at x of a header width wide: -1 (the previous month) in its left half,
// 1 (the next month) in its right half, 0 without a header.
int MedTimeHeadClickMonthStep(int x, int width);
// Up / Down: the previous or next line.
bool MedTimeStepLine(MedTimeModel* m, int step);
// The date the window publishes: the shown day in the current month, or past the grand total
// the current weekday of the current line's week; 0 when there is none.
uint32_t MedTimePublishDate(const MedTimeModel& m);
// Publishes the position: the employment becomes the anfo table's current record and the
// date the program's current date (week column and weekday). Gives the date, 0 for none.
uint32_t MedTimePublish(const MedTimeModel& m);
