// The relation grids without windows: the activity-room lists and toggle, the student-overlap
// list, toggle and local file, the natural sizes and the cell rules, on the small school of
// the rule fixture (current date 2 October 2024, ISO week 2024-40: 30 Sep - 6 Oct).
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "store/importline.h"
#include "planning/planview.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/statescope.h"
#include "kit/keys.h"
#include "platform/log.h"
#include "shell/settings.h"
#include "store/period.h"
#include "store/rules_fixture.h"
#include "support/recorder.h"
#include "windows/elvrel.h"
#include "windows/relgrid.h"

namespace {

// Builds small tables of activities, rooms and relations and checks the relation grids on them. A
// build call fills rows and cols with record numbers and sets the current cell, counted from 1
// with 0 for none; a toggle then adds or deletes the relation of that cell, so the build must come
// first. kRelProbe asks whether a toggle applies and kRelExecute carries it out. Local student
// pairs also pass through ini/ElvRelLokal.dat, and lines that cannot be resolved are carried in
// log/ElvRelFejl.log. The rules for sizes, brushes and shortcuts are tested without tables.
class RelGridTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        // The local pair file lies in ini and the file of carried lines in log, so both folders
        // must exist before a test loads or saves.
        CreateFolder(dir_.File("ini"));
        CreateFolder(dir_.File("log"));
        // With the choice 0x2 a list takes records of group 0 and records that have this bit;
        // groups 0x4, 0x8 and 0x10 in the tests fall outside.
        gTabData_akti.GruppeValg = 0x2;
        gTabData_loka.GruppeValg = 0x2;
    }
    ReplaceFaultScope replaceFault_;
    OpenFaultScope openFault_;
    // The week fields are derived from the dates so that the two cannot disagree: 20241006, a
    // Sunday, gives 202440. The defaults cover the whole planning period.
    uint32_t Hold(uint32_t id, const char* type = "HOLD", uint32_t fra = 20240801, uint32_t til = 20250731,
                  uint32_t gruppe = 0)
    {
        return Add("akti", {{"id", id}, {"Aktivitet", "hold"}, {"Type", type}, {"Fradato", fra}, {"Tildato", til},
                            {"StartUge", WeekOfDate(fra)}, {"SlutUge", WeekOfDate(til)}, {"Gruppe", gruppe}});
    }
    uint32_t Room(uint32_t id, uint32_t gruppe = 0, uint32_t fraUge = 202431, uint32_t tilUge = 202531)
    {
        return Add("loka", {{"id", id}, {"Lokalenr", "r"}, {"StartUge", fraUge}, {"SlutUge", tilUge}, {"Gruppe", gruppe}});
    }
    static uint32_t U32(const char* tabel, uint32_t r, const char* felt)
    {
        const Tabel t = T(tabel);
        return RdU32(GetRec(t.data, r, t.def) + t.def->Felt[FindFieldByName(t.def, felt)].Offset);
    }
    // Counts records whose status is not 0. The tests rely on a toggle's delete setting the status
    // to 0.
    static uint32_t Live(const char* tabel)
    {
        const Tabel t = T(tabel);
        uint32_t n = 0;
        for (uint32_t r = 1; r < t.data->wRecCnt; ++r) n += GetRecStatus(t.data, r, t.def) != 0;
        return n;
    }
    std::string File(const char* navn) const { return dir_.File(navn); }
    // Runs fn with the log going to a file of its own and returns what was written. The log is
    // closed before the file is read.
    template <class Fn>
    std::string Logged(Fn fn)
    {
        const std::string log = dir_.File("karv.log");
        EXPECT_EQ(LogOpen(log), 0);
        fn();
        LogClose(0);
        return LaesFileBytes(log);
    }
};

