// The plan's shared operations: record deletion, memberships, validity, weekday counts,
// duplicate numbers, the spreading sums, folding and the selection list's choice.
#include "planning/planutil.h"

#include <gtest/gtest.h>

#include <cstring>

#include "planning/planmodel.h"
#include "store/changes.h"
#include "store/services_exchange.h"
#include "store/tally/tally_fixture.h"

namespace {

using talfix::Ny;
using talfix::Saet;

// Runs the plan's shared operations against records in the test store and, where rows are needed,
// against a plan filled by hand. Many of these functions change records in place, so the tests
// read them back from the store after the call as well as checking the return value. Only some
// tests create a plan; in the others TearDown passes a null pointer to FreePlan, which must
// therefore accept it. Groups are given by dates as yyyymmdd and periods by weeks as yyyyww, and
// several expected numbers depend on how the two meet.
class PlanUtil : public talfix::TallyTest {
protected:
    void TearDown() override
    {
        FreePlan(plan);
        talfix::TallyTest::TearDown();
    }
    static uint32_t Gruppe(uint32_t fra, uint32_t til, uint8_t ejer = 5)
    {
        return Ny(gTabDef_ffpg, gTabData_ffpg, {{"Navn", "G"}, {"Fradato", fra}, {"Tildato", til}, {"Ejer", ejer}},
                  0x40);
    }
    static uint32_t Periode(uint32_t g, uint32_t fra, uint32_t til)
    {
        return Ny(gTabDef_ffpp, gTabData_ffpp, {{"ffpg_id", g}, {"Frauge", fra}, {"Tiluge", til}}, 0x40);
    }
    // Copies the record's bytes into a struct, so the result is a snapshot. Call it again after
    // each operation instead of keeping an earlier copy.
    static FfpgrelRec Rel(uint32_t r)
    {
        FfpgrelRec rel;
        std::memcpy(&rel, GetRec(&gTabData_ffpgrel, r, &gTabDef_ffpgrel), sizeof rel);
        return rel;
    }
    Plan* plan = nullptr;
};

TEST_F(PlanUtil, DeleteTabRecordKeepsMarksOrFrees)
{
    // A kept record is answered with its own number and a freed one with 0. Of the kept ones only
    // 0x60 changes, gaining the bit 0x08 to become 0x68.
    const struct {
        uint8_t status;
        uint32_t id;
        uint8_t efter;   // 0: freed
        bool beholdt;
    } kTilfaelde[] = {
        {0x50, 7, 0x50, true},   // in the export file
        {30, 7, 30, true},       // another installation's
        {0x60, 7, 0x68, true},   // known to the server
        {0x40, 0, 0, false},     // new, never sent
        {10, 0, 0, false},       // without an id
        {0x40, 9, 0, false},     // changed, not known as such
    };
    for (const auto& t : kTilfaelde) {
        const uint32_t r = Ny(gTabDef_fftaltab, gTabData_fftaltab, {{"Id", t.id}}, t.status);
        const uint32_t svar = DeleteTabRecord(r, &gTabDef_fftaltab, &gTabData_fftaltab);
        EXPECT_EQ(svar, t.beholdt ? r : 0u) << int(t.status);
        EXPECT_EQ(GetRecStatus(&gTabData_fftaltab, r, &gTabDef_fftaltab), t.efter) << int(t.status);
    }
    // Neither 0 nor a number with no record behind it may touch the table; both answer 0 like a
    // freed record.
    EXPECT_EQ(DeleteTabRecord(0, &gTabDef_fftaltab, &gTabData_fftaltab), 0u);
    EXPECT_EQ(DeleteTabRecord(999, &gTabDef_fftaltab, &gTabData_fftaltab), 0u);
}

TEST_F(PlanUtil, MarkInsStatusChangedLatchesAndRepaintsOnce)
{
    // Static so that the lambda can count without a capture, and set to 0 separately because it
    // keeps its value if the test is repeated in one process.
    static int vist;
    vist = 0;
    ServiceScope<ExchangeServices> s([](ExchangeServices& x) { x.AendringerVist = [] { ++vist; }; });
    // The mark is global and latches: a 1 left from earlier would suppress the repaint counted
    // here. It is cleared again at the end for the tests that follow.
    gAendringTal.PlanAendr = 0;
    MarkInsStatusChanged();
    MarkInsStatusChanged();
    EXPECT_EQ(int(gAendringTal.PlanAendr), 1);
    EXPECT_EQ(vist, 1);
    gAendringTal.PlanAendr = 0;
}

TEST_F(PlanUtil, MembershipsAreReusedAndSplit)
{
    const uint32_t g = Gruppe(20240801, 20250731), akti = Aktivitet("1a"), anfo = Medarbejder("AB");
    // One membership record can carry an activity and an employment at the same time. The steps
    // below follow r1 while it gains the second link and loses both, so their order matters.
    const uint32_t r1 = AddFfpgrel(g, akti, 'K');
    ASSERT_NE(r1, 0u);
    EXPECT_EQ(FindFfpgrel(g, akti, 'K'), r1);
    EXPECT_EQ(FindFfpgrel(0, akti, 'K'), r1);   // any group
    // An own live link of the group with an empty employment slot takes the employment.
    EXPECT_EQ(EnsureAnfoInPlanGruppe(anfo, g), r1);
    // The employment is already linked now, so the second call finds the same record and adds
    // nothing.
    EXPECT_EQ(EnsureAnfoInPlanGruppe(anfo, g), r1);
    EXPECT_EQ(Rel(r1).anfo_id, anfo);
    // Removing the activity keeps the record for the employment.
    EXPECT_TRUE(DeleteFfpgrel(g, akti, 'K'));
    // Only the activity slot is emptied, because the employment still needs the record.
    EXPECT_EQ(Rel(r1).akti_id, 0u);
    EXPECT_EQ(FindFfpgrel(g, anfo, 'M'), r1);
    // Removing the employment too frees the unsent record; a new link takes a fresh one.
    UnlinkFromPlanGruppe('M', g, anfo);
    EXPECT_EQ(FindFfpgrel(g, anfo, 'M'), 0u);
    // Nothing is left to remove, which is reported as false.
    EXPECT_FALSE(DeleteFfpgrel(g, anfo, 'M'));
    // A link known to the server becomes a deletion, and adding it again reuses that record.
    const uint32_t r2 = AddFfpgrel(g, akti, 'K');
    // Writes the status byte directly at offset 18 to imitate a record the server knows. The
    // offset must follow the record layout if Status ever moves.
    GetRec(&gTabData_ffpgrel, r2, &gTabDef_ffpgrel)[18] = 0x60;
    EXPECT_TRUE(DeleteFfpgrel(g, akti, 'K'));
    EXPECT_EQ(Rel(r2).Status, 0x68);
    EXPECT_EQ(FindFfpgrel(g, akti, 'K'), 0u);
    // A record marked for deletion is invisible to FindFfpgrel but not to AddFfpgrel, which
    // revives it and turns 0x68 back into 0x40.
    EXPECT_EQ(AddFfpgrel(g, akti, 'K'), r2);
    EXPECT_EQ(Rel(r2).Status, 0x40);
    EXPECT_EQ(AddFfpgrel(g, 0, 'K'), 0u);
}

TEST_F(PlanUtil, WeekCellsOpenForTypingAndSpreading)
{
    // Either of the two lowest bits closes the cell: 0x01 and 0x02 do so alone, and 0x102 stays
    // closed because it contains 0x02. The bits in 0x0c and 0x10 leave it open.
    const struct {
        uint32_t status;
        bool aaben;
    } kTilfaelde[] = {{0, true}, {0x0c, true}, {0x10, true}, {0x102, false}, {0x01, false}, {0x02, false}};
    for (const auto& t : kTilfaelde) EXPECT_EQ(PlanCelleAaben(t.status), t.aaben) << t.status;
}

TEST_F(PlanUtil, WeekdayCounts)
{
    // Week 202433: Monday 12 August to Friday 16 August 2024.
    const uint32_t fraOnsdag = Medarbejder("AB");
    // The 14th is the Wednesday of the week, so Monday and Tuesday are closed and three days
    // remain.
    Saet(gTabDef_anfo, GetRec(&gTabData_anfo, fraOnsdag, &gTabDef_anfo), {"Fradato", 20240814u});
    const uint32_t slutTirsdag = Medarbejder("CD");
    Saet(gTabDef_anfo, GetRec(&gTabData_anfo, slutTirsdag, &gTabDef_anfo), {"Tildato", 20240813u});
    const uint32_t slutTorsdag = Medarbejder("EF");
    Saet(gTabDef_anfo, GetRec(&gTabData_anfo, slutTorsdag, &gTabDef_anfo), {"Tildato", 20240815u});
    const uint32_t akti = Aktivitet("1a");
    const uint32_t aktiFraOnsdag = Aktivitet("1b");
    Saet(gTabDef_akti, GetRec(&gTabData_akti, aktiFraOnsdag, &gTabDef_akti), {"Fradato", 20240814u});

    // Monday is the lowest bit, so Monday and Tuesday closed give 0x01 + 0x02 = 0x03.
    EXPECT_EQ(AnfoClosedWeekdays(fraOnsdag, 202433), 0x03u);
    EXPECT_EQ(AnfoWeekdayCount(fraOnsdag, 202433), 3);
    EXPECT_EQ(AnfoClosedWeekdays(0, 202433), 0u);
    // An hours row counts Wednesday alone, so its result is 0 or 1. A staff row takes the smallest
    // count, not the days in common: Wednesday to Friday and Monday to Thursday share two days,
    // yet the result is 3. The activity header ignores the employment's end on Tuesday and keeps
    // 5.
    const struct {
        uint32_t type, anfo, akti;
        int dage;
    } kTilfaelde[] = {
        {kRaekkeTimer, slutTirsdag, akti, 0},     // Wednesday after the employment
        {kRaekkeTimer, fraOnsdag, akti, 1},       // Wednesday inside both
        {kRaekkeTimer, 0, aktiFraOnsdag, 1},
        {kRaekkeFag, slutTorsdag, aktiFraOnsdag, 3},   // the smallest of 5, 3 and 4
        {kRaekkeFag, 0, akti, 5},
        {kRaekkeFag, fraOnsdag, akti, 3},
        {kRaekkeAktiHoved, slutTirsdag, akti, 5},
    };
    for (const auto& t : kTilfaelde)
        EXPECT_EQ(PlanRowWeekdayCount(t.type, 202433, t.anfo, t.akti), t.dage) << t.type << " " << t.anfo;
}

TEST_F(PlanUtil, DuplicateNumbers)
{
    plan = NewPlan();
    const uint32_t akti = Aktivitet("1a");
    // Makes rows 1 and 2 with the same group, activity and subject, told apart only by the
    // duplicate numbers 0 and 1.
    for (uint8_t d : {0, 1}) {
        const uint32_t i = AppendPlanRaekke(plan, kRaekkeFag);
        // The 1 is only a key to match on; no group record is created for it.
        plan->GrundTab[i].ffpg_id = 1;
        plan->GrundTab[i].Aktivitet = akti;
        plan->GrundTab[i].Skolefag = 3;
        plan->GrundTab[i].Dublet = d;
    }
    EXPECT_EQ(NextPlanDublet(plan, 1, akti, 3), 2u);
    // No row has subject 4, and the answer is still 1, not 0.
    EXPECT_EQ(NextPlanDublet(plan, 1, akti, 4), 1u);
    // Both rows match, and the first one is returned.
    EXPECT_EQ(FindPlanSkfaRow(plan, 1, akti, 3), 1u);
    EXPECT_EQ(FindPlanRowAkti(plan, 1, akti), 1u);
    RenumberPlanDublets(plan, 1, 0, akti, 3);
    EXPECT_EQ(plan->GrundTab[2].Dublet, 0);
}

// The whole-plan "max" spreading: the weeks that keep their values give the sum, the others
// with working days take a share; weeks outside the group's periods and weeks in the export
// file take nothing.
TEST_F(PlanUtil, GroupSpreadWeeksMatchTheWeekColumns)
{
    const uint32_t g = Gruppe(20240812, 20241013);   // weeks 33 .. 41
    Periode(g, 202433, 202436);                      // 4 weeks
    Periode(g, 202439, 202441);                      // 3 weeks; 37 and 38 lie in no period
    const uint32_t akti = Aktivitet("1a");
    plan = NewPlan();
    const uint32_t row = AppendPlanRaekke(plan, kRaekkeFag);
    plan->GrundTab[row].Aktivitet = akti;
    plan->GrundTab[row].ffpg_id = g;
    // Puts the values in a stored record and only its number in the row's week cell, so the sum
    // has to follow that link to find them. Every record made here has 1.5 hours.
    const auto uge = [&](uint32_t w, uint32_t planStatus, uint32_t lekt, uint8_t status = 0x40) {
        const uint32_t r = Ny(gTabDef_fftaltab, gTabData_fftaltab,
                              {{"Uge", w}, {"PlanStatus", planStatus}, {"Lektioner", lekt}, {"Timer", 1.5f}}, status);
        plan->GrundTab[row].TalTab[WeekToColumn(w)].fftaltab = r;
    };
    // Weeks 33 and 34 keep their values and make up the sums: 30 + 20 = 50 lessons and 2 × 1.5 = 3
    // hours.
    uge(202433, kCelTastet, 30);
    uge(202434, kCelFraPeriode, 20);
    uge(202435, kCelFraHelePlan, 10);              // spread from the whole plan: takes a share
    // Counts on neither side: its 10 lessons are not in the sum of 50, and the week is not among
    // the four that take a share.
    uge(202436, kCelFraHelePlan, 10, 0x50);        // in the export file: left in place
    uge(202437, kCelTastet, 50);                   // no week column
    uint32_t lekt = 0;
    float timer = 0.0f;
    // Weeks 39 to 41 have no record at all and still count, since an empty week inside a period
    // can receive a share.
    EXPECT_EQ(SumGruppeSpreadWeeks(g, plan, row, &lekt, &timer), 4u);   // 35, 39, 40, 41
    EXPECT_EQ(lekt, 50u);
    EXPECT_FLOAT_EQ(timer, 3.0f);
    // Cleared so that the 0 expected below cannot be confused with the 50 from the first call.
    lekt = 0;
    EXPECT_EQ(SumGruppeSpreadWeeks(0, plan, row, &lekt, &timer), 0u);
    EXPECT_EQ(lekt, 0u);
}

TEST_F(PlanUtil, FoldingAllHeaders)
{
    plan = NewPlan();
    const uint32_t a = AppendPlanRaekke(plan, kRaekkeAktiHoved), b = AppendPlanRaekke(plan, kRaekkeAktiHoved);
    // Row b keeps its initial Udfoldet, which counts as folded, so the two headers start in
    // different states.
    plan->GrundTab[a].Udfoldet = 1;
    // The two lists run in parallel: the kind at an index belongs to the item at the same index.
    const std::vector<uint32_t> items = {a, b}, kinds = {kRaekkeAktiHoved, kRaekkeAktiHoved};
    SetPlanGroupFold(items, kinds, plan);   // one unfolded: all fold
    EXPECT_TRUE(IsPlanItemFolded(a, kRaekkeAktiHoved, plan));
    EXPECT_TRUE(IsPlanItemFolded(b, kRaekkeAktiHoved, plan));
    SetPlanGroupFold(items, kinds, plan);   // all folded: all unfold
    EXPECT_FALSE(IsPlanItemFolded(a, kRaekkeAktiHoved, plan));
    EXPECT_FALSE(IsPlanItemFolded(b, kRaekkeAktiHoved, plan));
    // Takes the kind before the item, while IsPlanItemFolded takes the item first. Both are plain
    // integers here, so the compiler is unlikely to notice a swap.
    TogglePlanItemFold(kRaekkeAktiHoved, b, plan);
    EXPECT_TRUE(IsPlanItemFolded(b, kRaekkeAktiHoved, plan));
    // The kind can also be a column kind. The whole plan has no item number, hence 0, and is
    // folded in a new plan.
    EXPECT_TRUE(IsPlanItemFolded(0, kKolHelePlan, plan));
    EXPECT_FALSE(IsPlanItemFolded(a, kRaekkeFag, plan));
}

TEST_F(PlanUtil, SelectionListChoice)
{
    // The two rows for view A and type 2 differ only in sw, which switches the list from a limited
    // one to all employments. For view O without a row type, a live activity decides whether the
    // list opens at all.
    const struct {
        char view;
        uint32_t type;
        bool aktiLive, sw;
        bool aabnes;
        char liste;
        bool alle;
        int sort, mode;
    } kTilfaelde[] = {
        {'A', 0, true, false, false, 0, false, 0, 0},
        {'M', 0, true, false, true, 'M', true, 46, 10000},
        {'O', 0, true, false, true, 'K', false, 115, 0},
        {'O', 0, false, false, false, 0, false, 0, 0},
        {'A', 2, true, false, true, 'M', false, 115, 2},
        {'A', 2, true, true, true, 'M', true, 115, 2},
        {'M', 2, true, false, true, 'K', false, 0, 0},
        {'O', 14, true, false, true, 'M', false, 46, 10000},
        {'A', 14, true, false, false, 0, false, 0, 0},
        {'M', 200, true, false, false, 0, false, 0, 0},
    };
    for (const auto& t : kTilfaelde) {
        const PlanValgValg v = PlanValgChoice(t.view, t.type, t.aktiLive, t.sw);
        EXPECT_EQ(v.aabnes, t.aabnes) << t.view << t.type;
        // The remaining fields have no meaning for a list that does not open, so the zeros in
        // those rows are only fillers.
        if (!t.aabnes) continue;
        EXPECT_EQ(v.liste, t.liste) << t.view << t.type;
        EXPECT_EQ(v.alle, t.alle) << t.view << t.type;
        EXPECT_EQ(v.sortKolonne, t.sort) << t.view << t.type;
        EXPECT_EQ(v.mode, t.mode) << t.view << t.type;
    }
}

TEST_F(PlanUtil, PeriodsOfAGroup)
{
    const uint32_t g = Gruppe(20240812, 20241013);
    const uint32_t p1 = Periode(g, 202433, 202436), p2 = Periode(g, 202440, 202442);   // 42 ends after the group
    // Has the same weeks as p1 but another group's number, so that number is the only reason it is
    // turned down.
    const uint32_t p3 = Periode(g + 1, 202433, 202436);
    EXPECT_TRUE(PpBelongsToPlanGruppe(g, p1));
    // A period must lie wholly inside the group. The group ends on 13 October, in week 41, so p2
    // is out although it starts in week 40 and carries the right number.
    EXPECT_FALSE(PpBelongsToPlanGruppe(g, p2));
    EXPECT_FALSE(PpBelongsToPlanGruppe(g, p3));
    EXPECT_EQ(CountPlanGruppePerioder(g), 1u);
    // Both end weeks count: 33, 34, 35 and 36 make four.
    EXPECT_EQ(PpWeekCount(p1), 4u);
    EXPECT_EQ(PpWeekCount(0), 0u);
}

}  // namespace
