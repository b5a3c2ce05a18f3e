// The plan grid's steering: value columns with folded periods, the rows each view shows with
// their header sums, the cursors across rebuilds and the pixel arithmetic of the value pane.
#include "planning/plansteer.h"

#include <gtest/gtest.h>

#include <vector>

#include "kit/switchfield.h"
#include "planning/planrows.h"
#include "planning/planutil.h"
#include "store/period.h"
#include "store/tally/tally_fixture.h"

namespace {

using talfix::Ny;

// A layout column chars characters wide, without pads or borders.
void Kolonne(int slot, char letter, int sw, int id, int chars)
{
    SwtField f{};
    f.FieldId = id;
    f.Chars = chars;
    SwtAddField(sw, slot, letter, f);
}

class PlanSteer : public talfix::TallyTest {
protected:
    void SetUp() override
    {
        talfix::TallyTest::SetUp();
        SwtFreeAll();
        // Value columns: whole plan and periods 40 pixels, weeks 24.
        Kolonne(kPlanSlotVaerdi, '#', 0, kKolHelePlan, 5);
        Kolonne(kPlanSlotVaerdi, '#', 0, kKolPeriode, 5);
        Kolonne(kPlanSlotVaerdi, '#', 0, kKolUge, 3);
        gruppe = Ny(gTabDef_ffpg, gTabData_ffpg,
                    {{"Navn", "G"}, {"Fradato", 20240601u}, {"Tildato", 20241013u}, {"Ejer", 5u}}, 0x40);
        // A folded period of weeks 37..41 and, first by its weeks, an unfolded one of weeks
        // 23..34 that begins before the planning period (week 31).
        Ny(gTabDef_ffpp, gTabData_ffpp,
           {{"ffpg_id", gruppe}, {"Frauge", 202437u}, {"Tiluge", 202441u}, {"Udfold", 0u}}, 0x40);
        Ny(gTabDef_ffpp, gTabData_ffpp,
           {{"ffpg_id", gruppe}, {"Frauge", 202423u}, {"Tiluge", 202434u}, {"Udfold", 1u}}, 0x40);
        plan = NewPlan();
        BuildChosenPlanGrupper(plan);
        plan->Plangruppe = gruppe;
        plan->View = 'A';
        plan->SwtObjekt = 'K';
        AllocPlanAktiAnfoTabs(plan);
    }
    void TearDown() override
    {
        FreePlan(plan);
        SwtFreeAll();
        talfix::TallyTest::TearDown();
    }
    std::vector<uint32_t> Kinds() const
    {
        std::vector<uint32_t> v;
        for (uint32_t p = 1; p <= plan->StyrX.count; ++p) v.push_back(plan->ObjTypeTabX[plan->StyrX.ObjTab[p]]);
        return v;
    }
    uint32_t Raekke(uint32_t type, uint32_t akti, uint32_t skfa = 0, uint32_t anfo = 0, uint32_t grp = 0)
    {
        FfgrundRec r{};
        r.ObjType = type;
        r.ffpg_id = grp ? grp : gruppe;
        r.Aktivitet = akti;
        r.Skolefag = skfa;
        r.Medarbejder1 = anfo;
        r.Udfoldet = 1;
        r.Minutnorm1 = r.Minutnorm2 = -1.0f;
        r.Ejer = 5;
        const uint32_t row = AddPlanRow(r, plan, 0, false);
        if (akti && akti < plan->AktiAntal) plan->PlanAktiTab[akti].Brugt = 1;
        if (anfo && anfo < plan->AnfoAntal) plan->PlanAnfoTab[anfo].Brugt = 1;
        return row;
    }
    // The shown rows in order.
    std::vector<uint32_t> Vist() const
    {
        std::vector<uint32_t> v;
        for (uint32_t p = 1; p <= plan->StyrY.count; ++p) v.push_back(plan->Ens.ObjTab[plan->StyrY.ObjTab[p]]);
        return v;
    }
    uint32_t gruppe = 0;
    Plan* plan = nullptr;
};

TEST_F(PlanSteer, ValueColumnsFollowPeriodsFoldsAndMode)
{
    BuildPlanColumns(plan);
    // The earlier period comes first; its first week is raised to the planning period's.
    ASSERT_EQ(plan->PeriodeAntal, 2u);
    const PlanPeriode& tidlig = plan->PeriodeTab[plan->PeriodeSortTab[0]];
    EXPECT_EQ(tidlig.Frauge, gFraUge);
    EXPECT_EQ(tidlig.Uger, 4u);   // weeks 31..34 only
    EXPECT_EQ(BuildPlanColumnSteering(plan), 7u);
    EXPECT_EQ(CountShownPlanColumns(plan), 7u);
    EXPECT_EQ(Kinds(), (std::vector<uint32_t>{kKolHelePlan, kKolPeriode, kKolUge, kKolUge, kKolUge, kKolUge,
                                              kKolPeriode}));
    EXPECT_EQ(plan->UgeTab[plan->StyrX.ObjTab[3]], 202431u);
    EXPECT_EQ(plan->UgeTab[plan->StyrX.ObjTab[6]], 202434u);
    // The folded period's week columns are built but not shown.
    uint32_t skjulte = 0;
    for (uint32_t k = 1; k <= plan->KolAntal; ++k)
        if (plan->ObjTypeTabX[k] == kKolUge && plan->StyrXRev[k] == 0) ++skjulte;
    EXPECT_EQ(skjulte, 5u);
    EXPECT_GE(MaxPlanColumns(plan), plan->KolAntal);

    // A mode has no whole-plan column; the cursor stays on the same column.
    SelectPlanColumn(plan, 3);
    const uint32_t uge = plan->UgeTab[CurrentPlanColumn(plan)];
    plan->PlanMode = kPlanModeRet;
    RebuildPlanColumns(plan);
    EXPECT_EQ(Kinds().front(), uint32_t(kKolPeriode));
    EXPECT_EQ(plan->UgeTab[CurrentPlanColumn(plan)], uge);
    plan->PlanMode = kPlanModeNormal;
    RebuildPlanColumns(plan);
    EXPECT_EQ(plan->UgeTab[CurrentPlanColumn(plan)], uge);
}

TEST_F(PlanSteer, ScrollCodesOnColumnsOfVaryingWidth)
{
    BuildPlanColumns(plan);
    BuildPlanColumnSteering(plan);
    // Columns: 0..39, 41..80, 82..105, 107..130, 132..155, 157..180, 182..221.
    const int total = PlanValueColumnsTotalWidth(plan);
    ASSERT_EQ(total, 222);
    EXPECT_EQ(PlanColumnAtPixel(plan, 0, kPlanRudeVaerdi), 1u);
    EXPECT_EQ(PlanColumnAtPixel(plan, 40, kPlanRudeVaerdi), 1u);
    EXPECT_EQ(PlanColumnAtPixel(plan, 41, kPlanRudeVaerdi), 2u);
    EXPECT_EQ(PlanColumnAtPixel(plan, 999, kPlanRudeVaerdi), 7u);
    EXPECT_EQ(PlanVisibleColumnCount(plan, 3, 60), 2u);
    const struct {
        unsigned code;
        int offset, pos, expected;
    } kCases[] = {
        {kScrollLineUp, 50, 0, 41},      // to the start of the column at the left edge
        {kScrollLineUp, 41, 0, 0},       // already on a start: the previous column's
        {kScrollLineUp, 0, 0, 0},
        {kScrollLineDown, 0, 0, 21},     // column 2 ends at the right edge
        {kScrollLineDown, 21, 0, 46},    // the edge is on its end: column 3
        {kScrollLineDown, 162, 0, 162},  // the right edge is the last pixel
        {kScrollPageUp, 50, 0, 0},
        {kScrollPageUp, 100, 0, 40},
        {kScrollPageDown, 0, 0, 60},
        {kScrollPageDown, 110, 0, 161},  // no full page follows: the last page
        {kScrollThumbPosition, 10, 77, 77},
        {kScrollThumbTrack, 10, 5, 5},
        {8, 10, 0, 10},                  // end of scroll changes nothing
    };
    for (const auto& c : kCases) {
        int off = c.offset;
        const bool moved = ScrollPlanColumns(total, plan, c.code, &off, 60, c.pos);
        EXPECT_EQ(off, c.expected) << "code " << c.code << " from " << c.offset;
        EXPECT_EQ(moved, c.expected != c.offset);
    }
    // The message moves the offset, first visible and count follow, flags tell what to repaint.
    EXPECT_EQ(PlanScrollMessage(plan, true, kScrollLineDown, 0, 60, 100), 8);
    EXPECT_EQ(plan->Ens.OffsetX, 21);
    EXPECT_EQ(plan->StyrX.first, 1u);
    EXPECT_EQ(PlanScrollMessage(plan, true, 8, 0, 60, 100), 0);
    SelectPlanColumn(plan, 7);
    EXPECT_TRUE(ScrollPlanColumnsIntoView(plan, 60));
    EXPECT_EQ(plan->Ens.OffsetX, 162);
    EXPECT_FALSE(ScrollPlanColumnsIntoView(plan, 60));
}

TEST_F(PlanSteer, ActivityViewRowsAndHeaderSums)
{
    BuildPlanColumns(plan);
    BuildPlanColumnSteering(plan);
    const uint32_t a = Aktivitet("1a"), b = Aktivitet("2b"), anfo = Medarbejder("AB");
    const uint32_t andenGruppe = Ny(gTabDef_ffpg, gTabData_ffpg,
                                    {{"Navn", "H"}, {"Fradato", 20240812u}, {"Tildato", 20241013u}, {"Ejer", 5u}},
                                    0x40);
    uint32_t fag[4];
    const char* navne[] = {"DA", "EN", "FY", "MA"};
    for (int i = 0; i < 4; ++i) fag[i] = Ny(gTabDef_skfa, gTabData_skfa, {{"Skolefag", navne[i]}}, 10);
    AllocPlanAktiAnfoTabs(plan);
    const uint32_t h = Raekke(kRaekkeAktiHoved, a);
    const uint32_t medAnfo = Raekke(kRaekkeFag, a, fag[0], anfo);
    const uint32_t udenAnfo = Raekke(kRaekkeFag, a, fag[1]);
    const uint32_t skjult = Raekke(kRaekkeFag, a, fag[2]);
    plan->GrundTab[skjult].Skjult = 1;
    const uint32_t tvilling = Raekke(kRaekkeFag, a, fag[3], anfo);
    plan->GrundTab[tvilling].KildeRaekke = medAnfo;
    Raekke(kRaekkeAktiHoved, b, 0, 0, andenGruppe);   // another plan group: never listed
    const uint32_t uge = uint32_t(WeekToColumn(202432));
    plan->GrundTab[medAnfo].TalTab[uge].Lektioner = 20;
    plan->GrundTab[udenAnfo].TalTab[uge].Lektioner = 5;

    EXPECT_EQ(BuildPlanRows(plan, true), 3u);   // the hidden row has no lessons yet
    RebuildPlanRows(plan);
    EXPECT_EQ(Vist(), (std::vector<uint32_t>{h, medAnfo, udenAnfo}));
    EXPECT_EQ(plan->GrundTab[h].TalTab[uge].Lektioner, 25u);
    // A hidden row with lessons is shown again at the next rebuild.
    plan->GrundTab[skjult].TalTab[uge].Lektioner = 10;
    RebuildPlanRows(plan);
    EXPECT_EQ(plan->GrundTab[skjult].Skjult, 0u);
    EXPECT_EQ(Vist().size(), 4u);
    EXPECT_EQ(plan->GrundTab[h].TalTab[uge].Lektioner, 35u);   // sums are rebuilt, not added twice

    // Filters: 1 only rows with an employment, 2 only rows without; the header remains.
    plan->RaekkeFilter = 1;
    RebuildPlanRows(plan);
    EXPECT_EQ(Vist(), (std::vector<uint32_t>{h, medAnfo}));
    plan->RaekkeFilter = 2;
    RebuildPlanRows(plan);
    EXPECT_EQ(Vist(), (std::vector<uint32_t>{h, udenAnfo, skjult}));
    plan->RaekkeFilter = 0;

    // A folded header lists itself alone but still sums every row under it; the cursor that
    // stood on a staff row falls back to a valid position.
    SelectPlanRow(plan, 3);
    plan->GrundTab[h].Udfoldet = 0;
    RebuildPlanRows(plan);
    EXPECT_EQ(Vist(), (std::vector<uint32_t>{h}));
    EXPECT_EQ(plan->GrundTab[h].TalTab[uge].Lektioner, 35u);
    EXPECT_EQ(plan->StyrY.current, 1u);
    // The row of an object is found under a folded header too.
    EXPECT_EQ(FindPlanRowOfObject(plan, kRaekkeAktiHoved, 0, a), h);
    EXPECT_EQ(FindPlanRowOfObject(plan, kRaekkeAktiHoved, fag[1], a), udenAnfo);
    EXPECT_EQ(FindPlanRowOfObject(plan, kRaekkeAktiHoved, 0, b), 0u);
    // Unfolded again, the cursor keeps its row through a rebuild.
    plan->GrundTab[h].Udfoldet = 1;
    RebuildPlanRows(plan);
    EXPECT_EQ(SelectPlanRowOfObject(plan, kRaekkeAktiHoved, fag[1], a), 3u);
    RebuildPlanRows(plan);
    EXPECT_EQ(CurrentPlanRow(plan), udenAnfo);
}

TEST_F(PlanSteer, StaffViewListsScheduleRowsAndHoursRowsOnlyInNormalMode)
{
    BuildPlanColumns(plan);
    BuildPlanColumnSteering(plan);
    plan->View = 'M';
    plan->VisSkemaRaekker = 1;
    const uint32_t a = Aktivitet("1a"), anfo = Medarbejder("AB");
    AllocPlanAktiAnfoTabs(plan);
    const uint32_t h = Raekke(kRaekkeAnfoHoved, 0, 0, anfo);
    const uint32_t fag = Raekke(kRaekkeFag, a, 1, anfo);
    const uint32_t timer = Raekke(kRaekkeTimer, a, 0, anfo);
    const uint32_t skema = Raekke(kRaekkeSkema, 0, 0, anfo);
    RebuildPlanRows(plan);
    std::vector<uint32_t> v = Vist();
    EXPECT_EQ(v.size(), 4u);
    EXPECT_EQ(v.front(), h);
    plan->GrundTab[h].Udfoldet = 0;   // the schedule row is not subject to folding
    RebuildPlanRows(plan);
    EXPECT_EQ(Vist(), (std::vector<uint32_t>{h, skema}));
    plan->GrundTab[h].Udfoldet = 1;
    plan->PlanMode = kPlanModeEks;
    RebuildPlanRows(plan);
    EXPECT_EQ(Vist(), (std::vector<uint32_t>{h, fag}));
    (void)timer;
}

}  // namespace