TEST_F(RelGridTest, ActivityListTakesExactHoldTypesGroupsAndWeeks)
{
    const uint32_t hold = Hold(1);
    // The type must match exactly: neither other letter case nor a trailing blank is accepted.
    Hold(2, "Hold");
    Hold(3, "HOLD ");
    const uint32_t g0 = Hold(4, "HOLD", 20240801, 20250731, 0);
    const uint32_t g2 = Hold(5, "HOLD", 20240801, 20250731, 0x2);
    Hold(6, "HOLD", 20240801, 20250731, 0x4);
    Hold(7, "HOLD", 20240801, 20240922);              // ended in week 38
    const uint32_t fra40 = Hold(8, "HOLD", 20241006, 20250731);   // starts on the week's Sunday
    // Type and weeks would fit, but the record has status 30 and must not be listed.
    Add("akti", {{"id", 9}, {"Type", "HOLD"}, {"StartUge", 202431}, {"SlutUge", 202531}}, 30);

    uint32_t fra = 0, til = 0;
    AlrelShownWeeks(&fra, &til);
    // Both ends are the week of the current date, 2 October 2024, since no plan group is open.
    EXPECT_EQ(fra, 202440u);
    EXPECT_EQ(til, 202440u);
    EXPECT_EQ(AlrelBuildAktiObjTab(fra, til, -1), (std::vector<uint32_t>{hold, g0, g2, fra40}));
}

TEST_F(RelGridTest, RoomListTakesGroupsAndWeeks)
{
    const uint32_t a = Room(1);
    const uint32_t b = Room(2, 0x2);
    Room(3, 0x8);
    Room(4, 0, 202441, 202531);
    // This room is valid in week 40 alone, while the one above starts in week 41. Together they
    // show that both ends of a room's weeks are inclusive.
    const uint32_t c = Room(5, 0, 202440, 202440);
    EXPECT_EQ(AlrelBuildLokaObjTab(202440, 202440, -1), (std::vector<uint32_t>{a, b, c}));
}

TEST_F(RelGridTest, PlanWindowGroupGivesTheWeeks)
{
    const uint32_t tidlig = Hold(1, "HOLD", 20240805, 20240825);   // weeks 32-34
    Hold(2, "HOLD", 20250101, 20250301);
    const uint32_t ffpg = Add("ffpg", {{"id", 1}, {"Fradato", 20240812}, {"Tildato", 20240818}}, 0x40);
    // Static so that the lambdas below can read it without a capture. It is assigned separately
    // because a static initializer would run only the first time the test runs.
    static uint32_t aaben;
    aaben = ffpg;
    ServiceScope<PlanViewServices> plan([](PlanViewServices& p) {
        p.OpenPlanGroup = [] { return aaben; };
        p.FindPlanRowAkti = [](uint32_t g, uint32_t akti) { return g == aaben && akti == 1; };
    });
    RelGrid g;
    AlrelBuildObjTabs(g);
    // The open group covers 12 to 18 August, week 33. Its weeks replace the current one, so the
    // activity of weeks 32 to 34 is listed and the one from January is not.
    EXPECT_EQ(g.rows, std::vector<uint32_t>{tidlig});
    EXPECT_TRUE(PlanGroupHasAkti(ffpg, 1));
    EXPECT_FALSE(PlanGroupHasAkti(ffpg, 2));
    // Without an open group the list falls back to week 40, in which neither activity runs.
    aaben = 0;
    AlrelBuildObjTabs(g);
    EXPECT_TRUE(g.rows.empty());
    // With aaben at 0 the replaced FindPlanRowAkti would answer true for group 0 and activity 1,
    // so the false has to come from PlanGroupHasAkti itself.
    EXPECT_FALSE(PlanGroupHasAkti(0, 1));
}

TEST_F(RelGridTest, RebuildMakesTheTopLeftCellCurrent)
{
    RelGrid g;
    AlrelBuildObjTabs(g);
    EXPECT_EQ(g.row, 0);
    EXPECT_EQ(g.col, 0);
    const uint32_t a1 = Hold(1), a2 = Hold(2);
    // The current activity decides the row only as long as there are no columns; once a room
    // exists the rebuild goes to row 1, column 1 instead.
    gTabData_akti.AktuelRec = a2;
    AlrelBuildObjTabs(g);
    EXPECT_EQ(g.row, 2) << "without rooms the current activity's row";
    EXPECT_EQ(g.col, 0);
    Room(5);
    AlrelBuildObjTabs(g);
    EXPECT_EQ(g.row, 1);
    EXPECT_EQ(g.col, 1);
    EXPECT_EQ(g.RowObj(), a1);
}

