#include "students/simulering.h"

#include <cctype>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "../../bench/placement_optimum.h"
#include "tgplan_fixture.h"

namespace {

// The placement benchmark's exact program (bench/placement_optimum.h) read back from its LP
// text: the objective, the rows (all "<="), the binaries.
struct Lp {
    struct Raekke {
        std::map<std::string, long long> led;
        long long hoejst = 0;
    };
    std::map<std::string, long long> mal;
    std::vector<Raekke> raekker;
    std::vector<std::string> binaer;
};

Lp LaesLp(const std::string& tekst)
{
    Lp lp;
    std::istringstream in(tekst);
    std::string tok, afsnit;
    std::map<std::string, long long>* led = nullptr;
    long long fortegn = 1, koef = 1;
    while (in >> tok) {
        if (tok[0] == '\\') {
            std::getline(in, tok);
        } else if (tok == "Maximize" || tok == "Binary" || tok == "End") {
            afsnit = tok;
        } else if (tok == "Subject") {
            in >> tok;
            afsnit = "Subject";
        } else if (afsnit == "Binary") {
            lp.binaer.push_back(tok);
        } else if (tok.back() == ':') {
            if (afsnit == "Maximize") {
                led = &lp.mal;
            } else {
                lp.raekker.emplace_back();
                led = &lp.raekker.back().led;
            }
            fortegn = 1;
        } else if (tok == "+" || tok == "-") {
            fortegn = tok == "-" ? -1 : 1;
        } else if (tok == "<=") {
            in >> lp.raekker.back().hoejst;
        } else if (std::isdigit(static_cast<unsigned char>(tok[0]))) {
            koef = fortegn * std::stoll(tok);
        } else if (led) {
            (*led)[tok] += koef;
            fortegn = koef = 1;
        }
    }
    return lp;
}

// The program solved by trying every choice of its x binaries; each h binary (a student placed
// completely, in rows of its own) is then 1 where the rows allow it. The best objective value.
long long LoesLp(const Lp& lp)
{
    std::vector<std::string> xs, hs;
    for (const std::string& b : lp.binaer) (b[0] == 'x' ? xs : hs).push_back(b);
    EXPECT_LE(xs.size(), 22u);
    long long bedst = -1;
    std::map<std::string, long long> v;
    auto holder = [&] {
        for (const Lp::Raekke& r : lp.raekker) {
            long long sum = 0;
            for (const auto& [navn, k] : r.led) sum += k * v[navn];
            if (sum > r.hoejst) return false;
        }
        return true;
    };
    for (uint64_t valg = 0; valg < (uint64_t(1) << xs.size()); ++valg) {
        for (size_t i = 0; i < xs.size(); ++i) v[xs[i]] = (valg >> i) & 1;
        for (const std::string& h : hs) v[h] = 0;
        if (!holder()) continue;
        for (const std::string& h : hs) {
            v[h] = 1;
            if (!holder()) v[h] = 0;
        }
        long long w = 0;
        for (const auto& [navn, k] : lp.mal) w += k * v[navn];
        bedst = std::max(bedst, w);
    }
    return bedst;
}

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

// A simulation is a function of the group and the random numbers: for a fixed source it gives
// these activity slots and these students on them (activity positions per student), and its
// clash marks are those its placements give.
TEST_F(SimTest, TheSameGroupAndRandomNumbersGiveTheSamePlacement)
{
    struct Case {
        unsigned seed;
        int mode;
        const char* slots;
        const char* students;
    } cases[] = {
        {5, 1, "10000000 00024000 02400000 00000010 00000001 00024000 02400000 00024000 00000024 10000000 00000240 00000100 00100000",
         "1:6,7,10, 2:4, 3: 4:2,13, 5: 6:5, 7:11,13, 8:9,12, 9:13, 10:3,9,10, 11:1,3,6, 12:11, 13:5, 14:1,5, 15:2, 16:11, 17:2,10, 18: 19:12, 20: 21:1, 22:9, 23:7, 24:"},
        {5, 2, "10000000 02400000 00000024 00000001 00001000 00024000 02400000 00240000 00000024 00010000 00002400 10000000 00000100",
         "1:7,10, 2:4,11, 3:2,11, 4:1,3,13, 5:9, 6:5,7, 7: 8: 9: 10:10, 11:1, 12:4,13, 13:5,12, 14:1,5,9,13, 15:2,10, 16:11, 17:3,10, 18:4,6,12, 19:1,3, 20:6, 21:1, 22:2,9, 23:7, 24:4,6,"},
        {9, 2, "00100000 00000100 00010000 01000000 00024000 10000000 00100000 00001000 00000024 00000240 24000000 00000001 00010000",
         "1:7,12, 2:6,9, 3:1,2,13, 4:11,12, 5:8,10,11, 6: 7:2,11, 8:10, 9:9, 10:1,3,9, 11: 12:9, 13:5,6, 14: 15:5, 16:10, 17:13, 18:9, 19: 20:7, 21:1,4,10, 22:13, 23:1,11, 24:4,7,10,"},
    };
    for (const Case& c : cases) {
        Nulstil();
        Tilfaeldig(c.seed, 10, 24);
        std::mt19937 rng(c.seed + 100);
        SimRandomScope kilde([&] { return int(rng() & 0x7fff); });
        SimulerKoersler(m, 20, c.mode);
        const std::string hvor = "seed " + std::to_string(c.seed) + " mode " + std::to_string(c.mode);
        std::string slots, students;
        for (uint32_t a = 1; a <= m.LaAntal; ++a) {
            slots += a > 1 ? " " : "";
            for (uint32_t s = 1; s <= m.SlotAntal; ++s) slots += char('0' + m.Plac(a, s));
        }
        for (uint32_t e = 1; e <= m.ElevAntal; ++e) {
            students += std::to_string(e) + ":";
            for (uint32_t a = 1; a <= m.LaAntal; ++a)
                if (m.Placering(a, e) == 1) students += std::to_string(a) + ",";
            students += e < m.ElevAntal ? " " : "";
        }
        EXPECT_EQ(slots, c.slots) << hvor;
        EXPECT_EQ(students, c.students) << hvor;
        // Each mark: 1 on a placement, else 2 or 4 where an activity he is on shares a slot
        // with it (4 only for one of its family), 0 elsewhere.
        for (uint32_t e = 1; e <= m.ElevAntal; ++e)
            for (uint32_t a = 1; a <= m.LaAntal; ++a) {
                bool sf = false, fam = false;
                for (uint32_t b = 1; b <= m.LaAntal; ++b)
                    if (b != a && m.Placering(b, e) == 1 && m.LaSf(a, b)) {
                        sf = true;
                        fam = fam || m.Familie(a, b);
                    }
                const uint8_t v = m.Sammenfald(a, e);
                if (m.Placering(a, e) == 1) EXPECT_EQ(v, 1) << hvor << " student " << e << " activity " << a;
                else if (!sf) EXPECT_EQ(v, 0) << hvor << " student " << e << " activity " << a;
                else EXPECT_TRUE(v == 2 || (v == 4 && fam)) << hvor << " student " << e << " activity " << a;
            }
    }
}

// The best placements of the students the rules allow, found by trying them all from the
// model as the placement finds it (nobody placed): the most wish weight with its most
// priority-1 weight, and the most students placed completely.
struct Bedst {
    uint64_t w = 0, p1 = 0;
    uint32_t hele = 0;
};

Bedst AlleMuligheder(const TgPlanModel& m, int mode)
{
    const StTab la = StTab::Af("la");
    auto onsket = [&](uint32_t a, uint32_t e) { return m.Onske(a, e) == 1 || (mode == 2 && m.Onske(a, e) == 2); };
    // Per student: the sets of activities he may take together.
    std::vector<std::vector<std::vector<uint32_t>>> saet(m.ElevAntal + 1);
    for (uint32_t e = 1; e <= m.ElevAntal; ++e) {
        std::vector<uint32_t> k;
        for (uint32_t a = 1; a <= m.LaAntal; ++a) {
            bool ok = onsket(a, e) && la.U32(m.LaTab[a], la.Felt("aktiv")) != 0;
            for (uint32_t s = 1; ok && s <= m.SlotAntal; ++s) ok = !(m.Plac(a, s) && m.ElevBlok(e, s));
            if (ok) k.push_back(a);
        }
        for (uint32_t valg = 0; valg < (1u << k.size()); ++valg) {
            std::vector<uint32_t> v;
            bool ok = true;
            for (size_t i = 0; i < k.size(); ++i) {
                if (!((valg >> i) & 1)) continue;
                for (uint32_t b : v) ok = ok && !m.LaSf(k[i], b) && !m.Familie(k[i], b);
                v.push_back(k[i]);
            }
            if (ok) saet[e].push_back(v);
        }
    }
    std::vector<long> frie(m.LaAntal + 1);
    for (uint32_t a = 1; a <= m.LaAntal; ++a) frie[a] = long(la.U32(m.LaTab[a], la.Felt("max_elevantal")));
    Bedst b;
    auto soeg = [&](auto&& selv, uint32_t e, uint64_t w, uint64_t p1, uint32_t hele) -> void {
        if (e > m.ElevAntal) {
            if (w > b.w || (w == b.w && p1 > b.p1)) b.w = w, b.p1 = p1;
            b.hele = std::max(b.hele, hele);
            return;
        }
        for (const std::vector<uint32_t>& v : saet[e]) {
            bool plads = true;
            for (uint32_t a : v) plads = plads && frie[a] > 0;
            if (!plads) continue;
            uint64_t vw = 0, vp1 = 0;
            for (uint32_t a : v) {
                --frie[a];
                vw += m.LaVaegt[a];
                vp1 += m.Onske(a, e) == 1 ? m.LaVaegt[a] : 0;
            }
            bool alle = true;
            for (uint32_t a = 1; a <= m.LaAntal; ++a) {
                if (!onsket(a, e)) continue;
                bool faaet = false;
                for (uint32_t c : v) faaet = faaet || c == a || m.Familie(a, c);
                alle = alle && faaet;
            }
            selv(selv, e + 1, w + vw, p1 + vp1, hele + (alle ? 1 : 0));
            for (uint32_t a : v) ++frie[a];
        }
    };
    soeg(soeg, 1, 0, 0, 0);
    return b;
}

// The exact program of the placement benchmark, as written for the solver: its best wish
// weight (with the priority-1 weight at equal weight) and its most students placed completely.
Bedst Program(const TgPlanModel& m, int mode)
{
    const optimum::Model x = optimum::Byg(m, mode);
    const uint64_t faktor = optimum::VaegtFaktor(x);
    const long long w = LoesLp(LaesLp(optimum::LpTekst(x, optimum::Maal::Vaegt)));
    const long long hele = LoesLp(LaesLp(optimum::LpTekst(x, optimum::Maal::Hele)));
    return {uint64_t(w) / faktor, uint64_t(w) % faktor, uint32_t(hele) + x.alleredeHele};
}

// Four activities in weeks 1 to 3 (A two weeks from week 1 with one seat, B week 2 with two, C
// week 3 with one, C's copy week 1 with two) and three students (Cille blocked in week 3):
// worked out by hand, in mode 2 the best weight is 7 with 5 of priority 1 (Asta on A and C, Bo
// and Cille on B and C's copy), and at most Asta and Cille get all they wish (Bo's A and B
// clash); in mode 1 everybody gets his priority-1 wishes, weight 5.
TEST_F(SimTest, TheExactProgramOfTheBenchmarkFindsTheBestPlacementWorkedOutByHand)
{
    const uint32_t A = La(101, "A", 20240902, 2, 2), B = La(102, "B", 20240909), C = La(103, "C", 20240916),
                   C2 = La(104, "C #2", 20240902);
    Saet("la", C2, "kopi_id", 103);
    const uint32_t pladser[][2] = {{A, 1}, {B, 2}, {C, 1}, {C2, 2}};
    for (const auto& p : pladser) Saet("la", p[0], "max_elevantal", p[1]);
    Elev(1, "Asta");
    Elev(2, "Bo");
    Elev(3, "Cille");
    const int onsker[][3] = {{1, 101, 1}, {1, 103, 2}, {2, 101, 2}, {2, 102, 1}, {2, 103, 1}, {3, 102, 2}, {3, 103, 1}};
    uint32_t id = 1000;
    for (const auto& o : onsker) Onske(id++, uint32_t(o[0]), uint32_t(o[1]), o[2]);
    Byg();
    m.ElevBlok(m.ElevPos(Id("elev", 3)), 3) = 1;
    ASSERT_EQ(Raekke(m, A), (std::vector<int>{2, 4, 0, 0, 0, 0, 0, 0}));
    ASSERT_EQ(Raekke(m, C2), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0}));
    const struct {
        int mode;
        uint64_t w, p1;
        uint32_t hele;
    } cases[] = {{2, 7, 5, 2}, {1, 5, 5, 3}};
    for (const auto& c : cases) {
        const Bedst p = Program(m, c.mode), alle = AlleMuligheder(m, c.mode);
        EXPECT_EQ(p.w, c.w) << "mode " << c.mode;
        EXPECT_EQ(p.p1, c.p1) << "mode " << c.mode;
        EXPECT_EQ(p.hele, c.hele) << "mode " << c.mode;
        EXPECT_EQ(alle.w, c.w) << "mode " << c.mode;
        EXPECT_EQ(alle.p1, c.p1) << "mode " << c.mode;
        EXPECT_EQ(alle.hele, c.hele) << "mode " << c.mode;
    }
}

