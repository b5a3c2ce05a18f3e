// Automatic placement of generated enrolment groups (bench/generated_studentgroup.h) in four
// shapes: week and lesson slots, each with loose seats (1.6 per student expected to wish an
// activity's family) and tight ones (0.6, where a student wishes half his activities with priority 1); 30 to 1,200 students. For each group and placement
// mode (1: priority-1 wishes only; 2: priority 1 and 2) one simulation each of 1, 10, 100 and
// 1,000 runs, as Ctrl+K makes it, with a fixed random source. Printed per simulation:
//   - P1 and P2, the wish weight placed with priority 1 and 2, as shares of the students' wish
//     weight of that priority (a wish weighs its activity's weeks or lessons: onske_prio_1 and
//     onske_prio_2 summed over the students), and P1 + P2 of the whole wish weight;
//   - the share of students placed completely: on every activity they wish with a priority the
//     mode takes (or on another of its family);
//   - the time: the processor time of the simulation (on a shared machine its own cost) and the
//     time on the clock, with the machine's load average beside them;
//   - a checksum of what the simulation leaves (the activity slots, the placements, the clash
//     marks and the activities' and students' placed counts): a faster placement must leave the
//     same for the same group and random numbers;
//   - for groups up to 120 students, when the `cbc` solver is on the PATH, the best placement of
//     the students possible for the same activity slots (bench/placement_optimum.h): its
//     P1 + P2 and complete students, and the placement's figures as shares of it.
// Then per shape and mode the doubling ratios of the processor time of 100 runs (the least of
// three; the goal: at most 2.2), the group doubled in students and activities; and for the loose
// shapes in mode 2 the same with the students alone doubled, on the 60 base activities of 300
// students.
// Options: --runs 1,10,100 (other run counts), --sizes 30,60 (other group sizes), --no-optimum.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "generated_studentgroup.h"
#include "placement_optimum.h"
#include "store/period.h"
#include "students/simulering.h"
#include "students/stfelter.h"
#include "students/tgplan.h"

namespace {

constexpr int kOptimumElever = 120;
constexpr int kSolverSekunder = 120;

struct Skikkelse {
    const char* navn;
    char mode;
    double kapacitet;
};
const Skikkelse kSkikkelser[] = {
    {"week, loose", 'U', 1.6}, {"week, tight", 'U', 0.6}, {"lesson, loose", 'L', 1.6}, {"lesson, tight", 'L', 0.6}};

// The processor time of this process, in seconds: on a shared machine the placement's own cost,
// where the time on the clock also holds the waits for a processor.
double CpuSekunder()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double Load()
{
    double l[1] = {0};
    return getloadavg(l, 1) == 1 ? l[0] : -1;
}

double Pct(double a, double b) { return b > 0 ? 100.0 * a / b : 0; }

// A share of the optimum, "-" where the optimum is 0.
std::string AfOptimum(double a, double b)
{
    char t[16] = "     -";
    if (b > 0) std::snprintf(t, sizeof t, "%6.1f", 100.0 * a / b);
    return t;
}

// The best placement for one activity layout: P1 and P2 of the best wish weight, the most
// students placed completely, and whether both were proved optimal.
struct Optimum {
    bool fundet = false, bevist = false;
    uint64_t p1 = 0, p2 = 0;
    uint32_t hele = 0;
    std::string fejl;
};

Optimum Loes(const TgPlanModel& m, int mode)
{
    Optimum o;
    const optimum::Model x = optimum::Byg(m, mode);
    if (x.par.empty()) {
        o.fundet = o.bevist = true;
        o.hele = x.alleredeHele;
        return o;
    }
    const optimum::Svar v = optimum::Loes(x, optimum::Maal::Vaegt, kSolverSekunder);
    const optimum::Svar h = optimum::Loes(x, optimum::Maal::Hele, kSolverSekunder);
    const optimum::Vaerdi vv = optimum::Vurder(x, v.valgt), hv = optimum::Vurder(x, h.valgt);
    if (!v.loest || !h.loest || !vv.gyldig || !hv.gyldig) {
        o.fejl = !v.loest ? v.fejl : !h.loest ? h.fejl : "the solver's answer breaks a rule";
        return o;
    }
    o.fundet = true;
    o.bevist = v.optimal && h.optimal;
    o.p1 = vv.p1;
    o.p2 = vv.p2;
    o.hele = hv.hele;
    return o;
}

// FNV-1a over the grids and counts the simulation leaves.
uint32_t Kontrolsum(const TgPlanModel& m)
{
    StFelter& f = StFelter::Get();
    uint32_t h = 2166136261u;
    auto tag = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) h = (h ^ ((v >> (8 * i)) & 0xff)) * 16777619u;
    };
    for (const std::vector<uint8_t>* g : {&m.LaPlacering, &m.PlaceringGrid, &m.SammenfaldGrid})
        for (uint8_t b : *g) h = (h ^ b) * 16777619u;
    for (uint32_t a = 1; a <= m.LaAntal; ++a)
        for (int felt : {f.laAkt1, f.laAkt2, f.laAkt3}) tag(f.la.U32(m.LaTab[a], felt));
    for (uint32_t e = 1; e <= m.ElevAntal; ++e)
        for (int felt : {f.elevAkt1, f.elevAkt2, f.elevAkt3}) tag(f.elev.U32(m.ElevTab[e], felt));
    return h;
}

