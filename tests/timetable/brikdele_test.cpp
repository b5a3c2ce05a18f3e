// The mark-up grid's lookups, the event window's layout and place, and
// the end of a status filter.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "kit/wndlist.h"
#include "platform/messages.h"
#include "kit/maintitle.h"
#include "shell/settings.h"
#include "store/globals.h"
#include "store/period.h"
#include "support/recorder.h"
#include "timetable/brikindlayout.h"
#include "timetable/markgrid.h"
#include "timetable/statusfilter.h"

namespace {

class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The period must be set before the grid is made, as the grid's size comes from the number
        // of weeks, gAntalUger.
        ASSERT_EQ(SetPlanningPeriod(20240801, 20250731, 20240801), 0);
        SetCurrentDate(20241002);
        grid.assign(BlokTabBytes(gAntalUger), 0);
    }
    // Sets only the mark bit, so other bits in the same cell are kept.
    void Marker(int row, int dag, int slot) { grid[BlokIndex(row, dag, slot)] |= kBlokMarkeret; }
    std::vector<uint8_t> grid;
};

TEST_F(GridTest, AnyMarkedLooksAtTheVisibleSlotsOfTheMode)
{
    // Lessons 1-8 in 'L' and 'D', slots 97-193 (from 08:00) in 'T'.
    const struct {
        // l is the answer for modes 0 and 1, which look at the same lessons, and t the one for
        // mode 2. Slots 9, 96 and 194 lie just outside the ranges. Marks in row 0 and in row
        // gAntalUger are both found, so the rows run through gAntalUger itself.
        int row, dag, slot;
        bool l, t;
    } tilfaelde[] = {
        {0, 1, 1, true, false},   {5, 7, 8, true, false},  {5, 7, 9, false, false}, {1, 3, 97, false, true},
        {gAntalUger, 2, 193, false, true}, {1, 3, 96, false, false}, {1, 3, 194, false, false},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(testing::Message() << t.row << "/" << t.dag << "/" << t.slot);
        std::fill(grid.begin(), grid.end(), 0);
        Marker(t.row, t.dag, t.slot);
        EXPECT_EQ(AnyMarked(0, grid.data(), gAntalUger), t.l);
        EXPECT_EQ(AnyMarked(1, grid.data(), gAntalUger), t.l);
        EXPECT_EQ(AnyMarked(2, grid.data(), gAntalUger), t.t);
        // NoneMarked takes the mode last, AnyMarked takes it first. It must be the exact opposite
        // for the same grid.
        EXPECT_EQ(NoneMarked(grid.data(), gAntalUger, 2), !t.t);
    }
    EXPECT_FALSE(AnyMarked(0, nullptr, 5));
    EXPECT_TRUE(NoneMarked(nullptr, 5, 0));
    // The stroke bit alone is no mark.
    std::fill(grid.begin(), grid.end(), kBlokValgt);
    EXPECT_FALSE(AnyMarked(0, grid.data(), gAntalUger));
}

TEST_F(GridTest, TheRunThroughASlot)
{
    // Two runs, 3-5 and 9 alone, with a gap between them for the slots that are not marked.
    for (int s : {3, 4, 5, 9}) Marker(2, 4, s);
    const struct {
        // bredde limits how far back a run may reach: from slot 5 with 2 the start is 4, not 3.
        // From the unmarked slot 7 the search goes back over the gap to the run starting at 3, and
        // forward to the one ending at 9. Before the first mark there is no start, which gives 0,
        // but the end is still found at 5.
        int slot, bredde, start, slut;
    } tilfaelde[] = {{4, 10, 3, 5}, {5, 10, 3, 5}, {3, 10, 3, 5}, {5, 2, 4, 5}, {9, 10, 9, 9},
                     {7, 10, 3, 9}, {2, 10, 0, 5}, {1, 1, 0, 5}};
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.slot);
        EXPECT_EQ(FindMarkStart(t.slot, 2, grid.data(), 4, t.bredde), t.start);
        EXPECT_EQ(FindMarkEnd(t.slot, 2, grid.data(), 4, 288), t.slut);
    }
    // The run goes on to 5, but the last slot given is 4, and the end is held there.
    EXPECT_EQ(FindMarkEnd(4, 2, grid.data(), 4, 4), 4) << "not past the last slot";
    EXPECT_EQ(FindMarkStart(4, gAntalUger + 1, grid.data(), 4, 10), 0) << "beyond the period";
    EXPECT_EQ(FindMarkStart(4, 2, nullptr, 4, 10), 0);
}

