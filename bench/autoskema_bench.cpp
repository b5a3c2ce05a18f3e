// The automatic timetabler's request of one week: the generated school (1,500 events of three
// rows in the week) with one plan group holding a plan row for every activity, each row with
// lessons in the week, and the same school doubled in every count. The request is built in
// memory (as the command does before it writes the file). The goal: the doubled school takes at
// most 2.2x as long.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "exchange/autoskema_export.h"
#include "generated_school.h"
#include "store/catalogue.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/tabdata.h"

namespace {

int gIndlaest = 0;
uint32_t gUge = 0, gGruppe = 0;
size_t gBytes = 0;

uint8_t* NyRec(TabDef& def, TabData& data, uint8_t status, uint32_t* nr)
{
    *nr = NewRec(&data, &def);
    uint8_t* r = *nr ? GetRec(&data, *nr, &def) : nullptr;
    if (r) r[def.Felt[def.iStatus].Offset] = status;
    return r;
}

// One plan group of this installation with a plan row for every activity (a subject and an
// employment each, blocks of two) and four lessons in the exported week.
void PlanForAlt()
{
    static const Felt fPgEjer{&gTabDef_ffpg, "Ejer"}, fPgNavn{&gTabDef_ffpg, "Navn"};
    static const Felt fPg{&gTabDef_ffgrund, "ffpg_id"}, fAkti{&gTabDef_ffgrund, "Aktivitet"},
        fSkfa{&gTabDef_ffgrund, "Skolefag"}, fAnfo{&gTabDef_ffgrund, "Medarbejder1"},
        fBlok{&gTabDef_ffgrund, "LektionsBlok"}, fSum{&gTabDef_ffgrund, "SumLektioner"},
        fEjer{&gTabDef_ffgrund, "Ejer"};
    static const Felt fGrund{&gTabDef_fftaltab, "ffgrund_id"}, fUge{&gTabDef_fftaltab, "Uge"},
        fLekt{&gTabDef_fftaltab, "Lektioner"};
    static const Felt fStartUge{&gTabDef_akti, "StartUge"}, fSlutUge{&gTabDef_akti, "SlutUge"};
    uint8_t* g = NyRec(gTabDef_ffpg, gTabData_ffpg, 0x40, &gGruppe);
    if (!g) return;
    SetU8(g, fPgEjer, uint8_t(gInsNr));
    SetText(g, fPgNavn, "Alle");
    const uint32_t skfa = gTabData_skfa.wRecCnt, anfo = gTabData_anfo.wRecCnt;
    for (uint32_t a = 1; a < gTabData_akti.wRecCnt; ++a) {
        if (uint8_t* ak = GetRec(&gTabData_akti, a, &gTabDef_akti)) {
            SetU32(ak, fStartUge, gFraUge);
            SetU32(ak, fSlutUge, gTilUge);
        }
        uint32_t nr = 0, tal = 0;
        uint8_t* r = NyRec(gTabDef_ffgrund, gTabData_ffgrund, 0x40, &nr);
        uint8_t* t = r ? NyRec(gTabDef_fftaltab, gTabData_fftaltab, 0x40, &tal) : nullptr;
        if (!t) return;
        SetU32(r, fPg, gGruppe);
        SetU32(r, fAkti, a);
        SetU32(r, fSkfa, skfa > 1 ? 1 + a % (skfa - 1) : 0);
        SetU32(r, fAnfo, anfo > 1 ? 1 + a % (anfo - 1) : 0);
        SetU32(r, fBlok, 2);
        SetU32(r, fSum, 400);
        SetU8(r, fEjer, uint8_t(gInsNr));
        SetU32(t, fGrund, nr);
        SetU32(t, fUge, gUge);
        SetU32(t, fLekt, 40);
    }
}

bool Indlaes(int skala)
{
    static std::map<int, std::unique_ptr<GenereretSkole>> skoler;
    if (gIndlaest == skala) return true;
    auto& s = skoler[skala];
    if (!s) s = std::make_unique<GenereretSkole>("karv-autoskema-bench", skala);
    if (!s->Indlaes()) return false;
    gUge = ColumnToWeek(gAntalUger / 2);
    PlanForAlt();
    gIndlaest = skala;
    return true;
}

void EnForespoergsel()
{
    ZoduRodizEksport e;
    ForberedZoduRodiz(&e, gUge, gDataSti + "ini/autoske.ini");
    e.Plangruppe = gGruppe;
    std::string tekst;
    if (ByggZoduRodiz(&e, &tekst)) gBytes = tekst.size();
    benchmark::DoNotOptimize(tekst.data());
}

void BM_AutoSkemaRequest(benchmark::State& state)
{
    if (!Indlaes(int(state.range(0)))) return state.SkipWithError("the school could not be loaded");
    for (auto _ : state) EnForespoergsel();
    state.counters["request_bytes"] = double(gBytes);
}
BENCHMARK(BM_AutoSkemaRequest)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

void BM_AutoSkemaRequestPaired(benchmark::State& state)
{
    MaalParvis(state, Indlaes, EnForespoergsel, 1, true);
}
BENCHMARK(BM_AutoSkemaRequestPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
