#include <gtest/gtest.h>

#include <vector>

#include "kit/liste.h"

namespace {

TEST(Liste, ScrollingInWholeRows)
{
    // Ten rows (110 pixels) in four visible rows (44).
    std::vector<uint32_t> recs(10, 1);
    struct Case {
        int offset, code, pos, expected;
    } cases[] = {
        {0, 0, 0, 0},   {16, 0, 0, 11},  {11, 0, 0, 0},   {60, 0, 0, 55},   // line up to the boundary above
        {0, 1, 0, 11},  {5, 1, 0, 11},   {55, 1, 0, 66},  {66, 1, 0, 66},   // line down while rows remain
        {30, 2, 0, 0},  {60, 2, 0, 16},                                     // page up
        {0, 3, 0, 44},  {44, 3, 0, 66},  {66, 3, 0, 66},                    // page down to the last full page
        {20, 4, 33, 33}, {20, 5, 7, 7},  {20, 8, 0, 20},
    };
    for (const Case& c : cases) {
        LISTEWS l;
        l.rows.recs = &recs;
        ListeSetVisibleRows(&l, 4);
        l.offset = c.offset;
        EXPECT_EQ(ListeScrollOffset(&l, c.code, c.pos), c.expected) << "offset " << c.offset << " code " << c.code;
    }
}

TEST(Liste, TheScrollBarFollowsTheRowCountAtEachPaint)
{
    std::vector<uint32_t> recs = {4, 5, 6};
    LISTEWS l;
    l.kind = 'K';
    l.rows.recs = &recs;
    ListeSetVisibleRows(&l, 4);
    EXPECT_EQ(l.height, 44);
    EXPECT_EQ(ListeCheckScrollBar(&l), ListeBar::Keep);   // fewer rows than visible: none

    recs.insert(recs.end(), {7, 8, 9});
    EXPECT_EQ(ListeRowCount(&l), 6u);
    EXPECT_EQ(ListeCheckScrollBar(&l), ListeBar::Create);
    l.scrollBar = reinterpret_cast<KitWnd>(&l);   // made by the window
    EXPECT_EQ(ListeCheckScrollBar(&l), ListeBar::Keep);

    l.offset = 22;
    recs.resize(2);
    EXPECT_EQ(ListeCheckScrollBar(&l), ListeBar::Destroy);
    EXPECT_EQ(l.offset, 0);

    // A list made again with an old offset from which every row fits starts at the top.
    recs.assign(6, 1);
    l.scrollBar = nullptr;
    l.offset = 33;
    EXPECT_EQ(ListeCheckScrollBar(&l), ListeBar::Create);
    EXPECT_EQ(l.offset, 0);
    l.scrollBar = nullptr;
    l.offset = 11;
    EXPECT_EQ(ListeCheckScrollBar(&l), ListeBar::Create);
    EXPECT_EQ(l.offset, 11);

    // Remark lists count their lines.
    std::vector<std::string> lines = {"Husk", "Kaffe"};
    LISTEWS r;
    r.kind = '-';
    r.rows.lines = &lines;
    EXPECT_EQ(ListeRowCount(&r), 2u);
}

TEST(Liste, VisibleRowsAndStaffValues)
{
    std::vector<uint32_t> recs = {3, 4, 5};
    std::vector<float> beregn = {1.5f, 2.25f, 0.0f};
    std::vector<float> minutes = {-1.0f, 45.0f, 0.0f};
    std::vector<uint8_t> origins = {1, 3, 0};
    LISTEWS l;
    l.kind = 'M';
    l.staff = 1;
    l.rows.recs = &recs;
    l.rows.beregn = &beregn;
    l.rows.minutes = &minutes;
    l.rows.origins = &origins;
    ListeSetVisibleRows(&l, 2);

    // Minutes of -1 show the computed hours instead.
    const struct {
        uint32_t row;
        float value;
        uint8_t colour;
        char origin;
    } cases[] = {{0, 1.5f, 16, 'A'}, {1, 45.0f, 8, 'C'}, {2, 0.0f, 8, '@'}};
    for (const auto& c : cases) {
        const ListeStaffValue v = ListeStaffValueOf(&l, c.row);
        EXPECT_EQ(v.value, c.value) << c.row;
        EXPECT_EQ(v.colour, c.colour) << c.row;
        EXPECT_EQ(ListeOriginLetter(&l, c.row), c.origin) << c.row;
    }

    int32_t first = -1, last = -1;
    ListeVisibleRange(&l, &first, &last);
    EXPECT_EQ(first * 100 + last, 1);
    l.offset = 5;   // half a row scrolled: rows 0-2 are partly in view
    ListeVisibleRange(&l, &first, &last);
    EXPECT_EQ(first * 100 + last, 2);
    l.offset = 11;
    ListeVisibleRange(&l, &first, &last);
    EXPECT_EQ(first * 100 + last, 102);
}

TEST(Liste, ASingleCellShowsItsRecordOrItsText)
{
    uint32_t rec = 4;
    SOLOWS s;
    EXPECT_FALSE(SoloShowsRecord(&s));
    s.kind = 'U';
    EXPECT_FALSE(SoloShowsRecord(&s));
    s.rec = &rec;
    EXPECT_TRUE(SoloShowsRecord(&s));
    s.kind = ' ';
    EXPECT_FALSE(SoloShowsRecord(&s));
}

}  // namespace
