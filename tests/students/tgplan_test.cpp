/*
 * Checks the planning model of one group against small tables written by hand. Apart from the fill
 * state, which is read straight from an activity record, a test writes records, calls Byg to build
 * m from them and compares cells and counters. Byg also writes back to the tables, so counters on
 * activities and students are checked after it. In a placement row 0 is a free cell, 1 a block of
 * one slot, and 2, 3 and 4 are the first, a middle and the last cell of a longer block.
 */
#include "students/tgplan.h"

#include <string>
#include <vector>

#include "store/tabfile.h"
#include "tgplan_fixture.h"

namespace {

// A start week picks the first slot and the block size cuts up the weeks: three weeks in one block
// from slot 2 give 2, 3, 4, two weeks in blocks of one give 1, 1, and four weeks in blocks of two
// give 2, 4, 2, 4.
TEST_F(TgPlanTest, ActivitiesWithoutPlacementGetDefaultBlocksFromTheirStartWeek)
{
    const uint32_t a = La(100, "A", 20240909, 3, 3);   // week of slot 2
    const uint32_t b = La(101, "B", 20240916, 2, 1);   // week of slot 3
    const uint32_t c = La(102, "C", 20241014, 3, 3);   // slot 7: the block reaches past slot 8
    const uint32_t d = La(103, "D", 20240902, 2, 1);   // archived: no default
    const uint32_t e = La(104, "E", 20240101, 4, 2);   // before the first slot: from slot 1
    Saet("la", d, "aktiv", 0);
    Byg();
    ASSERT_EQ(m.SlotAntal, 8u);
    struct Case {
        uint32_t la;
        std::vector<int> celler;
    } cases[] = {
        {a, {0, 2, 3, 4, 0, 0, 0, 0}},
        {b, {0, 0, 1, 1, 0, 0, 0, 0}},
        {c, {0, 0, 0, 0, 0, 0, 2, 4}},
        {d, {0, 0, 0, 0, 0, 0, 0, 0}},
        {e, {2, 4, 2, 4, 0, 0, 0, 0}},
    };
    for (const Case& k : cases) EXPECT_EQ(Raekke(m, k.la), k.celler) << Tekst("la", k.la, "Navn");
    EXPECT_EQ(m.LaVaegt[m.LaPos(a)], 3u);
    // LaSf tells whether two activities share a slot: a fills 2 to 4 and b fills 3 and 4, while c
    // begins at 7. With no cells at all, d does not even overlap itself.
    EXPECT_TRUE(m.LaSf(m.LaPos(a), m.LaPos(b)));
    EXPECT_FALSE(m.LaSf(m.LaPos(a), m.LaPos(c)));
    EXPECT_FALSE(m.LaSf(m.LaPos(d), m.LaPos(d)));
    EXPECT_FALSE(m.LapAendret || m.EvAendret || m.EbAendret);
    // Built again, the stored rows give the same cells and no new rows.
    const uint32_t lap = Levende("lap");
    Byg();
    EXPECT_EQ(Levende("lap"), lap);
    for (const Case& k : cases) EXPECT_EQ(Raekke(m, k.la), k.celler) << Tekst("la", k.la, "Navn");
}

TEST_F(TgPlanTest, StoredBlocksPastTheLastSlotEndThere)
{
    const uint32_t a = La(100, "A", 20240902, 2, 2);
    const uint32_t b = La(101, "B", 20240902, 2, 2);
    Byg();
    // A block of five weeks from slot 6, written by hand, and one of one week at slot 8.
    const std::string sidste = std::to_string(m.SlotTab[8]), sjette = std::to_string(m.SlotTab[6]);
    StTab lap = StTab::Af("lap");
    // The first build stored default rows for both activities, and these would stand beside the
    // handwritten ones. That build is also what fills SlotTab, which the new rows need for their
    // slot records.
    for (uint32_t r = 1; r < lap.Antal(); ++r) ClearRec(r, lap.def, lap.data);
    Raekker("lap", {("1;20;100;" + sjette + ";5").c_str(), ("2;20;101;" + sidste + ";1").c_str()});
    Byg();
    EXPECT_EQ(Raekke(m, a), (std::vector<int>{0, 0, 0, 0, 0, 2, 3, 4}));
    EXPECT_EQ(Raekke(m, b), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 1}));
}

