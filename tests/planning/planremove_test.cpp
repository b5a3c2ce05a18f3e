// Rows leaving the plan: hiding, removing activities, employments and duplicate rows, and the
// removal of an employment from a group's stored rows.
#include "planning/planremove.h"

#include <gtest/gtest.h>

#include <cstring>

#include "planning/planrows.h"
#include "planning/planutil.h"
#include "store/tally/tally_fixture.h"

namespace {

using talfix::Ny;

// Puts rows into one open plan, takes them out again by hiding or removal, and checks both the
// plan in memory and the stored records. A removed row keeps its number: its entry in ObjTypeTab
// turns to kRaekkeRyddet, while the status of its stored record drops to 0. Refusals show up as
// message boxes gathered by the fixture's ui, so the tests count boxes as well as return values.
// SetUp stores the group first and then builds the plan on it; the last test leaves that plan
// aside and works on the tables alone.
class PlanRemove : public talfix::TallyTest {
protected:
    void SetUp() override
    {
        talfix::TallyTest::SetUp();
        // The group must be stored before BuildChosenPlanGrupper collects the groups for the plan.
        // Its owner matches the Ejer that Row gives its rows.
        gruppe = Ny(gTabDef_ffpg, gTabData_ffpg,
                    {{"Navn", "Efter\xe5r"}, {"Fradato", 20240812u}, {"Tildato", 20241013u}, {"Ejer", 5u}}, 0x40);
        plan = NewPlan();
        BuildChosenPlanGrupper(plan);
        plan->Plangruppe = gruppe;
        AllocPlanAktiAnfoTabs(plan);
    }
    void TearDown() override
    {
        FreePlan(plan);
        talfix::TallyTest::TearDown();
    }
    // Adds a row to the plan and stores it at once, so that GrundTab[row].ffgrund names a record
    // the tests can look up. The returned number is the row's place in the plan and not the record
    // number.
    uint32_t Row(uint32_t type, uint32_t akti, uint32_t skfa, uint32_t anfo, uint8_t dublet = 0)
    {
        FfgrundRec r{};
        r.ObjType = type;
        r.ffpg_id = gruppe;
        r.Aktivitet = akti;
        r.Skolefag = skfa;
        r.Medarbejder1 = anfo;
        r.Dublet = dublet;
        r.Minutnorm1 = r.Minutnorm2 = -1.0f;
        r.Ejer = 5;
        return AddPlanRow(r, plan, 0, true);
    }
    // Returns a copy of the stored record, which does not follow later changes; call it after the
    // step under test.
    static FfgrundRec Grund(uint32_t n)
    {
        FfgrundRec g;
        std::memcpy(&g, GetRec(&gTabData_ffgrund, n, &gTabDef_ffgrund), sizeof g);
        return g;
    }
    static uint8_t Status(TabDef& def, TabData& data, uint32_t n) { return GetRecStatus(&data, n, &def); }
    uint32_t gruppe = 0;
    Plan* plan = nullptr;
};

TEST_F(PlanRemove, HidingRefusesRowsWithValuesOrStaff)
{
    const uint32_t akti = Aktivitet("1a"), anfo = Medarbejder("AB");
    const struct {
        const char* hvad;
        uint32_t anfo, lektioner;
        float timer;
        const char* tekst;   // null: hidden
    } kTilfaelde[] = {
        {"empty", 0, 0, 0.0f, nullptr},
        {"lessons", 0, 10, 0.0f, "Der er registreret lektioner/timer p\xe5 dette objekt.\nDerfor kan objektet ikke skjules!"},
        {"hours", 0, 0, 1.5f, "Der er registreret lektioner/timer p\xe5 dette objekt.\nDerfor kan objektet ikke skjules!"},
        {"staff", anfo, 0, 0.0f, "Der er p\xe5sat medarbejder p\xe5 dette objekt.\nDerfor kan objektet ikke skjules!"},
    };
    for (const auto& t : kTilfaelde) {
        SCOPED_TRACE(t.hvad);
        const uint32_t row = Row(kRaekkeFag, akti, 3, t.anfo);
        // Only the row's sums are set and its week cells stay empty, so the refusal must come from
        // the sums.
        plan->GrundTab[row].SumLektioner = t.lektioner;
        plan->GrundTab[row].SumTimer = t.timer;
        // Set to a non-zero value so that the clearing by a refusal can be seen.
        plan->SidsteTast = 0x28;
        const size_t boxes = ui.Boxes().size();
        // The return value is the row's new state: true when it is now hidden, false when hiding
        // was refused or the row is shown again.
        EXPECT_EQ(TogglePlanRowSkjult(row, plan), t.tekst == nullptr);
        EXPECT_EQ(IsPlanRowSkjult(row, plan), t.tekst == nullptr);
        if (t.tekst) {
            ASSERT_EQ(ui.Boxes().size(), boxes + 1);
            EXPECT_EQ(ui.Boxes().back().caption, "OBS!");
            EXPECT_EQ(ui.Boxes().back().text, t.tekst);
            EXPECT_EQ(plan->SidsteTast, 0u);
        } else {
            EXPECT_EQ(ui.Boxes().size(), boxes);
            EXPECT_FALSE(TogglePlanRowSkjult(row, plan));   // a hidden row is shown at once
        }
    }
}

TEST_F(PlanRemove, ActivityLeavesWithAllItsStoredRows)
{
    // The subject linked to the activity is what gives PlanAddObj a subject row to add beside the
    // header.
    const uint32_t akti = Aktivitet("1a"), skfa = Ny(gTabDef_skfa, gTabData_skfa, {{"Skolefag", "MA"}}, 10);
    Ny(gTabDef_skph, gTabData_skph, {{"akti_id", akti}, {"skfa_id", skfa}}, 10);
    const uint32_t anden = Ny(gTabDef_ffpg, gTabData_ffpg,
                              {{"Navn", "Andet"}, {"Fradato", 20240812u}, {"Tildato", 20241013u}, {"Ejer", 5u}}, 0x40);
    AddFfpgrel(gruppe, akti, 'K');
    ASSERT_TRUE(PlanAddObj(plan, 81, akti, 0));
    const uint32_t hoved = FindPlanRowAkti(plan, gruppe, akti);
    const uint32_t fag = FindPlanSkfaRow(plan, gruppe, akti, skfa);
    ASSERT_NE(fag, 0u);
    // Noted before the removal, after which the rows can no longer be counted on to hold the
    // record numbers.
    const uint32_t hovedRec = plan->GrundTab[hoved].ffgrund, fagRec = plan->GrundTab[fag].ffgrund;
    // A stored row of the activity in another group, with a week value.
    const uint32_t fremmed = Ny(gTabDef_ffgrund, gTabData_ffgrund,
                                {{"ffpg_id", anden}, {"Aktivitet", akti}, {"ObjType", uint32_t(kRaekkeFag)}}, 0x40);
    // Hangs on the foreign row through ffgrund_id, so it shows that the removal reaches two levels
    // down: from activity to row, and from row to week values.
    const uint32_t uge = Ny(gTabDef_fftaltab, gTabData_fftaltab, {{"ffgrund_id", fremmed}, {"Lektioner", 30u}}, 0x40);

    // Refused while the header has values or a staff row has an employment.
    plan->GrundTab[hoved].SumLektioner = 10;
    EXPECT_EQ(RemovePlanAkti(plan, akti), 0);
    plan->GrundTab[hoved].SumLektioner = 0;
    plan->GrundTab[fag].Medarbejder1 = Medarbejder("AB");
    EXPECT_EQ(RemovePlanAkti(plan, akti), 0);
    plan->GrundTab[fag].Medarbejder1 = 0;
    ASSERT_EQ(ui.Boxes().size(), 2u);
    EXPECT_EQ(ui.Boxes()[0].text,
              "Der er registreret lektioner eller timer p\xe5 aktiviteten,\n"
              "Derfor kan den ikke fjernes, du skal slette informationerne f\xf8rst.");
    EXPECT_EQ(ui.Boxes()[1].text,
              "Der er sat medarbejder p\xe5 aktiviteten,\nDerfor kan den ikke fjernes, du skal slette medarbejderen f\xf8rst.");
    EXPECT_EQ(plan->ObjTypeTab[hoved], uint32_t(kRaekkeAktiHoved));
    EXPECT_NE(FindFfpgrel(gruppe, akti, 'K'), 0u);

    // Linked to no other group: every stored row of it goes, in every group.
    EXPECT_EQ(RemovePlanAkti(plan, akti), 1);
    EXPECT_EQ(plan->ObjTypeTab[hoved], uint32_t(kRaekkeRyddet));
    EXPECT_EQ(plan->ObjTypeTab[fag], uint32_t(kRaekkeRyddet));
    EXPECT_EQ(FindFfpgrel(gruppe, akti, 'K'), 0u);
    for (uint32_t n : {hovedRec, fagRec, fremmed}) EXPECT_EQ(Status(gTabDef_ffgrund, gTabData_ffgrund, n), 0) << n;
    EXPECT_EQ(Status(gTabDef_fftaltab, gTabData_fftaltab, uge), 0);
}

TEST_F(PlanRemove, ActivityLinkedElsewhereKeepsItsOtherRows)
{
    const uint32_t akti = Aktivitet("1a");
    const uint32_t anden = Ny(gTabDef_ffpg, gTabData_ffpg,
                              {{"Navn", "Andet"}, {"Fradato", 20240812u}, {"Tildato", 20241013u}, {"Ejer", 5u}}, 0x40);
    AddFfpgrel(gruppe, akti, 'K');
    // This second link makes the difference from the test above: the activity is still in use by
    // the other group, so only the rows in the plan's own group go.
    AddFfpgrel(anden, akti, 'K');
    const uint32_t hoved = Row(kRaekkeAktiHoved, akti, 0, 0);
    const uint32_t fremmed = Ny(gTabDef_ffgrund, gTabData_ffgrund,
                                {{"ffpg_id", anden}, {"Aktivitet", akti}, {"ObjType", uint32_t(kRaekkeFag)}}, 0x40);
    EXPECT_EQ(RemovePlanAkti(plan, akti), 1);
    EXPECT_EQ(plan->ObjTypeTab[hoved], uint32_t(kRaekkeRyddet));
    EXPECT_EQ(Status(gTabDef_ffgrund, gTabData_ffgrund, fremmed), 0x40);
    EXPECT_NE(FindFfpgrel(anden, akti, 'K'), 0u);
}

TEST_F(PlanRemove, DuplicateRowsRenumber)
{
    const uint32_t akti = Aktivitet("1a");
    // Duplicates 1, 2 and 3 of subject 3, and a row of subject 4 that also has number 3, to show
    // that each subject is numbered by itself.
    const uint32_t d1 = Row(kRaekkeFag, akti, 3, 0, 1), d2 = Row(kRaekkeFag, akti, 3, 0, 2),
                   d3 = Row(kRaekkeFag, akti, 3, 0, 3), andetFag = Row(kRaekkeFag, akti, 4, 0, 3);
    plan->GrundTab[d1].Medarbejder1 = Medarbejder("AB");
    EXPECT_EQ(RemoveDubletRow(plan, d1), 0);
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text,
              "Der er registreret lektioner eller timer p\xe5 faget,\neller der er tilknyttet en medarbejder\n"
              "Derfor kan det ikke fjernes, du skal slette informationerne f\xf8rst.");
    const uint32_t rec2 = plan->GrundTab[d2].ffgrund;
    // Taking out number 2 closes the gap: 3 becomes 2, 1 stays, and the 3 of the other subject is
    // left alone.
    EXPECT_EQ(RemoveDubletRow(plan, d2), 1);
    EXPECT_EQ(plan->ObjTypeTab[d2], uint32_t(kRaekkeRyddet));
    EXPECT_EQ(Status(gTabDef_ffgrund, gTabData_ffgrund, rec2), 0);
    EXPECT_EQ(plan->GrundTab[d1].Dublet, 1);
    EXPECT_EQ(plan->GrundTab[d3].Dublet, 2);
    EXPECT_EQ(Grund(plan->GrundTab[d3].ffgrund).Dublet, 2);   // stored with its new number
    EXPECT_EQ(plan->GrundTab[andetFag].Dublet, 3);
}

