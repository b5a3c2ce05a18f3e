/*
 * Simulates a plan by repeated trials: each run lays the activities out in the slots with some
 * chance in it, then places the students on that layout and scores the result by the weight of the
 * wishes met. SimulerKoersler drives this through SimReset, SimPrepareAktiviteter,
 * BuildLaSammenfald and PlaceAlle, in that order, because each step reads what the one before left
 * in the shared TgPlanModel. Only the best run's layout is remembered, and the students are placed
 * on it once more at the end. SimulerPlacering, FyldLa and FyldElever are the command entries,
 * which check the plan and the mode before anything is changed. Positions of activities, students
 * and slots count from 1; index 0 is unused.
 */
#include "students/simulering.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <tuple>

#include "students/stfelter.h"

namespace {

// The mask limits the result to 0..32767 whatever RAND_MAX the platform has.
int RuntimeRand()
{
    // A static initialiser runs once, so the seed is set at the first draw and not again; seeding
    // per draw would repeat the same number within a second.
    static const bool seeded = [] {
        std::srand(unsigned(std::time(nullptr)));
        return true;
    }();
    (void)seeded;
    return std::rand() & 0x7fff;
}

SimRandom& Kilde()
{
    // One source for the whole program, replaced and restored by SimRandomScope. Nothing here
    // locks it.
    static SimRandom r = RuntimeRand;
    return r;
}

// One activity of a run.
struct SimLa {
    uint32_t a = 0;   // position
    bool aktiv = false;
    long demand = 0, capacity = 0;
    std::vector<SimOption> options;
};

// The working state of one layout: activities with their possible rows, and the loads of what has
// been put so far. The model's own LaPlacering stays untouched until the finished grid is copied
// over it.
struct SimRun {
    TgPlanModel& m;
    std::vector<SimLa> la;            // by position ([0] unused)
    std::vector<long> fri;            // free students per slot
    std::vector<long> demandLoad, capacityLoad;
    std::vector<uint8_t> grid;        // activity x slot cells of this run

    explicit SimRun(TgPlanModel& model) : m(model) {}
    size_t Bredde() const { return m.SlotAntal + 1; }

    // Adds (sign 1) or takes away (sign -1) the activity's load in the slots the option occupies.
    // Any nonzero cell counts, whichever part of a block it marks.
    void Apply(const SimLa& l, const SimOption& o, int sign)
    {
        for (uint32_t s = 1; s <= m.SlotAntal; ++s) {
            if (!o[s]) continue;
            demandLoad[s] += sign * l.demand;
            capacityLoad[s] += sign * l.capacity;
        }
    }
    // Loads and grid must change together, since Best judges later activities by the loads alone.
    void Put(const SimLa& l, const SimOption& o)
    {
        Apply(l, o, 1);
        std::copy(o.begin() + 1, o.end(), grid.begin() + long(l.a * Bredde() + 1));
    }
    // Tries each option by adding its load, scoring and taking it away again, so the loads are
    // unchanged on return. Options sharing the lowest score are collected and one is drawn. The
    // pointer leads into l.options and is valid only while that list is unchanged; null means
    // there were no options.
    const SimOption* Best(const SimLa& l)
    {
        std::vector<size_t> bedste;
        long min = 0;
        for (size_t i = 0; i < l.options.size(); ++i) {
            Apply(l, l.options[i], 1);
            const long score = LoadSpread(demandLoad, fri) + LoadSpread(capacityLoad, fri);
            Apply(l, l.options[i], -1);
            // The empty test lets the first option set the minimum, as the starting 0 would
            // otherwise beat real scores.
            if (bedste.empty() || score < min) {
                bedste.assign(1, i);
                min = score;
            } else if (score == min) {
                bedste.push_back(i);
            }
        }
        if (bedste.empty()) return nullptr;
        return &l.options[bedste[size_t(SimRand()) % bedste.size()]];
    }
};

// The student's clash marks again from his placements (after the activities moved).
void GenberegnSammenfald(TgPlanModel& m)
{
    // Marks are only added below, so old ones have to go first.
    std::fill(m.SammenfaldGrid.begin(), m.SammenfaldGrid.end(), 0);
    for (uint32_t a = 1; a <= m.LaAntal; ++a)
        for (uint32_t e = 1; e <= m.ElevAntal; ++e) {
            if (m.Placering(a, e) != 1) continue;
            if (m.LaSf(a, a)) m.Sammenfald(a, e) = 1;
            // A mark of 1 is not overwritten here. Between 4 (same family) and 2, the placement
            // handled last decides.
            for (uint32_t c = 1; c <= m.LaAntal; ++c)
                if (c != a && m.LaSf(a, c) && m.Sammenfald(c, e) != 1) m.Sammenfald(c, e) = m.Familie(a, c) ? 4 : 2;
        }
}

// The activities' placement changed: the clash grid and the students' marks follow.
void SimSammenfald(TgPlanModel& m)
{
    // The grid comes first: the students' marks are derived from LaSf, which it renews.
    BuildLaSammenfald(m);
    GenberegnSammenfald(m);
}

// Wish 1 passes in either mode, wish 2 only in mode 2. No wish (0) and the 3 that SimReset gives a
// kept student without a wish are refused.
bool OnskeTilladt(uint8_t onske, int placeringsMode) { return onske == 1 || (onske == 2 && placeringsMode == 2); }

// What the student placement looks up for every student and run, gathered once: the wishes and
// families do not change while students are placed.
struct SimIndeks {
    std::vector<std::vector<uint32_t>> onsker;     // per student the activities he wishes, by position
    std::vector<std::vector<uint32_t>> familier;   // LaFamilier