TEST(BrikIndLayoutTest, ThePreferredWidthAndThePlace)
{
    BrikIndMaal m;
    m.rammeX = 4;
    m.prikBredde = 300;
    m.listeLayout = 250;
    m.navnKolonne = 12;
    m.switchKnapper = 32;
    // The parts add up to 635, of which 8 is the frame on both sides. The second argument is a
    // ceiling: 5000 leaves the sum as it is, 600 cuts it.
    EXPECT_EQ(BrikIndPrefBredde(m, 5000), 300 + 250 + 12 + 32 + 8 + 33);
    EXPECT_EQ(BrikIndPrefBredde(m, 600), 600);

    const KitRect arbejde{0, 0, 1600, 1000};
    const struct {
        // Centring gives (1600 - 700) / 2 = 450. The second main window is 500 wide, and a centred
        // window of 700 would start at 0, so its left edge 100 is used. In the third case the
        // width is cut to 1600 - 8 = 1592, which leaves 4 on each side.
        KitRect hoved;
        int pref;
        int x, bredde;
    } tilfaelde[] = {
        {{0, 0, 1600, 1000}, 700, 450, 700},     // centred over the main window
        {{100, 0, 600, 800}, 700, 100, 700},     // wider than the main window: at its left edge
        {{-8, -8, 600, 800}, 2000, 4, 1592},     // left edge off screen: centred, cut to the area
    };
    for (const auto& t : tilfaelde) {
        const BrikIndPlads p = PlacerBrikInd(arbejde, t.hoved, 4, t.pref);
        EXPECT_EQ(p.x, t.x);
        EXPECT_EQ(p.bredde, t.bredde);
        EXPECT_EQ(p.y, 40);
        EXPECT_EQ(p.hoejde, 940);
    }
    // Re-centred after a change of the time mode: same top and height.
    const BrikIndPlads c = CentrerBrikInd(KitRect{0, 50, 800, 700}, arbejde, KitRect{200, 0, 1400, 1000});
    // The main window runs from 200 to 1400 with its middle at 800. Half of the window's own width
    // of 800 to the left of that gives 400.
    EXPECT_EQ(c.x, 400);
    EXPECT_EQ(c.y, 50);
    EXPECT_EQ(c.hoejde, 650);
    EXPECT_EQ(c.bredde, 800);
}

