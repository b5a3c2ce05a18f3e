/*
 * Checks the clock and hour arithmetic of the store's rules and their look-ups of minute norms.
 * Clock times are plain integers, hours times 100 plus minutes, and dates are year, month and day
 * in one number. The first two tests only call functions with tables of values; the others run on
 * a fixture, where a test adds rows, links them through their forste_ and neste_ fields and then
 * asks for a date. The last test also runs a second thread that holds a lock.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "store/rules_fixture.h"

namespace {

TEST(HourHelpers, ClockTimesAndHours)
{
    struct Case {
        uint32_t start;
        float timer;
        uint32_t slut;
        float tilbage;
    };
    const Case cases[] = {
        {2300, 1.50f, 2400, 1.5f},   // capped at 2400, the hours kept
        {815, 0.25f, 830, 0.25f},    // hundredths are read as hundredths of an hour
        {800, 1.75f, 945, 1.75f},
        {800, 0.333f, 820, 20.0f / 60.0f},   // two decimals: 0.33 hours = 20 minutes
        {1230, 0.0f, 1230, 0.0f},
    };
    for (const Case& c : cases) {
        // The helper writes the hours back through the pointer, so it gets a copy of the const
        // case. For 800 and 0.333 it counts 0.33 hours, 19.8 minutes, as 20: the end is 820 and t
        // becomes 20/60.
        float t = c.timer;
        EXPECT_EQ(HHMMAddHours(c.start, &t), c.slut) << c.start << " + " << c.timer;
        EXPECT_FLOAT_EQ(t, c.tilbage) << c.start << " + " << c.timer;
    }
    EXPECT_EQ(HHMMDiffMinutes(815, 1000), 105u);
    EXPECT_EQ(HHMMDiffMinutes(1000, 815), 105u);
    EXPECT_EQ(HHMMDiffMinutes(0, 2400), 1440u);
    // 0.25 hours are 15 minutes; taking 30 away stops at 0 instead of going negative.
    EXPECT_FLOAT_EQ(HoursLessMinutes(30, 0.25f), 0.0f);
    EXPECT_FLOAT_EQ(HoursLessMinutes(30, 1.50f), 1.0f);
    EXPECT_FLOAT_EQ(MinToHours(90), 1.5f);
}

TEST(HourHelpers, TypedClockTimes)
{
    // A text that cannot start with a two-digit hour is read with one: "95" is 9:50, and "2500"
    // gives 250. Missing digits are filled with zeros, digits past the fourth are dropped, and
    // minutes above 59 stay as typed ("8:75" gives 875). Text without digits gives 0, the same as
    // midnight.
    const struct {
        const char* tekst;
        uint32_t hhmm;
    } cases[] = {
        {"8", 800},     {"10", 1000},  {"95", 950},    {"2500", 250},  {"15:24", 1524}, {"08.00", 800},
        {"100", 1000},  {"960", 960},  {"8:75", 875},  {"", 0},        {"ab", 0},       {"23", 2300},
        {"1234567890123456789", 1234},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseTimeText(c.tekst), c.hhmm) << c.tekst;
}

class MinuteNormTest : public RulesTest {};

TEST_F(MinuteNormTest, StandardLessons)
{
    EXPECT_FLOAT_EQ(AntalStdLektioner(3.0f, 90), 3.0f);
    EXPECT_FLOAT_EQ(AntalStdLektioner(0.0f, 90), 1.0f);
    // With the setting on, a count of 0 is worked out from the length: 90 minutes / 45 = 2. A
    // count that is given, like the 3 above, is kept.
    gStandardLektion = 1;
    gStandardLektionsLaengde = 45;
    EXPECT_FLOAT_EQ(AntalStdLektioner(0.0f, 90), 2.0f);
    // A standard length of 0 cannot be divided by, so the result falls back to 1.
    gStandardLektionsLaengde = 0;
    EXPECT_FLOAT_EQ(AntalStdLektioner(0.0f, 90), 1.0f);
}

TEST_F(MinuteNormTest, ActivityNormChainWalk)
{
    const uint32_t plus = Activity("+forv");
    float norm = -5;
    bool p = false;
    EXPECT_TRUE(GetAktiMinutNorm(plus, 20241002, &norm, &p));
    EXPECT_TRUE(p);
    EXPECT_FLOAT_EQ(norm, 60);

    // Three rows in date order: a negative norm (not set), the row for autumn, one from
    // spring. The walk takes the first row covering the date with a norm set, and stops at the
    // first row that starts after the date.
    const uint32_t akti = Activity("7g");
    // The chain is built from its last row to its first, because each neste_miak needs the id of
    // the row after it.
    const uint32_t m3 = Add("miak", {{"id", 903}, {"akti_id", akti}, {"Gyldig_fra", 20250101},
                                     {"Gyldig_til", 20250731}, {"Minutnorm", 50.0}});
    const uint32_t m2 = Add("miak", {{"id", 902}, {"akti_id", akti}, {"Gyldig_fra", 20240801},
                                     {"Gyldig_til", 20241231}, {"Minutnorm", 45.0}, {"neste_miak", m3}});
    const uint32_t m1 = Add("miak", {{"id", 901}, {"akti_id", akti}, {"Gyldig_fra", 20240801},
                                     {"Gyldig_til", 20250731}, {"Minutnorm", -1.0}, {"neste_miak", m2}});
    SetField(T("akti"), akti, {"forste_miak", m1});
    EXPECT_TRUE(GetAktiMinutNorm(akti, 20241002, &norm, &p));
    EXPECT_FALSE(p);
    EXPECT_FLOAT_EQ(norm, 45);
    EXPECT_TRUE(GetAktiMinutNorm(akti, 20250301, &norm, &p));
    EXPECT_FLOAT_EQ(norm, 50);
    EXPECT_FALSE(GetAktiMinutNorm(akti, 20240701, &norm, &p));

    // A chain that loops back on itself ends.
    SetField(T("miak"), m3, {"neste_miak", m1});
    // With m3 ending earlier, no row with a norm covers 20250601, so the walk really follows the
    // link from m3 back to m1. Otherwise m3 would answer with 50 first.
    SetField(T("miak"), m3, {"Gyldig_til", 20250201});
    EXPECT_FALSE(GetAktiMinutNorm(akti, 20250601, &norm, &p));
}

TEST_F(MinuteNormTest, TeachingAllocationPeriodFlag)
{
    const uint32_t anfo = Employment();
    const uint32_t akti = Activity("8h");
    const uint32_t skfa = Add("skfa", {{"id", 910}});
    const uint32_t ff = Add("fagfordl", {{"id", 911}, {"Fradato", 20240801}, {"Tildato", 20241231},
                                         {"anfo_id", anfo}, {"akti_id", akti}, {"skfa_id", skfa},
                                         {"Lektionsenheder", 3.5}, {"Minutnorm", -1.0}});
    SetField(T("skfa"), skfa, {"forste_fagfordl", ff});
    float enheder = 0;
    bool anden = false;
    EXPECT_TRUE(GetFagfordlLektionsenheder(skfa, &enheder, 20241002, akti, anfo, 20240801, 20241231, &anden));
    EXPECT_FLOAT_EQ(enheder, 3.5f);
    EXPECT_FALSE(anden);
    // The row ends 20241231 but the period asked for ends 20250731: the units are still found, and
    // the flag reports the different period.
    EXPECT_TRUE(GetFagfordlLektionsenheder(skfa, &enheder, 20241002, akti, anfo, 20240801, 20250731, &anden));
    EXPECT_TRUE(anden);
    float norm = 0;
    EXPECT_FALSE(FagfordlMinutnormFag(skfa, &norm, 20241002, akti, anfo));   // norm not set
}

TEST_F(MinuteNormTest, OvakActivitiesHaveNoGroupOrRateNorm)
{
    const uint32_t anfo = Employment();
    const uint32_t udgr = Add("udgr", {{"id", 920}});
    const uint32_t mu = Add("minutud", {{"id", 921}, {"udgr_id", udgr}, {"Gyldig_fra", 20240801},
                                        {"Gyldig_til", 20250731}, {"Minutnorm", 40.0}});
    SetField(T("udgr"), udgr, {"forste_minutud", mu});
    const uint32_t hold = Activity("9i", "HOLD");
    const uint32_t ovak = Activity("møde", "OVAK");
    float norm = 0;
    EXPECT_TRUE(MinutudMinutnorm(hold, udgr, 20241002, &norm));
    // Same row and date as the call above, so only the activity's type can make this one fail.
    EXPECT_FALSE(MinutudMinutnorm(ovak, udgr, 20241002, &norm));
    EXPECT_FALSE(AcsaMinutnorm(ovak, 20241002, anfo, 0, &norm));
    EXPECT_FALSE(AcsaMinutnorm(hold, 0, anfo, 0, &norm));
    // Only the whole type: one that begins with it, or is a part of it, or differs in case, has the norm.
    for (const char* type : {"OVAKX", "OVA", "ovak", ""})
        EXPECT_TRUE(MinutudMinutnorm(Activity("x", type), udgr, 20241002, &norm)) << type;
}

// The planning module's lock is only tried: while a worker holds it, nothing is found at
// once instead of waiting.
TEST_F(MinuteNormTest, PlanNormIsNotWaitedFor)
{
    ServiceScope<TallyServices> plan([](TallyServices& s) {
        s.PlanTalMinutnorm = [](float* n, uint32_t, uint32_t, uint32_t) {
            *n = 45;
            return true;
        };
    });
    float norm = 0;
    EXPECT_TRUE(RegelPlanTalMinutnorm(&norm, 1, 1, 0));
    gPlanMinutnorm = 0;
    EXPECT_FALSE(RegelPlanTalMinutnorm(&norm, 1, 1, 0));
    gPlanMinutnorm = 1;

    std::atomic<bool> held{false}, release{false};
    std::thread worker([&] {
        gPlanMutex.Lock();
        held = true;
        while (!release) SleepMs(1);
        gPlanMutex.Unlock();
    });
    while (!held) SleepMs(1);
    // A call that waited here would hang the test, since release is set only afterwards. EXPECT
    // lets a failure still reach the join, which the thread needs before it is destroyed.
    EXPECT_FALSE(RegelPlanTalMinutnorm(&norm, 1, 1, 0));
    release = true;
    worker.join();
}

}  // namespace
