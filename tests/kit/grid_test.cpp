#include <gtest/gtest.h>

#include "kit/grid.h"

namespace {

// A week axis: lead 2, cells of 10, seven to a group, gap 4 (pitch 76).
const GridMetrics kWeek = {2, 10, 7, 0, 4};
// A list axis: every cell its own group of 13 pixels.
const GridMetrics kList = {0, 13, 1, 0, 0};
// Groups of three with a trail margin and no gap.
const GridMetrics kTrail = {1, 8, 3, 2, 0};

TEST(GridGeometry, CellSpansOfAWeekAxis)
{
    struct Case {
        uint32_t cell;
        int start, end;
    } cases[] = {
        {1, 0, 11}, {2, 12, 21}, {6, 52, 61}, {7, 62, 71},
        {8, 76, 87}, {9, 88, 97}, {14, 138, 147}, {15, 152, 163},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GridCellStart(c.cell, &kWeek), c.start) << "cell " << c.cell;
        EXPECT_EQ(GridCellEnd(c.cell, &kWeek), c.end) << "cell " << c.cell;
    }
    EXPECT_EQ(GridCellStart(0, &kWeek), 0);
    EXPECT_EQ(GridCellEnd(0, &kWeek), 10);  // CellSize, not 0
    EXPECT_EQ(GridCellPitch(&kWeek), 16);
}

TEST(GridGeometry, PixelToCell)
{
    struct Case {
        const GridMetrics* m;
        int x;
        uint32_t cell;
    } cases[] = {
        {&kWeek, 0, 1},   {&kWeek, 1, 1},   {&kWeek, 11, 1},  {&kWeek, 12, 2},
        {&kWeek, 71, 7},  {&kWeek, 72, 7},  {&kWeek, 73, 7},  {&kWeek, 74, 7},
        {&kWeek, 75, 8},  {&kWeek, 76, 8},  {&kWeek, 87, 8},  {&kWeek, 88, 9},
        {&kWeek, 150, 14}, {&kWeek, 151, 15},
        {&kList, 0, 1},   {&kList, 12, 1},  {&kList, 13, 2},  {&kList, 25, 2},  {&kList, 26, 3},
        // trail margin: group of three spans 0-28 (1 + 24 + 2 + 0 = 27 pitch, last pixel 26)
        {&kTrail, 0, 1},  {&kTrail, 8, 1},  {&kTrail, 9, 2},  {&kTrail, 24, 3}, {&kTrail, 26, 3},
        {&kTrail, 27, 4},
    };
    for (const Case& c : cases) EXPECT_EQ(GridCellAt(c.x, c.m), c.cell) << "x " << c.x;

    // Every pixel of a cell maps back to the cell, on every axis above.
    for (const GridMetrics* m : {&kWeek, &kList, &kTrail})
        for (uint32_t n = 1; n <= 30; ++n) {
            EXPECT_EQ(GridCellAt(GridCellStart(n, m), m), n);
            EXPECT_EQ(GridCellAt(GridCellEnd(n, m), m), n);
        }

    const GridMetrics noCells = {2, 0, 7, 0, 4}, noGroups = {2, 10, 0, 0, 4};
    EXPECT_EQ(GridCellAt(40, &noCells), 0u);
    EXPECT_EQ(GridCellAt(40, &noGroups), 0u);
    EXPECT_EQ(GridCellStart(5, &noGroups), 0);
}

TEST(GridGeometry, WideMarginsStayInTheirGroup)
{
    // Trail plus gap larger than a cell: those pixels still count to the group's last cell.
    const GridMetrics m = {0, 5, 2, 9, 8};  // pitch 27
    EXPECT_EQ(GridCellAt(10, &m), 2u);
    EXPECT_EQ(GridCellAt(25, &m), 2u);
    EXPECT_EQ(GridCellAt(26, &m), 3u);
}

TEST(GridGeometry, CellsInRange)
{
    EXPECT_EQ(GridCellsInRange(0, 40, &kList), 0u);
    EXPECT_EQ(GridCellsInRange(13, 0, &kList), 1u);
    EXPECT_EQ(GridCellsInRange(14, 0, &kList), 2u);
    EXPECT_EQ(GridCellsInRange(13, 6, &kList), 2u);
    EXPECT_EQ(GridCellsInRange(76, 0, &kWeek), 8u);  // the gap's last pixel reaches cell 8
    EXPECT_EQ(GridCellsInRange(75, 0, &kWeek), 7u);
}