TEST_F(RelGridTest, ActivityRoomToggleAddsAndDeletes)
{
    Hold(1201);
    Room(77);
    Room(78);
    RelGrid g;
    AlrelBuildObjTabs(g);
    ASSERT_EQ(g.rows.size(), 1u);
    ASSERT_EQ(g.cols.size(), 2u);
    // Moves from the first room, where the build put the cell, to the second, so the toggle is
    // shown to follow the current column.
    g.col = 2;

    // A probe returns the same answer as the real call would, but leaves the table alone.
    EXPECT_TRUE(AlrelToggle(g, kRelProbe));
    EXPECT_EQ(Live("alrel"), 0u) << "probe changes nothing";
    EXPECT_TRUE(AlrelToggle(g, kRelExecute));
    const uint32_t rel = AlrelFind(g.RowObj(), g.ColObj());
    ASSERT_NE(rel, 0u);
    EXPECT_EQ(U32("alrel", rel, "akti_id"), g.RowObj());
    EXPECT_EQ(U32("alrel", rel, "loka_id"), g.ColObj());
    // A relation made by the toggle gets status 20, unlike the one added with status 10 further
    // down, which stands for a record from the server.
    EXPECT_EQ(GetRecStatus(&gTabData_alrel, rel, &gTabDef_alrel), 20);
    EXPECT_EQ(SettingText("flag", "exporteralrel"), "1");

    EXPECT_TRUE(AlrelToggle(g, kRelExecute));
    EXPECT_EQ(AlrelFind(g.RowObj(), g.ColObj()), 0u);
    EXPECT_EQ(Live("alrel"), 0u);

    // A record from the server is deleted too.
    Add("alrel", {{"akti_id", g.RowObj()}, {"loka_id", g.ColObj()}}, 10);
    EXPECT_TRUE(AlrelToggle(g, kRelExecute));
    EXPECT_EQ(Live("alrel"), 0u);

    // An empty list changes nothing.
    RelGrid tom = g;
    tom.cols.clear();
    tom.col = 0;
    // The flag was set to 1 by the toggles above. It is put back to 0 so that a refused toggle can
    // be seen to leave it alone.
    SkrivSettingText("flag", "exporteralrel", "0");
    EXPECT_FALSE(AlrelToggle(tom, kRelExecute));
    EXPECT_EQ(SettingText("flag", "exporteralrel"), "0");
}

TEST_F(RelGridTest, ReadOnlyCopyRefusesEveryToggle)
{
    Hold(1201);
    Hold(1388);
    Room(77);
    RelGrid a;
    AlrelBuildObjTabs(a);
    RelGrid e;
    ElvRelBuildObjTab(e);
    // Row 1, column 2 is off the diagonal and would be allowed, so the refusals below come from
    // the lock alone.
    e.row = 1;
    e.col = 2;
    gSkemaLaast = 1;
    UiRecorder rec;
    EXPECT_FALSE(AlrelToggle(a, kRelProbe));
    EXPECT_FALSE(ElvRelToggle(e, kRelProbe));
    EXPECT_TRUE(rec.Boxes().empty()) << "probe asks nobody";
    EXPECT_FALSE(AlrelToggle(a, kRelExecute));
    EXPECT_FALSE(ElvRelToggle(e, kRelExecute));
    // One box for each executed toggle; the text of the first names the locked plan.
    ASSERT_EQ(rec.Boxes().size(), 2u);
    EXPECT_NE(rec.Boxes()[0].text.find("låst skema"), std::string::npos);
    EXPECT_EQ(Live("alrel") + Live("elvrel2"), 0u);
    EXPECT_EQ(SettingText("flag", "exporteralrel"), "0");
}

TEST_F(RelGridTest, RefusedLineIsLoggedAndChangesNothing)
{
    const std::string log = Logged([] {
        // A line that cannot be read as a relation gives record number 0, and the log gets both
        // the table's name and the line itself.
        EXPECT_EQ(RelAddLine(&gTabDef_alrel, &gTabData_alrel, "x;y", 'L'), 0u);
    });
    EXPECT_NE(log.find("** Fejl: alrel"), std::string::npos) << log;
    EXPECT_NE(log.find("x;y"), std::string::npos) << log;
    EXPECT_EQ(Live("alrel"), 0u);
}

