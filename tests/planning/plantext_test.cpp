// What the plan grid writes: number formats, value and sum cells by row type, column and mode,
// captions, labels, colours and titles.
#include "planning/plantext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kit/switchfield.h"
#include "planning/planrows.h"
#include "planning/plansteer.h"
#include "store/period.h"
#include "store/tally/tally_fixture.h"

namespace {

using talfix::Ny;

// Checks the strings, font flags and colours the plan grid produces from a small plan built in the
// store. The number formats are tested on their own; the other tests share a fixture that stores
// one own group with two periods and one foreign group, and then builds a plan and its columns on
// top. Tests add rows through Raekke, write values straight into the row's week, period and total
// fields, and look up a column by kind before formatting it. No sums are calculated on the way, so
// a value a test does not set stays at its initial state.
TEST(PlanNumbers, OneMinusSignAndTheAbsoluteDigits)
{
    // Without decimals a single digit is padded to two characters, so 3.456 gives " 3" while -7
    // already fills them. The -0.5 cases matter because the whole part is 0 and cannot carry the
    // sign itself.
    const struct {
        float timer;
        int decimaler;
        const char* tekst;
    } kTimer[] = {
        {12.345f, 1, "12,3"}, {3.456f, 2, "3,46"}, {3.456f, 0, " 3"}, {-1.5f, 2, "-1,50"},
        {-0.5f, 2, "-0,50"},  {-0.5f, 1, "-0,5"},  {0.05f, 2, "0,05"}, {-7.0f, 0, "-7"},
    };
    for (const auto& c : kTimer) EXPECT_EQ(PlanTimeTekst(c.timer, c.decimaler), c.tekst) << c.timer;
    // Lessons are whole tenths: 75 is 7,5, and 120 drops its zero decimal to give 12. For -5 the
    // integer division by ten gives 0, so the minus sign has to be written separately from the
    // digits.
    const struct {
        int32_t tiendedele;
        const char* tekst;
    } kLek[] = {{75, "7,5"}, {120, "12"}, {5, "0,5"}, {-15, "-1,5"}, {-5, "-0,5"}, {-20, "-2"}};
    for (const auto& c : kLek) EXPECT_EQ(PlanLektionTekst(c.tiendedele), c.tekst) << c.tiendedele;
}

class PlanText : public talfix::TallyTest {
protected:
    void SetUp() override
    {
        talfix::TallyTest::SetUp();
        SwtFreeAll();
        gruppe = Ny(gTabDef_ffpg, gTabData_ffpg,
                    {{"Navn", "Vinter"}, {"Fradato", 20240812u}, {"Tildato", 20250131u}, {"Ejer", 5u}}, 0x40);
        // Same dates as the first group but another owner, 7 instead of 5. The title test relies
        // on both: the owner becomes the prefix "7-", and the period text is the same for either
        // group.
        anden = Ny(gTabDef_ffpg, gTabData_ffpg,
                   {{"Navn", "Andet"}, {"Fradato", 20240812u}, {"Tildato", 20250131u}, {"Ejer", 7u}}, 30);
        Ny(gTabDef_ffpp, gTabData_ffpp,
           {{"ffpg_id", gruppe}, {"Frauge", 202433u}, {"Tiluge", 202436u}, {"Udfold", 1u}}, 0x40);
        // The second period crosses the year end, which gives the caption test a week 01 inside a
        // period. It ends in week 03, before the group's own last week 05.
        Ny(gTabDef_ffpp, gTabData_ffpp,
           {{"ffpg_id", gruppe}, {"Frauge", 202450u}, {"Tiluge", 202503u}, {"Udfold", 1u}}, 0x40);
        akti = Aktivitet("1a");
        plan = NewPlan();
        BuildChosenPlanGrupper(plan);
        plan->Plangruppe = gruppe;
        plan->View = 'A';
        AllocPlanAktiAnfoTabs(plan);
        // The groups and periods must be in the store by now, since the columns that Kol searches
        // are made from them.
        BuildPlanColumns(plan);
        BuildPlanColumnSteering(plan);
    }
    void TearDown() override
    {
        // The plan goes first, while the store it was built on is still set up.
        FreePlan(plan);
        talfix::TallyTest::TearDown();
    }
    // Adds a row and returns its index in GrundTab. A grp of 0 means the fixture's own group, and
    // the activity is the same for all rows made here.
    uint32_t Raekke(uint32_t type, uint32_t grp = 0, uint32_t anfo = 0)
    {
        FfgrundRec r{};
        r.ObjType = type;
        r.ffpg_id = grp ? grp : gruppe;
        r.Aktivitet = akti;
        r.Medarbejder1 = anfo;
        r.Minutnorm1 = r.Minutnorm2 = -1.0f;
        r.Ejer = 5;
        return AddPlanRow(r, plan, 0, false);
    }
    // The value column of a kind (the first; for weeks the week's).
    uint32_t Kol(uint32_t kind, uint32_t uge = 0) const
    {
        // Columns count from 1, so 0 is free to mean that no column matched.
        for (uint32_t k = 1; k <= plan->KolAntal; ++k)
            if (plan->ObjTypeTabX[k] == kind && (uge == 0 || plan->UgeTab[k] == uge)) return k;
        return 0;
    }
    // Returns a reference into the plan, so assigning through it changes the cell that the
    // formatter reads.
    PlanUgeCelle& Celle(uint32_t row, uint32_t uge) { return plan->GrundTab[row].TalTab[WeekToColumn(uge)]; }
    std::string Tekst(uint32_t k, uint32_t row, int* res = nullptr)
    {
        std::string s;
        const int r = FormatPlanWeekCell(plan, k, row, &s, nullptr);
        if (res) *res = r;
        return s;
    }
    uint32_t gruppe = 0, anden = 0, akti = 0;
    Plan* plan = nullptr;
};

TEST_F(PlanText, LessonsByRowTypeAndColumn)
{
    const uint32_t hoved = Raekke(kRaekkeAktiHoved), fag = Raekke(kRaekkeFag);
    const uint32_t uge = Kol(kKolUge, 202434), per = Kol(kKolPeriode), hel = Kol(kKolHelePlan);
    for (uint32_t row : {hoved, fag}) {
        // The week cell, the period entry and the row total are separate fields. All three get 75
        // so that differences in the text come from the column and row type alone.
        Celle(row, 202434).Lektioner = 75;
        plan->GrundTab[row].PerTab[plan->PPeriode[per]].Lektioner = 75;
        plan->GrundTab[row].Lektioner = 75;
    }
    int res = 0;
    EXPECT_EQ(Tekst(uge, hoved, &res), "7,5");
    // In the cases here and in the hours test, a text of three or more characters asks for the
    // narrow font, and one of two characters such as " 8" returns 0.
    EXPECT_EQ(res, kPlanSmalSkrift);
    EXPECT_EQ(Tekst(per, hoved, &res), " 8");   // whole-plan and period columns round
    EXPECT_EQ(res, 0);
    EXPECT_EQ(Tekst(hel, hoved), " 8");
    for (uint32_t k : {uge, per, hel}) EXPECT_EQ(Tekst(k, fag), "7,5");   // a staff row never rounds

    // A typed 0 shows; an untouched empty cell shows nothing.
    EXPECT_EQ(Tekst(Kol(kKolUge, 202435), fag), "");
    Celle(fag, 202435).PlanStatus = kCelTastet;
    EXPECT_EQ(Tekst(Kol(kKolUge, 202435), fag), " 0");

    // Another group's row has no whole-plan value; a locked period cell none in mode 0.
    const uint32_t fremmed = Raekke(kRaekkeFag, anden);
    plan->GrundTab[fremmed].Lektioner = 40;
    EXPECT_EQ(Tekst(hel, fremmed), "");
    // The 75 lessons are still in the period entry, so it is the status alone that empties the
    // text.
    plan->GrundTab[fag].PerTab[plan->PPeriode[per]].PlanStatus = kCelLaast;
    EXPECT_EQ(Tekst(per, fag), "");
}

TEST_F(PlanText, HoursRowsInTimeMode)
{
    const uint32_t timer = Raekke(kRaekkeTimer);
    const uint32_t k = Kol(kKolUge, 202434);
    Celle(timer, 202434).Timer = 3.456f;
    EXPECT_EQ(Tekst(k, timer), "");   // lesson mode shows no hours
    plan->TimeMode = 1;
    const struct {
        int decimaler;
        float timer;
        const char* tekst;
        int res;
    } kCases[] = {{2, 3.456f, "3,46", kPlanSmalSkrift}, {0, 3.456f, " 3", 0}, {1, 12.345f, "12,3", kPlanSmalSkrift},
                  {0, 123.0f, "123", kPlanSmalSkrift}, {2, -0.5f, "-0,50", kPlanSmalSkrift}};
    // The same cell is overwritten in each pass, and the last case leaves -0.5 with two decimals
    // behind for the check below.
    for (const auto& c : kCases) {
        plan->Decimaler = uint8_t(c.decimaler);
        Celle(timer, 202434).Timer = c.timer;
        int res = -1;
        EXPECT_EQ(Tekst(k, timer, &res), c.tekst) << c.timer;
        EXPECT_EQ(res, c.res) << c.timer;
    }
    // Typed with foreign hours: semi-bold.
    Celle(timer, 202434).PlanStatus = kCelTastet | kCelLaast;
    int res = 0;
    Tekst(k, timer, &res);
    // Tests the single bit, because the text left from the last case may also bring the narrow
    // font flag.
    EXPECT_TRUE(res & kPlanFedSkrift);
}

TEST_F(PlanText, SumColumnsWarnAboveTheirLimits)
{
    const uint32_t hoved = Raekke(kRaekkeAktiHoved);
    PlanRaekke& r = plan->GrundTab[hoved];
    std::string s;
    int farve = 0;
    // In tenths: 290 is 29 lessons and warns, while 280 is 28 and does not.
    r.MaxUgeLektioner = 290;
    // The row comes first and the column last here, unlike FormatPlanWeekCell, which takes the
    // column before the row.
    FormatPlanSumCell(hoved, plan, kKolMax, &s, &farve);
    EXPECT_EQ(s, "29");
    EXPECT_EQ(farve, kPlanFarveAdvarsel);
    r.MaxUgeLektioner = 280;
    FormatPlanSumCell(hoved, plan, kKolMax, &s, &farve);
    EXPECT_EQ(farve, kPlanFarveTekst);
    plan->TimeMode = 1;
    r.MaxUgeTimer = 38.0f;
    FormatPlanSumCell(hoved, plan, kKolMax, &s, &farve);
    EXPECT_EQ(s, "38");
    EXPECT_EQ(farve, kPlanFarveAdvarsel);
    // Budget difference: nothing at 0, a warning above.
    plan->TimeMode = 0;
    // Budget holds a flag together with the number 10, while SumLektioner is in tenths. A sum of
    // 100 is 10 lessons and leaves no difference; 130 is 13 and leaves 3.
    r.Budget = kBudgetBeregnet | 10u;
    r.SumLektioner = 100;
    FormatPlanSumCell(hoved, plan, kKolBudDif, &s, &farve);
    // The string still held "38" from the call before, so this also shows that the formatter
    // clears its output.
    EXPECT_EQ(s, "");
    r.SumLektioner = 130;
    FormatPlanSumCell(hoved, plan, kKolBudDif, &s, &farve);
    EXPECT_EQ(s, "3");
    EXPECT_EQ(farve, kPlanFarveAdvarsel);
    // The text is a plain 10, so the flag must be masked off before the number is written.
    FormatPlanSumCell(hoved, plan, kKolBudget, &s, &farve);
    EXPECT_EQ(s, "10");
    // Depends on the sum of 130 set above: the budget cell takes the warning colour while the
    // lessons exceed it.
    EXPECT_EQ(PlanRightCellColours(plan, kKolBudget, hoved).tekst, kPlanFarveAdvarsel);
}

TEST_F(PlanText, CaptionsLabelsAndTitles)
{
    // Week 01 and the first week after a period column carry the year.
    EXPECT_EQ(PlanWeekColumnCaption(plan, Kol(kKolUge, 202433)), "24\n33");
    EXPECT_EQ(PlanWeekColumnCaption(plan, Kol(kKolUge, 202434)), "34");
    EXPECT_EQ(PlanWeekColumnCaption(plan, Kol(kKolUge, 202501)), "25\n01");
    EXPECT_EQ(PlanWeekColumnCaption(plan, Kol(kKolUge, 202502)), "02");
    EXPECT_EQ(PlanWeekColumnCaption(plan, Kol(kKolPeriode)), "33-\n36 ");
    // The end is week 05, from the group's date 31 January 2025, and not week 03, where the last
    // period ends.
    EXPECT_EQ(PlanWeekColumnCaption(plan, Kol(kKolHelePlan)), "33-\n05 ");
    EXPECT_EQ(PlanCaptionLines(PlanRightColumnCaption(kKolSumPlanOpg)), 3);

    // A row of another chosen group starts its label with that group's number.
    plan->StyrZ.count = 2;
    // The table is released with free and replaced with calloc, so both must stay in the C
    // allocation family. Entries count from 1, which makes the own group number 1 and the other
    // number 2.
    std::free(plan->StyrZ.ObjTab);
    plan->StyrZ.ObjTab = static_cast<uint32_t*>(std::calloc(4, sizeof(uint32_t)));
    plan->StyrZ.ObjTab[1] = gruppe;
    plan->StyrZ.ObjTab[2] = anden;
    EXPECT_EQ(PlanGruppeNumber(plan, anden), 2u);
    const uint32_t timer = Raekke(kRaekkeTimer, anden), egen = Raekke(kRaekkeTimer);
    plan->View = 'M';
    EXPECT_EQ(PlanRowLabel(plan, timer).substr(0, 3), " 2-");
    // An own row has blanks where the other group's number would stand, so the labels still line
    // up.
    EXPECT_EQ(PlanRowLabel(plan, egen).substr(0, 4), "   1");
    plan->View = 'A';
    EXPECT_EQ(PlanRowLabel(plan, timer), "");

    // The escape is the Latin-1 byte for æ. It ends correctly only because the next letter, g, is
    // not a hex digit.
    EXPECT_EQ(PlanWindowTitle(plan), "Planl\xe6gning - KARV  [LEKTION-MODE]");
    plan->TimeMode = 1;
    EXPECT_EQ(PlanWindowTitle(plan), "Planl\xe6gning - KARV  [TIME-MODE]");
    // TimeMode is still 1, yet the exam mode's text replaces the bracketed mode.
    plan->PlanMode = kPlanModeEks;
    EXPECT_EQ(PlanWindowTitle(plan), "Planl\xe6gning - KARV - Eksametid");
    // Starts as true so that the false expected below must have been written by the call.
    bool fremmed = true;
    EXPECT_EQ(PlanTitleGroupText(plan, &fremmed), "Vinter ");
    EXPECT_FALSE(fremmed);
    plan->Plangruppe = anden;
    EXPECT_EQ(PlanTitleGroupText(plan, &fremmed), "7-Andet ");
    EXPECT_TRUE(fremmed);
    EXPECT_EQ(PlanTitlePeriodText(plan), "20240812-20250131");
}

}  // namespace
