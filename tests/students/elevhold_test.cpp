#include "students/elevhold.h"

#include <string>
#include <vector>

#include "kit/switchfield.h"
#include "students/stfelter.h"
#include "support/recorder.h"
#include "tgplan_fixture.h"

namespace {

// One activity and one student (records 1) with the cells of the status key set by hand.
TgPlanModel EnCelle(uint8_t onske, uint8_t placering, uint8_t sammenfald)
{
    TgPlanModel m;
    m.LaAntal = m.ElevAntal = 1;
    m.LaNr = {0, 1};
    m.ElevNr = {0, 1};
    m.OnskeGrid.assign(4, 0);
    m.PlaceringGrid.assign(4, 0);
    m.SammenfaldGrid.assign(4, 0);
    m.Onske(1, 1) = onske;
    m.Placering(1, 1) = placering;
    m.Sammenfald(1, 1) = sammenfald;
    return m;
}

TEST(ElevHoldStatusKey, EveryWishPlacementAndOccupationHasItsCode)
{
    struct Case {
        uint8_t onske, placering, sammenfald;
        int stigende, faldende;
    };
    // placering: 1 here, 2 on another of the family, 0 neither.
    const Case cases[] = {
        {1, 1, 1, 35, 33}, {1, 2, 0, 38, 38}, {1, 2, 4, 39, 39}, {1, 0, 0, 33, 36}, {1, 0, 2, 44, 44},
        {2, 1, 1, 36, 34}, {2, 2, 0, 40, 40}, {2, 2, 2, 41, 41}, {2, 0, 0, 34, 37}, {2, 0, 2, 45, 45},
        {0, 1, 1, 37, 35}, {0, 2, 0, 42, 42}, {0, 2, 2, 43, 43}, {0, 0, 0, 46, 46}, {0, 0, 2, 47, 47},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.onske) + " " + std::to_string(c.placering) + " " + std::to_string(c.sammenfald));
        const TgPlanModel m = EnCelle(c.onske, c.placering, c.sammenfald);
        EXPECT_EQ(ElevHoldStatusKey(m, 1, 1, false), c.stigende);
        EXPECT_EQ(ElevHoldStatusKey(m, 1, 1, true), c.faldende);
    }
    // A record outside the model sorts last.
    EXPECT_EQ(ElevHoldStatusKey(EnCelle(1, 1, 1), 2, 1, false), 47);
}

TEST(ElevHoldPrefHeight, OneRowPitchPerStudentAtLeastFifty)
{
    EXPECT_EQ(ElevHoldPrefHeightFor(10, 20, 5000), 28 + 27 + 20 + 12 * 50);
    EXPECT_EQ(ElevHoldPrefHeightFor(80, 20, 5000), 28 + 27 + 20 + 12 * 80);
    EXPECT_EQ(ElevHoldPrefHeightFor(80, 20, 300), 300);   // never more than offered
    EXPECT_EQ(ElevHoldPrefHeightFor(0, 0, 50), 50);
}

class ElevHoldTest : public TgPlanTest {
protected:
    void SetUp() override
    {
        TgPlanTest::SetUp();
        // One layout of the row columns, so that their sort field is kept.
        SwtField kol{};
        kol.FieldId = 1;
        kol.Chars = 20;
        SwtAddField(0, kTgPlanSwtSlot, 'c', kol);
        AktuelTgRec() = AktuelLaRec() = AktuelPpRec() = AktuelElevRec() = 0;
        kemi = La(1001, "Kemi", 20240902, 1, 1);
        drama = La(1002, "Drama", 20240902, 1, 1);
        Saet("la", kemi, "max_elevantal", 5);
        Saet("la", drama, "max_elevantal", 5);
        anne = Elev(501, "Anne");
        bo = Elev(502, "Bo");
        carl = Elev(503, "Carl");
        Onske(3001, 502, 1001, 1);
        Onske(3002, 503, 1001, 2);
        SwtSetSortField(kTgPlanSwtSlot, 'c', 1);
        plan = AabnTgPlanWS();
        ASSERT_TRUE(plan);
        w.Plan = plan.get();
        AktuelLaRec() = kemi;
        ElevHoldLaAkse(w);
        ElevHoldRaekker(w);
    }
    void TearDown() override
    {
        SwtFreeAll();
        TgPlanTest::TearDown();
    }
    std::vector<uint32_t> Raekker() const { return {w.Raekker.begin() + 1, w.Raekker.end()}; }
    KeyRec Tast(int key, bool ctrl = false, bool shift = false) const
    {
        KeyRec k{};
        k.Key = key;
        k.Ctrl = ctrl ? -1 : 0;
        k.Shift = shift ? -1 : 0;
        k.Message = int(kWmKeyDown);
        return k;
    }
    uint32_t kemi = 0, drama = 0, anne = 0, bo = 0, carl = 0;
    std::unique_ptr<TgPlanWS> plan;
    ElevHoldWS w;
};

