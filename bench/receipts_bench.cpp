// Reading the server's receipts for a first export: the generated school with every event row
// and posting of this installation new, its export file written, and an import file that takes
// every exported event and posting (S+ and B+ receipts made from the export file's lines); the
// same for the school doubled in every count. The goal: the doubled school takes at most 2.2x
// as long.
//
// Each timed run reads the receipts into the exported tables; the rows are put back to their
// exported state (untimed) before the next run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "exchange/exportfile.h"
#include "exchange/exportparts.h"
#include "exchange/importfile.h"
#include "generated_school.h"
#include "platform/files.h"
#include "store/calendar.h"
#include "store/events.h"
#include "store/globals.h"

namespace {

int gIndlaest = 0;
std::string gKvitteringer;
size_t gAntal = 0;

// Every event row and posting this installation's and exported (0x50), as after the first export.
void SaetEksporteret(bool ogEjer)
{
    HverUgeTabel([&](TabData* t, uint32_t) {
        for (uint32_t r = 1; r < t->wRecCnt; ++r) {
            uint8_t* p = t->pbTab + size_t(r) * sizeof(SkeRec);
            WrU32(p + offsetof(SkeRec, Status), ogEjer ? kSyncIBrug : kSyncIBrug | kSyncEksport);
            if (ogEjer) p[offsetof(SkeRec, Ejer)] = uint8_t(gInsNr);
        }
    });
    HverMaanedTabel([&](TabData* t, uint32_t) {
        for (uint32_t r = 1; r < t->wRecCnt; ++r) {
            uint8_t* p = t->pbTab + size_t(r) * sizeof(TimoakRec);
            p[offsetof(TimoakRec, Status)] = ogEjer ? kSyncIBrug : kSyncIBrug | kSyncEksport;
            if (ogEjer) p[offsetof(TimoakRec, Ejer)] = uint8_t(gInsNr);
        }
    });
}

// The server's receipts for the export file: every event (N and T lines of @S+) and posting
// (T lines of @B+) taken with a new id.
bool LavKvitteringer()
{
    std::string eksport;
    if (!LaesWholeFile(gDataSti + "data/exp.dat", eksport)) return false;
    gKvitteringer = "X;0;0;0;1000\n";
    gAntal = 0;
    std::string afsnit;
    uint32_t id = 1;
    char buf[160];
    for (size_t a = 0, b; (b = eksport.find('\n', a)) != std::string::npos; a = b + 1) {
        const std::string l = eksport.substr(a, b - a);
        if (!l.empty() && l[0] == '@') {
            afsnit = l;
            if (l == "@S+" || l == "@B+") gKvitteringer += l + "\n";
            continue;
        }
        unsigned dato = 0, nr = 0, r = 0, x = 0, start = 0, slut = 0;
        if (afsnit == "@S+" && (l[0] == 'N' || l[0] == 'T')) {
            if (l[0] == 'N' ? std::sscanf(l.c_str() + 1, "%u,%u,%u", &dato, &nr, &r) != 3
                            : std::sscanf(l.c_str() + 1, "%u,%u,%u,%u,%u", &dato, &nr, &r, &start, &slut) != 5)
                return false;
            uint32_t uge = 0;
            int dag = 0;
            DateToWeek(dato, &uge, &dag);
            std::snprintf(buf, sizeof buf, "%u,%u,%u,0,%u,%u,%u,20240901120000\n", unsigned(uge / 100), nr, r,
                          l[0] == 'N' ? 800u : start, l[0] == 'N' ? 845u : slut, id++);
        } else if (afsnit == "@B+" && l[0] == 'T') {
            if (std::sscanf(l.c_str() + 1, "%u,%u,%u,%u", &dato, &nr, &r, &x) != 4) return false;
            std::snprintf(buf, sizeof buf, "%u,%u,%u,0,%u\n", dato / 10000, nr, r, id++);
        } else {
            continue;
        }
        gKvitteringer += buf;
        ++gAntal;
    }
    return gAntal > 0;
}

bool Indlaes(int skala)
{
    static std::map<int, std::unique_ptr<GenereretSkole>> skoler;
    if (gIndlaest == skala) return true;
    auto& s = skoler[skala];
    if (!s) s = std::make_unique<GenereretSkole>("karv-receipts-bench", skala);
    if (!s->Indlaes()) return false;
    SaetEksporteret(true);
    gExportValg = ExportValg{1, 1, 0, 0, 1};
    RemoveFile(gDataSti + "data/exp.dat");
    if (WriteExportFile() != 0 || !LavKvitteringer()) return false;
    gIndlaest = skala;
    return true;
}

// Milliseconds of reading the receipts once, from the exported state.
double EnGang()
{
    SaetEksporteret(false);
    FILE* fil = std::tmpfile();
    FILE* log = std::tmpfile();
    std::fwrite(gKvitteringer.data(), 1, gKvitteringer.size(), fil);
    std::rewind(fil);
    TomCache();
    const auto t0 = std::chrono::steady_clock::now();
    const ImportLaesning r = LaesImportAfsnit(fil, log, 1000);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const bool tom = std::ftell(log) == 0;
    std::fclose(fil);
    std::fclose(log);
    return r.StatusOk && !r.Fejl && tom ? ms : -1.0;
}

void BM_ReadReceiptsPaired(benchmark::State& state)
{
    std::vector<double> skole, dobbelt, forhold;
    size_t antal[2] = {0, 0};
    for (auto _ : state) {
        for (int runde = 0; runde < 7; ++runde) {
            double bedst[2] = {1e300, 1e300};
            for (int skala : {1, 2}) {
                if (!Indlaes(skala)) return state.SkipWithError("the school could not be loaded or exported");
                antal[skala - 1] = gAntal;
                EnGang();
                for (int i = 0; i < 3; ++i) {
                    const double ms = EnGang();
                    if (ms < 0) return state.SkipWithError("the receipts were not read cleanly");
                    bedst[skala - 1] = std::min(bedst[skala - 1], ms);
                }
            }
            skole.push_back(bedst[0]);
            dobbelt.push_back(bedst[1]);
            forhold.push_back(bedst[1] / bedst[0]);
        }
    }
    state.counters["school_receipts"] = double(antal[0]);
    state.counters["doubled_receipts"] = double(antal[1]);
    ParvisTaellere(state, skole, dobbelt, forhold);
}
BENCHMARK(BM_ReadReceiptsPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
