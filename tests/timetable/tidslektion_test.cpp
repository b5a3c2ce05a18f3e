/*
 * Checks the conversions between clock times written as HHMM numbers, lesson numbers and
 * five-minute slots, in both directions. The fixture writes a bell system of four lessons straight
 * into a risy record, and the lookups find it through the record number in risy_. The tests
 * without the fixture work on the unit table, which packs day and slot into one number, and on the
 * step from a window's visible units to that table.
 */
#include <gtest/gtest.h>

#include "platform/statescope.h"
#include "store/period.h"
#include "store/rules_fixture.h"
#include "timetable/ringetider.h"
#include "timetable/tidslektion.h"

namespace {

class TidsLektionTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        // 08:00-08:45, 09:00-09:45, 10:00-10:45, 11:00-11:45; lesson 5 not defined.
        risy_ = Add("risy", {{"id", 1}, {"Ringesystem", "A"}});
        uint8_t* rec = GetRec(&gTabData_risy, risy_, &gTabDef_risy);
        const int start0 = gTabDef_risy.Felt[FindFieldByName(&gTabDef_risy, "Starttid")].Offset;
        const int slut0 = gTabDef_risy.Felt[FindFieldByName(&gTabDef_risy, "Sluttid")].Offset;
        // Starttid and Sluttid hold consecutive 32-bit values, so lesson l + 1 sits 4 * l bytes
        // after the field's offset. Adding 100 moves an HHMM time by one hour: l = 3 writes 1100
        // and 1145.
        for (int l = 0; l < 4; ++l) {
            WrU32(rec + start0 + 4 * l, uint32_t(800 + 100 * l));
            WrU32(rec + slut0 + 4 * l, uint32_t(845 + 100 * l));
        }
    }
    uint32_t risy_ = 0;
    RingeScope ringe_;
};

TEST_F(TidsLektionTest, StartAndEndLessonsWithTheirFlags)
{
    struct Case {
        bool slut;
        uint32_t tid;
        // A start between two lessons belongs to the next one (950 gives 3), an end there to the
        // one before (930 gives 2). A start after the last defined lesson gives the number after
        // it (1500 gives 5).
        int32_t lektion;
        uint8_t flag;
    } cases[] = {
        {false, 1000, 3, 0}, {false, 1030, 3, 1}, {false, 950, 3, 0}, {false, 1500, 5, 0},
        {false, 830, 1, 0},  {false, 700, 1, 0},  {true, 1045, 3, 0}, {true, 1145, 4, 1},
        {true, 1110, 4, 1},  {true, 800, 1, 0},   {true, 930, 2, 0},
    };
    for (const Case& c : cases) {
        // Neither expected flag is 9, so a lookup that does not write the flag fails the test.
        uint8_t flag = 9;
        const int32_t l = c.slut ? TidTilLektionSlut('L', c.tid, risy_, &flag) : TidTilLektionStart('L', c.tid, risy_, &flag);
        EXPECT_EQ(l, c.lektion) << (c.slut ? "end " : "start ") << c.tid;
        EXPECT_EQ(flag, c.flag) << (c.slut ? "end " : "start ") << c.tid;
    }
    // Day mode counts lessons as lesson mode does; no bell system gives lesson 1.
    EXPECT_EQ(TidTilLektionStart('D', 1030, risy_, nullptr), 3);
    EXPECT_EQ(TidTilLektionStart('L', 1030, 0, nullptr), 1);
    EXPECT_EQ(TidTilLektionSlut('L', 1030, 77, nullptr), 1);

    // The overlap tolerance widens the lookup, counted in minutes (09:58 + 5 is 10:03).
    gSammenfaldsInterval = 5;
    // For a start the tolerance moves the lesson's end: lesson 2 lasts to 09:50, so 09:42 is still
    // in it and 09:58 is not.
    EXPECT_EQ(TidTilLektionStart('L', 942, risy_, nullptr), 2);
    EXPECT_EQ(TidTilLektionStart('L', 958, risy_, nullptr), 3);
    EXPECT_EQ(TidTilLektionSlut('L', 958, risy_, nullptr), 3);
    // 09:55 + 5 is exactly 10:00, which touches the start of lesson 3 without passing it.
    EXPECT_EQ(TidTilLektionSlut('L', 955, risy_, nullptr), 2);
}

TEST_F(TidsLektionTest, IntervalsInEachMode)
{
    LektionsInterval l = TidTilLektioner(risy_, 'L', 1500, 1600);
    EXPECT_EQ(l.foerste, 5);
    EXPECT_EQ(l.sidste, 5) << "no standard lesson length: last = first";
    // Set only after the first lookup, which needs the length unset. The 60 minutes are more than
    // one 45-minute lesson, so the last lesson becomes 6.
    gStandardLektionsLaengde = 45;
    l = TidTilLektioner(risy_, 'L', 1500, 1600);
    EXPECT_EQ(l.sidste, 6);

    l = TidTilLektioner(risy_, 'L', 900, 1145);
    EXPECT_EQ(l.foerste, 2);
    EXPECT_EQ(l.sidste, 4);
    EXPECT_EQ(l.slutFlag, 1);

    // Five-minute slots: the slot that holds the start, the last one an end touches.
    l = TidTilLektioner(0, 'T', 1000, 1013);
    // 10:00 is minute 600, and 600 / 5 + 1 is slot 121. The end, minute 613, reaches into slot
    // 123.
    EXPECT_EQ(l.foerste, 121);
    EXPECT_EQ(l.sidste, 123);
    l = TidTilLektioner(0, 'T', 800, 2400);
    EXPECT_EQ(l.foerste, 97);
    EXPECT_EQ(l.sidste, 288);

    int32_t a = 0, b = 0;
    TidTilLektionerRisy(1000, 1145, &a, risy_, &b);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 4);
    TidTilLektionerRisy(1000, 1013, &a, 0, &b, 'T');
    EXPECT_EQ(a, 121);
    EXPECT_EQ(b, 123);
}

