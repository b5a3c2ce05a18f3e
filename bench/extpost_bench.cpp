// The external postings import on the generated school (100,000 postings) with a file of
// 20,000 lines, and on the doubled school with 40,000 lines. Goal: the doubled run takes at
// most ~2.2x as long.
//
// BM_ExtPostMatch reads the file and matches it (activities, staff, the postings already
// there). BM_ExtPostImport adds the matched postings and puts the tables it wrote back
// afterwards (the copy and the putting back are part of each run: the month tables of the
// file's dates and aakrel, as the import itself copies them).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "exchange/extpost.h"
#include "generated_school.h"
#include "store/calendar.h"
#include "store/period.h"
#include "store/snapshot.h"
#include "store/tablehandles.h"

namespace {

int gIndlaest = 0;
std::string gFil;
ExtPostFil gMatchet;   // the file read and matched, for the import alone

// Loads the school of this size and writes a posting file of 20,000 lines per scale: live
// activities and the initials of live employments' staff, dates of the period, one in ten
// a posting that is already there.
bool Indlaes(int skala)
{
    static std::map<int, std::unique_ptr<GenereretSkole>> skoler;
    if (gIndlaest == skala) return true;
    auto& s = skoler[skala];
    if (!s) s = std::make_unique<GenereretSkole>("karv-extpost-bench", skala);
    if (!s->Indlaes()) return false;
    static const Felt fNavn{&gTabDef_akti, "Aktivitet"}, fMeda{&gTabDef_anfo, "meda_id"},
        fInit{&gTabDef_meda, "Initialer"};
    std::vector<std::string> akti, init;
    for (uint32_t r = 1; r < RecAntal(kAkti); ++r)
        if (const uint8_t* a = RecOf(kAkti, r); a && RecStatusOf(kAkti, a) >= 10 && RecStatusOf(kAkti, a) <= 29)
            akti.emplace_back(GetText(a, fNavn));
    for (uint32_t r = 1; r < RecAntal(kAnfo); ++r)
        if (const uint8_t* a = RecOf(kAnfo, r); a && RecStatusOf(kAnfo, a) >= 10 && RecStatusOf(kAnfo, a) <= 29)
            if (const uint8_t* m = RecFra1(kMeda, GetU32(a, fMeda))) init.emplace_back(GetText(m, fInit));
    if (akti.empty() || init.empty()) return false;
    std::mt19937 rnd(7);
    const int dage = int(DaysBetween(gFraDato, gTilDato));
    gFil = "KarvNr=" + std::to_string(gInsNr) + ";AnsvarsNr=1\r\n";
    for (int i = 0; i < 20000 * skala; ++i)
        gFil += init[rnd() % init.size()] + ";" + akti[rnd() % akti.size()] + ";" +
                std::to_string(AddDays(gFraDato, int32_t(rnd() % uint32_t(dage)))) + ";" + std::to_string(rnd() % 8) +
                ",5\r\n";
    ExtPostLog log;
    gMatchet = ExtPostLaesFil(gFil, log);
    ExtPostMatch(gMatchet, gFraDato, gTilDato, log);
    gIndlaest = skala;
    return true;
}

void BM_ExtPostMatch(benchmark::State& state)
{
    MaalParvis(
        state, Indlaes,
        [] {
            ExtPostLog log;
            ExtPostFil fil = ExtPostLaesFil(gFil, log);
            benchmark::DoNotOptimize(ExtPostMatch(fil, gFraDato, gTilDato, log).Fejl());
        },
        1, false);
}
BENCHMARK(BM_ExtPostMatch)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ExtPostImport(benchmark::State& state)
{
    MaalParvis(
        state, Indlaes,
        [] {
            ExtPostLog log;
            ExtPostFil fil = ExtPostLaesFil(gFil, log);
            ExtPostMatch(fil, gFraDato, gTilDato, log);
            TabelSnapshot foer(ExtPostTabeller(fil));
            benchmark::DoNotOptimize(ExtPostIndlaes(fil, log));
            foer.SaetTilbage();
        },
        1, false);
}
BENCHMARK(BM_ExtPostImport)->Unit(benchmark::kMillisecond)->Iterations(1);

// The import of the matched postings alone, and the copy and putting back of the tables it
// writes that each run of it needs here (to tell the two apart).
void BM_ExtPostIndlaes(benchmark::State& state)
{
    MaalParvis(
        state, Indlaes,
        [] {
            ExtPostLog log;
            TabelSnapshot foer(ExtPostTabeller(gMatchet));
            benchmark::DoNotOptimize(ExtPostIndlaes(gMatchet, log));
            foer.SaetTilbage();
        },
        1, false);
}
BENCHMARK(BM_ExtPostIndlaes)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SnapshotAlone(benchmark::State& state)
{
    MaalParvis(
        state, Indlaes,
        [] {
            TabelSnapshot foer(ExtPostTabeller(gMatchet));
            foer.SaetTilbage();
        },
        1, false);
}
BENCHMARK(BM_SnapshotAlone)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
