// The pane of common subjects and students without its window: the keys, the cell texts and
// colours, the captions and the sizes.
#include "planning/planfelpane.h"

#include <gtest/gtest.h>

#include "kit/switchfield.h"
#include "store/tally/tally_fixture.h"

namespace {

using talfix::Ny;

// Exercises the pane's logic as plain function calls, with no window open. Key events are built as
// records, asked about through PlanFelKeyQuery and then run through PlanFelKeyCommand, whose
// action, current row and employment number are compared with a table. Colours, captions and sizes
// are checked against fixed numbers. The cell texts look up stored records, so that test alone
// runs on the tally fixture and parses a layout line first.
KeyRec Tast(int vk, int message = kWmKeyDown, int ctrl = 0, int alt = 0)
{
    KeyRec k{};
    k.Key = vk;
    k.Message = message;
    k.Ctrl = ctrl;
    k.Alt = alt;
    return k;
}

TEST(PlanFelKeys, EachKeyAppliesAndDoesItsPart)
{
    FelWS ws;
    // Current rows count from 1, so current 2 is {4, 2, 9}, the one row with an employment; this
    // is why 'M' yields Tildel and 9 there but Intet on row 1.
    ws.FelObjTab = {{4, 1, 0}, {4, 2, 9}, {5, 0, 0}};
    struct Tilfaelde {
        int vk, message, alt;
        uint32_t current;
        bool gaelder;
        PlanFelGoer goer;
        uint32_t efter, anfo;
    };
    // 0x66 and 0x6D are the lower-case codes of F and M and must act like the capitals. The last
    // two cases do not apply, yet they are still run as commands and must leave the row alone.
    const Tilfaelde kTilfaelde[] = {
        {int(kVkDown), kWmKeyDown, 0, 1, true, PlanFelGoer::Flyttet, 2, 0},
        {int(kVkUp), kWmKeyDown, 0, 1, true, PlanFelGoer::Intet, 1, 0},   // at the top already
        {int(kVkRight), kWmKeyDown, 0, 2, true, PlanFelGoer::Flyttet, 3, 0},
        {int(kVkPageDown), kWmKeyDown, 0, 3, true, PlanFelGoer::Intet, 3, 0},
        {int(kVkUp), kWmKeyDown, -1, 3, true, PlanFelGoer::Flyttet, 1, 0},   // Alt: to the first row
        {'F', kWmKeyDown, 0, 2, true, PlanFelGoer::TilPlan, 2, 0},
        {0x66, kWmKeyDown, 0, 2, true, PlanFelGoer::TilPlan, 2, 0},
        {'M', kWmKeyDown, 0, 2, true, PlanFelGoer::Tildel, 2, 9},
        {0x6D, kWmSysKeyDown, 0, 2, true, PlanFelGoer::Tildel, 2, 9},
        {'M', kWmKeyDown, 0, 1, true, PlanFelGoer::Intet, 1, 0},   // a row without a teacher
        {'M', kWmKeyDown, 0, 0, true, PlanFelGoer::Intet, 0, 0},   // no current row
        {kVkApps, kWmKeyDown, 0, 2, true, PlanFelGoer::Genveje, 2, 0},
        {kVkF4, kWmKeyDown, 0, 2, true, PlanFelGoer::Luk, 2, 0},
        {kVkF4, int(UM_SHORTCUT_KEY), 0, 2, true, PlanFelGoer::Luk, 2, 0},
        {kVkReturn, kWmKeyDown, 0, 2, false, PlanFelGoer::Intet, 2, 0},
        {'F', kWmKeyUp, 0, 2, false, PlanFelGoer::Intet, 2, 0},
    };
    for (const Tilfaelde& t : kTilfaelde) {
        SCOPED_TRACE(testing::Message() << "key " << t.vk << " message " << t.message << " row " << t.current);
        const KeyRec k = Tast(t.vk, t.message, 0, t.alt);
        EXPECT_EQ(PlanFelKeyQuery(k), t.gaelder);
        // Rebuilt for each case so that no move carries over. All three rows are visible, so only
        // the current row can change.
        GridScroll rows{};
        rows.count = 3;
        rows.first = 1;
        rows.visible = 3;
        rows.current = t.current;
        // No case expects 77, so the command must write the employment number even when it does
        // nothing; a row without a teacher gives 0.
        uint32_t anfo = 77;
        EXPECT_EQ(PlanFelKeyCommand(ws, &rows, k, &anfo), t.goer);
        EXPECT_EQ(rows.current, t.efter);
        EXPECT_EQ(anfo, t.anfo);
    }
}

TEST(PlanFelLook, ColoursCaptionsAndSizes)
{
    struct Farve {
        bool current, focused;
        int field, baggrund, tekst;
    };
    // On the current row the focus decides both colours. On other rows the background is 0 and the
    // text colour follows the field, with 16 for the out-of-range 0 and 9.
    const Farve kFarver[] = {
        {true, true, 1, 1, 17}, {true, false, 0, 2, 19}, {false, true, 1, 0, 7},  {false, false, 2, 0, 13},
        {false, true, 4, 0, 13}, {false, true, 5, 0, 8},  {false, true, 0, 0, 16}, {false, true, 9, 0, 16},
    };
    for (const Farve& f : kFarver) {
        const PlanFelFarve c = PlanFelCellColour(f.current, f.focused, f.field);
        EXPECT_EQ(c.Baggrund, f.baggrund) << f.field;
        EXPECT_EQ(c.Tekst, f.tekst) << f.field;
    }
    EXPECT_STREQ(PlanFelCaption(1), "Aktivitet");
    EXPECT_STREQ(PlanFelCaption(5), "Med");
    // Outside fields 1 to 5 the caption is an empty string, not null, which EXPECT_STREQ would
    // tell apart.
    EXPECT_STREQ(PlanFelCaption(0), "");
    EXPECT_STREQ(PlanFelCaption(6), "");
    EXPECT_EQ(PlanFelCountText(0), "0");
    EXPECT_EQ(PlanFelCountText(123), "123");
    // Natural width 100 + 16 + 8 + 94 = 218.
    EXPECT_EQ(PlanFelPrefWidth(800, 100, 16, 4), 218);
    EXPECT_EQ(PlanFelPrefWidth(218, 100, 16, 4), 218);
    EXPECT_EQ(PlanFelPrefWidth(200, 100, 16, 4), 200);   // offered below the natural width
    EXPECT_EQ(PlanFelPrefWidth(800, 0, 0, 0), 150);      // at least 150
    // The height is limited by what is offered: 131 fits in 400, but an offer of 100 gives 100.
    EXPECT_EQ(PlanFelPrefHeight(400, 18, 4), 131);
    EXPECT_EQ(PlanFelPrefHeight(100, 18, 4), 100);
}

class PlanFelCells : public talfix::TallyTest {
protected:
    void TearDown() override
    {
        // The parsed layout is global state, so it is dropped before the base fixture goes down.
        SwtFreeAll();
        talfix::TallyTest::TearDown();
    }
};

TEST_F(PlanFelCells, TextsByFieldNumber)
{
    // The activity text at the end depends on this layout, so the test stops here if it does not
    // parse.
    ASSERT_EQ(SwtParseObjLine("114,K,0,1,0,2,0,0,12,2,1,,0"), 1);
    const uint32_t akti = Aktivitet("1a");
    const uint32_t fag = Ny(gTabDef_skfa, gTabData_skfa, {{"Skolefag", "MA"}, {"Niveau", "B"}, {"Betegnelse", "Matematik"}}, 10);
    const uint32_t anfo = Medarbejder("AH");
    // Both rows name the same activity; the zeros in the second stand for no common subject and no
    // teacher.
    const FelRaekke fuld{akti, fag, anfo}, tom{akti, 0, 0};
    struct Tilfaelde {
        const FelRaekke* r;
        int field, chars;
        const char* tekst;
    };
    // Texts are padded to the width in characters: "MA" is right-aligned in 5, while "AH" is
    // left-aligned in 4. A missing subject or teacher, or field 6, gives an empty text rather than
    // blanks.
    const Tilfaelde kTilfaelde[] = {
        {&fuld, 2, 5, "   MA"}, {&fuld, 3, 1, "B"},   {&fuld, 4, 12, "Matematik   "}, {&fuld, 5, 4, "AH  "},
        {&fuld, 6, 4, ""},      {&tom, 2, 5, ""},     {&tom, 3, 1, ""},              {&tom, 4, 12, ""},
        {&tom, 5, 4, ""},
    };
    for (const Tilfaelde& t : kTilfaelde)
        EXPECT_EQ(PlanFelCellText(*t.r, t.field, t.chars, 0, 0), t.tekst) << t.field << (t.r == &tom ? " empty" : "");
    // The activity as the layout formats it.
    EXPECT_NE(PlanFelCellText(tom, 1, 12, 0, 0).find("1a"), std::string::npos);
}

}  // namespace