    explicit SimIndeks(const TgPlanModel& m) : onsker(m.ElevAntal + 1), familier(LaFamilier(m))
    {
        for (uint32_t a = 1; a <= m.LaAntal; ++a)
            for (uint32_t e = 1; e <= m.ElevAntal; ++e)
                if (m.Onske(a, e)) onsker[e].push_back(a);
    }
};

// Per student the activities he is placed on (cell 1), by position.
std::vector<std::vector<uint32_t>> Placeringer(const TgPlanModel& m)
{
    std::vector<std::vector<uint32_t>> v(m.ElevAntal + 1);
    const size_t w = m.ElevAntal + 1;
    for (uint32_t a = 1; a <= m.LaAntal; ++a) {
        const uint8_t* raekke = m.PlaceringGrid.data() + a * w;
        const uint8_t* slut = raekke + w;
        // memchr jumps straight to the next cell holding 1, so cells with other values are not
        // listed. The bound is tested before each search because the step past a hit may reach the
        // row's end.
        for (const uint8_t* c = raekke + 1;
             c < slut && (c = static_cast<const uint8_t*>(std::memchr(c, 1, size_t(slut - c)))) != nullptr; ++c)
            v[size_t(c - raekke)].push_back(a);
    }
    return v;
}

// Student e on his best set of the activities he may still join. `placeret`: those he is on.
void PlaceElev(TgPlanModel& m, const SimIndeks& x, uint32_t e, const std::vector<uint32_t>& placeret, uint32_t& p1,
               uint32_t& p2, int placeringsMode, bool marker)
{
    StFelter& f = StFelter::Get();
    struct Kandidat {
        uint32_t a;
        uint8_t prio;
        uint32_t vaegt;
        long fri;
    };
    // A candidate must be allowed by its wish, active, not closed and not full, and must clash
    // neither with what the student already has nor with his blocked slots. The seat count is read
    // afresh, as students placed earlier have taken seats.
    std::vector<Kandidat> k;
    for (uint32_t a : x.onsker[e]) {
        const uint32_t r = m.LaTab[a];
        const uint8_t onske = m.Onske(a, e);
        if (m.Placering(a, e) != 0 || !OnskeTilladt(onske, placeringsMode)) continue;
        if (f.la.U32(r, f.laAktiv) == 0 || f.la.Byte(r, f.laLuk)) continue;
        const uint32_t n = LaPlacerede(r), max = f.la.U32(r, f.laMax);
        if (n >= max) continue;
        bool fri = true;
        for (uint32_t b : placeret) fri = fri && !m.LaSf(a, b);
        for (uint32_t s = 1; fri && s <= m.SlotAntal; ++s) fri = !(m.Plac(a, s) && m.ElevBlok(e, s));
        if (fri) k.push_back({a, onske, m.LaVaegt[a], long(max) - long(n)});
    }
    if (k.empty()) return;
    std::vector<size_t> saet, bedste;
    uint32_t bW = 0, bP12 = 0, bP1 = 0;
    long bF = 0;
    long skridt = 0;
    bool stop = false;
    // Depth-first search over sets of candidates, in rising index so that no set is tried twice. A
    // candidate joins only if it neither clashes with nor shares a family with those in the set.
    // After kMaxSimSteps tries the search ends and the best set found so far is used.
    auto soeg = [&](auto&& selv, size_t fra, uint32_t W, uint32_t P1, long F) -> void {
        for (size_t i = fra; i < k.size() && !stop; ++i) {
            if (++skridt > kMaxSimSteps) {
                stop = true;
                return;
            }
            bool kan = true;
            for (size_t j : saet) kan = kan && !m.LaSf(k[i].a, k[j].a) && !m.Familie(k[i].a, k[j].a);
            if (!kan) continue;
            saet.push_back(i);
            const uint32_t w = W + k[i].vaegt, p1 = P1 + (k[i].prio == 1 ? k[i].vaegt : 0);
            // The largest number of free seats in any one activity of the set, not their sum.
            const long fSet = std::max(F, k[i].fri);
            // Every candidate is wished with priority 1 or 2: P12 is the set's whole weight.
            const uint32_t p12 = w;
            // Compares weight, then priority 1 weight, then free seats. Two second wishes of
            // weight 2 (4 in all) beat one first wish of weight 3; at equal weight, more first
            // wishes win. A full tie keeps the earlier set. Since a candidate has at least one
            // free seat, even one of weight 0 beats the empty set.
            if (std::tie(w, p12, p1, fSet) > std::tie(bW, bP12, bP1, bF)) {
                bW = w, bP12 = p12, bP1 = p1, bF = fSet;
                bedste = saet;
            }
            selv(selv, i + 1, w, p1, fSet);
            saet.pop_back();
        }
    };
    soeg(soeg, 0, 0, 0, 0);
    // Placing waits until the search is over, so the search sees an unchanged model.
    for (size_t i : bedste) {
        TgPlanAddElevPos(m, k[i].a, e, k[i].prio, x.familier[k[i].a], marker);
        (k[i].prio == 1 ? p1 : p2) += k[i].vaegt;
    }
}

}  // namespace

