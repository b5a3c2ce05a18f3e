// This installation's own data on the generated school (1,500 activities, 300 staff, 200
// rooms, 53 weeks of 1,500 events of three rows, 100,000 postings) and on the same school
// doubled in every count: the count of own events, the rewrite of the four event and posting
// files for a new period, and the wipe of all local data. The goals: the doubled school costs
// at most 2.2x as much for each, and the rewrite at most 2x the ordinary save of the same four
// files.
//
// The *Paired benchmarks measure the two schools in turn, round after round, and give the
// ratio of each round (generated_school.h). BM_RewriteAgainstSave does the same for the
// rewrite and the ordinary save of one school.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "generated_school.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/localdata.h"
#include "store/period.h"

namespace {

namespace fs = std::filesystem;

// The new period of the rewrite: five weeks in from each end of the school's year.
constexpr uint32_t kNyFra = 20240905, kNyTil = 20250626;

struct Skole {
    std::unique_ptr<GenereretSkole> skole;
    std::map<std::string, std::string> filer;   // the data folder's files as written

    explicit Skole(int skala) : skole(std::make_unique<GenereretSkole>("karv-localdata-bench", skala))
    {
        for (const auto& e : fs::recursive_directory_iterator(skole->mappe)) {
            if (!e.is_regular_file()) continue;
            std::ifstream f(e.path(), std::ios::binary);
            std::ostringstream ss;
            ss << f.rdbuf();
            filer[e.path().string()] = ss.str();
        }
    }
    // Every file back as it was written (after the wipe deleted them).
    void GenskabFiler() const
    {
        for (const auto& [sti, bytes] : filer) {
            std::ofstream f(sti, std::ios::binary | std::ios::trunc);
            f.write(bytes.data(), std::streamsize(bytes.size()));
        }
    }
};

int gIndlaest = 0;

Skole& SkoleAf(int skala)
{
    static std::map<int, std::unique_ptr<Skole>> skoler;
    auto& s = skoler[skala];
    if (!s) s = std::make_unique<Skole>(skala);
    return *s;
}

bool Indlaes(int skala)
{
    if (gIndlaest == skala) return true;
    gIndlaest = 0;
    if (!SkoleAf(skala).skole->Indlaes()) return false;
    gIndlaest = skala;
    return true;
}

uint32_t Egne() { return CountOwnEvents(uint8_t(gInsNr)); }

void GemFourFiles()
{
    SaveSkemabeg();
    SaveTimoak();
    SaveUdplatim();
    SaveHontim();
}

void BM_CountOwnEvents(benchmark::State& state)
{
    if (!Indlaes(int(state.range(0)))) return state.SkipWithError("the school could not be loaded");
    for (auto _ : state) benchmark::DoNotOptimize(Egne());
    state.counters["own_events"] = double(Egne());
}
BENCHMARK(BM_CountOwnEvents)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", Min);

void BM_CountOwnEventsPaired(benchmark::State& state)
{
    MaalParvis(state, Indlaes, [] { benchmark::DoNotOptimize(Egne()); }, 1, true);
}
BENCHMARK(BM_CountOwnEventsPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RewritePeriodFiles(benchmark::State& state)
{
    if (!Indlaes(int(state.range(0)))) return state.SkipWithError("the school could not be loaded");
    for (auto _ : state)
        if (RewritePeriodFiles(kNyFra, kNyTil) != 0) state.SkipWithError("RewritePeriodFiles failed");
}
BENCHMARK(BM_RewritePeriodFiles)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", Min);

void BM_SaveFourFiles(benchmark::State& state)
{
    if (!Indlaes(int(state.range(0)))) return state.SkipWithError("the school could not be loaded");
    for (auto _ : state) GemFourFiles();
}
BENCHMARK(BM_SaveFourFiles)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", Min);

void BM_RewritePeriodFilesPaired(benchmark::State& state)
{
    MaalParvis(state, Indlaes, [] { RewritePeriodFiles(kNyFra, kNyTil); }, 1, false);
}
BENCHMARK(BM_RewritePeriodFilesPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

// The rewrite and the ordinary save of the same four files, in turn, seven rounds.
void BM_RewriteAgainstSave(benchmark::State& state)
{
    if (!Indlaes(1)) return state.SkipWithError("the school could not be loaded");
    std::vector<double> omskriv, gem, forhold;
    for (auto _ : state) {
        for (int runde = 0; runde < 7; ++runde) {
            omskriv.push_back(Bedste([] { RewritePeriodFiles(kNyFra, kNyTil); }, 3, 1, false));
            gem.push_back(Bedste(GemFourFiles, 3, 1, false));
            forhold.push_back(omskriv.back() / gem.back());
        }
    }
    std::sort(forhold.begin(), forhold.end());
    state.counters["rewrite_ms_min"] = Min(omskriv);
    state.counters["save_ms_min"] = Min(gem);
    state.counters["ratio_median"] = forhold[forhold.size() / 2];
}
BENCHMARK(BM_RewriteAgainstSave)->Unit(benchmark::kMillisecond)->Iterations(1);

// The wipe once per school and round; the school is written and loaded again between rounds.
void BM_SletLokaleDataPaired(benchmark::State& state)
{
    std::vector<double> skole, dobbelt, forhold;
    const auto en = [](int skala) {
        SkoleAf(skala).GenskabFiler();
        gIndlaest = 0;
        if (!Indlaes(skala)) return -1.0;
        gIndlaest = 0;   // the wipe leaves nothing of this school loaded
        return Bedste(SletLokaleData, 1, 1, false);
    };
    for (auto _ : state) {
        for (int runde = 0; runde < 7; ++runde) {
            skole.push_back(en(1));
            dobbelt.push_back(en(2));
            if (skole.back() < 0 || dobbelt.back() < 0) return state.SkipWithError("a school could not be loaded");
            forhold.push_back(dobbelt.back() / skole.back());
        }
    }
    ParvisTaellere(state, skole, dobbelt, forhold);
}
BENCHMARK(BM_SletLokaleDataPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
