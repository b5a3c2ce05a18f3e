// Storing one new event from the event window: a one-lesson event with an activity, two staff
// members and a room, checked, written, booked into every tally and counted among the pending
// changes, into a large school (1,500 activities, 300 staff, 200 rooms, 53 weeks of 1,500
// events) and into the same school doubled in every count. After each store the event is
// deleted again and its counts taken back, so that every round stores into the same school.
//
// With KARV_DEMO_DIR naming a data folder made by karvdemo, BM_StoreEventDemo measures the
// same store into the demo school.
//
// Goal: a store into the doubled school costs at most 1.3x a store into the school: nothing of
// it, the pending-change counts included, walks all events.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "generated_school.h"
#include "store/avs.h"
#include "store/catalogue.h"
#include "store/changes.h"
#include "store/eventrows.h"
#include "store/tabdata.h"
#include "timetable/begslet.h"
#include "timetable/brikind.h"
#include "timetable/markgrid.h"
#include "timetable/storeevent.h"

namespace {

int gIndlaest = 0;
uint32_t gRaekker = 0;   // rows the last store wrote
BrikIndStruct gEditor;
std::vector<uint8_t> gGrid;
constexpr int kKol = 10;

void SaetEditor()
{
    gGrid.assign(BlokTabBytes(gAntalUger), 0);
    gGrid[BlokIndex(kKol, 2, 1)] = kBlokMarkeret;
    gEditor = BrikIndStruct{};
    gEditor.tidsMode = 'L';
    gEditor.modeTrin = kTrinLektioner;
    gEditor.BlokTab = gGrid.data();
    gEditor.BlokUger = gAntalUger;
}

bool Indlaes(int skala)
{
    static std::map<int, std::unique_ptr<GenereretSkole>> skoler;
    if (gIndlaest == skala) return true;
    auto& s = skoler[skala];
    if (!s) s = std::make_unique<GenereretSkole>("karv-store-bench", skala);
    if (!s->Indlaes()) return false;
    // Lesson 1 of bell system 1 at 08:00-08:45.
    uint8_t* r = GetRec(&gTabData_risy, 1, &gTabDef_risy);
    WrU32(r + gTabDef_risy.Felt[FindFieldByName(&gTabDef_risy, "Starttid")].Offset, 800);
    WrU32(r + gTabDef_risy.Felt[FindFieldByName(&gTabDef_risy, "Sluttid")].Offset, 845);
    WrF32(r + gTabDef_risy.Felt[FindFieldByName(&gTabDef_risy, "Antal_std_lektioner")].Offset, 1.0f);
    CountExportChanges();
    SaetEditor();
    gIndlaest = skala;
    return true;
}

// Stores the event, then takes it out again.
void Gem()
{
    FreeAVS(&AktuelAVS);
    AktuelAVS.retArt = 'B';
    AktuelAVS.regArt = 'S';
    AktuelAVS.aktiTab = {1};
    AktuelAVS.anfoTab = {1, 2};
    AktuelAVS.skemarolTab = {1, 1};
    AktuelAVS.minutTab = {-1.0f, -1.0f};
    AktuelAVS.beregnTab = {0.0f, 0.0f};
    AktuelAVS.hvorfraTab = {0, 0};
    AktuelAVS.lokaTab = {1};
    AktuelAVS.lokrolleTab = {1};
    AktuelAVS.risyNr = 1;
    const int aar = ColumnYearIndex(kKol), uge = ColumnWeekNo(kKol);
    const uint32_t hoved = SkemabegUgeTabFor(aar, uge)->wRecCnt;
    int trin = 0;
    StoreEvent(&gEditor, kKnapAnvend, &trin);
    gRaekker = SkemabegUgeTabFor(aar, uge)->wRecCnt - hoved;
    SletBegivenhed(aar, uge, hoved);
}

void BM_StoreEvent(benchmark::State& state)
{
    if (!Indlaes(int(state.range(0)))) return state.SkipWithError("the school could not be loaded");
    for (auto _ : state) Gem();
    state.counters["rows_stored"] = double(gRaekker);
}
BENCHMARK(BM_StoreEvent)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ComputeStatistics("min", Min);

// The demo school (its bell system's first lesson is 08:00-08:45).
void BM_StoreEventDemo(benchmark::State& state)
{
    const char* mappe = std::getenv("KARV_DEMO_DIR");
    if (!mappe) return state.SkipWithError("KARV_DEMO_DIR is not set");
    FreeLoadedData();
    gDataSti = std::string(mappe) + "/";
    gIniFil = gDataSti + "ini/karv.ini";
    ReadSettings();
    if (SetPlanningPeriodFromSettings() != 0 || LoadAllData(false) != 0)
        return state.SkipWithError("the demo school could not be loaded");
    gIndlaest = 0;
    CountExportChanges();
    SaetEditor();
    for (auto _ : state) Gem();
    state.counters["rows_stored"] = double(gRaekker);
}
BENCHMARK(BM_StoreEventDemo)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ComputeStatistics("min", Min);

// 200 stores a run.
void BM_StoreEventPaired(benchmark::State& state)
{
    MaalParvis(
        state, Indlaes,
        [] {
            for (int i = 0; i < 200; ++i) Gem();
        },
        1, false);
}
BENCHMARK(BM_StoreEventPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
