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

#include "exchange/importline.h"
#include "store/period.h"
#include "store/reorg.h"
#include "store/tabdata.h"
#include "students/simulering.h"
#include "students/sttab.h"
#include "students/tgplan.h"

namespace {

constexpr int kAktiviteter = 40;
constexpr int kBaseElever = 300;
constexpr unsigned kSeed = 4711;

void Linjer(const char* tabel, const std::vector<std::string>& linjer)
{
    StTab t = StTab::Af(tabel);
    for (const std::string& l : linjer) TilfoejTabLinje(t.data, t.def, l.c_str(), 'C');
    RebuildTab(t.data, t.def);
}

void SaetFelt(const char* tabel, uint32_t r, const char* felt, uint32_t v)
{
    StTab t = StTab::Af(tabel);
    const int f = t.Felt(felt);
    if (t.def->Felt[f].Bredde == 1) t.SetByte(r, f, uint8_t(v));
    else t.SetU32(r, f, v);
}

struct Gruppe {
    uint32_t tg = 0;
    std::vector<std::vector<uint32_t>> onsker;   // per student id: wished activity ids
};

Gruppe Lav(int elever)
{
    for (const char* t : {"tg", "pp", "la", "lap", "elev", "elti", "ev", "eb"}) {
        StTab tab = StTab::Af(t);
        ResetTab(tab.data, true, tab.def);
    }
    std::mt19937 rng(kSeed);
    auto tal = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Gruppe g;
    Linjer("tg", {"20;Gen;20240801;20240901;20240902;20250606;J;0;0;"});
    g.tg = StTab::Af("tg").FindId(20);
    SaetFelt("tg", g.tg, "UgeLektionsGruppe", 'U');
    SaetFelt("tg", g.tg, "min_elevtal", 1);
    std::vector<std::string> la;
    std::vector<uint32_t> baser;
    for (int i = 0; la.size() < size_t(kAktiviteter); ++i) {
        const uint32_t id = 100 + uint32_t(i);
        la.push_back(std::to_string(id) + ";20;A" + std::to_string(i) + ";20240902;20250606;10");
        baser.push_back(id);
        if (i % 5 == 0) la.push_back(std::to_string(500 + i) + ";20;A" + std::to_string(i) + " #2;20240902;20250606;10");
    }
    Linjer("la", la);
    const StTab laTab = StTab::Af("la");
    const double efterspurgt = double(elever) * 6.0 / double(baser.size());
    for (uint32_t r = 1; r < laTab.Antal(); ++r) {
        if (!laTab.Levende(r)) continue;
        const uint32_t id = laTab.U32(r, 0), blok = uint32_t(tal(1, 2)), antal = blok * uint32_t(tal(1, 3));
        SaetFelt("la", r, "uge_antal", antal);
        SaetFelt("la", r, "uge_deletal", blok);
        SaetFelt("la", r, "aktiv", 1);
        SaetFelt("la", r, "max_elevantal", uint32_t(efterspurgt * (id >= 500 ? 0.5 : 1.1)) + 1);
        if (id >= 500) {
            SaetFelt("la", r, "kopi_id", id - 400);
            SaetFelt("la", r, "dubletnr", 2);
        }
        if (id % 8 == 0) SaetFelt("la", r, "PladsLaas", 1);
    }
    std::vector<std::string> elev, elti, ev;
    g.onsker.assign(size_t(elever) + 1, {});
    uint32_t evId = 10000;
    for (int e = 1; e <= elever; ++e) {
        elev.push_back(std::to_string(e) + ";20;E" + std::to_string(e) + ";0101;a;b;c;d;e");
        elti.push_back(std::to_string(e) + ";20");
        std::set<uint32_t> valgt;
        const int n = tal(4, 8);
        while (int(valgt.size()) < n) valgt.insert(baser[size_t(tal(0, int(baser.size()) - 1))]);
        int k = 0;
        for (uint32_t id : valgt) {
            ev.push_back(std::to_string(evId++) + ";20;" + std::to_string(e) + ";" + std::to_string(id) + ";" +
                         (k++ < n / 2 ? "1" : "2") + ";20240902;20250606;;");
            g.onsker[size_t(e)].push_back(id);
        }
    }
    Linjer("elev", elev);
    Linjer("elti", elti);
    Linjer("ev", ev);
    return g;
}

// The model of the group with its random blocks (the same for every build).
void Byg(TgPlanModel& m, const Gruppe& g)
{
    BuildTgPlanModel(m, g.tg);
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
