/*
 * Checks how daily norms, norm periods and each employment's dated stretches are worked out from
 * records that the tests write themselves. Global settings choose between a fixed daily norm and
 * one looked up through registration periods and norm systems. The stretch lookups answer from a
 * snapshot made by BuildStaffPeriods, so those tests add their records first, build, and then
 * query by employment and date. Where no stretch applies, the period bounds fall back on the
 * global norm period, which follows the current date.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "store/rules_fixture.h"

namespace {

TEST(Rounding, HalvesAwayFromZero)
{
    // 2.675 is stored slightly below its decimal value, yet it must round up. The result keeps a
    // 1e-14 nudge away from zero, which this comparison is fine enough to see; the 1e-12
    // tolerances further down absorb it.
    EXPECT_DOUBLE_EQ(RoundDecimals(2, 2.675), 2.68 + 1e-14);
    EXPECT_DOUBLE_EQ(RoundDecimals(2, -2.675), -2.68 - 1e-14);
    EXPECT_NEAR(RoundDecimals(2, 1.005), 1.01, 1e-12);
    EXPECT_NEAR(RoundDecimals(0, 2.5), 3.0, 1e-12);
    // Zero has no side to be nudged towards, so the result must be exactly 0.
    EXPECT_EQ(RoundDecimals(2, 0.0), 0.0);
    // Far outside the 32-bit range the value is still rounded, not wrapped.
    EXPECT_NEAR(RoundDecimals(3, 5e7), 5e7, 1e-6);
    struct Case {
        int32_t x, vent;
    };
    // Halves move away from zero on both sides: -1500 becomes -2 and 1500 becomes 2, while 1499
    // and -1499 stay at 1 and -1.
    for (const Case c : {Case{-1500, -2}, Case{1499, 1}, Case{1500, 2}, Case{-1499, -1}, Case{0, 0}, Case{999, 1}})
        EXPECT_EQ(RoundThousandths(c.x), c.vent) << c.x;
    EXPECT_EQ(RoundTenths(14), 1u);
    EXPECT_EQ(RoundTenths(15), 2u);
    EXPECT_EQ(RoundTenths(0), 0u);
}

// Builds the chain the stretches come from: terms point to an agreement, the agreement to a
// calendar, and the calendar to its account periods. Links hold the record numbers returned by
// Add, not the id values.
class StaffPeriodsTest : public RulesTest {
protected:
    // Account calendar with account periods per calendar year.
    uint32_t Kalender(std::initializer_list<std::pair<uint32_t, uint32_t>> perioder)
    {
        const uint32_t kal = Add("opgkal", {{"id", ++ids_}});
        uint32_t forrige = 0;
        for (const auto& p : perioder) {
            const uint32_t r = Add("opgper", {{"id", ++ids_}, {"opgkal_id", kal}, {"Fradato", p.first},
                                              {"Tildato", p.second}, {"Norm", 1680.7}});
            // The calendar points only to its first account period and each period to the next, so
            // the pairs must be given in date order. A forrige of 0 means no period has been added
            // yet.
            if (forrige) SetField(T("opgper"), forrige, {"neste_opgper", r});
            else SetField(T("opgkal"), kal, {"forste_opgper", r});
            forrige = r;
        }
        return kal;
    }
    uint32_t Aftale(uint32_t kal) { return Add("araf", {{"id", ++ids_}, {"opgkal_id", kal}}); }
    uint32_t Ansk(uint32_t anfo, uint32_t araf, uint32_t fra, uint32_t til)
    {
        return Add("ansk", {{"id", ++ids_}, {"anfo_id", anfo}, {"araf_id", araf}, {"Gyldig_fra", fra}, {"Gyldig_til", til}});
    }
};

TEST_F(StaffPeriodsTest, DailyNormInBothModes)
{
    const uint32_t anfo = Employment();
    gLektionerPrDag = 7.35f;
    // The result is in thousandths of an hour: 7.35 becomes 7350. In this mode the employment
    // plays no part, so number 0 gives the same answer.
    EXPECT_EQ(DailyNorm(anfo, 20241002), 7350);
    EXPECT_EQ(DailyNorm(0, 20241002), 7350);

    gNormsystem = 1;
    const uint32_t meda = GetU32(RecOf(T("anfo"), anfo), Felt{&gTabDef_anfo, "meda_id"});
    const uint32_t nosy = Add("normsystem", {{"id", 1}, {"Dagsnorm", 700}});
    const uint32_t opgp = Add("opgperiode", {{"id", 2}, {"nosy_id", nosy}, {"FraDato", 20240801}, {"TilDato", 20250731}});
    // Dagsnorm is in hundredths, so 700 comes back as 7000.
    EXPECT_EQ(DailyNorm(anfo, 20241002), 7000);   // the registration account's norm system
    Add("regperiode", {{"id", 3}, {"opgp_id", opgp}, {"meda_id", meda}, {"FraDato", 20240801},
                       {"TilDato", 20250731}, {"Dagsnorm", 740}});
    Add("regperiode", {{"id", 4}, {"opgp_id", opgp}, {"meda_id", meda}, {"FraDato", 20240901},
                       {"TilDato", 20241231}, {"Dagsnorm", 760}});
    EXPECT_EQ(DailyNorm(anfo, 20241002), 7600);   // the later record in record order
    // The second registration period ended on 20241231, which leaves the first one, with 740, to
    // answer.
    EXPECT_EQ(DailyNorm(anfo, 20250301), 7400);
    // With the norm system at 0 and a date past both registration periods, the lookup ends at the
    // default of 7400. An unknown employment gets the same default.
    SetField(T("normsystem"), nosy, {"Dagsnorm", 0u});
    EXPECT_EQ(DailyNorm(anfo, 20250801), 7400);   // no registration period, norm system of 0
    EXPECT_EQ(DailyNorm(9999, 20241002), 7400);

    // 7 to 11 October 2024: five working days; 9 May 2024 is Ascension Day.
    const uint32_t anden = Employment("XX");
    const uint32_t meda2 = GetU32(RecOf(T("anfo"), anden), Felt{&gTabDef_anfo, "meda_id"});
    Add("regperiode", {{"id", 5}, {"opgp_id", opgp}, {"meda_id", meda2}, {"FraDato", 20240101},
                       {"TilDato", 20241231}, {"Dagsnorm", 740}});
    // The sum is in whole hours: five days of 7.4 give 37, and the weekend adds nothing.
    EXPECT_EQ(SumDailyNorms(anden, 20241007, 20241013), 37);
    // Ascension Day leaves four working days, and 4 * 7.4 = 29.6 is rounded to 30.
    EXPECT_EQ(SumDailyNorms(anden, 20240506, 20240512), 30);   // 29.6 hours
    // A registration period ending on the first day of the range counts that day.
    Add("regperiode", {{"id", 6}, {"opgp_id", opgp}, {"meda_id", meda2}, {"FraDato", 20240101},
                       {"TilDato", 20241007}, {"Dagsnorm", 500}});
    // Overlapping registration periods are added together here, whereas DailyNorm picks a single
    // record: 7 October counts both 7.4 and 5.0.
    EXPECT_EQ(SumDailyNorms(anden, 20241007, 20241013), 42);   // 37 + 5
}

// The norm-system lookups follow a registration period moved to another staff member by an
// edit marked for saving, and one added later.
TEST_F(StaffPeriodsTest, NormLookupsFollowEditsOfRegistrationPeriods)
{
    gNormsystem = 1;
    const uint32_t a = Employment("A"), b = Employment("B");
    auto meda = [](uint32_t anfo) { return GetU32(RecOf(T("anfo"), anfo), Felt{&gTabDef_anfo, "meda_id"}); };
    const uint32_t opgp = Add("opgperiode", {{"id", 1}, {"FraDato", 20240801}, {"TilDato", 20250731}});
    const uint32_t reg = Add("regperiode", {{"id", 2}, {"opgp_id", opgp}, {"meda_id", meda(a)}, {"FraDato", 20241007},
                                            {"TilDato", 20241011}, {"Dagsnorm", 800}});
    // These lookups run before the edit on purpose: an answer remembered from here would show up
    // as a wrong result after the record has moved.
    EXPECT_EQ(DailyNorm(a, 20241008), 8000);
    EXPECT_EQ(SumDailyNorms(a, 20241007, 20241013), 40);
    EXPECT_EQ(SumDailyNorms(b, 20241007, 20241013), 0);
    SetField(T("regperiode"), reg, {"meda_id", meda(b)});
    MarkRecDirty(reg, T("regperiode").def, T("regperiode").data);
    // Without a registration period DailyNorm gives the default, but SumDailyNorms gives 0, since
    // it adds up only days covered by such a period.
    EXPECT_EQ(DailyNorm(a, 20241008), 7400);
    EXPECT_EQ(SumDailyNorms(a, 20241007, 20241013), 0);
    EXPECT_EQ(SumDailyNorms(b, 20241007, 20241013), 40);
    EXPECT_EQ(PeriodOpgper(b, 20241008), opgp);
    Add("regperiode", {{"id", 3}, {"opgp_id", opgp}, {"meda_id", meda(a)}, {"FraDato", 20241007},
                       {"TilDato", 20241007}, {"Dagsnorm", 600}});
    EXPECT_EQ(SumDailyNorms(a, 20241007, 20241013), 6);
}

TEST_F(StaffPeriodsTest, GlobalNormPeriod)
{
    struct Case {
        int startMd;
        bool helaar;
        uint32_t dato, fra, til;
    };
    // The planning period spans every date in the cases below.
    ASSERT_EQ(SetPlanningPeriod(20190101, 20211231, 20190101), 0);
    // A full year runs twelve months from the start month; otherwise the year is cut into halves.
    // Start month 8 in halves gives August to January, so 20210113 belongs to the half that began
    // on 20200801.
    const Case cases[] = {
        {8, true, 20200311, 20190801, 20200731},
        {8, true, 20201014, 20200801, 20210731},
        {1, false, 20200715, 20200701, 20201231},
        {1, false, 20200617, 20200101, 20200630},
        {8, false, 20210113, 20200801, 20210131},
    };
    for (const Case& c : cases) {
        gOpgPeriodeStartMaaned = c.startMd;
        gOpgPeriodeHelaar = c.helaar;
        SetCurrentDate(c.dato);
        EXPECT_EQ(NormYearStart(), c.fra) << c.dato;
        EXPECT_EQ(NormYearEnd(), c.til) << c.dato;
    }
}

TEST_F(StaffPeriodsTest, StretchesByAccountAndAgreementPeriods)
{
    ASSERT_EQ(SetPlanningPeriod(20190101, 20211231, 20190101), 0);
    const uint32_t anfo = Employment();
    const uint32_t toAar = Aftale(Kalender({{20190101, 20191231}, {20200101, 20201231}}));
    // The terms cross the turn of the year, so the two account periods cut them into one stretch
    // up to 20191231 and another from 20200101.
    const uint32_t ansk = Ansk(anfo, toAar, 20190801, 20200731);
    const uint32_t anden = Employment("B");
    const uint32_t etAar = Aftale(Kalender({{20190101, 20191231}}));
    Ansk(anden, etAar, 20190801, 20200731);
    // An agreement period starting inside the second employment's first stretch.
    const uint32_t ap = Add("aftalop", {{"id", 9000}, {"Fradato", 20191001}, {"Tildato", 20201231}});
    SetField(T("araf"), etAar, {"forste_aftalop", ap});
    // The build must come after all the records and links above, because the lookups below read
    // its result.
    BuildStaffPeriods();

    const auto sp = StaffPeriodsSnapshot();
    ASSERT_TRUE(sp);
    std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> foerste;
    // Stretches form a list linked by index, starting at the employment's head entry; index 0 ends
    // it.
    for (uint32_t i = sp->AnfoPerHead[anfo].per; i; i = sp->AnfoPerTab[i].next)
        foerste.emplace_back(sp->AnfoPerTab[i].from, sp->AnfoPerTab[i].to, sp->AnfoPerTab[i].opgper);
    ASSERT_EQ(foerste.size(), 2u);
    EXPECT_EQ(std::get<0>(foerste[0]), 20190801u);
    EXPECT_EQ(std::get<1>(foerste[0]), 20191231u);
    EXPECT_EQ(std::get<0>(foerste[1]), 20200101u);
    EXPECT_EQ(std::get<1>(foerste[1]), 20200731u);
    EXPECT_NE(std::get<2>(foerste[1]), 0u);
    EXPECT_EQ(PeriodAnsk(anfo, 20200301), ansk);
    EXPECT_EQ(StaffPeriodStart(20200301, anfo), 20200101u);
    EXPECT_EQ(StaffPeriodEnd(20191010, anfo), 20191231u);

    // Only the 2019 account period: the second stretch has none and falls back on the norm
    // period; the agreement period splits the first stretch.
    EXPECT_EQ(PeriodOpgper(anden, 20200301), 0u);
    // The terms still cover this date, so a stretch exists even though it has no account period.
    EXPECT_NE(PeriodAnsk(anden, 20200301), 0u);
    EXPECT_EQ(PeriodAftalop(anden, 20190901), 0u);
    EXPECT_EQ(PeriodAftalop(anden, 20191001), ap);
    // The fallback depends on the current date and not on the date passed in, so both are set to
    // the same day.
    SetCurrentDate(20200301);
    EXPECT_EQ(StaffPeriodStart(20200301, anden), NormYearStart());
    int s = 0, e = 0;
    int32_t norm = 0;
    StaffNormPeriod(20191010, anfo, &s, &e, &norm);
    // The fraction of 1680.7 is dropped, not rounded up to 1681. The columns span the whole
    // account period from January, although the terms start in August.
    EXPECT_EQ(norm, 1680);
    EXPECT_EQ(s, MonthToColumn(201901));
    EXPECT_EQ(e, MonthToColumn(201912));

    // Before the first period, and for an employment number that is no employment.
    EXPECT_EQ(PeriodAnsk(anfo, 20190701), 0u);
    EXPECT_EQ(PeriodAnsk(0, 20200301), 0u);
    EXPECT_EQ(PeriodAnsk(99999, 20200301), 0u);
}

TEST_F(StaffPeriodsTest, TermsWithoutAgreementGiveNoPeriods)
{
    const uint32_t anfo = Employment();
    // An agreement of 0 yields no stretch even though the terms cover the date, so both bounds
    // come from the global norm period.
    Ansk(anfo, 0, 20240801, 20250731);
    BuildStaffPeriods();
    EXPECT_EQ(PeriodAnsk(anfo, 20241002), 0u);
    EXPECT_EQ(StaffPeriodStart(20241002, anfo), NormYearStart());
    EXPECT_EQ(StaffPeriodEnd(20241002, anfo), NormYearEnd());
}

TEST_F(StaffPeriodsTest, BuffersAdjustmentsAndTerms)
{
    const uint32_t anfo = Employment();
    Add("buftim", {{"id", 1}, {"anfo_id", anfo}, {"Fradato", 20240801}, {"Tildato", 20250731},
                   {"Overtimer_fra_forrige", 3.0}, {"Undertimer_fra_forrige", 1.0}});
    Add("buftim", {{"id", 2}, {"anfo_id", anfo}, {"Fradato", 20240901}, {"Tildato", 20241231},
                   {"Overtimer_fra_forrige", 0.0}, {"Undertimer_fra_forrige", 4.0}});
    // This record, added with 11 as its last argument, must not count; its 50 hours would swamp
    // the balances below.
    Add("buftim", {{"id", 3}, {"anfo_id", anfo}, {"Fradato", 20240801}, {"Tildato", 20250731},
                   {"Undertimer_fra_forrige", 50.0}}, 11);
    Add("normjust", {{"id", 4}, {"anfo_id", anfo}, {"Dato", 20241001}, {"Timer", 2.5}});
    Add("normjust", {{"id", 5}, {"anfo_id", anfo}, {"Dato", 20250101}, {"Timer", 1.0}});
    Add("normjust", {{"id", 6}, {"anfo_id", anfo}, {"Dato", 20241002}, {"Timer", 9.0}}, 30);
    BuildStaffPeriods();
    // The balance is Undertimer minus Overtimer over the records holding the date: (1 - 3) + (4 -
    // 0) = 2. By 20250301 only the first record is left, giving -2.
    EXPECT_FLOAT_EQ(BuftimBalance(anfo, 20241002), 2.0f);
    EXPECT_FLOAT_EQ(BuftimBalance(anfo, 20250301), -2.0f);
    // The 9 hours on 20241002 lie inside the range but are left out, so only the 2.5 remain. The
    // longer range adds the 1.0 from January.
    EXPECT_FLOAT_EQ(SumNormJust(anfo, 20240801, 20241231), 2.5f);
    EXPECT_FLOAT_EQ(SumNormJust(anfo, 20240801, 20250731), 3.5f);

    // A record holding the date is taken even when a later record comes first.
    const uint32_t senere = Add("ansk", {{"id", 7}, {"anfo_id", anfo}, {"Gyldig_fra", 20250101}, {"Gyldig_til", 20250731}});
    const uint32_t nu = Add("ansk", {{"id", 8}, {"anfo_id", anfo}, {"Gyldig_fra", 20240801}, {"Gyldig_til", 20241231}});
    // Both terms were added after the build and are found without another one, so this lookup does
    // not rely on the built stretches.
    EXPECT_EQ(AnskOnDate(anfo, 20241002), nu);
    EXPECT_EQ(AnskOnDate(anfo, 20250201), senere);
    EXPECT_EQ(AnskOnDate(anfo, 20240701), nu);   // nearest start after the date
    EXPECT_EQ(AnskOnDate(Employment("Z"), 20241002), 0u);
    Add("ansc", {{"id", 9}, {"anfo_id", anfo}, {"Gyldig_fra", 20240801}, {"Gyldig_til", 20250731}}, 20);
    EXPECT_NE(AnscOnDate(anfo, 20241002), 0u);
    EXPECT_EQ(AnscOnDate(anfo, 20250801), 0u);
}

// The planning module's workers read the periods while a load rebuilds them: a reader keeps
// the build it started with (run under the address sanitizer this catches a freed build).
TEST_F(StaffPeriodsTest, ReadersSurviveARebuild)
{
    const uint32_t anfo = Employment();
    const uint32_t araf = Add("araf", {{"id", 1}});
    const uint32_t ansk = Ansk(anfo, araf, 20240801, 20250731);
    // The first build must finish before the reader starts, or an early lookup would find no
    // period and count as an error.
    BuildStaffPeriods();
    std::atomic<bool> stop{false};
    std::atomic<int> fejl{0};
    std::thread laeser([&] {
        // The records never change, so each rebuild must give the same answer. Mismatches are
        // counted in an atomic and checked on the main thread after the join.
        while (!stop)
            if (PeriodAnsk(anfo, 20241002) != ansk) ++fejl;
    });
    for (int i = 0; i < 200; ++i) BuildStaffPeriods();
    // The reader loops until this flag is set, so setting it must come before the join, which
    // would otherwise wait forever.
    stop = true;
    laeser.join();
    EXPECT_EQ(fejl.load(), 0);
}

}  // namespace
