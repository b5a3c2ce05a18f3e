/*
 * Checks the calendar functions and the reading of typed dates. The helpers first build a second
 * calendar from plain arithmetic; the sweep over 1900-2099 and the random week pairs compare the
 * store's functions with it, so an error shared by two store functions that undo each other still
 * shows. Fixed values then cover year ends, the limits where the functions give 0, Easter and
 * holidays, and the holiday year. Dates are numbers as yyyymmdd, weeks as yyyyww and months as
 * yyyymm. The last tests turn text into dates and back, and look at the message a refused text
 * gives.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <vector>

#include "store/calendar.h"
#include "support/recorder.h"

namespace {

// An independent calendar for checking: days from 1970-01-01 (proleptic Gregorian) by the
// well-known era algorithm, and ISO weeks from the ordinal day and the weekday.
int64_t CivilDays(int64_t y, unsigned m, unsigned d)
{
    // January and February count as the last months of the year before, so that a leap day falls
    // at the very end of the shifted year and moves no other month.
    y -= m <= 2;
    // Division rounds towards zero, so a negative year is first moved down: -1 becomes -400 and
    // gives era -1, keeping the year of the era within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of a year that starts on 1 March. April is month 1 there: (153 * 1 + 2) / 5 = 31, the
    // days of March before it.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in 400 years, and 719468 moves the zero to 1970-01-01: that
    // date gives 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

int IsoWeekday(int64_t days)   // 1970-01-01 was a Thursday
{
    // Day 0 gives 3 here and 4 on return, the Thursday, with Monday as 1 and Sunday as 7.
    int64_t r = (days + 3) % 7;
    // The remainder of a negative number is negative or zero: 1969-12-28 is day -4, gives -1, is
    // lifted to 6 and returns as 7, a Sunday.
    if (r < 0) r += 7;
    return static_cast<int>(r) + 1;
}

bool Leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int IsoWeeksOfYear(int y)
{
    // 53 weeks when 1 January is a Thursday, or a Wednesday in a leap year.
    int wd = IsoWeekday(CivilDays(y, 1, 1));
    // 1 January 2020 was a Wednesday in a leap year, so 31 December was a Thursday and the year
    // has 53 weeks.
    return (wd == 4 || (wd == 3 && Leap(y))) ? 53 : 52;
}

// ISO week as yyyyww.
uint32_t IsoWeek(int y, unsigned m, unsigned d)
{
    int ordinal = static_cast<int>(CivilDays(y, m, d) - CivilDays(y, 1, 1)) + 1;
    int wd = IsoWeekday(CivilDays(y, m, d));
    // Week number by the Thursday rule; the result may be 0 or one too many near a year end, which
    // the next two lines settle.
    int w = (ordinal - wd + 10) / 7;
    // 2021-01-03 is day 3 and a Sunday: (3 - 7 + 10) / 7 = 0, so it belongs to the last week of
    // 2020, 202053.
    if (w < 1) return static_cast<uint32_t>((y - 1) * 100 + IsoWeeksOfYear(y - 1));
    // 2024-12-30 is day 365 and a Monday: 374 / 7 = 53, but 2024 has 52 weeks, so the day is in
    // 202501.
    if (w > IsoWeeksOfYear(y)) return static_cast<uint32_t>((y + 1) * 100 + 1);
    return static_cast<uint32_t>(y * 100 + w);
}

unsigned MonthLength(int y, unsigned m)
{
    static const unsigned len[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12, as it indexes the table without a check.
    return m == 2 && Leap(y) ? 29 : len[m - 1];
}

}  // namespace

// Every day of 1900-2099: weeks, weekdays, the 1900 day count and stepping agree with the
// independent calendar, and converting a week and weekday back gives the same day.
TEST(Calendar, EveryDayFrom1900To2099AgreesWithIndependentIsoCalendar)
{
    // Subtracted below with 1 added, so that 1900-01-01 gets day number 1 and 0 stays free for no
    // date.
    const int64_t day0 = CivilDays(1900, 1, 1);
    // 0 means that no day has been seen yet: the first day of the sweep has no neighbour to step
    // from.
    uint32_t previous = 0;
    for (int y = 1900; y <= 2099; ++y) {
        for (unsigned m = 1; m <= 12; ++m) {
            for (unsigned d = 1; d <= MonthLength(y, m); ++d) {
                const uint32_t date = static_cast<uint32_t>(y) * 10000 + m * 100 + d;
                const int64_t civil = CivilDays(y, m, d);
                const uint32_t expectWeek = IsoWeek(y, m, d);
                const int expectWd = IsoWeekday(civil);

                uint32_t week = 0;
                int wd = 0;
                DateToWeek(date, &week, &wd);
                ASSERT_EQ(week, expectWeek) << date;
                ASSERT_EQ(wd, expectWd) << date;
                ASSERT_EQ(WeekDay(date), expectWd) << date;
                // Feeds back the week and weekday just computed, so the two conversions must be
                // each other's inverse also where the week belongs to another year than the date.
                ASSERT_EQ(WeekDayToDate(week, wd), date) << date;

                const int32_t n = DateToDay1900(date);
                ASSERT_EQ(n, civil - day0 + 1) << date;
                ASSERT_EQ(Day1900ToDate(n), date) << date;
                ASSERT_TRUE(IsValidDate(date)) << date;
                if (previous != 0) {
                    ASSERT_EQ(NextDay(previous), date) << previous;
                    ASSERT_EQ(PreviousDay(date), previous) << date;
                    // Compares neighbours and not a fixed number, so this holds wherever the day
                    // number has its zero; a gap or a repeat at a month or year end would fail.
                    ASSERT_EQ(DateToDayNo(date), DateToDayNo(previous) + 1) << date;
                }
                previous = date;
            }
            ASSERT_EQ(DaysInMonth(static_cast<uint32_t>(y) * 100 + m), MonthLength(y, m));
            ASSERT_EQ(LastDayOfMonth(static_cast<uint32_t>(y) * 100 + m) % 100, MonthLength(y, m));
        }
        ASSERT_EQ(WeeksInYear(static_cast<uint32_t>(y)), IsoWeeksOfYear(y)) << y;
    }
}

TEST(Calendar, WeeksBetweenCountsWeeksAcrossYears)
{
    // Against the independent count of Mondays between two dates, over pairs spread across
    // the whole range.
    uint32_t seed = 12345;
    // A small generator with a fixed seed, so a failing pair comes back on the next run. The
    // product wraps, which is defined for unsigned numbers, and the shift drops the low bits,
    // which repeat with short periods.
    auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    for (int i = 0; i < 3000; ++i) {
        // Day numbers run from 1 to 73049, the last being 2099-12-31.
        int32_t a = 1 + static_cast<int32_t>(next(73049));
        int32_t b = a + static_cast<int32_t>(next(5000));
        // b lies at most 4999 days after a and is cut off at the end of the range, so it stays a
        // valid day and not before a.
        if (b > 73049) b = 73049;
        uint32_t da = Day1900ToDate(a), db = Day1900ToDate(b);
        int64_t ca = CivilDays(da / 10000, da / 100 % 100, da % 100);
        int64_t cb = CivilDays(db / 10000, db / 100 % 100, db % 100);
        // Both dates move back to the Monday of their week; the difference is then a whole number
        // of weeks, whatever the weekdays were.
        int64_t mondayA = ca - (IsoWeekday(ca) - 1), mondayB = cb - (IsoWeekday(cb) - 1);
        // Both end weeks count, so two dates in the same week give 1.
        uint32_t expect = static_cast<uint32_t>((mondayB - mondayA) / 7 + 1);
        // The later week is the first argument; the other order gives 0, as the test of the limits
        // shows.
        ASSERT_EQ(WeeksBetween(WeekOfDate(db), WeekOfDate(da)), expect) << da << " " << db;
    }
}

TEST(Calendar, KnownValues)
{
    uint32_t week = 0;
    int wd = 0;
    // Chosen at the year ends, where the year of the week may differ from that of the date, and at
    // both ends of the supported range.
    const std::vector<std::tuple<uint32_t, uint32_t, int>> weeks = {
        {20210103, 202053, 7}, {20241230, 202501, 1}, {20150101, 201501, 4},
        {20201231, 202053, 4}, {19000101, 190001, 1}, {20991231, 209953, 4},
    };
    for (auto [date, w, d] : weeks) {
        DateToWeek(date, &week, &wd);
        EXPECT_EQ(week, w) << date;
        EXPECT_EQ(wd, d) << date;
        EXPECT_EQ(WeekOfDate(date), w);
        EXPECT_EQ(WeekDayOfDate(date), d);
    }
    EXPECT_EQ(WeekDayToDate(202001, 1), 20191230u);
    EXPECT_EQ(WeeksInYear(2020), 53);
    EXPECT_EQ(WeeksInYear(2022), 52);
    EXPECT_EQ(DaysInMonth(202402), 29u);
    EXPECT_EQ(DaysInMonth(202312), 31u);
    EXPECT_EQ(NextDay(20241231), 20250101u);
    EXPECT_EQ(PreviousDay(20240301), 20240229u);
    EXPECT_EQ(PreviousDay(20240101), 20231231u);
    // The earlier month comes first here, while WeeksBetween and YearsBetween take the later one
    // first. Both ends count: August to July is 12.
    EXPECT_EQ(MonthsBetween(202308, 202407), 12u);
    EXPECT_EQ(DateToDay1900(19000101), 1);
    EXPECT_EQ(DateToDay1900(20241301), 0);
    // The order of the dates does not matter, and just one end counts: from 28 February 2024 the
    // days are 29 February and 1 March.
    EXPECT_EQ(DaysBetween(20240301, 20240228), 2u);
    EXPECT_EQ(DaysBetween(20240228, 20240301), 2u);
    EXPECT_EQ(DaysBeforeYear(2024) + 1, DateToDayNo(20240101));
    EXPECT_EQ(AddDays(20240228, 2), 20240301u);
    EXPECT_EQ(AddDays(20240301, -2), 20240228u);
    // Weeks 31 to 53 of 2020 are 23, and weeks 1 to 30 of 2021 make it 53.
    EXPECT_EQ(WeeksBetween(202130, 202031), 53u);
    EXPECT_EQ(YearsBetween(2025, 2024), 2u);
    EXPECT_EQ(LastDayOfMonth(190002), 19000228u);
    EXPECT_EQ(LastDayOfMonth(200002), 20000229u);
}

TEST(Calendar, LimitsOfTheRanges)
{
    // Starting from 1 shows that a refused date writes zeros and does not just leave the variables
    // alone.
    uint32_t week = 1;
    int wd = 1;
    for (uint32_t date : {18991231u, 21000101u, 0u, 20241301u, 20240001u}) {
        DateToWeek(date, &week, &wd);
        EXPECT_EQ(week, 0u) << date;
        EXPECT_EQ(wd, 0) << date;
        EXPECT_EQ(DateToDay1900(date), 0) << date;
    }
    EXPECT_EQ(Day1900ToDate(0), 0u);
    // 200 years of 365 days and 49 leap days, as 1900 has none.
    EXPECT_EQ(Day1900ToDate(73049), 20991231u);
    EXPECT_EQ(Day1900ToDate(73050), 0u);
    EXPECT_EQ(WeekDayToDate(189952, 1), 0u);
    EXPECT_EQ(WeekDayToDate(209954, 1), 0u);
    EXPECT_EQ(WeekDayToDate(209953, 4), 20991231u);

    EXPECT_EQ(WeeksBetween(202401, 189952), 0u);
    EXPECT_EQ(WeeksBetween(210001, 202401), 0u);
    EXPECT_EQ(WeeksBetween(202101, 202060), 0u);   // an impossible start week never wraps
    EXPECT_EQ(WeeksBetween(202401, 202402), 0u);
    EXPECT_EQ(WeeksBetween(202401, 202401), 1u);
    EXPECT_EQ(MonthsBetween(189912, 202401), 0u);
    EXPECT_EQ(MonthsBetween(202401, 210001), 0u);
    EXPECT_EQ(MonthsBetween(202402, 202401), 0u);
    EXPECT_EQ(YearsBetween(2100, 2024), 0u);
    EXPECT_EQ(YearsBetween(2024, 1899), 0u);
    EXPECT_EQ(YearsBetween(2023, 2024), 0u);
    EXPECT_EQ(LastDayOfMonth(202400), 0u);
    EXPECT_EQ(LastDayOfMonth(202413), 0u);

    // Counting from no date gives no date (not a day early in 1900).
    EXPECT_EQ(AddDays(0, 5), 0u);
    EXPECT_EQ(AddDays(20991231, 1), 0u);
    EXPECT_EQ(AddDays(19000101, -1), 0u);
}

TEST(Calendar, EasterAndHolidays)
{
    // Includes years with Easter close to its earliest date, 22 March, and on its latest, 25
    // April.
    const std::vector<std::pair<uint32_t, uint32_t>> easter = {
        {1913, 19130323}, {1943, 19430425}, {2000, 20000423}, {2008, 20080323},
        {2011, 20110424}, {2019, 20190421}, {2024, 20240331}, {2025, 20250420},
        {2038, 20380425}, {2099, 20990412},
    };
    for (auto [year, date] : easter) EXPECT_EQ(EasterSunday(year), date) << year;

    // Codes 4 to 11 follow Easter. In 2024, with Easter on 31 March, code 9 is 39 days later and
    // code 11 is 50 days later; the 2025 rows show them moving along.
    const std::vector<std::pair<uint32_t, int>> codes = {
        {20240101, 1}, {20241225, 2}, {20241226, 3}, {20240328, 4}, {20240329, 5},
        {20240331, 6}, {20240401, 7}, {20240426, 8}, {20240509, 9}, {20240519, 10},
        {20240520, 11}, {20240330, 0}, {20240102, 0}, {20240327, 0}, {20241224, 0},
        {20250417, 4}, {20250418, 5}, {20250609, 11},
        // Easter outside the years of the day count is no holiday rather than Easter Sunday.
        {21000328, 0}, {18990402, 0},
    };
    for (auto [date, code] : codes) {
        EXPECT_EQ(HolidayCode(date), code) << date;
        EXPECT_EQ(DateHolidayCode(date), code) << date;
    }
}

TEST(Calendar, HolidayYear)
{
    // The holiday year runs from 1 May to 30 April, so 30 April 2024 still belongs to the one
    // begun in 2023.
    EXPECT_EQ(HolidayYearStart(20240430), 20230501u);
    EXPECT_EQ(HolidayYearEnd(20240430), 20240430u);
    EXPECT_EQ(HolidayYearStart(20240501), 20240501u);
    EXPECT_EQ(HolidayYearEnd(20240501), 20250430u);
    EXPECT_EQ(HolidayYearStart(20240101), 20230501u);
    EXPECT_EQ(HolidayYearStart(20241231), 20240501u);
}

// A typed date is read in its four forms and nothing else; a refused text leaves the date alone.
TEST(DateText, TypedDatesAreReadInTheFourFormsOnly)
{
    const struct {
        const char* text;
        uint32_t date;   // 0: refused
    } cases[] = {
        {"01-03-2025", 20250301}, {"29.02.2024", 20240229}, {"31/12/1999", 19991231},
        {"20250301", 20250301},   {"  15-08-2025\t", 20250815}, {"01-01-0001", 10101},
        // Not a date of the calendar.
        {"31-02-2025", 0}, {"29-02-2025", 0}, {"29-02-1900", 0}, {"00-01-2025", 0},
        {"01-13-2025", 0}, {"31-04-2025", 0}, {"20251301", 0},   {"00000000", 0},
        // Not one of the forms.
        {"", 0}, {"   ", 0}, {"1-3-2025", 0}, {"01-03-25", 0}, {"01-03.2025", 0},
        {"2025-03-01", 0}, {"01 03 2025", 0}, {"01,03,2025", 0}, {"2025031", 0},
        {"202503011", 0}, {"01-03-2025x", 0}, {"0l-03-2025", 0}, {"+1-03-2025", 0},
        {"01-03- 025", 0}, {"01-0 3-2025", 0},
    };
    for (const auto& c : cases) {
        // An arbitrary value that no case yields, so that a write on refusal would be seen.
        uint32_t date = 4711;
        EXPECT_EQ(ParseDateText(c.text, &date), c.date != 0) << '"' << c.text << '"';
        EXPECT_EQ(date, c.date != 0 ? c.date : 4711u) << '"' << c.text << '"';
    }
    uint32_t date = 4711;
    EXPECT_FALSE(ParseDateText(nullptr, &date));
    EXPECT_EQ(date, 4711u);
}

TEST(DateText, TheShownDateIsReadBackAndARefusedOneIsToldTheUser)
{
    // The years 1 and 9999 need the text to have a four-digit year: 10101 must be shown with its
    // leading zeros to be read back.
    for (uint32_t d : {20250301u, 19991231u, 10101u, 99991231u}) {
        uint32_t back = 0;
        EXPECT_TRUE(ParseDateText(DateText(d).c_str(), &back)) << DateText(d);
        EXPECT_EQ(back, d);
    }
    EXPECT_EQ(DateText(20250301), "01-03-2025");

    UiRecorder rec;
    uint32_t date = 0;
    EXPECT_TRUE(AcceptDateText("24.12.2025", &date));
    EXPECT_EQ(date, 20251224u);
    EXPECT_TRUE(rec.Boxes().empty());
    EXPECT_FALSE(AcceptDateText("31-02-2025", &date));
    // The refusal leaves the date accepted just before.
    EXPECT_EQ(date, 20251224u);
    const auto boxes = rec.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Fejl");
    EXPECT_EQ(boxes[0].text, "Ugyldig dato: 31-02-2025");
    EXPECT_EQ(boxes[0].buttons, UiButtons::Ok);
}