// Lesson blocks are placed whole or not at all: 5 / 2 gives two blocks and the odd lesson is
// dropped, and the third block of six lessons would need slots 5 and 6. Week mode instead cuts a
// block at the last slot.
TEST_F(TgPlanTest, LessonModeBlocksFollowCountAndBlockSize)
{
    TidsModeInterval[0] = {1, 5, 1, 1, 1, 1};   // one day of five lessons
    Saet("tg", tg, "UgeLektionsGruppe", 'L');
    Saet("tg", tg, "lek_antal", 4);
    Saet("tg", tg, "lek_deletal", 2);
    const uint32_t fire = La(100, "Fire");
    const uint32_t fem = La(101, "Fem");
    Saet("la", fem, "lek_antal", 5);
    Saet("la", fem, "lek_deletal", 2);
    const uint32_t seks = La(102, "Seks");   // three blocks of two do not fit five slots
    Saet("la", seks, "lek_antal", 6);
    Saet("la", seks, "lek_deletal", 2);
    Byg();
    ASSERT_EQ(m.SlotAntal, 5u);
    EXPECT_EQ(U32("la", fire, "lek_antal"), 4u);   // the group's default
    EXPECT_EQ(Raekke(m, fire), (std::vector<int>{2, 4, 2, 4, 0}));
    EXPECT_EQ(Raekke(m, fem), (std::vector<int>{2, 4, 2, 4, 0}));
    EXPECT_EQ(Raekke(m, seks), (std::vector<int>{2, 4, 2, 4, 0}));
}

// The three priority counts are added first. Below the minimum gives 1, from the minimum to just
// under the maximum 2, exactly the maximum 3 and above it 4, so 20 + 1 + 1 = 22 is already 2 and
// 10 + 10 + 6 = 26 is 3.
TEST_F(TgPlanTest, FillStateAgainstMinimumAndMaximum)
{
    const uint32_t a = La(100, "A");
    Saet("la", a, "min_elevantal", 22);
    Saet("la", a, "max_elevantal", 26);
    struct Case {
        uint32_t p1, p2, p3;
        int tilstand;
    } cases[] = {{21, 0, 0, 1}, {20, 1, 1, 2}, {25, 0, 0, 2}, {10, 10, 6, 3}, {0, 0, 27, 4}};
    for (const Case& c : cases) {
        Saet("la", a, "akt_prio_1", c.p1);
        Saet("la", a, "akt_prio_2", c.p2);
        Saet("la", a, "akt_prio_3", c.p3);
        EXPECT_EQ(LaFyldning(a), c.tilstand) << c.p1 + c.p2 + c.p3;
    }
}

