#include <gtest/gtest.h>

#include "kit/tabstrip.h"

namespace {

const char* const kEventTabs[] = {"&Aktiviteter", "&Fag", "&Medarbejdere", "&Lokaler", "&Ringetider"};

// Three tabs whose texts measure 40, 20 and 30: positions 0, 54, 88, 132.
TabWS Strip()
{
    TabWS t;
    const int widths[] = {40, 20, 30};
    TabInit(&t, 3, kEventTabs, widths);
    return t;
}

TEST(TabStrip, PositionsAndHitTest)
{
    TabWS t = Strip();
    ASSERT_EQ(t.positions.size(), 4u);
    EXPECT_EQ(t.positions[1], 54);
    EXPECT_EQ(t.positions[3], 132);
    EXPECT_EQ(t.selected, 0u);

    struct Case {
        int x, y, tab;
    } cases[] = {
        {10, 1, -1},  {10, 2, 0},  {55, 5, 0},  {56, 5, 1},   // a tab reaches 2 pixels into the next
        {89, 5, 1},   {90, 5, 2},  {133, 5, 2}, {500, 5, 2},  // right of the last tab: the last
    };
    for (const Case& c : cases) EXPECT_EQ(TabHitTest(&t, c.x, c.y), c.tab) << c.x << "," << c.y;
    TabWS none;
    TabInit(&none, 0, kEventTabs, nullptr);
    EXPECT_EQ(TabHitTest(&none, 5, 5), -1);
}

TEST(TabStrip, SelectEnableAndDisable)
{
    TabWS t = Strip();
    TabSelect(&t, 2);
    EXPECT_EQ(t.selected, 2u);

    // Disabling the selected tab leaves none selected (the count).
    EXPECT_TRUE(TabDisable(&t, 2));
    EXPECT_EQ(t.selected, 3u);
    EXPECT_FALSE(TabDisable(&t, 2));
    EXPECT_FALSE(TabIsEnabled(&t, 2));

    // Selecting a disabled or missing tab selects none.
    TabSelect(&t, 1);
    EXPECT_EQ(t.selected, 1u);
    TabSelect(&t, 2);
    EXPECT_EQ(t.selected, 3u);
    TabSelect(&t, 1);
    TabSelect(&t, 7);
    EXPECT_EQ(t.selected, 3u);

    EXPECT_FALSE(TabEnable(&t, 0));   // already enabled
    EXPECT_FALSE(TabEnable(&t, 3));   // missing
    EXPECT_FALSE(TabDisable(&t, uintptr_t(-1)));
    EXPECT_TRUE(TabEnable(&t, 2));
    EXPECT_TRUE(TabIsEnabled(&t, 2));
    EXPECT_FALSE(TabIsEnabled(&t, 3));
}

TEST(TabStrip, TextColoursOfTheFirstFourTabs)
{
    struct Case {
        int tab;
        const char* text;
        int colour;
    } cases[] = {
        {0, "&Aktiviteter", 7},  {1, "&Fag", 13},      {2, "&Medarbejdere", 8}, {3, "&Lokaler", 10},
        {3, "Lo&kaler", 10},     {0, "AKTI", 7},       {1, "Skole&fag", 13},
        {1, "&Aktiviteter", kTabButtonText},            // each tab has its own word
        {4, "&Ringetider", kTabButtonText},  {4, "&Aktiviteter", kTabButtonText},
        {2, "&Dag", kTabButtonText},
    };
    for (const Case& c : cases) EXPECT_EQ(TabTextColour(c.tab, c.text), c.colour) << c.tab << " " << c.text;
}

}  // namespace
