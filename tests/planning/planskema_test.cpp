// What the plan takes from the schedule and keeps up to date around it: scheduled lessons,
// header and schedule-only rows, schedule teachers and the stored fffagfordl table, the
// employment-subject counts, account figures and the sums around a change of a row.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "plan_events.h"
#include "planning/plancell.h"
#include "planning/planmedopg.h"
#include "planning/planrows.h"
#include "planning/plansums.h"
#include "planning/planutil.h"
#include "store/staffperiods.h"
#include "store/eventrows.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "store/dataerror.h"
#include "store/loadsave.h"
#include "store/tally/tally_fixture.h"
#include "support/folder_snapshot.h"

namespace {

using talfix::Ny;
using talfix::Saet;

using planfix::Begivenhed;
using planfix::Deltager;

class PlanSkema : public talfix::TallyTest {
protected:
    void SetUp() override
    {
        talfix::TallyTest::SetUp();
        gruppe = Ny(gTabDef_ffpg, gTabData_ffpg,
                    {{"Navn", "G"}, {"Fradato", 20240812u}, {"Tildato", 20241013u}, {"Ejer", 5u}}, 0x40);
        plan = NewPlan();
        BuildChosenPlanGrupper(plan);
        plan->Plangruppe = gruppe;
        plan->View = 'A';
        AllocPlanAktiAnfoTabs(plan);
        undervis = Rolle("11un");
        syg = Rolle("11sy");
    }
    void TearDown() override
    {
        FreePlan(plan);
        talfix::TallyTest::TearDown();
    }
    static uint32_t Rolle(const char* kode)
    {
        const uint32_t loty = Ny(gTabDef_loty, gTabData_loty, {{"Aktivitetstype", kode}}, 10);
        return Ny(gTabDef_skemarol, gTabData_skemarol, {{"Rolle", kode}, {"loty_id", loty}}, 10);
    }
    static uint32_t Fag(const char* navn) { return Ny(gTabDef_skfa, gTabData_skfa, {{"Skolefag", navn}}, 10); }
    uint32_t Raekke(uint32_t type, uint32_t akti, uint32_t skfa = 0, uint32_t m1 = 0, uint32_t m2 = 0,
                    uint32_t g = 0, uint8_t ejer = 5)
    {
        FfgrundRec r{};
        r.ObjType = type;
        r.ffpg_id = g ? g : gruppe;
        r.Aktivitet = akti;
        r.Skolefag = skfa;
        r.Medarbejder1 = m1;
        r.Medarbejder2 = m2;
        r.Minutnorm1 = r.Minutnorm2 = -1.0f;
        r.Ejer = ejer;
        return AddPlanRow(r, plan, 0, false);
    }
    void Periode(uint32_t fra, uint32_t til)
    {
        std::free(plan->PeriodeTab);
        plan->PeriodeAntal = 1;
        plan->PeriodeTab = static_cast<PlanPeriode*>(std::calloc(2, sizeof(PlanPeriode)));
        plan->PeriodeTab[1] = {fra, til, 0, 1, 0};
    }
    // The rows of a type as (activity, Medarbejder1, stored).
    std::vector<std::vector<uint32_t>> AfType(uint32_t type) const
    {
        std::vector<std::vector<uint32_t>> ud;
        for (uint32_t i = 1; i <= plan->Ens.ObjTabAntal; ++i)
            if (plan->ObjTypeTab[i] == type)
                ud.push_back({plan->GrundTab[i].Aktivitet, plan->GrundTab[i].Medarbejder1,
                              plan->GrundTab[i].ffgrund != 0 ? 1u : 0u});
        return ud;
    }
    // Shows the rows in row order with the given one current.
    void Vis(uint32_t current)
    {
        std::free(plan->StyrY.ObjTab);
        plan->StyrY.ObjTab = static_cast<uint32_t*>(std::calloc(plan->Ens.ObjTabAntal + 1, sizeof(uint32_t)));
        plan->StyrY.count = plan->Ens.ObjTabAntal;
        for (uint32_t p = 1; p <= plan->Ens.ObjTabAntal; ++p) {
            plan->StyrY.ObjTab[p] = p;
            if (plan->Ens.ObjTab[p] == current) plan->StyrY.current = p;
        }
    }
    // Employment terms with one account period over the planning period and the given norm.
    static void Konto(uint32_t anfo, float norm)
    {
        const uint32_t kal = Ny(gTabDef_opgkal, gTabData_opgkal, {{"id", 901u}}, 10);
        const uint32_t per = Ny(gTabDef_opgper, gTabData_opgper,
                                {{"id", 902u}, {"opgkal_id", kal}, {"Fradato", 20240801u}, {"Tildato", 20250731u},
                                 {"Norm", norm}},
                                10);
        Saet(gTabDef_opgkal, GetRec(&gTabData_opgkal, kal, &gTabDef_opgkal), {"forste_opgper", per});
        const uint32_t araf = Ny(gTabDef_araf, gTabData_araf, {{"id", 903u}, {"opgkal_id", kal}}, 10);
        Ny(gTabDef_ansk, gTabData_ansk,
           {{"id", 904u}, {"anfo_id", anfo}, {"araf_id", araf}, {"Gyldig_fra", 20240801u}, {"Gyldig_til", 20250731u}},
           10);
        BuildStaffPeriods();
    }
    uint32_t gruppe = 0, undervis = 0, syg = 0;
    Plan* plan = nullptr;
};

// Which events count for the scheduled lessons of an activity header and its staff rows.
TEST_F(PlanSkema, ScheduledLessonsCountTheEventsWhereNotEveryCountedTeacherIsIll)
{
    const uint32_t a = Aktivitet("1a"), anden = Aktivitet("2b");
    const uint32_t ma = Fag("MA"), da = Fag("DA");
    const uint32_t x = Medarbejder("AB"), y = Medarbejder("CD"), stjerne = Medarbejder("*V");
    const struct {
        uint32_t uge;
        uint32_t skfa;
        float std;
        std::vector<Deltager> rows;
        uint32_t status;
    } kBeg[] = {
        {202437, ma, 1.0f, {{a, x, undervis}}, 0x40},                      // counts
        {202437, ma, 2.0f, {{a, x, undervis}, {0, y, syg}}, 0x40},         // one of two ill: counts
        {202438, ma, 4.0f, {{a, x, syg}, {0, y, syg}}, 0x40},              // both ill
        {202438, da, 8.0f, {{a, stjerne, undervis}}, 0x40},                // "*" is not counted
        {202438, da, 8.0f, {{a, stjerne, undervis}, {0, y, syg}}, 0x40},   // the one counted is ill
        {202439, da, 1.5f, {{a, y, undervis}}, 0x40},                      // counts
        {202439, da, 16.0f, {{a, y, undervis}}, 0x48},                     // deleted
        {202439, da, 32.0f, {{anden, y, undervis}}, 0x40},                 // another activity
        {202445, da, 64.0f, {{a, y, undervis}}, 0x40},                     // after the plan's dates
        {202439, 0, 0.25f, {{0, x, undervis}, {a, 0, 0}}, 0x40},           // activity in a later row
    };
    for (const auto& b : kBeg) Begivenhed(b.uge, 2, b.skfa, b.std, b.rows, b.status);
    const uint32_t h = Raekke(kRaekkeAktiHoved, a), sMa = Raekke(kRaekkeFag, a, ma, x),
                   sDa = Raekke(kRaekkeFag, a, da, y), f = Raekke(kRaekkeFremmedFag, a, da, y, 0, 0, 7);
    CalcAllPlanRowSkemaLektioner(plan);
    EXPECT_EQ(plan->GrundTab[h].SkemaLektioner, 4750u);   // 1 + 2 + 1.5 + 0.25, in thousandths
    EXPECT_EQ(plan->GrundTab[sMa].SkemaLektioner, 3000u);
    EXPECT_EQ(plan->GrundTab[sDa].SkemaLektioner, 1500u);
    EXPECT_EQ(plan->GrundTab[f].SkemaLektioner, 1500u);
    // One row alone gives the same.
    plan->GrundTab[sMa].SkemaLektioner = 0;
    CalcPlanRowSkemaLektioner(plan, sMa);
    EXPECT_EQ(plan->GrundTab[sMa].SkemaLektioner, 3000u);
}

TEST_F(PlanSkema, MissingHeadersAndScheduleRowsAreAddedOnce)
{
    const uint32_t a = Aktivitet("1a"), o = Aktivitet("Tilsyn"), ma = Fag("MA");
    const uint32_t x = Medarbejder("AB"), y = Medarbejder("CD");
    Raekke(kRaekkeFag, a, ma, x);
    Raekke(kRaekkeTimer, o, 0, y);
    AllocMedTalUge();
    const int kol = WeekToColumn(202437);
    MedTalUgeCell(x, kol)->Lektioner1000 = 2500;
    MedTalUgeCell(x, kol)->Timer = 1.875f;
    plan->VisSkemaRaekker = 1;
    FillPlanSkemaRows(plan);
    using R = std::vector<std::vector<uint32_t>>;
    EXPECT_EQ(AfType(kRaekkeAktiHoved), (R{{a, 0, 1}}));
    EXPECT_EQ(AfType(kRaekkeOevrigHoved), (R{{o, 0, 1}}));
    EXPECT_EQ(AfType(kRaekkeAnfoHoved), (R{{0, x, 1}, {0, y, 1}}));
    EXPECT_EQ(AfType(kRaekkeSkema), (R{{0, x, 0}, {0, y, 0}}));   // never stored
    const uint32_t antal = plan->Ens.ObjTabAntal;
    FillPlanSkemaRows(plan);
    EXPECT_EQ(plan->Ens.ObjTabAntal, antal);
    uint32_t skema = 0;
    for (uint32_t i = 1; i <= antal; ++i)
        if (plan->ObjTypeTab[i] == kRaekkeSkema && plan->GrundTab[i].Medarbejder1 == x) skema = i;
    ASSERT_NE(skema, 0u);
    EXPECT_EQ(plan->GrundTab[skema].TalTab[kol].SkemaLektioner, 30u);   // 2.5 lessons: 3, in tenths
    EXPECT_FLOAT_EQ(plan->GrundTab[skema].TalTab[kol].SkemaTimer, 1.875f);
    CalcPlanRowTotals(plan, skema);
    EXPECT_EQ(plan->GrundTab[skema].SumLektioner, 30u);
    plan->VisSkemaRaekker = 0;
    CalcPlanRowTotals(plan, skema);
    EXPECT_EQ(plan->GrundTab[skema].SumLektioner, 0u);   // shown only with the schedule rows
}

// A plan of two groups, the second of another installation: header and employment sums,
// scheduled lessons per group into fffagfordl, and the stored tables through a load and save.
TEST_F(PlanSkema, TwoGroupPlanSumsFffagfordlAndItsTablesThroughLoadAndSave)
{
    const uint32_t fremmed = Ny(gTabDef_ffpg, gTabData_ffpg,
                                {{"Navn", "F"}, {"Fradato", 20240812u}, {"Tildato", 20241013u}, {"Ejer", 7u}}, 30);
    BuildChosenPlanGrupper(plan);
    ASSERT_EQ(plan->StyrZ.count, 1u);   // only this installation's group is chosen
    const uint32_t a = Aktivitet("1a"), klasse = Aktivitet("1x"), ma = Fag("MA"), da = Fag("DA");
    const uint32_t x = Medarbejder("AB"), y = Medarbejder("CD"), w = Medarbejder("EF"), z = Medarbejder("GH");
    Ny(gTabDef_fagelv, gTabData_fagelv, {{"akti1_id", klasse}, {"akti2_id", a}, {"Fælles_Elever", 12u}}, 10);
    // The schedule before the plan begins: the class in MA with AB twice, in DA with CD once
    // and with EF three times.
    Begivenhed(202432, 1, ma, 1.0f, {{klasse, x, undervis}});
    Begivenhed(202432, 2, ma, 1.0f, {{klasse, x, undervis}});
    Begivenhed(202432, 3, da, 1.0f, {{klasse, y, undervis}});
    for (uint8_t d = 1; d <= 3; ++d) Begivenhed(202431, d, da, 1.0f, {{klasse, w, undervis}});
    // A record of an earlier rebuild goes.
    AppendFffagfordl(FffagfordlRec{gruppe, 1, 2, z, a, ma, 99, 5, 0});

    Periode(202433, 202439);
    const uint32_t h = Raekke(kRaekkeAktiHoved, a), sMa = Raekke(kRaekkeFag, a, ma, x),
                   sDa = Raekke(kRaekkeFag, a, da, y, x), f = Raekke(kRaekkeFremmedFag, a, ma, z, 0, fremmed, 7);
    FreePlanAktiAnfoTabs(plan);
    AllocPlanAktiAnfoTabs(plan);
    const int k34 = WeekToColumn(202434), k35 = WeekToColumn(202435), k40 = WeekToColumn(202440);
    auto saet = [&](uint32_t r, int k, uint32_t lekt, float m1, float m2) {
        plan->GrundTab[r].TalTab[k].Lektioner = lekt;
        plan->GrundTab[r].TalTab[k].TimerM1 = m1;
        plan->GrundTab[r].TalTab[k].TimerM2 = m2;
        plan->GrundTab[r].TalTab[k].PlanStatus = kCelTastet;
    };
    saet(sMa, k34, 20, 1.5f, 0.0f);
    saet(sMa, k35, 10, 0.75f, 0.0f);
    saet(sMa, k40, 10, 0.75f, 0.0f);   // in the group's dates, outside its period
    saet(sDa, k34, 30, 2.0f, 1.0f);
    saet(f, k34, 40, 3.0f, 0.0f);

    ClearPlanSumRowValues(plan, h);
    for (uint32_t r : {sMa, sDa}) AddPlanRowToHeader(h, plan, r, +1);
    CalcPlanRowTotals(plan, h);
    EXPECT_EQ(plan->GrundTab[h].SumLektioner, 60u);
    EXPECT_FLOAT_EQ(plan->GrundTab[h].SumTimer, 4.25f);   // 1.5 + 0.75 + 2.0 of the first employments
    EXPECT_EQ(plan->GrundTab[h].PerTab[1].Lektioner, 60);
    EXPECT_EQ(plan->GrundTab[h].MaxUgeLektioner, 50u);
    EXPECT_EQ(plan->GrundTab[sMa].SumLektioner, 40u);   // the row's own total covers the group's weeks

    RecalcPlanSkemaAndAnfoSums(plan);
    const struct {
        uint32_t anfo;
        uint32_t lekt;
        float timer;
    } kSummer[] = {{x, 50, 2.5f}, {y, 30, 2.0f}, {z, 40, 3.0f}, {w, 0, 0.0f}};
    for (const auto& s : kSummer) {
        SCOPED_TRACE(s.anfo);
        EXPECT_EQ(plan->PlanAnfoTab[s.anfo].SumTalTab[k34].Lektioner, s.lekt);
        EXPECT_FLOAT_EQ(plan->PlanAnfoTab[s.anfo].SumTalTab[k34].TimerM1, s.timer);
    }

    RebuildFffagfordl(plan);
    std::vector<std::vector<uint32_t>> poster;
    for (uint32_t n = 1; n < gTabData_fffagfordl.wRecCnt; ++n) {
        FffagfordlRec r;
        std::memcpy(&r, GetRec(&gTabData_fffagfordl, n, &gTabDef_fffagfordl), sizeof r);
        if (r.Status) poster.push_back({r.ffpg_id, r.Fradato, r.anfo_id, r.akti_id, r.skfa_id, r.Elevlektioner, r.Ejer});
    }
    // MA: AB twice x 12 shared students; DA: CD (its first employment) once x 12, not EF.
    EXPECT_EQ(poster, (std::vector<std::vector<uint32_t>>{{gruppe, 20240812, x, a, ma, 24, 5},
                                                          {gruppe, 20240812, y, a, da, 12, 5}}));
    RebuildFffagfordl(plan);
    EXPECT_EQ(gTabData_fffagfordl.wRecCnt, 3u);   // made anew, not appended

    // The writers, then a save, a load and a save: the plan tables come back byte for byte.
    for (uint32_t r : {h, sMa, sDa}) EXPECT_NE(SavePlanRowFfgrund(plan, r, true), 0u) << r;
    EXPECT_EQ(SavePlanRowFfgrund(plan, f, true), 0u);   // another installation's row is not written
    ASSERT_TRUE(CreateFolder(dir.File("data")));
    // The event and posting stores count as loaded (from no files: empty).
    ASSERT_EQ(LoadSkemabeg(), 0);
    ASSERT_EQ(LoadTimoak(), 0);
    ASSERT_EQ(LoadUdplatim(), 0);
    ASSERT_EQ(LoadHontim(), 0);
    gVersion = 10000;
    IniWriteString("global", "version", "10000", gIniFil);
    ASSERT_EQ(SaveAllData(false, false), 0) << DataFileErrorLine();
    const auto foer = FolderSnapshot(dir.Path());
    ASSERT_EQ(LoadAllData(false), 0) << DataFileErrorLine();
    ASSERT_EQ(SaveAllData(false, false), 0) << DataFileErrorLine();
    const auto efter = FolderSnapshot(dir.Path());
    for (const char* t : {"ffpg", "ffgrund", "fftaltab", "fffagfordl", "fagelv"})
        EXPECT_TRUE(foer.count(std::string("data/") + t + ".DAT")) << t;
    for (const auto& [fil, bytes] : foer) {
        if (fil.rfind("data/ff", 0) == 0 || fil == "data/fagelv.DAT") {
            EXPECT_EQ(efter.at(fil), bytes) << fil;
        }
    }
    EXPECT_EQ(gTabData_fffagfordl.wRecCnt, 3u);
}

// A change of a row goes out of its header and employments before and back in after, and the
// second employment can take the first one's place.
TEST_F(PlanSkema, AChangedRowKeepsItsHeaderAndEmploymentSumsCurrent)
{
    const uint32_t a = Aktivitet("1a"), ma = Fag("MA"), x = Medarbejder("AB"), y = Medarbejder("CD");
    Periode(202433, 202441);
    const uint32_t h = Raekke(kRaekkeAktiHoved, a), s = Raekke(kRaekkeFag, a, ma, x, y);
    FreePlanAktiAnfoTabs(plan);
    AllocPlanAktiAnfoTabs(plan);
    Vis(s);
    const int k = WeekToColumn(202436);
    PlanUgeCelle& c = plan->GrundTab[s].TalTab[k];
    c.Lektioner = 20;
    c.TimerM1 = 1.5f;
    c.TimerM2 = 1.0f;
    AddPlanRowToHeader(h, plan, s, +1);
    AddPlanRowToAnfoSumsAll(plan, s);
    EXPECT_EQ(PlanRowSumHeader(plan, s), h);

    RemovePlanRowFromSums(plan, s, 1 | 2);
    EXPECT_EQ(plan->GrundTab[h].TalTab[k].Lektioner, 0u);
    EXPECT_EQ(plan->PlanAnfoTab[x].SumTalTab[k].Lektioner, 0u);
    plan->GrundTab[s].TalTab[k].Lektioner = 50;
    plan->GrundTab[s].TalTab[k].TimerM1 = 3.75f;
    plan->GrundTab[s].TalTab[k].TimerM2 = 2.5f;
    AddPlanRowBackToSums(plan, s, 1 | 2);
    EXPECT_EQ(plan->GrundTab[h].TalTab[k].Lektioner, 50u);
    EXPECT_EQ(plan->GrundTab[h].SumLektioner, 50u);   // the header's totals follow
    EXPECT_FLOAT_EQ(plan->PlanAnfoTab[x].SumTalTab[k].TimerM1, 3.75f);
    EXPECT_FLOAT_EQ(plan->PlanAnfoTab[y].SumTalTab[k].TimerM1, 2.5f);   // the second's hours
    EXPECT_EQ(plan->PlanAnfoTab[y].SumTalTab[k].Lektioner, 50u);

    // A twin row shows the second employment with the source's lessons and its hours.
    FfgrundRec tvilling{};
    tvilling.ObjType = kRaekkeFag;
    tvilling.ffpg_id = gruppe;
    tvilling.Aktivitet = a;
    tvilling.Skolefag = ma;
    tvilling.Medarbejder1 = y;
    tvilling.Minutnorm1 = tvilling.Minutnorm2 = -1.0f;
    tvilling.Ejer = 5;
    const uint32_t t = AddPlanRow(tvilling, plan, s, false);
    CopySourceRowCells(plan);
    EXPECT_EQ(plan->GrundTab[t].TalTab[k].Lektioner, 50u);
    EXPECT_FLOAT_EQ(plan->GrundTab[t].TalTab[k].TimerM1, 2.5f);

    plan->GrundTab[s].Minutnorm2 = 45.0f;
    MovePlanRowAnfo2Up(s, plan);
    const PlanRaekke& r = plan->GrundTab[s];
    EXPECT_EQ(r.Medarbejder1, y);
    EXPECT_EQ(r.Medarbejder2, 0u);
    EXPECT_FLOAT_EQ(r.Minutnorm1, 45.0f);
    EXPECT_FLOAT_EQ(r.Minutnorm2, -1.0f);
    EXPECT_FLOAT_EQ(r.TalTab[k].TimerM1, 2.5f);
    EXPECT_FLOAT_EQ(r.TalTab[k].TimerM2, 0.0f);
}

// The employment list of a staff row in view A puts the teachers the schedule gives it most
// lessons with first; the other views keep the order by name. The employment-subject counts
// come from the same events.
TEST_F(PlanSkema, TheEmploymentListInViewAFollowsTheScheduleOfTheCurrentRow)
{
    const uint32_t a = Aktivitet("1a"), klasse = Aktivitet("1x"), ma = Fag("MA");
    const uint32_t x = Medarbejder("AB"), y = Medarbejder("CD"), z = Medarbejder("EF");
    for (uint32_t m : {x, y, z}) AddFfpgrel(gruppe, m, 'M');
    Ny(gTabDef_fagelv, gTabData_fagelv, {{"akti1_id", a}, {"akti2_id", klasse}, {"Fælles_Elever", 5u}}, 10);
    Begivenhed(202432, 1, ma, 1.0f, {{klasse, x, undervis}});
    for (uint8_t d = 1; d <= 3; ++d) Begivenhed(202431, d, ma, 1.0f, {{klasse, y, undervis}});
    Raekke(kRaekkeAktiHoved, a);
    const uint32_t s = Raekke(kRaekkeFag, a, ma);
    Vis(s);
    EXPECT_EQ(ListPlanAnfo(plan, false), (std::vector<uint32_t>{y, x, z}));
    EXPECT_EQ(SkemaLektionerForAnfo(plan, s, y), 15u);   // three events, five shared students
    EXPECT_EQ(BestSkemaAnfoForRow(plan, s), y);
    SetRecStatus(y, &gTabDef_anfo, &gTabData_anfo, 40);   // no longer live: the next one
    EXPECT_EQ(BestSkemaAnfoForRow(plan, s), x);
    SetRecStatus(y, &gTabDef_anfo, &gTabData_anfo, 10);
    plan->View = 'M';
    EXPECT_EQ(ListPlanAnfo(plan, false), (std::vector<uint32_t>{x, y, z}));

    BuildAnfoSkfaKrydsTab(plan);
    auto kryds = [&](uint32_t skfa, uint32_t anfo) {
        return plan->AnfoSkfaKrydsTab[skfa + size_t(anfo) * plan->KrydsFag];
    };
    EXPECT_EQ(kryds(ma, y), 3u);
    EXPECT_EQ(kryds(ma, x), 1u);
    EXPECT_EQ(kryds(ma, z), 0u);
}

// Stored period values are found by periods that share weeks, of any group or of another one.
TEST_F(PlanSkema, PeriodValuesAreFoundByOverlappingPeriods)
{
    const uint32_t andenGruppe = Ny(gTabDef_ffpg, gTabData_ffpg,
                                    {{"Navn", "H"}, {"Fradato", 20240812u}, {"Tildato", 20241013u}, {"Ejer", 5u}}, 0x40);
    auto periode = [](uint32_t g, uint32_t fra, uint32_t til) {
        return Ny(gTabDef_ffpp, gTabData_ffpp, {{"ffpg_id", g}, {"Frauge", fra}, {"Tiluge", til}}, 0x40);
    };
    const uint32_t p1 = periode(gruppe, 202433, 202436), p2 = periode(gruppe, 202437, 202440),
                   q = periode(andenGruppe, 202435, 202438);
    const uint32_t grund = 7;
    const uint32_t iQ = Ny(gTabDef_ffpertab, gTabData_ffpertab, {{"ffgrund_id", grund}, {"ffpp_id", q}}, 0x40);
    const uint32_t iP2 = Ny(gTabDef_ffpertab, gTabData_ffpertab, {{"ffgrund_id", grund}, {"ffpp_id", p2}}, 0x40);
    Ny(gTabDef_ffpertab, gTabData_ffpertab, {{"ffgrund_id", grund}, {"ffpp_id", p1}}, 0x48);   // deleted
    const struct {
        uint32_t periode, grund, egen, anden;
    } kTilfaelde[] = {
        {p1, grund, iQ, iQ},    // only the other group's period shares weeks (35, 36) with it
        {p2, grund, iQ, iQ},    // the first record in the table that shares weeks
        {q, grund, iQ, iP2},    // its own record; among other groups' periods this group's p2
        {p1, 8, 0, 0},          // another row
    };
    for (const auto& t : kTilfaelde) {
        SCOPED_TRACE(t.periode);
        EXPECT_EQ(FindPertabForPeriode(t.periode, t.grund), t.egen);
        EXPECT_EQ(FindOtherGruppePertab(t.periode, t.grund), t.anden);
    }
}

TEST_F(PlanSkema, FoldingFromTheKeyboard)
{
    const uint32_t a = Aktivitet("1a"), b = Aktivitet("1b"), ma = Fag("MA");
    const uint32_t h1 = Raekke(kRaekkeAktiHoved, a), s1 = Raekke(kRaekkeFag, a, ma), h2 = Raekke(kRaekkeAktiHoved, b);
    plan->GrundTab[h1].Udfoldet = 1;
    plan->GrundTab[h2].Udfoldet = 0;
    Vis(s1);
    EXPECT_EQ(FindPrevPlanRowOfType(2, kRaekkeAktiHoved, plan->StyrY, plan->Ens.ObjTab, plan->ObjTypeTab), 1u);
    EXPECT_EQ(FindNextPlanRowOfType(2, kRaekkeAktiHoved, plan->StyrY, plan->Ens.ObjTab, plan->ObjTypeTab), 3u);
    EXPECT_EQ(FindNextPlanRowOfType(3, kRaekkeAktiHoved, plan->StyrY, plan->Ens.ObjTab, plan->ObjTypeTab), 0u);
    // From a staff row its header folds, and unfolds again.
    EXPECT_EQ(FoldPlanRows(plan, false), h1);
    EXPECT_EQ(plan->GrundTab[h1].Udfoldet, 0u);
    EXPECT_EQ(FoldPlanRows(plan, false), h1);
    EXPECT_EQ(plan->GrundTab[h1].Udfoldet, 1u);
    // All headers: one unfolded folds them all, then all unfold.
    FoldPlanRows(plan, true);
    EXPECT_EQ(plan->GrundTab[h1].Udfoldet + plan->GrundTab[h2].Udfoldet, 0u);
    FoldPlanRows(plan, true);
    EXPECT_EQ(plan->GrundTab[h1].Udfoldet + plan->GrundTab[h2].Udfoldet, 2u);
}

// The account figures of an employment: the actual figures of the plan's months and of its
// norm period, the planned hours of its rows, and the over/under against the norm.
TEST_F(PlanSkema, AccountFiguresOfAnEmployment)
{
    const uint32_t x = Medarbejder("AB");
    Konto(x, 100.0f);
    AllocMedTal();
    FreePlanAktiAnfoTabs(plan);
    AllocPlanAktiAnfoTabs(plan);
    MedTalCell(x, MonthToColumn(202409))->Tal[0] = 10.4f;
    MedTalCell(x, MonthToColumn(202409))->Tal[6] = 2.0f;   // fee units count against
    MedTalCell(x, MonthToColumn(202502))->Tal[1] = 3.0f;   // outside the plan's months
    PlanUgeCelle* sum = plan->PlanAnfoTab[x].SumTalTab;
    sum[WeekToColumn(202434)].TimerM1 = 1.4f;
    sum[WeekToColumn(202435)].TimerM1 = 2.3f;
    sum[WeekToColumn(202435)].Rettearbejd = 0.6f;
    sum[WeekToColumn(202505)].Timer = 5.0f;   // after the plan's weeks: only the norm period's
    CalcPlanAnfoSummary(plan, x);
    const PlanAnfoPost& e = plan->PlanAnfoTab[x];
    EXPECT_FLOAT_EQ(e.PlanMedTal[0], 10000.0f);
    EXPECT_FLOAT_EQ(e.PlanMedTal[1], 0.0f);
    EXPECT_FLOAT_EQ(e.MedTal[0], 10000.0f);
    EXPECT_FLOAT_EQ(e.MedTal[1], 3000.0f);
    EXPECT_FLOAT_EQ(e.PlanMedTal[8], 4000.0f);    // 3.7 hours
    EXPECT_FLOAT_EQ(e.PlanMedTal[9], 1000.0f);    // 0.6
    EXPECT_FLOAT_EQ(e.PlanMedTal[12], 0.0f);
    EXPECT_FLOAT_EQ(e.PlanOpgMedTal[12], 5000.0f);
    int startKol = 0, slutKol = 0;
    int32_t norm = 0;
    StaffNormPeriod(CurrentDate() < plan->Fradato ? plan->Fradato
                                                  : std::min(CurrentDate(), plan->Tildato),
                    x, &startKol, &slutKol, &norm);
    EXPECT_GT(norm, 0);
    EXPECT_EQ(e.OverUnder, 10000 + 3000 - 2000 - norm * 1000);
    // The summary pane's figures, worked out by hand: planned 4 + 1 teaching and correction
    // hours against 10 read; the norm period's account reads 10 + 3 hours, 4 + 1 + 5 planned,
    // 2 paid out.
    const PlanMedOpgTal t = PlanMedOpgFigures(plan, x);
    ASSERT_TRUE(t.Plan && t.Laest);
    using Linjer = std::vector<int32_t>;
    auto linjer = [](const int32_t* v) { return Linjer(v, v + kPlanMedOpgLinjer); };
    EXPECT_EQ(linjer(t.PlanKol), (Linjer{4, 1, 0, 0, 0, 5}));
    EXPECT_EQ(linjer(t.LaestKol), (Linjer{10, 0, 0, 0, 0, 10}));
    EXPECT_EQ(linjer(t.DiffKol), (Linjer{6, -1, 0, 0, 0, 5}));
    EXPECT_EQ(linjer(t.Regnskab), (Linjer{norm, 13, 10, 2, 11, 11 - norm}));
    // A plan reaching outside the planning period shows only its Plan column.
    const uint32_t til = plan->Tildato;
    plan->Tildato = 20250901;
    const PlanMedOpgTal ude = PlanMedOpgFigures(plan, x);
    plan->Tildato = til;
    EXPECT_TRUE(ude.Plan);
    EXPECT_FALSE(ude.Laest);
    EXPECT_EQ(linjer(ude.Regnskab), Linjer(kPlanMedOpgLinjer, 0));
    EXPECT_FALSE(PlanMedOpgFigures(plan, 0).Plan);
    // An employment of another status has no figures.
    const uint32_t ophoert = Medarbejder("CD", 50);
    FreePlanAktiAnfoTabs(plan);
    AllocPlanAktiAnfoTabs(plan);
    CalcPlanAnfoSummary(plan, ophoert);
    EXPECT_EQ(plan->PlanAnfoTab[ophoert].OverUnder, 0);
}

}  // namespace
