// The generic schedule import on the generated school (1,500 activities, 300 staff, 200 rooms,
// 3,000 subject rows, 53 weeks of 1,500 events) and on the same school doubled: 60,000 dated
// rows into the school, 120,000 into the doubled one, every row naming an activity, a staff
// member, a room and a subject of the school (one class in 50 missing). Measured: the checks
// (matching, bell times, employments, subjects, clashes with the events there) and the placing
// of every row on its date with the tallies booked; each run is put back after it.
//
// Goal: the doubled school with twice the rows takes at most 2.2x as long (the clash check
// looks an event up by week, weekday and lesson, never by a walk of the week per row).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "exchange/extgenerisk.h"
#include "generated_school.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/predicates.h"

namespace {

int gIndlaest = 0;
ExtRaekker gRows;

void Tekst(char (&slot)[kExtTekstSlot], std::string_view s)
{
    std::memset(slot, 0, kExtTekstSlot);
    std::memcpy(slot, s.data(), std::min(s.size(), kExtTekstSlot - 1));
}

// The live records made matchable over the whole period, and rows that name them.
void ByggRaekker(int skala)
{
    for (const char* navn : {"akti", "anfo", "loka", "skfa", "skph", "meda"}) {
        TabDef* def = nullptr;
        TabData* data = nullptr;
        if (FindTabByName(navn, &def, &data) != 0 || !data->pbTab) continue;
        const int fra = FindFieldByName(def, "Fradato"), til = FindFieldByName(def, "Tildato");
        for (uint32_t r = 1; r < data->wRecCnt; ++r) {
            uint8_t* rec = GetRec(data, r, def);
            SetRecStatus(r, def, data, 10);
            if (fra >= 0) WrU32(rec + def->Felt[fra].Offset, gFraDato);
            if (til >= 0) WrU32(rec + def->Felt[til].Offset, gTilDato);
        }
    }
    // The generator's names are random texts, often empty, and its references point at the
    // first dozen records; a school names its records apart and spreads its subject rows.
    {
        const auto tekst = [](TabDef& def, TabData& data, const char* felt, uint32_t r, const std::string& v) {
            const int f = FindFieldByName(&def, felt);
            uint8_t* p = GetRec(&data, r, &def) + def.Felt[f].Offset;
            std::memset(p, 0, size_t(def.Felt[f].Bredde));
            std::memcpy(p, v.data(), std::min(v.size(), size_t(def.Felt[f].Bredde - 1)));
        };
        const auto tal = [](TabDef& def, TabData& data, const char* felt, uint32_t r, uint32_t v) {
            WrU32(GetRec(&data, r, &def) + def.Felt[FindFieldByName(&def, felt)].Offset, v);
        };
        const auto bogstaver = [](uint32_t r) {
            std::string s;
            for (int i = 0; i < 3; ++i, r /= 26) s.insert(s.begin(), char('A' + r % 26));
            return s;
        };
        const uint32_t nAkti = gTabData_akti.wRecCnt - 1, nMeda = gTabData_meda.wRecCnt - 1,
                       nSkfa = gTabData_skfa.wRecCnt - 1;
        for (uint32_t r = 1; r <= nAkti; ++r) tekst(gTabDef_akti, gTabData_akti, "Aktivitet", r, "K" + std::to_string(r));
        for (uint32_t r = 1; r <= nMeda; ++r) tekst(gTabDef_meda, gTabData_meda, "Initialer", r, bogstaver(r));
        for (uint32_t r = 1; r < gTabData_anfo.wRecCnt; ++r)
            tal(gTabDef_anfo, gTabData_anfo, "meda_id", r, 1 + (r - 1) % nMeda);
        for (uint32_t r = 1; r < gTabData_loka.wRecCnt; ++r)
            tekst(gTabDef_loka, gTabData_loka, "Lokalenr", r, "L" + std::to_string(r));
        for (uint32_t r = 1; r <= nSkfa; ++r) tekst(gTabDef_skfa, gTabData_skfa, "Skolefag", r, "F" + std::to_string(r));
        for (uint32_t r = 1; r < gTabData_skph.wRecCnt; ++r) {
            tal(gTabDef_skph, gTabData_skph, "akti_id", r, 1 + (r - 1) % nAkti);
            tal(gTabDef_skph, gTabData_skph, "skfa_id", r, 1 + ((r - 1) / nAkti) % nSkfa);
        }
    }
    const Tabel akti{&gTabDef_akti, &gTabData_akti}, anfo{&gTabDef_anfo, &gTabData_anfo},
        meda{&gTabDef_meda, &gTabData_meda}, loka{&gTabDef_loka, &gTabData_loka}, skph{&gTabDef_skph, &gTabData_skph},
        skfa{&gTabDef_skfa, &gTabData_skfa};
    static const Felt fAkti{&gTabDef_akti, "Aktivitet"}, fMeda{&gTabDef_anfo, "meda_id"},
        fInit{&gTabDef_meda, "Initialer"}, fLoka{&gTabDef_loka, "Lokalenr"}, fSkphAkti{&gTabDef_skph, "akti_id"},
        fSkphSkfa{&gTabDef_skph, "skfa_id"}, fFag{&gTabDef_skfa, "Skolefag"};

    const size_t n = size_t(60000) * size_t(skala);
    gRows.assign(n + 1, UntisSkemaRec{});
    std::memset(gRows.data(), 0, gRows.size() * sizeof(UntisSkemaRec));
    const uint32_t dage = DaysBetween(gFraDato, gTilDato) + 1;
    uint32_t x = 12345;
    const auto tilfaeldig = [&x](uint32_t m) {
        x = x * 1103515245u + 12345u;
        return m ? (x >> 8) % m : 0;
    };
    for (size_t i = 1; i <= n; ++i) {
        UntisSkemaRec& r = gRows[i];
        // A subject row of the school gives class and subject; one row in 50 names nothing known.
        const uint8_t* p = RecOf(skph, 1 + tilfaeldig(RecAntal(skph) - 1));
        const uint8_t* a = p ? RecFra1(akti, GetU32(p, fSkphAkti)) : nullptr;
        const uint8_t* f = p ? RecFra1(skfa, GetU32(p, fSkphSkfa)) : nullptr;
        Tekst(r.Klasse, a ? GetText(a, fAkti) : "");
        Tekst(r.Fag, f ? GetText(f, fFag) : "");
        const uint8_t* e = RecOf(anfo, 1 + tilfaeldig(RecAntal(anfo) - 1));
        const uint8_t* m = e ? RecFra1(meda, GetU32(e, fMeda)) : nullptr;
        Tekst(r.Initialer, m ? GetText(m, fInit) : "");
        const uint8_t* l = RecOf(loka, 1 + tilfaeldig(RecAntal(loka) - 1));
        Tekst(r.Lokale, l ? GetText(l, fLoka) : "");
        if (i % 50 == 0) Tekst(r.Klasse, "Ukendt" + std::to_string(i % 7));
        r.Dato = AddDays(gFraDato, int32_t(tilfaeldig(dage)));
        r.Lektion = 1 + tilfaeldig(8);
    }
}

bool Indlaes(int skala)
{
    static std::map<int, std::unique_ptr<GenereretSkole>> skoler;
    if (gIndlaest == skala) return true;
    auto& s = skoler[skala];
    if (!s) s = std::make_unique<GenereretSkole>("karv-extgenerisk-bench", skala);
    if (!s->Indlaes()) return false;
    ByggRaekker(skala);
    // Every activity rings bell system 1 with eight lessons, with no school calendar to miss.
    OtteLektioner(1);
    for (uint32_t r = 1; r < gTabData_akti.wRecCnt; ++r) {
        uint8_t* a = GetRec(&gTabData_akti, r, &gTabDef_akti);
        WrU32(a + gTabDef_akti.Felt[FindFieldByName(&gTabDef_akti, "risy_id")].Offset, 1);
        WrU32(a + gTabDef_akti.Felt[FindFieldByName(&gTabDef_akti, "skka_id")].Offset, 0);
    }
    AnsatteHelePerioden(true);
    RecalcAllTally();
    gIndlaest = skala;
    return true;
}

ExtSkemaTal gTal;
size_t gLagt = 0;
double gKontrolMs = 0, gPlaceMs = 0;

void Koer()
{
    using Ur = std::chrono::steady_clock;
    const auto t0 = Ur::now();
    ExtSkemaArbejde w;
    w.rows = gRows;
    gTal = ExtSkemaKontrol(&w, nullptr);
    const auto t1 = Ur::now();
    ImportAendringer a;
    ImportPlacering p(a);
    if (!PlaceExtSkema(&p, w.rows, w.n, w.ks)) std::abort();
    const auto t2 = Ur::now();
    gLagt = p.oprettede.size();
    gKontrolMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
    gPlaceMs = std::chrono::duration<double, std::milli>(t2 - t1).count();
    p.RulTilbage();
}

void BM_Import(benchmark::State& state)
{
    if (!Indlaes(int(state.range(0)))) return state.SkipWithError("the school could not be loaded");
    for (auto _ : state) Koer();
    state.counters["rows"] = double(gRows.size() - 1);
    state.counters["placed"] = double(gLagt);
    state.counters["clashes"] = gTal.Sammenfald;
    state.counters["to_import"] = gTal.Indlaeses();
    state.counters["checks_ms"] = gKontrolMs;
    state.counters["place_ms"] = gPlaceMs;
}
BENCHMARK(BM_Import)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ComputeStatistics("min", Min);

void BM_ImportPaired(benchmark::State& state) { MaalParvis(state, Indlaes, Koer, 1, false); }
BENCHMARK(BM_ImportPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
