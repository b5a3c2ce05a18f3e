/*
 * Checks the data layer under the planning of groups: making slots, filling defaults, linking
 * copies to their base, writing and reloading the ini files, and setting the lock bytes. Rows go
 * in through Raekker and Saet, the function under test changes the tables, and the fields are read
 * back by name. Outside tables refer to a row by its id, while links between tables hold record
 * numbers, so many checks turn one into the other with Id.
 */
#include "students/tgdata.h"

#include <string>
#include <vector>

#include "platform/files.h"
#include "store/period.h"
#include "student_fixture.h"
#include "students/studentservices.h"

namespace {

class TgDataTest : public StudentTest {
protected:
    void SetUp() override
    {
        StudentTest::SetUp();
        ASSERT_EQ(SetPlanningPeriod(20240801, 20250731, 20240801), 0);
    }
    // The (ugenr, dag, lektion) of the group's pp rows in record order, live or added.
    static std::vector<std::vector<uint32_t>> Slots(uint32_t tgRec)
    {
        // Slots added by EnsureTgSlots are read here before any RebuildTab, so the filter is a
        // status other than 0 and not Levende, which could leave out rows that are only added.
        const StTab pp = StTab::Af("pp");
        std::vector<std::vector<uint32_t>> v;
        for (uint32_t r = 1; r < pp.Antal(); ++r)
            if (pp.Status(r) != 0 && pp.U32(r, pp.Felt("tg_id")) == tgRec)
                v.push_back({pp.U32(r, pp.Felt("ugenr")), pp.Byte(r, pp.Felt("dag")), pp.U32(r, pp.Felt("lektion"))});
        return v;
    }
};

TEST_F(TgDataTest, GroupsWithoutSlotsGetOnePerWeekOrPerDayAndLesson)
{
    const uint32_t uge = Raekker("tg", {"20;Uger;20240801;20240901;20240902;20240929;J;0;0;"});
    const uint32_t tidlig = Raekker("tg", {"21;Tidlig;20240101;20240201;20240101;20240929;J;0;0;"});
    const uint32_t lek = Raekker("tg", {"22;Lektioner;20240801;20240901;20240902;20240929;J;0;0;"});
    Saet("tg", uge, "UgeLektionsGruppe", 'U');
    Saet("tg", tidlig, "UgeLektionsGruppe", 'U');
    Saet("tg", lek, "UgeLektionsGruppe", 'L');
    TidsModeInterval[0] = {3, 8, 3, 1, 2, 4};   // lessons 3-8 on three days

    EnsureTgSlots(uge);
    EnsureTgSlots(tidlig);
    EnsureTgSlots(lek);
    // The period 20240902 to 20240929 covers weeks 36 to 39, and the slots are made from the last
    // week backwards, so record 1 is week 39 and record 4 is week 36.
    const std::vector<std::vector<uint32_t>> ugeSlots = {
        {202439, 0, 0}, {202438, 0, 0}, {202437, 0, 0}, {202436, 0, 0}};
    EXPECT_EQ(Slots(uge), ugeSlots);
    EXPECT_TRUE(Slots(tidlig).empty());   // begins before the planning period
    const auto lektioner = Slots(lek);
    // Six lessons on three days give 18 slots. They have week 0, days counted from 0 and lessons
    // counted from 1 within the interval, so lesson 3 is stored as 1 and lesson 8 as 6.
    ASSERT_EQ(lektioner.size(), 18u);
    EXPECT_EQ(lektioner.front(), (std::vector<uint32_t>{0, 0, 1}));
    EXPECT_EQ(lektioner.back(), (std::vector<uint32_t>{0, 2, 6}));
    // Each slot's id is its record; a group with slots gets none more.
    const StTab pp = StTab::Af("pp");
    for (uint32_t r = 1; r < pp.Antal(); ++r)
        EXPECT_TRUE(!pp.Levende(r) || pp.U32(r, 0) == r) << r;
    EnsureTgSlots(uge);
    EXPECT_EQ(Slots(uge).size(), 4u);
    // 20240918 lies in week 38, the second slot made, hence record 2. 20241018 lies in week 42,
    // for which the group has no slot, and gives 0.
    EXPECT_EQ(FindPpByWeek(uge, 20240918), 2u);
    EXPECT_EQ(FindPpByWeek(uge, 20241018), 0u);
}

TEST_F(TgDataTest, DefaultsFillOnlyWhatIsUnset)
{
    const uint32_t bar = Raekker("tg", {"2;Bar;20240801;20240901;20240902;20240929;J;0;0;"});
    const uint32_t en = Raekker("tg", {"1;En;20240801;20240901;20240902;20240929;J;0;0;"});
    const uint32_t sat = Raekker("tg", {"30;Sat;20240801;20240901;20240902;20240929;J;0;0;"});
    Saet("tg", sat, "UgeLektionsGruppe", 'L');
    Saet("tg", sat, "max_elevtal", 30);
    Saet("tg", sat, "uge_antal", 3);
    TgDefaults();
    const char* felter[] = {"min_elevtal", "max_elevtal", "lek_antal", "lek_deletal", "uge_antal", "uge_deletal"};
    // In the third row the preset 30 and 3 survive. Its uge_deletal was not set and becomes 3,
    // equal to its uge_antal, where the other two groups get 1 and 1.
    const std::vector<uint32_t> forventet[] = {{22, 26, 4, 2, 1, 1}, {22, 26, 4, 2, 1, 1}, {22, 30, 4, 2, 3, 3}};
    const uint32_t recs[] = {bar, en, sat};
    const char modes[] = {'U', 'L', 'L'};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Byte("tg", recs[i], "UgeLektionsGruppe"), modes[i]) << i;
        std::vector<uint32_t> v;
        for (const char* f : felter) v.push_back(U32("tg", recs[i], f));
        EXPECT_EQ(v, forventet[i]) << i;
    }
}

