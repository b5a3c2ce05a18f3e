// What the plan derives: computed budgets, posted hours, header and employment sums.
#include "planning/plansums.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include "planning/planrows.h"
#include "planning/planutil.h"
#include "planning/planworkers.h"
#include "platform/threads.h"
#include "store/absence.h"
#include "store/staffperiods.h"
#include "store/tally/tally_fixture.h"

namespace {

using talfix::Ny;
using talfix::Post;
using talfix::Saet;
using talfix::Tilfoej;

class PlanSums : public talfix::TallyTest {
protected:
    void SetUp() override
    {
        talfix::TallyTest::SetUp();
        gruppe = Ny(gTabDef_ffpg, gTabData_ffpg,
                    {{"Navn", "G"}, {"Fradato", 20240812u}, {"Tildato", 20241013u}, {"Ejer", 5u}}, 0x40);
        plan = NewPlan();
        BuildChosenPlanGrupper(plan);
        plan->Plangruppe = gruppe;
        AllocPlanAktiAnfoTabs(plan);
    }
    void TearDown() override
    {
        FreePlan(plan);
        talfix::TallyTest::TearDown();
    }
    uint32_t Raekke(uint32_t type, uint32_t akti, uint32_t skfa = 0, uint32_t anfo = 0, uint32_t budget = 0)
    {
        FfgrundRec r{};
        r.ObjType = type;
        r.ffpg_id = gruppe;
        r.Aktivitet = akti;
        r.Skolefag = skfa;
        r.Medarbejder1 = anfo;
        r.Budget = budget;
        r.Minutnorm1 = r.Minutnorm2 = -1.0f;
        r.Ejer = 5;
        return AddPlanRow(r, plan, 0, false);
    }
    uint32_t gruppe = 0;
    Plan* plan = nullptr;
};

TEST_F(PlanSums, HeaderBudgetComputedUntilAStaffRowHasItsOwn)
{
    const uint32_t akti = Aktivitet("1a");
    Saet(gTabDef_akti, GetRec(&gTabData_akti, akti, &gTabDef_akti), {"Elevlektioner", 40u});
    Saet(gTabDef_akti, GetRec(&gTabData_akti, akti, &gTabDef_akti), {"Kursistlektioner", 5u});
    const uint32_t h = Raekke(kRaekkeAktiHoved, akti);
    const uint32_t s1 = Raekke(kRaekkeFag, akti, 3), s2 = Raekke(kRaekkeFag, akti, 4);
    CalcPlanRowBudgets(plan);
    EXPECT_EQ(plan->GrundTab[h].Budget, kBudgetBeregnet | 45u);
    CalcPlanHeaderBudget(1, plan);
    EXPECT_EQ(plan->GrundTab[h].Budget, kBudgetBeregnet | 45u);   // no typed staff budget
    plan->GrundTab[s1].Budget = 12;
    plan->GrundTab[s2].Budget = kBudgetBeregnet | 7u;
    CalcPlanHeaderBudget(1, plan);
    EXPECT_EQ(plan->GrundTab[h].Budget, 19u);
    // A typed header budget is kept by the computation.
    plan->GrundTab[h].Budget = 30;
    CalcPlanRowBudgets(plan);
    EXPECT_EQ(plan->GrundTab[h].Budget, 30u);
}

TEST_F(PlanSums, PostingsGiveHoursToTheirPostedRows)
{
    const uint32_t akti = Aktivitet("1a", nullptr, 50.0f), anfo = Medarbejder("AB"), uden = Medarbejder("CD");
    AddFfpgrel(gruppe, anfo, 'M');
    const int kol = MonthToColumn(202409);
    const struct {
        char type;
        uint32_t anfo;
        int32_t timer;
    } kPoster[] = {{'F', anfo, 300}, {'k', anfo, 150}, {'X', anfo, 500}, {'k', uden, 100}};
    for (const auto& p : kPoster)
        Tilfoej(TimoakMndTabForKolonne(kol), &gTimoakTabDef, Post(p.type, akti, p.anfo, 20240911, p.timer));
    AddTimoakToPlan(plan);
    const uint32_t row = FindVippetPlanRow(plan, akti, anfo, kRaekkeVippet);
    ASSERT_NE(row, 0u);
    EXPECT_EQ(FindVippetPlanRow(plan, akti, uden, kRaekkeVippet), 0u);   // in no plan group
    const PlanUgeCelle& c = plan->GrundTab[row].TalTab[WeekToColumn(202437)];
    EXPECT_FLOAT_EQ(c.PostTimerEgen, 4.0f);   // 2.5 + 1.5; type X adds nothing
    EXPECT_FLOAT_EQ(c.PostTimer, 4.0f);
    EXPECT_EQ(c.PlanStatus, kCelPosteret);
    // Again from scratch: nothing counted twice.
    AddTimoakToPlan(plan);
    EXPECT_FLOAT_EQ(plan->GrundTab[row].TalTab[WeekToColumn(202437)].PostTimer, 4.0f);
}

TEST_F(PlanSums, HeaderAndEmploymentSums)
{
    const uint32_t akti = Aktivitet("1a"), anfo = Medarbejder("AB");
    plan->PeriodeAntal = 1;
    plan->PeriodeTab = static_cast<PlanPeriode*>(std::calloc(2, sizeof(PlanPeriode)));
    plan->PeriodeTab[1] = {202433, 202436, 4, 1, 0};
    const uint32_t h = Raekke(kRaekkeAktiHoved, akti), s = Raekke(kRaekkeFag, akti, 3, anfo);
    FreePlanAktiAnfoTabs(plan);
    AllocPlanAktiAnfoTabs(plan);
    plan->GrundTab[s].TalTab[WeekToColumn(202434)].Lektioner = 20;
    plan->GrundTab[s].TalTab[WeekToColumn(202434)].TimerM1 = 1.5f;
    plan->GrundTab[s].TalTab[WeekToColumn(202440)].Lektioner = 30;   // outside every period
    plan->GrundTab[s].TalTab[WeekToColumn(202440)].TimerM1 = 2.0f;
    AddPlanRowToHeader(h, plan, s, +1);
    CalcPlanRowTotals(plan, h);
    EXPECT_EQ(plan->GrundTab[h].TalTab[WeekToColumn(202434)].Lektioner, 20u);
    EXPECT_EQ(plan->GrundTab[h].TalTab[WeekToColumn(202440)].Lektioner, 0u);
    EXPECT_EQ(plan->GrundTab[h].SumLektioner, 20u);
    EXPECT_EQ(plan->GrundTab[h].PerTab[1].Lektioner, 20);
    EXPECT_EQ(plan->GrundTab[s].SumLektioner, 50u);   // the row's own total covers the group's weeks
    EXPECT_EQ(plan->GrundTab[h].MaxUgeLektioner, 20u);
    AddPlanRowToHeader(h, plan, s, -1);
    EXPECT_EQ(plan->GrundTab[h].TalTab[WeekToColumn(202434)].Lektioner, 0u);

    RecalcPlanSkemaAndAnfoSums(plan);
    const PlanUgeCelle* sum = plan->PlanAnfoTab[anfo].SumTalTab;
    EXPECT_EQ(sum[WeekToColumn(202434)].Lektioner, 20u);
    EXPECT_FLOAT_EQ(sum[WeekToColumn(202440)].TimerM1, 2.0f);
}

// An employment's account covers the weeks whose reference date lies in its norm period. The
// weeks of the columns are worked out once per planning period: after the planning period
// moves, a row's account is what a thread that never summed before finds.
TEST_F(PlanSums, AccountFollowsAMovedPlanningPeriod)
{
    const uint32_t akti = Aktivitet("1a"), anfo = Medarbejder("AB");
    const uint32_t s = Raekke(kRaekkeTimer, akti, 0, anfo);
    for (int k = 1; k <= gAntalUger; ++k) plan->GrundTab[s].TalTab[k].Timer = float(k);
    auto konto = [&] {
        CalcPlanRowTotals(plan, s);
        return plan->GrundTab[s].PeriodePlanTimer;
    };
    auto friskTraad = [&] {
        float v = -1.0f;
        std::thread([&] {
            const ThreadKeptScope kept;   // as a worker's thread
            v = konto();
        }).join();
        return v;
    };
    const float foer = konto();
    EXPECT_GT(foer, 0.0f);
    EXPECT_FLOAT_EQ(friskTraad(), foer);
    const int uger = gAntalUger;
    ASSERT_EQ(SetPlanningPeriod(20240725, 20250724, 20240725), 0);   // a week earlier, as many weeks
    ASSERT_EQ(gAntalUger, uger);
    const float efter = konto();
    EXPECT_NE(efter, foer);
    EXPECT_FLOAT_EQ(friskTraad(), efter);
}

// What a plan worker's thread keeps between calls (the week columns of the sums, the tables of
// a save batch, the roles' answers) goes before the thread ends: on the Windows build an object
// a thread_local still owns there is destroyed after the thread's storage was freed, and many
// workers that end after using them corrupt the heap.
TEST_F(PlanSums, WorkersEndOwningNothingTheyKeptBetweenCalls)
{
    const uint32_t akti = Aktivitet("1a"), anfo = Medarbejder("AB");
    const uint32_t s = Raekke(kRaekkeTimer, akti, 0, anfo);
    for (int k = 1; k <= gAntalUger; ++k) plan->GrundTab[s].TalTab[k].Timer = float(k);
    CalcPlanRowTotals(plan, s);
    const float konto = plan->GrundTab[s].PeriodePlanTimer;
    std::atomic<int> udenScope{0}, forkert{0};
    PlanWorkerSet workers;
    for (int runde = 0; runde < 100; ++runde) {
        for (int i = 0; i < 4; ++i)
            workers.Start(
                [&] {
                    if (!ThreadKeptScope::Current()) ++udenScope;
                    { const PlanSaveBatch batch; }
                    (void)RolleErSygdom(1);
                    MutexLock laas(gPlanMutex);
                    CalcPlanRowTotals(plan, s);
                    if (plan->GrundTab[s].PeriodePlanTimer != konto) ++forkert;
                },
                nullptr);
        workers.WaitAll();
    }
    EXPECT_EQ(udenScope.load(), 0);
    EXPECT_EQ(forkert.load(), 0);
}

}  // namespace