struct Raekke {
    uint32_t p1 = 0, p2 = 0, hele = 0, sum = 0;
    double sekunder = 0, cpu = 0, load = 0;
    Optimum opt;
};

Raekke Koer(const Gruppe& g, int mode, long runs, bool medOptimum, std::map<std::vector<uint8_t>, Optimum>& loest)
{
    TgPlanModel m;
    BygTgPlanModel(m, g.tg);
    const SimKept kept = SimKeep(m);
    std::mt19937 rng(kSeed + 2);
    SimRandomScope kilde([&] { return int(rng() & 0x7fff); });
    Raekke r;
    r.load = Load();
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = CpuSekunder();
    const SimResultat res = SimulerKoersler(m, runs, mode);
    r.cpu = CpuSekunder() - c0;
    r.sekunder = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.p1 = res.P1;
    r.p2 = res.P2;
    r.hele = optimum::HeleElever(m, mode);
    r.sum = Kontrolsum(m);
    if (medOptimum) {
        // The students as the placement finds them on the final activity layout.
        SimReset(m, &kept);
        BuildLaSammenfald(m);
        std::vector<uint8_t> noegle = m.LaPlacering;
        noegle.push_back(uint8_t(mode));
        auto it = loest.find(noegle);
        if (it == loest.end()) it = loest.emplace(noegle, Loes(m, mode)).first;
        r.opt = it->second;
    }
    return r;
}

// The doubling ratios compare the least of three processor times of 100 runs: the runs are the
// same each time, the machine's load is not.
constexpr long kRatioRuns = 100;

double MindsteTid(const Gruppe& g, int mode, double foerste)
{
    std::map<std::vector<uint8_t>, Optimum> ingen;
    double t = foerste;
    for (int i = 0; i < 2; ++i) t = std::min(t, Koer(g, mode, kRatioRuns, false, ingen).cpu);
    return t;
}

