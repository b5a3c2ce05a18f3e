#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/profile.h"
#include "store/calendar.h"
#include "shell/settings.h"
#include "store/period.h"
#include "support/recorder.h"
#include "support/temp_dir.h"

namespace {

// A data folder with its own ini\karv.ini; today fixed to a Wednesday.
class PeriodTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gIniFil = dir_.File("ini") + "/karv.ini";
        ASSERT_TRUE(CreateFolder(dir_.File("ini")));
        SetTodayForTest(20241016);
        gMarkerHellig = 0;
    }
    void TearDown() override
    {
        SetTodayForTest(0);
    }
    // A null value removes the key, so that its default applies.
    void Ini(const char* section, const char* key, const char* value)
    {
        const bool written = IniWriteString(section, key, value, gIniFil);
        if (value) {
            ASSERT_TRUE(written);
        }
    }
    void Period(uint32_t fra, uint32_t til, uint32_t las = 0)
    {
        ASSERT_EQ(SetPlanningPeriod(las ? las : fra, til, fra), 0) << fra << "-" << til;
    }

    TempDir dir_;
    UiRecorder ui_;
    SettingsScope settings_;
};

TEST_F(PeriodTest, SchoolYearValues)
{
    Period(20240801, 20250731, 20240901);
    EXPECT_EQ(gFraUge, 202431u);
    EXPECT_EQ(gTilUge, 202531u);
    EXPECT_EQ(gFraMd, 202408u);
    EXPECT_EQ(gTilMd, 202507u);
    EXPECT_EQ(gLaasUge, 202435u);
    EXPECT_EQ(gFoersteAar, 2024u);
    EXPECT_EQ(gSidsteAar, 2025u);
    EXPECT_EQ(gAntalUger, 53);
    EXPECT_EQ(gAntalMdr, 12);
    EXPECT_EQ(gAntalAar, 2);
    EXPECT_EQ(gAntalFerieAar, 3);
    EXPECT_EQ(gUgerIAar[0], 52);
    EXPECT_EQ(gUgerIAar[1], 52);
    EXPECT_EQ(WeekToColumn(gFraUge), 1);
    EXPECT_EQ(WeekToColumn(gTilUge), gAntalUger);
    EXPECT_EQ(WeekToColumn(202430), 0);
    EXPECT_EQ(WeekToColumn(202532), gAntalUger + 1);
    EXPECT_EQ(ColumnToWeek(1), gFraUge);
    EXPECT_EQ(ColumnToWeek(gAntalUger), gTilUge);
    EXPECT_EQ(ColumnToWeek(0), 0u);
    EXPECT_EQ(MonthToColumn(202407), 0);
    EXPECT_EQ(MonthToColumn(202408), 1);
    EXPECT_EQ(MonthToColumn(202501), 6);
    EXPECT_EQ(MonthToColumn(202612), gAntalMdr);
    EXPECT_EQ(ColumnToMonth(5), 202412u);
    EXPECT_EQ(ColumnToMonth(6), 202501u);
    EXPECT_EQ(ColumnToMonth(0), 0u);
}

TEST_F(PeriodTest, Week53AndAStartInTheLastWeekOfTheYearBefore)
{
    Period(20200801, 20210731);
    EXPECT_EQ(gAntalUger, 53);
    EXPECT_EQ(ColumnToWeek(23), 202053u);
    EXPECT_EQ(ColumnToWeek(24), 202101u);
    EXPECT_EQ(ColumnYearIndex(23), 0);
    EXPECT_EQ(ColumnWeekNo(23), 53);
    EXPECT_EQ(ColumnYearIndex(24), 1);
    EXPECT_EQ(ColumnWeekNo(24), 1);

    // 1 January 2021 lies in ISO week 202053: the stores start in 2020.
    Period(20210101, 20211231);
    EXPECT_EQ(gFraUge, 202053u);
    EXPECT_EQ(gFoersteAar, 2020u);
    EXPECT_EQ(gSidsteAar, 2021u);
    EXPECT_EQ(ColumnYearIndex(1), 0);
    EXPECT_EQ(ColumnWeekNo(1), 53);
    EXPECT_EQ(ColumnYearIndex(2), 1);
}

// Over a long period every column maps to the next ISO week and back, the year index and
// week number address the week, and month columns map back and forth.
TEST_F(PeriodTest, ColumnsWalkConsecutiveWeeksAndMonths)
{
    Period(19981228, 20330105);
    const uint32_t firstMonday = WeekDayToDate(gFraUge, 1);
    for (int c = 1; c <= gAntalUger; ++c) {
        const uint32_t week = ColumnToWeek(c);
        ASSERT_EQ(WeekDayToDate(week, 1), AddDays(firstMonday, 7 * (c - 1))) << c;
        ASSERT_EQ(WeekToColumn(week), c) << week;
        ASSERT_EQ(static_cast<uint32_t>(ColumnYearIndex(c)), week / 100 - gFoersteAar) << c;
        ASSERT_EQ(static_cast<uint32_t>(ColumnWeekNo(c)), week % 100) << c;
    }
    EXPECT_EQ(ColumnToWeek(gAntalUger), gTilUge);
    uint32_t month = gFraMd;
    for (int c = 1; c <= gAntalMdr; ++c) {
        ASSERT_EQ(ColumnToMonth(c), month) << c;
        ASSERT_EQ(MonthToColumn(month), c) << month;
        month = month % 100 == 12 ? (month / 100 + 1) * 100 + 1 : month + 1;
    }
    EXPECT_EQ(ColumnToMonth(gAntalMdr), gTilMd);
}

