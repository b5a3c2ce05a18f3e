// The staff timesheet's portable half: the order of its lines.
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
