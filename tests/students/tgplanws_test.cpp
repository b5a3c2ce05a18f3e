/*
 * Checks the planning window's logic without drawing a window. Block moves, neighbour choice,
 * sizes and colours need no tables and run on lists of cases; the rest runs on a TgPlanWS over the
 * fixture's tables. There TgPlanRebuild turns the tables into the model, the sorted rows and the
 * cursors, which count from 1: StyrX for the slot, StyrY for the activity and StyrZ for the group.
 * The current records are shared global state, so the fixture zeroes them before a test. A key
 * command changes the state and answers with what must follow; a rebuild it asks for is left to
 * the caller.
 */
#include "students/tgplanws.h"

#include <map>
#include <string>
#include <vector>

#include "kit/switchfield.h"
#include "store/calendar.h"
#include "students/tgplankeys.h"
#include "support/recorder.h"
#include "tgplan_fixture.h"

namespace {

// A model of one activity over eight slots with the given placement row.
TgPlanModel EnRaekke(const std::vector<uint8_t>& raekke)
{
    TgPlanModel m;
    m.SlotAntal = uint32_t(raekke.size());
    m.LaAntal = 1;
    // Two rows of SlotAntal + 1 cells, because row 0 and slot 0 are unused: six slots take 14
    // cells. The model has no records behind it, so only functions that work from the grid can use
    // it.
    m.LaPlacering.assign(2 * (m.SlotAntal + 1), 0);
    for (uint32_t s = 1; s <= m.SlotAntal; ++s) m.Plac(1, s) = raekke[s - 1];
    return m;
}

// Fixture tests get the member Raekke instead, which hides this one and takes a record, not a
// position.
std::vector<uint8_t> Raekke(const TgPlanModel& m)
{
    std::vector<uint8_t> v;
    for (uint32_t s = 1; s <= m.SlotAntal; ++s) v.push_back(m.Plac(1, s));
    return v;
}

TEST(TgPlanBlokFlyt, MovesAsFarAsFreeCellsAllowAndKeepsTheLength)
{
    struct Case {
        const char* navn;
        std::vector<uint8_t> foer;
        uint32_t s0, s1;
        std::vector<uint8_t> efter;   // equal to foer when nothing moves
        TgBlokFlyt blok;
    };
    // The wanted step is s1 - s0 and free cells limit it. For the move right by 3, slots 2 to 4
    // can only go to 3 to 5, as slot 6 is taken. In the last case the values 2 and 4 tell where
    // one block ends and the next begins, so the cursor in slot 3 moves slots 3 and 4 alone. A
    // result of 0, 0 means that nothing moved.
    const std::vector<Case> cases = {
        {"left from slot 1", {2, 4, 0, 0, 0, 0}, 1, 1, {2, 4, 0, 0, 0, 0}, {0, 0}},
        {"left from slot 1, cursor in the block's last cell", {2, 4, 0, 0, 0, 0}, 2, 1, {2, 4, 0, 0, 0, 0}, {0, 0}},
        {"right by 3, one free cell after", {0, 2, 3, 4, 0, 1}, 3, 6, {0, 0, 2, 3, 4, 1}, {3, 5}},
        {"right with the last cell in the last slot", {0, 0, 0, 0, 2, 4}, 5, 6, {0, 0, 0, 0, 2, 4}, {0, 0}},
        {"right against another block", {2, 4, 1, 0, 0, 0}, 1, 2, {2, 4, 1, 0, 0, 0}, {0, 0}},
        {"left by 2 from the middle", {0, 0, 0, 2, 3, 4}, 5, 3, {0, 2, 3, 4, 0, 0}, {2, 4}},
        {"a single cell right by 1", {1, 0, 0, 0, 0, 0}, 1, 2, {0, 1, 0, 0, 0, 0}, {2, 2}},
        {"a free cell holds no block", {0, 1, 0, 0, 0, 0}, 1, 3, {0, 1, 0, 0, 0, 0}, {0, 0}},
        {"the second of two touching blocks", {2, 4, 2, 4, 0, 0}, 3, 5, {2, 4, 0, 0, 2, 4}, {5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.navn);
        // s1 = s0 is "left from slot 1": the cursor could not move.
        TgPlanModel probe = EnRaekke(c.foer);
        // The last argument decides whether the move is made. With false the same target comes
        // back but neither the grid nor LapAendret changes, so a caller can ask first.
        const TgBlokFlyt p = FlytBlok(probe, 1, c.s0, c.s1, false);
        EXPECT_EQ(Raekke(probe), c.foer);
        EXPECT_FALSE(probe.LapAendret);
        TgPlanModel m = EnRaekke(c.foer);
        const TgBlokFlyt r = FlytBlok(m, 1, c.s0, c.s1, true);
        EXPECT_EQ(r.Foerste, c.blok.Foerste);
        EXPECT_EQ(r.Sidste, c.blok.Sidste);
        EXPECT_EQ(p.Foerste, r.Foerste);
        EXPECT_EQ(Raekke(m), c.efter);
        EXPECT_EQ(m.LapAendret, c.blok.Foerste != 0);
    }
}

TEST(TgPlanNaboLa, NeighbourAfterArchivingFollowsTheRowOrder)
{
    struct Case {
        const char* navn;
        std::vector<uint32_t> raekker;   // activities 10, 11, ...; [0] unused
        std::map<uint32_t, bool> arkiv;  // archived now (a deleted activity is not)
        uint32_t r;
        uint32_t vent;
    };
    // Archiving row 2 goes down to 12, but when the row above is archived too it goes up to 10,
    // even though 12 is not archived. A deletion in a middle row goes up. From the first row the
    // way is down, and 0 means that no row was chosen.
    const std::vector<Case> cases = {
        {"archived in the first row", {0, 10, 11, 12}, {{10, true}}, 1, 11},
        {"archived in a middle row", {0, 10, 11, 12}, {{11, true}}, 2, 12},
        {"archived in a middle row below archived ones", {0, 10, 11, 12}, {{10, true}, {11, true}}, 2, 10},
        {"archived in the last row", {0, 10, 11, 12}, {{12, true}}, 3, 11},
        {"archived as the only row", {0, 10}, {{10, true}}, 1, 0},
        {"deleted in a middle row", {0, 10, 11, 12}, {}, 2, 10},
        {"deleted in the first row", {0, 10, 11, 12}, {}, 1, 11},
        {"deleted in the first row before an archived one", {0, 10, 11}, {{11, true}}, 1, 0},
        {"un-archived in the last row", {0, 10, 11, 12}, {}, 3, 11},
        {"no current row", {0, 10, 11}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.navn);
        const auto ark = [&](uint32_t la) { return c.arkiv.count(la) && c.arkiv.at(la); };
        EXPECT_EQ(NaboLa(c.raekker.data(), uint32_t(c.raekker.size() - 1), c.r, ark), c.vent);
    }
}

TEST(TgPlanSizes, PreferredSizesFollowRowsAndSlotsWithinTheOffer)
{
    struct Case {
        uint32_t la;
        int offered, vent;
    };
    // 54 + 27 + margins + 14 x max(50, activities), at most the offer.
    for (const Case& c : std::vector<Case>{{3, 2000, 81 + 10 + 700}, {80, 2000, 81 + 10 + 1120}, {80, 600, 600}})
        EXPECT_EQ(TgPlanPrefHeightFor(c.la, 10, c.offered), c.vent) << c.la << " " << c.offered;
    // Columns + (cell + 1) x slots + margins + 5, within 150 and the offer.
    EXPECT_EQ(TgPlanPrefWidthFor(300, 24, 10, 20, 2000), 300 + 250 + 20 + 5);
    EXPECT_EQ(TgPlanPrefWidthFor(300, 24, 10, 20, 400), 400);
    // 50 + 11 x 0 + 10 + 5 is only 65, so the minimum of 150 takes over.
    EXPECT_EQ(TgPlanPrefWidthFor(50, 10, 0, 10, 2000), 150);
}

TEST(TgPlanColours, GridCellsBarsAndRowsByStateAndLastActiveWindow)
{
    struct Case {
        bool blok, aktuel, fokus;
        uint8_t sidste;
        int celle, bar, raekke;
    };
    // With Oversigt as the last window the current row is coloured like the others: 36, 31 and 0.
    // A blocked cell in the current row does not follow this; it stays 20 even when Onsker was
    // last, with the bar and row already back to 31 and 0.
    const std::vector<Case> cases = {
        {false, false, true, kElevVinduePlan, 36, 31, 0},    {true, false, true, kElevVinduePlan, 18, 31, 0},
        {false, true, true, kElevVinduePlan, 1, 3, 1},       {true, true, true, kElevVinduePlan, 19, 3, 1},
        {true, true, false, kElevVindueHold, 20, 3, 2},      {false, true, false, kElevVindueHold, 2, 3, 2},
        {false, true, false, kElevVindueOversigt, 36, 31, 0}, {true, true, false, kElevVindueOnsker, 20, 31, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.blok << c.aktuel << c.fokus << int(c.sidste));
        EXPECT_EQ(TgPlanCelleFarve(c.blok, c.aktuel, c.fokus, c.sidste), c.celle);
        EXPECT_EQ(TgPlanBarFarve(c.aktuel, c.sidste), c.bar);
        EXPECT_EQ(TgPlanRaekkeFarve(c.aktuel, c.fokus, c.sidste), c.raekke);
    }
}

TEST(TgPlanColours, BarsRunToTheBlockEnds)
{
    struct Case {
        uint8_t v;
        int x0, x1;
        bool venstre, hoejre;
    };
    // At a block's own end the bar stops 4 short of the cell edge and gets a mark; towards a
    // neighbour cell of the same block it runs to the edge. In a cell of width 20, value 2 gives 4
    // to 20 and value 4 gives 0 to 16, so the parts join across cells.
    for (const Case& c : std::vector<Case>{{1, 4, 16, true, true}, {2, 4, 20, true, false}, {3, 0, 20, false, false},
                                           {4, 0, 16, false, true}}) {
        const TgPlanCelleTegning t = TgPlanCelle(c.v, 20, false, false, false);
        EXPECT_EQ(t.BarX0, c.x0) << int(c.v);
        EXPECT_EQ(t.BarX1, c.x1) << int(c.v);
        EXPECT_EQ(t.MarkVenstre, c.venstre) << int(c.v);
        EXPECT_EQ(t.MarkHoejre, c.hoejre) << int(c.v);
        EXPECT_EQ(t.BarY0, 5);
        EXPECT_EQ(t.BarY1, 7);
    }
    const TgPlanCelleTegning laast = TgPlanCelle(3, 20, true, true, true);
    EXPECT_EQ(laast.BarY0, 3);
    EXPECT_EQ(laast.BarY1, 9);
    EXPECT_TRUE(laast.LukLinje && laast.BeholdLinje);
    EXPECT_GE(TgPlanCelle(0, 20, true, true, true).BarX0, TgPlanCelle(0, 20, true, true, true).BarX1);
}

class TgPlanWSTest : public TgPlanTest {
protected:
    void SetUp() override
    {
        TgPlanTest::SetUp();
        SwtField kol{};
        kol.FieldId = 1;
        kol.Chars = 20;
        SwtAddField(0, kTgPlanSwtSlot, 'K', kol);
        // These current records outlive a test, so a record left by the test before could
        // otherwise decide which row or group is current here.
        AktuelTgRec() = AktuelLaRec() = AktuelPpRec() = 0;
    }
    void TearDown() override
    {
        SwtFreeAll();
        TgPlanTest::TearDown();
    }
    std::vector<std::string> Navne(const TgPlanWS& w) const
    {
        std::vector<std::string> v;
        for (uint32_t i = 1; i < w.LaRaekker.size(); ++i) v.push_back(Tekst("la", w.LaRaekker[i], "Navn"));
        return v;
    }
    TgPlanWS w;
};

TEST_F(TgPlanWSTest, ArchivedActivitiesStayLastInEverySortAndDirection)
{
    const uint32_t a = La(1, "Ælg"), b = La(2, "Bjørn"), c = La(3, "Abe"), d = La(4, "Zebra");
    Saet("la", a, "max_elevantal", 5);
    Saet("la", b, "max_elevantal", 30);
    Saet("la", c, "max_elevantal", 12);
    Saet("la", d, "max_elevantal", 40);
    Saet("la", d, "aktiv", 0);
    TgPlanRebuild(w);
    ASSERT_EQ(w.AktuelTg(), tg);
    // Ælg comes after Bjørn, as Danish sorts Æ after Z; sorted as Ae it would stand between Abe
    // and Bjørn.
    EXPECT_EQ(Navne(w), (std::vector<std::string>{"Abe", "Bjørn", "Ælg", "Zebra"}));
    EXPECT_EQ(w.StyrY.current, 1u);
    EXPECT_EQ(AktuelLaRec(), c);

    // Field 9 sorts by max_elevantal. Falling gives 30, 12, 5, and Zebra stays last although its
    // 40 is the largest, so archiving outranks both value and direction.
    SwtSetSortField(kTgPlanSwtSlot, 'K', 9);
    w.SortRetning = kTgSortFaldende;
    SortLaRaekker(w);
    EXPECT_EQ(Navne(w), (std::vector<std::string>{"Bjørn", "Abe", "Ælg", "Zebra"}));
    w.SortRetning = kTgSortStigende;
    SortLaRaekker(w);
    EXPECT_EQ(Navne(w), (std::vector<std::string>{"Ælg", "Abe", "Bjørn", "Zebra"}));
    // The current activity keeps its row while the planning window was last active ...
    EXPECT_EQ(w.LaRaekker[w.StyrY.current], c);
    // ... and another student window starts the rows at the first.
    w.SidsteElevVindue = kElevVindueOversigt;
    SortLaRaekker(w);
    EXPECT_EQ(w.StyrY.current, 1u);
    EXPECT_EQ(AktuelLaRec(), a);
}

TEST_F(TgPlanWSTest, GroupListByIdFollowsTheCurrentGroup)
{
    const uint32_t g5 = Raekker("tg", {"5;Fem;20240801;20240901;20240902;20241027;J;0;0;"});
    const uint32_t g30 = Raekker("tg", {"30;Tredive;20240801;20240901;20240902;20241027;J;0;0;"});
    const uint32_t g20 = Id("tg", 20);
    BuildTgTab(w);
    ASSERT_EQ(w.StyrZ.count, 3u);
    EXPECT_EQ(w.TgTab[1], g5);
    EXPECT_EQ(w.TgTab[2], g20);
    EXPECT_EQ(w.TgTab[3], g30);
    EXPECT_EQ(w.StyrZ.current, 1u);
    EXPECT_EQ(AktuelTgRec(), g5);
    // BuildTgTab goes by AktuelTgRec: at 0 it took the first row and wrote that group back, now it
    // finds g30 in row 3.
    AktuelTgRec() = g30;
    BuildTgTab(w);
    EXPECT_EQ(w.StyrZ.current, 3u);
}

TEST_F(TgPlanWSTest, CellTextsAndColoursOfActivityAndSlotFields)
{
    const uint32_t a = La(1, "Musik"), b = La(2, "Drama"), k = La(3, "Kor");
    Saet("la", k, "max_elevantal", 400);
    Saet("la", a, "dubletnr", 1);
    Saet("la", a, "LukForNyeElever", 1);
    Saet("la", a, "PladsLaas", 1);
    Saet("la", a, "max_elevantal", 700);
    Saet("la", b, "aktiv", 0);
    Saet("la", b, "BeholdElever", 1);
    Saet("la", b, "dubletnr", 2);
    Saet("la", b, "max_elevantal", 400);
    Elev(100, "Ida");
    Elev(101, "Bo");
    Onske(1, 100, 1, 1);
    Onske(2, 101, 1, 2);
    TgPlanRebuild(w);
    ASSERT_EQ(w.Model.SlotAntal, 8u);
    // The counts the model keeps (the rebuild counts them from the placements).
    Saet("la", a, "akt_prio_1", 2);
    // Set after the rebuild, which would have reset them as no student is placed. Field 10 shows
    // their sum, 2 + 1 = 3, and a dash for an archived activity.
    Saet("la", a, "akt_prio_2", 1);

    struct Case {
        int felt;
        uint32_t la;
        const char* tekst;
    };
    const std::vector<Case> cases = {
        {10, a, "    3"}, {12, a, "    2"}, {10, b, "-"},     {13, b, "-"},     {17, b, "-"},
        {17, a, "    1"}, {28, a, "L"},     {28, b, "B"},     {29, a, "x"},     {29, b, " "},
        {36, a, "0"},     {36, b, "1"},     {40, a, "    2"}, {40, b, "    0"}, {9, a, "  700"},
        {42, a, "Musik   20240902 - 20241027 (10 Lek)"},      {99, a, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(LaColText(w, c.felt, 0, c.la, 0), c.tekst) << c.felt;
    w.SortRetning = kTgSortFaldende;
    EXPECT_EQ(LaColText(w, 36, 0, a, 0), "1");
    EXPECT_EQ(LaColText(w, 37, 0, 0, tg), "   20");

    // Slot 1 is week 36 of 2024, inside the default blocks of both activities.
    EXPECT_EQ(LaColText(w, 41, 1, 0, 0), " 202436");
    EXPECT_EQ(LaColText(w, 20, 1, 0, 0), "  2");
    // Musik and Kor add up to 700 + 400 = 1100, which does not fit three places, so stars stand in
    // for a cut number. The archived Drama is not placed and adds nothing.
    EXPECT_EQ(LaColText(w, 25, 1, 0, 0), "***");
    EXPECT_EQ(LaColText(w, 30, 1, 0, 0), "U");
    EXPECT_EQ(LaColText(w, 41, 9, 0, 0), "");
    gLaasUge = 202436;
    EXPECT_EQ(LaColText(w, 19, 1, 0, 0), "36");
    // Week 37 lies after gLaasUge and is shown with other characters: each digit is lowered by 15,
    // so '3' (0x33) becomes 0x24 and '7' (0x37) becomes 0x28.
    EXPECT_EQ(LaColText(w, 19, 2, 0, 0), HighlightDigits(37, 2));
    EXPECT_EQ(HighlightDigits(37, 2), std::string("\x24\x28"));
    gLaasUge = 0;

    EXPECT_EQ(LaColFarve(w, 1, a), 7);
    EXPECT_EQ(LaColFarve(w, 4, a), 0);
    EXPECT_EQ(LaColFarve(w, 1, b), 5);
    EXPECT_EQ(LaColFarve(w, 20, a), 7);
    w.Felter.MarkeretLa = b;
    EXPECT_EQ(LaColFarve(w, 4, b), 8);
}

}  // namespace

namespace {

KeyRec Tryk(int key, bool ctrl = false, bool shift = false, bool alt = false)
{
    // The parameters put ctrl first, but the record begins with shift. A held key is stored as -1,
    // so code must test for non-zero and not for 1.
    return KeyRec{shift ? -1 : 0, ctrl ? -1 : 0, alt ? -1 : 0, int(kWmKeyDown), key, 0, nullptr, nullptr};
}

// Rows and slots line up for the key tests: Abe, Bjørn and Citron are rows 1 to 3, with blocks in
// slots 1-2, 3 and 4. rec is a member, so it is in place before SetUp runs and catches message
// boxes from then on.
class TgPlanKeysTest : public TgPlanWSTest {
protected:
    void SetUp() override
    {
        TgPlanWSTest::SetUp();
        a = La(1, "Abe", 20240902, 2, 2);   // weeks 36-37: slots 1-2
        b = La(2, "Bjørn", 20240916);       // week 38: slot 3
        c = La(3, "Citron", 20240923);      // week 39: slot 4
        TgPlanRebuild(w);
    }
    uint32_t a = 0, b = 0, c = 0;
    UiRecorder rec;
};

TEST_F(TgPlanKeysTest, ProbingChangesNothingAndALockedGroupRefusesChanges)
{
    struct Case {
        KeyRec k;
        bool aaben, laast;   // applies in an open and in a locked group
    };
    // Mode 1 only asks whether a key would apply. The page keys fail because the group list has
    // one entry. A plain 2 applies here, although the layout test below gets a refusal for it in
    // mode 2, so a yes from the probe does not promise an effect.
    const std::vector<Case> cases = {
        {Tryk('B', true), true, false},        {Tryk('B'), false, false},
        {Tryk('P', true, true), true, false},  {Tryk('A', true), true, false},
        {Tryk('V', true), true, true},         {Tryk('X'), true, false},
        {Tryk('N'), true, true},               {Tryk(kVkF3), true, true},
        {Tryk(kVkPageUp), false, false},       {Tryk(kVkPageDown), false, false},
        {Tryk('2'), true, true},               {Tryk(kVkAdd, false, false, true), false, false},
        {Tryk('Q', true), false, false},       {Tryk(kVkRight, false, true), true, false},
    };
    for (int laast = 0; laast < 2; ++laast) {
        Saet("tg", tg, "Laast", uint32_t(laast));
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "key " << c.k.Key << " ctrl " << c.k.Ctrl << " locked " << laast);
            const std::vector<int> foer = Raekke(w.Model, a);
            const uint32_t slot = w.StyrX.current, raekke = w.StyrY.current;
            EXPECT_EQ(TgPlanKommando(w, 1, c.k).Gaelder, laast ? c.laast : c.aaben);
            EXPECT_EQ(Raekke(w.Model, a), foer);
            EXPECT_EQ(w.StyrX.current, slot);
            EXPECT_EQ(w.StyrY.current, raekke);
        }
    }
    EXPECT_TRUE(rec.Boxes().empty());
    // In mode 2 a refusal shows the lock's box under the command's caption.
    Saet("tg", tg, "PlanlaegningsLaast", 1);
    // Laast is still 1 from the loop, so both locks are set now. The probes above were refused
    // without a box.
    EXPECT_FALSE(TgPlanKommando(w, 2, Tryk('B', true)).Gaelder);
    ASSERT_EQ(rec.Boxes().size(), 1u);
    EXPECT_EQ(rec.Boxes()[0].caption, "Kommando ikke udført");
}

TEST_F(TgPlanKeysTest, ShiftArrowsMoveTheBlockUnderTheCursor)
{
    // Shift+Left on a block that starts in slot 1 moves nothing and leaves the cursor.
    w.StyrX.current = 1;
    EXPECT_FALSE(TgPlanKommando(w, 2, Tryk(kVkLeft, false, true)).Gaelder);
    EXPECT_EQ(w.StyrX.current, 1u);
    EXPECT_EQ(Raekke(w.Model, a), (std::vector<int>{2, 4, 0, 0, 0, 0, 0, 0}));
    // Shift+Right from the block's last cell moves it one; the cursor stays in the block and
    // the model is rebuilt around it.
    w.StyrX.current = 2;
    // The cursor's step from 2 to 3 is the step of the block, so slots 1-2 become 2-3 and the
    // cursor stays on the last cell. The grid is already changed when the answer asks for a
    // rebuild.
    const TgPlanSvar s = TgPlanKommando(w, 2, Tryk(kVkRight, false, true));
    EXPECT_TRUE(s.Gaelder);
    EXPECT_EQ(s.Efter, TgPlanEfter::Genopbyg);
    EXPECT_EQ(Raekke(w.Model, a), (std::vector<int>{0, 2, 4, 0, 0, 0, 0, 0}));
    EXPECT_EQ(w.StyrX.current, 3u);
    EXPECT_EQ(AktuelPpRec(), w.Model.SlotTab[3]);
    EXPECT_TRUE(w.Model.LapAendret);
    // A place-locked activity refuses with its box.
    Saet("la", a, "PladsLaas", 1);
    // Slot 1 is free again, so the move itself would be possible and only the lock stops it.
    EXPECT_FALSE(TgPlanKommando(w, 2, Tryk(kVkLeft, false, true)).Gaelder);
    EXPECT_EQ(w.StyrX.current, 3u);
    ASSERT_EQ(rec.Boxes().size(), 1u);
    EXPECT_EQ(rec.Boxes()[0].text, "Aktivitetens placering er låst.");
}

TEST_F(TgPlanKeysTest, GroupKeysLayoutDigitsAndBlockingFollowTheirRules)
{
    const uint32_t g2 = Raekker("tg", {"21;Andet;20240801;20240901;20240902;20241027;J;0;0;"});
    TgPlanRebuild(w);
    ASSERT_EQ(w.StyrZ.count, 2u);
    // Sort field and direction are moved off their defaults so that the reset on a change of group
    // can be seen.
    SwtSetSortField(kTgPlanSwtSlot, 'K', 9);
    w.SortRetning = kTgSortFaldende;
    EXPECT_FALSE(TgPlanKommando(w, 2, Tryk(kVkPageUp)).Gaelder);
    const TgPlanSvar s = TgPlanKommando(w, 2, Tryk(kVkPageDown));
    EXPECT_TRUE(s.Gaelder);
    EXPECT_EQ(s.Efter, TgPlanEfter::Fuld);
    EXPECT_EQ(SwtGetSortField(kTgPlanSwtSlot, 'K'), 1);
    EXPECT_EQ(w.SortRetning, kTgSortStigende);
    TgPlanRebuild(w);
    EXPECT_EQ(w.AktuelTg(), g2);
    EXPECT_EQ(AktuelTgRec(), g2);
    EXPECT_FALSE(TgPlanKommando(w, 2, Tryk(kVkPageDown)).Gaelder);
    w.StyrZ.current = 1;
    // TgPlanRebuild takes the group from StyrZ, not from AktuelTgRec, which still holds g2 here;
    // BuildTgTab called on its own goes by AktuelTgRec.
    TgPlanRebuild(w);
    ASSERT_EQ(w.AktuelTg(), tg);

    // Shift+digit selects an existing layout; a digit alone does nothing.
    w.Kolonner.Antal = 2;
    EXPECT_EQ(TgPlanKommando(w, 2, Tryk('2', false, true)).Layout, 2);
    EXPECT_FALSE(TgPlanKommando(w, 2, Tryk('3', false, true)).Gaelder);
    EXPECT_FALSE(TgPlanKommando(w, 2, Tryk('2')).Gaelder);

    // X blocks the cell and the cursor goes on in the last arrow direction.
    w.StyrX.current = 5;
    w.StyrY.current = 1;
    ASSERT_TRUE(TgPlanKommando(w, 2, Tryk(kVkDown)).Gaelder);
    ASSERT_EQ(w.StyrY.current, 2u);
    EXPECT_TRUE(TgPlanKommando(w, 2, Tryk('X')).Gaelder);
    EXPECT_EQ(w.Model.LaBlok(w.Model.LaPos(w.LaRaekker[2]), 5), 1);
    EXPECT_EQ(w.StyrY.current, 3u);
    ASSERT_TRUE(TgPlanKommando(w, 2, Tryk(kVkLeft)).Gaelder);
    // Only the axis follows the last arrow, not its direction: after Left, X blocks slot 4 and the
    // cursor steps right to 5. After Down it went on from row 2 to row 3.
    EXPECT_TRUE(TgPlanKommando(w, 2, Tryk('X')).Gaelder);
    EXPECT_EQ(w.StyrX.current, 5u);
    EXPECT_EQ(w.Model.LaBlok(w.Model.LaPos(w.LaRaekker[3]), 4), 1);
}

TEST_F(TgPlanKeysTest, ArchivingMovesTheCurrentRowToItsNeighbour)
{
    w.StyrY.current = 2;
    ASSERT_EQ(w.AktuelLa(), b);
    // The neighbour has to be picked from the old row order, so the command sets AktuelLaRec to c
    // itself. The rebuild then moves Bjørn below the active rows and finds c again, now in row 2.
    const TgPlanSvar s = TgPlanKommando(w, 2, Tryk('A', true));
    EXPECT_TRUE(s.Gaelder);
    EXPECT_EQ(s.Efter, TgPlanEfter::Genopbyg);
    EXPECT_EQ(AktuelLaRec(), c);
    TgPlanRebuild(w);
    EXPECT_EQ(Navne(w), (std::vector<std::string>{"Abe", "Citron", "Bjørn"}));
    EXPECT_EQ(w.AktuelLa(), c);
}

TEST(TgPlanGenvejeTab, EntriesEndWithAnEmptyOne)
{
    const ShortCutTab* t = TgPlanGenveje();
    EXPECT_EQ(ShortCutCount(t), 31);
    EXPECT_STREQ(t->Tast[0].TastTekst, "<Ctrl + A>");
    EXPECT_STREQ(t->Tast[30].Tekst, "Maksimer / gendan aktuelt vindue.");
}

}  // namespace

namespace {

TEST_F(TgPlanKeysTest, SortButtonsToggleTheDirectionAndKeepTheCurrentActivity)
{
    Saet("la", a, "max_elevantal", 10);
    Saet("la", b, "max_elevantal", 30);
    Saet("la", c, "max_elevantal", 20);
    w.StyrY.current = 3;
    ASSERT_EQ(w.AktuelLa(), c);
    struct Case {
        int index, felt;
        std::vector<std::string> navne;
        uint8_t retning;
    };
    // A press on a new field starts rising and a second press on the same field turns it. Citron
    // stays current while its row goes 2, 2, 3, 1.
    const std::vector<Case> cases = {
        {2, 9, {"Abe", "Citron", "Bjørn"}, kTgSortStigende},
        {2, 9, {"Bjørn", "Citron", "Abe"}, kTgSortFaldende},
        {0, 1, {"Abe", "Bjørn", "Citron"}, kTgSortStigende},
        {0, 1, {"Citron", "Bjørn", "Abe"}, kTgSortFaldende},
    };
    for (const Case& k : cases) {
        TgPlanSortKnap(w, k.index, k.felt);
        EXPECT_EQ(Navne(w), k.navne) << k.index;
        EXPECT_EQ(w.SortRetning, k.retning) << k.index;
        EXPECT_EQ(w.AktuelLa(), c) << k.index;
    }
}

TEST_F(TgPlanKeysTest, FollowingTakesSlotAlwaysAndRowOnlyFromTheActivityWindows)
{
    // Publishing writes the window's position to the shared records, so following right after it
    // finds nothing to do. Later 2 reports a new slot and 4 a new row; the last call gives 4 alone
    // because the slot was already taken over.
    TgPlanPubliser(w);
    EXPECT_EQ(TgPlanFoelg(w), 0);
    AktuelPpRec() = w.Model.SlotTab[4];
    AktuelLaRec() = b;
    w.SidsteElevVindue = kElevVindueOversigt;
    EXPECT_EQ(TgPlanFoelg(w), 2);
    EXPECT_EQ(w.StyrX.current, 4u);
    EXPECT_EQ(w.AktuelLa(), a);
    w.SidsteElevVindue = kElevVindueHold;
    EXPECT_EQ(TgPlanFoelg(w), 4);
    EXPECT_EQ(w.AktuelLa(), b);

    EXPECT_EQ(TgPlanTitel(w), " Planlægnings vindue - Hold");
    EXPECT_EQ(TgPlanSimTekst(w), "");
    w.SimKoerer = true;
    w.SimKoersel = 3;
    w.SimAntal = 100;
    w.SimBedste = 42;
    EXPECT_EQ(TgPlanSimTekst(w), "Simulerer      3 af    100  (    42)");
}

}  // namespace

namespace {

// The delivered layouts of the planning window: every field they name is one the window
// knows, the slot header has its four lines in both modes and the sizes follow them.
TEST_F(TgPlanWSTest, DeliveredLayoutsGiveFourHeaderLinesOfKnownFields)
{
    // The fixture's own column is dropped first, or it would be mixed with those from the layout
    // file.
    SwtFreeAll();
    int section = 0;
    const char* src = std::getenv("KARV_SOURCE_DIR");
    ASSERT_EQ(SwtReadLayoutFile(std::string(src ? src : ".") + "/src/resources/ini/KarvSwt.ini", &section), 0);
    La(1, "Abe");
    for (const char mode : {'U', 'L'}) {
        SCOPED_TRACE(mode);
        Saet("tg", tg, "UgeLektionsGruppe", uint32_t(mode));
        if (mode == 'L') {
            Raekker("pp", {"500;20;0;1;1", "501;20;0;1;2"});
        }
        TgPlanWS ws;
        TgPlanRebuild(ws);
        // The letter L has two uses: mode L, lessons, takes header M, while header L belongs to
        // week mode.
        EXPECT_EQ(ws.Hoved.Bogstav, mode == 'L' ? 'M' : 'L');
        EXPECT_EQ(ws.Info.Bogstav, mode == 'L' ? 'O' : 'P');
        EXPECT_EQ(ws.Hoved.Antal, 4);
        EXPECT_GE(ws.Kolonner.Antal, 2);
        for (const TgPlanBogstav& b : {ws.Kolonner, ws.Hoved, ws.Info})
            for (int sw = 0; sw < b.Antal; ++sw)
                for (int n = 0; n < SwtFieldCount(b.Bogstav, kTgPlanSwtSlot, sw); ++n)
                    EXPECT_NE(FindTgPlanKolonne(SwtGetFieldId(b.Bogstav, kTgPlanSwtSlot, n, sw)), nullptr)
                        << b.Bogstav << sw << " " << n;
        // Every header line fits the slot cell.
        for (int sw = 1; sw < 4; ++sw)
            EXPECT_LE(SwtTotalWidth(ws.Hoved.Bogstav, kTgPlanSwtSlot, sw), TgPlanSlotCelle(ws));
        const int kol = SwtTotalWidth('K', kTgPlanSwtSlot, ws.Kolonner.Aktiv);
        EXPECT_EQ(TgPlanPrefWidth(ws, 10, 5000),
                  kol + (TgPlanSlotCelle(ws) + 1) * int(ws.Model.SlotAntal) + 10 + 5);
    }
}

}  // namespace

namespace {

TEST_F(TgPlanWSTest, OpeningWithoutGroupsWarnsAndGivesNoState)
{
    UiRecorder rec;
    const uint32_t a = La(1, "Zebra"), b = La(2, "Abe");
    SwtSetSortField(kTgPlanSwtSlot, 'K', 9);
    AktuelLaRec() = a;
    std::unique_ptr<TgPlanWS> ws = AabnTgPlanWS();
    ASSERT_TRUE(ws);
    EXPECT_EQ(ws->AktuelTg(), tg);
    // Opening puts the sort back to field 1, so the first row does not depend on the sort field
    // set before.
    EXPECT_EQ(SwtGetSortField(kTgPlanSwtSlot, 'K'), 1);
    EXPECT_EQ(ws->AktuelLa(), b);   // the first row by name, not the activity current before
    EXPECT_EQ(ws->Felter.KoerselAntal, 100);
    EXPECT_EQ(ws->Felter.PlaceringsMode, 2);
    EXPECT_TRUE(rec.Boxes().empty());

    Nulstil();
    StTab t = StTab::Af("tg");
    // Nulstil makes the group again after emptying the tables, so tg has to be emptied once more.
    ResetTab(t.data, true, t.def);
    EXPECT_FALSE(AabnTgPlanWS());
    // The test data were tried first (the folder has none, which the import reports).
    const std::vector<RecordedBox> boxes = rec.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].caption, "Ingen tilmeldingsgrupper");
    EXPECT_EQ(boxes[1].caption, "Ingen tilmeldingsgrupper");
    EXPECT_EQ(boxes[1].icon, UiIcon::Warning);
}

}  // namespace