std::vector<long> Tal(const char* s)
{
    std::vector<long> v;
    for (char* slut = nullptr; *s; s = *slut ? slut + 1 : slut) {
        v.push_back(std::strtol(s, &slut, 10));
        if (slut == s) break;
    }
    return v;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<long> koersler = {1, 10, 100, 1000}, stoerrelser = {30, 60, 120, 300, 600, 1200};
    bool optimumOnsket = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) koersler = Tal(argv[++i]);
        else if (std::strcmp(argv[i], "--sizes") == 0 && i + 1 < argc) stoerrelser = Tal(argv[++i]);
        else if (std::strcmp(argv[i], "--no-optimum") == 0) optimumOnsket = false;
        else {
            std::fprintf(stderr, "usage: placement_bench [--runs 1,10,100,1000] [--sizes 30,60,...] [--no-optimum]\n");
            return 2;
        }
    }
    if (SetPlanningPeriod(20240801, 20250731, 20240801) != 0) return 2;
    const bool loeser = optimumOnsket && optimum::HarLoeser();
    if (!optimumOnsket)
        std::printf("The best placement possible is left out (--no-optimum).\n");
    else if (!loeser)
        std::printf("The solver cbc is not on the PATH (scripts/setup.sh --bench installs it): the figures are "
                    "given without the best placement possible.\n");
    else
        std::printf("The best placement possible for the same activity slots is found by cbc for groups up to %d "
                    "students.\n", kOptimumElever);
    std::printf("P1, P2: the wish weight placed with priority 1, 2, as %% of the wish weight of that priority; "
                "whole: students placed completely; load: the 1-minute load average at the start; checksum: of the "
                "activity slots, placements and clash marks left.\n\n");
    std::printf("%-13s %5s %4s %5s | %6s %6s %6s %6s | %8s | %9s %9s %5s", "shape", "pupil", "mode", "runs", "P1%",
                "P2%", "P1+P2%", "whole%", "checksum", "cpu ms", "clock ms", "load");
    if (loeser) std::printf(" | %7s %7s | %6s %6s %6s %6s", "optP12%", "optWh%", "ofP12", "ofP1", "ofP2", "ofWh");
    std::printf("\n");
    // time of the largest run count, by shape, mode and size
    std::map<std::pair<int, int>, std::map<long, double>> tider;
    StFelter& f = StFelter::Get();
    for (long elever : stoerrelser) {
        for (int s = 0; s < 4; ++s) {
            Form form;
            form.mode = kSkikkelser[s].mode;
            form.kapacitet = kSkikkelser[s].kapacitet;
            form.elever = int(elever);
            const Gruppe g = Lav(form);
            TgPlanModel m;
            BygTgPlanModel(m, g.tg);
            double w1 = 0, w2 = 0;
            for (uint32_t e = 1; e <= m.ElevAntal; ++e) {
                w1 += f.elev.U32(m.ElevTab[e], f.elevOnske1);
                w2 += f.elev.U32(m.ElevTab[e], f.elevOnske2);
            }
            const bool medOptimum = loeser && elever <= kOptimumElever;
            std::map<std::vector<uint8_t>, Optimum> loest;
            for (int mode : {1, 2}) {
                for (long runs : koersler) {
                    const Raekke r = Koer(g, mode, runs, medOptimum, loest);
                    std::printf("%-13s %5ld %4d %5ld | %6.1f %6.1f %6.1f %6.1f | %08x | %9.1f %9.1f %5.1f",
                                kSkikkelser[s].navn, elever, mode, runs, Pct(r.p1, w1), Pct(r.p2, w2),
                                Pct(r.p1 + r.p2, w1 + w2), Pct(r.hele, double(elever)), unsigned(r.sum), 1000 * r.cpu, 1000 * r.sekunder, r.load);
                    if (medOptimum && r.opt.fundet) {
                        const Optimum& o = r.opt;
                        std::printf(" | %7.1f %7.1f | %s %s %s %s%s", Pct(double(o.p1 + o.p2), w1 + w2),
                                    Pct(o.hele, double(elever)), AfOptimum(r.p1 + r.p2, double(o.p1 + o.p2)).c_str(),
                                    AfOptimum(r.p1, double(o.p1)).c_str(), AfOptimum(r.p2, double(o.p2)).c_str(),
                                    AfOptimum(r.hele, o.hele).c_str(), o.bevist ? "" : "  (not proved optimal in time)");
                    } else if (medOptimum) {
                        std::printf(" | no optimum: %s", r.opt.fejl.c_str());
                    }
                    std::printf("\n");
                    std::fflush(stdout);
                    if (runs == kRatioRuns) tider[{s, mode}][elever] = MindsteTid(g, mode, r.cpu);
                }
            }
        }
    }
    if (!tider.empty())
        std::printf("\ndoubling ratios of the processor time of %ld runs, the least of three (goal: at most 2.2 each)\n",
                    kRatioRuns);
    for (int s = 0; s < 4 && !tider.empty(); ++s)
        for (int mode : {1, 2}) {
            const auto& t = tider[{s, mode}];
            std::printf("  %-13s mode %d:", kSkikkelser[s].navn, mode);
            for (const auto& [n, sek] : t)
                if (t.count(2 * n)) std::printf("  %ld->%ld %.2f", n, 2 * n, t.at(2 * n) / sek);
            std::printf("\n");
        }
    // The students alone doubled (from 300 on), on as many activities.
    if (std::find(koersler.begin(), koersler.end(), kRatioRuns) == koersler.end()) return 0;
    std::printf("\nthe students alone doubled, on 60 base activities: mode 2, %ld runs, the least of three processor times\n",
                kRatioRuns);
    std::map<std::vector<uint8_t>, Optimum> ingen;
    for (int s : {0, 2}) {
        std::map<long, double> t;
        std::printf("  %-13s", kSkikkelser[s].navn);
        for (long elever : stoerrelser) {
            if (elever < 300) continue;
            Form form;
            form.mode = kSkikkelser[s].mode;
            form.kapacitet = kSkikkelser[s].kapacitet;
            form.elever = int(elever);
            form.aktiviteter = 60;
            const Gruppe g = Lav(form);
            t[elever] = MindsteTid(g, 2, Koer(g, 2, kRatioRuns, false, ingen).cpu);
            std::printf("  %ld: %.0f ms", elever, 1000 * t[elever]);
            if (t.count(elever / 2)) std::printf(" (x%.2f)", t[elever] / t[elever / 2]);
        }
        std::printf("\n");
    }
    return 0;
}