TEST_F(TgPlanTest, MovedFirstPriorityWishWinsTheCellAndCopiesShareWishes)
{
    const uint32_t x = La(100, "X"), y = La(101, "Y"), t = La(102, "T");
    const uint32_t k = La(103, "K"), k2 = La(104, "K #2");
    Saet("la", k2, "kopi_id", 103);
    const uint32_t k3 = La(105, "K #3");   // names the copy, not the base: still one family
    Saet("la", k3, "kopi_id", 104);
    const uint32_t s = Elev(1, "Sif"), r = Elev(2, "Rud");
    // The priority-2 wish comes first in record order for Sif and last for Rud.
    const uint32_t w1 = Onske(500, 1, 101, 2), w2 = Onske(501, 1, 100, 1);
    const uint32_t w3 = Onske(502, 2, 100, 1), w4 = Onske(503, 2, 101, 2);
    // All four wishes now point to T, so two compete for each student's cell, and the lower
    // priority number must win in either record order. The field takes a record number, unlike
    // Onske, which takes ids.
    for (uint32_t w : {w1, w2, w3, w4}) Saet("ev", w, "konverteret_onske_la", t);
    Onske(504, 2, 103, 2);
    Byg();
    EXPECT_EQ(TgPlanOnskePrio(m, t, s), 1);
    EXPECT_EQ(TgPlanOnskePrio(m, t, r), 1);
    EXPECT_EQ(TgPlanOnskePrio(m, x, s), 0);
    EXPECT_EQ(TgPlanOnskePrio(m, k, r), 2);
    EXPECT_EQ(TgPlanOnskePrio(m, k2, r), 2);
    EXPECT_EQ(TgPlanOnskePrio(m, k3, r), 2);
    EXPECT_TRUE(m.Familie(m.LaPos(k), m.LaPos(k3)));
    EXPECT_FALSE(m.Familie(m.LaPos(k), m.LaPos(k)));
    EXPECT_FALSE(m.Familie(m.LaPos(k), m.LaPos(t)));
    // The demand counters stay with the activity the wish was made for, although the priority
    // itself has left X for T.
    EXPECT_EQ(U32("la", x, "onske_prio_1"), 2u);
    EXPECT_EQ(U32("la", y, "onske_prio_2"), 2u);
    EXPECT_EQ(U32("la", t, "reeltflyttet"), 4u);
    EXPECT_EQ(U32("la", k2, "onske_prio_2"), 1u);   // from its base
    // The students' wished weight counts the activity the wish points to now.
    EXPECT_EQ(U32("elev", s, "onske_prio_1"), 1u);
    EXPECT_EQ(U32("elev", s, "onske_prio_2"), 1u);
    EXPECT_EQ(U32("elev", r, "max_onske"), 1u);
}

TEST_F(TgPlanTest, HiddenArchivedActivitiesAreNeitherListedNorPlaced)
{
    const uint32_t a = La(100, "A"), arkiv = La(101, "Arkiv");
    Saet("la", arkiv, "aktiv", 0);
    Saet("tg", tg, "SkjulArkiverede", 1);
    Byg();
    EXPECT_EQ(m.LaAntal, 1u);
    // Position 0 means that the model does not hold the activity, so it must be ruled out before
    // use as an index.
    EXPECT_EQ(m.LaPos(arkiv), 0u);
    EXPECT_NE(m.LaPos(a), 0u);
    EXPECT_EQ(CountTgLa(tg), 1u);
    EXPECT_EQ(CountTgPp(tg), 8u);
    const StTab lap = StTab::Af("lap");
    for (uint32_t r = 1; r < lap.Antal(); ++r)
        if (lap.Levende(r)) {
            EXPECT_EQ(U32("lap", r, "la_id"), a);
        }
}

