// Reading an import file that carries every master and plan table of the generated school (each
// live record as the line the server would send, own records with '@'), and the same for the
// school doubled in every count. The goal: the doubled school takes at most 2.2x as long.
//
// Each timed run reads the file's sections into the loaded tables; the tables are put back as
// they were (untimed) before the next run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "exchange/importfile.h"
#include "generated_school.h"
#include "import_file_of_school.h"
#include "platform/files.h"
#include "store/dictionary.h"
#include "store/importline.h"
#include "store/snapshot.h"
#include "store/tabdata.h"

namespace {

int gIndlaest = 0;
std::string gFil;
size_t gLinjer = 0, gPlanLinjer = 0;

// The import file of every table that has import columns.
void LavFil()
{
    SkoleImportFil f = LavSkoleImportFil('X');
    gFil = std::move(f.tekst);
    gLinjer = f.linjer;
    gPlanLinjer = f.planLinjer;
}

bool Indlaes(int skala)
{
    static std::map<int, std::unique_ptr<GenereretSkole>> skoler;
    if (gIndlaest == skala) return true;
    auto& s = skoler[skala];
    // The plan tables besides the master tables (rows per scale).
    if (!s)
        s = std::make_unique<GenereretSkole>("karv-import-bench", skala,
                                             std::map<std::string, int>{{"ffpg", 20},
                                                                        {"ffpgrel", 200},
                                                                        {"ffpp", 500},
                                                                        {"ffgrund", 200},
                                                                        {"ffpertab", 1000},
                                                                        {"fftaltab", 2000}});
    if (!s->Indlaes()) return false;
    LavFil();
    gIndlaest = skala;
    return true;
}

// Milliseconds of reading the file once; the tables are put back afterwards.
double EnImport()
{
    FILE* fil = std::tmpfile();
    FILE* log = std::tmpfile();
    std::fwrite(gFil.data(), 1, gFil.size(), fil);
    std::rewind(fil);
    TabelSnapshot foer;
    TomCache();
    GlemImportNoegler();
    const auto t0 = std::chrono::steady_clock::now();
    const ImportLaesning r = LaesImportAfsnit(fil, log, 1000);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    GlemImportNoegler();
    foer.SaetTilbage();
    std::fclose(fil);
    std::fclose(log);
    return r.StatusOk && !r.Fejl ? ms : -1.0;
}

void BM_ReadImportFilePaired(benchmark::State& state)
{
    std::vector<double> skole, dobbelt, forhold;
    size_t linjer[2] = {0, 0};
    for (auto _ : state) {
        for (int runde = 0; runde < 5; ++runde) {
            double bedst[2] = {1e300, 1e300};
            for (int skala : {1, 2}) {
                if (!Indlaes(skala)) return state.SkipWithError("the school could not be loaded");
                linjer[skala - 1] = gLinjer;
                EnImport();
                for (int i = 0; i < 3; ++i) {
                    const double ms = EnImport();
                    if (ms < 0) return state.SkipWithError("the import file was not read");
                    bedst[skala - 1] = std::min(bedst[skala - 1], ms);
                }
            }
            skole.push_back(bedst[0]);
            dobbelt.push_back(bedst[1]);
            forhold.push_back(bedst[1] / bedst[0]);
        }
    }
    std::sort(forhold.begin(), forhold.end());
    state.counters["school_lines"] = double(linjer[0]);
    state.counters["doubled_plan_lines"] = double(gPlanLinjer);   // the doubled school is loaded last
    state.counters["doubled_lines"] = double(linjer[1]);
    state.counters["school_ms_min"] = Min(skole);
    state.counters["doubled_ms_min"] = Min(dobbelt);
    state.counters["ratio_median"] = forhold[forhold.size() / 2];
    state.counters["ratio_of_mins"] = Min(dobbelt) / Min(skole);
}
BENCHMARK(BM_ReadImportFilePaired)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