// prev_ takes the current source before the body replaces it. Nested scopes must therefore end in
// reverse order.
SimRandomScope::SimRandomScope(SimRandom r) : prev_(Kilde()) { Kilde() = std::move(r); }
SimRandomScope::~SimRandomScope() { Kilde() = std::move(prev_); }
// A source must not give negative numbers: in the divisor 1 + SimRand() % 5 a draw of -1 would
// give 0.
int SimRand() { return Kilde()(); }

// Gives each slot a group number; a block of an activity must lie within one group. Outside mode
// 'L' the slots form a single group.
std::vector<int> LaSlotGroups(const TgPlanModel& m)
{
    StFelter& f = StFelter::Get();
    std::vector<int> g(m.SlotAntal + 1, 1);
    g[0] = 0;
    if (m.Mode != 'L') return g;
    const uint32_t b = f.tg.U32(m.TgRec, f.tgLekDel);
    auto dag = [&](uint32_t s) { return int(f.pp.Byte(m.SlotTab[s], f.ppDag)); };
    // The finer division needs each day's slot count to be a multiple of b. With b = 0 the loop is
    // skipped and nothing is divided by it.
    bool regulaer = b != 0;
    for (uint32_t s = 1, start = 1; s <= m.SlotAntal && regulaer; ++s)
        if (s == m.SlotAntal || dag(s + 1) != dag(s)) {
            regulaer = (s - start + 1) % b == 0;
            start = s + 1;
        }
    // With b = 2 and two days of 6 slots, day 1 gets 100, 100, 101, 101, 102, 102 and day 2 starts
    // at 203, as the slot count runs on across days. If one day had 5 slots, the day alone would
    // be the group.
    for (uint32_t s = 1; s <= m.SlotAntal; ++s) g[s] = regulaer ? dag(s) * 100 + int((s - 1) / b) : dag(s);
    return g;
}