namespace {

// The over/under hours read the planning tally under its lock, so a rebuild of the tally on
// another thread meanwhile neither frees entries under the reader nor mixes two builds.
TEST_F(PlanSums, OverUnderHoursWhileTheTallyIsRebuilt)
{
    const uint32_t anfo = Medarbejder("AB");
    AddFfpgrel(gruppe, anfo, 'M');
    // Many activities give many tally entries: the rebuild grows the list while it is read.
    for (int a = 0; a < 150; ++a) {
        const uint32_t akti = Aktivitet(("A" + std::to_string(a)).c_str());
        for (uint32_t d : {20240902u, 20240910u, 20240918u, 20240926u})
            Tilfoej(TimoakMndTabForKolonne(MonthToColumn(202409)), &gTimoakTabDef, Post('k', akti, anfo, d, 10));
    }
    PlanTalFromFftaltab();
    RecalcPlanTal();
    FreePlanAktiAnfoTabs(plan);
    AllocPlanAktiAnfoTabs(plan);
    RefreshPlanOverUnderTimer(plan);
    const int kol = WeekToColumn(202436);
    const int32_t forventet = plan->PlanAnfoTab[anfo].PlanOverUnderTimer[kol];
    EXPECT_EQ(forventet % 1000, 0);

    std::atomic<bool> faerdig{false};
    std::thread genberegn([&] {
        while (!faerdig.load()) {
            PlanTalFromFftaltab();
            RecalcPlanTal();
        }
    });
    for (int i = 0; i < 30; ++i) {
        RefreshPlanOverUnderTimer(plan);
        EXPECT_EQ(plan->PlanAnfoTab[anfo].PlanOverUnderTimer[kol], forventet) << i;
    }
    faerdig = true;
    genberegn.join();
}

}  // namespace

