/*
 * Works out dates and pixel positions for a month calendar, with dates as yyyymmdd numbers and
 * months as yyyymm. KalKeyDate is the one place where keys move a date; KalTast and
 * KalShortcutApplies both ask it, so typed keys and the shortcut list agree. Drawing and clicking
 * share the same cell metrics and must be changed together. KalSetViewPosition is the step that
 * reaches outside: it stores the shared date and then notifies the other windows.
 */
#include "windows/kal.h"

#include <algorithm>

#include "kit/switchfield.h"
#include "kit/wndlist.h"
#include "kit/keys.h"
#include "platform/frontend.h"
#include "platform/messages.h"
#include "store/calendar.h"
#include "store/period.h"

namespace {

constexpr uint32_t kFirstDate = 19000101;
constexpr uint32_t kLastDate = 20991231;

uint32_t MonthOf(uint32_t date) { return date / 100; }
int DayOf(uint32_t date) { return int(date % 100); }

// The same day in the month `delta` months away, cut to that month's last day; 0 outside.
uint32_t ShiftMonth(uint32_t date, int delta)
{
    // From 31 March 2024 one month back, m is 2 and the last day 29, giving 20240229. From
    // January, m becomes 0 and wraps to 12 of the year before.
    int y = int(date / 10000), m = int(date / 100 % 100) + delta;
    while (m < 1) m += 12, --y;
    while (m > 12) m -= 12, ++y;
    const uint32_t month = uint32_t(y * 100 + m);
    const uint32_t last = LastDayOfMonth(month);
    if (!last) return 0;
    const uint32_t d = std::min<uint32_t>(uint32_t(DayOf(date)), last % 100);
    const uint32_t r = month * 100 + d;
    // Zero tells KalKeyDate to stay on the date it has.
    return r >= kFirstDate && r <= kLastDate ? r : 0;
}

// Weekday (1-7) of the 1st of the month.
int FirstWeekday(uint32_t month) { return WeekDayOfDate(month * 100 + 1); }

}  // namespace

const char* KalWeekdayInitials(int weekday)
{
    // The escapes are the Latin-1 byte for ø, which keeps each entry at two bytes, as wide as the
    // blank fallback.
    static const char* const k[] = {"Ma", "Ti", "On", "To", "Fr", "L\xf8", "S\xf8"};
    return weekday >= 1 && weekday <= 7 ? k[weekday - 1] : "  ";
}

const char* KalMonthName(int month)
{
    static const char* const k[] = {"Jan.  ", "Feb.  ", "Marts ", "April ", "Maj   ", "Juni  ",
                                    "Juli  ", "Aug.  ", "Sep.  ", "Okt.  ", "Nov.  ", "Dec.  "};
    return month >= 1 && month <= 12 ? k[month - 1] : "      ";
}

uint32_t KalKeyDate(uint32_t date, unsigned vk, bool* moves)
{
    const int32_t day = DateToDay1900(date);
    const int32_t lastDay = DateToDay1900(kLastDate);
    int32_t n = day;
    uint32_t r = date;
    bool key = true;
    switch (vk) {
    case 0x21: r = ShiftMonth(date, -1); break;  // PgUp
    case 0x22: r = ShiftMonth(date, 1); break;   // PgDn
    case 0x25: n = day - 1; break;               // Left
    case 0x27: n = day + 1; break;               // Right
    // In the first seven days of the range a week back would fall below day 1, so the date stays.
    case 0x26: n = day > 7 ? day - 7 : day; break;  // Up
    case 0x28: n = day + 7; break;               // Down
    default: key = false; break;
    }
    // This reports the key, not a real move: at the ends of the range it is true while the date is
    // unchanged, so callers also compare the dates.
    if (moves) *moves = key;
    if (!key || day <= 0) return date;
    // The month keys leave their result in r and the day keys in n, so each needs its own range
    // check.
    if (vk == 0x21 || vk == 0x22) return r ? r : date;
    return n >= 1 && n <= lastDay ? Day1900ToDate(n) : date;
}

int KalWeekRows(uint32_t month)
{
    const uint32_t last = LastDayOfMonth(month);
    if (!last) return 0;
    // Adding 6 rounds up to whole weeks. A 31-day month starting on a Saturday gives (5 + 31 + 6)
    // / 7 = 6 rows.
    return (FirstWeekday(month) - 1 + DayOf(last) + 6) / 7;
}