// Lists the ways to lay k blocks of L slots without overlap, at most maks of them, earliest starts
// first. The list is empty when there are no blocks or they cannot fit; the product is taken in 64
// bits so it cannot wrap.
std::vector<SimOption> LaSlotOptions(const TgPlanModel& m, uint32_t a, const std::vector<int>& groups, size_t maks)
{
    std::vector<SimOption> ud;
    const uint32_t k = LaBlokAntal(m, a), L = LaBlokLaengde(m, a), n = m.SlotAntal;
    if (k == 0 || L == 0 || uint64_t(k) * L > n) return ud;
    auto ok = [&](uint32_t s) {
        for (uint32_t i = s; i < s + L; ++i)
            if (m.LaBlok(a, i) || groups[i] != groups[s]) return false;
        return true;
    };
    std::vector<uint32_t> starts(k);
    // Depth-first over the start slots in increasing order: block j starts from `fra` while
    // the blocks after it still fit.
    auto soeg = [&](auto&& selv, uint32_t j, uint32_t fra) -> void {
        // The bound leaves room for this block and those after it. With n = 10, k = 2 and L = 3
        // the first block starts at 5 at the latest and the second at 8, so ok() never reads past
        // slot n.
        for (uint32_t s = fra; s + (k - j) * L - 1 <= n && ud.size() < maks; ++s) {
            if (!ok(s)) continue;
            starts[j] = s;
            if (j + 1 < k) {
                selv(selv, j + 1, s + L);
                continue;
            }
            // Cells tell the part of a block: 1 a single slot, 2 the first, 3 a middle one, 4 the
            // last. A block of 2 gives 2, 4; one of 4 gives 2, 3, 3, 4.
            SimOption o(n + 1, 0);
            for (uint32_t st : starts)
                for (uint32_t i = 0; i < L; ++i) o[st + i] = L == 1 ? 1 : i == 0 ? 2 : i == L - 1 ? 4 : 3;
            ud.push_back(std::move(o));
        }
    };
    soeg(soeg, 0, 1);
    return ud;
}

// How unevenly load and free students match: loads 10 and 4 against 8 free in both slots differ by
// 2 and -4, a spread of 6. The 5000 cancels out in the difference. Without slots the result is 0.
long LoadSpread(const std::vector<long>& load, const std::vector<long>& fri)
{
    long lo = 0, hi = 0;
    for (size_t s = 1; s < load.size(); ++s) {
        const long v = load[s] - fri[s] + 5000;
        if (s == 1 || v < lo) lo = v;
        if (s == 1 || v > hi) hi = v;
    }
    return hi - lo;
}

// The total weight decides, and the first wishes only at equal totals: 6 + 4 beats 5 + 5 but loses
// to 3 + 8. Equal scores are not better, so the earlier run stands.
bool SimBetter(uint32_t p1, uint32_t p2, uint32_t bestP1, uint32_t bestP2)
{
    return p1 + p2 > bestP1 + bestP2 || (p1 + p2 == bestP1 + bestP2 && p1 > bestP1);
}

SimKept SimKeep(const TgPlanModel& m) { return SimKept{m.PlaceringGrid}; }

