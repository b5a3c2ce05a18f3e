// The generic timetable file on a small school: read, matched against the planning period,
// checked (bell times, several employments or subjects, clashes with an event already there)
// and placed. Properties: the faults and the rows to import never exceed the rows, every event
// made carries the import mark and lies in the planning period on its row's date, a run made
// to fail half way stops there, and the put-back leaves the week tables with the bytes they had.
#include <cstring>
#include <string>
#include <vector>

#include "exchange/extgenerisk.h"
#include "fuzz_common.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/eventcreate.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/period.h"
#include "store/recfields.h"

namespace {

uint32_t Ny(TabDef& def, TabData& data)
{
    const uint32_t r = NewRec(&data, &def);
    FUZZ_CHECK(r != 0);
    GetRec(&data, r, &def)[def.Felt[def.iStatus].Offset] = 10;
    return r;
}

// A bell system of six lessons, activities 1a, 1b and *Pause, staff ABC (two employments) and
// *VIK, rooms 101 and *X, subject DA on 1a, and one event in the week of 2026-09-07.
void LavSkole(ImportAendringer* grund)
{
    static const Felt aNavn{&gTabDef_akti, "Aktivitet"}, aFra{&gTabDef_akti, "Fradato"},
        aTil{&gTabDef_akti, "Tildato"}, aRisy{&gTabDef_akti, "risy_id"};
    static const Felt mInit{&gTabDef_meda, "Initialer"};
    static const Felt nMeda{&gTabDef_anfo, "meda_id"}, nFra{&gTabDef_anfo, "Fradato"}, nTil{&gTabDef_anfo, "Tildato"};
    static const Felt lNr{&gTabDef_loka, "Lokalenr"}, lFra{&gTabDef_loka, "Fradato"}, lTil{&gTabDef_loka, "Tildato"};
    static const Felt fFag{&gTabDef_skfa, "Skolefag"}, pAkti{&gTabDef_skph, "akti_id"}, pFag{&gTabDef_skph, "skfa_id"};
    static const Felt rStart{&gTabDef_risy, "Starttid"}, rSlut{&gTabDef_risy, "Sluttid"};
    const uint32_t risy = Ny(gTabDef_risy, gTabData_risy);
    uint8_t* rr = GetRec(&gTabData_risy, risy, &gTabDef_risy);
    for (int l = 0; l < 6; ++l) {
        WrU32(rr + rStart.Offset() + 4 * l, uint32_t(800 + 100 * l));
        WrU32(rr + rSlut.Offset() + 4 * l, uint32_t(845 + 100 * l));
    }
    std::vector<uint32_t> akti;
    for (const char* n : {"1a", "1b", "*Pause"}) {
        akti.push_back(Ny(gTabDef_akti, gTabData_akti));
        uint8_t* a = GetRec(&gTabData_akti, akti.back(), &gTabDef_akti);
        SetText(a, aNavn, n);
        SetU32(a, aFra, 20260801);
        SetU32(a, aTil, n[1] == 'b' ? 20261231 : 20270731);
        SetU32(a, aRisy, risy);
    }
    // (Field names are ASCII here: the fuzz build compiles this file as it stands, the store
    // as Windows-1252.)
    uint32_t anfo = 0;
    for (const char* i : {"ABC", "*VIK"}) {
        const uint32_t m = Ny(gTabDef_meda, gTabData_meda);
        SetText(GetRec(&gTabData_meda, m, &gTabDef_meda), mInit, i);
        for (int k = 0; k < 2; ++k) {
            const uint32_t r = Ny(gTabDef_anfo, gTabData_anfo);
            if (!anfo) anfo = r;
            uint8_t* a = GetRec(&gTabData_anfo, r, &gTabDef_anfo);
            SetU32(a, nMeda, m);
            SetU32(a, nFra, 20260801);
            SetU32(a, nTil, 20270731);
        }
    }
    uint32_t loka = 0;
    for (const char* n : {"101", "*X"}) {
        const uint32_t r = Ny(gTabDef_loka, gTabData_loka);
        if (!loka) loka = r;
        uint8_t* l = GetRec(&gTabData_loka, r, &gTabDef_loka);
        SetText(l, lNr, n);
        SetU32(l, lFra, 20260801);
        SetU32(l, lTil, 20270731);
    }
    const uint32_t fag = Ny(gTabDef_skfa, gTabData_skfa);
    SetText(GetRec(&gTabData_skfa, fag, &gTabDef_skfa), fFag, "DA");
    uint8_t* p = GetRec(&gTabData_skph, Ny(gTabDef_skph, gTabData_skph), &gTabDef_skph);
    SetU32(p, pAkti, akti[0]);
    SetU32(p, pFag, fag);

    SkeRec s = {};
    s.Status = 0x40;
    s.Dag = 1;
    s.Lektion = 2;
    s.akti_id = akti[0];
    s.anfo_id = anfo;
    s.loka_id = loka;
    s.risy_id = risy;
    const int kol = WeekToColumn(WeekOfDate(20260907));
    const uint32_t r = grund->NyRec(kol);
    FUZZ_CHECK(r != 0);
    TabData* uge = SkemabegUgeTabForKolonne(kol);
    s.Forste = r;
    std::memcpy(GetRec(uge, r, &gSkeTabDef), &s, sizeof s);
}

std::string Uger()
{
    std::string b;
    for (int k = 1; k <= gAntalUger; ++k) {
        const TabData* t = SkemabegUgeTabForKolonne(k);
        if (!t) continue;
        b += std::to_string(t->wRecCnt) + "/" + std::to_string(t->FoersteLedig) + ":";
        if (t->pbTab) b.append(reinterpret_cast<const char*>(t->pbTab), t->wRecCnt * sizeof(SkeRec));
    }
    return b;
}

int gFejlVed = 0, gKald = 0;
int Opret(const AVS& avs, uint8_t aar, uint8_t uge)
{
    if (++gKald == gFejlVed) return kOpretIkkeVokset;
    return OpretSkemaBeg(avs, 0, aar, uge, kImportStatus, false, nullptr, 0.0, 0.0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSetUpTables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUpOnce();
    static const bool uger = LoadSkemabeg() == 0;
    FUZZ_CHECK(uger);
    static FILE* log = std::fopen("/dev/null", "w");
    const std::string tomme = Uger();
    // Into the empty tables; FuzzRestoreTables empties them again, the week table goes back
    // through its own record.
    ImportAendringer grund;
    LavSkole(&grund);
    // The first byte chooses the event that fails (0: none).
    gFejlVed = size ? data[0] % 8 : 0;
    gKald = 0;
    const std::string_view tekst(reinterpret_cast<const char*>(data) + (size ? 1 : 0), size ? size - 1 : 0);
    ExtSkemaArbejde w;
    ReadExtSkema(tekst, &w.rows, log);
    const ExtSkemaTal t = ExtSkemaKontrol(&w, log);
    FUZZ_CHECK(t.n + 1 == w.rows.size() && w.ks.size() == w.rows.size());
    FUZZ_CHECK(t.Fejl() <= t.n && t.Indlaeses() <= t.n);
    FUZZ_CHECK(t.Sammenfald <= t.n);

    const std::string foer = Uger();
    const ImportOpretFn gemt = gImportOpret;
    gImportOpret = Opret;
    {
        ImportAendringer a;
        ImportPlacering p(a, log);
        const bool ok = PlaceExtSkema(&p, w.rows, w.n, w.ks);
        FUZZ_CHECK(ok == !p.fejl);
        if (!ok) FUZZ_CHECK(gFejlVed != 0 && gKald == gFejlVed);
        FUZZ_CHECK(p.oprettede.size() <= size_t(t.n));
        for (const auto& [kol, hoved] : p.oprettede) {
            SkeRec s;
            FUZZ_CHECK(LaesSkeRow(SkemabegUgeTabForKolonne(kol), hoved, &s));
            FUZZ_CHECK((s.Status & kImportStatus) == kImportStatus);
            const uint32_t dato = WeekDayToDate(ColumnToWeek(kol), s.Dag);
            FUZZ_CHECK(dato >= gFraDato && dato <= gTilDato);
            bool fra = false;
            for (uint32_t i = 1; i <= w.n && !fra; ++i) fra = w.ks[i].Dato == dato;
            FUZZ_CHECK(fra);
        }
        p.RulTilbage();
        FUZZ_CHECK(Uger() == foer);
    }
    gImportOpret = gemt;
    grund.SaetTilbage();
    FUZZ_CHECK(Uger() == tomme);
    FuzzRestoreTables();
    return 0;
}