TEST(GridScrolling, ScrollToCurrent)
{
    struct Case {
        uint32_t count, current;
        int view, offsetIn;
        int offsetOut;
        uint32_t first, visible;
        bool changed;
    } cases[] = {
        // nothing selected, everything fits: back to 0
        {5, 0, 200, 30, 0, 1, 16, true},
        // current below the view: its end meets the view's last pixel
        {100, 20, 65, 0, 195, 16, 5, true},
        // current above the view: its start becomes the offset
        {100, 3, 65, 130, 26, 3, 5, true},
        // current already visible: no change
        {100, 4, 65, 13, 13, 2, 5, false},
        // the view reaches past the last cell: pulled back so the last pixel ends the view
        {10, 9, 52, 100, 78, 7, 4, true},
        // content shorter than the view: 0
        {3, 3, 100, 20, 0, 1, 8, true},
    };
    for (const Case& c : cases) {
        GridScroll s{};
        s.count = c.count;
        s.current = c.current;
        int off = c.offsetIn;
        bool changed = GridScrollToCurrent(&off, &s, c.view, &kList);
        EXPECT_EQ(off, c.offsetOut) << "current " << c.current;
        EXPECT_EQ(s.first, c.first) << "current " << c.current;
        EXPECT_EQ(s.visible, c.visible) << "current " << c.current;
        EXPECT_EQ(changed, c.changed) << "current " << c.current;
    }
}

TEST(GridScrolling, CentreOnCell)
{
    EXPECT_EQ(GridCentreOnCell(100, &kList, 65, 1), 0);
    EXPECT_EQ(GridCentreOnCell(4, &kList, 65, 3), 0);  // all 52 pixels fit
    // cell 50 spans 637-649: (637 + 649) / 2 - 65 / 2 = 643 - 32
    EXPECT_EQ(GridCentreOnCell(100, &kList, 65, 50), 611);
    // a cell as large as the view starts it
    EXPECT_EQ(GridCentreOnCell(100, &kList, 12, 50), 637);
    // near the start the offset never goes below 0
    const GridMetrics wide = {0, 10, 1, 0, 0};
    EXPECT_EQ(GridCentreOnCell(100, &wide, 300, 2), 0);
}

TEST(GridScrolling, ScrollCodes)
{
    const int total = GridCellEnd(100, &kList) + 1;  // 1300
    struct Case {
        unsigned code;
        int high;
        int view, in, out;
    } cases[] = {
        {kScrollLineUp, 0, 65, 0, 0},        // at the top: nothing
        {kScrollLineUp, 0, 65, 26, 13},      // aligned: one cell up
        {kScrollLineUp, 0, 65, 30, 26},      // partly hidden cell: align to its start
        {kScrollLineUp, 0, 65, 5, 0},
        {kScrollLineDown, 0, 65, 0, 13},     // the next cell ends at the view's last pixel
        {kScrollLineDown, 0, 60, 0, 5},      // partly shown cell: shown completely
        {kScrollLineDown, 0, 65, 1234, 1234},  // at the end: nothing
        {kScrollPageUp, 0, 65, 200, 135},
        {kScrollPageUp, 0, 65, 40, 0},
        {kScrollPageUp, 0, 65, 0, 0},
        {kScrollPageDown, 0, 65, 0, 65},
        {kScrollPageDown, 0, 65, 1200, 1234},  // near the end: total - view - 1
        {kScrollThumbTrack, 321, 65, 0, 321},
        {kScrollThumbPosition, 77, 65, 500, 77},
        {8, 0, 65, 500, 500},                 // end scroll: no change
    };
    for (const Case& c : cases) {
        int off = c.in;
        uintptr_t wp = uintptr_t(c.code) | uintptr_t(c.high) << 16;
        bool changed = GridScrollCode(total, c.view, wp, &off, &kList);
        EXPECT_EQ(off, c.out) << "code " << c.code << " from " << c.in;
        EXPECT_EQ(changed, c.in != c.out);
    }
    // content shorter than the view: page down stays at 0
    int off = 0;
    GridScrollCode(40, 65, kScrollPageDown, &off, &kList);
    EXPECT_EQ(off, 0);
}

struct KeyCase {
    unsigned vk;
    int ctrl, alt;
    uint32_t from, to;
};

GridScroll Axis(uint32_t current)
{
    GridScroll s{};
    s.count = 50;
    s.first = 10;
    s.visible = 6;  // cells 10-15 visible
    s.current = current;
    return s;
}