namespace {

// While another thread holds the tally lock with the tally in a state no reader may see (every
// entry's hours doubled), the over/under hours wait for it: they come out as before, never
// from the doubled hours.
TEST_F(PlanSums, OverUnderHoursWaitForAHolderOfTheTallyLock)
{
    const uint32_t anfo = Medarbejder("AB");
    AddFfpgrel(gruppe, anfo, 'M');
    // An account period over the planning period.
    const uint32_t kal = Ny(gTabDef_opgkal, gTabData_opgkal, {{"id", 1u}}, 10);
    const uint32_t per = Ny(gTabDef_opgper, gTabData_opgper,
                            {{"id", 2u}, {"opgkal_id", kal}, {"Fradato", 20240801u}, {"Tildato", 20250731u}}, 10);
    Saet(gTabDef_opgkal, GetRec(&gTabData_opgkal, kal, &gTabDef_opgkal), {"forste_opgper", per});
    const uint32_t araf = Ny(gTabDef_araf, gTabData_araf, {{"id", 3u}, {"opgkal_id", kal}}, 10);
    Ny(gTabDef_ansk, gTabData_ansk,
       {{"id", 4u}, {"anfo_id", anfo}, {"araf_id", araf}, {"Gyldig_fra", 20240801u}, {"Gyldig_til", 20250731u}}, 10);
    BuildStaffPeriods();
    for (int a = 0; a < 20; ++a) {
        const uint32_t akti = Aktivitet(("A" + std::to_string(a)).c_str());
        for (uint32_t d : {20240902u, 20240910u, 20240918u, 20240926u})
            Tilfoej(TimoakMndTabForKolonne(MonthToColumn(202409)), &gTimoakTabDef, Post('k', akti, anfo, d, 1000));
    }
    PlanTalFromFftaltab();
    RecalcPlanTal();
    FreePlanAktiAnfoTabs(plan);
    AllocPlanAktiAnfoTabs(plan);
    RefreshPlanOverUnderTimer(plan);
    const int kol = WeekToColumn(202440);
    const int32_t forventet = plan->PlanAnfoTab[anfo].PlanOverUnderTimer[kol];
    EXPECT_EQ(forventet, 800000);   // 80 postings of 10 hours, no norm
    for (int runde = 0; runde < 5; ++runde) {
        std::atomic<bool> holdt{false}, startet{false}, faerdig{false};
        std::thread holder([&] {
            PlanTalLock laas;
            for (uint32_t i = 1; i <= PlanTal.Antal; ++i) PlanTal.PlanTab[i].Timer *= 2.0f;
            holdt = true;
            while (!startet.load()) std::this_thread::yield();
            // Long enough for a reader that does not wait to finish inside this state.
            for (int i = 0; i < 200000 && !faerdig.load(); ++i) std::this_thread::yield();
            for (uint32_t i = 1; i <= PlanTal.Antal; ++i) PlanTal.PlanTab[i].Timer /= 2.0f;
        });
        while (!holdt.load()) std::this_thread::yield();
        startet = true;
        RefreshPlanOverUnderTimer(plan);
        faerdig = true;
        holder.join();
        EXPECT_EQ(plan->PlanAnfoTab[anfo].PlanOverUnderTimer[kol], forventet) << runde;
    }
}

}  // namespace