TEST_F(PlanRemove, FirstEmploymentOffMovesTheSecondUpAndDropsTheTwin)
{
    const uint32_t akti = Aktivitet("1a"), a = Medarbejder("AB"), b = Medarbejder("CD");
    const uint32_t row = Row(kRaekkeFag, akti, 3, 0);
    ASSERT_EQ(AssignPlanRowAnfo(plan, a, row, nullptr), 1);
    // The second employment makes AssignPlanRowAnfo add a twin row for it, which has to be looked
    // up before the removal clears it.
    ASSERT_EQ(AssignPlanRowAnfo(plan, b, row, nullptr), 1);
    // The norm belongs to the second slot and has to move with its employment, 45 going from
    // Minutnorm2 to Minutnorm1.
    plan->GrundTab[row].Minutnorm2 = 45.0f;
    const uint32_t tvilling = FindTwinPlanRow(plan, b, row);
    ASSERT_NE(tvilling, 0u);
    EXPECT_EQ(RemoveAnfoFromStaffRow(plan, a, row), 1);
    EXPECT_EQ(plan->GrundTab[row].Medarbejder1, b);
    EXPECT_EQ(plan->GrundTab[row].Medarbejder2, 0u);
    EXPECT_FLOAT_EQ(plan->GrundTab[row].Minutnorm1, 45.0f);
    EXPECT_EQ(plan->ObjTypeTab[tvilling], uint32_t(kRaekkeRyddet));
    const FfgrundRec g = Grund(plan->GrundTab[row].ffgrund);
    EXPECT_EQ(g.Medarbejder1, b);
    EXPECT_EQ(g.Medarbejder2, 0u);
    EXPECT_EQ(RemoveAnfoFromStaffRow(plan, a, row), 0);   // not on the row any more
}