TEST(RelGridRules, NaturalSizeKeepsItsFloors)
{
    // A cell takes 16 units. Ten columns need 160 + 17 + 8 + 120 + 5 = 310 in width, and ten rows
    // 80 + 160 + 17 + 8 + 20 + 27 = 312 in height.
    const RelSizeParts p{120, 80, 17, 17, 4, 4, 20};
    const struct {
        int n, available, width, height;
    } cases[] = {
        {10, 2000, 160 + 17 + 8 + 120 + 5, 312},
        {100, 700, 700, 700},
        {0, 100, 120 + 190, 270},
        {3, 250, 310, 270},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RelNaturalWidth(p, c.n, c.available), c.width) << c.n << " " << c.available;
        // The order matters: first cut to the available space, then raised to the floor of 270.
        // With 10 rows and 200 available, 312 becomes 200 and then 270, so the floor wins over the
        // space. Width works alike, with the floor 120 + 190 = 310.
        const int h = std::max(std::min(80 + 16 * c.n + 17 + 8 + 20 + 27, c.available), 270);
        EXPECT_EQ(RelNaturalHeight(p, c.n, c.available), h);
    }
    EXPECT_EQ(RelNaturalHeight(p, 10, 2000), 312);
    EXPECT_EQ(RelNaturalHeight(p, 10, 200), 270);
}

TEST(RelGridRules, CellBrushesAndShadedHalf)
{
    const struct {
        // The current cell is row 3, column 4. Cells left of it in its row and above it in its
        // column get brush 5, the cell itself 1; cells to the right, below or elsewhere get 0.
        int row, col, brush;
    } brushes[] = {{3, 4, 1}, {1, 4, 5}, {2, 4, 5}, {3, 1, 5}, {4, 4, 0}, {3, 5, 0}, {1, 1, 0}};
    for (const auto& b : brushes) EXPECT_EQ(RelCellBrush(b.row, b.col, 3, 4, true), b.brush) << b.row << "," << b.col;
    // With the last argument false the current cell gets brush 2 instead of 1.
    EXPECT_EQ(RelCellBrush(3, 4, 3, 4, false), 2);

    // True when the row is less than the column. On the diagonal neither side applies, so the last
    // argument is returned unchanged.
    EXPECT_TRUE(ElvRelSide(2, 5, false));
    EXPECT_FALSE(ElvRelSide(5, 2, true));
    EXPECT_TRUE(ElvRelSide(3, 3, true)) << "the diagonal keeps the last side";
    EXPECT_FALSE(ElvRelSide(3, 3, false));
    // Current cell above the diagonal (row 2 < column 5): the cells below it are shaded.
    EXPECT_TRUE(ElvRelShaded(4, 1, true));
    EXPECT_FALSE(ElvRelShaded(1, 4, true));
    EXPECT_FALSE(ElvRelShaded(3, 3, true));
    // With the side false the shading swaps to the half above the diagonal.
    EXPECT_TRUE(ElvRelShaded(1, 4, false));
}

// A move repaints every cell whose brush it changes, and on a large grid few others.
TEST(RelGridRules, MoveRepaintsEveryCellWhoseBrushChanged)
{
    // Six rows and columns are enough to move between all kinds of cells and small enough to try
    // every pair of them: 6 * 6 * 6 * 6 = 1296 moves.
    const int n = 6;
    // Tells whether a block covers the cell; a block's rows and columns include both ends.
    auto daekket = [](const std::vector<RelCellBlock>& b, int r, int c) {
        return std::any_of(b.begin(), b.end(),
                           [&](const RelCellBlock& k) { return r >= k.row1 && r <= k.row2 && c >= k.col1 && c <= k.col2; });
    };
    for (int pr = 1; pr <= n; ++pr)
        for (int pc = 1; pc <= n; ++pc)
            for (int r = 1; r <= n; ++r)
                for (int c = 1; c <= n; ++c) {
                    const auto blokke = RelMoveRepaint(pr, pc, r, c, n, n);
                    for (int y = 1; y <= n; ++y)
                        for (int x = 1; x <= n; ++x) {
                            // Only cells whose brush differs before and after the move must be
                            // covered. Extra cells are allowed here; the exact blocks are pinned
                            // in the table further down.
                            if (RelCellBrush(y, x, pr, pc, true) == RelCellBrush(y, x, r, c, true)) continue;
                            ASSERT_TRUE(daekket(blokke, y, x)) << pr << "," << pc << " -> " << r << "," << c
                                                              << ": cell " << y << "," << x;
                        }
                    for (const RelCellBlock& k : blokke) {
                        ASSERT_GE(k.row1, 1);
                        ASSERT_LE(k.row2, n);
                        ASSERT_GE(k.col1, 1);
                        ASSERT_LE(k.col2, n);
                    }
                }

    // A block reads first row, last row, first column, last column. A move gives four: the old
    // cell's row from column 1 and its column from row 1, then the same for the new cell. From row
    // 3, column 4 the first two are {3, 3, 1, 4} and {1, 3, 4, 4}. A cell that lies beyond the
    // grid, such as row 120 of 100, is cut to the edge.
    const struct {
        int pr, pc, r, c;
        std::vector<RelCellBlock> blokke;
    } cases[] = {
        {3, 4, 3, 4, {}},                                                        // no move
        {3, 4, 3, 5, {{3, 3, 1, 4}, {1, 3, 4, 4}, {3, 3, 1, 5}, {1, 3, 5, 5}}},  // one column right
        {0, 0, 2, 2, {{1, 100, 1, 50}}},                                         // no cell before: all
        {3, 4, 0, 4, {{1, 100, 1, 50}}},
        {120, 4, 2, 2, {{100, 100, 1, 4}, {1, 100, 4, 4}, {2, 2, 1, 2}, {1, 2, 2, 2}}},   // cut to the grid
    };
    for (const auto& t : cases)
        EXPECT_EQ(RelMoveRepaint(t.pr, t.pc, t.r, t.c, 100, 50), t.blokke) << t.pr << "," << t.pc << " -> " << t.r << "," << t.c;
    // A grid without rows has nothing to repaint, even though both cells are given.
    EXPECT_TRUE(RelMoveRepaint(1, 1, 2, 2, 0, 5).empty());
}