TEST_F(TidsLektionTest, EndLessonAlwaysCountsLessonsAndZeroMeansTheMostUsed)
{
    gMestBrugteRisy = risy_;
    EXPECT_EQ(SlutLektion(0, 1145), 4);
    EXPECT_EQ(StartLektionRisy(0, 'L', 1030), 3);
    EXPECT_EQ(StartLektionRisy(0, 'T', 1030), 127);
}

TEST_F(TidsLektionTest, SlotTimesInEachMode)
{
    struct Case {
        char mode;
        uint32_t risy;
        int slot, slut;
        // 0 answers for a slot out of range or a lesson without times, but it is also the true
        // start of slot 1.
        uint32_t tid;
    } cases[] = {
        {'T', 0, 97, 0, 800},  {'T', 0, 97, 1, 805},   {'T', 0, 288, 1, 2400}, {'T', 0, 1, 0, 0},
        {'T', 0, 12, 1, 100},  {'T', 0, 289, 0, 0},    {'T', 0, 0, 0, 0},      {'L', 1, 2, 0, 900},
        {'L', 1, 2, 1, 945},   {'D', 1, 4, 1, 1145},   {'L', 1, 5, 0, 0},      {'L', 0, 1, 0, 0},
        {'L', 1, 49, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LektionTilMinut(c.mode, c.risy == 1 ? risy_ : 0, c.slot, c.slut), c.tid)
            << c.mode << " slot " << c.slot << (c.slut ? " end" : " start");
}

TEST(TidsLektion, UnitTableTimes)
{
    // Tuesday to Friday: unit 289 is Wednesday's slot 1.
    const std::vector<int32_t> tab = ByggUnitTab(2, 5);
    // An entry is day * 1000 + slot, so Tuesday (day 2), slot 1 is 2001.
    EXPECT_EQ(tab[1], 2001);
    EXPECT_EQ(tab[289], 3001);
    EXPECT_EQ(tab[4 * 288], 5288);
    EXPECT_EQ(tab[4 * 288 + 1], 0);
    EXPECT_EQ(LektionTilMinut(tab, 97, 0), 800u);
    EXPECT_EQ(LektionTilMinut(tab, 288 + 97, 1), 805u);
    EXPECT_EQ(LektionTilMinut(tab, 288, 1), 2400u);
    EXPECT_EQ(LektionTilMinut(tab, 288, 3), 2400u) << "at most 24:00";
    EXPECT_EQ(LektionTilMinut(tab, 0, 0), 0u);
    EXPECT_EQ(LektionTilMinut(tab, 4 * 288 + 1, 0), 0u) << "past the shown days";
    EXPECT_EQ(LektionTilMinut(tab, uint32_t(tab.size()), 0), 0u);
    EXPECT_EQ(LektionTilMinut(std::vector<int32_t>{}, 1, 0), 0u);
}

// A window's time axis holds only the visible slots of each shown day; its units find their
// entries in the table of whole days, and so their clock times.
TEST(TidsLektion, UnitsOfTheAxisFindTheirTableEntries)
{
    const PeriodeScope periode;
    TidsModeInterval[2] = {97, 192, 97, 3, 2, 5};   // 08.00-16.00, Tuesday to Friday: 96 a day
    const std::vector<int32_t> tab = ByggUnitTab(2, 5);
    struct Case {
        // Unit 3 * 96 + 13 is the 13th visible slot after three whole days: 3 * 288 + 97 + 12 = 3
        // * 288 + 109.
        uint32_t unit, indeks, start;
    } cases[] = {
        {1, 97, 800},            // Tuesday 08.00
        {96, 192, 1555},         // Tuesday's last visible slot
        {97, 288 + 97, 800},     // Wednesday 08.00, not Tuesday 08.05
        {3 * 96 + 13, 3 * 288 + 109, 900},   // Friday 09.00
        {4 * 96 + 1, 0, 0},      // past Friday
        {0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnitTabIndeks(c.unit), c.indeks) << c.unit;
        EXPECT_EQ(LektionTilMinut(tab, UnitTabIndeks(c.unit), 0), c.start) << c.unit;
    }
}

TEST(TidsLektion, ClockArithmetic)
{
    EXPECT_EQ(HHMMPlusMinutter(45, 1030), 1115u);
    EXPECT_EQ(HHMMPlusMinutter(90, 800), 930u);
    // The hour does not wrap at midnight, so the sum still compares as later than the time it came
    // from.
    EXPECT_EQ(HHMMPlusMinutter(20, 2350), 2410u);
    EXPECT_EQ(HHMMPlusMinutter(0, 945), 945u);
}

}  // namespace