TEST_F(TgDataTest, CopiesTakeTheirBaseFromTheNameInTheSameGroup)
{
    Raekker("tg", {"20;A;20240801;20240901;20240902;20240929;J;0;0;", "21;B;20240801;20240901;20240902;20240929;J;0;0;",
                   "5;Lokal;20240801;20240901;20240902;20240929;J;0;0;"});
    Raekker("la", {"100;20;Kemi;20240902;20240929;10", "101;20;Kemi #3;20240902;20240929;10",
                   "102;20;Fysik;20240902;20240929;10", "103;20;Fysik #2;20240902;20240929;10",
                   "104;21;Fysik #2;20240902;20240929;10", "105;5;Kemi;20240902;20240929;10",
                   "106;5;Kemi #4;20240902;20240929;10", "107;20;Kemi#5;20240902;20240929;10"});
    // The link is found from the name: the text before \" #\" must be the name of an activity in
    // the same group, and the number after it becomes dubletnr. \"Kemi #3\" thus gets base 100 and
    // number 3, though there is no number 2.
    RenumberDubletter();
    struct Case {
        uint32_t id, kopi, dublet;
    } cases[] = {
        {101, 100, 3}, {103, 102, 2},
        {104, 0, 0},   // another group than its base
        {106, 0, 0},   // a local group
        {107, 0, 0},   // no blank before the '#': another name
        {100, 0, 0},
    };
    for (const Case& c : cases) {
        const uint32_t r = Id("la", c.id);
        EXPECT_EQ(U32("la", r, "kopi_id"), c.kopi) << c.id;
        EXPECT_EQ(U32("la", r, "dubletnr"), c.dublet) << c.id;
    }
    // Of the rows above, 101 is the one linked to 100, so a result of 2 counts the base along with
    // its copy.
    EXPECT_EQ(CountLaCopies(100), 2u);
    EXPECT_EQ(NewLaId(), 2137483647u);
    // With a higher id already in the table the next new id is one above it, instead of the start
    // value returned before.
    Raekker("la", {"2137483650;20;Ny;20240902;20240929;1"});
    EXPECT_EQ(NewLaId(), 2137483651u);
}

