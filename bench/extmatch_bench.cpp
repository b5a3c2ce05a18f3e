// Matching the rows of an external timetable file on the generated school (1,500 activities,
// 300 staff, 200 rooms, 3,000 subject rows) and on the same school doubled: 60,000 dated rows
// against the school, 120,000 against the doubled one, every row naming an activity, a staff
// member, a room and a subject of the school (one class in 50 missing). The generated records
// get names of their own and subject rows spread over the activities, as a school has them.
//
// Goal: the doubled school with twice the rows takes at most 2.2x as long (the first equal
// record is found by halving, never by a walk of a list per row).
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "exchange/extmatch.h"
#include "generated_school.h"
#include "import_rows.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/period.h"
#include "store/recfields.h"

namespace {

int gIndlaest = 0;
ExtRaekker gRows;

bool Indlaes(int skala)
{
    static std::map<int, std::unique_ptr<GenereretSkole>> skoler;
    if (gIndlaest == skala) return true;
    auto& s = skoler[skala];
    if (!s) s = std::make_unique<GenereretSkole>("karv-extmatch-bench", skala);
    if (!s->Indlaes()) return false;
    importbench::ByggRaekker(skala, gRows);
    gIndlaest = skala;
    return true;
}

ImportTaellere gTael;
double gAnfoPrRaekke = 0, gSkphPrRaekke = 0;
void Match()
{
    ImportObjTabs obj;
    BygImportObjTabs(&obj);
    ImportSortTabs sort;
    BuildImportSortTabs(gRows, &sort);
    KarvSkema ks;
    gTael = ImportTaellere{};
    CheckImportRecs(&gTael, obj, gRows, sort, &ks, gFraDato, gTilDato, nullptr);
    size_t anfo = 0, skph = 0;
    for (size_t i = 0; i < ks.size(); ++i) anfo += ks[i].anfo_id.size(), skph += ks[i].skph_id.size();
    benchmark::DoNotOptimize(anfo);
    gAnfoPrRaekke = double(anfo) / double(ks.size());
    gSkphPrRaekke = double(skph) / double(ks.size());
}

void BM_Match(benchmark::State& state)
{
    if (!Indlaes(int(state.range(0)))) return state.SkipWithError("the school could not be loaded");
    for (auto _ : state) Match();
    state.counters["rows"] = double(gRows.size() - 1);
    state.counters["anfo_per_row"] = gAnfoPrRaekke;
    state.counters["skph_per_row"] = gSkphPrRaekke;
    state.counters["missing_akti"] = gTael.ManglerAkti;
    state.counters["missing_skph"] = gTael.ManglerSkph;
    state.counters["outside"] = gTael.UdenforPeriode + gTael.UdenforAkti + gTael.UdenforMeda + gTael.UdenforLoka;
}
BENCHMARK(BM_Match)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(3)->ComputeStatistics("min", Min);

// The three steps on their own: the object lists, the row orders, the matching.
void BM_Steps(benchmark::State& state)
{
    if (!Indlaes(int(state.range(0)))) return state.SkipWithError("the school could not be loaded");
    ImportObjTabs obj;
    ImportSortTabs sort;
    KarvSkema ks;
    const double lister = Bedste([&] { BygImportObjTabs(&obj); }, 3, 1, false);
    const double orden = Bedste([&] { BuildImportSortTabs(gRows, &sort); }, 3, 1, false);
    const double match = Bedste(
        [&] {
            ImportTaellere t;
            CheckImportRecs(&t, obj, gRows, sort, &ks, gFraDato, gTilDato, nullptr);
        },
        3, 1, false);
    for (auto _ : state) {
    }
    state.counters["lists_ms"] = lister;
    state.counters["orders_ms"] = orden;
    state.counters["check_ms"] = match;
}
BENCHMARK(BM_Steps)->Arg(1)->Arg(2)->Iterations(1);

void BM_MatchPaired(benchmark::State& state) { MaalParvis(state, Indlaes, Match, 1, false); }
BENCHMARK(BM_MatchPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
