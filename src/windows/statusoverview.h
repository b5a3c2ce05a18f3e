// The status overviews' portable half: which status code an event or a posting counts under,
// the count table of an overview (codes by week or month column, with each code's first and
// last counted column), the filter keys of a focused overview (switching a row on or off, the
// refusals, the main window's title, the rebuild broadcast) and the dates and columns the
// postings overview ('B') follows the current week by.
//
// The kinds: 'S' event status (weeks), 'F' the server's error codes of events (weeks), 'B'
// posting status and errors (months). The filter fields themselves and ResetStatusFilter live
// in timetable/statusfilter.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "timetable/begstatus.h"

struct TabData;

// Codes 1..99 have rows; the count table keeps 100 counts per column (code 0 unused).
constexpr int kStatusKoder = 100;

// The kind's code table ('S' kBegStatusTab, 'F' kBegFejlTab, 'B' kPostStatusTab); null for
// another letter.
const KodeTekst* StatusKodeTekstTab(char kind);
// The rows of the kind (entries of its table before the ending pair); 0 for another letter.
int StatusRowCount(char kind);
// The code of row 1.. of the kind; 0 outside.
int StatusRowCode(char kind, int row);
// The window caption: " Statusoversigt begivenheder", " Fejloversigt skemabegivenheder",
// " Statusoversigt posteringer"; "" for another letter.
const char* StatusCaption(char kind);

// The codes an event row counts under, written to koder; returns how many (0: not counted).
// Only in-use head rows are classified (the caller checks Forste); a row with Status 0 counts
// nowhere. Foreign rows and the central edition give 80; deleted 90 or 91; an error gives 4 and,
// below 100, also its own code; else 1 central, 3 sent, 2 local.
int StatusEventCodes(uint32_t status, uint8_t ejer, uint8_t fejl, int koder[2]);
// The code a posting counts under (the same rules, an error below 100 only in its own row, one
// of 100 or more nowhere); 0 when it is not counted.
int StatusPostingCode(uint8_t status, uint8_t ejer, uint8_t fejl);

// The count table of one overview.
struct StatusCounts {
    char kind = 'S';
    int columns = 0;                       // weeks ('S', 'F') or months ('B') of the period
    std::vector<uint32_t> counts;          // (columns + 1) x 100; column x 100 + code
    int firstColumn[kStatusKoder] = {};    // first / last column with a count, 0 when none
    int lastColumn[kStatusKoder] = {};

    // The count of a code (1..99) in a column (0 the row total); 0 outside the table.
    uint32_t Count(int column, int code) const;
    uint32_t Total(int code) const { return Count(0, code); }
};

// Adds the head rows of one week's event table to column `column`.
void StatusCountEvents(StatusCounts* c, int column, const TabData* week);
// Adds every posting of one month's table to column `column`.
void StatusCountPostings(StatusCounts* c, int column, const TabData* month);
// Recounts the whole table for c->kind over the loaded planning period: zeroed table of
// (n + 1) x 100, every column counted, then the totals and the first and last columns.
void StatusBuildCounts(StatusCounts* c);

// The marker of a code's row for the visible columns first..last: ':' when the code has counts
// right of the last visible column, '=' when it also has some left of the first, ';' when only
// left, ' ' otherwise.
char StatusMarker(const StatusCounts& c, int code, int firstVisible, int lastVisible);

// The main window's title while a row of the kind is switched on ("KARV-skema - [ Viser kun '"
// text "' i skema+gantkort ]" for 'S' and 'F', "' i postering ]" for 'B').
std::string StatusFilterTitle(char kind, const char* text);

// The filter fields and row marker of a kind.
uint8_t* StatusRowMarker(char kind);

// What a key of a focused overview did (SetStatusFilter).
enum class StatusFilterUdfald {
    Intet,      // a key without a filter action, or Delete on a row that is not switched on
    Afvist,     // switching on refused with a warning box; nothing changed
    Taendt,     // the row is switched on
    Slukket,    // the kind's filter is switched off
    Kolonner,   // Left / Right: repaint the columns
    Raekker,    // Up / Down: repaint the rows
};
struct StatusFilterSvar {
    StatusFilterUdfald udfald = StatusFilterUdfald::Intet;
    // Enter only: the key to simulate on the main window (0 none), with Ctrl held or not.
    int tast = 0;
    bool ctrl = false;
};

// The filter keys (virtual-key codes) of a focused overview of the kind whose current row is
// `row` (1-based). Enter and Insert switch the row on (refusals captioned "Søg status": an empty
// row, row 4 of 'S', the codes 90 and 91), clearing every filter first, setting the kind's
// field, marker and the title; Enter also names the window key to simulate. Delete switches
// off when the row is the kind's switched-on row, Escape always; switching off clears the
// kind's set and markers (both event overviews' for 'S' and 'F') and gives the main window its
// own title back. Every change is broadcast as UM_DATA_REBUILD.
StatusFilterSvar SetStatusFilter(char kind, int vk, int row, const StatusCounts& counts);

// The object kind to open for an event code of the current week: 1 activities, 2 staff, 3 rooms,
// 0 none (the first local, unsent, undeleted head row with the code decides).
int StatusFindWindowSet(int code);

// 'B': the day of month kept from a date (above 31 gives 28).
int StatusKeptDay(uint32_t date);
// 'B': the date of a month (yyyymm) with the kept day, clamped to the month's last day.
uint32_t StatusMonthDate(uint32_t month, int keptDay);
// The current column of a kind: 'S', 'F' the current week column; 'B' the month column of the
// current week's date on the current weekday (1 when that is not in the period).
int StatusCurrentColumn(char kind);
// 'B' after a move: the week column and weekday of the month column's date with the kept day;
// a week before the period gives its first week on Monday, after it its last on Sunday.
void StatusMonthWeek(int monthColumn, int keptDay, int* weekColumn, int* weekday);
