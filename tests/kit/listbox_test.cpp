#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/listbox.h"

namespace {

const char* const kTexts[] = {"Lektion", "A-skema", "B-skema", "C-skema", "D-skema", "E-skema",
                              "F-skema", "G-skema", "H-skema", "I-skema"};

// A list of count rows (count x 13 + 2 high when full) in a window of width x height.
LBWS List(uint32_t count, int width, int height, bool withBar = false)
{
    LBWS lb;
    for (uint32_t i = 0; i < count; ++i) LbAddString(&lb, kTexts[i % 10]);
    lb.width = width;
    lb.height = height;
    lb.withScrollBar = withBar ? 1 : 0;
    lb.scrollBarWidth = withBar ? 17 : 0;
    return lb;
}

TEST(ListBox, TheRowUnderTheMouse)
{
    struct Case {
        int offset, y;
        uint32_t row;
    } cases[] = {
        {0, 1, 1}, {0, 13, 1}, {0, 14, 2}, {0, 27, 3}, {13, 1, 2}, {5, 9, 2}, {5, 8, 1}, {26, 40, 6},
    };
    for (const Case& c : cases) {
        LBWS lb = List(10, 100, 80);
        lb.offset = c.offset;
        EXPECT_EQ(LbRowAt(&lb, c.y), c.row) << "offset " << c.offset << " y " << c.y;
    }

    // Below the last row of a short list: that row number becomes current and a click
    // reports its index; the owner checks it against its own rows.
    LBWS shortList = List(3, 100, 145);
    const LbAction move = LbMouseMove(&shortList, 20, 60);
    EXPECT_EQ(move.effects, unsigned(kLbMoveCurrent | kLbTakeCapture));
    uint32_t old = 99;
    ASSERT_TRUE(LbMoveCurrent(&shortList, &old));
    EXPECT_EQ(old, 0u);
    EXPECT_EQ(shortList.current, 5u);
    EXPECT_EQ(LbClick(&shortList, 20, 60).effects, unsigned(kLbChosen | kLbHide | kLbReleaseCapture));
    EXPECT_EQ(LbChosenIndex(&shortList), 4);
}

TEST(ListBox, ScrollOffsets)
{
    // Ten rows: 132 pixels in a list 50 high.
    struct Case {
        int offset, code, pos, expected;
    } cases[] = {
        {0, 0, 0, 0},   {5, 0, 0, 0},     {26, 0, 0, 13},                  // line up, never below 0
        {0, 1, 0, 13},  {70, 1, 0, 83},   {81, 1, 0, 94}, {82, 1, 0, 82},  // line down while below the full height
        {30, 2, 0, 0},  {70, 2, 0, 20},                                    // page up
        {0, 3, 0, 50},  {50, 3, 0, 82},   {82, 3, 0, 82},                  // page down stops at full - height
        {10, 4, 77, 77}, {10, 5, 40, 40}, {10, 8, 0, 10}, {10, 6, 0, 10},  // thumb; other codes
    };
    for (const Case& c : cases) {
        LBWS lb = List(10, 100, 50);
        lb.offset = c.offset;
        EXPECT_EQ(LbScrollOffset(&lb, c.code, c.pos), c.expected) << "offset " << c.offset << " code " << c.code;
    }
    LBWS shortList = List(3, 100, 80);   // 41 pixels of rows in 80
    EXPECT_EQ(LbScrollOffset(&shortList, 3, 0), 0);
    EXPECT_EQ(LbScrollOffset(&shortList, 1, 0), 0);
}

TEST(ListBox, KeysMoveTheCurrentRowAndScrollItIntoView)
{
    constexpr unsigned kUp = 0x26, kDown = 0x28, kEnter = 0x0D, kEsc = 0x1B, kHome = 0x24;
    bool handled = false;

    // Up on row 1 and Down on the last row change nothing.
    LBWS lb = List(4, 100, 80);
    lb.current = lb.nextCurrent = 1;
    EXPECT_EQ(LbKey(&lb, kUp, &handled).effects, unsigned(kLbNone));
    EXPECT_TRUE(handled);
    lb.current = lb.nextCurrent = 4;
    EXPECT_EQ(LbKey(&lb, kDown, &handled).effects, unsigned(kLbNone));
    EXPECT_EQ(lb.current, 4u);

    // Rows 1-3 fill lines 1-39 of a list 41 high: Down from row 3 scrolls one line down, Up
    // back to row 1 scrolls up again.
    LBWS tall = List(10, 100, 41);
    tall.current = tall.nextCurrent = 2;
    LbAction a = LbKey(&tall, kDown, &handled);
    EXPECT_EQ(a.effects, unsigned(kLbMoveCurrent));
    EXPECT_EQ(tall.nextCurrent, 3u);
    tall.current = 3;
    a = LbKey(&tall, kDown, &handled);
    EXPECT_EQ(a.effects, unsigned(kLbMoveCurrent | kLbScroll));
    EXPECT_EQ(a.newOffset, 13);
    tall.current = 4, tall.offset = 13;
    EXPECT_EQ(LbKey(&tall, kUp, &handled).effects, unsigned(kLbMoveCurrent));   // row 3 is in view
    tall.current = 2;
    a = LbKey(&tall, kUp, &handled);
    EXPECT_EQ(a.effects, unsigned(kLbMoveCurrent | kLbScroll));
    EXPECT_EQ(a.newOffset, 0);

    EXPECT_EQ(LbKey(&lb, kEnter, &handled).effects, unsigned(kLbChosen | kLbHide | kLbReleaseCapture));
    EXPECT_EQ(LbKey(&lb, kEsc, &handled).effects, unsigned(kLbHide));
    LbKey(&lb, kHome, &handled);
    EXPECT_FALSE(handled);
}

TEST(ListBox, TheOwnersMessages)
{
    LBWS lb = List(5, 100, 80);
    ASSERT_NE(LbGetString(&lb, 2), nullptr);
    EXPECT_STREQ(*LbGetString(&lb, 2), "A-skema");
    EXPECT_EQ(LbGetString(&lb, 0), nullptr);
    EXPECT_EQ(LbGetString(&lb, 6), nullptr);

    EXPECT_FALSE(LbSetNextCurrent(&lb, 6));
    ASSERT_TRUE(LbSetNextCurrent(&lb, 4));
    uint32_t old = 0;
    ASSERT_TRUE(LbMoveCurrent(&lb, &old));
    EXPECT_FALSE(LbMoveCurrent(&lb, &old));   // already current

    // Deleting an earlier row keeps the current text current; deleting the current row
    // leaves none, and Enter then reports -1.
    ASSERT_TRUE(LbDeleteString(&lb, 1));
    EXPECT_EQ(lb.current, 3u);
    EXPECT_STREQ(*LbGetString(&lb, lb.current), "C-skema");
    EXPECT_FALSE(LbDeleteString(&lb, 5));
    ASSERT_TRUE(LbDeleteString(&lb, 3));
    EXPECT_EQ(lb.current, 0u);
    EXPECT_EQ(LbCount(&lb), 3u);
    EXPECT_STREQ(*LbGetString(&lb, 3), "D-skema");
    EXPECT_EQ(LbChosenIndex(&lb), -1);
    EXPECT_EQ(LbFullHeight(&lb), 3 * 13 + 2);
}

TEST(ListBox, MouseAreasWithAScrollBar)
{
    // 100 wide with a bar of 17: rows at columns 1-81, the bar at 83-99.
    LBWS lb = List(10, 100, 60, true);
    struct Case {
        int x, y;
        LbArea area;
    } cases[] = {
        {1, 1, LbArea::Rows},        {81, 58, LbArea::Rows},   {82, 10, LbArea::Outside},
        {83, 10, LbArea::ScrollBar}, {99, 58, LbArea::ScrollBar}, {100, 10, LbArea::Outside},
        {0, 10, LbArea::Outside},    {40, 0, LbArea::Outside}, {40, 59, LbArea::Outside},
        {-30, 10, LbArea::Outside},  {40, 200, LbArea::Outside},
    };
    for (const Case& c : cases) EXPECT_EQ(LbHitTest(&lb, c.x, c.y), c.area) << c.x << "," << c.y;

    EXPECT_EQ(LbMouseMove(&lb, 90, 10).effects, unsigned(kLbReleaseCapture));
    EXPECT_EQ(LbMouseMove(&lb, 40, -5).effects, unsigned(kLbNone));
    EXPECT_EQ(LbClick(&lb, 90, 10).effects, unsigned(kLbReleaseCapture));
    EXPECT_EQ(LbClick(&lb, 40, -5).effects, unsigned(kLbHide | kLbReleaseCapture));
    EXPECT_EQ(LbFocusLost().effects, unsigned(kLbHide | kLbReleaseCapture));

    // Rows partly inside the frame are repainted; rows wholly outside are not.
    lb.offset = 20;
    EXPECT_FALSE(LbRowVisible(&lb, 1));   // lines -19 .. -7
    EXPECT_TRUE(LbRowVisible(&lb, 2));    // lines -6 .. 6
    EXPECT_TRUE(LbRowVisible(&lb, 6));    // lines 46 .. 58
    EXPECT_FALSE(LbRowVisible(&lb, 7));   // from line 59, the frame
    EXPECT_FALSE(LbRowVisible(&lb, 0));
}

}  // namespace