TEST_F(TgDataTest, SemicolonFieldsWithinTheirRoom)
{
    struct Case {
        std::string tekst;
        // The expected number of fields, or -1 for a text that is refused. A semicolon ends a
        // field and does not open another, so \"a;;b;\" has three fields and \";\" has one. Twenty
        // fields of up to 99 characters are the limits tested.
        int antal;
    } cases[] = {
        {";x;", 2},
        {"a;;b;", 3},
        {"", 0},
        {";", 1},
        {"a", 1},
        {std::string(99, 'x') + ";b", 2},
        {std::string(100, 'x') + ";b", -1},   // a field over 99 characters
        {"1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20", 20},
        {"1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21", -1},
    };
    std::vector<std::string> f;
    for (const Case& c : cases) EXPECT_EQ(SplitSemicolon(c.tekst, f), c.antal) << c.tekst;
    SplitSemicolon("a;;b;", f);
    EXPECT_EQ(f, (std::vector<std::string>{"a", "", "b"}));
}

TEST_F(TgDataTest, SlotsAndPlacementsComeBackFromTheIniFiles)
{
    // A local group fills records 1-10, so the group of id 3 sits above record 10.
    for (int i = 0; i < 10; ++i)
        Raekker("tg", {("" + std::to_string(40 + i) + ";G;20240801;20240901;20240902;20240929;J;0;0;").c_str()});
    const uint32_t lokal = Raekker("tg", {"3;Lokal;20240801;20240901;20240902;20240929;J;0;0;"});
    ASSERT_GT(lokal, 10u);
    AddPpRec(3, 202437, 0, 0);
    RebuildTab(StTab::Af("pp").data, StTab::Af("pp").def);
    // Having nothing worth writing counts as success: the call returns true and makes no file.
    EXPECT_TRUE(WritePpIni());
    EXPECT_FALSE(FileExists(dir.File("ini/pp.ini")));   // only a local group's slots

    const uint32_t g = Raekker("tg", {"20;A;20240801;20240901;20240902;20240929;J;0;0;"});
    Saet("tg", g, "UgeLektionsGruppe", 'U');
    Raekker("la", {"100;20;Kemi;20240902;20240929;10"});
    Saet("la", Id("la", 100), "uge_deletal", 2);
    const uint32_t p = AddPpRec(20, 202438, 0, 0);
    AddLapRec(20, 100, p, 2);
    for (const char* t : {"pp", "lap"}) RebuildTab(StTab::Af(t).data, StTab::Af(t).def);
    ASSERT_TRUE(WritePpIni());
    ASSERT_TRUE(WriteLapIni());
    EXPECT_EQ(LaesFileBytes(dir.File("ini/lap.ini")), "20;100;0;0;202438;2\n");
    EXPECT_EQ(LaesFileBytes(dir.File("ini/pp.ini")), "3;0;0;202437\n20;0;0;202438\n");

    // A failed write leaves the old file whole.
    gReplaceFaultHook = [](const std::string&) { return false; };
    // The changed uge_deletal would give the line another last number, so the old text found
    // afterwards shows that the failed write did not reach the file.
    Saet("la", Id("la", 100), "uge_deletal", 3);
    EXPECT_FALSE(WriteLapIni());
    // The hook is global and must be cleared before anything else is written, or later
    // replacements would fail too.
    gReplaceFaultHook = nullptr;
    EXPECT_EQ(LaesFileBytes(dir.File("ini/lap.ini")), "20;100;0;0;202438;2\n");

    // The group loses its rows; the files give them back, with lines of other groups, of
    // another count and of an unknown activity passed over.
    SkrivFileBytes(dir.File("ini/lap.ini"), "20;100;0;0;202438;2\n20;999;0;0;202439;1\n21;100;0;0;202440;1\n20;100;0;0\n");
    for (const char* t : {"pp", "lap"}) {
        StTab tab = StTab::Af(t);
        for (uint32_t r = 1; r < tab.Antal(); ++r) ClearRec(r, tab.def, tab.data);
        RebuildTab(tab.data, tab.def);
    }
    Saet("la", Id("la", 100), "uge_antal", 1);
    // The slots come back first, because a placement line names its slot by day, lesson and week,
    // and the reloaded row points at the pp record of that slot.
    ReloadPpState();
    ReloadLapState();
    EXPECT_EQ(Levende("pp"), 2u);
    // This must be an ASSERT: the search for the live row below has no upper bound and relies on
    // there being one.
    ASSERT_EQ(Levende("lap"), 1u);
    const StTab lap = StTab::Af("lap");
    uint32_t r = 1;
    while (!lap.Levende(r)) ++r;
    EXPECT_EQ(U32("lap", r, "la_id"), Id("la", 100));
    EXPECT_EQ(U32("pp", U32("lap", r, "pp_id"), "ugenr"), 202438u);
    // The count was set to 1 before the reload and comes back as 3, which matches uge_deletal in
    // the table and not the 2 in the file's line.
    EXPECT_EQ(U32("la", Id("la", 100), "uge_antal"), 3u);
}

