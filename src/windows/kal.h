// The month calendar without a window system: the keys on dates, the day a click picks, the
// shared view position a new date sets, the week rows of a month and what each day cell shows.
//
// The calendar (KalWndClass, windows/ui/kalwnd.h) shows the month of its date as a grid of
// days, one row per ISO week, with the week label in a first column.
#pragma once

#include <cstdint>

struct KeyRec;
struct ShortCutTab;

// Cell metrics: a day cell is 25 pixels wide, a row 12 pixels high; the grid starts at 3.
constexpr int kKalCellWidth = 2 * 8 + 9;
constexpr int kKalRowHeight = 11 + 1;
constexpr int kKalTop = 3;
// The height of the calendar's client area.
constexpr int kKalClientHeight = 91;
// The switch-field slot and object letter of the week label.
constexpr int kKalWeekSlot = 64;
constexpr char kKalWeekLetter = 'X';
// Text colours of Saturday and Sunday and of the other days; the holiday state is added.
constexpr int kKalWeekendColour = 14;
constexpr int kKalWeekdayColour = 16;
constexpr int kKalHolidayState = 6;

// The week column's width: the week label's layout (slot 64 of 'X'), without one room for
// "Uge 53".
int KalWeekColWidth();
// The week label's object: the week column (WeekToColumn) of the date's week, 0 outside the
// planning period.
int KalWeekColumn(uint32_t date);

// The weekday initials (weekday 1-7) and the month names (month 1-12, six characters).
const char* KalWeekdayInitials(int weekday);
const char* KalMonthName(int month);

// The date a key moves to: PgUp and PgDn the same day of the previous or next month (cut to
// that month's last day), Left and Right one day, Up and Down seven days, never before 1 January
// 1900 or after 31 December 2099. The date itself for any other key; *moves says whether the
// key is one of these (null allowed).
uint32_t KalKeyDate(uint32_t date, unsigned vk, bool* moves = nullptr);

// What a key does in the calendar at its date (a typed key, or one chosen in its shortcut
// list): Ctrl+F4 closes it, the context-menu key shows the shortcut list, a key that moves the
// date (KalKeyDate) to another day gives that day; any other key does nothing (F4 without Ctrl,
// and a moving key held at the ends, among them).
enum class KalGoer : uint8_t {
    Intet,
    Luk,
    Genveje,
    Dato,
};
struct KalTastSvar {
    KalGoer Goer = KalGoer::Intet;
    uint32_t Dato = 0;   // Dato: the new date
};
KalTastSvar KalTast(const KeyRec& k, uint32_t date);

// The number of week rows of the month yyyymm (4 to 6).
int KalWeekRows(uint32_t month);
// Row (1-based) and weekday column of a date in its month's grid.
int KalDayRow(uint32_t date);
// The day a click at x, y picks in the month of shown (weekColWidth: the week column's width).
uint32_t KalClickDate(uint32_t shown, int x, int y, int weekColWidth);

// Sets the shared view position from a date: before the period the Monday of its first week
// (weekday 1), after it the Sunday of its last week (weekday 7), else the date's week column
// and weekday. Tells the date pane (UM_SET_DATE) and every window (UM_VIEW_SYNC, wparam 1,
// except the calendar itself). The date shown: the date, or the end it was held to.
uint32_t KalSetViewPosition(uint32_t date, void* except);
// The date of the shared view position: the current weekday in the current week column.
uint32_t KalSharedDate();

// Preferred sizes; frame and caption are 0 for a hosted calendar.
int KalWidth(int available, bool hosted, int weekColWidth, int frameWidth);
int KalHeight(int available, bool hosted, int captionHeight, int frameHeight);

// What a day cell shows: its text colour and highlight state (the shown date 1 focused, 2 not;
// plus 6 for a public holiday on a weekday), and whether its row's week label is drawn with it
// (the first and last day of the month and every Monday).
struct KalDayLook {
    int x, y;        // the text's place
    int colour;
    int state;
    bool weekLabel;
};
KalDayLook KalDay(uint32_t date, uint32_t shown, bool focused, int weekColWidth);

// The places a day's drawing covers: its cell and, when it draws the week label, the label's
// band at the left of its row. Gives the number of rectangles (1 or 2).
struct KalRect {
    int left, top, right, bottom;
};
int KalDayRects(uint32_t date, int weekColWidth, KalRect out[2]);

// What to repaint when the shown date moves from `from` to `to`: the two days when the month
// stays (one when they are the same day), else the whole month.
struct KalRepaint {
    bool full;
    int count;
    uint32_t days[2];
};
KalRepaint KalRepaintFor(uint32_t from, uint32_t to);

// The calendar's shortcut list (its moving keys and Ctrl+F4), and whether an entry's key does
// something at the date (the list's probe).
ShortCutTab* KalGenveje();
bool KalShortcutApplies(uint32_t date, const KeyRec& key);