// On random small groups the program's best equals the best of every placement the rules allow,
// no simulation places more wish weight than that best for its own activity slots, and the
// benchmark's reading of the solver's answer and its check of a choice agree with the rules.
TEST_F(SimTest, NoSimulationBeatsTheExactBestForItsSlots)
{
    for (unsigned seed = 1; seed <= 6; ++seed) {
        Nulstil();
        Tilfaeldig(seed, 5, 4);
        const SimKept kept = SimKeep(m);
        std::mt19937 rng(seed);
        SimRandomScope kilde([&] { return int(rng() & 0x7fff); });
        for (int mode : {1, 2}) {
            const std::string hvor = "seed " + std::to_string(seed) + " mode " + std::to_string(mode);
            const SimResultat res = SimulerKoersler(m, 3, mode);
            const uint32_t hele = optimum::HeleElever(m, mode);
            SimReset(m, &kept);
            BuildLaSammenfald(m);
            const Bedst p = Program(m, mode), alle = AlleMuligheder(m, mode);
            EXPECT_EQ(p.w, alle.w) << hvor;
            EXPECT_EQ(p.p1, alle.p1) << hvor;
            EXPECT_EQ(p.hele, alle.hele) << hvor;
            EXPECT_LE(res.P1 + res.P2, p.w) << hvor;
            EXPECT_LE(hele, p.hele) << hvor;
        }
    }
}

