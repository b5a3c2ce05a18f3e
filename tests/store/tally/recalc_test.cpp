// Every tally kept up event by event and posting by posting equals the tally rebuilt from
// scratch, for a generated school (fixed seed) with events and postings added and deleted.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <tuple>
#include <vector>

#include "tally_school.h"

namespace {

using namespace talfix;

using RecalcTest = SkoleTest;

TEST_F(RecalcTest, TalliesKeptUpStepByStepEqualTheRebuiltTallies)
{
    std::mt19937 rnd(4711);
    LavStamdata(rnd);
    gNormsystem = 1;   // time-registration mode 1 (teaching before and after today)
    PlanTalFromFftaltab();
    RecalcAllTally();
    LavBegivenhederOgPosteringer(rnd);

    const Billede holdt = Tag();
    PlanTalFromFftaltab();
    RecalcAllTally();
    const Billede bygget = Tag();

    SammenlignTallies(holdt, bygget);

    // The events worked out on several threads and booked in order: the same bits everywhere.
    {
        const unsigned foer = SetRebuildThreads(3);
        PlanTalFromFftaltab();
        RecalcAllTally();
        SetRebuildThreads(foer);
        const Billede t = Tag();
        EXPECT_TRUE(t.medTal == bygget.medTal && t.ugeLekt == bygget.ugeLekt && t.ugeTimer == bygget.ugeTimer &&
                    t.ferie == bygget.ferie && t.arbMin == bygget.arbMin && t.arb == bygget.arb &&
                    t.aktiLekt == bygget.aktiLekt && t.aktiTimer == bygget.aktiTimer && t.aktiDag == bygget.aktiDag &&
                    t.aflyst == bygget.aflyst && t.skph == bygget.skph && t.loka == bygget.loka &&
                    t.lokaSum == bygget.lokaSum && t.summer == bygget.summer && t.plan == bygget.plan &&
                    t.planMnd == bygget.planMnd);
    }

    // A recalculation on its own (the Support menu, a changed count switch) counts the events
    // and postings in the planning tally once, not on top of what it held.
    RecalcAllTally();
    SammenlignPlan(Tag(), bygget, "PlanTal after a second recalculation");

    // The generated school did reach every tally.
    EXPECT_TRUE(IkkeNul(bygget.medTal));
    EXPECT_TRUE(IkkeNul(bygget.ugeLekt));
    EXPECT_TRUE(IkkeNul(bygget.ferie));
    EXPECT_TRUE(IkkeNul(bygget.aktiLekt));
    EXPECT_TRUE(IkkeNul(bygget.aflyst));
    EXPECT_TRUE(IkkeNul(bygget.skph));
    EXPECT_TRUE(IkkeNul(bygget.lokaSum));
    EXPECT_FALSE(bygget.plan.empty());
}

// The planning module's own rebuild (events and postings read directly) gives the planning
// tally the same hours and lessons as the upkeep of the recalculation of all tallies.
TEST_F(RecalcTest, ThePlanningRebuildAgreesWithTheUpkeep)
{
    std::mt19937 rnd(99);
    auto r = [&](uint32_t n) { return uint32_t(rnd() % n); };
    std::vector<uint32_t> anfo, akti;
    for (int i = 0; i < 4; ++i) anfo.push_back(Medarbejder("T"));
    for (int i = 0; i < 4; ++i) akti.push_back(Aktivitet("HOLD", nullptr, i % 2 ? 45.0f : -1.0f));
    const uint32_t skfa = Ny(gTabDef_skfa, gTabData_skfa, {{"Skolefag", "F"}}, 10);
    const uint32_t gruppe = Ny(gTabDef_ffpg, gTabData_ffpg, {{"Fradato", 20240801u}, {"Tildato", 20250731u}, {"Ejer", 5}}, 0x40);
    const uint32_t grund = Ny(gTabDef_ffgrund, gTabData_ffgrund,
                              {{"ffpg_id", gruppe}, {"Aktivitet", akti[0]}, {"Skolefag", skfa}, {"Medarbejder1", anfo[0]},
                               {"ObjType", 2u}, {"Minutnorm1", 45.0f}},
                              0x40);
    Ny(gTabDef_fftaltab, gTabData_fftaltab, {{"ffgrund_id", grund}, {"Uge", ColumnToWeek(5)}, {"Lektioner", 40u}}, 0x40);
    for (int n = 0; n < 60; ++n) {
        const int kol = 1 + int(r(8));
        std::vector<SkeRec> rows(size_t(1 + r(2)));
        for (SkeRec& row : rows) {
            row = SkeRec{};
            row.Status = 0x40;
            row.Dag = uint8_t(1 + r(5));
            row.Lektion = uint8_t(1 + r(6));
            row.Starttid = 800;
            row.Sluttid = 845 + 100 * r(2);
            row.Antal_std_lektioner = 1.0f;
            row.skfa_id = skfa;
            row.Ejer = 5;
            row.Minutnorm = -1.0f;
            row.akti_id = akti[r(4)];
            row.anfo_id = anfo[r(4)];
        }
        TabData* uge = SkemabegUgeTabForKolonne(kol);
        uint32_t hoved = 0;
        for (SkeRec& row : rows) {
            const uint32_t nr = NewRec(uge, &gSkeTabDef);
            if (!hoved) hoved = nr;
            row.Forste = hoved;
            std::memcpy(GetRec(uge, nr, &gSkeTabDef), &row, sizeof row);
        }
    }
    for (int n = 0; n < 40; ++n) {
        const int kol = 1 + int(r(3));
        Tilfoej(TimoakMndTabForKolonne(kol), &gTimoakTabDef,
                Post("kraA"[r(4)], akti[r(4)], anfo[r(4)], ColumnToMonth(kol) * 100 + 1 + r(28), 25 * int32_t(1 + r(8))));
    }
    auto sum = [] {
        std::map<std::tuple<uint32_t, uint32_t, uint32_t>, std::tuple<double, int64_t, uint32_t>> m;
        for (uint32_t i = 1; i <= PlanTal.Antal; ++i) {
            const PlanTalPost& p = PlanTal.PlanTab[i];
            auto& v = m[{p.akti_nr, p.anfo_nr, p.UgeKol}];
            std::get<0>(v) += p.Timer;
            std::get<1>(v) += p.Lektioner1000;
            std::get<2>(v) += p.PlanLektioner;
        }
        return m;
    };
    PlanTalFromFftaltab();
    RecalcAllTally();
    const auto holdt = sum();
    PlanTalFromFftaltab();
    RecalcPlanTal();
    const auto bygget = sum();
    ASSERT_EQ(holdt.size(), bygget.size());
    for (const auto& [k, v] : bygget) {
        const auto it = holdt.find(k);
        ASSERT_NE(it, holdt.end());
        EXPECT_NEAR(std::get<0>(it->second), std::get<0>(v), 1e-4);
        EXPECT_EQ(std::get<1>(it->second), std::get<1>(v));
        EXPECT_EQ(std::get<2>(it->second), std::get<2>(v));
    }
    EXPECT_GT(bygget.size(), 20u);
}

}  // namespace