// Clears students' placements, marks and counters, then puts back those on activities whose
// laBehold is 1. LaPlacering is not touched, and LaSf is not rebuilt.
void SimReset(TgPlanModel& m, const SimKept* kept)
{
    StFelter& f = StFelter::Get();
    // The placements to keep: the caller's, else a copy of the current ones (cleared below).
    std::vector<uint8_t> egen;
    // The copy has to be taken before the grid is cleared below.
    if (!kept) egen = m.PlaceringGrid;
    const std::vector<uint8_t>& kopi = kept ? kept->PlaceringGrid : egen;
    std::fill(m.PlaceringGrid.begin(), m.PlaceringGrid.end(), 0);
    std::fill(m.SammenfaldGrid.begin(), m.SammenfaldGrid.end(), 0);
    for (uint32_t e = 1; e <= m.ElevAntal; ++e)
        for (int felt : {f.elevAkt1, f.elevAkt2, f.elevAkt3})
            if (f.elev.U32(m.ElevTab[e], felt)) f.elev.SetU32(m.ElevTab[e], felt, 0);
    for (uint32_t a = 1; a <= m.LaAntal; ++a)
        for (int felt : {f.laAkt1, f.laAkt2, f.laAkt3})
            if (f.la.U32(m.LaTab[a], felt)) f.la.SetU32(m.LaTab[a], felt, 0);
    // A kept grid of another size belongs to other dimensions and its cells cannot be addressed;
    // the model then stays cleared.
    if (kopi.size() != m.PlaceringGrid.size()) return;
    for (uint32_t a = 1; a <= m.LaAntal; ++a) {
        if (f.la.Byte(m.LaTab[a], f.laBehold) != 1) continue;
        // Only cells of 1 come back. A student who has no wish for the activity is placed with
        // priority 3.
        for (uint32_t e = 1; e <= m.ElevAntal; ++e)
            if (kopi[a * (m.ElevAntal + 1) + e] == 1)
                TgPlanAddElev(m, m.LaTab[a], m.ElevTab[e], m.Onske(a, e) ? m.Onske(a, e) : 3);
    }
}

// Lays out the active activities: those with one option first, the rest one by one where they even
// out the loads best. An inactive activity, or one without a possible option, ends with an empty
// row.
void SimPrepareAktiviteter(TgPlanModel& m)
{
    StFelter& f = StFelter::Get();
    SimRun run(m);
    const std::vector<int> grupper = LaSlotGroups(m);
    std::vector<int> hele(grupper);
    // A coarser grouping for activities that do not fit otherwise: groups 100, 101 and 102 all
    // become 1, so a block may cross the finer groups.
    for (int& g : hele) g /= 100;
    run.fri.assign(m.SlotAntal + 1, 0);
    for (uint32_t s = 1; s <= m.SlotAntal; ++s)
        for (uint32_t e = 1; e <= m.ElevAntal; ++e) run.fri[s] += m.ElevBlok(e, s) == 0 ? 1 : 0;
    run.la.resize(m.LaAntal + 1);
    for (uint32_t a = 1; a <= m.LaAntal; ++a) {
        const uint32_t r = m.LaTab[a];
        SimLa& l = run.la[a];
        l.a = a;
        if (f.la.U32(r, f.laAktiv) == 0) continue;
        l.aktiv = true;
        l.demand = long(f.la.U32(r, f.laOnske1) + f.la.U32(r, f.laOnske2));
        l.capacity = long(f.la.U32(r, f.laMax));
        // The present row becomes the only option, so Put writes it back unchanged and the next
        // run, which reads LaPlacering again, finds the same row.
        if (f.la.Byte(r, f.laPlads)) {
            l.options.emplace_back(m.LaPlacering.begin() + long(a * (m.SlotAntal + 1)),
                                   m.LaPlacering.begin() + long((a + 1) * (m.SlotAntal + 1)));
        } else {
            l.options = LaSlotOptions(m, a, grupper);
            if (l.options.empty()) l.options = LaSlotOptions(m, a, hele);
        }
    }
    // The activities placed afresh.
    run.grid.assign(m.LaPlacering.size(), 0);
    run.demandLoad.assign(m.SlotAntal + 1, 0);
    run.capacityLoad.assign(m.SlotAntal + 1, 0);
    // These have no choice, so their loads must be in place before Best weighs the others.
    for (uint32_t a = 1; a <= m.LaAntal; ++a)
        if (run.la[a].aktiv && run.la[a].options.size() == 1) run.Put(run.la[a], run.la[a].options[0]);
    // Heaviest first: weight 120 gives 4880 and sorts before weight 100 with 4900. At equal weight
    // fewer options go first, then a random number decides, so that runs differ.
    std::vector<std::tuple<long, size_t, int, uint32_t>> orden;
    for (uint32_t a = 1; a <= m.LaAntal; ++a)
        if (run.la[a].aktiv && run.la[a].options.size() > 1)
            orden.emplace_back(5000 - long(m.LaVaegt[a]), run.la[a].options.size(), SimRand() % 1000, a);
    std::sort(orden.begin(), orden.end());
    // About one run in four has its order disturbed by swaps, giving layouts the strict order
    // would not reach.
    if (SimRand() % 4 == 0 && !orden.empty()) {
        const size_t n = orden.size();
        size_t byt = 0;
        // The limit is drawn anew before each swap; with n = 10 it is 10, 5, 3, 2 or 2. It never
        // exceeds n, so the loop ends after n swaps at most.
        for (size_t graense = n / size_t(1 + SimRand() % 5); byt < graense; graense = n / size_t(1 + SimRand() % 5)) {
            std::swap(orden[size_t(SimRand()) % n], orden[size_t(SimRand()) % n]);
            ++byt;
        }
    }
    for (const auto& o : orden) {
        const SimLa& l = run.la[std::get<3>(o)];
        if (const SimOption* bedst = run.Best(l)) run.Put(l, *bedst);
    }
    m.LaPlacering = run.grid;
}

