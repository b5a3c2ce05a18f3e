#include "students/elevvin.h"

#include <string>
#include <vector>

#include "kit/switchfield.h"
#include "students/stfelter.h"
#include "support/recorder.h"
#include "tgplan_fixture.h"

namespace {

TEST(ElevVinMangler, MissingSlotsAndWhatTheWishesCouldFill)
{
    struct Case {
        long slots, blokeret, placeret, oensket, m, m2;
    };
    const Case cases[] = {
        {6, 2, 3, 5, 1, 1},   // four free slots, three placed: one more of the five wishes
        {6, 6, 0, 2, 0, 0},   // blocked in every slot
        {6, 0, 7, 9, 0, 0},   // placed beyond the free slots
        {6, 0, 2, 2, 4, 0},   // every wish placed
        {6, 1, 0, 3, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.slots) + " " + std::to_string(c.blokeret) + " " + std::to_string(c.placeret));
        EXPECT_EQ(ElevVinMangler(c.slots, c.blokeret, c.placeret), c.m);
        EXPECT_EQ(ElevVinMangler2(c.slots, c.blokeret, c.placeret, c.oensket), c.m2);
    }
}

class ElevVinTest : public TgPlanTest {
protected:
    void SetUp() override
    {
        TgPlanTest::SetUp();
        SwtField kol{};
        kol.FieldId = 8;
        kol.Chars = 20;
        SwtAddField(0, kTgPlanSwtSlot, 'U', kol);
        kol.FieldId = 2;
        kol.Chars = 5;
        SwtAddField(0, kTgPlanSwtSlot, 'U', kol);
        AktuelTgRec() = AktuelLaRec() = AktuelPpRec() = AktuelElevRec() = 0;
        kemi = La(1001, "Kemi", 20240909, 1, 1);   // week 37: slot 2
        Saet("la", kemi, "max_elevantal", 5);
        anne = Elev(501, "Anne");
        bo = Elev(502, "Bo");
        Onske(3001, 501, 1001, 1);
        plan = AabnTgPlanWS();
        ASSERT_TRUE(plan);
        plan->SidsteElevVindue = kElevVindueOversigt;
        w.Plan = plan.get();
        ElevVinBogstaver(w);
        ElevVinRaekker(w);
        ElevVinSlots(w);
    }
    void TearDown() override
    {
        SwtFreeAll();
        TgPlanTest::TearDown();
    }
    KeyRec Tast(int key, bool ctrl = false) const
    {
        KeyRec k{};
        k.Key = key;
        k.Ctrl = ctrl ? -1 : 0;
        k.Message = int(kWmKeyDown);
        return k;
    }
    uint32_t kemi = 0, anne = 0, bo = 0;
    std::unique_ptr<TgPlanWS> plan;
    ElevVinWS w;
};

TEST_F(ElevVinTest, CtrlXBlocksAFreeSlotRefusesAPlacedOneAndMovesOn)
{
    ASSERT_EQ(plan->Model.SlotAntal, 8u);
    ASSERT_EQ(w.AktuelElev(), anne);
    EXPECT_EQ(ElevVinColText(w, 2, anne, 0), "    8");
    // Anne placed on Kemi (slot 2).
    TgPlanAddElev(plan->Model, kemi, anne, 1);
    const uint32_t e = plan->Model.ElevPos(anne);

    // Slot 1 is free: Ctrl+X blocks it and the cursor moves right.
    UiRecorder rec;
    ASSERT_TRUE(ElevVinKommando(w, 2, Tast('X', true)).Gaelder);
    EXPECT_EQ(plan->Model.ElevBlok(e, 1), 1);
    EXPECT_TRUE(plan->Model.EbAendret);
    EXPECT_EQ(w.StyrX.current, 2u);
    EXPECT_EQ(ElevVinColText(w, 2, anne, 0), "    6");   // 8 slots, one blocked, one placed
    // Slot 2 holds her placement: refused with its box, nothing changes.
    EXPECT_FALSE(ElevVinKommando(w, 2, Tast('X', true)).Gaelder);
    ASSERT_EQ(rec.Boxes().size(), 1u);
    EXPECT_NE(rec.Boxes()[0].text.find("Man kan ikke blokere"), std::string::npos);
    EXPECT_EQ(plan->Model.ElevBlok(e, 2), 0);
    EXPECT_EQ(w.StyrX.current, 2u);
    // Without Ctrl nothing; back on slot 1 Ctrl+X unblocks; after Down it advances downwards.
    EXPECT_FALSE(ElevVinQueryCmd(Tast('X'), w));
    ElevVinKommando(w, 2, Tast(kVkLeft));
    ElevVinKommando(w, 2, Tast(kVkDown));
    ElevVinKommando(w, 2, Tast(kVkUp));
    ASSERT_TRUE(ElevVinKommando(w, 2, Tast('X', true)).Gaelder);
    EXPECT_EQ(plan->Model.ElevBlok(e, 1), 0);
    EXPECT_EQ(w.StyrY.current, 2u);

    // A locked group refuses without a change.
    StFelter& f = StFelter::Get();
    f.tg.SetByte(tg, f.tgLaast, 1);
    EXPECT_FALSE(ElevVinQueryCmd(Tast('X', true), w));
    EXPECT_EQ(ShortCutCount(ElevVinGenveje()), 2);
}

TEST_F(ElevVinTest, SortingTheOverviewOrdersTheStudentsTheWishesWindowStepsThrough)
{
    EXPECT_EQ(plan->ElevKopi[1], anne);
    EXPECT_EQ(plan->ElevKopi[2], bo);
    ElevVinSortKnap(w, 0, 8);   // by name again: descending
    ElevVinSortKnap(w, 0, 8);
    EXPECT_EQ(w.SortRetning, kTgSortFaldende);
    EXPECT_EQ(plan->ElevKopi[1], bo);
    EXPECT_EQ(w.AktuelElev(), anne);   // the current student keeps the cursor
    EXPECT_EQ(w.StyrY.current, 2u);
    EXPECT_EQ(ElevVinPrefHeight(w, 20, 5000), 28 + 27 + 20 + 11 * 50);
}

}  // namespace
