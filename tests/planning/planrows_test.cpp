// The plan's rows: adding objects and duplicate rows, employments on staff rows, the choice
// from the schedule, twin rows and the writers of rows and cells.
#include "planning/planrows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "planning/planutil.h"
#include "plan_events.h"
#include "platform/files.h"
#include "store/changes.h"
#include "store/tabfile.h"
#include "store/tally/tally_fixture.h"

namespace {

using talfix::Ny;
using talfix::Saet;

class PlanRows : public talfix::TallyTest {
protected:
    void SetUp() override
    {
        talfix::TallyTest::SetUp();
        gruppe = Ny(gTabDef_ffpg, gTabData_ffpg,
                    {{"Navn", "Efter\xe5r"}, {"Fradato", 20240812u}, {"Tildato", 20241013u}, {"Ejer", 5u}}, 0x40);
        plan = NewPlan();
        BuildChosenPlanGrupper(plan);
        plan->Plangruppe = gruppe;
        AllocPlanAktiAnfoTabs(plan);
        gAendringTal.PlanAendr = 0;
    }
    void TearDown() override
    {
        FreePlan(plan);
        gAendringTal.PlanAendr = 0;
        talfix::TallyTest::TearDown();
    }
    uint32_t Fag(uint32_t akti, uint32_t skfa, uint8_t dublet = 0)
    {
        FfgrundRec r{};
        r.ObjType = kRaekkeFag;
        r.ffpg_id = gruppe;
        r.Aktivitet = akti;
        r.Skolefag = skfa;
        r.Dublet = dublet;
        r.Minutnorm1 = r.Minutnorm2 = -1.0f;
        r.Ejer = 5;
        return AddPlanRow(r, plan, 0, false);
    }
    static FftaltabRec Tal(uint32_t n)
    {
        FftaltabRec r;
        std::memcpy(&r, GetRec(&gTabData_fftaltab, n, &gTabDef_fftaltab), sizeof r);
        return r;
    }
    uint32_t gruppe = 0;
    Plan* plan = nullptr;
};

TEST_F(PlanRows, ChosenGroupsAndDates)
{
    Ny(gTabDef_ffpg, gTabData_ffpg, {{"Navn", "Andet"}, {"Fradato", 20240101u}, {"Tildato", 20251231u}, {"Ejer", 7u}},
       0x40);
    const uint32_t g2 = Ny(gTabDef_ffpg, gTabData_ffpg,
                           {{"Navn", "Anden"}, {"Fradato", 20240901u}, {"Tildato", 20250630u}, {"Ejer", 5u}}, 0x60);
    Ny(gTabDef_ffpg, gTabData_ffpg, {{"Navn", "Slettet"}, {"Fradato", 20240101u}, {"Tildato", 20240201u}, {"Ejer", 5u}},
       0x48);
    plan->Fradato = plan->Tildato = 0;
    BuildChosenPlanGrupper(plan);
    ASSERT_EQ(plan->StyrZ.count, 2u);
    EXPECT_EQ(plan->StyrZ.ObjTab[1], g2);   // "Anden" before "Efterår"
    EXPECT_EQ(plan->StyrZ.ObjTab[2], gruppe);
    EXPECT_EQ(plan->Fradato, 20240812u);
    EXPECT_EQ(plan->Tildato, 20250630u);
    EXPECT_EQ(plan->UgeFra, 202433u);
}

TEST_F(PlanRows, AddingObjectsAndDuplicateRows)
{
    const uint32_t akti = Aktivitet("1a ma"), skfa = Ny(gTabDef_skfa, gTabData_skfa, {{"Skolefag", "MA"}}, 10);
    Ny(gTabDef_skph, gTabData_skph, {{"akti_id", akti}, {"skfa_id", skfa}, {"Elevlektioner", 40u}}, 10);
    EXPECT_TRUE(PlanAddObj(plan, 81, akti, 0));
    EXPECT_FALSE(PlanAddObj(plan, 81, akti, 0));   // the header is there
    ASSERT_EQ(plan->Ens.ObjTabAntal, 2u);          // header and its staff row
    EXPECT_EQ(plan->ObjTypeTab[2], uint32_t(kRaekkeFag));
    EXPECT_EQ(plan->GrundTab[2].Budget, 40u);      // from the subject on the activity
    EXPECT_NE(plan->GrundTab[2].ffgrund, 0u);      // stored at once
    // 'K' without a current row adds another other-activity header each time.
    EXPECT_TRUE(PlanAddObj(plan, 'K', akti, 0));
    EXPECT_TRUE(PlanAddObj(plan, 'K', akti, 0));
    EXPECT_EQ(plan->Ens.ObjTabAntal, 4u);
    // Ctrl+D next to duplicates 0 and 2 gives 3.
    const uint32_t d2 = Fag(akti, skfa, 2);
    const uint32_t ny = AddPlanDubletRow(plan, 2);
    ASSERT_NE(ny, 0u);
    EXPECT_EQ(plan->GrundTab[ny].Dublet, 3);
    EXPECT_EQ(plan->GrundTab[ny].Medarbejder1, 0u);
    EXPECT_NE(plan->GrundTab[ny].ffgrund, 0u);
    EXPECT_EQ(int(gAendringTal.PlanAendr), 1);
    EXPECT_EQ(AddPlanDubletRow(plan, 1), 0u);   // a header is no staff row
    (void)d2;
}

// The opening's missing subject rows: one for each subject on an activity that has a row in the
// group (a pair stored twice gets one; a twin row is not the pair's row), of the activity
// row's kind and owner, none for an activity without a row; a second pass adds none.
TEST_F(PlanRows, MissingSubjectRowsComeOncePerActivityAndSubject)
{
    const uint32_t akti = Aktivitet("1a"), uden = Aktivitet("1b");
    const uint32_t ma = Ny(gTabDef_skfa, gTabData_skfa, {{"Skolefag", "MA"}}, 10);
    const uint32_t da = Ny(gTabDef_skfa, gTabData_skfa, {{"Skolefag", "DA"}}, 10);
    for (const auto& [a, f] : {std::pair{akti, ma}, {akti, da}, {akti, da}, {uden, ma}})
        Ny(gTabDef_skph, gTabData_skph, {{"akti_id", a}, {"skfa_id", f}}, 10);
    FfgrundRec hoved{};
    hoved.ObjType = kRaekkeAktiHoved;
    hoved.ffpg_id = gruppe;
    hoved.Aktivitet = akti;
    hoved.Minutnorm1 = hoved.Minutnorm2 = -1.0f;
    hoved.Ejer = 5;
    AddPlanRow(hoved, plan, 0, false);
    Fag(akti, ma, 1);   // a twin row only
    const auto raekker = [&](uint32_t a, uint32_t f) {
        int n = 0;
        for (uint32_t i = 1; i <= plan->Ens.ObjTabAntal; ++i) {
            const PlanRaekke& r = plan->GrundTab[i];
            if (r.ffpg_id == gruppe && r.Aktivitet == a && r.Skolefag == f && r.Dublet == 0 &&
                plan->ObjTypeTab[i] == kRaekkeFag && r.Ejer == 5)
                ++n;
        }
        return n;
    };
    for (int gang = 0; gang < 2; ++gang) {
        AddMissingSkfaRows(plan);
        EXPECT_EQ(raekker(akti, ma), 1) << gang;
        EXPECT_EQ(raekker(akti, da), 1) << gang;
        EXPECT_EQ(raekker(uden, ma), 0) << gang;
        EXPECT_EQ(plan->Ens.ObjTabAntal, 4u) << gang;
    }
}

TEST_F(PlanRows, AssignRefusesValuesOutsideTheEmployment)
{
    const uint32_t akti = Aktivitet("1a"), anfo = Medarbejder("AB");
    Saet(gTabDef_anfo, GetRec(&gTabData_anfo, anfo, &gTabDef_anfo), {"Fradato", 20240902u});   // week 36
    const uint32_t row = Fag(akti, 3);
    plan->GrundTab[row].TalTab[WeekToColumn(202434)].Lektioner = 20;
    const uint32_t antal = plan->Ens.ObjTabAntal;
    EXPECT_FALSE(PlanAddObj(plan, 'M', anfo, row));
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Planer udenfor periode!");
    EXPECT_EQ(ui.Boxes()[0].text,
              "Der er lagt plan lektioner/timer udenfor medarbejderens periode!\n"
              "Dem b\xf8r du fjerne f\xf8r medarbejderen kan v\xe6lge" "s.");
    EXPECT_EQ(plan->GrundTab[row].Medarbejder1, 0u);
    EXPECT_EQ(FindFfpgrel(gruppe, anfo, 'M'), 0u);
    // Without the values the employment goes on the row and is linked to the group.
    plan->GrundTab[row].TalTab[WeekToColumn(202434)].Lektioner = 0;
    bool ud = false;
    EXPECT_EQ(AssignPlanRowAnfo(plan, anfo, row, &ud), 1);
    EXPECT_FALSE(ud);
    EXPECT_EQ(plan->GrundTab[row].Medarbejder1, anfo);
    EXPECT_NE(FindFfpgrel(gruppe, anfo, 'M'), 0u);
    EXPECT_EQ(plan->Ens.ObjTabAntal, antal);
    // A second employment makes a twin row, which is never stored.
    const uint32_t anden = Medarbejder("CD");
    EXPECT_EQ(AssignPlanRowAnfo(plan, anden, row, nullptr), 1);
    EXPECT_EQ(plan->GrundTab[row].Medarbejder2, anden);
    const uint32_t tvilling = FindTwinPlanRow(plan, anden, row);
    ASSERT_NE(tvilling, 0u);
    EXPECT_TRUE(HasTwinPlanRow(plan, row));
    EXPECT_EQ(SavePlanRowFields(tvilling, plan), 0u);
    // An employment not valid in the group's dates is not assigned.
    const uint32_t senere = Medarbejder("EF");
    Saet(gTabDef_anfo, GetRec(&gTabData_anfo, senere, &gTabDef_anfo), {"Fradato", 20250101u});
    EXPECT_EQ(AssignPlanRowAnfo(plan, senere, row, nullptr), 0);
    EXPECT_EQ(plan->GrundTab[row].Medarbejder2, anden);
}

// An employment put on a row with lessons gets the row's hours through the hour rule, and the
// employments' sums follow each change of a slot.
TEST_F(PlanRows, AssignMovesTheRowsValuesBetweenEmploymentSums)
{
    const uint32_t akti = Aktivitet("1a", nullptr, 45.0f);
    const uint32_t a = Medarbejder("AB"), b = Medarbejder("CD"), c = Medarbejder("EF");
    const uint32_t row = Fag(akti, 3);
    FreePlanAktiAnfoTabs(plan);
    AllocPlanAktiAnfoTabs(plan);
    const int k = WeekToColumn(202437);
    plan->GrundTab[row].TalTab[k].Lektioner = 20;
    EXPECT_EQ(AssignPlanRowAnfo(plan, a, row, nullptr), 1);
    const float timer = plan->GrundTab[row].TalTab[k].TimerM1;
    EXPECT_GT(timer, 0.0f);
    EXPECT_EQ(plan->PlanAnfoTab[a].SumTalTab[k].Lektioner, 20u);
    EXPECT_FLOAT_EQ(plan->PlanAnfoTab[a].SumTalTab[k].TimerM1, timer);
    AssignPlanRowAnfo(plan, b, row, nullptr);
    EXPECT_FLOAT_EQ(plan->GrundTab[row].TalTab[k].TimerM2, timer);
    EXPECT_EQ(plan->PlanAnfoTab[b].SumTalTab[k].Lektioner, 20u);
    EXPECT_FLOAT_EQ(plan->PlanAnfoTab[b].SumTalTab[k].TimerM1, timer);
    // A third employment replaces the second: the second's sums lose the row.
    AssignPlanRowAnfo(plan, c, row, nullptr);
    EXPECT_EQ(plan->PlanAnfoTab[b].SumTalTab[k].Lektioner, 0u);
    EXPECT_FLOAT_EQ(plan->PlanAnfoTab[b].SumTalTab[k].TimerM1, 0.0f);
    EXPECT_EQ(plan->PlanAnfoTab[c].SumTalTab[k].Lektioner, 20u);
    EXPECT_EQ(plan->PlanAnfoTab[a].SumTalTab[k].Lektioner, 20u);   // the first stays as it was
}

// Key V offers only candidates valid in the group's dates; a row whose candidates are all
// outside them stays as it is.
TEST_F(PlanRows, ScheduleChoiceSkipsCandidatesOutsideTheGroup)
{
    const uint32_t akti = Aktivitet("1a");
    const uint32_t gyldig = Medarbejder("AB"), senere = Medarbejder("CD"), flere = Medarbejder("EF");
    Saet(gTabDef_anfo, GetRec(&gTabData_anfo, senere, &gTabDef_anfo), {"Fradato", 20250101u});
    Saet(gTabDef_anfo, GetRec(&gTabData_anfo, flere, &gTabDef_anfo), {"Fradato", 20250101u});
    const uint32_t r1 = Fag(akti, 3), r2 = Fag(akti, 4);
    plan->View = 'A';
    // The schedule before the plan begins, of a class sharing 10 students with the activity:
    // in subject 3 the later employment five times, the valid one once (the most lessons but
    // later); in subject 4 only later ones.
    const uint32_t klasse = Aktivitet("1x");
    Ny(gTabDef_fagelv, gTabData_fagelv, {{"akti1_id", akti}, {"akti2_id", klasse}, {"Fælles_Elever", 10u}}, 10);
    for (uint8_t d = 1; d <= 5; ++d) planfix::Begivenhed(202432, d, 3, 1.0f, {{klasse, senere, 0}});
    planfix::Begivenhed(202431, 1, 3, 1.0f, {{klasse, gyldig, 0}});
    planfix::Begivenhed(202431, 2, 4, 1.0f, {{klasse, senere, 0}, {0, flere, 0}});
    EXPECT_TRUE(VippeMedarbejdere(plan, {false, false, true}));
    EXPECT_EQ(plan->SkemaAnfoTab[r1].Fundet, 2u);   // both candidates were found
    EXPECT_EQ(plan->SkemaAnfoTab[r2].Fundet, 2u);
    EXPECT_EQ(plan->GrundTab[r1].Medarbejder1, gyldig);
    EXPECT_EQ(plan->GrundTab[r2].Medarbejder1, 0u);
    EXPECT_EQ(plan->GrundTab[r2].Medarbejder2, 0u);
    EXPECT_TRUE(ui.Boxes().empty());
    // Shift, or Ctrl with Alt, chooses nothing.
    plan->GrundTab[r1].Medarbejder1 = 0;
    EXPECT_FALSE(VippeMedarbejdere(plan, {true, false, true}));
    EXPECT_FALSE(VippeMedarbejdere(plan, {false, true, true}));
    EXPECT_EQ(plan->GrundTab[r1].Medarbejder1, 0u);
}

TEST_F(PlanRows, CellWritersStoreOrDropTheirRecords)
{
    const uint32_t row = Fag(Aktivitet("1a"), 3);
    ASSERT_NE(SavePlanRowFields(row, plan), 0u);
    PlanUgeCelle& c = plan->GrundTab[row].TalTab[WeekToColumn(202433)];
    c.PlanStatus = kCelTastet;
    c.Lektioner = 30;
    SavePlanRowTaltab(row, plan, uint32_t(WeekToColumn(202433)), true);
    const uint32_t n = c.fftaltab;
    ASSERT_NE(n, 0u);
    EXPECT_EQ(Tal(n).Uge, 202433u);
    EXPECT_EQ(Tal(n).Lektioner, 30u);
    EXPECT_EQ(Tal(n).Status, 64);
    EXPECT_EQ(Tal(n).ffgrund_id, plan->GrundTab[row].ffgrund);
    // All three statuses 0: the unsent record is freed, even with values left in the cell.
    c.PlanStatus = 0;
    SavePlanRowTaltab(row, plan, uint32_t(WeekToColumn(202433)), true);
    EXPECT_EQ(c.fftaltab, 0u);
    EXPECT_EQ(GetRecStatus(&gTabData_fftaltab, n, &gTabDef_fftaltab), 0);
    // A locked cell gets a record of status 30.
    c.PlanStatus = kCelLaast | kCelPosteret;
    SavePlanRowTaltab(row, plan, uint32_t(WeekToColumn(202433)), false);
    EXPECT_EQ(Tal(c.fftaltab).Status, 30);

    // Period cells: exactly 0x80 deletes; 0x81 keeps the record with the task values 0.
    const uint32_t pp = Ny(gTabDef_ffpp, gTabData_ffpp, {{"ffpg_id", gruppe}, {"Frauge", 202433u}, {"Tiluge", 202436u}},
                           0x40);
    PlanPerCelle& p = plan->GrundTab[row].PerTab[1];
    p.PlanStatus = kCelTastet;
    p.Opgave_antal = 3.0f;
    SavePlanRowPertab(row, 1, plan, pp, false);
    const uint32_t pn = p.ffpertab;
    ASSERT_NE(pn, 0u);
    p.PlanStatus = kCelRyddet | kCelLaast;
    p.Eksametid = 2.0f;
    SavePlanRowPertab(row, 1, plan, pp, false);
    FfpertabRec pr;
    std::memcpy(&pr, GetRec(&gTabData_ffpertab, pn, &gTabDef_ffpertab), sizeof pr);
    EXPECT_EQ(pr.Opgave_antal, 0.0f);
    EXPECT_EQ(pr.Eksametid, 2.0f);
    EXPECT_EQ(pr.PlanStatus, kCelLaast);
    EXPECT_EQ(pr.ffpp_id, pp);
    p.PlanStatus = kCelRyddet;
    SavePlanRowPertab(row, 1, plan, pp, false);
    EXPECT_EQ(p.ffpertab, 0u);
}

// Rows stored in a batch (nested too) leave the files alone until the outermost batch ends,
// which writes each table once with what saving row by row would have written; outside a
// batch a stored row is written at once.
TEST_F(PlanRows, ABatchWritesTheStoredRowsOnceAtItsEnd)
{
    ASSERT_TRUE(CreateFolder(gDataSti + "data"));
    const std::string grund = TabFilePath(&gTabDef_ffgrund), tal = TabFilePath(&gTabDef_fftaltab);
    auto indhold = [](const std::string& f) {
        std::string s;
        return LaesWholeFile(f, s) ? s : std::string("(missing)");
    };
    const uint32_t akti = Aktivitet("1a");
    const int uge = WeekToColumn(202434);
    const std::string foerGrund = indhold(grund), foerTal = indhold(tal);
    {
        const PlanSaveBatch ydre;
        for (uint32_t skfa = 1; skfa <= 3; ++skfa) {
            const PlanSaveBatch indre;
            const uint32_t row = Fag(akti, skfa);
            plan->GrundTab[row].TalTab[uge].PlanStatus = kCelTastet;
            plan->GrundTab[row].TalTab[uge].Lektioner = 10 * skfa;
            ASSERT_NE(SavePlanRowFfgrund(plan, row, true), 0u);
        }
        EXPECT_EQ(indhold(grund), foerGrund);
        EXPECT_EQ(indhold(tal), foerTal);
    }
    const std::string efterGrund = indhold(grund), efterTal = indhold(tal);
    EXPECT_NE(efterGrund, foerGrund);
    EXPECT_NE(efterTal, foerTal);
    // What the batch wrote is what the tables hold: saving them again changes no byte.
    SaveTab(&gTabDef_ffgrund, &gTabData_ffgrund, nullptr);
    SaveTab(&gTabDef_fftaltab, &gTabData_fftaltab, nullptr);
    EXPECT_EQ(indhold(grund), efterGrund);
    EXPECT_EQ(indhold(tal), efterTal);
    // Without a batch the row is written at once.
    ASSERT_NE(SavePlanRowFfgrund(plan, Fag(akti, 4), false), 0u);
    EXPECT_NE(indhold(grund), efterGrund);
}

TEST_F(PlanRows, ForeignGroupRowsKeepTheirOwnerAndAreNotWritten)
{
    const uint32_t fremmed = Ny(gTabDef_ffpg, gTabData_ffpg,
                                {{"Navn", "F"}, {"Fradato", 20240812u}, {"Tildato", 20241013u}, {"Ejer", 7u}}, 30);
    const uint32_t akti = Aktivitet("1a");
    Saet(gTabDef_akti, GetRec(&gTabData_akti, akti, &gTabDef_akti), {"Type", "HOLD"});
    Saet(gTabDef_akti, GetRec(&gTabData_akti, akti, &gTabDef_akti), {"Aflyst", "N"});
    AddFfpgrel(fremmed, akti, 'K');
    plan->StyrZ.ObjTab[++plan->StyrZ.count] = fremmed;
    const uint32_t foer = gTabData_ffgrund.wRecCnt;
    AddMissingAktiRows(plan);
    const uint32_t h = FindPlanRowAkti(plan, fremmed, akti);
    ASSERT_NE(h, 0u);
    EXPECT_EQ(plan->GrundTab[h].Ejer, 7);
    EXPECT_EQ(plan->GrundTab[h].ffgrund, 0u);
    EXPECT_EQ(gTabData_ffgrund.wRecCnt, foer);
    AddMissingAktiRows(plan);   // nothing twice
    EXPECT_EQ(FindPlanRowAkti(plan, fremmed, akti), h);
}

}  // namespace