namespace {

// Every student, the most demanding first. Without `marker` the clash marks are left as they
// were: a run of the simulation reads none of them.
void PlaceAlle(TgPlanModel& m, const SimIndeks& x, uint32_t& p1, uint32_t& p2, int placeringsMode, bool marker)
{
    StFelter& f = StFelter::Get();
    std::vector<std::tuple<long, uint32_t, uint32_t, uint32_t>> orden;
    for (uint32_t e = 1; e <= m.ElevAntal; ++e) {
        const uint32_t r = m.ElevTab[e];
        // Subtracting puts the largest elevMaxOnske first: 4 gives 996, ahead of 3 with 997. Then
        // come fewer first wishes, fewer second wishes and the position.
        orden.emplace_back(1000 - long(f.elev.U32(r, f.elevMaxOnske)), f.elev.U32(r, f.elevOnske1),
                           f.elev.U32(r, f.elevOnske2), e);
    }
    std::sort(orden.begin(), orden.end());
    // Gathered once before anyone is placed. That suffices because a student's turn comes only
    // once and his list is read only then.
    const std::vector<std::vector<uint32_t>> placeret = Placeringer(m);
    for (const auto& o : orden)
        PlaceElev(m, x, std::get<3>(o), placeret[std::get<3>(o)], p1, p2, placeringsMode, marker);
}

}  // namespace

// Adds to p1 and p2 rather than setting them, so the caller starts them at 0. LaSf must match the
// current LaPlacering.
void SimPlaceElever(TgPlanModel& m, uint32_t& p1, uint32_t& p2, int placeringsMode)
{
    PlaceAlle(m, SimIndeks(m), p1, p2, placeringsMode, true);
}

