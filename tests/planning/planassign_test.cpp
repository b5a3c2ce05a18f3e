// Assigning activities and employments to plan groups: the grid's rows and marks, switching a
// membership with the plan window open or closed, and removing a group's links in bulk.
#include "planning/planassign.h"

#include <gtest/gtest.h>

#include <vector>

#include "kit/switchfield.h"
#include "planning/planmodel.h"
#include "planning/planutil.h"
#include "store/tally/tally_fixture.h"

namespace {

using talfix::Ny;
using talfix::Saet;

// Takes the plan window's place: the hooks answer from open and refuse, and log each add or remove
// call as a kind and object number, in call order.
struct PlanStandIn {
    bool open = false;
    bool refuse = false;
    std::vector<std::pair<char, uint32_t>> removed, added;
};
// The hooks read this object when they are called, not when Hooks() builds them, so a test may
// change open or refuse at any time. It outlives a single test, so SetUp and each table case reset
// it.
PlanStandIn gPlan;

TpgPlanHooks Hooks()
{
    TpgPlanHooks h;
    h.PlanOpen = [] { return gPlan.open; };
    // The call is logged before the answer is given, so a refused removal still counts as one
    // entry in removed.
    h.RemoveFromPlan = [](char k, uint32_t o) {
        gPlan.removed.emplace_back(k, o);
        return !gPlan.refuse;
    };
    h.AddToPlan = [](char k, uint32_t o) { gPlan.added.emplace_back(k, o); };
    return h;
}

class PlanAssign : public talfix::TallyTest {
protected:
    void SetUp() override
    {
        talfix::TallyTest::SetUp();
        gPlan = {};
        gruppe = Ny(gTabDef_ffpg, gTabData_ffpg,
                    {{"Navn", "Efter\xe5r"}, {"Fradato", 20240812u}, {"Tildato", 20241013u}, {"Ejer", 5u}}, 0x40);
    }
    // The default dates run from 1 August 2024 to 31 July 2025 and cover the whole span of the
    // group, so an activity made with a name alone belongs in its grid. Each exclusion case
    // changes one of the other arguments.
    static uint32_t Hold(const char* navn, uint32_t fra = 20240801, uint32_t til = 20250731, const char* aflyst = "N")
    {
        const uint32_t a = Aktivitet(navn);
        uint8_t* r = GetRec(&gTabData_akti, a, &gTabDef_akti);
        for (const talfix::V& v : {talfix::V{"Type", "HOLD"}, talfix::V{"Aflyst", aflyst}, talfix::V{"Fradato", fra},
                                   talfix::V{"Tildato", til}})
            Saet(gTabDef_akti, r, v);
        return a;
    }
    // A row of the group for the activity with lessons in one week.
    uint32_t MedTal(uint32_t akti, uint32_t lektioner)
    {
        const uint32_t g = Ny(gTabDef_ffgrund, gTabData_ffgrund,
                              {{"ffpg_id", gruppe}, {"ObjType", 2u}, {"Aktivitet", akti}, {"Ejer", 5u}}, 0x40);
        // The lessons hang on the row through ffgrund_id. Week 34 of 2024 begins on 19 August,
        // inside the group's span of 12 August to 13 October.
        Ny(gTabDef_fftaltab, gTabData_fftaltab, {{"ffgrund_id", g}, {"Uge", 202434u}, {"Lektioner", lektioner}, {"Ejer", 5u}},
           0x40);
        return g;
    }
    static uint8_t Status(TabDef& def, TabData& data, uint32_t r) { return GetRecStatus(&data, r, &def); }
    uint32_t gruppe = 0;
};

TEST_F(PlanAssign, RowsAreTheHoldActivitiesOfTheSpan)
{
    const uint32_t hold = Hold("1a"), aflyst = Hold("1b", 20240801, 20250731, "J");
    // The first ends on 31 July, before the group starts on 12 August; the second has valid
    // surroundings but is never given the type HOLD.
    const uint32_t foer = Hold("1c", 20240101, 20240731), andet = Aktivitet("ovak");
    const uint32_t anfo = Medarbejder("AB");
    EXPECT_EQ(ListTpgObjects('K', gruppe), (std::vector<uint32_t>{hold}));
    EXPECT_FALSE(TpgObjIncluded('K', aflyst, 20240812, 20241013));
    EXPECT_FALSE(TpgObjIncluded('K', foer, 20240812, 20241013));
    EXPECT_FALSE(TpgObjIncluded('K', andet, 20240812, 20241013));
    EXPECT_EQ(ListTpgObjects('M', 0), (std::vector<uint32_t>{anfo}));
    // No single bit decides this: 0x50 and 0x70 both have 0x10 set, yet only 0x70 is live. Status
    // 10, which other tables' records carry in these tests, does not count as live for a plan
    // record.
    const struct {
        uint8_t status;
        bool live;
    } kStatus[] = {{0x40, true}, {0x60, true}, {0x70, true}, {0x20, true}, {0x48, false}, {0x50, false}, {10, false}};
    for (const auto& t : kStatus) EXPECT_EQ(IsPlanRecLive(t.status), t.live) << int(t.status);
}

TEST_F(PlanAssign, MarksAreTheLiveLinks)
{
    const uint32_t andenGruppe = Ny(gTabDef_ffpg, gTabData_ffpg,
                                    {{"Navn", "For\xe5r"}, {"Fradato", 20250101u}, {"Tildato", 20250630u}, {"Ejer", 5u}}, 0x40);
    const uint32_t a1 = Hold("1a"), a2 = Hold("1b"), a3 = Hold("1c"), anfo = Medarbejder("AB");
    AddFfpgrel(gruppe, a1, 'K');
    AddFfpgrel(andenGruppe, a2, 'K');
    AddFfpgrel(andenGruppe, a3, 'K');
    AddFfpgrel(andenGruppe, anfo, 'M');   // fills the employment slot of an own link
    const uint32_t slettet = AddFfpgrel(gruppe, a3, 'K');
    // The byte is written straight into the record, so the link keeps its group and activity
    // numbers. A lookup that matched on those alone would still mark a3 in the first group.
    GetRec(&gTabData_ffpgrel, slettet, &gTabDef_ffpgrel)[18] = 0x68;
    const std::vector<uint32_t> grupper{gruppe, andenGruppe};
    for (char kind : {'K', 'M'}) {
        const std::vector<uint32_t> objekter = kind == 'K' ? std::vector<uint32_t>{a1, a2, a3} : std::vector<uint32_t>{anfo};
        // The marks lie row by row, one row per object and one column per group. With three
        // activities and two groups, a3 in the second group is at 2 * 2 + 1 = 5, and the
        // activities' marks should read 1,0, 0,1, 0,1.
        const std::vector<uint8_t> marks = BygTpgMarks(kind, objekter, grupper);
        // The loop below indexes marks by this size, so a wrong size must stop the test here.
        ASSERT_EQ(marks.size(), objekter.size() * grupper.size());
        for (size_t i = 0; i < objekter.size(); ++i)
            for (size_t j = 0; j < grupper.size(); ++j)
                EXPECT_EQ(marks[i * grupper.size() + j], FindFfpgrel(grupper[j], objekter[i], kind) ? 1 : 0)
                    << kind << i << j;
    }
}

TEST_F(PlanAssign, SwitchingOffAsksOrGoesThroughThePlanWindow)
{
    // A closed window means one question to the user and no hook call. An open one means no
    // question, and the hook's answer decides: a refusal stops after the first call, while an
    // accepted removal makes a second.
    const struct {
        const char* hvad;
        bool open, refuse;
        UiAnswer svar;
        int mark;          // the cell's mark after
        size_t boxes, removed;
    } kTilfaelde[] = {
        {"closed, No keeps everything", false, false, UiAnswer::No, 1, 1, 0},
        {"closed, Yes removes rows and link", false, false, UiAnswer::Yes, 0, 1, 0},
        {"open and refused keeps the mark", true, true, UiAnswer::Yes, 1, 0, 1},
        {"open and accepted, told twice", true, false, UiAnswer::Yes, 0, 0, 2},
    };
    for (const auto& t : kTilfaelde) {
        gPlan = {};
        gPlan.open = t.open;
        gPlan.refuse = t.refuse;
        ui.Clear();
        // Every case gets its own activity, so a link kept by an earlier case cannot affect a
        // later one.
        const uint32_t akti = Hold(t.hvad);
        AddFfpgrel(gruppe, akti, 'K');
        const uint32_t raekke = MedTal(akti, 20);
        ui.Answer(t.svar);
        // The fourth argument is the mark before the click and the return value is the mark after
        // it, so a result of 1 here means the membership was kept.
        EXPECT_EQ(TogglePlanGruppeMember('K', gruppe, akti, true, Hooks()), t.mark) << t.hvad;
        EXPECT_EQ(ui.Boxes().size(), t.boxes) << t.hvad;
        if (t.boxes) {
            EXPECT_EQ(ui.Boxes()[0].caption, "OBS!");
            EXPECT_EQ(ui.Boxes()[0].dflt, UiAnswer::No);
        }
        EXPECT_EQ(gPlan.removed.size(), t.removed) << t.hvad;
        EXPECT_EQ(FindFfpgrel(gruppe, akti, 'K') != 0, t.mark == 1) << t.hvad;
        // With the plan window closed the stored rows go with the link.
        if (!t.open) {
            EXPECT_EQ(Status(gTabDef_ffgrund, gTabData_ffgrund, raekke) != 0, t.mark == 1) << t.hvad;
        }
    }

    // Switching on links and tells an open plan window.
    gPlan = {};
    gPlan.open = true;
    const uint32_t ny = Hold("ny");
    EXPECT_EQ(TogglePlanGruppeMember('K', gruppe, ny, false, Hooks()), 1);
    EXPECT_NE(FindFfpgrel(gruppe, ny, 'K'), 0u);
    // Unlike an accepted removal, an addition is reported once.
    EXPECT_EQ(gPlan.added, (std::vector<std::pair<char, uint32_t>>{{'K', ny}}));
}

TEST_F(PlanAssign, BulkRemovalAsksOnceWhenNumbersWouldGo)
{
    const uint32_t a1 = Hold("1a"), a2 = Hold("1b"), anfo = Medarbejder("AB");
    AddFfpgrel(gruppe, a1, 'K');
    AddFfpgrel(gruppe, a2, 'K');
    EnsureAnfoInPlanGruppe(anfo, gruppe);
    // Only a1 has numbers. That is enough to raise the question for the whole group, and answering
    // No must also keep a2, which has none.
    const uint32_t raekke = MedTal(a1, 20);
    ui.Answer(UiAnswer::No);
    EXPECT_FALSE(SletTpgGruppeRels('K', {gruppe}, Hooks()));
    EXPECT_EQ(ui.Boxes().size(), 1u);
    EXPECT_NE(FindFfpgrel(gruppe, a1, 'K'), 0u);
    EXPECT_NE(FindFfpgrel(gruppe, a2, 'K'), 0u);
    EXPECT_NE(Status(gTabDef_ffgrund, gTabData_ffgrund, raekke), 0);

    ui.Clear();
    ui.Answer(UiAnswer::Yes);
    EXPECT_TRUE(SletTpgGruppeRels('K', {gruppe}, Hooks()));
    EXPECT_EQ(ui.Boxes().size(), 1u);
    for (uint32_t a : {a1, a2}) EXPECT_EQ(FindFfpgrel(gruppe, a, 'K'), 0u);
    // The call named kind 'K', yet the group's employment link goes as well.
    EXPECT_EQ(FindFfpgrel(gruppe, anfo, 'M'), 0u);
    EXPECT_EQ(Status(gTabDef_ffgrund, gTabData_ffgrund, raekke), 0);

    // Without numbers nothing is asked.
    ui.Clear();
    // The row with numbers went in the removal above, so this fresh link has nothing to ask about.
    AddFfpgrel(gruppe, a2, 'K');
    EXPECT_TRUE(SletTpgGruppeRels('K', {gruppe}, Hooks()));
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_EQ(FindFfpgrel(gruppe, a2, 'K'), 0u);
}

// A group button lists the group's members first, each part by name; the first row is the
// table's shared current object when it is listed.
TEST_F(PlanAssign, GroupButtonOrderAndTheSharedRow)
{
    const uint32_t c = Hold("3c"), a = Hold("1a"), d = Hold("4d"), b = Hold("2b");
    AddFfpgrel(gruppe, d, 'K');
    AddFfpgrel(gruppe, b, 'K');
    // Members b and d come first as 2b, 4d, then the others as 1a, 3c; a plain sort by name would
    // put 1a first.
    EXPECT_EQ(SortTpgMembersFirst('K', {c, a, d, b}, gruppe), (std::vector<uint32_t>{b, d, a, c}));
    EXPECT_EQ(SortTpgMembersFirst('K', {}, gruppe), std::vector<uint32_t>{});
    // Rows count from 1: d is third in the list. No current object, or one that is not listed,
    // falls back to row 1, and 0 is left for an empty list.
    const struct {
        uint32_t delt;
        uint32_t row;
    } kDelt[] = {{d, 3}, {0, 1}, {Medarbejder("AB"), 1}};
    for (const auto& t : kDelt) {
        gTabData_akti.AktuelRec = t.delt;
        EXPECT_EQ(TpgSharedRow('K', {c, a, d, b}), t.row) << t.delt;
    }
    EXPECT_EQ(TpgSharedRow('K', {}), 0u);
}

// A sort button makes its column's field the kind's sort field: the rows are sorted by it at
// once and every later listing (another group column) keeps it; descending reverses. A
// column the layout lacks changes nothing.
TEST_F(PlanAssign, SortButtonsSortByTheirColumnAndTheListingsKeepIt)
{
    // The column layout is shared state, so it is emptied before the two columns are added and
    // again at the end. Column 0 is then the name and column 1 the start date.
    SwtFreeAll();
    for (const char* navn : {"Aktivitet", "Fradato"}) {
        SwtField f{};
        f.FieldId = FindFieldByName(&gTabDef_akti, navn);
        f.Chars = 10;
        SwtAddField(0, kTpgSlot, 'K', f);
    }
    // Names and start dates run in opposite directions: by name a, b, c, by date c, b, a. A sort
    // on the wrong field therefore shows.
    const uint32_t b = Hold("b", 20240805), a = Hold("a", 20240812), c = Hold("c", 20240801);
    const struct {
        int column;
        bool descending;
        int result;
        std::vector<uint32_t> rows;
    } kSager[] = {
        {0, false, 1, {a, b, c}},
        {1, false, 1, {c, b, a}},
        {1, true, 1, {a, b, c}},
        {0, true, 1, {c, b, a}},
        {2, false, 0, {b, a, c}},
        {-1, false, 0, {b, a, c}},
    };
    for (const auto& t : kSager) {
        // The starting order matches no sorted result in the table, so a column outside the layout
        // (2 or -1) can be seen to leave the rows alone.
        std::vector<uint32_t> rows{b, a, c};
        EXPECT_EQ(SortTpgByColumn('K', &rows, t.column, t.descending), t.result) << t.column;
        EXPECT_EQ(rows, t.rows) << t.column << t.descending;
        if (t.result) {
            // The listing is given the direction but no column, so it can only follow the field
            // that the sort call just before it has set.
            EXPECT_EQ(ListTpgObjects('K', gruppe, t.descending), t.rows) << t.column << t.descending;
        }
    }
    SwtFreeAll();
}

}  // namespace
