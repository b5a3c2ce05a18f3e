#include "students/elevstat.h"

#include <string>
#include <vector>

#include "tgplan_fixture.h"

namespace {

TEST(ElevStatText, NoSlotsAndNoActiveActivitiesGiveZeroesNotDivisions)
{
    TgPlanModel m;   // week mode, nothing in it
    const std::vector<std::string> l = ElevStatText(m, 0);
    ASSERT_EQ(l.size(), 14u);
    EXPECT_EQ(l[0], "Status (UgeMode)");
    EXPECT_EQ(l[4], "Aktiviteter pr. uge  :  0.00");
    EXPECT_EQ(l[6], "Gns. klassekvotient  :  0.00");
    EXPECT_EQ(l[13], "Resultat     0     0     0        ");
}

TEST(ElevStatPrefSizes, FromTheWidestFigureLineAndTheLinesHeight)
{
    // "1. prioritet      %5ld   %5ld" is 31 characters of 8 pixels.
    EXPECT_EQ(ElevStatPrefWidth(4, 5000), 8 * 31 + 8 + 20);
    EXPECT_EQ(ElevStatPrefWidth(4, 200), 200);
    EXPECT_EQ(ElevStatPrefWidth(4, 90), 150);
    EXPECT_EQ(ElevStatPrefHeight(22, 4, 5000), 22 + 8 + 209);
    EXPECT_EQ(ElevStatPrefHeight(22, 4, 50), 100);
}

// A lesson-mode group of five slots and two students: an activity of four lessons, its copy
// and an archived one.
TEST_F(TgPlanTest, ElevStatTextOfASmallLessonModeGroup)
{
    TidsModeInterval[0] = {1, 5, 1, 1, 1, 1};   // one day of five lessons
    Saet("tg", tg, "UgeLektionsGruppe", 'L');
    Saet("tg", tg, "lek_antal", 4);
    const uint32_t fire = La(100, "Fire"), kopi = La(101, "Fire #2"), arkiv = La(102, "Gammel");
    Saet("la", kopi, "kopi_id", 100);
    Saet("la", arkiv, "lek_antal", 5);
    Saet("la", arkiv, "aktiv", 0);
    Elev(1, "Sif");
    Elev(2, "Rud");
    Byg();
    ASSERT_EQ(m.SlotAntal, 5u);
    ASSERT_EQ(m.ElevAntal, 2u);
    // The counts as the placements and wishes left them: the copy adds its placements but not
    // its wishes; the archived activity adds nothing.
    for (uint32_t la : {fire, kopi, arkiv}) {
        Saet("la", la, "akt_prio_1", 1);
        Saet("la", la, "akt_prio_2", la == fire ? 1 : 0);
        Saet("la", la, "akt_prio_3", la == fire ? 1 : 0);
        Saet("la", la, "onske_prio_1", 2);
        Saet("la", la, "onske_prio_2", 1);
    }
    Saet("la", kopi, "dubletnr", 2);
    m.ElevBlok(1, 3) = 1;   // Sif blocked in one lesson

    const std::vector<std::string> l = ElevStatText(m, 3);
    const std::vector<std::string> venter = {
        "Status (LektionsMode)",
        "Lektioner            :     5",
        "Aktiviteter          :     3",
        "Aktivitslektioner    :     8",
        "Aktiviteter pr. lek  :  1.60",
        "Antal elever         :     2",
        "Gns. klassekvotient  :  1.25",
        "Elev lektioner       :     9",
        "                  \xd8nske Opfyldt",
        "1. prioritet          8       8",
        "2. prioritet          4       4",
        "1+2. prioritet       12      12",
        "Placeret (3)                  4",
        "Resultat     9    16    -7        ",
    };
    EXPECT_EQ(l, venter);
}

}  // namespace