TEST(BrikIndLayoutTest, ListsLeftPaneRightPanelBelowButtonsFromTheRight)
{
    BrikIndMaal m;
    m.rammeX = m.rammeY = 4;
    m.titelHoejde = 19;
    m.vScroll = m.hScroll = 16;
    m.prikBredde = 400;
    m.listeLayout = 300;
    m.navnKolonne = 12;
    m.switchKnapper = 32;
    BrikIndStruct b;
    const int bredde = BrikIndPrefBredde(m, 5000), hoejde = 700;
    ASSERT_TRUE(BeregnBrikIndLayout(&b, m, bredde, hoejde));
    // The inner area: the frame on both sides is taken off, and the title bar from the height as
    // well. The rectangles are measured inside it, so the buttons end 4 from these edges.
    const int cw = bredde - 8, ch = hoejde - 8 - 19;
    // From the right: Annuller, Anvend, Ok, the check button, the time button; 80 apart, 70 x 25.
    const int ktl[] = {kKtlAnnuller, kKtlAnvend, kKtlOk, kKtlCheck, kKtlTid};
    for (int i = 0; i < 5; ++i) {
        const KitRect& r = b.rect[ktl[i]];
        EXPECT_EQ(r.right - r.left, 70);
        EXPECT_EQ(r.bottom - r.top, 25);
        // Each button starts 80 further left than the one before and is 70 wide, which leaves 10
        // between them.
        EXPECT_EQ(r.left, b.rect[kKtlAnnuller].left - 80 * i);
        EXPECT_EQ(r.bottom, ch - 4);
    }
    EXPECT_EQ(b.rect[kKtlAnnuller].right, cw - 4);
    // The lists and the pane side by side above the panel, at their preferred widths.
    EXPECT_EQ(b.rect[kKtlListe1].right - b.rect[kKtlListe1].left, 344);
    EXPECT_GE(b.rect[kKtlSkema].right - b.rect[kKtlSkema].left, 400);
    EXPECT_EQ(b.rect[kKtlSkema].right, cw - 4);
    EXPECT_EQ(b.rect[kKtlVScroll].left, b.rect[kKtlListe1].right);
    EXPECT_LT(b.rect[kKtlListe1].bottom, b.rect[kKtlIndhold].top);
    EXPECT_LT(b.rect[kKtlIndhold].bottom, b.rect[kKtlOk].top);
    EXPECT_EQ(b.rect[kKtlOprindeligt].right, 0) << "no second panel for a new event";

    // Narrower: the pane gives way down to 200, then the lists.
    ASSERT_TRUE(BeregnBrikIndLayout(&b, m, 620, 500));
    // The lists keep their 344 and the pane takes the loss: 620 - 8 - 32 - 344 = 236.
    EXPECT_EQ(b.rect[kKtlSkema].right - b.rect[kKtlSkema].left, 620 - 8 - 32 - 344);
    ASSERT_TRUE(BeregnBrikIndLayout(&b, m, 575, 500));
    EXPECT_EQ(b.rect[kKtlSkema].right - b.rect[kKtlSkema].left, 200);
    // At 575 the pane has reached its smallest width, so now the lists shrink: 575 - 8 - 32 - 200
    // = 335 instead of 344.
    EXPECT_EQ(b.rect[kKtlListe1].right - b.rect[kKtlListe1].left, 575 - 8 - 32 - 200);
    // Below 575 x 450 the previous rectangles stay.
    const KitRect foer = b.rect[kKtlSkema];
    // One below each limit in turn with the other side large enough, so both limits are tested
    // separately. The false return tells the caller that the rectangles are still those of the
    // last size that fitted.
    EXPECT_FALSE(BeregnBrikIndLayout(&b, m, 574, 500));
    EXPECT_FALSE(BeregnBrikIndLayout(&b, m, 700, 449));
    EXPECT_EQ(b.rect[kKtlSkema].left, foer.left);
    EXPECT_EQ(b.rect[kKtlSkema].right, foer.right);
    // A correction shows two panels side by side.
    m.korrektion = true;
    ASSERT_TRUE(BeregnBrikIndLayout(&b, m, bredde, hoejde));
    EXPECT_GT(b.rect[kKtlOprindeligt].right, 0);
    EXPECT_LT(b.rect[kKtlOprindeligt].right, b.rect[kKtlIndhold].left);
    EXPECT_EQ(b.rect[kKtlOprindeligt].top, b.rect[kKtlIndhold].top);
}

TEST(BrikIndLayoutTest, ADragIsHeldBetweenTheLimits)
{
    const struct {
        KitRect ind;
        // The number tells which edge or corner is dragged, and only those sides may move. With 8
        // the right side becomes 100 + 575 = 675; with 4 the left becomes 400 - 575 = -175. The
        // limit of 1000 holds for the width alone, so a bottom of 2000 stays. With 6 the width of
        // 300 is left, although it is below the minimum.
        int kant;
        KitRect ud;
    } tilfaelde[] = {
        {{100, 100, 400, 300}, 8, {100, 100, 675, 550}},     // bottom right: the minimum
        {{100, 100, 400, 300}, 4, {-175, -150, 400, 300}},   // top left moves the dragged sides
        {{100, 100, 2000, 2000}, 8, {100, 100, 1100, 2000}}, // the width held at the maximum
        {{100, 100, 400, 300}, 6, {100, 100, 400, 550}},     // the bottom edge changes only the height
    };
    for (const auto& t : tilfaelde) {
        KitRect r = t.ind;
        BegraensBrikIndStoerrelse(&r, t.kant, 1000);
        EXPECT_EQ(r.left, t.ud.left);
        EXPECT_EQ(r.top, t.ud.top);
        EXPECT_EQ(r.right, t.ud.right);
        EXPECT_EQ(r.bottom, t.ud.bottom);
    }
}