// A period the stores cannot hold is refused with a message and leaves the period as it was.
TEST_F(PeriodTest, ImpossiblePeriodIsRefusedAndChangesNothing)
{
    Period(20240801, 20250731);
    struct Case { uint32_t fra, til; };
    const std::vector<Case> refused = {
        {20250801, 20240731},   // end before start
        {20240801, 20240230},   // no such date
        {20240801, 21000101},   // after 2099
        {18991231, 20000101},   // before 1900
        {20000101, 20980630},   // 1 January 2000 lies in week 199952: 100 calendar years
        {19000101, 20991231},   // 200 years
    };
    for (const Case& c : refused) {
        ui_.Clear();
        EXPECT_EQ(SetPlanningPeriod(c.fra, c.til, c.fra), -1) << c.fra << "-" << c.til;
        const auto boxes = ui_.Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "Fejl");
        EXPECT_NE(boxes[0].text.find("Planlægningsperioden " + std::to_string(c.fra) + " - " +
                                     std::to_string(c.til) + " kan ikke bruges."),
                  std::string::npos)
            << boxes[0].text;
        EXPECT_EQ(gFraDato, 20240801u);
        EXPECT_EQ(gTilDato, 20250731u);
        EXPECT_EQ(gFoersteAar, 2024u);
        EXPECT_EQ(gAntalUger, 53);
    }
    // The longest period the stores hold: 2000 ... 2098.
    EXPECT_EQ(SetPlanningPeriod(20000103, 20980630, 20000103), 0);
    EXPECT_EQ(gAntalAar, kMaxPeriodeAar);
    EXPECT_EQ(ColumnYearIndex(gAntalUger), kMaxPeriodeAar - 1);
}

TEST_F(PeriodTest, PeriodFromSettingsWithDefaults)
{
    ASSERT_EQ(SetPlanningPeriodFromSettings(), 0);
    EXPECT_EQ(gFraDato, 20170801u);
    EXPECT_EQ(gTilDato, 20191231u);
    EXPECT_EQ(gLaasDato, 20180101u);
    Ini("global", "fradato", "20240801");
    Ini("global", "tildato", "20250731");
    Ini("global", "lasdato", "20241001");
    ASSERT_EQ(SetPlanningPeriodFromSettings(), 0);
    EXPECT_EQ(gFraDato, 20240801u);
    EXPECT_EQ(gTilDato, 20250731u);
    EXPECT_EQ(gLaasDato, 20241001u);
}

TEST_F(PeriodTest, TimeGridModes)
{
    struct Case {
        const char *starttid, *timer, *dage;
        int lFirst, lLast, tFirst, tLast, lastDay;
    };
    const std::vector<Case> cases = {
        {nullptr, nullptr, nullptr, 1, 8, 97, 193, 5},   // defaults: 8:00, 8 lessons, 5 days
        {"2300", "8", "5", 1, 8, 192, 288, 5},           // moved to end at the day's last slot
        {"0815", "6", "7", 1, 6, 100, 172, 7},
        {"0800", "30", "5", 1, 30, 0, 288, 5},           // more than a day: never below slot 0
        {"0000", "48", "9", 1, 48, 0, 288, 7},           // more than seven days shown as seven
        {"0800", "0", "0", 1, 1, 97, 109, 1},
    };
    for (const Case& c : cases) {
        Ini("tider", "starttid", c.starttid);
        Ini("global", "antaltimer", c.timer);
        Ini("global", "antaldage", c.dage);
        Period(20240801, 20250731);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(TidsModeInterval[i].FoersteSlot, c.lFirst);
            EXPECT_EQ(TidsModeInterval[i].SidsteSlot, c.lLast);
            EXPECT_EQ(TidsModeInterval[i].AktuelSlot, 1);
        }
        const TidsModeIntervalRec& t = TidsModeInterval[2];
        EXPECT_EQ(t.FoersteSlot, c.tFirst) << (c.starttid ? c.starttid : "-");
        EXPECT_EQ(t.SidsteSlot, c.tLast) << (c.starttid ? c.starttid : "-");
        EXPECT_EQ(t.AktuelSlot, t.FoersteSlot);
        EXPECT_GE(t.FoersteSlot, 0);
        for (const TidsModeIntervalRec& m : TidsModeInterval) {
            EXPECT_EQ(m.FoersteUgedag, 1);
            EXPECT_EQ(m.SidsteUgedag, c.lastDay);
        }
    }
    EXPECT_EQ(TidsModeIndex('L'), 0);
    EXPECT_EQ(TidsModeIndex('D'), 1);
    EXPECT_EQ(TidsModeIndex('T'), 2);
    EXPECT_EQ(TidsModeIndex('x'), 0);
}

