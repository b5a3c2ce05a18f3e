// The generic schedule import on the generated school (1,500 activities, 300 staff, 200 rooms,
// 3,000 subject rows, 53 weeks of 1,500 events) and on the same school doubled: 60,000 dated
// rows into the school, 120,000 into the doubled one, every row naming an activity, a staff
// member, a room and a subject of the school (one class in 50 missing). Measured: the checks
// (matching, bell times, employments, subjects, clashes with the events there) and the placing
// of every row on its date with the tallies booked. Each run is put back after it; the put-back
// is the benchmark's own (an import puts back only when placing fails), so it is timed apart
// and kept out of the import's time.
//
// Goal: the doubled school with twice the rows takes at most 2.2x as long (the clash check
// looks an event up by week, weekday and lesson, never by a walk of the week per row).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "exchange/extgenerisk.h"
#include "generated_school.h"
#include "import_rows.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/predicates.h"

namespace {

int gIndlaest = 0;
ExtRaekker gRows;

bool Indlaes(int skala)
{
    static std::map<int, std::unique_ptr<GenereretSkole>> skoler;
    if (gIndlaest == skala) return true;
    auto& s = skoler[skala];
    if (!s) s = std::make_unique<GenereretSkole>("karv-extgenerisk-bench", skala);
    if (!s->Indlaes()) return false;
    importbench::ByggRaekker(skala, gRows);
    // Every activity rings bell system 1 with eight lessons, with no school calendar to miss.
    OtteLektioner(1);
    for (uint32_t r = 1; r < gTabData_akti.wRecCnt; ++r) {
        uint8_t* a = GetRec(&gTabData_akti, r, &gTabDef_akti);
        WrU32(a + gTabDef_akti.Felt[FindFieldByName(&gTabDef_akti, "risy_id")].Offset, 1);
        WrU32(a + gTabDef_akti.Felt[FindFieldByName(&gTabDef_akti, "skka_id")].Offset, 0);
    }
    AnsatteHelePerioden(true);
    RecalcAllTally();
    gIndlaest = skala;
    return true;
}

ExtSkemaTal gTal;
size_t gLagt = 0;
double gKontrolMs = 0, gPlaceMs = 0, gTilbageMs = 0;

// One import and its put-back; returns the import's time (checks and placing) in ms.
double Koer()
{
    using Ur = std::chrono::steady_clock;
    const auto t0 = Ur::now();
    ExtSkemaArbejde w;
    w.rows = gRows;
    gTal = ExtSkemaKontrol(&w, nullptr);
    const auto t1 = Ur::now();
    ImportAendringer a;
    ImportPlacering p(a);
    if (!PlaceExtSkema(&p, w.rows, w.n, w.ks)) std::abort();
    const auto t2 = Ur::now();
    gLagt = p.oprettede.size();
    gKontrolMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
    gPlaceMs = std::chrono::duration<double, std::milli>(t2 - t1).count();
    p.RulTilbage();
    gTilbageMs = std::chrono::duration<double, std::milli>(Ur::now() - t2).count();
    return gKontrolMs + gPlaceMs;
}

// The best import time of three runs after one untimed run.
double BedsteImport()
{
    Koer();
    double bedst = 1e300;
    for (int i = 0; i < 3; ++i) bedst = std::min(bedst, Koer());
    return bedst;
}

void BM_Import(benchmark::State& state)
{
    if (!Indlaes(int(state.range(0)))) return state.SkipWithError("the school could not be loaded");
    for (auto _ : state) Koer();
    state.counters["rows"] = double(gRows.size() - 1);
    state.counters["placed"] = double(gLagt);
    state.counters["clashes"] = gTal.Sammenfald;
    state.counters["to_import"] = gTal.Indlaeses();
    state.counters["checks_ms"] = gKontrolMs;
    state.counters["place_ms"] = gPlaceMs;
    state.counters["put_back_ms"] = gTilbageMs;
}
BENCHMARK(BM_Import)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ComputeStatistics("min", Min);

// The import alone on the school and on the doubled school in turn, seven rounds (as
// MaalParvis, with the put-back outside the time).
void BM_ImportPaired(benchmark::State& state)
{
    std::vector<double> skole, dobbelt, forhold;
    for (auto _ : state) {
        for (int runde = 0; runde < 7; ++runde) {
            if (!Indlaes(1)) return state.SkipWithError("the school could not be loaded");
            skole.push_back(BedsteImport());
            if (!Indlaes(2)) return state.SkipWithError("the doubled school could not be loaded");
            dobbelt.push_back(BedsteImport());
            forhold.push_back(dobbelt.back() / skole.back());
        }
    }
    ParvisTaellere(state, skole, dobbelt, forhold);
}

// The import with its put-back, as a failed import costs.
void BM_ImportAndPutBackPaired(benchmark::State& state)
{
    MaalParvis(state, Indlaes, [] { Koer(); }, 1, false);
}
BENCHMARK(BM_ImportPaired)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportAndPutBackPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
