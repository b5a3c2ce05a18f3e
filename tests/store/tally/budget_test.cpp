// Plan sums, budget periods and the budget lock.
#include <gtest/gtest.h>

#include "platform/messages.h"
#include "store/budget.h"
#include "tally_fixture.h"

namespace {

using namespace talfix;

// Builds plan rows, budget rows and locks directly in the tables, then asks the sum and lock
// functions about them.
class BudgetTest : public TallyTest {
protected:
    // Adds a plan row and returns its record number, which Uge needs to attach week rows. Status
    // 0x40 is a live row; with 0x08 added, 0x48, it no longer counts.
    uint32_t Grund(uint32_t akti, uint32_t skfa, uint32_t med1, uint32_t budget, uint8_t status = 0x40)
    {
        return Ny(gTabDef_ffgrund, gTabData_ffgrund,
                  {{"Aktivitet", akti}, {"Skolefag", skfa}, {"Medarbejder1", med1}, {"Budget", budget},
                   {"ObjType", 2u}},
                  status);
    }
    // The lessons are stored in tenths, so 30 means 3 lessons, and the week is written as year and
    // week number, as in 202441.
    static void Uge(uint32_t grund, uint32_t uge, uint32_t lekt, uint8_t status = 0x40)
    {
        Ny(gTabDef_fftaltab, gTabData_fftaltab, {{"ffgrund_id", grund}, {"Uge", uge}, {"Lektioner", lekt}}, status);
    }
    // An activity with a budget lock, posting hours (hundredths) in October and a budget row of
    // whole hours over the period; the date pane shows 15 October 2024.
    uint32_t LaastAktivitet(int32_t brugt100, uint32_t budgetTimer, bool laas = true)
    {
        const uint32_t akti = Aktivitet("HOLD1");
        // The lock row refers to this id, not to the record number, so the activity gets a fixed
        // one that the row can name.
        Saet(gTabDef_akti, GetRec(&gTabData_akti, akti, &gTabDef_akti), {"id", 4711u});
        if (laas) Ny(gTabDef_ret, gTabData_ret, {{"Id", 4711u}, {"Budget_lås", "J"}, {"Art", "K"}}, 10);
        // A lock on another id is present in both variants, so with laas false the test also shows
        // that a lock is not applied to the wrong activity.
        Ny(gTabDef_ret, gTabData_ret, {{"Id", 4712u}, {"Budget_lås", "J"}}, 10);
        if (budgetTimer)
            Ny(gTabDef_budt, gTabData_budt,
               {{"akti_id", akti}, {"Startdato", 20240801u}, {"Slutdato", 20250731u}, {"Lærertimer", budgetTimer}}, 10);
        BuildAktiTal();
        // Set after BuildAktiTal, which makes the cells; 950 hundredths become 9.5 hours in the
        // October column.
        AktiTalCell(akti, MonthToColumn(202410))->PostTimer = float(brugt100) / 100.0f;
        ui.SetSendResult(UM_GET_DATE, 20241015);
        return akti;
    }
};

TEST_F(BudgetTest, PieceRateBudgetsCountOnlyInTheirOwnSum)
{
    const uint32_t akti = Aktivitet("HOLD1");
    // The bit and the amount share one field, so the bit must be masked off before adding: the sum
    // is 16.
    Grund(akti, 3, 1, kAkkordBudgetBit | 16);
    Grund(akti, 3, 1, 20);
    Grund(akti + 1, 3, 1, kAkkordBudgetBit | 5);
    Grund(akti, 3, 1, kAkkordBudgetBit | 100, 0x48);   // deleted locally
    uint32_t sum = 0;
    EXPECT_TRUE(SumPlanAkkordBudget(akti, 3, &sum));
    EXPECT_EQ(sum, 16u);
    EXPECT_TRUE(SumPlanAkkordBudget(0, 3, &sum));
    // Activity 0 takes in all activities: 16 + 5 = 21. The plain 20 and the deleted 100 stay out.
    EXPECT_EQ(sum, 21u);
    sum = 99;
    EXPECT_FALSE(SumPlanAkkordBudget(akti, 4, &sum));
    EXPECT_EQ(sum, 99u);   // not written when 0
    uint32_t lekt = 0, budget = 0;
    // The counterpart leaves out the rows with the bit and finds just the plain 20.
    EXPECT_TRUE(SumPlanLektionerBudget(akti, 3, 0, &lekt, &budget));
    EXPECT_EQ(budget, 20u);
}

TEST_F(BudgetTest, PlannedLessonsAreRoundedFromTenths)
{
    const struct {
        uint32_t tiendedele;
        // Halves round up: 25 tenths give 3 and 5 give 1, while 24 give 2 and 4 give 0.
        uint32_t lektioner;
    } tilfaelde[] = {{25, 3}, {24, 2}, {5, 1}, {4, 0}, {10, 1}, {15, 2}};
    for (const auto& t : tilfaelde) {
        // Emptied in each round, so that the sum comes from one week row and not from those of
        // earlier rounds.
        Toem();
        const uint32_t akti = Aktivitet("HOLD1");
        Uge(Grund(akti, 3, 1, 0), 202441, t.tiendedele);
        uint32_t lekt = 77, budget = 77;
        // A sum that rounds to 0 counts as nothing found: the result is false and the 77 stays in
        // place.
        EXPECT_EQ(SumPlanLektionerBudget(akti, 3, 0, &lekt, &budget), t.lektioner != 0) << t.tiendedele;
        EXPECT_EQ(lekt, t.lektioner ? t.lektioner : 77u) << t.tiendedele;
        EXPECT_EQ(budget, 77u);
    }
}

TEST_F(BudgetTest, PlannedLessonsFollowTheGivenObjectsAndTheYearSetting)
{
    const uint32_t akti = Aktivitet("HOLD1");
    const uint32_t g1 = Grund(akti, 3, 7, 0);
    Uge(g1, 202441, 30);
    Uge(g1, 202505, 20);               // the next calendar year
    Uge(g1, 202442, 40, 0x48);         // deleted locally
    Uge(Grund(akti, 4, 7, 0), 202441, 50);
    Uge(Grund(akti, 3, 8, 0), 202441, 60);
    uint32_t lekt = 0;
    ASSERT_TRUE(SumPlanLektionerBudget(akti, 3, 7, &lekt, nullptr));
    // Only g1 matches subject and employee: 30 + 20 tenths give 5, with the deleted 40 left out.
    EXPECT_EQ(lekt, 5u);
    ASSERT_TRUE(SumPlanLektionerBudget(akti, 0, 0, &lekt, nullptr));
    // Zero for subject and employee means no restriction: 30 + 20 + 50 + 60 = 160 tenths.
    EXPECT_EQ(lekt, 16u);
    // The year is taken from the current week, so with the setting on, the 20 tenths in 2025 drop
    // out and 3 lessons remain.
    gAktuelUgeKolonne = WeekToColumn(202441);
    gAktiSumPerAar = 1;
    ASSERT_TRUE(SumPlanLektionerBudget(akti, 3, 7, &lekt, nullptr));
    EXPECT_EQ(lekt, 3u);
    gAktiSumPerAar = 0;
    // With no activity given it is the other setting that limits the sum to the year.
    gAnfoSumPerAar = 1;
    ASSERT_TRUE(SumPlanLektionerBudget(0, 3, 7, &lekt, nullptr));
    EXPECT_EQ(lekt, 3u);
}

TEST_F(BudgetTest, TheBudgetPeriodIsTheFirstLiveRowHoldingTheDatePaneDate)
{
    const uint32_t akti = Aktivitet("HOLD1");
    auto budt = [&](uint32_t fra, uint32_t til, uint32_t timer, uint8_t status) {
        Ny(gTabDef_budt, gTabData_budt, {{"akti_id", akti}, {"Startdato", fra}, {"Slutdato", til}, {"Lærertimer", timer}},
           status);
    };
    budt(20240801, 20240930, 10, 10);
    budt(20241001, 20241231, 20, 100);   // deleted
    budt(20241001, 20241231, 30, 30);
    // This row also holds 15 November but comes later, so it must not decide the period.
    budt(20241101, 20250131, 40, 10);
    ui.SetSendResult(UM_GET_DATE, 20241115);
    uint32_t fra = 0, til = 0;
    ASSERT_TRUE(FindBudgetPeriod(akti, &fra, &til));
    EXPECT_EQ(fra, 20241001u);
    EXPECT_EQ(til, 20241231u);
    // Unlike the period, the hours add up all live rows holding the date: 30 + 40.
    EXPECT_EQ(AktiBudgetTimer(akti), 70);
    ui.SetSendResult(UM_GET_DATE, 20250601);
    EXPECT_FALSE(FindBudgetPeriod(akti, &fra, &til));
    // No budget row on the date: the activity's own budget (hundredths).
    Saet(gTabDef_akti, GetRec(&gTabData_akti, akti, &gTabDef_akti), {"BudgetLererTimer", 1250u});
    EXPECT_EQ(AktiBudgetHundrededele(akti), 1250);
    // 1250 hundredths are 12.5 hours; the whole-hour figure drops the half.
    EXPECT_EQ(AktiBudgetTimer(akti), 12);
}

TEST_F(BudgetTest, TheLockRefusesAPostingThatExceedsTheBudget)
{
    const uint32_t akti = LaastAktivitet(950, 10);
    EXPECT_EQ(AktiForbrugtTimer(akti), 950);
    EXPECT_EQ(CheckBudgetLock(akti, 50), 1);   // exactly the budget
    EXPECT_TRUE(ui.Boxes().empty());
    // 950 + 75 = 1025 against 1000 hundredths, so the message reports 0,25 hours too many.
    EXPECT_EQ(CheckBudgetLock(akti, 75), 0);
    const auto boxes = ui.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Budget lås");
    EXPECT_EQ(boxes[0].text, "Der er budgetlås på aktiviteten\nog budgettet er overskredet med      0,25 timer!");
    EXPECT_EQ(boxes[0].icon, UiIcon::Warning);
    EXPECT_EQ(CheckBudgetLock(akti, 1234), 0);
    // 950 + 1234 - 1000 = 1184. The number is right-aligned, so the extra digit takes one of the
    // spaces.
    EXPECT_NE(ui.Boxes()[1].text.find("    11,84 timer!"), std::string::npos);
}

TEST_F(BudgetTest, WithoutALockOrWithANegativeTotalNothingIsRefused)
{
    const uint32_t uden = LaastAktivitet(950, 10, false);
    EXPECT_EQ(CheckBudgetLock(uden, 100000), 1);
    Toem();
    // Negative hours booked: a total below 0 is within any budget (it must not wrap).
    const uint32_t akti = LaastAktivitet(-500, 0);
    // -500 + 100 = -400, below the budget of 0; the next call reaches 100 and is refused with 1,00
    // hour.
    EXPECT_EQ(CheckBudgetLock(akti, 100), 1);
    EXPECT_EQ(CheckBudgetLock(akti, 600), 0);
    EXPECT_NE(ui.Boxes().back().text.find("     1,00 timer!"), std::string::npos);
    // One box in all: the postings that were let through showed none.
    EXPECT_EQ(ui.Boxes().size(), 1u);
}

}  // namespace
