// The students shared by two activities (BuildElevSammenfald) over 50,000 and 100,000 student
// placements, and the table viewer's sort of a 50,000- and a 100,000-record table by a text
// column (DvSortByColumn). The goal: twice the records cost at most 2.3x as much.
//
// The paired benchmarks build the small and the doubled table in turn, round after round, and
// give the ratio of each round (generated_school.h).
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>

#include "generated_school.h"
#include "store/dictionary.h"
#include "store/tabdata.h"
#include "windows/dataview.h"
#include "windows/valg.h"

namespace {

constexpr uint32_t kPlacements = 50000;
constexpr uint32_t kActivities = 400;
int gBygget = 0;

struct Tab {
    TabDef* def = nullptr;
    TabData* data = nullptr;
    explicit Tab(const char* navn) { FindTabByName(navn, &def, &data); }
    uint32_t Ny(uint8_t status) const
    {
        const uint32_t r = NewRec(data, def);
        GetRec(data, r, def)[def->Felt[def->iStatus].Offset] = status;
        return r;
    }
    void U32(uint32_t r, const char* felt, uint32_t v) const
    {
        std::memcpy(GetRec(data, r, def) + def->Felt[FindFieldByName(def, felt)].Offset, &v, 4);
    }
    void Text(uint32_t r, const char* felt, const std::string& t) const
    {
        const FieldDef& f = def->Felt[FindFieldByName(def, felt)];
        std::strncpy(reinterpret_cast<char*>(GetRec(data, r, def) + f.Offset), t.c_str(), size_t(f.Bredde) - 1);
    }
};

// scale x 50,000 placements of scale x 10,000 students on 400 activities (five each, in two
// periods), and as many students as the viewer's table.
bool Byg(int scale)
{
    if (gBygget == scale) return true;
    const Tab pers("pers"), akpl("akpl");
    ResetTab(pers.data, true, pers.def);
    ResetTab(akpl.data, true, akpl.def);
    std::mt19937 rnd(uint32_t(17 * scale));
    const char* bogstaver = "ABCDEFGHIJKLMNOPQRSTUVWXYZ\xc6\xd8\xc5";
    const uint32_t elever = kPlacements / 5 * uint32_t(scale);
    for (uint32_t i = 0; i < elever * 5; ++i) {
        const uint32_t p = pers.Ny(30);
        std::string navn;
        for (int k = 0; k < 8; ++k) navn.push_back(bogstaver[rnd() % 29]);
        pers.Text(p, "Efternavn", navn);
        if (i >= elever) continue;
        for (uint32_t k = 0; k < 5; ++k) {
            const uint32_t r = akpl.Ny(30);
            akpl.U32(r, "pers_id", p);
            akpl.U32(r, "akti_id", 1 + rnd() % kActivities);
            akpl.U32(r, "Startdato", k % 2 ? 20250101u : 20240801u);
            akpl.U32(r, "Slutdato", k % 2 ? 20250731u : 20241231u);
        }
    }
    gBygget = scale;
    return true;
}

void Sammenfald()
{
    ValgListe l;
    for (uint32_t a = 1; a <= 3; ++a) BuildElevSammenfald(&l, a, a + 1, 0);
    benchmark::DoNotOptimize(l.recs.data());
}

DvState& Viewer()
{
    static DvState s;
    FindTabByName("pers", &s.def, &s.data);
    return s;
}

// The rows in record order, then sorted by the surname.
void Sorter()
{
    DvState& s = Viewer();
    s.rows.assign(1, 0);
    for (uint32_t r = 1; r < s.data->wRecCnt; ++r) s.rows.push_back(r);
    s.current = 1;
    s.sortColumn = 3;
    s.descending = false;
    DvSortByColumn(&s);
    benchmark::DoNotOptimize(s.rows.data());
}

void BM_BuildElevSammenfald(benchmark::State& state)
{
    Byg(int(state.range(0)));
    for (auto _ : state) Sammenfald();
    state.counters["placements"] = double(kPlacements * uint32_t(state.range(0)));
}
BENCHMARK(BM_BuildElevSammenfald)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", Min);

void BM_BuildElevSammenfaldPaired(benchmark::State& state) { MaalParvis(state, Byg, Sammenfald, 1, false); }
BENCHMARK(BM_BuildElevSammenfaldPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_DvSortText(benchmark::State& state)
{
    Byg(int(state.range(0)));
    for (auto _ : state) Sorter();
    state.counters["records"] = double(Viewer().data->wRecCnt - 1);
}
BENCHMARK(BM_DvSortText)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", Min);

void BM_DvSortTextPaired(benchmark::State& state) { MaalParvis(state, Byg, Sorter, 1, false); }
BENCHMARK(BM_DvSortTextPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