TEST_F(PeriodTest, CurrentDateAndToday)
{
    Period(20240801, 20250731);   // today (fixed) is Wednesday 20241016
    EXPECT_EQ(gAktuelUgeKolonne, WeekToColumn(202442));
    EXPECT_EQ(CurrentDate(), 20241016u);
    EXPECT_EQ(CurrentYearStart(0), 20240101u);
    EXPECT_EQ(CurrentYearEnd(2), 20241231u);

    // A Saturday with a five-day week: Monday of the next week.
    SetTodayForTest(20241019);
    SetToday();
    EXPECT_EQ(CurrentDate(), 20241021u);
    for (const TidsModeIntervalRec& m : TidsModeInterval) EXPECT_EQ(m.AktuelUgedag, 1);

    // Before and after the period: raw column 0 and gAntalUger + 1, clamped to the ends.
    SetCurrentDate(20240301);
    EXPECT_EQ(gAktuelKolonneRaa, 0);
    EXPECT_EQ(gAktuelUgeKolonne, 1);
    EXPECT_EQ(TidsModeInterval[0].AktuelUgedag, 5);
    SetCurrentDate(20251224);
    EXPECT_EQ(gAktuelKolonneRaa, gAntalUger + 1);
    EXPECT_EQ(gAktuelUgeKolonne, gAntalUger);

    // A Sunday in the last week column stays there, on the first shown weekday.
    SetTodayForTest(20250803);
    SetToday();
    EXPECT_EQ(gAktuelUgeKolonne, gAntalUger);
    EXPECT_EQ(CurrentDate(), 20250728u);

    // The crossing of a year in a time mode's own weekday.
    SetCurrentDate(20241230);
    EXPECT_EQ(CurrentYearStart(1), 20240101u);
    SetAktuelUgedag(9);   // out of range gives Monday
    EXPECT_EQ(TidsModeInterval[1].AktuelUgedag, 1);
}

TEST_F(PeriodTest, DateFromTheDatePane)
{
    Period(20240801, 20250731);
    ui_.SetSendResult(UM_GET_DATE, 20250520);
    SetDateFromPane();
    const auto sent = ui_.MessagesOf(UM_GET_DATE);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].wnd, UiRecorder::Handle(UiTarget::DatePane));
    EXPECT_FALSE(sent[0].posted);
    EXPECT_EQ(CurrentDate(), 20250520u);
    EXPECT_EQ(gAktuelUgeKolonne, WeekToColumn(202521));
    EXPECT_EQ(gAktuelFerieAar, 2);   // the holiday year from 1 May 2025

    // No pane: the current date stays.
    ui_.SetSendResult(UM_GET_DATE, 0);
    SetDateFromPane();
    EXPECT_EQ(CurrentDate(), 20250520u);
}

TEST_F(PeriodTest, ClosedDaysAndHolidayYears)
{
    Period(20240801, 20250731);
    EXPECT_TRUE(IsClosedDay(20240731));
    EXPECT_TRUE(IsClosedDay(20250801));
    EXPECT_FALSE(IsClosedDay(20240801));
    EXPECT_FALSE(IsClosedDay(20241225));
    gMarkerHellig = 1;
    EXPECT_TRUE(IsClosedDay(20241225));
    EXPECT_TRUE(IsClosedDay(20250418));   // Good Friday 2025
    EXPECT_FALSE(IsClosedDay(20241224));

    EXPECT_EQ(HolidayYearIndex(20240901), 0);   // holiday year from 20240501, before the period
    EXPECT_EQ(HolidayYearIndex(20250430), 0);
    EXPECT_EQ(HolidayYearIndex(20250501), 2);   // week 202518, year index 1, plus 1
    EXPECT_EQ(HolidayYearIndex(20250731), 2);
}

TEST_F(PeriodTest, NearestShownDayInMonth)
{
    Period(20240101, 20241231);
    const int june = MonthToColumn(202406);
    struct Case { int day, column; uint32_t lo, hi, expect; };
    const std::vector<Case> cases = {
        // 30 June 2024 is a Sunday: day 31 gives the Friday before.
        {31, june, 20240101, 20241231, 20240628},
        {15, june, 20240101, 20241231, 20240614},   // Saturday: the Friday before
        {12, june, 20240101, 20241231, 20240612},   // Wednesday: itself
        {1, june, 20240101, 20241231, 20240603},    // Saturday 1 June: Friday is in May
        {2, june, 20240101, 20241231, 20240603},
        {15, june, 20240620, 20241231, 20240620},   // clamped up to lo
        {15, june, 20240701, 20241231, 0},          // clamped out of the month
        {8, june, 20240101, 20240608, 20240607},    // Saturday at hi: the Monday after is out
        {30, MonthToColumn(202402), 20240101, 20241231, 20240229},
        {0, 0, 20240706, 20241231, 20240708},       // column 0: from lo (a Saturday)
    };
    for (const Case& c : cases)
        EXPECT_EQ(NearestShownDayInMonth(c.day, c.column, c.lo, c.hi), c.expect)
            << c.day << " " << c.column << " " << c.lo << " " << c.hi;
}

}  // namespace