TEST_F(RelGridTest, PageKeysStepTheWeekWithinThePeriod)
{
    // Columns run from 1 to gAntalUger. At either end a step outwards does not apply and leaves
    // the column as it was; there is no wrapping round.
    const struct {
        int from, dir;
        bool applies;
        int to;
    } cases[] = {{1, -1, false, 1}, {1, 1, true, 2}, {gAntalUger, 1, false, gAntalUger}, {gAntalUger, -1, true, gAntalUger - 1}};
    for (const auto& c : cases) {
        gAktuelUgeKolonne = c.from;
        EXPECT_EQ(RelStepWeek(c.dir, kRelProbe), c.applies) << c.from << " " << c.dir;
        EXPECT_EQ(gAktuelUgeKolonne, c.from) << "probe moves nothing";
        EXPECT_EQ(RelStepWeek(c.dir, kRelExecute), c.applies);
        EXPECT_EQ(gAktuelUgeKolonne, c.to);
    }
}

TEST(RelGridRules, ShortcutListsNameTheirKeys)
{
    const struct {
        char kind;
        int entries;
        const char* space;
    } cases[] = {{'A', 3, "Tilføj / slet relation."},
                 {'E', 4, "Tilføj / slet lokal elevrelation."},
                 {'P', 3, "Tilføj / slet aktivitet fra gruppe."}};
    for (const auto& c : cases) {
        const KeyRec* k = RelShortcuts(c.kind);
        ASSERT_NE(k, nullptr);
        // The list has no count; it ends at the first entry whose TastTekst is null or empty.
        int n = 0;
        while (k[n].TastTekst && *k[n].TastTekst) ++n;
        EXPECT_EQ(n, c.entries) << c.kind;
        EXPECT_STREQ(k[0].TastTekst, "<Ctrl> + <F4>");
        EXPECT_EQ(k[0].Key, kVkF4);
        EXPECT_NE(k[0].Ctrl, 0);
        EXPECT_STREQ(k[1].Tekst, c.space);
        EXPECT_EQ(k[1].Key, kVkSpace);
        EXPECT_STREQ(k[2].TastTekst, "<Dobbelt klikke venstre musetast>");
    }
    EXPECT_STREQ(RelShortcuts('E')[3].TastTekst, "<Ctrl> + <e>");
    // The key is the virtual key code, which for a letter is its capital, although the text shows
    // a small e.
    EXPECT_EQ(RelShortcuts('E')[3].Key, 'E');
    EXPECT_EQ(RelShortcuts('S'), nullptr) << "the subject-room grid has none";
}

TEST_F(RelGridTest, OverlapListTakesTheShownWeek)
{
    const uint32_t a = Hold(1);
    // Starts on the Sunday of week 40, as mandag below ends on its Monday. One shared day with the
    // week is enough to be listed.
    const uint32_t soendag = Hold(2, "HOLD", 20241006, 20250731);
    Hold(3, "HOLD", 20240801, 20240929);   // ends the Sunday before
    Hold(4, "Hold");
    Hold(5, "HOLD", 20240801, 20250731, 0x10);
    const uint32_t mandag = Hold(6, "HOLD", 20240801, 20240930);
    gTabData_akti.AktuelRec = soendag;
    RelGrid g;
    ElvRelBuildObjTab(g);
    EXPECT_EQ(g.rows, (std::vector<uint32_t>{a, soendag, mandag}));
    // Both axes show the same activities, which is why each pair has two mirror cells and the
    // diagonal pairs an activity with itself.
    EXPECT_EQ(g.cols, g.rows);
    // Here the current activity does decide the row, unlike in the activity-room grid, which goes
    // to its first row.
    EXPECT_EQ(g.row, 2);
    EXPECT_EQ(g.col, 1);
}