class StatusFilterTest : public ::testing::Test {
protected:
    StatusFilterScope filter_;
    void SetUp() override
    {
        // The number comes first in the main title, which is why the titles expected below start
        // with "7 - ".
        gInsNr = 7;
        gSkemaLaast = 0;
        AddWndList(vindue);
    }
    void TearDown() override
    {
        // The handle is a made-up value, so it must leave the window list before other tests send
        // messages to the listed windows.
        RemoveWndList(vindue);
    }
    std::vector<std::string> Titler() const
    {
        std::vector<std::string> t;
        // Message 12 carries the title as a character pointer in lparam. The texts are copied into
        // strings, and each message must have gone to the main window.
        for (const RecordedMsg& m : rec.MessagesOf(12)) {
            EXPECT_EQ(m.wnd, UiRecorder::Handle(UiTarget::Main));
            t.emplace_back(reinterpret_cast<const char*>(m.lparam));
        }
        return t;
    }
    UiRecorder rec;
    UiWnd vindue = reinterpret_cast<UiWnd>(0x6000);
    SettingsScope settings_;
};

TEST_F(StatusFilterTest, WithNoFilterOnNothingChanges)
{
    // 0 tells that no filter was on. Nothing is sent then, so the windows are spared a rebuild.
    EXPECT_EQ(ResetStatusFilter(), 0);
    EXPECT_TRUE(rec.Messages().empty());
}

TEST_F(StatusFilterTest, AFilterEndsWithTheStartsTitleAndARebuild)
{
    const struct {
        const char* navn;
        // Plain function pointers, so each case can carry the code that turns on its own filter
        // and sets the lit row that goes with it.
        void (*taend)();
        const char* titel;
        uint8_t laast;
    } tilfaelde[] = {
        {"events by state", [] { gBegStatusFilter = 2, gTaendtRaekkeS = 3; }, "7 - KARV-skema", 0},
        {"event errors", [] { gBegFejlFilter = 62, gTaendtRaekkeF = 5; }, "7 - KARV-skema", 0},
        {"foreign postings, read-only", [] { gPostFremmedFilter = 100, gTaendtRaekkeB = 4; }, "7 - KARV-skema [LÅST]", 1},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        // Forgets the messages of the case before; otherwise the single rebuild expected below
        // would be counted together with earlier ones.
        rec.Clear();
        // The lock must be set before the filter ends, as the title built then gets its ending
        // from it.
        gSkemaLaast = t.laast;
        t.taend();
        SetMainTitle("KARV-skema - [ Viser kun ' Lokal begivenhed ' i skema+gantkort ]");
        EXPECT_EQ(ResetStatusFilter(), 1);
        EXPECT_FALSE(BegFilterTaendt());
        EXPECT_FALSE(PostFilterTaendt());
        EXPECT_EQ(gTaendtRaekkeS + gTaendtRaekkeF + gTaendtRaekkeB, 0);
        // SetMainTitle above may have sent a title too, so only the last one is compared.
        EXPECT_EQ(Titler().back(), t.titel);
        EXPECT_EQ(gHovedTitel, t.titel);
        const auto genopbyg = rec.MessagesOf(UM_DATA_REBUILD);
        // Exactly one rebuild for the one listed window. The ASSERT also protects the lookup of
        // the first element on the next line.
        ASSERT_EQ(genopbyg.size(), 1u);
        EXPECT_EQ(genopbyg[0].wnd, vindue);
    }
}

}  // namespace