TEST_F(TgDataTest, LockBytesFollowWishesHoldersAndLocalGroups)
{
    gInsNr = 7;
    Raekker("tg", {"5;Lokal;20240801;20240901;20240902;20240929;J;0;0;Andre",
                   "20;Voka;20240801;20240901;20240902;20240929;J;0;0;KarvSkema - 7",
                   "21;Fri;20240801;20240901;20240902;20240929;J;0;0;KarvSkema - 7",
                   "22;Eksport;20240801;20240901;20240902;20240929;J;0;0;KarvSkema - 7"});
    Raekker("elev", {"1;20;Ib;0101;a;b;c;d;e"});
    Raekker("la", {"100;20;Kemi;20240902;20240929;10"});
    Raekker("ev", {"500;20;1;100;1;20240902;20240929;J;Behandlet"});
    // Laast starts as 1 in all four groups, so the zeros expected for 5 and 21 show that
    // SetTgLaast works it out anew. It runs last because it depends on the other three lock bytes.
    for (uint32_t id : {5u, 20u, 21u, 22u}) Saet("tg", Id("tg", id), "Laast", 1);
    Saet("tg", Id("tg", 22), "ExportLaast", 1);
    Saet("tg", Id("tg", 5), "ExportLaast", 1);
    MarkVokaTg();
    MarkForeignTg();
    SetTgLaast();
    struct Case {
        uint32_t id;
        uint8_t laast, voka, eksport, plan;
    } cases[] = {{5, 0, 0, 0, 0}, {20, 1, 1, 0, 0}, {21, 0, 0, 0, 0}, {22, 1, 0, 1, 0}};
    for (const Case& c : cases) {
        const uint32_t r = Id("tg", c.id);
        EXPECT_EQ(Byte("tg", r, "Laast"), c.laast) << c.id;
        EXPECT_EQ(Byte("tg", r, "VokaLaast"), c.voka) << c.id;
        EXPECT_EQ(Byte("tg", r, "ExportLaast"), c.eksport) << c.id;
        EXPECT_EQ(Byte("tg", r, "PlanlaegningsLaast"), c.plan) << c.id;
    }
    LockTgAktiviteter(Id("tg", 20));
    for (const char* f : {"LukForNyeElever", "BeholdElever", "PladsLaas"}) EXPECT_EQ(Byte("la", Id("la", 100), f), 1) << f;
    EXPECT_EQ(CountLiveTg(), 4u);
}

}  // namespace
