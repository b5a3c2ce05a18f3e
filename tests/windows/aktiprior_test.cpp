// The activities' schedule priority: the list, the ticks, writing them back with the earlier
// values kept, the read-only refusal and the sorts.
#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "store/events.h"
#include "store/rules_fixture.h"
#include "support/recorder.h"
#include "windows/aktiprior.h"
#include "windows/relgrid.h"

namespace {

// Exercises the window state for activities' schedule priority against the fixture's in-memory
// tables. AspBuild fills an AspState with the listed records and their ticks, and a test then
// picks a cell through row and col before AspToggle changes it. A toggle writes the record at once
// and keeps the earlier value in the global AktiPrioOrigTab, which is indexed by record number.
// That array outlives a single AspState, so TearDown frees it before the tables go.
class AspTest : public RulesTest {
protected:
    void TearDown() override
    {
        FreeAktiPrioOrigTab();
        RulesTest::TearDown();
    }
    // The result is the record number, not the id; the tests use it to index ticks and
    // AktiPrioOrigTab.
    uint32_t Akti(const char* navn, uint32_t prio = 0, const char* type = "HOLD", uint32_t gruppe = 0, uint8_t status = 10)
    {
        return Add("akti", {{"id", ++ids_}, {"Aktivitet", navn}, {"Type", type}, {"Skema_prioritet", prio}, {"Gruppe", gruppe}},
                   status);
    }
    // Reads the stored byte at the field's offset, so the tests see the table itself and not the
    // state's ticks.
    static uint8_t Prio(uint32_t r)
    {
        const Tabel t = T("akti");
        return GetRec(t.data, r, t.def)[t.def->Felt[FindFieldByName(t.def, "Skema_prioritet")].Offset];
    }
};

// The names are added out of order, so the result proves the sort. Left out are a leading
// asterisk, type OVAK, the top group bit and status 30.
TEST_F(AspTest, ListsLiveActivitiesByName)
{
    const uint32_t b = Akti("Bhold");
    Akti("*skjult");
    Akti("ovak", 0, "OVAK");
    Akti("arkiv", 0, "HOLD", 0x80000000u);
    Akti("gammel", 0, "HOLD", 0, 30);
    const uint32_t a = Akti("Ahold", 0, "AMU", 0x4);
    AspState s;
    AspBuild(s);
    EXPECT_EQ(s.list, (std::vector<uint32_t>{a, b}));
    // Rows count from 1. Once the table's current record is b, the rebuilt state opens on row 2.
    EXPECT_EQ(s.row, 1);
    gTabData_akti.AktuelRec = b;
    AspBuild(s);
    EXPECT_EQ(s.row, 2);
}

TEST_F(AspTest, TicksAndWritingBack)
{
    // Column 1 stands for value 1 and column 2 for 255, shown as ticks 1 and 2. Value 0 toggled
    // twice in column 2 goes 0, 255, 0.
    const struct {
        uint8_t foer;
        int col;
        int toggles;
        uint8_t efter;
        uint8_t tick0, tick1;   // shown before the toggles
    } cases[] = {
        {1, 2, 1, 255, 1, 0},   // "Vigende skema" on a prioritised one
        {255, 1, 1, 1, 0, 2},
        {7, 1, 0, 0, 0, 0},     // another value shows no tick and becomes 0
        {1, 1, 1, 0, 1, 0},     // a second toggle of the ticked column clears it
        {0, 2, 2, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.foer));
        // Dropping the array makes the kept value checked below belong to this case alone.
        FreeAktiPrioOrigTab();
        const uint32_t a = Akti("a", c.foer);
        AspState s;
        AspBuild(s);
        s.row = RelPosition(s.list, a);
        s.col = c.col;
        EXPECT_EQ(s.ticks[a][0], c.tick0);
        EXPECT_EQ(s.ticks[a][1], c.tick1);
        for (int i = 0; i < c.toggles; ++i) EXPECT_TRUE(AspToggle(s, kRelExecute));
        AspSavePrior(s);
        EXPECT_EQ(Prio(a), c.efter);
        if (c.foer != c.efter) {
            ASSERT_NE(AktiPrioOrigTab, nullptr);
            EXPECT_EQ(uint8_t(AktiPrioOrigTab[a]), c.foer);
        }
        // Each case adds a new activity; status 0 retires this one before the next list is built.
        SetRecStatus(a, &gTabDef_akti, &gTabData_akti, 0);
    }
}

