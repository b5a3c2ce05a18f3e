/*
 * Checks how windows are cascaded, tiled, limited while sized, snapped to each other and centred,
 * without any real window. The fixture swaps in a front end whose windows answer a preferred size
 * and window services that record placements and hand out made-up rectangles. Tests open numbered
 * windows, call the arranging function and compare the recorded placements, in order, with worked
 * numbers. The window list, front end and snap grid are shared by the process, so the fixture
 * clears or restores them after each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "kit/arrange.h"
#include "kit/services.h"
#include "kit/wndlist.h"
#include "platform/messages.h"
#include "support/recorder.h"

namespace {

// Makes a handle out of a number. No window stands behind it, so it serves only as an identity to
// compare and look up.
UiWnd W(intptr_t n) { return reinterpret_cast<UiWnd>(n); }

// One recorded PlaceWnd call. Equality lets whole lists be compared, and the stream operator makes
// a failed comparison readable.
struct Placed {
    UiWnd w;
    int x, y, width, height;
    bool operator==(const Placed& o) const
    {
        return w == o.w && x == o.x && y == o.y && width == o.width && height == o.height;
    }
};
std::ostream& operator<<(std::ostream& os, const Placed& p)
{
    return os << p.w << " @" << p.x << "," << p.y << " " << p.width << "x" << p.height;
}

// Placements in the order they were made; the tests rely on that order.
std::vector<Placed> gPlaced;
// Screen rectangles by window. A window without an entry makes WndScreenRect fail.
std::map<UiWnd, KitRect> gRects;

// Windows that answer a preferred size of what they are offered, but at most 500 x 400.
intptr_t PrefSend(UiWnd, unsigned msg, uintptr_t wp, intptr_t)
{
    // wp is the size offered: 300 is taken whole, 800 becomes 500. Expected sizes in the tests
    // below come from this cap.
    if (msg == UM_PREF_WIDTH) return intptr_t(wp < 500 ? wp : 500);
    if (msg == UM_PREF_HEIGHT) return intptr_t(wp < 400 ? wp : 400);
    return 0;
}

// Puts the fakes in place around each test. The services and metrics are put in place by scope
// members, while the front end is exchanged by hand in SetUp and TearDown.
struct ArrangeTest : ::testing::Test {
    FrontEnd fe{};
    const FrontEnd* prev = nullptr;
    KitMetricsScope metrics_;
    ServiceScope<KitWindowServices> vinduer_{[](KitWindowServices& s) {
        s.PlaceWnd = [](UiWnd w, int x, int y, int cx, int cy) { gPlaced.push_back({w, x, y, cx, cy}); };
        s.WndScreenRect = [](UiWnd w, KitRect* r) {
            if (!gRects.count(w)) return false;
            *r = gRects[w];
            return true;
        };
    }};
    void SetUp() override
    {
        // Starts from a copy of the current front end, so only send differs from it.
        fe = *CurrentFrontEnd();
        fe.send = PrefSend;
        prev = SetFrontEnd(&fe);
        gPlaced.clear();
        gRects.clear();
        // Fixed here because the cascade's step depends on it: the tests expect 22 for a caption
        // of 19.
        gKitMetrics.cyCaption = 19;
    }
    void TearDown() override
    {
        while (TopWnd()) RemoveWndList(TopWnd());
        // fe is a member of the test, so the earlier front end must be back before the test object
        // goes away.
        SetFrontEnd(prev);
        FreeSnapGrid();
    }
    void Open(int n)
    {
        for (int i = 1; i <= n; ++i) AddWndList(W(i));  // W(1) is the least recent
    }
};

TEST_F(ArrangeTest, CascadeFromTheLeastRecentWindow)
{
    Open(3);
    // The right and bottom edges are inclusive: 809 - 10 + 1 = 800. Places are expected relative
    // to the desktop's corner, so the first window is at 0,0 and not 10,20.
    CascadeWnds(10, 20, 809, 619);  // 800 x 600
    EXPECT_EQ(gPlaced, (std::vector<Placed>{
                           {W(1), 0, 0, 500, 400}, {W(2), 22, 22, 500, 400}, {W(3), 44, 44, 500, 400}}));
}

TEST_F(ArrangeTest, CascadeWrapsOnASmallDesktop)
{
    Open(12);
    // The step after 132 would be 154, leaving 300 - 154 = 146. So seven windows fit before the
    // wrap, and the other five start over from 0.
    CascadeWnds(0, 0, 299, 399);  // 300 wide: after x = 132 the next step would leave < 150
    ASSERT_EQ(gPlaced.size(), 12u);
    std::vector<int> xs;
    for (const Placed& p : gPlaced) {
        xs.push_back(p.x);
        EXPECT_EQ(p.x, p.y);
        EXPECT_EQ(p.width, 300 - p.x);  // offered the room to the right edge
    }
    EXPECT_EQ(xs, (std::vector<int>{0, 22, 44, 66, 88, 110, 132, 0, 22, 44, 66, 88}));

    // The exact limit: 150 leaves 150 and stays, 151 leaves 149 and goes back to 0.
    int x = 150, y = 0;
    WrapCascadePos(&y, &x, 0, 0, 299, 399);
    EXPECT_EQ(x, 150);
    x = 151;
    WrapCascadePos(&y, &x, 0, 0, 299, 399);
    EXPECT_EQ(x, 0);
}

TEST_F(ArrangeTest, TileCellsTable)
{
    // In each case fuller is rows + 1, the window count of a column that takes one extra: five
    // windows in two columns make 2 on the left and 3 on the right. Cells fill from the bottom
    // right. Where columns overlap, the room beyond one window is shared out: (400 - 150) / 2
    // gives steps of 125.
    struct Case {
        const char* what;
        int count, width, height, columns, rows, fuller;
        std::vector<std::vector<int>> cells;  // x, y, width, height in filling order
    } cases[] = {
        {"five in two columns: the right one holds three", 5, 800, 600, 2, 2, 3,
         {{400, 400, 400, 200}, {400, 200, 400, 200}, {400, 0, 400, 200},
          {0, 300, 400, 300}, {0, 0, 400, 300}}},
        {"remainders go to the right column and the bottom row", 2, 801, 601, 1, 2, 3,
         {{0, 300, 801, 301}, {0, 0, 801, 300}}},
        {"narrow desktop: columns of 150 overlap", 3, 400, 600, 3, 1, 2,
         {{250, 0, 150, 600}, {125, 0, 150, 600}, {0, 0, 150, 600}}},
        {"overlap with a remainder still ends at 0", 4, 401, 600, 4, 1, 2,
         {{251, 0, 150, 600}, {168, 0, 150, 600}, {84, 0, 150, 600}, {0, 0, 150, 600}}},
        {"low desktop: rows of 100 overlap", 3, 600, 250, 1, 3, 4,
         {{0, 150, 600, 100}, {0, 75, 600, 100}, {0, 0, 600, 100}}},
        {"desktop smaller than one window", 1, 100, 50, 1, 1, 2, {{0, 0, 150, 100}}},
        {"no windows", 0, 800, 600, 1, 0, 1, {}},
    };
    for (const Case& c : cases) {
        std::vector<TileCell> got = TileCells(c.count, c.width, c.height, c.columns, c.rows, c.fuller);
        std::vector<std::vector<int>> v;
        // Turned into plain numbers so that a failure prints the cells.
        for (const TileCell& t : got) v.push_back({t.x, t.y, t.width, t.height});
        EXPECT_EQ(v, c.cells) << c.what;
    }
}

TEST_F(ArrangeTest, TilingDirections)
{
    Open(5);
    TileWndsHorizontal(0, 0, 799, 599);
    ASSERT_EQ(gPlaced.size(), 5u);
    // The same cells as the first row of the table above, here reached through the window list:
    // the least recent window gets the bottom right one.
    EXPECT_EQ(gPlaced[0], (Placed{W(1), 400, 400, 400, 200}));
    EXPECT_EQ(gPlaced[4], (Placed{W(5), 0, 0, 400, 300}));

    // three windows: one column of three rows, or three columns of one row
    while (TopWnd()) RemoveWndList(TopWnd());
    Open(3);
    gPlaced.clear();
    // Each window is offered 900 x 200 and takes 500 x 200, so its place follows the cell but its
    // width the preference.
    TileWndsHorizontal(0, 0, 899, 599);
    EXPECT_EQ(gPlaced, (std::vector<Placed>{{W(1), 0, 400, 500, 200}, {W(2), 0, 200, 500, 200},
                                            {W(3), 0, 0, 500, 200}}));
    gPlaced.clear();
    // Now each is offered 300 x 600 and takes 300 x 400.
    TileWndsVertical(0, 0, 899, 599);
    EXPECT_EQ(gPlaced, (std::vector<Placed>{{W(1), 600, 0, 300, 400}, {W(2), 300, 0, 300, 400},
                                            {W(3), 0, 0, 300, 400}}));
    // nothing open: nothing happens (and nothing divides by zero)
    while (TopWnd()) RemoveWndList(TopWnd());
    gPlaced.clear();
    TileWndsHorizontal(0, 0, 99, 49);
    TileWndsVertical(0, 0, 99, 49);
    EXPECT_TRUE(gPlaced.empty());
    // one window on a desktop too small for it
    Open(1);
    TileWndsVertical(0, 0, 99, 49);
    EXPECT_EQ(gPlaced, (std::vector<Placed>{{W(1), 0, 0, 150, 100}}));
}

TEST(Arrange, ClampSizingRect)
{
    // The edge numbers are those Windows sends with WM_SIZING: 1 left, 2 right, 3 top, 6 bottom,
    // and the corners 4, 5, 7 and 8. The side opposite the dragged one must stay put: from the
    // left, 100..180 is raised to 150 wide by moving left to 180 - 150 = 30.
    struct Case {
        int edge;
        KitRect in, out;
    } cases[] = {
        {2, {100, 100, 900, 300}, {100, 100, 600, 300}},  // right edge: cut to 500 wide
        {1, {100, 100, 900, 300}, {400, 100, 900, 300}},  // left edge: the right stays
        {1, {100, 100, 180, 300}, {30, 100, 180, 300}},   // left edge past the minimum
        {8, {0, 0, 100, 50}, {0, 0, 150, 100}},           // bottom-right: both raised
        {4, {0, 0, 100, 50}, {-50, -50, 100, 50}},        // top-left: both from the top-left
        {3, {0, 0, 100, 500}, {0, 100, 100, 500}},        // top edge: width untouched
        {6, {0, 0, 900, 500}, {0, 0, 900, 400}},
        {5, {0, 0, 900, 50}, {0, -50, 500, 50}},          // top-right
        {7, {0, 0, 90, 450}, {-60, 0, 90, 400}},          // bottom-left
    };
    for (const Case& c : cases) {
        KitRect r = c.in;
        // At most 500 x 400 and at least 150 x 100.
        ClampSizingRect(&r, 500, 400, c.edge, 150, 100);
        EXPECT_EQ(r.left, c.out.left) << "edge " << c.edge;
        EXPECT_EQ(r.top, c.out.top) << "edge " << c.edge;
        EXPECT_EQ(r.right, c.out.right) << "edge " << c.edge;
        EXPECT_EQ(r.bottom, c.out.bottom) << "edge " << c.edge;
    }
}

TEST_F(ArrangeTest, SnapGridFromHostAndOtherWindows)
{
    const UiWnd host = W(100);
    gRects[host] = {0, 0, 1000, 800};
    gRects[W(1)] = {300, 200, 500, 400};
    gRects[W(2)] = {100, 110, 250, 600};  // the moving one
    gRects[W(3)] = {520, 50, 900, 150};
    Open(3);
    // The moving window's own edges (100 and 250, 110 and 600) must stay out, or it would snap to
    // where it already is. The grids come out sorted.
    BuildSnapGrid(host, W(2));
    EXPECT_EQ(xGrid, (std::vector<int>{0, 300, 500, 520, 900, 1000}));
    EXPECT_EQ(yGrid, (std::vector<int>{0, 50, 150, 200, 400, 800}));

    // An edge catches within 10, inclusive: 310 goes to 300 while 311 stays. A value that does not
    // snap must be left unchanged.
    struct Case {
        int in, out;
        bool snapped;
    } xs[] = {
        {305, 300, true}, {290, 300, true}, {289, 289, false}, {310, 300, true},
        {311, 311, false}, {510, 520, true},  // 500 and 520 equally far: the larger wins
        {509, 500, true}, {1012, 1012, false}, {1010, 1000, true}, {-10, 0, true},
    };
    for (const Case& c : xs) {
        int v = c.in;
        EXPECT_EQ(SnapToXGrid(&v), c.snapped) << c.in;
        EXPECT_EQ(v, c.out) << c.in;
    }
    int y = 141;
    EXPECT_TRUE(SnapToYGrid(&y));
    EXPECT_EQ(y, 150);

    // With the grid freed, even 300, an exact edge before, no longer snaps.
    FreeSnapGrid();
    int v = 300;
    EXPECT_FALSE(SnapToXGrid(&v));
    EXPECT_FALSE(SnapToYGrid(&v));
}

TEST(Arrange, ForwardSwtSelect)
{
    UiRecorder rec;
    // With 0 as the fourth argument the call does not apply, even when asked to execute.
    EXPECT_EQ(ForwardSwtSelect(W(7), 201, 0, 0, kKeyExecute), 0);
    EXPECT_EQ(ForwardSwtSelect(W(7), 201, 0, 1, 1), 1);  // probe: applies, nothing sent
    // Covers both calls above, so it must come before the one that really sends.
    EXPECT_TRUE(rec.Messages().empty());
    EXPECT_EQ(ForwardSwtSelect(W(7), 201, 0, 1, kKeyExecute), 1);
    ASSERT_EQ(rec.MessagesOf(UM_SWT_SELECT).size(), 1u);
    EXPECT_EQ(rec.MessagesOf(UM_SWT_SELECT)[0].wnd, W(7));
    EXPECT_EQ(rec.MessagesOf(UM_SWT_SELECT)[0].wparam, 201u);
}

TEST(Arrange, CenteredOverAWindowOrTheScreen)
{
    // x is moved by 4 and then rounded down to a multiple of 8, also below zero: (300 - 510) / 2 +
    // 4 = -101 gives -104. y is centred without rounding.
    const struct {
        KitRect over;
        int w, h;
        int x, y;
    } cases[] = {
        {{0, 0, 1024, 768}, 400, 300, 312, 234},     // (624 / 2 + 4) = 316 -> 312
        {{100, 50, 500, 450}, 200, 100, 200, 200},   // 100 + 100 + 4 = 204 -> 200
        {{0, 0, 300, 200}, 500, 300, -96, -50},      // wider than the screen
        {{0, 0, 300, 200}, 510, 300, -104, -50},     // -101 rounds down
        {{10, 10, 11, 11}, 1, 1, 8, 10},
    };
    for (const auto& c : cases) {
        int x = 0, y = 0;
        CenterWindowPos(c.over, c.w, c.h, &x, &y);
        EXPECT_EQ(x, c.x) << c.over.left << "," << c.w;
        EXPECT_EQ(y, c.y) << c.over.top << "," << c.h;
    }
}

}  // namespace
