// A restore run as the import driver runs it: the status letter 'G' wipes every table inside
// the import's transaction, the file of every table, event and posting of the generated school
// is read into the emptied tables and stores, every table is reorganised and the derived data are rebuilt (the commit's save
// is measured apart). Goals: the doubled school takes at most 2.2x as long as the school, and
// the restore at most 4x the load of all data (with its rebuild) of the same school's folder.
//
// Each timed restore is rolled back (untimed) before the next run, so every run starts from the
// loaded school.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "exchange/importdriver.h"
#include "exchange/importfile.h"
#include "generated_school.h"
#include "import_file_of_school.h"
#include "store/reorg.h"
#include "store/tabdata.h"

namespace {

struct Skala {
    std::unique_ptr<GenereretSkole> skole;
    SkoleImportFil fil;
};
std::map<int, Skala> gSkalaer;
int gIndlaest = 0;

bool Indlaes(int skala)
{
    Skala& s = gSkalaer[skala];
    if (!s.skole) s.skole = std::make_unique<GenereretSkole>("karv-restore-bench", skala);
    if (gIndlaest == skala) return true;
    gIndlaest = 0;
    if (!s.skole->Indlaes()) return false;
    if (s.fil.tekst.empty()) {
        s.fil = LavSkoleImportFil('G');
        TilfoejBegivenhederOgPosteringer(s.fil);
    }
    gIndlaest = skala;
    return true;
}

// Milliseconds of one restore of the loaded school from its file; rolled back afterwards.
int gGendannedeBeg = 0;   // event chains in use after the last restore, before its rollback

double EnGendannelse(int skala)
{
    const std::string& tekst = gSkalaer[skala].fil.tekst;
    FILE* fil = std::tmpfile();
    FILE* log = std::tmpfile();
    std::fwrite(tekst.data(), 1, tekst.size(), fil);
    std::rewind(fil);
    TomCache();
    const auto t0 = std::chrono::steady_clock::now();
    bool ok = ImportSletLokaleData();
    if (ok) {
        GlemImportNoegler();
        const ImportLaesning r = LaesImportAfsnit(fil, log, 1000);
        GlemImportNoegler();
        ok = r.StatusOk && !r.Fejl;
        for (TabReg* t = gTabRegister; t->Navn; ++t) RebuildTab(t->pTabData, t->pTabDef);
        GenindlaesData();
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    gGendannedeBeg = 0;
    HverUgeTabel([](TabData* t, uint32_t) {
        for (uint32_t r = 1; r < t->wRecCnt; ++r) {
            const SkeRec s = LaesBeg(t, r);
            gGendannedeBeg += s.Forste == r && (s.Status & 0x40);
        }
    });
    RulImportTilbage();
    std::fclose(fil);
    std::fclose(log);
    return ok ? ms : -1.0;
}

double BedsteGendannelse(int skala)
{
    double bedst = 1e300;
    for (int i = 0; i < 3; ++i) {
        const double ms = EnGendannelse(skala);
        if (ms < 0) return -1.0;
        bedst = std::min(bedst, ms);
    }
    return bedst;
}

void BM_RestorePaired(benchmark::State& state)
{
    std::vector<double> skole, dobbelt, forhold;
    for (auto _ : state) {
        for (int runde = 0; runde < 5; ++runde) {
            double bedst[2];
            for (int skala : {1, 2}) {
                if (!Indlaes(skala)) return state.SkipWithError("the school could not be loaded");
                EnGendannelse(skala);
                bedst[skala - 1] = BedsteGendannelse(skala);
                if (bedst[skala - 1] < 0) return state.SkipWithError("the restore file was not read");
            }
            skole.push_back(bedst[0]);
            dobbelt.push_back(bedst[1]);
            forhold.push_back(bedst[1] / bedst[0]);
        }
    }
    state.counters["school_lines"] = double(gSkalaer[1].fil.linjer);
    state.counters["doubled_lines"] = double(gSkalaer[2].fil.linjer);
    state.counters["school_events"] = double(gSkalaer[1].fil.begivenheder);
    state.counters["school_postings"] = double(gSkalaer[1].fil.posteringer);
    state.counters["doubled_events"] = double(gSkalaer[2].fil.begivenheder);
    state.counters["restored_events"] = double(gGendannedeBeg);
    ParvisTaellere(state, skole, dobbelt, forhold);
}
BENCHMARK(BM_RestorePaired)->Unit(benchmark::kMillisecond)->Iterations(1);

// The restore against the load of all data of the same folder, and the save the commit would
// add (every table written).
void BM_RestoreAgainstLoad(benchmark::State& state)
{
    const int skala = int(state.range(0));
    double indlaes = 1e300, gendan = 1e300, gem = 1e300;
    for (auto _ : state) {
        for (int runde = 0; runde < 3; ++runde) {
            gIndlaest = 0;
            TomCache();
            const auto t0 = std::chrono::steady_clock::now();
            if (!Indlaes(skala)) return state.SkipWithError("the school could not be loaded");
            indlaes = std::min(indlaes, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            const double ms = BedsteGendannelse(skala);
            if (ms < 0) return state.SkipWithError("the restore file was not read");
            gendan = std::min(gendan, ms);
            for (TabReg* t = gTabRegister; t->Navn; ++t) MarkAllDirty(t->pTabDef, t->pTabData);
            const auto t1 = std::chrono::steady_clock::now();
            if (SaveAllData(false, false) != 0) return state.SkipWithError("the save failed");
            gem = std::min(gem, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t1).count());
        }
    }
    state.counters["load_ms_min"] = indlaes;
    state.counters["restore_ms_min"] = gendan;
    state.counters["save_ms_min"] = gem;
    state.counters["restore_over_load"] = gendan / indlaes;
}
BENCHMARK(BM_RestoreAgainstLoad)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
