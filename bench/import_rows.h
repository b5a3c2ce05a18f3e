// The rows of a timetable file naming the generated school's records, for the import
// benchmarks: the live records made matchable over the whole planning period with names of
// their own (the generator's names are random and often empty), and 60,000 dated rows per
// scale that name them (one class in 50 unknown).
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "exchange/extskema.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/tablehandles.h"

namespace importbench {

// The live records made matchable over the whole period, and rows that name them.
inline void ByggRaekker(int skala, ExtRaekker& rows)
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
    static const Felt fAkti{&gTabDef_akti, "Aktivitet"}, fMeda{&gTabDef_anfo, "meda_id"},
        fInit{&gTabDef_meda, "Initialer"}, fLoka{&gTabDef_loka, "Lokalenr"}, fSkphAkti{&gTabDef_skph, "akti_id"},
        fSkphSkfa{&gTabDef_skph, "skfa_id"}, fFag{&gTabDef_skfa, "Skolefag"};

    const size_t n = size_t(60000) * size_t(skala);
    rows.assign(n + 1, UntisSkemaRec{});
    const uint32_t dage = DaysBetween(gFraDato, gTilDato) + 1;
    uint32_t x = 12345;
    const auto tilfaeldig = [&x](uint32_t m) {
        x = x * 1103515245u + 12345u;
        return m ? (x >> 8) % m : 0;
    };
    for (size_t i = 1; i <= n; ++i) {
        UntisSkemaRec r{};
        // A subject row of the school gives class and subject; one row in 50 names nothing known.
        const uint8_t* p = RecOf(kSkph, 1 + tilfaeldig(RecAntal(kSkph) - 1));
        const uint8_t* a = p ? RecFra1(kAkti, GetU32(p, fSkphAkti)) : nullptr;
        const uint8_t* f = p ? RecFra1(kSkfa, GetU32(p, fSkphSkfa)) : nullptr;
        r.Klasse = rows.Nr(a ? GetText(a, fAkti) : "");
        r.Fag = rows.Nr(f ? GetText(f, fFag) : "");
        const uint8_t* e = RecOf(kAnfo, 1 + tilfaeldig(RecAntal(kAnfo) - 1));
        const uint8_t* m = e ? RecFra1(kMeda, GetU32(e, fMeda)) : nullptr;
        r.Initialer = rows.Nr(m ? GetText(m, fInit) : "");
        const uint8_t* l = RecOf(kLoka, 1 + tilfaeldig(RecAntal(kLoka) - 1));
        r.Lokale = rows.Nr(l ? GetText(l, fLoka) : "");
        if (i % 50 == 0) r.Klasse = rows.Nr("Ukendt" + std::to_string(i % 7));
        r.Dato = AddDays(gFraDato, int32_t(tilfaeldig(dage)));
        r.Lektion = 1 + tilfaeldig(8);
        rows.Saet(i, r);
    }
}

}  // namespace importbench