// Removing an employment's row takes its posted rows and its hours rows without an employment
// along, but an hours row with values stays; the refusal is shown once.
TEST_F(PlanRemove, EmploymentRemovalKeepsRowsWithValues)
{
    const uint32_t akti = Aktivitet("1a"), anfo = Medarbejder("AB");
    AddFfpgrel(gruppe, anfo, 'M');
    const uint32_t hoved = Row(kRaekkeAnfoHoved, 0, 0, anfo);
    // Appended directly and not through Row, so its group and employment are set by hand for the
    // removal to find it.
    const uint32_t vippet = AppendPlanRaekke(plan, kRaekkeVippet);
    plan->GrundTab[vippet].ffpg_id = gruppe;
    plan->GrundTab[vippet].Medarbejder1 = anfo;
    const uint32_t tom = Row(kRaekkeTimer, akti, 0, 0);
    const uint32_t med1 = Row(kRaekkeTimer, akti, 0, 0), med2 = Row(kRaekkeTimer, akti, 0, 0);
    // Two rows with values, so that a box for each kept row would be caught by the count of one
    // below.
    plan->GrundTab[med1].SumTimer = 2.0f;
    plan->GrundTab[med2].SumTimer = 1.0f;
    // Returns 1 although two hours rows stay: the employment itself has left the plan.
    EXPECT_EQ(RemovePlanAnfo(hoved, plan, gruppe, anfo, true), 1);
    EXPECT_EQ(plan->ObjTypeTab[hoved], uint32_t(kRaekkeRyddet));
    EXPECT_EQ(plan->ObjTypeTab[vippet], uint32_t(kRaekkeRyddet));
    EXPECT_EQ(plan->ObjTypeTab[tom], uint32_t(kRaekkeRyddet));
    EXPECT_EQ(plan->ObjTypeTab[med1], uint32_t(kRaekkeTimer));
    EXPECT_EQ(plan->ObjTypeTab[med2], uint32_t(kRaekkeTimer));
    EXPECT_NE(plan->GrundTab[med1].ffgrund, 0u);
    EXPECT_EQ(FindFfpgrel(gruppe, anfo, 'M'), 0u);
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text,
              "Der er registreret lektioner eller timer p\xe5 medarbejderen,\n"
              "Derfor kan den ikke fjernes, du skal slette informationerne f\xf8rst.");
}

