// The deletion lists and the master-data panes on the generated school and on the same school
// doubled in every count: the counts and row states of the activities' and the staff's deletion
// lists (and the row states alone; the first opening with nothing kept), and the three panes with the item texts of one staff member and of one activity (what
// one page of the master-data window computes). The goal for each: the doubled school costs at
// most 2.2x as much; one page must follow a held key. The deletion lists read every week's
// events: measured with the caches emptied first, as the doubled school's weeks do not fit them.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "generated_school.h"
#include "store/eventrows.h"
#include "store/globals.h"
#include "store/tabchanges.h"
#include "store/tabdata.h"
#include "windows/slet.h"
#include "windows/stam.h"

namespace {

int gIndlaest = 0;

GenereretSkole& SkoleAf(int skala)
{
    static std::map<int, std::unique_ptr<GenereretSkole>> skoler;
    auto& s = skoler[skala];
    if (!s) s = std::make_unique<GenereretSkole>("karv-slet-stam-bench", skala);
    return *s;
}

bool Indlaes(int skala)
{
    if (gIndlaest == skala) return true;
    gIndlaest = 0;
    if (!SkoleAf(skala).Indlaes()) return false;
    gIndlaest = skala;
    return true;
}

void RaekkeTilstand()
{
    for (char art : {'K', 'M'}) {
        SletListe l;
        l.art = art;
        SletBuildObjTab(l);
        SletBuildRowState(l);
        benchmark::DoNotOptimize(l.RaekkeTilstand.data());
    }
}

// The row states alone, of lists built beforehand: the counts by object and the states.
void BareTilstand()
{
    static SletListe lister[2];
    for (int i = 0; i < 2; ++i) {
        SletListe& l = lister[i];
        l.art = i == 0 ? 'K' : 'M';
        SletBuildRowState(l);
        benchmark::DoNotOptimize(l.RaekkeTilstand.data());
    }
}

// One page of the master-data window: the panes and every item text of the lines.
void Side(char art)
{
    const Tabel t = SletTabel(art);
    StamPaneler p;
    p.art = art;
    p.rec = RecAntal(t) / 2;
    StamBuildPanes(p, 'L');
    std::string s;
    for (int item = 1; item <= 70; ++item) StamItemText(art, p.rec, item, 10, &s, nullptr);
    for (size_t r = 1; r <= p.skfa.size(); ++r)
        for (int f : {1, 254, 255, 256, 257}) benchmark::DoNotOptimize(StamSkfaCell(p, r, f, 4, nullptr));
    for (size_t r = 1; r <= p.timer.size(); ++r) benchmark::DoNotOptimize(StamTimerCell(p, r, '[', 5, 'L'));
    benchmark::DoNotOptimize(p.skfa.data());
}

void BM_SletRowStatePaired(benchmark::State& state) { MaalParvis(state, Indlaes, RaekkeTilstand, 1, true); }
BENCHMARK(BM_SletRowStatePaired)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SletRowStateOnlyPaired(benchmark::State& state) { MaalParvis(state, Indlaes, BareTilstand, 1, true); }
BENCHMARK(BM_SletRowStateOnlyPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

// The first opening: the lists, their sort keys, counts and row states built with nothing kept
// (the opening after a load, or after records were listed, unlisted or renamed).
void BM_SletFirstOpenPaired(benchmark::State& state)
{
    MaalParvis(state, Indlaes, [] { SletForget(); RaekkeTilstand(); }, 1, true);
}
BENCHMARK(BM_SletFirstOpenPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

// The opening after a change marked for saving that touched no listed name or sort field: the
// records are compared with what was kept, nothing is sorted again.
void BM_SletOpenAfterAChangePaired(benchmark::State& state)
{
    MaalParvis(state, Indlaes, [] { MarkRecDirty(1, &gTabDef_akti, &gTabData_akti); RaekkeTilstand(); }, 1, true);
}
BENCHMARK(BM_SletOpenAfterAChangePaired)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StamStaffPagePaired(benchmark::State& state) { MaalParvis(state, Indlaes, [] { Side('M'); }, 3, false); }
BENCHMARK(BM_StamStaffPagePaired)->Unit(benchmark::kMillisecond)->Iterations(1);

// The first staff page after the week tables changed reads the weeks' index of rows by
// employment afresh; the pages after it (a held key) find it ready.
void BM_StamStaffPageAfterAChangePaired(benchmark::State& state)
{
    MaalParvis(state, Indlaes, [] { MarkWeekTabsChanged(); Side('M'); }, 3, false);
}
BENCHMARK(BM_StamStaffPageAfterAChangePaired)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same after one row of one week was written (an edit in a schedule window): only that
// week is read afresh.
void BM_StamStaffPageAfterARowChangedPaired(benchmark::State& state)
{
    MaalParvis(
        state, Indlaes,
        [] {
            for (int kol = 1; kol <= gAntalUger; ++kol) {
                TabData* uge = SkemabegUgeTabForKolonne(kol);
                SkeRec s;
                if (uge && LaesSkeRow(uge, 1, &s)) {
                    SkrivSkeRow(uge, 1, s);
                    break;
                }
            }
            Side('M');
        },
        3, false);
}
BENCHMARK(BM_StamStaffPageAfterARowChangedPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StamActivityPagePaired(benchmark::State& state) { MaalParvis(state, Indlaes, [] { Side('K'); }, 3, false); }
BENCHMARK(BM_StamActivityPagePaired)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
