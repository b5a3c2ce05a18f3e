/*
 * Checks the staff account two ways: as the columns ComputeStaffAccountValues fills for the
 * window, and as the sums SumStaffAccount gives to the account columns. Each fixture test adds
 * employments and account terms to the tables, allocates the tallies with Tallies(), writes hours
 * straight into their cells and then computes. That order matters, because the cells are laid out
 * for the employments that exist at that moment. Results are compared as whole hours, mostly as
 * one string per column, so rounding is part of what is tested.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "stafftime/staffaccount.h"
#include "store/calcfields.h"
#include "store/rules_fixture.h"
#include "store/services_stafftime.h"
#include "store/tally/medtal.h"
#include "store/tally/plantal.h"

namespace {

using V = StaffAccountValues;
using F = MedTalFelt;

TEST(AccountRounding, WholeHoursHalvesAwayFromZero)
{
    struct Case {
        double timer;
        // Rounding goes in two steps, first to thousandths and then to whole hours. 2.4996 becomes
        // 2500 thousandths and so 3, though it lies below a half; 2.4994 becomes 2499 and stays 2.
        int32_t vist;
    } cases[] = {{2.5, 3}, {-2.5, -3}, {2.4996, 3}, {2.4994, 2}, {0.0, 0}, {-0.4, 0}, {1680.0, 1680}};
    for (const Case& c : cases) EXPECT_EQ(AccountShown(AccountThousandths(c.timer)), c.vist) << c.timer;
}

// The planning period runs 1 August 2024 - 31 July 2025 and today is 2 October 2024.
class StaffAccountTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        // The calendar-year test sets this global to 1 and leaves it so; without the reset here a
        // later test would sum by calendar year.
        gAnfoSumPerAar = 0;
        okt_ = MonthToColumn(202410);
        nov_ = MonthToColumn(202411);
    }
    void TearDown() override
    {
        // These calls must also work with nothing allocated: the test that runs both modes has
        // already freed its tallies when it gets here.
        FreeMedTal();
        FreeMedTalArbejdstidTab();
        FreePlanTalMndTab();
        RulesTest::TearDown();
    }
    // Employment terms under an account calendar with one account period.
    void Account(uint32_t anfo, uint32_t fra, uint32_t til, double norm)
    {
        const uint32_t kal = Add("opgkal", {{"id", ++ids_}});
        const uint32_t per = Add("opgper", {{"id", ++ids_}, {"opgkal_id", kal}, {"Fradato", fra}, {"Tildato", til},
                                            {"Norm", norm}});
        // Calendar and period point at each other, so the calendar is added first and gets its
        // link once the period's record number is known.
        SetField(T("opgkal"), kal, {"forste_opgper", per});
        const uint32_t araf = Add("araf", {{"id", ++ids_}, {"opgkal_id", kal}});
        // The employment's dates stay fixed whatever fra and til are, so an account period can run
        // past both the employment and the planning period.
        Add("ansk", {{"id", ++ids_}, {"anfo_id", anfo}, {"araf_id", araf}, {"Gyldig_fra", 20240801},
                     {"Gyldig_til", 20250731}});
    }
    // The tallies' cells, zeroed, for the employments made so far.
    void Tallies()
    {
        // Call this after the employments and their terms are added and before Tal, Arb or Plan is
        // used, since those look up cells allocated here.
        BuildStaffPeriods();
        AllocMedTal();
        AllocMedTalArbejdstidTab();
        AllocPlanTalMndTab();
    }
    float* Tal(uint32_t anfo, int kol) { return MedTalCell(anfo, kol)->Tal; }
    MedTalArbejdstidCelle* Arb(uint32_t anfo, int kol)
    {
        // Working-time cells are found by the meda_id in the employment's record, not by the
        // employment itself as the other two tallies are.
        return MedTalArbejdstidCelleFor(GetU32(RecOf(T("anfo"), anfo), Felt{&gTabDef_anfo, "meda_id"}), kol);
    }
    // PlanTalMndIndex takes the column first and the employment second, the reverse of this
    // helper's own order.
    PlanTalMndCelle& Plan(uint32_t anfo, int kol) { return PlanTalMndTab[PlanTalMndIndex(uint32_t(kol), anfo)]; }

    // The whole hours of a column's rows 0-7, "-" for an empty cell.
    static std::string Column(const V& v, int kol)
    {
        std::string s;
        for (int r = 0; r < V::kRaekker; ++r) {
            if (!s.empty()) s += ' ';
            // A visible zero and an empty cell are different results: "0" means the row applies
            // and holds no hours, "-" that nothing is shown.
            s += v.At(kol, r).Vist ? std::to_string(v.Timer(kol, r)) : "-";
        }
        return s;
    }

    int okt_ = 0, nov_ = 0;
};

TEST_F(StaffAccountTest, AgreementModeColumnsByPlanSource)
{
    const uint32_t poster = Employment("PP");   // plan postings
    const uint32_t plantal = Employment("PT");  // plan from the planning tally
    const uint32_t ingen = Employment("NN");    // no plan at all
    const uint32_t udenfor = Employment("UD");  // account period past the planning period
    for (uint32_t a : {poster, plantal, ingen}) Account(a, 20240801, 20250731, 1680.0);
    // The period ends five months after the planning period, so its sums cannot be complete. The
    // expected result keeps the month's actual hours and leaves the period and account columns
    // empty.
    Account(udenfor, 20240801, 20251231, 1680.0);
    // Just the first employment gets an adjustment and a carry-over: 1680 + 4 + 2 gives its norm
    // of 1686, while the others stay at 1680.
    Add("normjust", {{"id", ++ids_}, {"anfo_id", poster}, {"Dato", 20241001}, {"Timer", 2.0}});
    Add("buftim", {{"id", ++ids_}, {"anfo_id", poster}, {"Fradato", 20240801}, {"Tildato", 20250731},
                   {"Undertimer_fra_forrige", 4.0}});
    Tallies();
    for (uint32_t a : {poster, plantal, ingen, udenfor}) {
        float* o = Tal(a, okt_);
        // The halves show that totals are summed before rounding: 10 + 2.5 + 1 + 0.5 + 1 is 15,
        // although the rounded rows 10, 3, 1, 1 and 1 add up to 16.
        o[F::UndervisTimer] = 10;
        o[F::RetteTimer] = 2.5f;
        o[F::FerieTimer] = 1;
        o[F::PaedTimer] = 0.5f;
        o[F::HonorarEnheder] = 1;
        o[F::ForventetTimer] = 1;
        Tal(a, nov_)[F::UndervisTimer] = 5;
    }
    Tal(poster, okt_)[F::UdplU] = 12;
    Tal(poster, okt_)[F::UdplR] = 5;
    Tal(poster, nov_)[F::UdplU] = 6;
    // This plan lives in a tally of its own, with no UdplU or UdplR hours. Over the period it is
    // 20 + 1.5 + 4 = 25.5, shown as 26.
    Plan(plantal, okt_).RolleTimer = 20;
    Plan(plantal, okt_).Timer = 4;
    Plan(plantal, nov_).Rettearbejd = 1.5f;

    struct Case {
        const char* navn;
        uint32_t anfo;
        bool fraPlantal;
        // Rows "Undervis." ... "Forventet", then the total ("Ialt" / "Resultat").
        const char *md, *mdPlan, *mdDiff, *per, *perPlan, *perDiff, *konto;
    } cases[] = {
        {"plan postings", poster, false, "10 3 0 1 1 0 1 15", "12 5 0 0 0 0 - 17", "-2 -3 0 1 1 0 - -3",
         "15 3 0 1 1 0 1 20", "18 5 0 0 0 0 - 23", "-3 -3 0 1 1 0 - -3",
         // Norm, Sving, Just., Norm ialt, Læst, Udb., Læst ialt, Resultat: 19 - 1686 = -1667.
         "1680 4 2 1686 20 1 19 -1667"},
        {"planning tally", plantal, true, "10 3 0 1 1 0 1 15", "20 0 0 - - 4 - 24", "-10 3 0 - - -3 - -10",
         "15 3 0 1 1 0 1 20", "20 2 0 - - 4 - 26", "-5 1 0 - - -3 - -7", "1680 0 0 1680 20 1 19 -1661"},
        {"no plan", ingen, false, "10 3 0 1 1 0 1 15", "- - - - - - - -", "- - - - - - - -",
         "15 3 0 1 1 0 1 20", "- - - - - - - -", "- - - - - - - -", "1680 0 0 1680 20 1 19 -1661"},
        {"past the planning period", udenfor, false, "10 3 0 1 1 0 1 15", "- - - - - - - -",
         "- - - - - - - -", "- - - - - - - -", "- - - - - - - -", "- - - - - - - -", "- - - - - - - -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.navn);
        const V v = ComputeStaffAccountValues(c.anfo);
        EXPECT_TRUE(v.Medarbejder);
        EXPECT_EQ(v.Maaned, 10);
        EXPECT_EQ(v.PlanFraPlantal, c.fraPlantal);
        EXPECT_EQ(Column(v, V::kMdAktuel), c.md);
        EXPECT_EQ(Column(v, V::kMdPlan), c.mdPlan);
        EXPECT_EQ(Column(v, V::kMdDiff), c.mdDiff);
        EXPECT_EQ(Column(v, V::kPerAktuel), c.per);
        EXPECT_EQ(Column(v, V::kPerPlan), c.perPlan);
        EXPECT_EQ(Column(v, V::kPerDiff), c.perDiff);
        EXPECT_EQ(Column(v, V::kKonto), c.konto);
        EXPECT_EQ(v.At(V::kMdAktuel, 6).Farve, 8);   // "Forventet"
        EXPECT_EQ(v.At(V::kMdAktuel, 0).Farve, 16);
    }

    // No current employment: every value area and the top strip empty, the month name stays.
    for (uint32_t a : {0u, 9999u}) {
        const V v = ComputeStaffAccountValues(a);
        EXPECT_FALSE(v.Medarbejder);
        EXPECT_EQ(v.Maaned, 10);
        for (int k = 0; k < V::kKolonner; ++k) EXPECT_FALSE(v.KolonneVist[k]) << a << " " << k;
    }
}

// The window's account and the account columns agree in both modes.
TEST_F(StaffAccountTest, AccountColumnsEqualTheWindow)
{
    for (int normsystem : {0, 1}) {
        SCOPED_TRACE(normsystem);
        gNormsystem = normsystem;
        // Empties every registered table, up to the entry without a name, so that the second mode
        // does not find the first one's employment and terms.
        for (TabReg* r = gTabRegister; r->Navn; ++r) ResetTab(r->pTabData, true, r->pTabDef);
        const uint32_t anfo = Employment();
        const uint32_t meda = GetU32(RecOf(T("anfo"), anfo), Felt{&gTabDef_anfo, "meda_id"});
        if (normsystem) {
            const uint32_t nosy = Add("normsystem", {{"id", ++ids_}, {"Dagsnorm", 740}});
            const uint32_t opgp = Add("opgperiode", {{"id", ++ids_}, {"nosy_id", nosy}, {"FraDato", 20240801},
                                                     {"TilDato", 20250731}});
            // In this mode the period is tied to meda_id, and no account calendar or employment
            // terms are added.
            Add("regperiode", {{"id", ++ids_}, {"opgp_id", opgp}, {"meda_id", meda}, {"FraDato", 20240801},
                               {"TilDato", 20250731}, {"Dagsnorm", 740}});
        } else {
            Account(anfo, 20240801, 20250731, 1680.0);
            Add("normjust", {{"id", ++ids_}, {"anfo_id", anfo}, {"Dato", 20241001}, {"Timer", 2.0}});
        }
        Tallies();
        float* o = Tal(anfo, okt_);
        o[F::UndervisTimer] = 6;
        o[F::AndreTimer] = 1;
        o[F::HonorarEnheder] = 2;
        // Working time is kept in hours: 10.5 hours registered, 3 hours paid in.
        Arb(anfo, okt_)->ArbBidrag = 10.5f;
        Arb(anfo, okt_)->FravaerTimer = 2;
        Arb(anfo, okt_)->ArbIndbetalt = 3;
        Arb(anfo, okt_)->PlanUndervisTimer = 4;

        const V v = ComputeStaffAccountValues(anfo);
        StaffAccount k;
        SumStaffAccount(anfo, &k);
        EXPECT_EQ(k.Sum[F::UndervisTimer], 6.0f);
        const int32_t n = v.Timer(V::kKonto, 0);
        if (normsystem) {
            EXPECT_EQ(n, SumDailyNorms(anfo, 20240801, 20250731));
            // The total is 6 + 4 + 10.5 + 2 + 1 = 23.5, rounded to 24; the 10.5 alone shows as 11.
            EXPECT_EQ(Column(v, V::kMdAktuel), "6 4 11 2 1 - - 24");   // 23.5 hours
            // Norm, Registreret, Afvigelse (registered minus norm), Indbetalt; Resultat adds it.
            EXPECT_EQ(Column(v, V::kKonto), std::to_string(n) + " 24 " + std::to_string(23 - n) + " 3 - - - " +
                                                std::to_string(26 - n));   // 23.5 - n, 26.5 - n
            EXPECT_EQ(k.Vaerdi[kKontoLaest], 24);
            // One slot serves both modes: here it holds the 3 hours paid in, in the other mode the
            // 2 paid out, which the window shows in different rows.
            EXPECT_EQ(k.Vaerdi[kKontoIndUdb], 3);
            EXPECT_EQ(k.Vaerdi[kKontoArbejdstid], 11);
            EXPECT_EQ(k.Vaerdi[kKontoSaerligSkema], 2);
        } else {
            // Læst is 6 + 1 = 7, less 2 paid out is 5, and 5 - 1682 = -1677.
            EXPECT_EQ(Column(v, V::kKonto), "1680 0 2 1682 7 2 5 -1677");
            EXPECT_EQ(k.Vaerdi[kKontoSving], v.Timer(V::kKonto, 1));
            EXPECT_EQ(k.Vaerdi[kKontoNormIalt], v.Timer(V::kKonto, 3));
            EXPECT_EQ(k.Vaerdi[kKontoLaest], v.Timer(V::kKonto, 4));
            EXPECT_EQ(k.Vaerdi[kKontoIndUdb], v.Timer(V::kKonto, 5));
            EXPECT_EQ(k.Vaerdi[kKontoLaestIalt], v.Timer(V::kKonto, 6));
        }
        EXPECT_EQ(k.Vaerdi[kKontoNorm], n);
        EXPECT_EQ(k.Vaerdi[kKontoResultat], v.Timer(V::kKonto, V::kTotal));

        // The standard staff-time service fills the account columns.
        char text[256];
        uint8_t colour = 0, background = 0;
        void* font = nullptr;
        FormatCalcField(nullptr, 321, CalcFieldWidth(321), anfo, 0, 0, 0, 0.0f, text, &colour, &background, &font,
                        0);
        // atoi skips leading blanks, so the comparison does not depend on how the field is padded
        // to its width.
        EXPECT_EQ(std::atoi(text), k.Vaerdi[kKontoResultat]);

        // The next round allocates the tallies anew for another employment, so this round's are
        // released first.
        FreeMedTal();
        FreeMedTalArbejdstidTab();
        FreePlanTalMndTab();
    }
}

TEST_F(StaffAccountTest, CalendarYearSumsKeepTheAccountPeriodsAdjustments)
{
    // Two calendar years are needed so that both March months have a column. This comes before
    // Tallies(), and the columns are looked up again because okt_ and nov_ belong to the fixture's
    // period.
    ASSERT_EQ(SetPlanningPeriod(20240101, 20251231, 20240101), 0);
    SetCurrentDate(20241002);
    const uint32_t anfo = Employment();
    Account(anfo, 20240801, 20250731, 1680.0);
    Add("normjust", {{"id", ++ids_}, {"anfo_id", anfo}, {"Dato", 20250301}, {"Timer", 5.0}});
    Tallies();
    Tal(anfo, MonthToColumn(202403))[F::UndervisTimer] = 7;   // before the account period
    Tal(anfo, MonthToColumn(202503))[F::UndervisTimer] = 11;  // after the calendar year
    StaffAccount per, aar;
    SumStaffAccount(anfo, &per);
    gAnfoSumPerAar = 1;
    SumStaffAccount(anfo, &aar);
    EXPECT_EQ(per.Vaerdi[kKontoIalt], 11);
    EXPECT_EQ(aar.Vaerdi[kKontoIalt], 7);
    // The 5 hours are dated March 2025, outside the calendar year 2024, yet both sums give 1680 +
    // 5: the switch moves the months summed, not the norm's adjustments.
    EXPECT_EQ(per.Vaerdi[kKontoNormIalt], 1685);
    EXPECT_EQ(aar.Vaerdi[kKontoNormIalt], 1685);
}

}  // namespace