TEST_F(ElevHoldTest, RowsByNameThenByStatusAfterPageKeysAndSpacePlaces)
{
    EXPECT_EQ(w.AktuelLa(), kemi);
    EXPECT_EQ(Raekker(), (std::vector<uint32_t>{anne, bo, carl}));
    EXPECT_EQ(ElevHoldColText(w, 11, bo, kemi).Tekst, "1");    // a first wish, not placed
    EXPECT_EQ(ElevHoldColText(w, 11, anne, kemi).Tekst, " ");  // no wish
    EXPECT_EQ(ElevHoldColText(w, 7, anne, kemi).Farve, 7);

    // PageUp to the other activity (Drama sorts first) and back: sorted by status, wishes first.
    ASSERT_TRUE(ElevHoldKommando(w, 2, Tast(kVkPageUp)).Gaelder);
    EXPECT_EQ(w.AktuelLa(), drama);
    EXPECT_EQ(SwtGetSortField(kTgPlanSwtSlot, 'c'), kElevHoldStatus);
    ElevHoldKommando(w, 2, Tast(kVkPageDown));
    EXPECT_EQ(w.AktuelLa(), kemi);
    EXPECT_EQ(Raekker(), (std::vector<uint32_t>{bo, carl, anne}));
    EXPECT_EQ(w.StyrY.current, 1u);
    // PageDown on the last activity moves nothing.
    EXPECT_FALSE(ElevHoldKommando(w, 1, Tast(kVkPageDown)).Gaelder);

    // Space places Bo (first wish) and goes down; placed here he sorts after the free wishes.
    ASSERT_TRUE(ElevHoldKommando(w, 2, Tast(kVkSpace)).Gaelder);
    EXPECT_EQ(w.StyrY.current, 2u);
    EXPECT_EQ(ElevHoldColText(w, 11, bo, kemi).Tekst, std::string(1, char(34)));
    EXPECT_EQ(ElevHoldColText(w, 11, bo, kemi).Farve, 7);
    EXPECT_TRUE(plan->Model.EvAendret);
    ElevHoldRaekker(w);
    EXPECT_EQ(Raekker(), (std::vector<uint32_t>{carl, bo, anne}));

    // Ctrl+Space on the last row places Anne without a wish and stays there.
    w.StyrY.current = 3;
    ASSERT_TRUE(ElevHoldKommando(w, 2, Tast(kVkSpace, true)).Gaelder);
    EXPECT_EQ(w.StyrY.current, 3u);
    EXPECT_EQ(ElevHoldColText(w, 11, anne, kemi).Tekst, std::string(1, char(36)));
    EXPECT_EQ(ElevHoldColText(w, 11, anne, kemi).Farve, 8);

    // Descending: those placed here come first.
    w.SortRetning = kTgSortFaldende;
    ElevHoldRaekker(w);
    EXPECT_EQ(Raekker().back(), carl);
}

TEST_F(ElevHoldTest, FollowsThePlanningWindowAndDropsTheActivityForTheOverview)
{
    AktuelLaRec() = drama;
    EXPECT_TRUE(ElevHoldFoelg(w));
    EXPECT_EQ(w.AktuelLa(), drama);
    EXPECT_FALSE(ElevHoldFoelg(w));
    plan->SidsteElevVindue = kElevVindueOversigt;
    EXPECT_TRUE(ElevHoldFoelg(w));
    EXPECT_EQ(w.AktuelLa(), 0u);
    EXPECT_EQ(ElevHoldColText(w, 11, bo, w.AktuelLa()).Tekst, "");
}

TEST_F(ElevHoldTest, TheShortcutListOffersWhatApplies)
{
    // Anne has no wish: plain Space does not place her, Ctrl+Space does; Bo wishes Kemi.
    EXPECT_FALSE(ElevHoldQueryCmd(Tast(kVkSpace), w));
    EXPECT_TRUE(ElevHoldQueryCmd(Tast(kVkSpace, true), w));
    w.StyrY.current = 2;
    EXPECT_TRUE(ElevHoldQueryCmd(Tast(kVkSpace), w));
    EXPECT_TRUE(ElevHoldQueryCmd(Tast(kVkPageUp), w));
    EXPECT_TRUE(ElevHoldQueryCmd(Tast(kVkF3), w));
    // A locked group refuses the placing key without a box in mode 1.
    UiRecorder rec;
    StFelter& f = StFelter::Get();
    f.tg.SetByte(tg, f.tgLaast, 1);
    EXPECT_FALSE(ElevHoldQueryCmd(Tast(kVkSpace), w));
    EXPECT_TRUE(rec.Boxes().empty());
    EXPECT_EQ(ShortCutCount(ElevHoldGenveje()), 6);
}

}  // namespace
