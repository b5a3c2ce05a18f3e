// Ctrl+Shift+A in the event window's activity list, for the generated school (1,500
// activities, 53 weeks of 1,500 events) and for the same school doubled in every count.
//
// The list shows one group of 5% of the activities, so the number chosen doubles with the
// school; choosing them all takes the staff counts of the chosen activities' events (the staff
// list's computed columns). Goal: at most 2.2x as long on the doubled school (no pass over the
// school per chosen activity).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

#include "generated_school.h"
#include "store/avs.h"
#include "timetable/brikind.h"
#include "timetable/listevalg.h"
#include "timetable/markgrid.h"
#include "store/catalogue.h"
#include "store/rolleforslag.h"

namespace {

int gIndlaest = 0;
BrikIndStruct gEditor;
std::vector<uint8_t> gGrid;
std::vector<uint32_t> gGruppe;   // the shown group: every twentieth activity

bool Indlaes(int skala)
{
    static std::map<int, std::unique_ptr<GenereretSkole>> skoler;
    if (gIndlaest == skala) return true;
    auto& s = skoler[skala];
    if (!s) s = std::make_unique<GenereretSkole>("karv-choose-bench", skala);
    if (!s->Indlaes()) return false;
    for (int i = 0; i < kAntalRolleForslag; ++i)
        gRolleForslag[i] = RolleForslagTab[i].Art == 'L' ? 1 : uint32_t(1 + i % 8);
    gGrid.assign(BlokTabBytes(gAntalUger), 0);
    gEditor = BrikIndStruct{};
    gEditor.tidsMode = 'L';
    gEditor.BlokTab = gGrid.data();
    gEditor.BlokUger = gAntalUger;
    FreeAVS(&AktuelAVS);
    AktuelAVS.retArt = 'B';
    AktuelAVS.regArt = 'S';
    AktuelAVS.tidsMode = 'L';
    BrikIndStartTid(&gEditor);
    BrikIndOpsaet(&gEditor);
    BrikIndStartTrin(&gEditor);
    gGruppe.clear();
    for (uint32_t r = 1; r < gTabData_akti.wRecCnt; r += 20) gGruppe.push_back(r);
    gIndlaest = skala;
    return true;
}

// Every activity of the group released, then Ctrl+Shift+A.
void VaelgAlle()
{
    BrikIndChooseAll(&gEditor, false);
    gEditor.fokusListe = FOCUS_AKTI;
    gEditor.obj.fokusListe = FOCUS_AKTI;
    gEditor.liste[FOCUS_AKTI].objTab = gGruppe;
    BrikIndChooseAll(&gEditor, true);
}

void BM_CtrlShiftA(benchmark::State& state)
{
    if (!Indlaes(int(state.range(0)))) return state.SkipWithError("the school could not be loaded");
    for (auto _ : state) VaelgAlle();
    state.counters["chosen"] = double(AktuelAVS.aktiAntal());
}
BENCHMARK(BM_CtrlShiftA)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(3)->ComputeStatistics("min", Min);

void BM_CtrlShiftAPaired(benchmark::State& state) { MaalParvis(state, Indlaes, VaelgAlle, 1, false); }
BENCHMARK(BM_CtrlShiftAPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