SimResultat SimulerKoersler(TgPlanModel& m, long runs, int placeringsMode, const SimProgress& progress)
{
    SimResultat res;
    m.LapAendret = true;
    if (runs <= 0) return res;
    // Every run, and the final placement, starts from the placements as they stood before
    // the simulation, so the kept students are the user's and runs do not depend on each other.
    const SimKept kept = SimKeep(m);
    // Built once for all runs, since searching the wish grid per student and run would repeat the
    // same work.
    const SimIndeks x(m);
    std::vector<uint8_t> bedst;
    uint32_t bP1 = 0, bP2 = 0;
    for (long r = 1; r <= runs; ++r) {
        SimReset(m, &kept);
        SimPrepareAktiviteter(m);
        // A run reads the activities' clashes, never the students' clash marks: those are set
        // once, for the placement kept.
        BuildLaSammenfald(m);
        uint32_t p1 = 0, p2 = 0;
        PlaceAlle(m, x, p1, p2, placeringsMode, false);
        // The first run is taken whatever it scores, so bedst holds a layout even when no wish was
        // met.
        if (r == 1 || SimBetter(p1, p2, bP1, bP2)) {
            bP1 = p1;
            bP2 = p2;
            bedst = m.LaPlacering;
        }
        if (progress) progress(r, runs);
    }
    // The last run's students are cleared before the best layout goes in. SimSammenfald must
    // follow the new LaPlacering and precede the placing, which reads the clashes and from here on
    // also keeps the marks.
    SimReset(m, &kept);
    m.LaPlacering = bedst;
    SimSammenfald(m);
    PlaceAlle(m, x, res.P1, res.P2, placeringsMode, true);
    res.BestP1 = bP1;
    res.BestP2 = bP2;
    return res;
}

bool SimulerPlacering(TgPlanModel& m, TgPlanFelter& w, int mode, const SimProgress& progress)
{
    StFelter& f = StFelter::Get();
    if (m.TgRec == 0) return false;
    if (f.tg.Byte(m.TgRec, f.tgLaast)) return TgLaastBesked("Kommando ikke udført", mode, m.TgRec);
    // Any mode but 2 only asks whether the command is possible, and changes nothing.
    if (mode != 2) return true;
    // The dialog works on copies, so a cancelled one leaves the stored choices as they were.
    long antal = w.KoerselAntal;
    int pm = w.PlaceringsMode;
    const TgPlanDialoger& d = CurrentTgPlanDialoger();
    if (!d.Simulering || !d.Simulering(antal, pm)) return false;
    w.KoerselAntal = antal;
    w.PlaceringsMode = pm == 1 ? 1 : 2;
    SimulerKoersler(m, antal, w.PlaceringsMode, progress);
    return true;
}

// Places students with an allowed wish, in order of position, until the activity's state says
// stop. Outside mode 2 it ends at the first student who could be placed and only reports that
// there is one.
bool FyldLa(TgPlanModel& m, uint32_t laRec, int placeringsMode, int mode)
{
    const uint32_t a = m.LaPos(laRec);
    if (a == 0) return false;
    bool nogen = false;
    for (uint32_t e = 1; e <= m.ElevAntal; ++e) {
        // Read again for each student, because the placing just done may have changed it.
        const int tilstand = LaFyldning(laRec);
        if (tilstand != 1 && tilstand != 2) break;
        const uint8_t onske = m.Onske(a, e);
        if (m.Placering(a, e) != 0 || m.Sammenfald(a, e) != 0 || !OnskeTilladt(onske, placeringsMode)) continue;
        nogen = true;
        if (mode != 2) break;
        TgPlanAddElev(m, laRec, m.ElevTab[e], onske);
    }
    return nogen;
}

// Ctrl alone fills the one activity c.La; Ctrl with Shift places the students anew on the whole
// plan, leaving the activities in their slots. Refresh is set only when mode 2 has carried
// something out.
bool FyldElever(TgPlanModel& m, TgPlanFelter& w, const TgPlanCmd& c, uint8_t& refresh)
{
    StFelter& f = StFelter::Get();
    if (m.TgRec == 0) return false;
    if (f.tg.Byte(m.TgRec, f.tgLaast)) return TgLaastBesked("Kommando ikke udført", c.Mode, m.TgRec);
    if (!c.Ctrl) return false;
    if (!c.Shift) {
        if (!FyldLa(m, c.La, w.PlaceringsMode, c.Mode)) return false;
        if (c.Mode == 2) refresh = 1;
        return true;
    }
    if (c.Mode == 2) {
        // Without a kept copy SimReset preserves the present students of the kept activities. It
        // also clears the marks, so SimSammenfald has to renew them before the students are
        // placed.
        SimReset(m);
        SimSammenfald(m);
        uint32_t p1 = 0, p2 = 0;
        SimPlaceElever(m, p1, p2, w.PlaceringsMode);
        refresh = 1;
    }
    return true;
}
