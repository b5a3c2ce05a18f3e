// The correction-work dialog's record: its arithmetic, its texts, loading it from a period or
// week cell of a subject row, and storing it back as the cell's correction work. The group runs
// weeks 33 .. 44 of 2024 in two periods (33-38, 39-44).
#include "planning/rettearb.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "planning/planrows.h"
#include "planning/plansteer.h"
#include "store/calendar.h"
#include "store/services.h"
#include "store/tally/tally_fixture.h"

namespace {

using talfix::Ny;
using talfix::Saet;

// Runs rows of inputs through Calc and Total and checks both the intermediate parts and the sum,
// so a failure shows which step went wrong.
TEST(RetteArbejdeCalc, TasksAndStudentTimeInHours)
{
    // Expected figures follow two formulas. Student time: 15 minutes x 0.8 x 0.5 gives 6 minutes
    // per student, and 30 students make 180 minutes, or 3 hours. Tasks: students x tasks x minutes
    // / 60 in whole hours, so 25 x 1 x 7 = 175 minutes counts as 2. The last row reaches
    // 6,000,000,000 minutes, more than 32 bits hold, before the division brings it down to
    // 100,000,000 hours.
    const struct {
        const char* name;
        uint32_t elever, opgaver, minutter;
        float akkord, faktor, elevtid;
        float rettetid, fraElevtid, fraOpgaver, ialt;
    } cases[] = {
        {"30 students, 3 tasks of 20 minutes", 30, 3, 20, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 30.0f, 30.0f},
        {"akkord 80, factor 0,50, 15 minutes", 30, 0, 0, 0.8f, 0.5f, 15.0f, 6.0f, 3.0f, 0.0f, 3.0f},
        {"both parts add as hours", 30, 3, 20, 0.8f, 0.5f, 15.0f, 6.0f, 3.0f, 30.0f, 33.0f},
        {"25 students, 2 tasks of 30 minutes", 25, 2, 30, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f},
        {"the remainder of the task hours is dropped", 25, 1, 7, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 2.0f, 2.0f},
        {"akkord 50, factor 1, 10 minutes", 0, 0, 0, 0.5f, 1.0f, 10.0f, 5.0f, 0.0f, 0.0f, 0.0f},
        // Large counts do not wrap around in the task part.
        {"no wrap", 100000, 1000, 60, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 100000000.0f, 100000000.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RetteArbejde ra{};
        ra.ElevAntal = c.elever;
        ra.OpgaveAntal = c.opgaver;
        ra.MinutterPrOpgave = c.minutter;
        ra.Akkord = c.akkord;
        ra.Omregningsfaktor = c.faktor;
        ra.ElevtidPrElev = c.elevtid;
        // The two parts must be worked out before the total is taken, since RetteIalt is their
        // sum: 3 + 30 = 33 in the third row.
        RetteArbejdeCalc(&ra);
        RetteArbejdeTotal(&ra);
        EXPECT_FLOAT_EQ(ra.RettetidPrElev, c.rettetid);
        EXPECT_FLOAT_EQ(ra.RetteElevtid, c.fraElevtid);
        EXPECT_FLOAT_EQ(ra.RetteOpgaver, c.fraOpgaver);
        EXPECT_FLOAT_EQ(ra.RetteIalt, c.ialt);
    }
}

TEST(RetteArbejdeTekst, ShownAndReadBack)
{
    // One record serves all the rows, so the last two overwrite good values entered earlier: "-4"
    // turns 30 students into 0 and "x" turns the factor 0,50 into 0,00. Bad input therefore resets
    // a field instead of leaving its old value.
    RetteArbejde ra{};
    const struct {
        RetteArbejdeFelt felt;
        const char* typed;
        const char* shown;
    } cases[] = {
        {kRaElevAntal, "30", "30"},     {kRaOpgaveAntal, "3", "3"},   {kRaMinutter, "20", "20"},
        {kRaAkkord, "80", "80"},        {kRaFaktor, "0,5", "0,50"},   {kRaElevtid, "15,25", "15,25"},
        {kRaElevAntal, "-4", "0"},      {kRaFaktor, "x", "0,00"},
    };
    for (const auto& c : cases) {
        RetteArbejdeLaes(&ra, c.felt, c.typed);
        EXPECT_EQ(RetteArbejdeTekst(ra, c.felt), c.shown) << c.typed;
    }
    // Akkord is typed and shown as a percentage but held as a fraction, so the text round trip
    // above would not reveal a wrong scale. The field itself is checked here.
    RetteArbejdeLaes(&ra, kRaAkkord, "80");
    EXPECT_FLOAT_EQ(ra.Akkord, 0.8f);
    // The total is set directly because this checks its formatting alone: a decimal comma, two
    // decimals and no thousands separator.
    ra.RetteIalt = 1234.5f;
    EXPECT_EQ(RetteArbejdeTekst(ra, kRaIalt), "1234,50");
}

// Students of an activity on a day: 1000 + the day's number in the planning period, so the
// test sees which day was asked.
uint32_t gSpurgtAkti = 0;
// Stands in for the student count service. It also notes the activity asked for, so a test can
// check that the right one was passed on.
uint32_t ElevDag(uint32_t akti, uint32_t dag)
{
    gSpurgtAkti = akti;
    return 1000 + dag;
}
// The count ElevDag gives for a date, with days numbered from 0 at gFraDato. Comparing against it
// shows which date was looked up.
uint32_t Elever(uint32_t dato) { return 1000 + uint32_t(DaysBetween(gFraDato, dato)); }

// Builds a plan with one subject row (fag) and one hours row (timer) on the same activity, over
// the two periods. The tests reach its cells through Kol and Celle.
class RetteArb : public talfix::TallyTest {
protected:
    void SetUp() override
    {
        talfix::TallyTest::SetUp();
        // The dates are the Monday of week 33 and the Friday of week 44, matching the outer weeks
        // of the two periods below.
        gruppe = Ny(gTabDef_ffpg, gTabData_ffpg,
                    {{"Navn", "H"}, {"Fradato", 20240812u}, {"Tildato", 20241101u}, {"Ejer", 5u}}, 0x40);
        Ny(gTabDef_ffpp, gTabData_ffpp, {{"ffpg_id", gruppe}, {"Frauge", 202433u}, {"Tiluge", 202438u}}, 0x40);
        Ny(gTabDef_ffpp, gTabData_ffpp, {{"ffpg_id", gruppe}, {"Frauge", 202439u}, {"Tiluge", 202444u}}, 0x40);
        akti = Aktivitet("1a");
        // Begins on the Thursday of week 35.
        Saet(gTabDef_akti, GetRec(&gTabData_akti, akti, &gTabDef_akti), {"Fradato", 20240829u});
        Saet(gTabDef_akti, GetRec(&gTabData_akti, akti, &gTabDef_akti), {"Tildato", 20241027u});
        // Subject 3's own task figures, 2 tasks of 45 minutes. The fag row below has the same
        // subject, and the load test expects these figures where a cell has none of its own.
        Ny(gTabDef_tif, gTabData_tif,
           {{"skfa_id", 3u}, {"Startdato", 20240101u}, {"Opgaveantal", 2.0f}, {"Opgaveminutter", 45.0f}}, 10);
        plan = NewPlan();
        BuildChosenPlanGrupper(plan);
        plan->Plangruppe = gruppe;
        plan->PlanMode = kPlanModeRet;
        AllocPlanAktiAnfoTabs(plan);
        BuildPlanColumns(plan);
        FfgrundRec r{};
        r.ObjType = kRaekkeFag;
        r.ffpg_id = gruppe;
        r.Aktivitet = akti;
        r.Skolefag = 3;
        r.Minutnorm1 = r.Minutnorm2 = -1.0f;
        r.Ejer = 5;
        fag = AddPlanRow(r, plan, 0, true);
        // The same record is reused, so the hours row shares group, activity and owner with the
        // subject row but has no subject.
        r.ObjType = kRaekkeTimer;
        r.Skolefag = 0;
        timer = AddPlanRow(r, plan, 0, true);
        // The settings hold whole percentages: 80 and 40 here are expected back as 0.8 and 0.4 in
        // the dialog's record.
        SkrivSettingInt("ffplan", "akkord", 80);
        SkrivSettingInt("ffplan", "omrgnfaktor", 40);
    }
    void TearDown() override
    {
        FreePlan(plan);
        talfix::TallyTest::TearDown();
    }
    // Finds the value column of a week, or of the period that begins with that week. The kind is
    // needed because 202433 and 202439 name both a week and a period. Columns count from 1, so 0
    // means not found.
    uint32_t Kol(uint32_t kind, uint32_t uge) const
    {
        for (uint32_t k = 1; k <= plan->KolAntal; ++k)
            if (plan->ObjTypeTabX[k] == kind &&
                ((kind == kKolUge && plan->UgeTab[k] == uge) ||
                 (kind == kKolPeriode && plan->PeriodeTab[plan->PPeriode[k]].Frauge == uge)))
                return k;
        return 0;
    }
    // TalTab is indexed by WeekToColumn, not by the column number Kol returns.
    PlanUgeCelle& Celle(uint32_t uge) { return plan->GrundTab[fag].TalTab[WeekToColumn(uge)]; }
    // Being a member, this is set up with the fixture, before SetUp runs.
    ServiceScope<TallyServices> elever_{[](TallyServices& s) { s.AktiDag = ElevDag; }};
    uint32_t gruppe = 0, akti = 0, fag = 0, timer = 0;
    Plan* plan = nullptr;
};

TEST_F(RetteArb, LoadReadsTheStudentsOnTheWednesdayAndTheCellsValues)
{
    // PPeriode turns a column number into the period's index, which is what PerTab takes.
    const uint32_t p1 = plan->PPeriode[Kol(kKolPeriode, 202433)];
    PlanPerCelle& pc = plan->GrundTab[fag].PerTab[p1];
    pc.Elevtid_per_elev = 12.5f;
    // A fractional count must arrive whole: 3.4 is expected as 3 tasks.
    pc.Opgave_antal = 3.4f;
    pc.Rettearbejd = 7.0f;
    // Week 41 gets minutes but no task count, so its case mixes the cell's 30 minutes with the
    // subject's 2 tasks.
    Celle(202441).Minutter_per_opgave = 30.0f;
    const struct {
        const char* name;
        uint32_t kol;
        uint32_t dag;      // the day whose students are read
        uint32_t opgaver, minutter;
        float elevtid, forrige;
    } cases[] = {
        // The period begins before the activity: the activity's first week counts.
        {"period 1", Kol(kKolPeriode, 202433), 20240828, 3, 45, 12.5f, 7.0f},
        {"period 2", Kol(kKolPeriode, 202439), 20240925, 2, 45, 0.0f, 0.0f},
        {"week 41", Kol(kKolUge, 202441), 20241009, 2, 30, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.kol, 0u);
        RetteArbejde ra;
        RetteArbejdeLoad(plan, fag, c.kol, &ra);
        EXPECT_EQ(gSpurgtAkti, akti);
        EXPECT_EQ(ra.ElevAntal, Elever(c.dag));
        EXPECT_EQ(ra.OpgaveAntal, c.opgaver);
        EXPECT_EQ(ra.MinutterPrOpgave, c.minutter);
        EXPECT_FLOAT_EQ(ra.ElevtidPrElev, c.elevtid);
        EXPECT_FLOAT_EQ(ra.ForrigeIalt, c.forrige);
        EXPECT_FLOAT_EQ(ra.Akkord, 0.8f);
        EXPECT_FLOAT_EQ(ra.Omregningsfaktor, 0.4f);
        // Load has already worked out the task part, as the test never calls Calc. The expected
        // value is divided as integers before the conversion to float, to drop the remainder the
        // same way.
        EXPECT_FLOAT_EQ(ra.RetteOpgaver, float(uint64_t(c.minutter) * c.opgaver * Elever(c.dag) / 60));
    }
}

TEST_F(RetteArb, RowsWithoutACellOpenEmptyAndStoreNothing)
{
    plan->GrundTab[fag].TalTab = nullptr;   // the block stays the plan's
    // Two ways to have no cell: the subject row has just lost its week table, and the hours row is
    // of another kind.
    for (const uint32_t row : {fag, timer}) {
        RetteArbejde ra;
        RetteArbejdeLoad(plan, row, Kol(kKolUge, 202441), &ra);
        EXPECT_EQ(ra.OpgaveAntal, 0u);
        EXPECT_EQ(ra.MinutterPrOpgave, 0u);
        EXPECT_EQ(ra.ElevAntal, 0u);
        EXPECT_FLOAT_EQ(ra.Akkord, 0.0f);
        EXPECT_FLOAT_EQ(ra.Omregningsfaktor, 0.0f);
        // A total other than 0 makes sure the refusal comes from the row, as a zero total is
        // turned down anyway. The changed akkord would show up as 30 in the settings if it were
        // saved.
        ra.RetteIalt = 5.0f;
        ra.Akkord = 0.3f;
        EXPECT_FALSE(RetteArbejdeStore(plan, row, Kol(kKolUge, 202441), ra));
        EXPECT_EQ(SettingInt("ffplan", "akkord"), 80);
    }
}

TEST_F(RetteArb, StoreEntersTheTotalAndKeepsTheInputs)
{
    // A total of 0 stores nothing, not even the settings.
    RetteArbejde ra;
    RetteArbejdeLoad(plan, fag, Kol(kKolUge, 202441), &ra);
    // No tasks empties one part and an akkord of 0 the other, so the total is 0 whatever the
    // student count.
    ra.OpgaveAntal = 0;
    ra.Akkord = 0.0f;
    RetteArbejdeCalc(&ra);
    RetteArbejdeTotal(&ra);
    EXPECT_FALSE(RetteArbejdeStore(plan, fag, Kol(kKolUge, 202441), ra));
    EXPECT_EQ(SettingInt("ffplan", "akkord"), 80);

    const struct {
        const char* name;
        uint32_t kol;
    } cases[] = {{"week 41", Kol(kKolUge, 202441)}, {"period 2", Kol(kKolPeriode, 202439)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading again refills the record for this column before the inputs are replaced.
        RetteArbejdeLoad(plan, fag, c.kol, &ra);
        ra.ElevAntal = 30;
        ra.OpgaveAntal = 3;
        ra.MinutterPrOpgave = 20;
        ra.Akkord = 0.5f;
        ra.Omregningsfaktor = 0.5f;
        ra.ElevtidPrElev = 8.0f;
        RetteArbejdeCalc(&ra);
        RetteArbejdeTotal(&ra);
        EXPECT_FLOAT_EQ(ra.RetteIalt, 31.0f);   // 30 + 2 minutes (akkord x factor x 8) x 30 / 60
        EXPECT_TRUE(RetteArbejdeStore(plan, fag, c.kol, ra));
        EXPECT_EQ(SettingInt("ffplan", "akkord"), 50);
        EXPECT_EQ(SettingInt("ffplan", "omrgnfaktor"), 50);
        // The student count is kept on the row, not in the cell.
        EXPECT_EQ(plan->GrundTab[fag].StartElever, 30u);
        // Opened again, the dialog shows what was stored.
        RetteArbejde igen;
        RetteArbejdeLoad(plan, fag, c.kol, &igen);
        // The stored total comes back as the previous total, and the 3 tasks of 20 minutes now
        // replace the subject's 2 of 45.
        EXPECT_FLOAT_EQ(igen.ForrigeIalt, 31.0f);
        EXPECT_EQ(igen.OpgaveAntal, 3u);
        EXPECT_EQ(igen.MinutterPrOpgave, 20u);
        EXPECT_FLOAT_EQ(igen.ElevtidPrElev, 8.0f);
    }
    // The period's values reached its stored record.
    const PlanPerCelle& pc = plan->GrundTab[fag].PerTab[plan->PPeriode[Kol(kKolPeriode, 202439)]];
    // Stop here if the cell has no record number, since the lookup below depends on it.
    ASSERT_NE(pc.ffpertab, 0u);
    FfpertabRec rec;
    std::memcpy(&rec, GetRec(&gTabData_ffpertab, pc.ffpertab, &gTabDef_ffpertab), sizeof rec);
    EXPECT_FLOAT_EQ(rec.Rettearbejd, 31.0f);
    EXPECT_FLOAT_EQ(rec.Opgave_antal, 3.0f);
    EXPECT_FLOAT_EQ(rec.Minutter_per_opgave, 20.0f);
    EXPECT_FLOAT_EQ(rec.Elevtid_per_elev, 8.0f);
}

}  // namespace
