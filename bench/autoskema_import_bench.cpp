// Reading the automatic timetabler's answer into proposals: 1,500 placed events on the
// generated school and 3,000 on the doubled school (each event an activity, a staff member
// and a room of the school, spread over the days and lessons of one week). The goal: the
// doubled school takes at most 2.2x as long.
//
// Each timed run reads the document's bytes into a tree, checks it and creates the proposals;
// the tables are put back as they were (untimed) before the next run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "exchange/autoskema_import.h"
#include "generated_school.h"
#include "store/calendar.h"
#include "store/snapshot.h"
#include "store/tabdata.h"

namespace {

int gIndlaest = 0;
std::string gSvar;
size_t gBegivenheder = 0;

const Felt kAktiId{&gTabDef_akti, "id"};
const Felt kAnfoId{&gTabDef_anfo, "id"};
const Felt kLokaId{&gTabDef_loka, "id"};

std::vector<uint32_t> Ider(const Tabel& t, const Felt& f)
{
    std::vector<uint32_t> v;
    for (uint32_t r = 1; r < RecAntal(t); ++r)
        if (const uint8_t* rec = RecFra1(t, r)) v.push_back(GetU32(rec, f));
    return v;
}

// 1,500 events per scale in the planning period's fifth week, Monday to Friday, lessons 1-8.
void LavSvar(int skala)
{
    const auto akti = Ider({&gTabDef_akti, &gTabData_akti}, kAktiId);
    const auto anfo = Ider({&gTabDef_anfo, &gTabData_anfo}, kAnfoId);
    const auto loka = Ider({&gTabDef_loka, &gTabData_loka}, kLokaId);
    uint32_t uge = 0;
    DateToWeek(AddDays(gFraDato, 28), &uge, nullptr);
    gBegivenheder = size_t(1500 * skala);
    std::string s = "{\"skema_fundet\":true,\"skemabegivenheder\":[\n";
    for (size_t i = 0; i < gBegivenheder; ++i) {
        const int dag = int(i % 5) + 1;
        const uint32_t lektion = uint32_t((i / 5) % 8) + 1;
        const uint32_t start = 800 + 100 * (lektion - 1);
        s += (i ? ",\n" : "") + std::string("{\"skemabeg_id\":0,\"dato\":") + std::to_string(WeekDayToDate(uge, dag)) +
             ",\"lektion\":" + std::to_string(lektion) + ",\"start\":" + std::to_string(start) +
             ",\"slut\":" + std::to_string(start + 45) + ",\"risy_id\":1,\"skfa_id\":1,\"akti\":[" +
             std::to_string(akti[i % akti.size()]) + "],\"undervisere\":[{\"anfo_id\":" +
             std::to_string(anfo[i % anfo.size()]) + ",\"meda_id\":1}],\"loka\":[" + std::to_string(loka[i % loka.size()]) +
             "]}";
    }
    s += "\n],\"ikke_placerede_planbegivenheder\":[],\"fejlmeddelelser\":[]}\n";
    gSvar = std::move(s);
}

bool Indlaes(int skala)
{
    static std::map<int, std::unique_ptr<GenereretSkole>> skoler;
    if (gIndlaest == skala) return true;
    auto& s = skoler[skala];
    if (!s) s = std::make_unique<GenereretSkole>("karv-autoskema-bench", skala);
    if (!s->Indlaes()) return false;
    LavSvar(skala);
    gIndlaest = skala;
    return true;
}

// Milliseconds of reading the answer once (-1 when it was not read whole); the tables are put
// back afterwards.
double EnImport()
{
    TabelSnapshot foer;
    TomCache();
    const auto t0 = std::chrono::steady_clock::now();
    nlohmann::json tree;
    std::string fejl;
    int antal = 0;
    std::vector<IkkePlaceretPost> liste;
    const int n = LaesZoduRodizTekst(gSvar, &tree, &fejl) ? json_behandl_input(tree, &antal, &liste, &fejl) : -1;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    foer.SaetTilbage();
    return n == int(gBegivenheder) ? ms : -1.0;
}

void BM_ReadAnswerPaired(benchmark::State& state)
{
    std::vector<double> skole, dobbelt, forhold;
    for (auto _ : state) {
        for (int runde = 0; runde < 5; ++runde) {
            double bedst[2] = {1e300, 1e300};
            for (int skala : {1, 2}) {
                if (!Indlaes(skala)) return state.SkipWithError("the school could not be loaded");
                EnImport();
                for (int i = 0; i < 3; ++i) {
                    const double ms = EnImport();
                    if (ms < 0) return state.SkipWithError("the answer was not read");
                    bedst[skala - 1] = std::min(bedst[skala - 1], ms);
                }
            }
            skole.push_back(bedst[0]);
            dobbelt.push_back(bedst[1]);
            forhold.push_back(bedst[1] / bedst[0]);
        }
    }
    state.counters["school_events"] = 1500;
    state.counters["doubled_events"] = 3000;
    ParvisTaellere(state, skole, dobbelt, forhold);
}
BENCHMARK(BM_ReadAnswerPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