TEST_F(RelGridTest, OverlapToggleAddsLowerIdFirstAndSkipsFixedPairs)
{
    // The higher id is added first and so gets the lower record number. Only then can the test
    // tell whether a pair is ordered by id or by record number.
    const uint32_t hoej = Hold(1388);
    const uint32_t lav = Hold(1201);
    const uint32_t tredje = Hold(1500);
    RelGrid g;
    ElvRelBuildObjTab(g);
    ASSERT_EQ(g.rows, (std::vector<uint32_t>{hoej, lav, tredje}));

    g.row = g.col = 2;
    EXPECT_FALSE(ElvRelToggle(g, kRelProbe)) << "diagonal";
    g.row = 1;
    EXPECT_TRUE(ElvRelToggle(g, kRelProbe));
    EXPECT_TRUE(ElvRelToggle(g, kRelExecute));
    const uint32_t par = ElvRelFind(hoej, lav);
    ASSERT_NE(par, 0u);
    EXPECT_EQ(ElvRelFind(lav, hoej), par) << "both mirror cells";
    // The cell was row hoej, column lav, yet the pair is stored with id 1201 first, so either
    // mirror cell leads to the same record.
    EXPECT_EQ(U32("elvrel2", par, "akti1_id"), lav);
    EXPECT_EQ(U32("elvrel2", par, "akti2_id"), hoej);
    EXPECT_EQ(U32("elvrel2", par, "Startdato"), 0u);
    EXPECT_EQ(GetRecStatus(&gTabData_elvrel2, par, &gTabDef_elvrel2), 20);

    std::swap(g.row, g.col);   // the mirror cell deletes it
    EXPECT_TRUE(ElvRelToggle(g, kRelExecute));
    EXPECT_EQ(ElvRelFind(hoej, lav), 0u);

    Add("elvrel2", {{"akti1_id", lav}, {"akti2_id", tredje}}, 10);
    g.row = 2;
    g.col = 3;
    // Status 10 marks a pair from the server, which the toggle must not remove. The activity-room
    // toggle differs here, as it deletes such records.
    EXPECT_FALSE(ElvRelToggle(g, kRelProbe)) << "a server pair";
    EXPECT_FALSE(ElvRelToggle(g, kRelExecute));
    EXPECT_NE(ElvRelFind(lav, tredje), 0u);
}

TEST_F(RelGridTest, LocalPairsRoundTripByteForByte)
{
    // The activities must exist before the load, since the file names them by id and the load has
    // to find their records.
    Hold(1201);
    Hold(1388);
    Hold(1500);
    // A line is a counter and two activity ids. The counter is 0 for a pair whose activities were
    // both found.
    const std::string fil = "0;1201;1388\n0;1388;1500\n";
    SkrivFileBytes(File("ini/ElvRelLokal.dat"), fil);
    LoadLocalElvRel();
    EXPECT_EQ(Live("elvrel2"), 2u);
    EXPECT_TRUE(SaveLocalElvRel());
    EXPECT_EQ(LaesFileBytes(File("ini/ElvRelLokal.dat")), fil);
    EXPECT_EQ(LaesFileBytes(File("log/ElvRelFejl.log")), "");
    // CR LF reads the same and is written with LF.
    SkrivFileBytes(File("ini/ElvRelLokal.dat"), "0;1201;1388\r\n0;1388;1500\r\n");
    LoadLocalElvRel();
    EXPECT_EQ(Live("elvrel2"), 2u) << "a reload replaces the local pairs";
    EXPECT_TRUE(SaveLocalElvRel());
    EXPECT_EQ(LaesFileBytes(File("ini/ElvRelLokal.dat")), fil);
}

