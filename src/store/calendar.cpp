/*
 * Converts packed decimal dates to consecutive day counts, does the arithmetic there and converts
 * back. AddDays and WeekDayToDate go through DateToDay1900 and Day1900ToDate, whose plain
 * four-year leap cycle holds just for 1900-2099, while DaysInMonth, DaysBetween and WeekDay use
 * DateToDayNo with the full Gregorian rule. Week numbers come from DateToWeek, and HolidayCode
 * measures distances from EasterSunday. Nothing is remembered between calls. Many functions answer
 * 0 for input they cannot handle, so a caller must test for 0 before using the result as a date.
 */
#include "store/calendar.h"

#include <cstdio>
#include <cstring>

#include "platform/clock.h"
#include "platform/frontend.h"

namespace {

// Days of the months before month m (index m - 1), in a common and in a leap year.
constexpr int32_t kDaysBefore[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

// Subtracted from DaysBeforeYear(y + 1) for March ... December.
constexpr uint32_t kFromNextYear[10] = {306, 275, 245, 214, 184, 153, 122, 92, 61, 31};

constexpr uint32_t kFirstDate1900 = 19000001;
constexpr uint32_t kLastDate1900 = 20991231;
constexpr uint32_t kFirstWeek = 190001;
constexpr uint32_t kLastWeek = 209953;

uint32_t YearOf(uint32_t date) { return date / 10000; }
uint32_t MonthOf(uint32_t date) { return date / 100 % 100; }
uint32_t DayOf(uint32_t date) { return date % 100; }

// Weekday of a day number from 1900 (1 January 1900 was a Monday).
int WeekDay1900(int32_t day) { return (day - 1) % 7 + 1; }

// Day number from 1900 of the Monday of ISO week 1 of a year.
int32_t Week1Monday(uint32_t year)
{
    const int32_t j = DateToDay1900(year * 10000 + 101);
    const int g = WeekDay1900(j);
    // Week 1 holds the first Thursday. If 1 January falls on Monday to Thursday, its own week is
    // week 1; otherwise the next Monday starts it. In 2021 it was a Friday (g = 5), so j + 3 gives
    // 4 January.
    return g <= 4 ? j + 1 - g : j + 8 - g;
}

}  // namespace

uint32_t DaysBeforeYear(uint32_t year)
{
    const uint32_t p = year - 1;
    return 365 * year + p / 4 - p / 100 + p / 400;
}

bool IsLeapYear(uint32_t year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

bool IsValidDate(uint32_t date)
{
    const uint32_t y = YearOf(date), m = MonthOf(date), d = DayOf(date);
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1)
        return false;
    const int leap = IsLeapYear(y) ? 1 : 0;
    return static_cast<int32_t>(d) <= kDaysBefore[leap][m] - kDaysBefore[leap][m - 1];
}

uint32_t DateToDayNo(uint32_t date)
{
    const uint32_t y = YearOf(date), m = MonthOf(date), d = DayOf(date);
    if (m == 1)
        return DaysBeforeYear(y) + d;
    if (m == 2)
        return DaysBeforeYear(y) + 31 + d;
    if (m < 1 || m > 12)
        return 0;
    // Counting back from the start of the next year means that a leap day is already included, so
    // no leap test is needed: 1 March is 306 days before the next 1 January in every year.
    return DaysBeforeYear(y + 1) - kFromNextYear[m - 3] + d;
}

uint32_t DaysInMonth(uint32_t month)
{
    const uint32_t y = month / 100, m = month % 100;
    if (m < 1 || m > 12)
        return 0;
    const uint32_t next = m == 12 ? (y + 1) * 10000 + 101 : y * 10000 + (m + 1) * 100 + 1;
    return DateToDayNo(next) - DateToDayNo(month * 100 + 1);
}

uint32_t DaysBetween(uint32_t a, uint32_t b)
{
    const uint32_t x = DateToDayNo(a), y = DateToDayNo(b);
    return x > y ? x - y : y - x;
}

int WeekDay(uint32_t date)
{
    // The 5 aligns the count with Monday: 19000101 has day number 693961, and 693966 is divisible
    // by 7, which gives weekday 1.
    return static_cast<int>((DateToDayNo(date) + 5) % 7) + 1;
}

int WeeksInYear(uint32_t year)
{
    return static_cast<int>(WeekOfDate(year * 10000 + 1228) % 100);
}

uint32_t Today() { return TodayYmd(); }

int32_t DateToDay1900(uint32_t date)
{
    if (date < kFirstDate1900 || date > kLastDate1900)
        return 0;
    const int32_t y = static_cast<int32_t>(YearOf(date));
    const uint32_t m = MonthOf(date);
    if (m < 1 || m > 12)
        return 0;
    const int leap = (y - 1900) != 0 && (y - 1900) % 4 == 0 ? 1 : 0;
    // (y - 1901) / 4 truncates toward zero, so 1900 itself adds no leap day.
    return static_cast<int32_t>(DayOf(date)) + kDaysBefore[leap][m - 1] + 365 * (y - 1900) +
           (y - 1901) / 4;
}

uint32_t Day1900ToDate(int32_t day)
{
    if (day < 1 || day > 73049)
        return 0;
    uint32_t year;
    int32_t dayOfYear;   // 0-based
    if (day <= 365) {
        year = 1900;
        dayOfYear = day - 1;
    } else {
        // From 1901 on, every run of four years ends in a leap year (2000 included).
        const int32_t n = day - 366;
        const int32_t quad = n / 1461;
        int32_t rest = n % 1461;
        int32_t inQuad = rest / 365;
        // The last day of a leap year has rest 1460, and 1460 / 365 is 4. Without the cap, 31
        // December would become a day of the following year.
        if (inQuad > 3)
            inQuad = 3;
        rest -= inQuad * 365;
        year = 1901 + 4 * quad + inQuad;
        dayOfYear = rest;
    }
    const int leap = year != 1900 && year % 4 == 0 ? 1 : 0;
    uint32_t m = 1;
    while (m < 12 && dayOfYear >= kDaysBefore[leap][m])
        ++m;
    return year * 10000 + m * 100 + static_cast<uint32_t>(dayOfYear - kDaysBefore[leap][m - 1] + 1);
}

void DateToWeek(uint32_t date, uint32_t* week, int* weekday)
{
    uint32_t w = 0;
    int wd = 0;
    const int32_t c = DateToDay1900(date);
    if (c > 0) {
        wd = WeekDay1900(c);
        uint32_t y = YearOf(date);
        const int32_t monday = Week1Monday(y);
        // Days before the first Monday of week 1 belong to the year before: 20210101 becomes
        // 202053. This cannot happen in 1900, where 1 January is itself a Monday, so 1899 is never
        // looked up.
        if (c < monday) {
            --y;
            w = static_cast<uint32_t>((c - Week1Monday(y)) / 7 + 1);
        } else {
            w = static_cast<uint32_t>((c - monday) / 7 + 1);
            if (w == 53) {
                const int g = WeekDay1900(DateToDay1900(y * 10000 + 101));
                // A year has a week 53 just when 1 January is a Thursday, or a Wednesday in a leap
                // year. Otherwise these days open the next year: 20241230 first counts as week 53
                // and becomes 202501.
                if (!(g == 4 || (g == 3 && IsLeapYear(y)))) {
                    w = 1;
                    ++y;
                }
            }
        }
        w += y * 100;
    }
    if (week)
        *week = w;
    if (weekday)
        *weekday = wd;
}

uint32_t WeekOfDate(uint32_t date)
{
    uint32_t w;
    DateToWeek(date, &w, nullptr);
    return w;
}

int WeekDayOfDate(uint32_t date)
{
    int wd;
    DateToWeek(date, nullptr, &wd);
    return wd;
}

uint32_t AddDays(uint32_t date, int32_t n)
{
    const int32_t d = DateToDay1900(date);
    if (d == 0)
        return 0;
    return Day1900ToDate(d + n);
}

uint32_t WeekDayToDate(uint32_t week, int weekday)
{
    if (week < kFirstWeek || week > kLastWeek)
        return 0;
    const uint32_t y = week / 100;
    const int32_t ww = static_cast<int32_t>(week % 100);
    const int32_t j = DateToDay1900(y * 10000 + 101);
    const int g = WeekDay1900(j);
    // The term with g moves from 1 January to the Monday of week 1, and the final 8 cancels the
    // counting of week and weekday from 1. Week 202101, weekday 1, gives j + 3, which is 20210104.
    return Day1900ToDate(weekday + 7 * ww + j + (g > 4 ? 8 : 1) - g - 8);
}

uint32_t WeeksBetween(uint32_t to, uint32_t from)
{
    if (from < kFirstWeek || to > kLastWeek || to < from)
        return 0;
    uint32_t count = 0;
    while (to / 100 > from / 100) {
        count += to % 100;
        // Each turn counts the weeks of the later year and steps to the last week of the year
        // before, so years of 53 weeks come out right. From 202052 to 202102: 2, then 202053 -
        // 202052 + 1, together 4.
        to = WeekOfDate((to / 100 - 1) * 10000 + 1228);
    }
    // An impossible week number in `from` (week 60 ...) would make the count wrap.
    if (to < from) return 0;
    return count + to - from + 1;
}

uint32_t MonthsBetween(uint32_t from, uint32_t to)
{
    if (from < 190001 || to > 209912 || to < from)
        return 0;
    const int32_t years = static_cast<int32_t>(to / 100) - static_cast<int32_t>(from / 100);
    const int32_t months = static_cast<int32_t>(to % 100) - static_cast<int32_t>(from % 100);
    return static_cast<uint32_t>(12 * years + months + 1);
}

uint32_t YearsBetween(uint32_t last, uint32_t first)
{
    if (first < 1900 || last >= 2100 || last < first)
        return 0;
    return last - first + 1;
}

uint32_t NextDay(uint32_t date)
{
    uint32_t next = date + 1;
    if (IsValidDate(next))
        return next;
    // Reached when date + 1 is no date. 20240131 tries 20240201; for 31 December the month becomes
    // 13, which IsValidDate refuses, and the last line moves to 1 January.
    next = YearOf(date) * 10000 + (MonthOf(date) + 1) * 100 + 1;
    if (IsValidDate(next))
        return next;
    return (YearOf(date) + 1) * 10000 + 101;
}

uint32_t PreviousDay(uint32_t date)
{
    const uint32_t y = YearOf(date), m = MonthOf(date), d = DayOf(date);
    if (d > 1)
        return date - 1;
    if (m <= 1)
        return (y - 1) * 10000 + 1231;
    return LastDayOfMonth(y * 100 + m - 1);
}

uint32_t LastDayOfMonth(uint32_t month)
{
    const uint32_t m = month % 100;
    if (m < 1 || m > 12)
        return 0;
    return month * 100 + DaysInMonth(month);
}

uint32_t EasterSunday(uint32_t year)
{
    const int y = static_cast<int>(year);
    const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    // For 2024, h is 4, l is 5 and m is 0; 123 / 31 gives month 3 and 123 % 31 + 1 gives day 31,
    // hence 20240331.
    return year * 10000 + static_cast<uint32_t>(month * 100 + day);
}

int HolidayCode(uint32_t date)
{
    const uint32_t mmdd = date % 10000;
    if (mmdd == 101)
        return 1;
    if (mmdd == 1225)
        return 2;
    if (mmdd == 1226)
        return 3;
    // The movable holidays run from three days before Easter to 50 days after it, which stays
    // between March and June, so other months skip the Easter calculation.
    if (mmdd < 200 || mmdd > 700)
        return 0;
    const int32_t day = DateToDay1900(date);
    const int32_t easter = DateToDay1900(EasterSunday(YearOf(date)));
    if (day == 0 || easter == 0)
        return 0;
    if (day <= easter) {
        switch (easter - day) {
        case 0: return 6;
        case 2: return 5;
        case 3: return 4;
        default: return 0;
        }
    }
    switch (day - easter) {
    case 1: return 7;
    case 26: return 8;
    case 39: return 9;
    case 49: return 10;
    case 50: return 11;
    default: return 0;
    }
}

int DateHolidayCode(uint32_t date) { return HolidayCode(date); }

uint32_t HolidayYearStart(uint32_t date)
{
    const uint32_t y = YearOf(date);
    // 0430 is below 500 and 0501 above it, so 20240430 gives 20230501 and 20240501 gives itself.
    return (date % 10000 > 500 ? y : y - 1) * 10000 + 501;
}

uint32_t HolidayYearEnd(uint32_t date)
{
    return (HolidayYearStart(date) / 10000 + 1) * 10000 + 430;
}

std::string DateText(uint32_t date)
{
    // The longest text is ten characters and the closing zero: the remainders limit day and month
    // to two digits and year to four.
    char tekst[16];
    std::snprintf(tekst, sizeof tekst, "%02u-%02u-%04u", static_cast<unsigned>(DayOf(date)),
                  static_cast<unsigned>(MonthOf(date)), static_cast<unsigned>(YearOf(date) % 10000));
    return tekst;
}

bool ParseDateText(const char* text, uint32_t* date)
{
    if (!text) return false;
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const char* b = text;
    while (blank(*b)) ++b;
    const char* e = b + std::strlen(b);
    while (e > b && blank(e[-1])) --e;
    const size_t n = static_cast<size_t>(e - b);
    // The value of count digits at b + from; false when one of them is not a digit.
    const auto digits = [b](size_t from, size_t count, uint32_t* value) {
        uint32_t v = 0;
        for (size_t i = from; i < from + count; ++i) {
            if (b[i] < '0' || b[i] > '9') return false;
            v = v * 10 + static_cast<uint32_t>(b[i] - '0');
        }
        *value = v;
        return true;
    };
    uint32_t value = 0, d = 0, m = 0, y = 0;
    if (n == 8) {
        if (!digits(0, 8, &value)) return false;
    } else if (n == 10) {
        const char sep = b[2];
        if ((sep != '-' && sep != '.' && sep != '/') || b[5] != sep) return false;
        if (!digits(0, 2, &d) || !digits(3, 2, &m) || !digits(6, 4, &y)) return false;
        value = y * 10000 + m * 100 + d;
    } else {
        return false;
    }
    // The digits alone do not make a date: 31-02-2024 gets this far and is refused here, before
    // *date is written.
    if (!IsValidDate(value)) return false;
    *date = value;
    return true;
}

bool AcceptDateText(const char* text, uint32_t* date)
{
    if (ParseDateText(text, date)) return true;
    ShowMessageF("Fejl", UiIcon::Warning, "Ugyldig dato: %s", text ? text : "");
    return false;
}