TEST_F(TgPlanTest, SavedPlacementsBecomeWishRowsAndComeBackAfterALoad)
{
    const uint32_t a = La(100, "A"), b = La(101, "B", 20240916), a2 = La(102, "A #2", 20240923);
    Saet("la", a2, "kopi_id", 100);
    const uint32_t ib = Elev(1, "Ib"), bo = Elev(2, "Bo"), ea = Elev(3, "Ea");
    const uint32_t ibOnske = Onske(500, 1, 100, 1), eaOnske = Onske(501, 3, 100, 1);
    Saet("ev", eaOnske, "placerings_la_id", a);   // placed on A before
    Byg();
    EXPECT_EQ(TgPlanPlaceret(m, a, ea), 1);
    EXPECT_EQ(TgPlanPlaceret(m, a2, ea), 2);
    TgPlanRemoveElev(m, ea, a, 1);
    TgPlanAddElev(m, a, ib, 1);
    TgPlanAddElev(m, b, bo, 3);    // no wish
    TgPlanAddElev(m, a2, ea, TgPlanOnskePrio(m, a2, ea));
    m.ElevBlok(m.ElevPos(bo), 4) = 1;
    m.EbAendret = true;
    m.LaBlok(m.LaPos(b), 8) = 1;
    m.LapAendret = true;
    EXPECT_EQ(U32("la", a, "akt_prio_1"), 1u);
    EXPECT_EQ(U32("elev", bo, "akt_prio_3"), 1u);

    SaveTgPlan(tg, m);
    EXPECT_FALSE(m.LapAendret || m.EvAendret || m.EbAendret);
    SaveTgPlan(tg, m);   // again before a rebuild: the emptied grids are not written
    EXPECT_EQ(U32("ev", ibOnske, "placerings_la_id"), a);
    // Ea's wish names A but she now sits on the copy, so her placement leaves that row and goes to
    // a new one. Bo had no wish and gets a new row too, while Ib's wish is reused.
    EXPECT_EQ(U32("ev", eaOnske, "placerings_la_id"), 0u);
    struct Ny {
        uint32_t elev, la;
        int prio;
    } nye[] = {{bo, b, 3}, {ea, a2, 1}};
    const StTab ev = StTab::Af("ev");
    for (const Ny& n : nye) {
        uint32_t fundet = 0;
        for (uint32_t w = 1; w < ev.Antal(); ++w)
            if (ev.Levende(w) && U32("ev", w, "elev_id") == n.elev && U32("ev", w, "placerings_la_id") == n.la) fundet = w;
        ASSERT_NE(fundet, 0u) << n.elev;
        EXPECT_EQ(Byte("ev", fundet, "prioritet"), n.prio);
        EXPECT_EQ(Byte("ev", fundet, "MorVikaStatus"), 7);
        EXPECT_EQ(U32("ev", fundet, "morvika_onske_la_id"), 0u);
        EXPECT_EQ(U32("ev", fundet, "Gyldig_fra"), U32("la", n.la, "fradato"));
        EXPECT_GE(U32("ev", fundet, "id"), 2137483647u);
    }

    // The tables through their files and back give the same model.
    TgPlanModel foer;
    BygTgPlanModel(foer, tg);
    for (const char* t : kTabeller) {
        StTab tab = StTab::Af(t);
        ASSERT_EQ(SaveTab(tab.def, tab.data, nullptr), 0) << t;
        ResetTab(tab.data, false, tab.def);
        ASSERT_EQ(LoadTab(tab.def, tab.data), 0) << t;
        RebuildTab(tab.data, tab.def);
    }
    Byg();
    EXPECT_EQ(m.PlaceringGrid, foer.PlaceringGrid);
    EXPECT_EQ(m.OnskeGrid, foer.OnskeGrid);
    EXPECT_EQ(m.LaPlacering, foer.LaPlacering);
    EXPECT_EQ(m.LaBlokering, foer.LaBlokering);
    EXPECT_EQ(m.ElevBlokering, foer.ElevBlokering);
    EXPECT_EQ(TgPlanPlaceret(m, a, ib), 1);
    EXPECT_EQ(TgPlanPlaceret(m, b, bo), 1);
    EXPECT_EQ(TgPlanPlaceret(m, a2, ea), 1);
    EXPECT_EQ(TgPlanPlaceret(m, a, ea), 2);
    // A blocked slot gives 4; otherwise the state here is the priority of the placement, 3 for Bo
    // on B in slot 3 and 1 for Ib on A in slot 1.
    EXPECT_EQ(ElevSlotState(m, 4, bo), 4);
    EXPECT_EQ(ElevSlotState(m, 3, bo), 3);
    EXPECT_EQ(ElevSlotState(m, 1, ib), 1);
    EXPECT_EQ(m.LaBlok(m.LaPos(b), 8), 1);
    EXPECT_EQ(U32("la", b, "akt_prio_3"), 1u);
}

}  // namespace
