// The postings window's work on the generated school (100,000 postings) and on the same school
// doubled in every count. Goal: the doubled school takes at most ~2.2x as long for each, and a
// store with its delete at most 1.3x the instructions.
//
// BM_SumsAllMonths moves one employment's view through every month column: each move rebuilds
// the objects and the related rows; the sums and the shown list hold while the object stays.
// BM_StoreDelete stores a posting on a free day through the edit functions and deletes it again.
// Argument 1 is the school, 2 the doubled one.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "generated_school.h"
#include "stafftime/bogfoering.h"
#include "store/calendar.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/period.h"
#include "store/tablehandles.h"

namespace {

int gIndlaest = 0;
uint32_t gAnfo = 0, gAkti = 0;
std::vector<std::pair<uint32_t, uint32_t>> gParrene;   // own pairs (employment, activity) with postings

// Loads the school of this size (once) and picks the employment with the most postings and the
// activity of its first one.
bool Indlaes(int skala)
{
    static std::map<int, std::unique_ptr<GenereretSkole>> skoler;
    if (gIndlaest == skala) return true;
    auto& s = skoler[skala];
    if (!s) s = std::make_unique<GenereretSkole>("karv-post-bench", skala);
    if (!s->Indlaes()) return false;
    gParrene.clear();
    std::map<uint32_t, uint32_t> antal;
    std::map<uint32_t, uint32_t> forsteAkti;
    for (int k = 1; k <= gAntalMdr; ++k) {
        TabData* md = TimoakMndTabForKolonne(k);
        TimoakRec p;
        for (uint32_t r = 1; md && LaesTimoakRow(md, r, &p); ++r) {
            if (!(p.Status & kSyncIBrug)) continue;
            ++antal[p.anfo_id];
            // An activity of this installation's own (a foreign one refuses stores).
            const uint8_t* a = RecFra1(kAkti, p.akti_id);
            const uint8_t st = a ? a[gTabDef_akti.Felt[gTabDef_akti.iStatus].Offset] : 0;
            if (st >= 10 && st <= 29) {
                forsteAkti.emplace(p.anfo_id, p.akti_id);
                if (gParrene.size() < 20) gParrene.emplace_back(p.anfo_id, p.akti_id);
            }
        }
    }
    gAnfo = 0;
    for (const auto& [anfo, n] : antal)
        if (forsteAkti.count(anfo) && (!gAnfo || n > antal[gAnfo])) gAnfo = anfo;
    gAkti = gAnfo ? forsteAkti[gAnfo] : 0;
    gIndlaest = skala;
    return gAnfo != 0;
}

// One store and one delete: the unit the instruction counts are taken of (under callgrind with
// --toggle-collect='*GemOgSlet*', each school in turn: Arg 1 and Arg 2).
[[gnu::noinline]] void GemOgSlet(BogModel& m)
{
    gHuskTimer = 100;
    MndStorePost(m);
    MndRemovePosts(m);
}

BogModel Model(uint32_t anfo, uint32_t akti)
{
    BogModel m;
    m.Kind = 'M';
    m.Pos = BogPos{anfo, akti, gFraDato, gFraDato / 100, gFraDato, gTilDato};
    BogRebuildAll(m);
    return m;
}

void BM_SumsAllMonths(benchmark::State& state)
{
    if (!Indlaes(int(state.range(0)))) return state.SkipWithError("the school could not be loaded");
    BogModel m = Model(gAnfo, gAkti);
    for (auto _ : state)
        for (int k = 1; k <= gAntalMdr; ++k) BogGaaTilKolonne(m, k);
    state.counters["shown"] = double(m.VisAntal());
}
BENCHMARK(BM_SumsAllMonths)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", Min);

void BM_StoreDelete(benchmark::State& state)
{
    if (!Indlaes(int(state.range(0)))) return state.SkipWithError("the school could not be loaded");
    // A pair and a free day on which a store is taken.
    BogModel m;
    bool fri = false;
    for (size_t i = 0; i < gParrene.size() && !fri; ++i) {
        m = Model(gParrene[i].first, gParrene[i].second);
        for (uint32_t d = gFraDato; d <= gTilDato && !fri; d = NextDay(d)) {
            m.Pos.Dato = d;
            if (m.Pos.Mdr != d / 100) BogGaaTilKolonne(m, BogMdKolonne(d / 100));
            m.Pos.Sub = gParrene[i].second;
            if (MndDayHours(m) != 0) continue;
            gHuskTimer = 100;
            MndStorePost(m);
            fri = MndDayHours(m) == 100;
            if (fri) MndRemovePosts(m);
        }
    }
    if (!fri) return state.SkipWithError("no free day takes a posting");
    for (auto _ : state) GemOgSlet(m);
}
BENCHMARK(BM_StoreDelete)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ComputeStatistics("min", Min);

}  // namespace

BENCHMARK_MAIN();
