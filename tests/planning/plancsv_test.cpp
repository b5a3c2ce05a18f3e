// Plan.csv: the columns the window shows (left pane less its first column, the value columns
// scrolled into view, the right pane), the rows each view writes, their labels, quotes inside
// texts, and the file asked for once per run.
#include "planning/plancsv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "kit/switchfield.h"
#include "planning/planfill.h"
#include "planning/planrows.h"
#include "planning/plansteer.h"
#include "platform/files.h"
#include "store/period.h"
#include "store/tally/tally_fixture.h"
#include "support/fileui_recorder.h"
#include "support/recorder.h"

namespace {

using talfix::Ny;
using talfix::Saet;

void Kolonne(int slot, char letter, int id, int chars)
{
    SwtField f{};
    f.FieldId = id;
    f.Chars = chars;
    SwtAddField(0, slot, letter, f);
}

class PlanCsv : public talfix::TallyTest {
protected:
    void SetUp() override
    {
        talfix::TallyTest::SetUp();
        SwtFreeAll();
        ResetPlanCsvFileName();
        Kolonne(kPlanSlotVaerdi, '#', kKolHelePlan, 5);
        Kolonne(kPlanSlotVaerdi, '#', kKolPeriode, 5);
        Kolonne(kPlanSlotVaerdi, '#', kKolUge, 3);
        // Left: fold, name, M1, budget and a column of a kind the file has no cells for.
        for (char v : {'A', 'M', 'O'}) {
            Kolonne(kPlanSlotVenstre, v, kKolFold, 1);
            Kolonne(kPlanSlotVenstre, v, kKolNavn, 30);
            Kolonne(kPlanSlotVenstre, v, kKolM1, 4);
            Kolonne(kPlanSlotVenstre, v, kKolBud, 4);
            Kolonne(kPlanSlotVenstre, v, 99, 4);
        }
        Kolonne(kPlanSlotHoejre, '#', kKolSumPlan, 5);
        Kolonne(kPlanSlotHoejre, '#', kKolMax, 3);
        gruppe = Ny(gTabDef_ffpg, gTabData_ffpg,
                    {{"Navn", "Vinter"}, {"Fradato", 20240812u}, {"Tildato", 20241013u}, {"Ejer", 5u}}, 0x40);
        andenGruppe = Ny(gTabDef_ffpg, gTabData_ffpg,
                         {{"Navn", "Test"}, {"Fradato", 20240812u}, {"Tildato", 20241013u}, {"Ejer", 3u}}, 0x40);
        foraar = Ny(gTabDef_ffpg, gTabData_ffpg,
                    {{"Navn", "Forår"}, {"Fradato", 20240812u}, {"Tildato", 20241013u}, {"Ejer", 5u}}, 0x40);
        Ny(gTabDef_ffpp, gTabData_ffpp,
           {{"ffpg_id", gruppe}, {"Frauge", 202433u}, {"Tiluge", 202441u}, {"Udfold", 1u}}, 0x40);
        akti = Aktivitet("1a");
        Saet(gTabDef_akti, GetRec(&gTabData_akti, akti, &gTabDef_akti), {"Kort_betegnelse", "Hold \"B\""});
        uint32_t meda = 0;
        anfo = Medarbejder("AB", 10, &meda);
        Saet(gTabDef_meda, GetRec(&gTabData_meda, meda, &gTabDef_meda), {"Navn", "Anne Berg"});
        Saet(gTabDef_anfo, GetRec(&gTabData_anfo, anfo, &gTabDef_anfo), {"Løbenummer", "1"});
        fag = Ny(gTabDef_skfa, gTabData_skfa, {{"Skolefag", "DA"}, {"Betegnelse", "Dansk"}, {"Niveau", "A"}}, 10);
        plan = NewPlan();
        BuildChosenPlanGrupper(plan);
        plan->Plangruppe = gruppe;
        AllocPlanAktiAnfoTabs(plan);
    }
    void TearDown() override
    {
        FreePlan(plan);
        SwtFreeAll();
        ResetPlanCsvFileName();
        talfix::TallyTest::TearDown();
    }
    // The view's columns, with the value pane scrolled to show three week columns from week 35.
    void Vis(char view)
    {
        plan->View = view;
        plan->SwtObjekt = view;
        BuildPlanColumns(plan);
        BuildPlanColumnSteering(plan);
        BuildPlanLeftColumns(plan);
        BuildPlanRightColumns(plan);
        ResetPlanLeftCursor(plan);
        ResetPlanRightCursor(plan);
        for (uint32_t p = 1; p <= plan->StyrX.count; ++p)
            if (plan->UgeTab[plan->StyrX.ObjTab[p]] == 202435) plan->StyrX.first = p;
        plan->StyrX.visible = 3;
    }
    uint32_t Raekke(uint32_t type, uint32_t skfa = 0, uint32_t m1 = 0, uint32_t grp = 0)
    {
        FfgrundRec r{};
        r.ObjType = type;
        r.ffpg_id = grp ? grp : gruppe;
        r.Aktivitet = akti;
        r.Skolefag = skfa;
        r.Medarbejder1 = m1;
        r.Udfoldet = 1;
        r.Minutnorm1 = r.Minutnorm2 = -1.0f;
        r.Ejer = 5;
        const uint32_t row = AddPlanRow(r, plan, 0, false);
        plan->PlanAktiTab[akti].Brugt = 1;
        if (m1) plan->PlanAnfoTab[m1].Brugt = 1;
        return row;
    }
    uint32_t Uge(uint32_t uge) const { return uint32_t(WeekToColumn(uge)); }
    uint32_t gruppe = 0, andenGruppe = 0, foraar = 0, akti = 0, anfo = 0, fag = 0;
    Plan* plan = nullptr;
};

TEST_F(PlanCsv, ActivityViewWritesTheShownColumnsAndQuotesInsideTexts)
{
    Vis('A');
    const uint32_t h = Raekke(kRaekkeAktiHoved);
    const uint32_t med = Raekke(kRaekkeFag, fag, anfo);
    plan->GrundTab[med].Budget = 40 | kBudgetBeregnet;
    plan->GrundTab[med].Dublet = 2;
    plan->GrundTab[med].TalTab[Uge(202436)].Lektioner = 20;
    plan->GrundTab[med].SumLektioner = 20;
    const uint32_t uden = Raekke(kRaekkeFag);   // no subject: its label cell stays, empty
    const uint32_t tvilling = Raekke(kRaekkeFag, fag, anfo);
    plan->GrundTab[tvilling].KildeRaekke = med;
    Raekke(kRaekkeAktiHoved, 0, 0, andenGruppe);
    (void)h;
    (void)uden;

    const std::string forventet =
        "Plan gruppe: Vinter\r\nPeriode: 20240812-20241013\r\n\r\n"
        "\"Aktiviteter\"\t\"M1\"\t\"Bud\"\t\"\"\t\"35\"\t\"36\"\t\"37\"\t\"SumPlan\"\t\"MAX\"\r\n"
        "\"1a, Hold \"\"B\"\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\r\n"
        "\"  DA    A Dansk           #2\"\t\"AB\"\t\"40\"\t\"\"\t\"\"\t\"2\"\t\"\"\t\"2\"\t\"\"\t\r\n"
        "\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\r\n";
    EXPECT_EQ(PlanCsvText(plan), forventet);

    // Row filter 1 keeps the staff rows with a first employment, 2 those without; the header
    // is written whatever the filter.
    const struct {
        uint8_t filter;
        uint32_t row;
        bool skrevet;
    } kFilter[] = {{1, med, true}, {1, uden, false}, {2, med, false}, {2, uden, true}, {2, h, true}, {0, tvilling, false}};
    for (const auto& c : kFilter) {
        plan->RaekkeFilter = c.filter;
        EXPECT_EQ(PlanCsvRowWanted(c.row, plan), c.skrevet) << int(c.filter) << " " << c.row;
    }
}

TEST_F(PlanCsv, StaffViewLabelsAndTheRowsOfPlanModes)
{
    Vis('M');
    plan->VisSkemaRaekker = 1;
    const uint32_t h = Raekke(kRaekkeAnfoHoved, 0, anfo);
    const uint32_t f = Raekke(kRaekkeFag, fag, anfo);
    const uint32_t t = Raekke(kRaekkeTimer, 0, anfo);
    plan->GrundTab[t].TalTab[Uge(202437)].Timer = 1.5f;
    const uint32_t fremmed = Raekke(kRaekkeTimer, 0, anfo, foraar);   // no hours in the group's weeks
    const uint32_t s = Raekke(kRaekkeSkema, 0, anfo);
    const std::string tekst = PlanCsvRows(plan);
    EXPECT_NE(tekst.find("\"AB  , Anne Berg\"\t\"AB\"\t"), std::string::npos) << tekst;
    EXPECT_NE(tekst.find("\"   DA    Dansk      - 1a          \"\t"), std::string::npos) << tekst;
    EXPECT_NE(tekst.find("\"   1a, Hold \"\"B\"\"\"\t"), std::string::npos) << tekst;
    EXPECT_NE(tekst.find("\"Fra Skema\"\t"), std::string::npos) << tekst;
    EXPECT_EQ(std::count(tekst.begin(), tekst.end(), '\n'), 4) << tekst;

    const struct {
        uint8_t mode;
        uint32_t row;
        bool skrevet;
    } kRaekker[] = {{kPlanModeNormal, h, true},    {kPlanModeNormal, f, true}, {kPlanModeNormal, t, true},
                    {kPlanModeNormal, fremmed, false}, {kPlanModeNormal, s, true}, {kPlanModeRet, t, false},
                    {kPlanModeRet, s, false},       {kPlanModeRet, f, true}};
    for (const auto& c : kRaekker) {
        plan->PlanMode = c.mode;
        EXPECT_EQ(PlanCsvRowWanted(c.row, plan), c.skrevet) << int(c.mode) << " " << c.row;
    }
    plan->PlanMode = kPlanModeNormal;
    plan->GrundTab[fremmed].TalTab[Uge(202437)].Timer = 2.0f;
    EXPECT_TRUE(PlanCsvRowWanted(fremmed, plan));
    EXPECT_EQ(PlanCsvAktiLabel(fremmed, plan), " 1-1a, Hold \"B\"");   // Forår is the first chosen group
}

TEST_F(PlanCsv, OtherActivitiesViewAndAnotherInstallationsGroup)
{
    Vis('O');
    const uint32_t h = Raekke(kRaekkeOevrigHoved);
    const uint32_t t = Raekke(kRaekkeTimer, 0, anfo);
    plan->GrundTab[t].Budget = 7;   // no budget column cell in this view's rows but its own text
    EXPECT_TRUE(PlanCsvRowWanted(h, plan));
    EXPECT_TRUE(PlanCsvRowWanted(t, plan));
    const std::string tekst = PlanCsvText(plan);
    EXPECT_NE(tekst.find("\"Øvrig aktiviteter\"\t\"M1\"\t\"Bud\"\t\"\"\t"), std::string::npos) << tekst;
    EXPECT_NE(tekst.find("\r\n\"1a, Hold \"\"B\"\"\"\t\"\"\t"), std::string::npos) << tekst;
    EXPECT_NE(tekst.find("\r\n\"   AB, 1, Anne Berg\"\t\"AB\"\t\"7\"\t\"\"\t"), std::string::npos) << tekst;
    plan->Plangruppe = andenGruppe;
    EXPECT_EQ(PlanCsvTitle(plan), "Plan gruppe: 3-Test\r\nPeriode: 20240812-20241013\r\n\r\n");
    EXPECT_FALSE(PlanCsvRowWanted(t, plan));   // a row of another group than the current one
    plan->Plangruppe = 0;
    EXPECT_EQ(PlanCsvTitle(plan), "");
}

// A staff row's value cells are its entries: the whole-plan and period columns carry what was
// typed there (a value per week, spread over the weeks), a week column the week's lessons. Five
// lessons typed in one week are in that week's column and in the row's plan sum, and leave its
// whole-plan and period cells empty; the employment's row above sums them in its period cell.
TEST_F(PlanCsv, AStaffRowsValuesStandInTheColumnsTheyWereTypedIn)
{
    Vis('M');
    plan->StyrX.first = 1;   // the whole plan, the period, weeks 33 and 34
    plan->StyrX.visible = 4;
    Raekke(kRaekkeAnfoHoved, 0, anfo);
    const auto kol = [&](uint32_t kind, uint32_t uge) {
        for (uint32_t k = 1; k <= plan->KolAntal; ++k)
            if (plan->ObjTypeTabX[k] == kind && (kind != kKolUge || plan->UgeTab[k] == uge)) return k;
        return 0u;
    };
    // Each line: the label, M1, the budget and the other left column, the four value cells,
    // the plan sum and the week maximum.
    const struct {
        const char* fag;
        uint32_t kind, uge;
        int32_t lektioner;
        const char* linje;
    } kCases[] = {
        {"DA", kKolUge, 202434, 5, "\"   DA               - 1a          \"\t\"AB\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"5\"\t\"5\"\t\"\"\t"},
        {"EN", kKolPeriode, 0, 1, "\"   EN               - 1a          \"\t\"AB\"\t\"\"\t\"\"\t\"\"\t\"1\"\t\"1\"\t\"1\"\t\"9\"\t\"\"\t"},
        {"MA", kKolHelePlan, 0, 2, "\"   MA               - 1a          \"\t\"AB\"\t\"\"\t\"\"\t\"2\"\t\"\"\t\"2\"\t\"2\"\t\"18\"\t\"\"\t"},
    };
    for (const auto& c : kCases) {
        const uint32_t skfa = Ny(gTabDef_skfa, gTabData_skfa, {{"Skolefag", c.fag}}, 10);
        ASSERT_TRUE(EnterPlanLektioner(c.lektioner, plan, Raekke(kRaekkeFag, skfa, anfo), kol(c.kind, c.uge))) << c.fag;
    }
    RebuildPlanRows(plan);
    EXPECT_EQ(PlanCsvHeadLine(plan), "\"Medarbejdere\"\t\"M1\"\t\"Bud\"\t\"\"\t\"33-41\"\t\"33-41\"\t\"2433\"\t\"34\"\t"
                                     "\"SumPlan\"\t\"MAX\"\r\n");
    std::string forventet = "\"AB  , Anne Berg\"\t\"AB\"\t\"\"\t\"\"\t\"\"\t\"32\"\t\"3\"\t\"8\"\t\"32\"\t\"8\"\t\r\n";
    for (const auto& c : kCases) forventet += std::string(c.linje) + "\r\n";
    EXPECT_EQ(PlanCsvRows(plan), forventet);
}

TEST_F(PlanCsv, TheFileIsAskedForOnceAndAFailureIsShown)
{
    Vis('A');
    Raekke(kRaekkeAktiHoved);
    UiRecorder rec;
    FileUiRecorder filer;
    const std::string valgt = dir.File("valgt.csv");
    filer.AnswerSaveFile(valgt);
    EXPECT_EQ(PlanCsvFileName(), valgt);
    EXPECT_EQ(PlanCsvFileName(), valgt);
    ASSERT_EQ(filer.SaveFileQuestions().size(), 1u);
    EXPECT_EQ(filer.SaveFileQuestions()[0].title, "Gem plan csv fil");
    EXPECT_EQ(filer.SaveFileQuestions()[0].filter, "Plan Csv fil (*.csv)");
    ASSERT_TRUE(SkrivPlanCsv(plan, valgt));
    std::string indhold;
    ASSERT_TRUE(LaesWholeFile(valgt, indhold));
    EXPECT_EQ(indhold, PlanCsvText(plan));
    // A cancelled question gives the log folder's Plan.csv.
    ResetPlanCsvFileName();
    EXPECT_EQ(PlanCsvFileName(), gDataSti + "log\\Plan.csv");
    // A file that cannot be created is told.
    EXPECT_FALSE(SkrivPlanCsv(plan, dir.File("mangler/Plan.csv")));
    ASSERT_EQ(rec.Boxes().size(), 1u);
    EXPECT_EQ(rec.Boxes()[0].caption, "Fejl");
    EXPECT_EQ(rec.Boxes()[0].text, "Filen " + dir.File("mangler/Plan.csv") + " kunne ikke skrives");
}

}  // namespace
