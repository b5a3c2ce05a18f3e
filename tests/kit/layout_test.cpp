/*
 * Exercises the layout of elements docked in up to two bands along each edge of the main window:
 * choosing a band, fitting lengths, placing windows, moving dividers, dragging, closing and
 * activating. Tests either add elements through the real insertion or write the band tables
 * directly with SaetBaand, then call one operation and read back the tables, the boxes recorded by
 * the fake window system and the messages sent. Everything works on the same global tables, so
 * cases in a loop call LayoutReset before building their own. Handles needed after a removal or a
 * drop are saved first, since records change place.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "kit/layout_fixture.h"
#include "platform/messages.h"
#include "resources/karv_res.h"

using namespace layout_test;

namespace {

TEST_F(LayoutTest, CaptionSizeIsTheFontHeightRoundedUpToTheNextEvenNumber)
{
    // An even height goes up as well: 14 gives 16, so the caption is at least one pixel higher
    // than the font.
    EXPECT_EQ(LayoutCaptionSize(13), 14);
    EXPECT_EQ(LayoutCaptionSize(14), 16);
    EXPECT_EQ(LayoutCaptionSize(16), 18);
}

TEST_F(LayoutTest, ASixthElementIsNotPutIntoAFullBandAndWithBothBandsFullItIsRefused)
{
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Tilfoej(kKantHoejre, 100, 150));
    EXPECT_EQ(gLayoutEdge[kKantHoejre].AntalBaand, 1);
    EXPECT_EQ(Sektion(kKantHoejre, 0).AntalElementer, 5);
    // The band is the element's width of 150 plus 4. Each length is the natural one, the height
    // 100 plus the caption 16 plus 5, and five of them with four dividers take 613 of the 700
    // pixels.
    EXPECT_EQ(Sektion(kKantHoejre, 0).Tykkelse, 154);
    EXPECT_EQ(Laengder(kKantHoejre, 0), (std::vector<int>{121, 121, 121, 121, 121}));

    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Tilfoej(kKantHoejre, 100, 150));
    EXPECT_EQ(gLayoutEdge[kKantHoejre].AntalBaand, 2);
    EXPECT_EQ(Sektion(kKantHoejre, 1).AntalElementer, 5);
    EXPECT_EQ(Element(kKantHoejre, 1, 4).Pos, 4);
    EXPECT_EQ(Element(kKantHoejre, 1, 4).Baand, 1);

    // Both tables are copied whole, so the comparison below also catches a change in an unrelated
    // record or a half-finished insertion.
    LayoutSection foerSek[kLayoutSektioner];
    LayoutElement foerElm[kLayoutElementer];
    std::memcpy(foerSek, gLayoutSection, sizeof foerSek);
    std::memcpy(foerElm, gLayoutElement, sizeof foerElm);
    const int vinduer = gNaeste;
    EXPECT_EQ(Tilfoej(kKantHoejre, 100, 150), nullptr);
    EXPECT_EQ(std::memcmp(foerSek, gLayoutSection, sizeof foerSek), 0);
    EXPECT_EQ(std::memcmp(foerElm, gLayoutElement, sizeof foerElm), 0);
    // The fake raises the counter for each window it makes, so an equal count shows that the
    // refusal came before any window was created.
    EXPECT_EQ(gNaeste, vinduer);   // no window was made
}

TEST_F(LayoutTest, TheBandChoiceTriesSixRulesInOrder)
{
    // An element of thickness 50 needs a band of 54, and one of length 200 needs 221 along the
    // band. In the first case both bands have room and are thick enough, so the thinner one, 60,
    // wins. With thickness 80 the need is 84 and only band 0 will do.
    struct Case {
        const char* hvad;
        int t0;
        std::vector<int> b0;
        int t1;   // 0: one band
        std::vector<int> b1;
        int venstre;   // thickness of a band on the left edge (0: none)
        int tyk, laengde;
        int want;
    };
    // A band filled to 650 of 700 has no room for 221 more, which brings in rules 3 to 5. The left
    // band of 700 leaves the desktop 1000 - 702 - 102 = 196, already below 250, so a new band is
    // held back until rule 6, where the only band has its five elements and cannot be used.
    const Case cases[] = {
        {"1: thick enough with room, the thinner", 100, {300}, 60, {300}, 0, 50, 200, 1},
        {"1: only band 0 thick enough", 100, {300}, 60, {300}, 0, 80, 200, 0},
        {"1: a tie goes to band 1", 100, {300}, 100, {300}, 0, 50, 200, 1},
        {"2: room, thickness ignored, the thicker", 100, {300}, 60, {300}, 0, 120, 200, 0},
        {"2: a tie goes to band 1", 60, {300}, 60, {300}, 0, 120, 200, 1},
        {"3: a new band while the desktop keeps 250", 100, {650}, 0, {}, 0, 50, 200, 1},
        {"4: no new band past the minimum: thick enough, less occupied", 100, {650}, 0, {}, 700, 50, 200, 0},
        {"4: two bands, less occupied", 100, {600}, 100, {650}, 0, 50, 200, 0},
        {"5: any usable band, the thicker", 40, {600}, 30, {650}, 0, 50, 200, 0},
        {"6: a full band and no room for the desktop: a new band", 100, {100, 100, 100, 100, 100}, 0, {}, 700, 50, 200, 1},
        {"none: both bands full", 100, {100, 100, 100, 100, 100}, 100, {100, 100, 100, 100, 100}, 0, 50, 50, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hvad);
        LayoutReset();
        if (c.venstre) SaetBaand(kKantVenstre, 0, c.venstre, {600});
        SaetBaand(kKantHoejre, 0, c.t0, c.b0);
        if (c.t1) SaetBaand(kKantHoejre, 1, c.t1, c.b1);
        EXPECT_EQ(LayoutChooseBand(kKantHoejre, c.tyk, c.laengde), c.want);
    }
}

TEST_F(LayoutTest, BandFittingHandsOutRoomAndTakesShortagesInTheOrderOfTheEnds)
{
    // The number d is the space for elements first to last including the 2 pixel dividers between
    // them. In the first case 3 * 121 + 4 = 367 must go into 300, so the last element gives 67 and
    // ends at 54.
    struct Case {
        const char* hvad;
        std::vector<int> foer;
        int first, last, d;
        std::vector<int> want;
    };
    // Own length 100: natural length 121; the shortest an element is made is 21.
    const Case cases[] = {
        {"shortage from the back when first is 0", {121, 121, 121}, 0, 2, 300, {121, 121, 54}},
        {"shortage from first onwards otherwise", {121, 121, 121}, 1, 2, 150, {121, 27, 121}},
        {"room from first onwards up to natural when last ends the band", {50, 50, 50}, 0, 2, 400, {121, 121, 121}},
        {"room from the back otherwise", {50, 50, 50}, 0, 1, 200, {77, 121, 50}},
        {"never below caption size + 5", {121, 121, 121}, 0, 2, 30, {21, 21, 21}},
    };
    // In the second case elements 1 and 2 take 244 and have 150, so element 1 gives all 94 and
    // ends at 27. In the fourth there are 98 pixels to hand out: element 1 takes 71 up to 121 and
    // element 0 the other 27. The last case ends at 67 pixels although only 30 were offered,
    // because the minimum wins over the space.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hvad);
        LayoutReset();
        SaetBaand(kKantHoejre, 0, 100, c.foer);
        LayoutFitBand(kKantHoejre, 0, c.first, c.last, c.d);
        EXPECT_EQ(Laengder(kKantHoejre, 0), c.want);
    }
}

TEST_F(LayoutTest, ASmallMainWindowShrinksBand1BeforeBand0AndRightBeforeLeftNoneBelow18)
{
    struct Case {
        int bredde;
        int r0, r1, v0, v1;
    };
    // Right bands 154 thick, left 104: with the desktop's 250 they need 774 pixels.
    const Case cases[] = {
        {774, 154, 154, 104, 104},
        {600, 154, 18, 104, 66},
        {400, 18, 18, 88, 18},
        {300, 18, 18, 18, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bredde);
        LayoutReset();
        gLayoutKlient = {1, 1, 1000, 700};
        // The first five fill band 0 and the sixth opens band 1, so each side ends with two bands.
        for (int i = 0; i < 6; ++i) ASSERT_TRUE(Tilfoej(kKantHoejre, 100, 150));
        for (int i = 0; i < 6; ++i) ASSERT_TRUE(Tilfoej(kKantVenstre, 100, 100));
        ASSERT_EQ(gLayoutEdge[kKantHoejre].AntalBaand, 2);
        ASSERT_EQ(gLayoutEdge[kKantVenstre].AntalBaand, 2);
        // Only the client width changes before the recalculation, so the thinner bands come from
        // LayoutRecalc and not from the insertion.
        gLayoutKlient = {1, 1, c.bredde, 700};
        LayoutRecalc();
        EXPECT_EQ(Sektion(kKantHoejre, 0).Tykkelse, c.r0);
        EXPECT_EQ(Sektion(kKantHoejre, 1).Tykkelse, c.r1);
        EXPECT_EQ(Sektion(kKantVenstre, 0).Tykkelse, c.v0);
        EXPECT_EQ(Sektion(kKantVenstre, 1).Tykkelse, c.v1);
    }
}

TEST_F(LayoutTest, BandsDividersElementsAndTheirContentsArePlacedByEdge)
{
    SaetBaand(kKantHoejre, 0, 100, {200, 300}, 100, 80);
    SaetBaand(kKantHoejre, 1, 60, {300});
    SaetBaand(kKantVenstre, 0, 80, {300});
    SaetBaand(kKantVenstre, 1, 40, {300});
    SaetBaand(kKantBund, 0, 50, {200, 100}, 200, 40);
    SaetBaand(kKantTop, 0, 30, {200});
    // Each band counts with its own 2 pixel divider: 100 + 2 + 60 + 2 on the right and 80 + 2 + 40
    // + 2 on the left.
    EXPECT_EQ(LayoutSectionSize(kKantHoejre), 164);
    EXPECT_EQ(LayoutSectionSize(kKantVenstre), 124);
    EXPECT_EQ(gLayoutEdge[kKantHoejre].Laengde, 700);
    // Left and right edges run the full height, while top and bottom lie between them; the bottom
    // edge therefore starts at x 125 and is 712 long.
    EXPECT_EQ(gLayoutEdge[kKantBund].Laengde, 1000 - 164 - 124);

    struct Case {
        const char* hvad;
        LayoutBox got, want;
    };
    // Band 0 lies against the window's side and band 1 inside it. On the right, band 0 starts at
    // 1001 - 100 = 901 with its divider at 899, and band 1 at 899 - 60 = 839 with its divider at
    // 837. Along the band, element 1 starts after the 200 pixels of element 0 and a divider, at
    // 203.
    const Case cases[] = {
        {"right band divider 0", LayoutBandDividerBox(kKantHoejre, 0), {899, 1, 2, 700}},
        {"right band divider 1", LayoutBandDividerBox(kKantHoejre, 1), {837, 1, 2, 700}},
        {"left band divider 0", LayoutBandDividerBox(kKantVenstre, 0), {81, 1, 2, 700}},
        {"left band divider 1", LayoutBandDividerBox(kKantVenstre, 1), {123, 1, 2, 700}},
        {"bottom band divider", LayoutBandDividerBox(kKantBund, 0), {125, 649, 712, 2}},
        {"top band divider", LayoutBandDividerBox(kKantTop, 0), {125, 31, 712, 2}},
        {"right element 0", LayoutElementBox(kKantHoejre, 0, 0), {901, 1, 100, 200}},
        {"right element 1 takes the rest", LayoutElementBox(kKantHoejre, 0, 1), {901, 203, 100, 498}},
        {"right band 1", LayoutElementBox(kKantHoejre, 1, 0), {839, 1, 60, 700}},
        {"left band 1", LayoutElementBox(kKantVenstre, 1, 0), {83, 1, 40, 700}},
        {"bottom element 1", LayoutElementBox(kKantBund, 0, 1), {327, 651, 510, 50}},
        {"top element", LayoutElementBox(kKantTop, 0, 0), {125, 1, 712, 30}},
        {"the divider of element 0 has no size", LayoutElementDividerBox(kKantHoejre, 0, 0), {0, 0, 0, 0}},
        {"right element divider 1", LayoutElementDividerBox(kKantHoejre, 0, 1), {901, 201, 100, 2}},
        {"bottom element divider 1", LayoutElementDividerBox(kKantBund, 0, 1), {325, 651, 2, 50}},
        // Caption 16: the content starts below or beside the caption bar.
        {"column content, band thicker by more than 4", LayoutHostedBox(Element(kKantHoejre, 0, 0), 300, 100), {18, 19, 80, 279}},
        {"column content, band thicker by 4 or less", LayoutHostedBox(Element(kKantHoejre, 0, 0), 300, 84), {2, 19, 80, 279}},
        {"column content wider than the band", LayoutHostedBox(Element(kKantHoejre, 0, 0), 300, 60), {2, 19, 56, 279}},
        {"row content", LayoutHostedBox(Element(kKantBund, 0, 0), 300, 50), {19, 2, 279, 40}},
        {"hidden when 34 long", LayoutHostedBox(Element(kKantHoejre, 0, 0), 34, 100), {0, 0, 0, 0}},
        {"hidden in a band of 16", LayoutHostedBox(Element(kKantHoejre, 0, 0), 300, 16), {0, 0, 0, 0}},
        {"column close button", LayoutCloseButtonBox(kKantHoejre, 100), {84, 4, 12, 12}},
        {"column enlarge button", LayoutSizeButtonBox(kKantHoejre, 100), {71, 4, 12, 12}},
        {"row close button", LayoutCloseButtonBox(kKantBund, 50), {4, 4, 12, 12}},
        {"row enlarge button", LayoutSizeButtonBox(kKantBund, 50), {4, 17, 12, 12}},
        {"no enlarge button in a band thinner than 31", LayoutSizeButtonBox(kKantHoejre, 30), {1, 4, 0, 0}},
    };
    // Hosted content loses 21 pixels of length to caption and margins, 300 to 279, and content
    // wider than the band is cut to the band less 4. A hidden window and an enlarge button that
    // does not fit get a box of no size rather than a special value.
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.hvad;
}

TEST_F(LayoutTest, TheLastElementReachesTheEndOfTheEdgeWhateverItsLengthSays)
{
    for (int laengde : {50, 698, 900}) {
        SCOPED_TRACE(laengde);
        LayoutReset();
        // The stored length may be too short, exact or too long; the box is worked out from the
        // end of the edge. With an element of 200 in front it is 700 - 200 - 2 = 498.
        SaetBaand(kKantHoejre, 0, 100, {laengde});
        EXPECT_EQ(LayoutElementBox(kKantHoejre, 0, 0).h, 700);
        SaetBaand(kKantHoejre, 0, 100, {200, laengde});
        EXPECT_EQ(LayoutElementBox(kKantHoejre, 0, 1).h, 498);
    }
}

TEST_F(LayoutTest, MovingAnEdgePutsEveryWindowInPlaceWithTheEnlargeGlyph)
{
    ASSERT_TRUE(Tilfoej(kKantHoejre, 100, 150));
    UiWnd vindue = reinterpret_cast<UiWnd>(intptr_t(0x77770));
    intptr_t svar;
    // The hosted window comes in the last message parameter. Attaching it also places it, which
    // the boxes below rely on.
    LayoutElementMessage(&Element(kKantHoejre, 0, 0), UM_ELEMENT_SET_WND, 0, intptr_t(vindue), &svar);
    const LayoutElement& e = Element(kKantHoejre, 0, 0);
    EXPECT_EQ(e.hwndVindue, vindue);
    // The band is 154 thick, so it starts at 1001 - 154 = 847. The content is 150 wide, just 4
    // less than the band, so it starts at 2.
    EXPECT_EQ(gPlaceret[e.hwnd], (LayoutBox{847, 1, 154, 700}));
    EXPECT_EQ(gPlaceret[Sektion(kKantHoejre, 0).hwndDivider], (LayoutBox{845, 1, 2, 700}));
    EXPECT_EQ(gPlaceret[static_cast<KitWnd>(vindue)], (LayoutBox{2, 19, 150, 679}));
    EXPECT_EQ(gPlaceret[e.hwndLuk], (LayoutBox{138, 4, 12, 12}));
    EXPECT_EQ(gPlaceret[e.hwndStr], (LayoutBox{125, 4, 12, 12}));
    EXPECT_EQ(LayoutSizeGlyph(e), 4);
}

TEST_F(LayoutTest, ClosingTheOnlyElementOfBand0TurnsBand1IntoBand0OnTheOuterSide)
{
    SaetBaand(kKantHoejre, 0, 100, {700});
    SaetBaand(kKantHoejre, 1, 60, {300, 398});
    // Read before the removal: afterwards the same records sit in band 0 and the old divider
    // handle is no longer in the table.
    const KitWnd a = Element(kKantHoejre, 1, 0).hwnd, b = Element(kKantHoejre, 1, 1).hwnd;
    const KitWnd gammelDivider = Sektion(kKantHoejre, 1).hwndDivider;
    LayoutRemoveElement(&Element(kKantHoejre, 0, 0));

    EXPECT_EQ(gLayoutEdge[kKantHoejre].AntalBaand, 1);
    EXPECT_EQ(Sektion(kKantHoejre, 0).Tykkelse, 60);
    EXPECT_EQ(Sektion(kKantHoejre, 0).AntalElementer, 2);
    EXPECT_EQ(Sektion(kKantHoejre, 1).AntalElementer, 0);
    EXPECT_EQ(Element(kKantHoejre, 0, 0).hwnd, a);
    EXPECT_EQ(Element(kKantHoejre, 0, 1).hwnd, b);
    EXPECT_EQ(Element(kKantHoejre, 0, 1).Baand, 0);
    // A window finds its element through this pointer, so leaving it unchanged would make the
    // window act on an emptied or foreign record.
    EXPECT_EQ(gData[a], &Element(kKantHoejre, 0, 0));   // the windows' data moved with the records
    EXPECT_EQ(gData[b], &Element(kKantHoejre, 0, 1));
    // The band has a divider of its own for its new place; the old one is gone.
    const KitWnd ny = Sektion(kKantHoejre, 0).hwndDivider;
    // A divider carries its band number in its own record, so the moved band needs one that says
    // band 0.
    ASSERT_TRUE(gDividere.count(ny));
    EXPECT_EQ(gDividere[ny].Baand, 0);
    EXPECT_EQ(gDividere.count(gammelDivider), 0u);
    EXPECT_EQ(gPlaceret[a], (LayoutBox{941, 1, 60, 300}));
    EXPECT_EQ(gPlaceret[ny], (LayoutBox{939, 1, 2, 700}));
    EXPECT_FALSE(rec.MessagesOf(UM_DESKTOP_RECALC).empty());
}

TEST_F(LayoutTest, RemovingAnElementMovesTheOthersUpAndThinsTheBand)
{
    SaetBaand(kKantHoejre, 0, 150, {200, 200, 296});
    // This element alone makes the band 150 thick. Once it is gone the others need 80 + 4 = 84.
    Element(kKantHoejre, 0, 1).EgenTykkelse = 146;
    LayoutRemoveElement(&Element(kKantHoejre, 0, 1));
    EXPECT_EQ(Sektion(kKantHoejre, 0).AntalElementer, 2);
    EXPECT_EQ(Element(kKantHoejre, 0, 1).Pos, 1);
    EXPECT_EQ(Laengder(kKantHoejre, 0), (std::vector<int>{200, 296}));   // none is cut to its natural length
    EXPECT_EQ(Sektion(kKantHoejre, 0).Tykkelse, 84);
    // The place left over at the end is cleared, so no record beyond the count still holds a
    // handle.
    EXPECT_EQ(Element(kKantHoejre, 0, 2).hwnd, nullptr);
}

TEST_F(LayoutTest, ActivationRunsThroughBothBandsOfTheEdgeBothWays)
{
    // The order is band 0 from first to last, then band 1: A, B, C, D, closing into a ring, so
    // next from D is A and previous from A is D.
    SaetBaand(kKantHoejre, 0, 100, {300, 398});
    SaetBaand(kKantHoejre, 1, 100, {300, 398});
    const UiWnd A = Element(kKantHoejre, 0, 0).hwndVindue, B = Element(kKantHoejre, 0, 1).hwndVindue;
    const UiWnd C = Element(kKantHoejre, 1, 0).hwndVindue, D = Element(kKantHoejre, 1, 1).hwndVindue;
    struct Case {
        int baand, pos;
        bool naeste;
        UiWnd want;
    };
    const Case cases[] = {
        {0, 0, true, B}, {0, 1, true, C}, {1, 0, true, D}, {1, 1, true, A},
        {0, 0, false, D}, {1, 0, false, B}, {1, 1, false, C}, {0, 1, false, A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.baand) + "/" + std::to_string(c.pos) + (c.naeste ? " next" : " prev"));
        // Exactly one element is flagged, since the step is counted from the active one.
        for (int b = 0; b < 2; ++b)
            for (int k = 0; k < 2; ++k) Element(kKantHoejre, b, k).Aktiv = b == c.baand && k == c.pos;
        // The messages are cleared before each step, so the size of 1 below shows that no other
        // window was activated too.
        rec.Clear();
        EXPECT_TRUE(c.naeste ? LayoutActivateNext() : LayoutActivatePrev());
        ASSERT_EQ(rec.MessagesOf(UM_ACTIVATE).size(), 1u);
        EXPECT_EQ(rec.MessagesOf(UM_ACTIVATE)[0].wnd, c.want);
        EXPECT_EQ(rec.MessagesOf(UM_ACTIVATE)[0].wparam, 1u);
    }
    // Alt+1: element 0 of the innermost band.
    rec.Clear();
    EXPECT_TRUE(LayoutActivateSection(kKantHoejre));
    EXPECT_EQ(Modtagere(UM_ACTIVATE), std::vector<UiWnd>{C});
    // An edge without bands has nothing to activate and reports false.
    EXPECT_FALSE(LayoutActivateSection(kKantBund));

    // One band: from the first back to its last; a single element goes nowhere.
    LayoutReset();
    SaetBaand(kKantVenstre, 0, 100, {300, 200, 196});
    Element(kKantVenstre, 0, 0).Aktiv = 1;
    rec.Clear();
    EXPECT_TRUE(LayoutActivatePrev());
    EXPECT_EQ(Modtagere(UM_ACTIVATE), std::vector<UiWnd>{Element(kKantVenstre, 0, 2).hwndVindue});
    LayoutReset();
    SaetBaand(kKantVenstre, 0, 100, {700});
    Element(kKantVenstre, 0, 0).Aktiv = 1;
    EXPECT_FALSE(LayoutActivateNext());
    EXPECT_FALSE(LayoutActivatePrev());
}

TEST_F(LayoutTest, DividerLimitsAndMoves)
{
    // At height 300 the three natural lengths, 3 * 121 + 4 = 367, do not fit, and only then can an
    // element divider be moved.
    gLayoutKlient = {1, 1, 1000, 300};
    SaetBaand(kKantHoejre, 0, 100, {100, 100, 96}, 100, 120);
    DivideStruct element{kDividerElement, kKantHoejre, 0, 1, {}};
    int minus, plus;
    LayoutDividerRange(element, &minus, &plus);
    // The limit is the smaller of what one side can give and the other can take: min(100 - 21,
    // (121 - 100) + (121 - 96)) = 46.
    EXPECT_EQ(minus, 46);   // up: element 0 may give 79, the others take at most 21 + 25
    EXPECT_EQ(plus, 21);    // down: element 0 grows at most to its natural length
    LayoutDividerMoved(element, 21);
    // Element 0 grows from 100 to 121 and the element right behind the divider gives all 21; the
    // third keeps its length.
    EXPECT_EQ(Laengder(kKantHoejre, 0), (std::vector<int>{121, 79, 96}));

    DivideStruct baand{kDividerBaand, kKantHoejre, 0, 0, {}};
    LayoutDividerRange(baand, &minus, &plus);
    // The thickness needed is 120 + 4, so the band of 100 can grow by 24; down to 18 it can shrink
    // by 82.
    EXPECT_EQ(minus, 24);   // inwards up to the needed thickness 124
    EXPECT_EQ(plus, 82);    // outwards down to caption + 2
    // Movement is counted in screen direction, so a negative move widens a band on the right.
    LayoutDividerMoved(baand, -10);
    EXPECT_EQ(Sektion(kKantHoejre, 0).Tykkelse, 110);
    DivideStruct venstre{kDividerBaand, kKantVenstre, 0, 0, {}};
    SaetBaand(kKantVenstre, 0, 100, {300}, 100, 120);
    LayoutDividerMoved(venstre, 10);   // the left edge grows when moved right
    EXPECT_EQ(Sektion(kKantVenstre, 0).Tykkelse, 110);

    // With room for the natural lengths an element divider stays where it is.
    gLayoutKlient = {1, 1, 1000, 700};
    SaetBaand(kKantHoejre, 0, 100, {121, 577});
    DivideStruct fast{kDividerElement, kKantHoejre, 0, 1, {}};
    LayoutDividerRange(fast, &minus, &plus);
    EXPECT_EQ(minus + plus, 0);
}

TEST_F(LayoutTest, TheEnlargeButtonTogglesAnElementsLength)
{
    gLayoutKlient = {1, 1, 1000, 300};
    struct Case {
        int pos;
        std::vector<int> foer, want;
    };
    // The lengths in each row add up to 296, the height 300 less two dividers, before and after.
    // Enlarging only shifts pixels between elements: in the first row element 0 gains 15 and
    // element 1 loses 15.
    const Case cases[] = {
        {0, {100, 100, 96}, {115, 85, 96}},   // the first: the others fitted behind it
        {1, {100, 100, 96}, {100, 115, 81}},  // a middle one: taken from behind first
        {2, {100, 100, 96}, {100, 81, 115}},  // the last
        {0, {115, 85, 96}, {102, 97, 97}},    // already enlarged: all alike, the rest from the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos);
        LayoutReset();
        SaetBaand(kKantHoejre, 0, 100, c.foer);
        LayoutToggleSize(&Element(kKantHoejre, 0, c.pos));
        EXPECT_EQ(Laengder(kKantHoejre, 0), c.want);
    }
    // The glyph follows the state left by the last case, where the lengths have been evened out
    // again; the enlarged element below shows 3.
    EXPECT_EQ(LayoutSizeGlyph(Element(kKantHoejre, 0, 0)), 4);
    LayoutReset();
    SaetBaand(kKantHoejre, 0, 100, {100, 100, 96});
    LayoutToggleSize(&Element(kKantHoejre, 0, 0));
    EXPECT_EQ(LayoutSizeGlyph(Element(kKantHoejre, 0, 0)), 3);

    // Nothing while the edge holds the natural lengths, nor for a single element.
    gLayoutKlient = {1, 1, 1000, 700};
    LayoutReset();
    SaetBaand(kKantHoejre, 0, 100, {121, 577});
    // Two natural lengths and a divider take 244 of 700, so there is no shortage for the button to
    // resolve.
    LayoutToggleSize(&Element(kKantHoejre, 0, 0));
    EXPECT_EQ(Laengder(kKantHoejre, 0), (std::vector<int>{121, 577}));
}

TEST_F(LayoutTest, TheCloseButtonRemovesTheElementAndCompactsTheEdge)
{
    SaetBaand(kKantHoejre, 0, 100, {121, 121, 121});
    SaetBaand(kKantHoejre, 1, 100, {121, 100});
    // Both handles are saved because the click empties one record and fills the same place with
    // the first element of band 1.
    const UiWnd lukket = Element(kKantHoejre, 0, 2).hwndVindue;
    const KitWnd flyttes = Element(kKantHoejre, 1, 0).hwnd;
    intptr_t svar;
    ASSERT_TRUE(LayoutElementMessage(&Element(kKantHoejre, 0, 2), UM_SWT_SELECT, kElementLukKnap, 0, &svar));
    ASSERT_EQ(rec.MessagesOf(UM_LAYOUT_WND_CLOSING).size(), 1u);
    EXPECT_EQ(rec.MessagesOf(UM_LAYOUT_WND_CLOSING)[0].lparam, intptr_t(lukket));
    // Band 0's free length 700 - 244 takes both elements of band 1; band 1 goes.
    EXPECT_EQ(gLayoutEdge[kKantHoejre].AntalBaand, 1);
    // Two elements remain, and the two moved in make four. The moved window stands at position 2,
    // where the closed one was.
    EXPECT_EQ(Sektion(kKantHoejre, 0).AntalElementer, 4);
    EXPECT_EQ(Element(kKantHoejre, 0, 2).hwnd, flyttes);
    EXPECT_EQ(gData[flyttes], &Element(kKantHoejre, 0, 2));
}

TEST_F(LayoutTest, TheDropZonesOfAnEdge)
{
    struct Case {
        const char* hvad;
        int t0, t1;   // 0: no such band
        int draggedBaand;   // -1: from another edge
        int n0, n1;
        std::vector<int> want;
    };
    // The five widths run from the outer side inwards: new outer band, band 0, an entry that is 0
    // in these cases, band 1, new inner band. A band counts with its divider, so 40 gives 42. The
    // inner zone takes 9 pixels of the band and 7 of the desktop beyond: 20 + 13 + 16 = 42 + 7. On
    // a thin band the outer zone is 7 instead of 20.
    const Case cases[] = {
        {"no bands", 0, 0, -1, 0, 0, {20, 0, 0, 0, 0}},
        {"one band of 40", 40, 0, -1, 2, 0, {20, 13, 0, 0, 16}},
        {"one band of 30", 30, 0, -1, 2, 0, {7, 16, 0, 0, 16}},
        {"the only element of the only band: band 0 alone", 40, 0, 0, 1, 0, {0, 42, 0, 0, 0}},
        {"two bands", 60, 40, -1, 2, 2, {0, 62, 0, 42, 0}},
        {"alone in band 0", 60, 40, 0, 1, 2, {0, 62, 0, 33, 16}},
        {"alone in band 1", 60, 40, 1, 2, 1, {20, 42, 0, 42, 0}},
        {"alone in band 1 beside a thin band 0", 20, 40, 1, 2, 1, {7, 15, 0, 42, 0}},
    };
    // With two bands a zone for a new one appears only where the dragged element is alone in its
    // band, since that band disappears when it leaves.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hvad);
        LayoutReset();
        if (c.t0) SaetBaand(kKantBund, 0, c.t0, std::vector<int>(c.n0, 100));
        if (c.t1) SaetBaand(kKantBund, 1, c.t1, std::vector<int>(c.n1, 100));
        LayoutElement dragged{};
        // An element from another edge is given as one on the right, and its band is raised from
        // -1 to 0 to stay a valid number.
        dragged.Kant = c.draggedBaand < 0 ? kKantHoejre : kKantBund;
        dragged.Baand = std::max(c.draggedBaand, 0);
        int w[5];
        LayoutDropWidths(kKantBund, dragged, w);
        EXPECT_EQ(std::vector<int>(w, w + 5), c.want);
    }
}

TEST_F(LayoutTest, DraggingTheOnlyElementOfAOneBandEdgeOntoItOffersOnlyBand0)
{
    SaetBaand(kKantHoejre, 0, 100, {700});
    LayoutElement& e = Element(kKantHoejre, 0, 0);
    // The band and its divider cover x 899 to 1000. Both ends are tried, and 898 below is the
    // first point outside.
    for (int x : {1000, 960, 901, 899}) {
        const LayoutDropTarget t = LayoutDropAt(e, x, 300);
        EXPECT_EQ(t.Kant, kKantHoejre) << x;
        EXPECT_EQ(t.Zone, kZoneBaand0) << x;
    }
    EXPECT_EQ(LayoutDropAt(e, 898, 300).Kant, -1);   // the desktop
    const KitWnd w = e.hwnd;
    // Dropping it where it already is must neither remove the band nor make a second one.
    LayoutDrop(&e, LayoutDropAt(e, 950, 300));
    EXPECT_EQ(Element(kKantHoejre, 0, 0).hwnd, w);
    EXPECT_EQ(gLayoutEdge[kKantHoejre].AntalBaand, 1);
}

TEST_F(LayoutTest, AnElementDraggedFromAColumnToARowSwapsItsOwnSizes)
{
    SaetBaand(kKantHoejre, 0, 154, {300, 398}, 300, 150);
    const KitWnd w = Element(kKantHoejre, 0, 0).hwnd;
    // With no band at the bottom, the drop zone is the last 20 pixels of the window, and y 695
    // lies in it.
    const LayoutDropTarget t = LayoutDropAt(Element(kKantHoejre, 0, 0), 400, 695);
    ASSERT_EQ(t.Kant, kKantBund);
    ASSERT_EQ(t.Zone, kZoneNyYdre);
    LayoutDrop(&Element(kKantHoejre, 0, 0), t);
    ASSERT_EQ(gLayoutEdge[kKantBund].AntalBaand, 1);
    // Looked up again in the new edge, since the drop moved the record to another place in the
    // table.
    const LayoutElement& e = Element(kKantBund, 0, 0);
    EXPECT_EQ(e.hwnd, w);
    EXPECT_EQ(e.Kant, kKantBund);
    // Length runs down a column but across a row, so 300 long and 150 thick become 150 long and
    // 300 thick and the content keeps its shape.
    EXPECT_EQ(e.EgenLaengde, 150);
    EXPECT_EQ(e.EgenTykkelse, 300);
    EXPECT_EQ(Sektion(kKantBund, 0).Tykkelse, 302);
    EXPECT_EQ(gData[w], &e);
    EXPECT_EQ(Sektion(kKantHoejre, 0).AntalElementer, 1);
    // A band of 5 refuses another element; the cursor shows it.
    LayoutReset();
    SaetBaand(kKantHoejre, 0, 100, {700});
    SaetBaand(kKantBund, 0, 100, {100, 100, 100, 100, 100});
    const LayoutDropTarget fuld = LayoutDropAt(Element(kKantHoejre, 0, 0), 400, 650);
    EXPECT_EQ(fuld.Zone, kZoneBaand0);
    EXPECT_TRUE(fuld.Fuld);
    // The target still names a band, so the drop itself must heed Fuld; the counts below show that
    // neither edge changed.
    LayoutDrop(&Element(kKantHoejre, 0, 0), fuld);
    EXPECT_EQ(Sektion(kKantBund, 0).AntalElementer, 5);
    EXPECT_EQ(Sektion(kKantHoejre, 0).AntalElementer, 1);
}

TEST_F(LayoutTest, AnElementDroppedInItsOwnBandIsOnlyReordered)
{
    SaetBaand(kKantHoejre, 0, 100, {200, 200, 296});
    const KitWnd a = Element(kKantHoejre, 0, 0).hwnd, b = Element(kKantHoejre, 0, 1).hwnd,
                 c = Element(kKantHoejre, 0, 2).hwnd;
    const LayoutDropTarget t = LayoutDropAt(Element(kKantHoejre, 0, 0), 950, 600);
    // The point y 600 lies in the third element, which starts at 405. Position 2 is the end of the
    // band counted without the dragged element, so the result is b, c, a.
    EXPECT_EQ(t.Pos, 2);
    LayoutDrop(&Element(kKantHoejre, 0, 0), t);
    EXPECT_EQ(Element(kKantHoejre, 0, 0).hwnd, b);
    EXPECT_EQ(Element(kKantHoejre, 0, 1).hwnd, c);
    EXPECT_EQ(Element(kKantHoejre, 0, 2).hwnd, a);
    // All three records shift, so the pointer of each window must be checked, not just that of the
    // dragged one.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(gData[Element(kKantHoejre, 0, k).hwnd], &Element(kKantHoejre, 0, k));
}

TEST_F(LayoutTest, ElementMessagesGoToTheMainWindowOrTheHostedWindow)
{
    SaetBaand(kKantBund, 0, 100, {300, 412});
    LayoutElement& e = Element(kKantBund, 0, 1);
    intptr_t svar;
    ASSERT_TRUE(LayoutElementMessage(&e, UM_WND_ACTIVATED, 1, intptr_t(e.hwndVindue), &svar));
    EXPECT_EQ(e.Aktiv, 1);
    ASSERT_EQ(rec.MessagesOf(UM_LAYOUT_WND_ACTIVE).size(), 1u);
    EXPECT_EQ(rec.MessagesOf(UM_LAYOUT_WND_ACTIVE)[0].wnd, UiRecorder::Handle(UiTarget::Main));
    EXPECT_EQ(rec.MessagesOf(UM_LAYOUT_WND_ACTIVE)[0].wparam, uintptr_t(kKantBund));
    ASSERT_TRUE(LayoutElementMessage(&e, UM_WND_DEACTIVATED, 0, 0, &svar));
    EXPECT_EQ(e.Aktiv, 0);

    // The recorder is told to answer 1 to UM_MOUSEWHEEL_FWD, and that 1 is expected back as the
    // answer to UM_CAN_ACTIVATE.
    rec.SetSendResult(UM_MOUSEWHEEL_FWD, 1);
    ASSERT_TRUE(LayoutElementMessage(&e, UM_CAN_ACTIVATE, 0, 0, &svar));
    EXPECT_EQ(svar, 1);
    // This question goes to the hosted window, and its answer is handed back through svar.
    rec.SetSendResult(UM_GET_WND_CMD, IDM_BEGIVENHED_BUND);
    ASSERT_TRUE(LayoutElementMessage(&e, UM_GET_WND_CMD, 0, 0, &svar));
    EXPECT_EQ(svar, IDM_BEGIVENHED_BUND);
    EXPECT_EQ(Modtagere(UM_GET_WND_CMD), std::vector<UiWnd>{e.hwndVindue});
    for (unsigned m : {unsigned(UM_TOGGLE_BRIKIND), unsigned(UM_TOGGLE_BRIKIND_ELEMENT), unsigned(UM_TOGGLE_BRIKIND_D),
                       unsigned(UM_ELEMENT_CAN_ACTIVATE)}) {
        ASSERT_TRUE(LayoutElementMessage(&e, m, 0, 'K', &svar));
        EXPECT_EQ(Modtagere(m), std::vector<UiWnd>{UiRecorder::Handle(UiTarget::Main)}) << m;
    }
    // A selection from a button number the element does not know is left unhandled and returns
    // false.
    EXPECT_FALSE(LayoutElementMessage(&e, UM_SWT_SELECT, 7, 0, &svar));

    // The hosted window's close request: the element goes and the main window is told.
    const UiWnd vindue = e.hwndVindue;
    ASSERT_TRUE(LayoutElementMessage(&e, UM_CLOSE_WND, 0, 0, &svar));
    EXPECT_EQ(Sektion(kKantBund, 0).AntalElementer, 1);
    ASSERT_EQ(rec.MessagesOf(UM_LAYOUT_WND_CLOSING).size(), 1u);
    EXPECT_EQ(rec.MessagesOf(UM_LAYOUT_WND_CLOSING)[0].lparam, intptr_t(vindue));
}

TEST_F(LayoutTest, TheWholeLayoutIsReachedClosedByCommandAndEmptied)
{
    SaetBaand(kKantHoejre, 0, 100, {300, 398});
    SaetBaand(kKantBund, 0, 100, {700});
    Element(kKantHoejre, 0, 0).KommandoId = IDM_BEGIVENHED_KANT;
    Element(kKantHoejre, 0, 1).KommandoId = IDM_HUSK_KANT;
    Element(kKantBund, 0, 0).KommandoId = IDM_BEGIVENHED_KANT;
    const UiWnd a = Element(kKantHoejre, 0, 0).hwndVindue, b = Element(kKantHoejre, 0, 1).hwndVindue,
                c = Element(kKantBund, 0, 0).hwndVindue;
    EXPECT_EQ(LayoutElementHosting(b), &Element(kKantHoejre, 0, 1));
    rec.SetSendResult(UM_VIEW_SYNC, 5);
    // The window given last is left out, so b gets nothing, and the answer of the receivers is
    // returned.
    EXPECT_EQ(LayoutBroadcast(UM_VIEW_SYNC, 0, 0, b), 5);
    EXPECT_EQ(Modtagere(UM_VIEW_SYNC), (std::vector<UiWnd>{a, c}));

    // One command can be hosted on several edges, and all its elements go. The bottom edge loses
    // its only one and so its band, while b moves up to position 0 on the right.
    LayoutCloseByKey(IDM_BEGIVENHED_KANT);
    EXPECT_EQ(Sektion(kKantHoejre, 0).AntalElementer, 1);
    EXPECT_EQ(Element(kKantHoejre, 0, 0).hwndVindue, b);
    EXPECT_EQ(gLayoutEdge[kKantBund].AntalBaand, 0);
    EXPECT_EQ(rec.MessagesOf(UM_LAYOUT_WND_CLOSING).size(), 2u);
    // Two elements were closed, each with its own closing message, but the rebuilt message is sent
    // once for the whole call.
    EXPECT_EQ(Modtagere(UM_LAYOUT_REBUILT), std::vector<UiWnd>{UiRecorder::Handle(UiTarget::Main)});

    // Despite its name this call empties the layout: no edge keeps a band, the first record is
    // cleared, and a second rebuilt message goes out.
    LayoutBroadcastRefresh();
    for (int k = 0; k < kLayoutKanter; ++k) EXPECT_EQ(gLayoutEdge[k].AntalBaand, 0);
    EXPECT_EQ(Element(kKantHoejre, 0, 0).hwnd, nullptr);
    EXPECT_EQ(rec.MessagesOf(UM_LAYOUT_REBUILT).size(), 2u);
}

}  // namespace