TEST_F(RelGridTest, UnresolvedLinesAreCarriedAndLogged)
{
    const uint32_t a = Hold(1201);
    Hold(1388);
    // akti2_id is given as the record number 2, the activity with id 1388, not as an id.
    Add("elvrel2", {{"akti1_id", a}, {"akti2_id", 2}}, 10);
    SkrivFileBytes(File("ini/ElvRelLokal.dat"),
                   "0;1201;1388\n"      // a server pair: dropped
                   "0;1201\n"           // too few fields
                   "0;1201;9999\n"      // unknown activity
                   "0;12x1;1388\n"      // text in a number
                   "4;9999;1201");      // no final line end
    const std::string log = Logged([] { LoadLocalElvRel(); });
    EXPECT_TRUE(log.find(": 0;1201\n") != std::string::npos || log.find(": 0;1201\r\n") != std::string::npos) << log;
    for (const char* l : {"linje 2", "linje 3", "linje 4", "0;12x1;1388", "linje 5", "4;9999;1201"})
        EXPECT_NE(log.find(l), std::string::npos) << l << "\n" << log;
    // The pair the server already has is dropped without a log entry; only lines that could not be
    // used are reported.
    EXPECT_EQ(log.find("linje 1"), std::string::npos) << log;
    // Each kept line has its counter raised by one, 0 to 1 and 4 to 5, and the rest left as it
    // stood, faulty text included. The last line gains its missing line end.
    const std::string carried = "1;1201\n1;1201;9999\n1;12x1;1388\n5;9999;1201\n";
    EXPECT_EQ(LaesFileBytes(File("log/ElvRelFejl.log")), carried);
    EXPECT_EQ(Live("elvrel2"), 1u);
    // Two saves in a row keep the lines.
    EXPECT_TRUE(SaveLocalElvRel());
    // A second save must write the same bytes: the counter grows when the file is loaded, not when
    // it is saved.
    EXPECT_TRUE(SaveLocalElvRel());
    EXPECT_EQ(LaesFileBytes(File("ini/ElvRelLokal.dat")), carried);
}

TEST_F(RelGridTest, PairOfDeletedActivityWaitsWithGrowingCounter)
{
    const uint32_t a = Hold(1201);
    Hold(1388);
    SkrivFileBytes(File("ini/ElvRelLokal.dat"), "0;1201;1388\n");
    LoadLocalElvRel();
    ASSERT_EQ(Live("elvrel2"), 1u);
    ASSERT_TRUE(SaveLocalElvRel());
    // The activity goes (an import), then two reloads and saves.
    const uint8_t status = GetRecStatus(&gTabData_akti, a, &gTabDef_akti);
    SetRecStatus(a, &gTabDef_akti, &gTabData_akti, 0);
    gTabData_akti.fReorg = 1;
    // A pair whose activity is gone is not lost but waits in the file. Its counter grows by one
    // for each load that fails to find the activity: 0, then 1, then 2.
    for (const char* linje : {"1;1201;1388\n", "2;1201;1388\n"}) {
        LoadLocalElvRel();
        EXPECT_EQ(LaesFileBytes(File("log/ElvRelFejl.log")), linje);
        EXPECT_EQ(Live("elvrel2"), 0u);
        ASSERT_TRUE(SaveLocalElvRel());
        EXPECT_EQ(LaesFileBytes(File("ini/ElvRelLokal.dat")), linje);
    }
    SetRecStatus(a, &gTabDef_akti, &gTabData_akti, status);
    gTabData_akti.fReorg = 1;
    // The activity is back, so the waiting line with counter 2 becomes a pair again and leaves the
    // carried lines. The next save writes it with counter 0.
    LoadLocalElvRel();
    EXPECT_EQ(Live("elvrel2"), 1u);
    EXPECT_EQ(LaesFileBytes(File("log/ElvRelFejl.log")), "");
    ASSERT_TRUE(SaveLocalElvRel());
    EXPECT_EQ(LaesFileBytes(File("ini/ElvRelLokal.dat")), "0;1201;1388\n");
}