TEST_F(AspTest, SettingBackLeavesNoLineAndLaterActivitiesGetAnEntry)
{
    const uint32_t a = Akti("a", 1);
    AspState s;
    AspBuild(s);
    s.col = 2;
    ASSERT_TRUE(AspToggle(s, kRelExecute));
    EXPECT_EQ(Prio(a), 255) << "written at the toggle";
    s.col = 1;
    ASSERT_TRUE(AspToggle(s, kRelExecute));
    EXPECT_EQ(Prio(a), 1);
    // The save writes into this folder, so it has to exist first.
    CreateFolder(dir_.File("data"));
    ASSERT_EQ(SaveAktiPrioriteter(), 0);
    EXPECT_EQ(LaesFileBytes(dir_.File("data/aktiprioriteter.dat")), "");

    // An activity added after the array was made.
    const uint32_t ny = Akti("ny", 255);
    // The state is rebuilt so that the new activity has a row to find.
    AspBuild(s);
    s.row = RelPosition(s.list, ny);
    s.col = 2;
    ASSERT_TRUE(AspToggle(s, kRelExecute));
    // Checked before the read below, which would otherwise run past an array made when there were
    // fewer records.
    ASSERT_GT(AktiPrioOrigAntal, ny);
    EXPECT_EQ(uint8_t(AktiPrioOrigTab[ny]), 255);
    EXPECT_EQ(Prio(ny), 0);
}

// A probe refuses silently and only the execute call shows the box. The refusal comes before
// anything is kept, so the array is still null.
TEST_F(AspTest, ReadOnlyCopyRefuses)
{
    const uint32_t a = Akti("a", 1);
    AspState s;
    AspBuild(s);
    gSkemaLaast = 1;
    UiRecorder rec;
    EXPECT_FALSE(AspToggle(s, kRelProbe));
    EXPECT_TRUE(rec.Boxes().empty());
    EXPECT_FALSE(AspToggle(s, kRelExecute));
    ASSERT_EQ(rec.Boxes().size(), 1u);
    EXPECT_EQ(rec.Boxes()[0].text, "Der kan ikke grupperes i et låst skema");
    EXPECT_EQ(rec.Boxes()[0].caption, "Gruppering");
    EXPECT_EQ(Prio(a), 1);
    EXPECT_EQ(AktiPrioOrigTab, nullptr);
}

TEST_F(AspTest, Sorts)
{
    const uint32_t c = Akti("C", 255), a = Akti("A"), d = Akti("D", 255), b = Akti("B", 1);
    AspState s;
    AspBuild(s);
    EXPECT_EQ(s.list, (std::vector<uint32_t>{a, b, c, d}));
    // Rows ticked in the given column come first, and names order both halves: C and D hold 255,
    // then A and B.
    AspBaseSort(s, 2);
    EXPECT_EQ(s.list, (std::vector<uint32_t>{c, d, a, b}));
    EXPECT_EQ(s.row, 1);
    EXPECT_EQ(s.col, 2);
    AspBaseSort(s, 1);
    EXPECT_EQ(s.list, (std::vector<uint32_t>{b, a, c, d}));
    // The sort reverses the names and the row follows the record, so C moves from row 3 to row 2.
    s.row = 3;   // C stays current
    AspColumnSort(s, FindFieldByName(&gTabDef_akti, "Aktivitet"), false);
    EXPECT_EQ(s.list, (std::vector<uint32_t>{d, c, b, a}));
    EXPECT_EQ(s.Akti(), c);
}

}  // namespace
