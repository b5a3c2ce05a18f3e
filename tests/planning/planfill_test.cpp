// Typing, spreading and clearing plan values, on a group of twelve weeks (33 .. 44 of 2024) in
// two periods; the activity starts on the Wednesday of week 33 (3 working days) and ends
// before week 44 (none).
#include "planning/planfill.h"

#include <gtest/gtest.h>

#include <cstring>

#include "planning/planrows.h"
#include "planning/plansteer.h"
#include "planning/planutil.h"
#include "store/tally/tally_fixture.h"

namespace {

using talfix::Ny;
using talfix::Saet;

struct Uge {
    uint32_t uge;
    uint32_t lekt;
    uint32_t status;
};

class PlanFill : public talfix::TallyTest {
protected:
    void SetUp() override
    {
        talfix::TallyTest::SetUp();
        gruppe = Ny(gTabDef_ffpg, gTabData_ffpg,
                    {{"Navn", "H\xf8st"}, {"Fradato", 20240812u}, {"Tildato", 20241101u}, {"Ejer", 5u}}, 0x40);
        Ny(gTabDef_ffpp, gTabData_ffpp, {{"ffpg_id", gruppe}, {"Frauge", 202433u}, {"Tiluge", 202438u}}, 0x40);
        Ny(gTabDef_ffpp, gTabData_ffpp, {{"ffpg_id", gruppe}, {"Frauge", 202439u}, {"Tiluge", 202444u}}, 0x40);
        akti = Aktivitet("1a");
        Saet(gTabDef_akti, GetRec(&gTabData_akti, akti, &gTabDef_akti), {"Fradato", 20240814u});
        Saet(gTabDef_akti, GetRec(&gTabData_akti, akti, &gTabDef_akti), {"Tildato", 20241027u});
        anfo = Medarbejder("AB");
        plan = NewPlan();
        BuildChosenPlanGrupper(plan);
        plan->Plangruppe = gruppe;
        AllocPlanAktiAnfoTabs(plan);
        BuildPlanColumns(plan);
        fag = Row(kRaekkeFag, 0);
        timer = Row(kRaekkeTimer, anfo);
    }
    void TearDown() override
    {
        FreePlan(plan);
        talfix::TallyTest::TearDown();
    }
    uint32_t Row(uint32_t type, uint32_t medarbejder)
    {
        FfgrundRec r{};
        r.ObjType = type;
        r.ffpg_id = gruppe;
        r.Aktivitet = akti;
        r.Skolefag = type == kRaekkeFag ? 3 : 0;
        r.Medarbejder1 = medarbejder;
        r.Minutnorm1 = r.Minutnorm2 = -1.0f;
        r.Ejer = 5;
        return AddPlanRow(r, plan, 0, true);
    }
    uint32_t Kol(uint32_t kind, uint32_t arg) const
    {
        for (uint32_t k = 1; k <= plan->KolAntal; ++k) {
            if (plan->ObjTypeTabX[k] != kind) continue;
            if (kind == kKolHelePlan || (kind == kKolUge && plan->UgeTab[k] == arg) ||
                (kind == kKolPeriode && plan->PeriodeTab[plan->PPeriode[k]].Frauge == arg))
                return k;
        }
        return 0;
    }
    uint32_t Hele() const { return Kol(kKolHelePlan, 0); }
    uint32_t Per(uint32_t fra) const { return Kol(kKolPeriode, fra); }
    uint32_t Week(uint32_t uge) const { return Kol(kKolUge, uge); }
    PlanUgeCelle& Celle(uint32_t row, uint32_t uge) { return plan->GrundTab[row].TalTab[WeekToColumn(uge)]; }
    static FftaltabRec Tal(uint32_t n)
    {
        FftaltabRec r{};
        if (n) std::memcpy(&r, GetRec(&gTabData_fftaltab, n, &gTabDef_fftaltab), sizeof r);
        return r;
    }
    // The lessons and statuses of the staff row's weeks, in memory and as stored.
    void ExpectWeeks(uint32_t row, std::initializer_list<Uge> uger)
    {
        for (const Uge& u : uger) {
            const PlanUgeCelle& c = Celle(row, u.uge);
            EXPECT_EQ(c.Lektioner, u.lekt) << u.uge;
            EXPECT_EQ(c.PlanStatus, u.status) << u.uge;
            if (plan->GrundTab[row].KildeRaekke) continue;   // a twin is never stored
            EXPECT_EQ(c.fftaltab != 0, u.status != 0) << u.uge;
            if (c.fftaltab) {
                EXPECT_EQ(+Tal(c.fftaltab).Lektioner, u.lekt) << u.uge;
                EXPECT_EQ(+Tal(c.fftaltab).PlanStatus, u.status) << u.uge;
                EXPECT_EQ(+Tal(c.fftaltab).Uge, u.uge);
            }
        }
    }
    // A stored week record in the export file.
    void IEksport(uint32_t row, uint32_t uge, uint32_t lekt)
    {
        const uint32_t n = Ny(gTabDef_fftaltab, gTabData_fftaltab,
                              {{"Uge", uge}, {"PlanStatus", uint32_t(kCelFraHelePlan)}, {"Lektioner", lekt}}, 0x50);
        Celle(row, uge).fftaltab = n;
        Celle(row, uge).Lektioner = lekt;
        Celle(row, uge).PlanStatus = kCelFraHelePlan;
    }
    uint32_t gruppe = 0, akti = 0, anfo = 0, fag = 0, timer = 0;
    Plan* plan = nullptr;
};

TEST_F(PlanFill, PeriodValueScaledByWorkingDays)
{
    ASSERT_EQ(plan->KolAntal, 15u);
    EXPECT_TRUE(EnterPlanLektioner(4, plan, fag, Per(202433)));
    ExpectWeeks(fag, {{202433, 20, 0x110}, {202434, 40, 0x10}, {202438, 40, 0x10}, {202439, 0, 0}});
    const PlanPerCelle& p = plan->GrundTab[fag].PerTab[plan->PPeriode[Per(202433)]];
    EXPECT_EQ(p.Lektioner, 40);
    EXPECT_EQ(p.PlanStatus, kCelFraPeriode);
    EXPECT_NE(p.ffpertab, 0u);
    // A week without working days takes nothing.
    EXPECT_TRUE(EnterPlanLektioner(3, plan, fag, Per(202439)));
    ExpectWeeks(fag, {{202443, 30, 0x10}, {202444, 0, 0}});
    // The row's total is stored with it.
    FfgrundRec g;
    std::memcpy(&g, GetRec(&gTabData_ffgrund, plan->GrundTab[fag].ffgrund, &gTabDef_ffgrund), sizeof g);
    EXPECT_EQ(+g.SumLektioner, 20u + 5 * 40 + 5 * 30);
    EXPECT_EQ(plan->GrundTab[fag].SumLektioner, +g.SumLektioner);
}

// "max" -20 with a typed week of 4 and two weeks in the export file: 8 weeks share 16 lessons.
TEST_F(PlanFill, MaxSharesWhatIsLeftAndTypedWeeksStay)
{
    EXPECT_TRUE(EnterPlanLektioner(4, plan, fag, Week(202435)));
    IEksport(fag, 202440, 70);
    IEksport(fag, 202441, 70);
    EXPECT_TRUE(EnterPlanLektioner(-20, plan, fag, Hele()));
    EXPECT_EQ(plan->GrundTab[fag].Lektioner, -200);
    ExpectWeeks(fag, {{202433, 10, 0x108},
                      {202434, 20, 8},
                      {202435, 40, kCelTastet},
                      {202436, 20, 8},
                      {202440, 70, 8},
                      {202443, 20, 8},
                      {202444, 0, 0}});
    EXPECT_EQ(+Tal(plan->GrundTab[fag].TalTab[0].fftaltab).PlanStatus, kCelFraHelePlan);
    EXPECT_TRUE(ui.Boxes().empty());
    // A new whole-plan value leaves the typed week alone.
    EXPECT_TRUE(EnterPlanLektioner(1, plan, fag, Hele()));
    ExpectWeeks(fag, {{202434, 10, 8}, {202435, 40, kCelTastet}});
}

// A "max" smaller than the typed lessons is refused before any division, with its figures.
TEST_F(PlanFill, MaxBelowTypedIsRefused)
{
    EXPECT_TRUE(EnterPlanLektioner(4, plan, fag, Week(202435)));
    EXPECT_TRUE(EnterPlanLektioner(1, plan, fag, Hele()));
    EXPECT_FALSE(EnterPlanLektioner(-3, plan, fag, Hele()));
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Ikke gyldigt tal!");
    EXPECT_EQ(ui.Boxes()[0].text,
              "Det indtastede 'max' tal (3) er mindre end summen af de timer (4), som allerede er indtastet.\n"
              "Tallet skal v\xe6re st\xf8rre end summen af de indtastede tal.");
    EXPECT_EQ(plan->GrundTab[fag].Lektioner, 10);
    ExpectWeeks(fag, {{202434, 10, 8}});
}

TEST_F(PlanFill, ClearingRefillsFromAbove)
{
    EXPECT_TRUE(EnterPlanLektioner(2, plan, fag, Hele()));
    EXPECT_TRUE(EnterPlanLektioner(4, plan, fag, Per(202433)));
    EXPECT_TRUE(EnterPlanLektioner(5, plan, fag, Week(202435)));
    ExpectWeeks(fag, {{202433, 20, 0x110}, {202434, 40, 0x10}, {202435, 50, kCelTastet}, {202439, 20, 8}});
    // The period cleared: its weeks take the whole-plan value again, the typed week stays.
    EXPECT_TRUE(ClearPlanLektioner(fag, plan, Per(202433)));
    EXPECT_EQ(plan->SidsteHeltal, 4u);
    const PlanPerCelle& p = plan->GrundTab[fag].PerTab[plan->PPeriode[Per(202433)]];
    EXPECT_EQ(p.PlanStatus, 0u);
    EXPECT_EQ(p.ffpertab, 0u);
    ExpectWeeks(fag, {{202433, 10, 0x108}, {202434, 20, 8}, {202435, 50, kCelTastet}});
    // A typed week cleared is filled from its period when that holds a value, else the whole plan.
    EXPECT_TRUE(ClearPlanLektioner(fag, plan, Week(202435)));
    EXPECT_EQ(plan->SidsteHeltal, 5u);
    ExpectWeeks(fag, {{202435, 20, 8}});
    EXPECT_TRUE(EnterPlanLektioner(3, plan, fag, Per(202439)));
    EXPECT_TRUE(EnterPlanLektioner(1, plan, fag, Week(202440)));
    EXPECT_TRUE(ClearPlanLektioner(fag, plan, Week(202440)));
    ExpectWeeks(fag, {{202440, 30, 0x10}});
    // The whole plan cleared: only its own weeks go.
    EXPECT_TRUE(ClearPlanLektioner(fag, plan, Hele()));
    EXPECT_EQ(plan->SidsteHeltal, 2u);
    EXPECT_EQ(plan->GrundTab[fag].TalTab[0].fftaltab, 0u);
    ExpectWeeks(fag, {{202434, 0, 0}, {202440, 30, 0x10}});
}

// A "max" week refill shares among the weeks as the spread did, the cleared week included.
TEST_F(PlanFill, ClearedWeekTakesItsMaxShare)
{
    EXPECT_TRUE(EnterPlanLektioner(30, plan, fag, Week(202436)));
    EXPECT_TRUE(EnterPlanLektioner(-35, plan, fag, Hele()));   // 10 weeks share 5 lessons: none each
    ExpectWeeks(fag, {{202434, 0, 8}});
    EXPECT_TRUE(ClearPlanLektioner(fag, plan, Week(202436)));   // 11 weeks share 35: 3 each
    ExpectWeeks(fag, {{202436, 30, 8}});
}

TEST_F(PlanFill, HoursLandUnscaledInWeeksWithWorkingDays)
{
    EXPECT_TRUE(EnterPlanTimer(timer, plan, Hele(), "1,75"));
    EXPECT_FLOAT_EQ(plan->SidsteDecimaltal, 1.75f);
    EXPECT_FLOAT_EQ(plan->GrundTab[timer].Timer, 1.75f);
    for (uint32_t u : {202433u, 202438u, 202443u}) {
        EXPECT_FLOAT_EQ(Celle(timer, u).Timer, 1.75f) << u;
        EXPECT_EQ(Celle(timer, u).PlanStatus, kCelFraHelePlan) << u;
        EXPECT_FLOAT_EQ(+Tal(Celle(timer, u).fftaltab).Timer, 1.75f) << u;
    }
    EXPECT_EQ(Celle(timer, 202444).PlanStatus, 0u);
    EXPECT_EQ(Celle(timer, 202444).fftaltab, 0u);
    // A typed week, cleared, takes the whole-plan value again.
    EXPECT_TRUE(EnterPlanTimer(timer, plan, Week(202435), "3.5"));
    EXPECT_FLOAT_EQ(Celle(timer, 202435).Timer, 3.5f);
    EXPECT_EQ(Celle(timer, 202435).PlanStatus, kCelTastet);
    EXPECT_TRUE(ClearPlanTimer(timer, plan, Week(202435)));
    EXPECT_FLOAT_EQ(plan->SidsteDecimaltal, 3.5f);
    EXPECT_FLOAT_EQ(Celle(timer, 202435).Timer, 1.75f);
    EXPECT_FALSE(ClearPlanTimer(timer, plan, Week(202436)));   // no typed value there
    // A period value overrides; clearing the period brings the whole plan back.
    EXPECT_TRUE(EnterPlanTimer(timer, plan, Per(202439), "2"));
    EXPECT_FLOAT_EQ(Celle(timer, 202440).Timer, 2.0f);
    EXPECT_EQ(Celle(timer, 202440).PlanStatus, kCelFraPeriode);
    EXPECT_TRUE(ClearPlanTimer(timer, plan, Per(202439)));
    EXPECT_FLOAT_EQ(Celle(timer, 202440).Timer, 1.75f);
    EXPECT_EQ(Celle(timer, 202440).PlanStatus, kCelFraHelePlan);
    // The whole plan cleared: every week it filled is emptied and loses its record.
    EXPECT_TRUE(ClearPlanTimer(timer, plan, Hele()));
    for (uint32_t u : {202433u, 202435u, 202440u}) {
        EXPECT_FLOAT_EQ(Celle(timer, u).Timer, 0.0f) << u;
        EXPECT_EQ(Celle(timer, u).fftaltab, 0u) << u;
    }
    // Hours typed on a staff row, or lessons on an hours row, are ignored.
    EXPECT_FALSE(EnterPlanTimer(fag, plan, Hele(), "2"));
    EXPECT_FALSE(EnterPlanLektioner(2, plan, timer, Hele()));
}

TEST_F(PlanFill, TwinValuesLandInTheSourceRow)
{
    const uint32_t anden = Medarbejder("CD");
    plan->GrundTab[fag].Medarbejder1 = anfo;
    ASSERT_EQ(AssignPlanRowAnfo(plan, anden, fag, nullptr), 1);
    const uint32_t tvilling = FindTwinPlanRow(plan, anden, fag);
    ASSERT_NE(tvilling, 0u);
    EXPECT_TRUE(EnterPlanLektioner(4, plan, tvilling, Week(202436)));
    ExpectWeeks(fag, {{202436, 40, kCelTastet}});
    ExpectWeeks(tvilling, {{202436, 40, kCelTastet}});
    EXPECT_TRUE(EnterPlanLektioner(2, plan, tvilling, Hele()));
    EXPECT_EQ(plan->GrundTab[fag].Lektioner, 20);
    EXPECT_EQ(plan->GrundTab[tvilling].Lektioner, 20);
    ExpectWeeks(tvilling, {{202437, 20, 8}});
}

TEST_F(PlanFill, CorrectionAndExamTime)
{
    const struct {
        uint8_t mode;
        float PlanUgeCelle::*felt;
        uint32_t PlanUgeCelle::*status;
        uint32_t flag;
    } kTilfaelde[] = {
        {kPlanModeRet, &PlanUgeCelle::Rettearbejd, &PlanUgeCelle::RetStatus, kCelRetFraPeriode},
        {kPlanModeEks, &PlanUgeCelle::Eksametid, &PlanUgeCelle::EksStatus, kCelEksFraPeriode},
    };
    for (const auto& t : kTilfaelde) {
        SCOPED_TRACE(int(t.mode));
        plan->PlanMode = t.mode;
        // A "max" counts as its absolute value: 12 over the period's 6 weeks.
        EXPECT_TRUE(EnterRetEksCell(Per(202433), plan, "-12", fag));
        EXPECT_FLOAT_EQ(Celle(fag, 202434).*t.felt, 2.0f);
        EXPECT_EQ(Celle(fag, 202434).*t.status, t.flag);
        EXPECT_NE(Celle(fag, 202434).fftaltab, 0u);
        EXPECT_TRUE(EnterRetEksCell(Week(202435), plan, "-6,5", fag));
        EXPECT_FLOAT_EQ(Celle(fag, 202435).*t.felt, 6.5f);
        EXPECT_EQ(Celle(fag, 202435).*t.status, kCelTastet);
        // A spread week is cleared through its period; a typed one is refilled from it.
        EXPECT_FALSE(ClearRetEksCell(fag, Week(202434), plan));
        EXPECT_TRUE(ClearRetEksCell(fag, Week(202435), plan));
        EXPECT_FLOAT_EQ(plan->SidsteDecimaltal, 6.5f);
        EXPECT_FLOAT_EQ(Celle(fag, 202435).*t.felt, 2.0f);
        EXPECT_TRUE(ClearRetEksCell(fag, Per(202433), plan));
        EXPECT_FLOAT_EQ(plan->SidsteDecimaltal, 12.0f);
        EXPECT_FLOAT_EQ(Celle(fag, 202434).*t.felt, 0.0f);
        EXPECT_EQ(Celle(fag, 202434).*t.status, 0u);
        EXPECT_EQ(Celle(fag, 202434).fftaltab, 0u);
        // Not on the whole-plan column.
        EXPECT_FALSE(EnterRetEksCell(Hele(), plan, "3", fag));
    }
    plan->PlanMode = kPlanModeNormal;
    EXPECT_FALSE(EnterRetEksCell(Week(202435), plan, "3", fag));
}

// A cell whose record is in the export file refuses silently; spreads pass over such weeks.
TEST_F(PlanFill, ExportedCellsRefuseSilently)
{
    EXPECT_TRUE(EnterPlanLektioner(2, plan, fag, Hele()));
    const uint32_t n = plan->GrundTab[fag].TalTab[0].fftaltab;
    ASSERT_NE(n, 0u);
    GetRec(&gTabData_fftaltab, n, &gTabDef_fftaltab)[offsetof(FftaltabRec, Status)] = 0x50;
    IEksport(fag, 202436, 70);
    const struct {
        const char* hvad;
        bool (*f)(Plan*, uint32_t, uint32_t);
        uint32_t kol;
    } kTilfaelde[] = {
        {"enter whole", [](Plan* p, uint32_t r, uint32_t k) { return EnterPlanLektioner(5, p, r, k); }, Hele()},
        {"clear whole", [](Plan* p, uint32_t r, uint32_t k) { return ClearPlanLektioner(r, p, k); }, Hele()},
        {"enter week", [](Plan* p, uint32_t r, uint32_t k) { return EnterPlanLektioner(5, p, r, k); }, Week(202436)},
        {"clear week", [](Plan* p, uint32_t r, uint32_t k) { return ClearPlanLektioner(r, p, k); }, Week(202436)},
    };
    for (const auto& t : kTilfaelde) {
        EXPECT_FALSE(t.f(plan, fag, t.kol)) << t.hvad;
        EXPECT_EQ(plan->GrundTab[fag].Lektioner, 20) << t.hvad;
        ExpectWeeks(fag, {{202436, 70, kCelFraHelePlan}});
    }
    EXPECT_TRUE(EnterPlanLektioner(5, plan, fag, Per(202433)));
    ExpectWeeks(fag, {{202435, 50, kCelFraPeriode}, {202436, 70, kCelFraHelePlan}});
    EXPECT_TRUE(ui.Boxes().empty());
}

}  // namespace
