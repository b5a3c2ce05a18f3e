// The Gantt, grouping and working-time priority windows' work on the generated school and on
// the same school doubled in every count: a Gantt window's list and chart lines (list, period
// bars, event weeks) of the activities and of the staff, the summary sums of a staff window,
// the grouping window's own-event counts, and the priority classes of one employment's grid
// (one paint) with four priority records per employment in the table. The goal for each: the
// doubled school costs at most 2.2x as much.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "generated_school.h"
#include "store/globals.h"
#include "store/tabdata.h"
#include "windows/gant.h"
#include "windows/gruppering.h"
#include "windows/medaskeprior.h"

namespace {

int gIndlaest = 0;

GenereretSkole& SkoleAf(int skala)
{
    static std::map<int, std::unique_ptr<GenereretSkole>> skoler;
    auto& s = skoler[skala];
    if (!s) s = std::make_unique<GenereretSkole>("karv-gant-bench", skala);
    return *s;
}

// Four own priority records (Monday to Thursday mornings) per employment.
void Prioriteter()
{
    const Felt fAnfo{&gTabDef_medaskeprior, "anfo_id"}, fDag{&gTabDef_medaskeprior, "Ugedag"},
        fStart{&gTabDef_medaskeprior, "Starttid"}, fSlut{&gTabDef_medaskeprior, "Sluttid"},
        fPrior{&gTabDef_medaskeprior, "prioritet"}, fEjer{&gTabDef_medaskeprior, "Ejer"};
    for (uint32_t a = 1; a < gTabData_anfo.wRecCnt; ++a)
        for (int dag = 1; dag <= 4; ++dag) {
            const uint32_t r = NewRec(&gTabData_medaskeprior, &gTabDef_medaskeprior);
            uint8_t* rec = r ? GetRec(&gTabData_medaskeprior, r, &gTabDef_medaskeprior) : nullptr;
            if (!rec) return;
            WrU32(rec + fAnfo.Offset(), a);
            rec[fDag.Offset()] = uint8_t(dag);
            WrU32(rec + fStart.Offset(), 800);
            WrU32(rec + fSlut.Offset(), 1000);
            WrU32(rec + fPrior.Offset(), uint32_t(dag - 2));
            rec[fEjer.Offset()] = uint8_t(gInsNr);
            SetRecStatus(r, &gTabDef_medaskeprior, &gTabData_medaskeprior, 0x40);
        }
}

bool Indlaes(int skala)
{
    if (gIndlaest == skala) return true;
    gIndlaest = 0;
    if (!SkoleAf(skala).Indlaes()) return false;
    gTabData_akti.GruppeValg = gTabData_anfo.GruppeValg = gTabData_loka.GruppeValg = 0x7fffffff;
    Prioriteter();
    gIndlaest = skala;
    return true;
}

void ListeOgLinjer(char type, TabDef* def, TabData* data)
{
    const std::vector<uint32_t> l = GantBuildList(def, data, false, 1);
    GantBars b;
    GantBuildBars(def, data, &b);
    GantMarkEvents(type, &b);
    benchmark::DoNotOptimize(l.data());
    benchmark::DoNotOptimize(b.Linjer.data());
}

void Gantkort()
{
    ListeOgLinjer('K', &gTabDef_akti, &gTabData_akti);
    ListeOgLinjer('M', &gTabDef_anfo, &gTabData_anfo);
}

// Nine columns of the staff list summed, each cell a number text.
void Summer()
{
    const std::vector<uint32_t> l = GantBuildList(&gTabDef_anfo, &gTabData_anfo, false, 1);
    const std::vector<int> bredder(9, 6);
    const auto t = GantSumColumns(l, bredder, true, [](int j, uint32_t r) { return std::to_string(r % 97 + j) + ",5"; });
    benchmark::DoNotOptimize(t.data());
}

void EgneTal()
{
    EgneBegivenhederBrug();
    EgneBegivenhederSlip();
}

// The classes of one employment's grid: one paint.
void PriorGitter()
{
    const ::PriorKlasser k = MedaSkePriorKlasser(gTabData_anfo.wRecCnt / 2);
    benchmark::DoNotOptimize(k.data());
}

void BM_GantkortPaired(benchmark::State& state) { MaalParvis(state, Indlaes, Gantkort, 1, false); }
BENCHMARK(BM_GantkortPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_GantSummerPaired(benchmark::State& state) { MaalParvis(state, Indlaes, Summer, 3, false); }
BENCHMARK(BM_GantSummerPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_EgneBegivenhederPaired(benchmark::State& state) { MaalParvis(state, Indlaes, EgneTal, 1, false); }
BENCHMARK(BM_EgneBegivenhederPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PriorKlasserPaired(benchmark::State& state) { MaalParvis(state, Indlaes, PriorGitter, 50, false); }
BENCHMARK(BM_PriorKlasserPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
