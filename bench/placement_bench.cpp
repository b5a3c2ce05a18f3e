// Automatic placement of a generated enrolment group: 40 weekly slots, 40 activities (every
// fifth base with a copy, each activity blocked in three slots, every eighth fixed in place),
// students wishing four to eight activities (the first half with priority 1, the rest 2), every
// tenth student blocked in two weeks; capacities follow the demand. A fixed seed; 20 runs.
// Measured with 1x, 2x and 4x the students: the time of one simulation of 20 runs and the two
// doubling ratios (the goal: at most 2.2 each; the least of three timings); and the quality found after 1 run and after
// 20: P1 + P2 as a share of the wished weight, and the share of students with no wish missing.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "generated_studentgroup.h"
#include "store/period.h"
#include "students/simulering.h"
#include "students/sttab.h"
#include "students/tgplan.h"

namespace {

// The model of the group with its random blocks (the same for every build).
void Byg(TgPlanModel& m, const Gruppe& g)
{
    BygTgPlanModel(m, g.tg);
    std::mt19937 rng(kSeed + 1);
    auto slot = [&] { return uint32_t(std::uniform_int_distribution<int>(1, int(m.SlotAntal))(rng)); };
    for (uint32_t a = 1; a <= m.LaAntal; ++a)
        for (int i = 0; i < 3; ++i) m.LaBlok(a, slot()) = 1;
    for (uint32_t e = 1; e <= m.ElevAntal; e += 10)
        for (int i = 0; i < 2; ++i) m.ElevBlok(e, slot()) = 1;
}

struct Maaling {
    double sekunder = 0, andel = 0, hele = 0;
};

Maaling Koer(const Gruppe& g, long runs)
{
    TgPlanModel m;
    Byg(m, g);
    std::mt19937 rng(kSeed + 2);
    SimRandomScope kilde([&] { return int(rng() & 0x7fff); });
    const auto t0 = std::chrono::steady_clock::now();
    const SimResultat res = SimulerKoersler(m, runs, 2);
    Maaling mm;
    mm.sekunder = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const StTab la = StTab::Af("la");
    double oensket = 0;
    int hele = 0;
    for (uint32_t e = 1; e <= m.ElevAntal; ++e) {
        const uint32_t id = StTab::Af("elev").U32(m.ElevTab[e], 0);
        bool alle = true;
        for (uint32_t laId : g.onsker[id]) {
            const uint32_t a = m.LaPos(la.FindId(laId));
            oensket += m.LaVaegt[a];
            alle = alle && m.Placering(a, e) != 0;
        }
        hele += alle ? 1 : 0;
    }
    mm.andel = oensket > 0 ? double(res.P1 + res.P2) / oensket : 0;
    mm.hele = double(hele) / double(m.ElevAntal);
    return mm;
}

}  // namespace

int main()
{
    if (SetPlanningPeriod(20240801, 20250731, 20240801) != 0) return 2;
    double tider[3] = {};
    for (int i = 0; i < 3; ++i) {
        const int elever = kBaseElever << i;
        const Gruppe g = Lav(elever);
        const Maaling en = Koer(g, 1);
        Maaling tyve = Koer(g, 20);
        // The least of three times: the runs are the same, the machine's load is not.
        for (int k = 0; k < 2; ++k) tyve.sekunder = std::min(tyve.sekunder, Koer(g, 20).sekunder);
        tider[i] = tyve.sekunder;
        std::printf("%dx %4d students: 20 runs %.3f s; wished weight placed %.1f%% (1 run) %.1f%% (20 runs); "
                    "students with every wish %.1f%% (1 run) %.1f%% (20 runs)\n",
                    1 << i, elever, tyve.sekunder, 100 * en.andel, 100 * tyve.andel, 100 * en.hele, 100 * tyve.hele);
    }
    std::printf("doubling ratios: %.2f and %.2f (goal at most 2.2 each)\n", tider[1] / tider[0], tider[2] / tider[1]);
    return 0;
}
