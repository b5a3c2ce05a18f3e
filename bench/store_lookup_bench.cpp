// Sorting the index of a table with a 4-byte key and looking records up by key, for tables
// of 1,000 to 100,000 records (activity records of 402 bytes).
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "store/catalogue.h"
#include "store/sort.h"
#include "store/tabdata.h"

namespace {

// Holds an activity table of its own for one benchmark, while the definition stays the shared
// gTabDef_akti. ids[r - 1] is the key of record r.
struct Table {
    TabDef* def = &gTabDef_akti;
    TabData data = {};
    std::vector<uint32_t> ids;

    explicit Table(uint32_t n)
    {
        std::mt19937 rng(42);
        // One slot more than n, because record 0 is set up separately and the generated records
        // run from 1 to n; for n = 1000, wRecCnt is 1001.
        AddTabBlock(&data, def, n + 1);
        data.wRecCnt = n + 1;
        uint8_t* rec0 = GetRec(&data, 0, def);
        rec0[def->Felt[def->iStatus].Offset] = 1;
        for (uint32_t r = 1; r <= n; ++r) {
            // Keys lie in 1 to 900000000, and the fixed seed gives the same keys on every run.
            uint32_t id;
            do id = 1 + rng() % 900000000u; while (id == 0);
            ids.push_back(id);
            uint8_t* p = GetRec(&data, r, def);
            WrU32(p, id);
            // The name follows the 4-byte key and takes the last seven digits, so id 123456789
            // gives "A3456789"; distinct ids can share a name.
            std::snprintf(reinterpret_cast<char*>(p + 4), 13, "A%07u", id % 10000000u);
            p[def->Felt[def->iStatus].Offset] = 10;
        }
    }
    ~Table() { ResetTab(&data, false, def); }
};

void BM_BuildAndSortIndex(benchmark::State& state)
{
    Table t(uint32_t(state.range(0)));
    for (auto _ : state) {
        // Rebuilt in every iteration, so the measured time covers both building and sorting.
        BuildRecIndex(&t.data, t.def);
        SortRecIndex(t.def, &t.data);
        benchmark::DoNotOptimize(t.data.pwSort[0]);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildAndSortIndex)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_FindRecByKey(benchmark::State& state)
{
    Table t(uint32_t(state.range(0)));
    BuildRecIndex(&t.data, t.def);
    SortRecIndex(t.def, &t.data);
    std::mt19937 rng(7);
    std::vector<uint32_t> probe(4096);
    // Drawn before the timed loop, from stored keys only, so every lookup should hit.
    for (auto& p : probe) p = t.ids[rng() % t.ids.size()];
    size_t i = 0;
    uint32_t found = 0;
    for (auto _ : state) {
        uint8_t key[4];
        // The mask wraps i at the probe count, which must stay a power of two.
        WrU32(key, probe[i++ & 4095]);
        const uint32_t r = FindRecByKey(t.def, &t.data, key, 0);
        found += r != 0;
        benchmark::DoNotOptimize(r);
    }
    if (found != state.iterations()) state.SkipWithError("a key was not found");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindRecByKey)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_FindRecByKeyMissing(benchmark::State& state)
{
    Table t(uint32_t(state.range(0)));
    BuildRecIndex(&t.data, t.def);
    SortRecIndex(t.def, &t.data);
    // Starts one above the largest key Table can generate, so no lookup matches.
    uint32_t id = 900000001u;
    for (auto _ : state) {
        uint8_t key[4];
        WrU32(key, id++);
        benchmark::DoNotOptimize(FindRecByKey(t.def, &t.data, key, 0));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindRecByKeyMissing)->Arg(100000);

void BM_SortRecsByName(benchmark::State& state)
{
    const uint32_t n = uint32_t(state.range(0));
    Table t(n);
    std::vector<uint32_t> list(n + 1);
    for (auto _ : state) {
        // The sort reorders the list in place, so each iteration refills it with 1 to n; this
        // refill is timed too.
        for (uint32_t i = 1; i <= n; ++i) list[i] = i;
        SortRecsByName(t.def, &t.data, list.data(), n);
        benchmark::DoNotOptimize(list[1]);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SortRecsByName)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
