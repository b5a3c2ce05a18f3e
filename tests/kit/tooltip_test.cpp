/*
 * Checks how a tip's text is split into lines, where its box goes near the bounds, and how the
 * toolbar's tips are stored and fetched. The first two parts are tables of plain values, with no
 * window made. The last one works on the global list behind gToolbarTips, so its steps build on
 * each other and it empties the list at the end.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "kit/tooltip.h"
#include "resources/karv_res.h"

namespace {

TEST(Tooltip, LinesAndTheLongestLine)
{
    // A trailing line break counts as one more, empty line, and an empty text is still one line.
    struct Case {
        const char* text;
        int count;
        const char* longest;
    } cases[] = {
        {"Gem data", 1, "Gem data"},
        {"Akt\nMedarbejdere\nLok", 3, "Medarbejdere"},
        {"ab\ncd", 2, "ab"},   // equal lengths: the first
        {"Rolle\n", 2, "Rolle"},
        {"", 1, ""},
    };
    for (const Case& c : cases) {
        const TipLines t = TooltipLines(c.text);
        EXPECT_EQ(t.count, c.count) << c.text;
        EXPECT_EQ(t.longest, c.longest) << c.text;
    }
}

TEST(Tooltip, PlacementNearTheBounds)
{
    const TipBounds b{0, 0, 800, 600};
    // The box is the text plus 5 each way: 695 + 105 = 800 still fits, while 696 gives 801 and
    // moves to 696 - 115 = 581.
    struct Case {
        int x, y, w, h, shift;
        TipPlace place;
    } cases[] = {
        {100, 100, 100, 30, 10, {100, 100, 105, 35}},
        {695, 565, 100, 30, 10, {695, 565, 105, 35}},   // just fits: no jump
        {696, 100, 100, 30, 10, {581, 100, 105, 35}},   // right: left by width + shift + 5
        {100, 566, 100, 30, 10, {100, 514, 105, 35}},   // bottom: up by height + 22
        {750, 590, 100, 30, 0, {645, 538, 105, 35}},    // both
        {50, 100, 790, 13, 10, {0, 100, 795, 18}},      // never left of the left bound
    };
    for (const Case& c : cases) {
        const TipPlace p = TooltipPlace(c.x, c.y, c.w, c.h, c.shift, b);
        EXPECT_EQ(p.x, c.place.x) << c.x << "," << c.y;
        EXPECT_EQ(p.y, c.place.y) << c.x << "," << c.y;
        EXPECT_EQ(p.width, c.place.width);
        EXPECT_EQ(p.height, c.place.height);
    }
    // Bounds of a main window away from the screen's origin.
    const TipPlace p = TooltipPlace(300, 300, 100, 13, 0, TipBounds{200, 150, 380, 500});
    // 300 + 105 passes the right bound 380; the jump gives 195, which the left bound raises to
    // 200.
    EXPECT_EQ(p.x, 200);
}

TEST(Tooltip, ToolbarTips)
{
    ToolbarAddTip(IDM_GEM_DATA, "Gem data");
    ToolbarAddTip(IDM_ARRANGER_KASKADE, "Arranger i kaskade");
    ToolbarAddTip(IDM_GEM_DATA, "Anden tekst");   // a command keeps its first tip
    ASSERT_NE(gToolbarTips, nullptr);
    EXPECT_EQ(gToolbarTips->cmd, IDM_ARRANGER_KASKADE);   // newest first
    EXPECT_STREQ(ToolbarTip(IDM_GEM_DATA), "Gem data");
    EXPECT_EQ(ToolbarTip(IDM_ARRANGER_HORISONTALT), nullptr);

    char buf[80];
    // The fill shows whether a failed copy wrote anything.
    std::memset(buf, 'x', sizeof buf);
    EXPECT_FALSE(ToolbarTipCopy(IDM_ARRANGER_HORISONTALT, buf, sizeof buf));
    EXPECT_EQ(buf[0], 'x');   // no tip, no text
    ASSERT_TRUE(ToolbarTipCopy(IDM_ARRANGER_KASKADE, buf, sizeof buf));
    EXPECT_STREQ(buf, "Arranger i kaskade");
    // Room for eight characters and the terminator: a longer tip is cut, yet the copy still
    // succeeds.
    char small[9];
    ASSERT_TRUE(ToolbarTipCopy(IDM_ARRANGER_KASKADE, small, sizeof small));
    EXPECT_STREQ(small, "Arranger");

    FreeToolbarTips();
    EXPECT_EQ(gToolbarTips, nullptr);
    EXPECT_EQ(ToolbarTip(IDM_GEM_DATA), nullptr);
}

}  // namespace