TEST_F(SimTest, TheBenchmarkReadsTheSolversAnswerAndChecksIt)
{
    const optimum::Svar s = optimum::LaesLoesning("Optimal - objective value 5.00000000\n"
                                                  "      0 x0                     1                       3\n"
                                                  "      1 x1                     0                       2\n"
                                                  "      2 x2                     1                       2\n"
                                                  "      3 h1                     1                       0\n",
                                                  3);
    EXPECT_TRUE(s.loest && s.optimal);
    EXPECT_EQ(s.valgt, (std::vector<uint8_t>{1, 0, 1}));
    const optimum::Svar tid = optimum::LaesLoesning("Stopped on time - objective value 4.00000000\n      1 x1 1 0\n", 3);
    EXPECT_TRUE(tid.loest);
    EXPECT_FALSE(tid.optimal);
    EXPECT_FALSE(optimum::LaesLoesning("Infeasible - objective value 0\n", 3).loest);
    EXPECT_FALSE(optimum::LaesLoesning("", 3).loest);

    // Three activities; student 1 may take A (priority 1), B (2) and C (1), B and C clash; A
    // has one seat, also wished by student 2. Student 1 is placed completely with A and B;
    // another student is complete already.
    optimum::Model x;
    x.par = {{1, 1, 1, 2}, {2, 1, 2, 1}, {1, 2, 1, 2}, {3, 1, 1, 1}};
    x.hoejstEn = {{1, 3}};
    x.pladser = {{{0, 2}, 1}, {{1}, 1}, {{3}, 1}};
    x.hel[1] = {{0}, {1}};
    x.alleredeHele = 1;
    const struct {
        std::vector<uint8_t> valgt;
        bool gyldig;
        uint64_t p1, p2;
        uint32_t hele;
    } cases[] = {{{1, 1, 0, 0}, true, 2, 1, 2}, {{0, 0, 1, 1}, true, 3, 0, 1}, {{1, 1, 0, 1}, false, 0, 0, 0},
                 {{1, 0, 1, 0}, false, 0, 0, 0}, {{0, 0}, false, 0, 0, 0}};
    for (const auto& c : cases) {
        const optimum::Vaerdi v = optimum::Vurder(x, c.valgt);
        EXPECT_EQ(v.gyldig, c.gyldig);
        if (v.gyldig) {
            EXPECT_EQ(std::make_tuple(v.p1, v.p2, v.hele), std::make_tuple(c.p1, c.p2, c.hele));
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