// With the 1st on a Thursday, the 4th gives 6 / 7 + 1 = 1 and the 5th gives 7 / 7 + 1 = 2.
int KalDayRow(uint32_t date) { return (FirstWeekday(MonthOf(date)) - 1 + DayOf(date) - 1) / 7 + 1; }

uint32_t KalClickDate(uint32_t shown, int x, int y, int weekColWidth)
{
    const uint32_t month = MonthOf(shown);
    const int rows = KalWeekRows(month);
    if (!rows) return 0;
    const int lastDay = DayOf(LastDayOfMonth(month));
    const int lead = FirstWeekday(month) - 1;  // empty cells before the 1st
    // The band above the first week counts as row 1, and the clamp takes clicks below the grid to
    // the last row. For y = 40 the row is 37 / 12 = 3.
    int row = y < kKalTop + kKalRowHeight ? 1 : (y - kKalTop) / kKalRowHeight;
    row = std::clamp(row, 1, rows);
    const int gridLeft = weekColWidth + 4;
    // Column 0: left of the grid; 8: right of it.
    const int col = x < gridLeft ? 0 : std::min(8, (x - gridLeft) / kKalCellWidth + 1);
    // With the 1st on a Thursday lead is 3, so row 1 starts at -2 and row 2 at 5.
    const int monday = (row - 1) * 7 + 1 - lead;  // the day number of the row's Monday (may be < 1)
    int d;
    if (row == 1) {
        // Empty cells before the 1st pick the 1st; a click right of the grid picks the row's
        // Sunday.
        d = col == 0 ? 1 : col == 8 ? monday + 6 : std::max(1, monday + col - 1);
    } else if (row == rows) {
        // Empty cells after the month's end, and clicks to the right, pick the last day.
        d = col == 0 ? monday : col == 8 ? lastDay : std::min(lastDay, monday + col - 1);
    } else {
        d = col == 0 ? monday : col == 8 ? monday + 6 : monday + col - 1;
    }
    return month * 100 + uint32_t(std::clamp(d, 1, lastDay));
}

uint32_t KalSetViewPosition(uint32_t date, void* except)
{
    uint32_t week = 0;
    int weekday = 0;
    DateToWeek(date, &week, &weekday);
    const int column = WeekToColumn(week);
    uint32_t d = date;
    if (column <= 0) d = WeekDayToDate(ColumnToWeek(1), 1);
    else if (column > gAntalUger) d = WeekDayToDate(ColumnToWeek(gAntalUger), 7);
    // If the week cannot be turned back into a date, the date asked for is used as it is.
    if (!d) d = date;
    // The position is stored before the messages go out, so a receiver that reads the current date
    // gets the new one.
    SetCurrentDate(d);
    SendToTarget(UiTarget::DatePane, UM_SET_DATE, 0, intptr_t(d));
    BroadcastWndMsg(UM_VIEW_SYNC, 1, 0, except);
    return d;
}

uint32_t KalSharedDate() { return CurrentDate(); }

int KalWidth(int available, bool hosted, int weekColWidth, int frameWidth)
{
    const int w = std::max(150, weekColWidth + 183 + (hosted ? 0 : 2 * frameWidth));
    // The available width is applied last, so it can push the result below 150.
    return std::min(w, available);
}

int KalHeight(int available, bool hosted, int captionHeight, int frameHeight)
{
    return std::min(kKalClientHeight + (hosted ? 0 : captionHeight + 2 * frameHeight), available);
}

KalDayLook KalDay(uint32_t date, uint32_t shown, bool focused, int weekColWidth)
{
    KalDayLook l{};
    const int wd = WeekDayOfDate(date);
    // The text starts one pixel right of and below the cell's corner as KalDayRects computes it.
    l.x = weekColWidth + 5 + kKalCellWidth * (wd - 1);
    l.y = 4 + kKalRowHeight * KalDayRow(date);
    l.colour = wd >= 6 ? kKalWeekendColour : kKalWeekdayColour;
    l.state = date == shown ? (focused ? 1 : 2) : 0;
    // Weekend days get no holiday state. A focused shown holiday on a weekday has state 1 + 6 = 7.
    if (wd <= 5 && HolidayCode(date)) l.state += kKalHolidayState;
    l.weekLabel = wd == 1 || DayOf(date) == 1 || date == LastDayOfMonth(MonthOf(date));
    return l;
}

