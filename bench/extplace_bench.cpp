// Placing an external timetable by date interval on the generated school: 1,500 rows on their
// weekdays over 40 weeks (60,000 events) into the school, and 3,000 rows into the school
// doubled; the sweep of earlier imports, the placing and the put-back of the run each timed.
// The rows name activities, staff and rooms of the school directly (matching has its own
// benchmark); every activity rings bell system 1 and covers the period without a calendar.
//
// Goal: the doubled school with twice the rows takes at most 2.2x as long.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "exchange/extplace.h"
#include "generated_school.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/tablehandles.h"

namespace {

int gIndlaest = 0;
ExtRaekker gRows;
KarvSkema gKs;
uint32_t gFra = 0, gTil = 0;

void ByggRaekker(int skala)
{
    const Felt fRisy{&gTabDef_akti, "risy_id"}, fFra{&gTabDef_akti, "Fradato"}, fTil{&gTabDef_akti, "Tildato"},
        fSkka{&gTabDef_akti, "skka_id"};
    OtteLektioner(1);
    const uint32_t nAkti = RecAntal(kAkti) - 1;
    for (uint32_t r = 1; r <= nAkti; ++r)
        if (uint8_t* a = RecOfW(kAkti, r)) {
            WrU32(a + fRisy.Offset(), 1);
            WrU32(a + fFra.Offset(), gFraDato);
            WrU32(a + fTil.Offset(), gTilDato);
            WrU32(a + fSkka.Offset(), 0);
        }
    const uint32_t nAnfo = gTabData_anfo.wRecCnt - 1, nLoka = gTabData_loka.wRecCnt - 1;
    const size_t n = size_t(1500) * size_t(skala);
    gRows.assign(n + 1, UntisSkemaRec{});
    gKs.Nulstil(n + 1);
    for (size_t i = 1; i <= n; ++i) {
        UntisSkemaRec r{};
        r.Klasse = gRows.Nr("K" + std::to_string(i));
        r.Initialer = gRows.Nr("I" + std::to_string(i));
        KarvSkemaRec k;
        k.akti = 1 + uint32_t(i - 1) % nAkti;
        const uint32_t anfo = 1 + uint32_t(i * 7) % nAnfo;
        k.anfo_id = ImportRecListe(&anfo, 1);
        k.loka = 1 + uint32_t(i * 13) % nLoka;
        k.Dag = r.Dag = 1 + uint32_t(i % 5);
        r.Lektion = 1 + uint32_t((i / 5) % 8);
        gRows.Saet(i, r);
        gKs.Saet(i, k);
    }
    gFra = WeekDayToDate(WeekOfDate(AddDays(gFraDato, 7)), 1);
    gTil = AddDays(gFra, 7 * 40 - 3);
}

bool Indlaes(int skala)
{
    static std::map<int, std::unique_ptr<GenereretSkole>> skoler;
    if (gIndlaest == skala) return true;
    auto& s = skoler[skala];
    if (!s) s = std::make_unique<GenereretSkole>("karv-extplace-bench", skala);
    if (!s->Indlaes()) return false;
    ByggRaekker(skala);
    gIndlaest = skala;
    return true;
}

size_t gEvents = 0;
// One run and its put-back: the school is as before afterwards.
void ImportOgTilbage()
{
    ImportAendringer a;
    ImportPlacering p(a);
    SletGammelImport(&p, ImportArt::Interval, gRows, gKs, gFra, gTil);
    PlaceUntisSkema(&p, gRows, gKs, gFra, gTil, false);
    gEvents = p.oprettede.size();
    p.RulTilbage();
}

void BM_Steps(benchmark::State& state)
{
    if (!Indlaes(int(state.range(0)))) return state.SkipWithError("the school could not be loaded");
    double sweep = 1e300, place = 1e300, back = 1e300;
    for (int g = 0; g < 3; ++g) {
        ImportAendringer a;
        ImportPlacering p(a);
        sweep = std::min(sweep, Bedste([&] { SletGammelImport(&p, ImportArt::Interval, gRows, gKs, gFra, gTil); }, 1, 1, false));
        place = std::min(place, Bedste([&] { PlaceUntisSkema(&p, gRows, gKs, gFra, gTil, false); }, 1, 1, false));
        gEvents = p.oprettede.size();
        back = std::min(back, Bedste([&] { p.RulTilbage(); }, 1, 1, false));
    }
    for (auto _ : state) {
    }
    state.counters["events"] = double(gEvents);
    state.counters["sweep_ms"] = sweep;
    state.counters["place_ms"] = place;
    state.counters["putback_ms"] = back;
}
BENCHMARK(BM_Steps)->Arg(1)->Arg(2)->Iterations(1);

void BM_ImportPaired(benchmark::State& state)
{
    MaalParvis(state, Indlaes, ImportOgTilbage, 1, false);
    state.counters["events"] = double(gEvents);
}
BENCHMARK(BM_ImportPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