TEST_F(RelGridTest, FailedWritesKeepTheOldFile)
{
    Hold(1201);
    Hold(1388);
    const std::string fil = "0;1201;1388\n";
    SkrivFileBytes(File("ini/ElvRelLokal.dat"), fil);
    LoadLocalElvRel();
    Hold(1500);
    RelGrid g;
    ElvRelBuildObjTab(g);
    g.row = 2;
    g.col = 3;
    // Adds the pair 1388 and 1500 in memory only, so that the file would change if the failing
    // save got through.
    ASSERT_TRUE(ElvRelToggle(g, kRelExecute));
    // Returning false makes the replacing of the file fail, and the save must then report failure
    // with the old contents in place.
    gReplaceFaultHook = [](const std::string&) { return false; };
    EXPECT_FALSE(SaveLocalElvRel());
    gReplaceFaultHook = nullptr;
    EXPECT_EQ(LaesFileBytes(File("ini/ElvRelLokal.dat")), fil);

    // A local file that is there but cannot be read is never replaced.
    gOpenFaultHook = [](const std::string& p, const char*) { return p.find("ElvRelLokal") != std::string::npos ? EACCES : 0; };
    LoadLocalElvRel();
    gOpenFaultHook = nullptr;
    // The hook is already gone, so the file could be written now. The save still refuses because
    // the last load failed; otherwise pairs that were never read would be overwritten.
    EXPECT_FALSE(SaveLocalElvRel());
    EXPECT_EQ(LaesFileBytes(File("ini/ElvRelLokal.dat")), fil);
    // A load that succeeds lifts the block, and saving works again.
    LoadLocalElvRel();
    EXPECT_TRUE(SaveLocalElvRel());
}

}  // namespace

namespace {

// Gives the subject-room tests a suite name of their own on the same fixture.
class SkfaLokaTest : public RelGridTest {};

TEST_F(SkfaLokaTest, SubjectsOfPlannedActivitiesOnceAndTheirToggle)
{
    const uint32_t a1 = Hold(1), a2 = Hold(2), a3 = Hold(3);
    const uint32_t fag = Add("skfa", {{"id", 31}, {"Skolefag", "ma"}});
    const uint32_t andet = Add("skfa", {{"id", 32}, {"Skolefag", "da"}});
    const uint32_t slettet = Add("skfa", {{"id", 33}, {"Skolefag", "fy"}});
    Add("skph", {{"akti_id", a1}, {"skfa_id", fag}});
    Add("skph", {{"akti_id", a2}, {"skfa_id", fag}});
    // The third activity is outside the plan group set up below, so its subject must not appear in
    // the rows.
    Add("skph", {{"akti_id", a3}, {"skfa_id", andet}});         // not planned
    Add("skph", {{"akti_id", a2}, {"skfa_id", slettet}}, 110);   // deleted record still counts
    Room(77);
    RelGrid g;
    SkfaLokaRelBuildObjTabs(g);
    // Subjects come from the activities of the open plan group, so without one there are no rows
    // and a toggle has no cell to act on.
    EXPECT_TRUE(g.rows.empty()) << "no plan window";
    EXPECT_FALSE(ToggleSkfaLokaRel(g, kRelProbe));

    static uint32_t ffpg;
    ffpg = Add("ffpg", {{"id", 1}, {"Fradato", 20240801}, {"Tildato", 20250731}}, 0x40);
    ServiceScope<PlanViewServices> plan([](PlanViewServices& p) {
        p.OpenPlanGroup = [] { return ffpg; };
        p.FindPlanRowAkti = [](uint32_t, uint32_t akti) { return akti == 1 || akti == 2; };
    });
    SkfaLokaRelBuildObjTabs(g);
    // Two planned activities share the first subject, which is listed once. The other row comes
    // from the link with status 110.
    EXPECT_EQ(g.rows, (std::vector<uint32_t>{fag, slettet}));
    ASSERT_EQ(g.cols.size(), 1u);
    EXPECT_TRUE(ToggleSkfaLokaRel(g, kRelExecute));
    EXPECT_EQ(Live("skfalokarel"), 1u);
    EXPECT_EQ(SettingText("flag", "exporterskfalokarel"), "1");
    EXPECT_TRUE(ToggleSkfaLokaRel(g, kRelExecute));
    EXPECT_EQ(Live("skfalokarel"), 0u);
    // Deleting is a change to export as well, so the flag stays 1.
    EXPECT_EQ(SettingText("flag", "exporterskfalokarel"), "1");
    gSkemaLaast = 1;
    UiRecorder rec;
    EXPECT_FALSE(ToggleSkfaLokaRel(g, kRelProbe));
    EXPECT_FALSE(ToggleSkfaLokaRel(g, kRelExecute));
    // One box for two refusals: the probe is silent and only the executed toggle tells the user.
    EXPECT_EQ(rec.Boxes().size(), 1u);
    EXPECT_EQ(Live("skfalokarel"), 0u);
}

}  // namespace