// With the plan window closed: the staff records are changed and marked so that they are saved
// and sent; the employment's own rows go with their values and its link.
TEST_F(PlanRemove, EmploymentLeavesTheGroupsStoredRows)
{
    const uint32_t a = Medarbejder("AB"), b = Medarbejder("CD"), akti = Aktivitet("1a");
    AddFfpgrel(gruppe, a, 'M');
    const auto grund = [&](uint32_t type, uint32_t m1, uint32_t m2, uint8_t status) {
        return Ny(gTabDef_ffgrund, gTabData_ffgrund,
                  {{"ffpg_id", gruppe}, {"Aktivitet", akti}, {"ObjType", type}, {"Medarbejder1", m1},
                   {"Medarbejder2", m2}, {"Id", 7u}},
                  status);
    };
    // Staff rows with the employment first, second and not at all, and its own header row. The
    // statuses differ so that a changed record can be told from an untouched one.
    const uint32_t foerst = grund(kRaekkeFag, a, b, 0x40), anden = grund(kRaekkeFag, b, a, 0x20),
                   hoved = grund(kRaekkeAnfoHoved, a, 0, 0x40), andre = grund(kRaekkeFag, b, 0, 0x20);
    RemoveAnfoFromPlanGruppe(a, gruppe);
    // In the first record b moves up from the second slot; in the second only the slot of a is
    // emptied. Bit 0x40 is set in the status of changed records, 0x20 becoming 0x60, while the
    // record without a keeps 0x20.
    const struct {
        uint32_t rec, m1, m2;
        uint8_t status;
    } kTilfaelde[] = {{foerst, b, 0, 0x40}, {anden, b, 0, 0x60}, {andre, b, 0, 0x20}};
    for (const auto& t : kTilfaelde) {
        const FfgrundRec g = Grund(t.rec);
        EXPECT_EQ(g.Medarbejder1, t.m1) << t.rec;
        EXPECT_EQ(g.Medarbejder2, t.m2) << t.rec;
        EXPECT_EQ(g.Status, t.status) << t.rec;
    }
    // The header row stands for the employment alone, so it is freed and not just emptied.
    EXPECT_EQ(Status(gTabDef_ffgrund, gTabData_ffgrund, hoved), 0);
    EXPECT_EQ(FindFfpgrel(gruppe, a, 'M'), 0u);
}

}  // namespace
