/*
 * Checks a window that lists the activities for one student: the colour of each cell, the order of
 * the rows, the keys and the preferred size. The fixture creates activities, students and wishes,
 * opens a plan over them and starts the window on Anne. The window and its surroundings share the
 * current student and group through AktuelElevRec and AktuelTgRec, and ElevOnskFoelg brings the
 * window into line after either has changed. Sorting goes through the column layout in
 * kTgPlanSwtSlot, which is set up before the plan is opened and freed in TearDown.
 */
#include "students/elevonsk.h"

#include <string>
#include <vector>

#include "kit/switchfield.h"
#include "support/recorder.h"
#include "tgplan_fixture.h"

namespace {

TEST(ElevOnskSlotFarve, PlacedHereOnTheFamilyOrNotWithAndWithoutAWish)
{
    struct Case {
        uint8_t onske, placering;
        int farve;
    };
    // Placement is decided first: here gives 7 with a wish and 8 without, and on another of the
    // family gives 10 either way. Only an unplaced student is coloured by the wish alone, 3 with
    // one and 11 without.
    const Case cases[] = {{1, 1, 7}, {0, 1, 8}, {2, 2, 10}, {0, 2, 10}, {2, 0, 3}, {0, 0, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.onske) + " " + std::to_string(c.placering));
        TgPlanModel m;
        m.LaAntal = m.ElevAntal = 1;
        m.LaNr = {0, 1};
        m.ElevNr = {0, 1};
        // Records count from 1, so one activity and one student need a grid of 2 by 2, with row
        // and column 0 unused.
        m.OnskeGrid.assign(4, 0);
        m.PlaceringGrid.assign(4, 0);
        m.Onske(1, 1) = c.onske;
        m.Placering(1, 1) = c.placering;
        EXPECT_EQ(ElevOnskSlotFarve(m, 1, 1), c.farve);
    }
}

class ElevOnskTest : public TgPlanTest {
protected:
    void SetUp() override
    {
        TgPlanTest::SetUp();
        SwtField kol{};
        kol.FieldId = 7;
        kol.Chars = 20;
        SwtAddField(0, kTgPlanSwtSlot, 'a', kol);
        AktuelTgRec() = AktuelLaRec() = AktuelPpRec() = AktuelElevRec() = 0;
        arkiv = La(1000, "Astronomi");
        Saet("la", arkiv, "aktiv", 0);
        kemi = La(1001, "Kemi");
        drama = La(1002, "Drama");
        musik = La(1003, "Musik");
        for (uint32_t la : {kemi, drama, musik}) Saet("la", la, "max_elevantal", 5);
        anne = Elev(501, "Anne");
        bo = Elev(502, "Bo");
        Onske(3001, 501, 1003, 1);   // Anne: Musik first, Kemi second
        Onske(3002, 501, 1001, 2);
        Onske(3003, 502, 1002, 1);   // Bo: Drama
        plan = AabnTgPlanWS();
        ASSERT_TRUE(plan);
        plan->SidsteElevVindue = kElevVindueOnsker;
        w.Plan = plan.get();
        // The current student and the last active window are both set before ElevOnskStart, which
        // takes its student from them; with the planning window last active there would be none.
        AktuelElevRec() = anne;
        ElevOnskStart(w);
    }
    void TearDown() override
    {
        SwtFreeAll();
        TgPlanTest::TearDown();
    }
    // Element 0 is a filler, so that StyrY.current, which counts from 1, indexes the rows
    // directly.
    std::vector<uint32_t> Raekker() const { return {w.Raekker.begin() + 1, w.Raekker.end()}; }
    KeyRec Tast(int key, bool ctrl = false) const
    {
        KeyRec k{};
        k.Key = key;
        k.Ctrl = ctrl ? -1 : 0;
        k.Message = int(kWmKeyDown);
        return k;
    }
    uint32_t arkiv = 0, kemi = 0, drama = 0, musik = 0, anne = 0, bo = 0;
    std::unique_ptr<TgPlanWS> plan;
    ElevOnskWS w;
};