int KalWeekColWidth()
{
    const int w = SwtTotalWidth(kKalWeekLetter, kKalWeekSlot, SwtActiveSwitch(kKalWeekSlot, kKalWeekLetter));
    return w > 0 ? w : 6 * 8;
}

int KalWeekColumn(uint32_t date)
{
    uint32_t week = 0;
    int weekday = 0;
    DateToWeek(date, &week, &weekday);
    // A date that gives no week yields 0 without asking for a column.
    const int column = week ? WeekToColumn(week) : 0;
    return column >= 1 && column <= gAntalUger ? column : 0;
}

int KalDayRects(uint32_t date, int weekColWidth, KalRect out[2])
{
    // Only weekLabel is used from this, so the shown date and focus passed in do not matter.
    const KalDayLook l = KalDay(date, 0, false, weekColWidth);
    const int top = kKalTop + kKalRowHeight * KalDayRow(date);
    const int left = weekColWidth + 4 + kKalCellWidth * (WeekDayOfDate(date) - 1);
    // The cell's first pixel column and row are left out. With a week column of 48, a Tuesday in
    // row 2 gives 78, 28 to 102, 39.
    out[0] = KalRect{left + 1, top + 1, left + kKalCellWidth, top + kKalRowHeight};
    if (!l.weekLabel) return 1;
    out[1] = KalRect{4, top + 1, weekColWidth + 4, top + kKalRowHeight};
    return 2;
}

KalRepaint KalRepaintFor(uint32_t from, uint32_t to)
{
    KalRepaint r{};
    // A zero date on either side also asks for a full repaint.
    if (!from || !to || MonthOf(from) != MonthOf(to)) {
        r.full = true;
        return r;
    }
    r.days[r.count++] = from;
    if (to != from) r.days[r.count++] = to;
    return r;
}

namespace {

constexpr KeyRec Key(int ctrl, int key, const char* tast, const char* tekst)
{
    // KeyRec takes the description before the key's name, the reverse of this function's
    // parameters.
    return KeyRec{0, ctrl, 0, int(kWmKeyDown), key, 0, tekst, tast};
}

const KeyRec gKalTaster[] = {
    Key(0, kVkPageUp, "<PageUp>", "Gå til samme dag i forrige måned."),
    Key(0, kVkPageDown, "<PageDown>", "Gå til samme dag i næste måned."),
    Key(0, kVkLeft, "<Venstre pil>", "Gå til forrige dag."),
    Key(0, kVkRight, "<Højre pil>", "Gå til næste dag."),
    Key(0, kVkUp, "<Pil op>", "Gå en uge tilbage."),
    Key(0, kVkDown, "<Pil ned>", "Gå en uge frem."),
    Key(-1, kVkF4, "<Ctrl> + <F4>", "Luk fokus vindue."),
    KeyRec{0, 0, 0, 0, 0, 0, nullptr, ""},
};
ShortCutTab gKalGenveje{0, gKalTaster};

}  // namespace

ShortCutTab* KalGenveje() { return &gKalGenveje; }

KalTastSvar KalTast(const KeyRec& k, uint32_t date)
{
    KalTastSvar svar;
    // F4 is settled here with or without Ctrl; without it the answer stays Intet.
    if (k.Key == kVkF4) {
        if (k.Ctrl) svar.Goer = KalGoer::Luk;
        return svar;
    }
    if (k.Key == kVkApps) {
        svar.Goer = KalGoer::Genveje;
        return svar;
    }
    bool moves = false;
    const uint32_t to = KalKeyDate(date, unsigned(k.Key), &moves);
    if (moves && to && to != date) {
        svar.Goer = KalGoer::Dato;
        svar.Dato = to;
    }
    return svar;
}

bool KalShortcutApplies(uint32_t date, const KeyRec& key)
{
    if (key.Key == kVkF4) return key.Ctrl != 0;
    bool moves = false;
    const uint32_t to = KalKeyDate(date, unsigned(key.Key), &moves);
    // PgDn in December 2099 is a moving key but leaves the date where it is, so its entry does not
    // apply.
    return moves && to != date;
}