TEST(GridKeys, SelectTable)
{
    const int H = -128;  // held, as the keyboard reports it
    const KeyCase cases[] = {
        // no current cell: the first visible one, and no further on that key
        {kVkDown, 0, 0, 0, 10}, {kVkPageUp, 0, 0, 0, 10}, {kVkLeft, H, 0, 0, 10},
        {kVkHome, 0, 0, 0, 0},
        // plain steps, stopping at both ends
        {kVkDown, 0, 0, 12, 13}, {kVkRight, 0, 0, 12, 13}, {kVkPageDown, 0, 0, 12, 13},
        {kVkUp, 0, 0, 12, 11}, {kVkLeft, 0, 0, 1, 1}, {kVkDown, 0, 0, 50, 50},
        // Alt: to the ends with arrows, Page keys nothing
        {kVkUp, 0, H, 12, 1}, {kVkRight, 0, H, 12, 50}, {kVkPageUp, 0, H, 12, 12},
        // Ctrl: to the first visible, then a page back
        {kVkUp, H, 0, 12, 10}, {kVkUp, H, 0, 10, 5}, {kVkLeft, H, 0, 5, 10},
        // Ctrl: to the last visible, then a page on
        {kVkDown, H, 0, 12, 15}, {kVkDown, H, 0, 15, 20}, {kVkRight, H, 0, 15, 20},
        {kVkPageDown, H, 0, 12, 12},
        {kVkEnd, 0, 0, 12, 12}, {kVkHome, 0, 0, 12, 12},
    };
    for (const KeyCase& c : cases) {
        GridScroll s = Axis(c.from);
        bool moved = GridKeySelectState(c.vk, &s, c.ctrl, c.alt);
        EXPECT_EQ(s.current, c.to) << "vk " << c.vk << " ctrl " << c.ctrl << " alt " << c.alt
                                   << " from " << c.from;
        EXPECT_EQ(moved, c.from != c.to);
    }
    // Ctrl+Up a page back from the first visible cell stops at 1.
    GridScroll top = Axis(6);
    top.first = 6;
    GridKeySelectState(kVkUp, &top, H, 0);
    EXPECT_EQ(top.current, 1u);
    // Ctrl+Down near the end stops at the last cell; an empty axis takes no key.
    GridScroll s = Axis(48);
    s.first = 45;
    s.visible = 8;  // the view reaches past cell 50
    GridKeySelectState(kVkDown, &s, H, 0);
    EXPECT_EQ(s.current, 50u);
    GridScroll empty = Axis(0);
    empty.count = 0;
    EXPECT_FALSE(GridKeySelectState(kVkDown, &empty, 0, 0));
    EXPECT_EQ(empty.current, 0u);
}

TEST(GridKeys, NavigateWithWideStepsAndProbe)
{
    const int H = -1;
    struct Case {
        unsigned vk;
        int ctrl;
        bool wide;
        uint32_t from, to;
    } cases[] = {
        {kVkRight, 0, true, 12, 15}, {kVkLeft, 0, true, 12, 9},
        {kVkLeft, 0, true, 3, 2},   {kVkLeft, 0, true, 1, 1},
        {kVkRight, 0, true, 47, 48}, {kVkRight, 0, true, 50, 50},
        {kVkDown, 0, true, 12, 13},  {kVkRight, 0, false, 12, 13},
        // under Ctrl the page keys step by one, the arrows by pages
        {kVkPageDown, H, false, 12, 13}, {kVkPageUp, H, false, 12, 11},
        {kVkDown, H, true, 12, 15},
    };
    for (const Case& c : cases) {
        GridScroll s = Axis(c.from);
        EXPECT_EQ(GridKeyNavigate(c.vk, &s, c.ctrl, 0, c.wide, false), c.from != c.to);
        EXPECT_EQ(s.current, c.to) << "vk " << c.vk << " from " << c.from;
    }
    // probe: the answer without the move
    GridScroll s = Axis(12);
    EXPECT_TRUE(GridKeyNavigate(kVkDown, &s, 0, 0, false, true));
    EXPECT_EQ(s.current, 12u);
    s.current = 50;
    EXPECT_FALSE(GridKeyNavigate(kVkDown, &s, 0, 0, false, true));
    EXPECT_FALSE(GridKeyNavigate(kVkPageUp, &s, 0, -1, false, true));
    EXPECT_EQ(s.current, 50u);
}

}  // namespace
