#include "students/simulering.h"

#include <random>
#include <set>
#include <string>
#include <vector>

#include "tgplan_fixture.h"

namespace {

class SimTest : public TgPlanTest {
protected:
    // A random group: activities of one or two weeks, every fourth with a copy, every fifth
    // fixed in its slots; students wishing two to four activities with priority 1 or 2; some
    // students blocked in a slot.
    void Tilfaeldig(unsigned seed, int antalLa, int antalElever)
    {
        std::mt19937 rng(seed);
        auto tal = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        const uint32_t uger[] = {20240902, 20240909, 20240916, 20240923, 20240930, 20241007, 20241014};
        for (int i = 0; i < antalLa; ++i) {
            const uint32_t blok = uint32_t(tal(1, 2));
            const uint32_t r = La(100 + uint32_t(i), "L" + std::to_string(i), uger[tal(0, 6)], blok, blok);
            Saet("la", r, "max_elevantal", uint32_t(tal(2, 5)));
            if (i % 5 == 0) Saet("la", r, "PladsLaas", 1);
            if (i % 4 == 1) {
                const uint32_t k = La(200 + uint32_t(i), "L" + std::to_string(i) + " #2", uger[tal(0, 6)], blok, blok);
                Saet("la", k, "kopi_id", 100 + uint32_t(i));
                Saet("la", k, "max_elevantal", uint32_t(tal(1, 3)));
            }
        }
        uint32_t onskeId = 1000;
        for (int e = 1; e <= antalElever; ++e) {
            Elev(uint32_t(e), "E" + std::to_string(e));
            std::set<int> valgt;
            const int n = tal(2, 4);
            while (int(valgt.size()) < n) valgt.insert(tal(0, antalLa - 1));
            for (int v : valgt) Onske(onskeId++, uint32_t(e), 100 + uint32_t(v), tal(1, 2));
        }
        Byg();
        for (uint32_t e = 1; e <= m.ElevAntal; e += 4) m.ElevBlok(e, uint32_t(tal(1, int(m.SlotAntal)))) = 1;
    }
    // Placements the simulation made must keep every rule of a placement.
    void TjekRegler(int mode, const std::string& hvor)
    {
        for (uint32_t a = 1; a <= m.LaAntal; ++a) {
            const uint32_t r = m.LaTab[a];
            EXPECT_LE(LaPlacerede(r), U32("la", r, "max_elevantal")) << hvor;
            if (Byte("la", r, "BeholdElever")) continue;
            for (uint32_t e = 1; e <= m.ElevAntal; ++e) {
                if (m.Placering(a, e) != 1) continue;
                const uint8_t onske = m.Onske(a, e);
                EXPECT_TRUE(onske == 1 || (mode == 2 && onske == 2)) << hvor << " wish " << int(onske);
                for (uint32_t s = 1; s <= m.SlotAntal; ++s)
                    EXPECT_FALSE(m.Plac(a, s) && m.ElevBlok(e, s)) << hvor << " blocked slot " << s;
                for (uint32_t b = 1; b <= m.LaAntal; ++b) {
                    if (b == a || m.Placering(b, e) != 1) continue;
                    EXPECT_FALSE(m.Familie(a, b)) << hvor << " two of one family";
                    EXPECT_FALSE(m.LaSf(a, b)) << hvor << " two at one time";
                }
            }
        }
    }
};

TEST_F(SimTest, RunsKeepEveryPlacementRuleOverManySeeds)
{
    for (unsigned seed = 1; seed <= 12; ++seed) {
        Nulstil();
        Tilfaeldig(seed, 10, 24);
        std::vector<std::vector<int>> faste;
        for (uint32_t a = 1; a <= m.LaAntal; ++a)
            if (Byte("la", m.LaTab[a], "PladsLaas")) faste.push_back(Raekke(m, m.LaTab[a]));
        std::mt19937 rng(seed);
        SimRandomScope kilde([&] { return int(rng() & 0x7fff); });
        for (int mode : {1, 2}) {
            const std::string hvor = "seed " + std::to_string(seed) + " mode " + std::to_string(mode);
            long koersler = 0;
            const SimResultat res = SimulerKoersler(m, 4, mode, [&](long r, long n) {
                EXPECT_EQ(r, ++koersler);
                EXPECT_EQ(n, 4);
            });
            EXPECT_EQ(koersler, 4);
            TjekRegler(mode, hvor);
            // The final placement starts from the same state as every run: the best run again.
            EXPECT_EQ(res.P1, res.BestP1) << hvor;
            EXPECT_EQ(res.P2, res.BestP2) << hvor;
            std::vector<std::vector<int>> efter;
            for (uint32_t a = 1; a <= m.LaAntal; ++a)
                if (Byte("la", m.LaTab[a], "PladsLaas")) efter.push_back(Raekke(m, m.LaTab[a]));
            EXPECT_EQ(efter, faste) << hvor;
            EXPECT_TRUE(m.LapAendret);
        }
    }
}

TEST_F(SimTest, KeptActivitiesHoldTheUsersStudents)
{
    for (unsigned seed = 1; seed <= 8; ++seed) {
        Nulstil();
        Tilfaeldig(seed, 6, 16);
        // L0 is closed with two students of the user's, L5 only keeps its one.
        const uint32_t lukket = Id("la", 100), beholdt = Id("la", 105);
        LockTgAktiviteter(tg);
        for (uint32_t r = 1; r < StTab::Af("la").Antal(); ++r)
            if (r != lukket && r != beholdt)
                for (const char* f : {"LukForNyeElever", "BeholdElever", "PladsLaas"}) Saet("la", r, f, 0);
        Saet("la", beholdt, "LukForNyeElever", 0);
        Saet("la", beholdt, "max_elevantal", 9);
        Byg();
        const uint32_t e1 = m.ElevTab[1], e2 = m.ElevTab[2], e3 = m.ElevTab[3];
        for (uint32_t e : {e1, e2}) TgPlanAddElev(m, lukket, e, 3);
        TgPlanAddElev(m, beholdt, e3, 3);
        // Every student wishes L5 too, so runs put others on it.
        for (uint32_t e = 1; e <= m.ElevAntal; ++e) TgPlanSetOnske(m, beholdt, m.ElevTab[e], 1, true);
        std::mt19937 rng(seed);
        SimRandomScope kilde([&] { return int(rng() & 0x7fff); });
        const SimResultat res = SimulerKoersler(m, 5, 2);
        std::set<uint32_t> paaLukket;
        for (uint32_t e = 1; e <= m.ElevAntal; ++e)
            if (TgPlanPlaceret(m, lukket, m.ElevTab[e]) == 1) paaLukket.insert(m.ElevTab[e]);
        EXPECT_EQ(paaLukket, (std::set<uint32_t>{e1, e2})) << seed;
        EXPECT_EQ(TgPlanPlaceret(m, beholdt, e3), 1) << seed;
        EXPECT_EQ(res.P1, res.BestP1) << seed;
        EXPECT_EQ(res.P2, res.BestP2) << seed;
    }
}

TEST_F(SimTest, APlainlyFeasibleGroupGetsEveryWish)
{
    // Four fixed activities in weeks 1, 3, 5 and 7; each student wishes two of them.
    const uint32_t uger[] = {20240902, 20240916, 20240930, 20241014};
    for (uint32_t i = 0; i < 4; ++i) {
        const uint32_t r = La(100 + i, "F" + std::to_string(i), uger[i]);
        Saet("la", r, "PladsLaas", 1);
        Saet("la", r, "max_elevantal", 10);
    }
    for (uint32_t e = 1; e <= 8; ++e) {
        Elev(e, "E" + std::to_string(e));
        Onske(1000 + 2 * e, e, 100 + e % 4, 1);
        Onske(1001 + 2 * e, e, 100 + (e + 1) % 4, 1);
    }
    Byg();
    std::mt19937 rng(7);
    SimRandomScope kilde([&] { return int(rng() & 0x7fff); });
    const SimResultat res = SimulerKoersler(m, 3, 1);
    EXPECT_EQ(res.P1, 16u);
    for (uint32_t e = 1; e <= m.ElevAntal; ++e) EXPECT_EQ(U32("elev", m.ElevTab[e], "akt_prio_1"), 2u) << e;
}

TEST_F(SimTest, BetterRunAndLoadSpread)
{
    struct Case {
        uint32_t p1, p2, bP1, bP2;
        bool bedre;
    } cases[] = {{5, 3, 4, 4, true}, {4, 4, 5, 3, false}, {4, 5, 5, 3, true}, {3, 3, 3, 3, false}, {0, 7, 6, 0, true}};
    for (const Case& c : cases) EXPECT_EQ(SimBetter(c.p1, c.p2, c.bP1, c.bP2), c.bedre) << c.p1 << "+" << c.p2;
    EXPECT_EQ(LoadSpread({0, 5, 2, 9}, {0, 3, 3, 3}), 7);
    EXPECT_EQ(LoadSpread({0, 4}, {0, 1}), 0);
}

TEST_F(SimTest, SlotOptionsAvoidBlockedSlotsInIncreasingOrder)
{
    const uint32_t a = La(100, "A", 20240902, 4, 2);   // two blocks of two weeks
    Byg();
    const uint32_t p = m.LaPos(a);
    m.LaBlok(p, 3) = 1;
    const std::vector<int> grupper = LaSlotGroups(m);
    const std::vector<SimOption> alle = LaSlotOptions(m, p, grupper);
    ASSERT_EQ(alle.size(), 7u);
    EXPECT_EQ(alle.front(), (SimOption{0, 2, 4, 0, 2, 4, 0, 0, 0}));
    EXPECT_EQ(alle.back(), (SimOption{0, 0, 0, 0, 0, 2, 4, 2, 4}));
    EXPECT_EQ(LaSlotOptions(m, p, grupper, 3).size(), 3u);
}

}  // namespace