TEST_F(ElevOnskTest, OpensByStatusAndKeepsArchivedActivitiesLastInBothDirections)
{
    EXPECT_EQ(w.AktuelElev(), anne);
    EXPECT_TRUE(w.StatusSort);
    // Anne's first wish, then her second, then the rest by name; the archived one last.
    EXPECT_EQ(Raekker(), (std::vector<uint32_t>{musik, kemi, drama, arkiv}));
    EXPECT_EQ(w.StyrY.current, 1u);
    EXPECT_EQ(ElevOnskColText(w, 7, arkiv, anne).Farve, 5);
    EXPECT_EQ(ElevOnskColText(w, 7, kemi, anne).Farve, 7);
    EXPECT_EQ(ElevOnskColText(w, 1, kemi, anne).Tekst.substr(0, 4), "Anne");

    // By name ascending and descending: the archived activity stays last; the current
    // activity keeps its row through a sort button.
    w.StyrY.current = 2;   // Kemi
    // The first press sorts the name column ascending and the second turns it round. Astronomi
    // would come first by name, so its last place comes from being archived.
    ElevOnskSortKnap(w, 0, 7);
    EXPECT_EQ(Raekker(), (std::vector<uint32_t>{drama, kemi, musik, arkiv}));
    EXPECT_EQ(w.AktuelLa(), kemi);
    ElevOnskSortKnap(w, 0, 7);
    // Names descending happen to give the same rows as the opening order by status, so the
    // direction is checked separately.
    EXPECT_EQ(w.SortRetning, kTgSortFaldende);
    EXPECT_EQ(Raekker(), (std::vector<uint32_t>{musik, kemi, drama, arkiv}));
    EXPECT_EQ(w.AktuelLa(), kemi);
}

TEST_F(ElevOnskTest, SpacePlacesPageDownStepsToTheNextStudentAndThePlanningWindowBlanksIt)
{
    // Space places Anne on Musik (her first wish) and moves down.
    ASSERT_TRUE(ElevOnskKommando(w, 2, Tast(kVkSpace)).Gaelder);
    EXPECT_EQ(w.StyrY.current, 2u);
    EXPECT_EQ(ElevOnskSlotFarve(plan->Model, musik, anne), 7);
    EXPECT_EQ(ElevOnskColText(w, 11, musik, anne).Tekst, std::string(1, char(34)));
    EXPECT_TRUE(plan->Model.EvAendret);

    // PageDown: Bo, sorted by status again, his wish first; PageDown on the last student is
    // nothing.
    ASSERT_TRUE(ElevOnskKommando(w, 2, Tast(kVkPageDown)).Gaelder);
    EXPECT_EQ(w.AktuelElev(), bo);
    // PageDown also moves the shared current student, so that other windows can follow.
    EXPECT_EQ(AktuelElevRec(), bo);
    EXPECT_EQ(SwtGetSortField(kTgPlanSwtSlot, 'a'), kElevHoldStatus);
    EXPECT_EQ(Raekker().front(), drama);
    EXPECT_FALSE(ElevOnskKommando(w, 1, Tast(kVkPageDown)).Gaelder);

    // Another window moves to Anne: followed; with the planning window last active, no
    // student: blank student fields and symbols.
    AktuelElevRec() = anne;
    EXPECT_EQ(ElevOnskFoelg(w), ElevOnskFoelgning::Male);
    EXPECT_EQ(w.AktuelElev(), anne);
    // Having followed once, the window is in step, and a second call reports nothing to repaint.
    EXPECT_EQ(ElevOnskFoelg(w), ElevOnskFoelgning::Intet);
    plan->SidsteElevVindue = kElevVinduePlan;
    EXPECT_EQ(ElevOnskFoelg(w), ElevOnskFoelgning::Male);
    EXPECT_EQ(w.AktuelElev(), 0u);
    // Holds for a text of spaces and for an empty one, since both lack a character other than a
    // space.
    EXPECT_EQ(ElevOnskColText(w, 1, kemi, w.AktuelElev()).Tekst.find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(ElevOnskColText(w, 11, kemi, w.AktuelElev()).Tekst, "");
    EXPECT_FALSE(ElevOnskKommando(w, 1, Tast(kVkSpace)).Gaelder);
}

TEST_F(ElevOnskTest, AnotherGroupAsksForANewSizeAndTheShortcutsNameStudents)
{
    const int foer = ElevOnskPrefWidth(w, 20, 5000);
    // Eight pixels for each slot of the group come on top of the columns, so the width depends on
    // which group is open. The 20 is the argument passed in, and 5000 is large enough not to limit
    // the result.
    EXPECT_EQ(foer, SwtTotalWidth('a', kTgPlanSwtSlot, 0) + 8 * int(plan->Model.SlotAntal) + 1 + 20 + 5);
    EXPECT_EQ(ElevOnskPrefHeight(w, 20, 5000), 28 + 27 + 20 + 12 * 50);
    AktuelTgRec() = 0;
    // A change of group is reported apart from a plain repaint, because the number of slots, and
    // with it the width, may differ.
    EXPECT_EQ(ElevOnskFoelg(w), ElevOnskFoelgning::NyGruppe);

    ShortCutTab* tab = ElevOnskGenveje();
    EXPECT_EQ(ShortCutCount(tab), 6);
    // Entries count from 0, so these are the fourth and fifth of the six.
    EXPECT_STREQ(tab->Tast[3].Tekst, "Forrige elev.");
    EXPECT_STREQ(tab->Tast[4].Tekst, "Næste elev.");
}

}  // namespace
