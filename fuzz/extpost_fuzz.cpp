// The external postings file on a small school: read, the top line checked, matched and
// imported. Properties: the faults never exceed the postings, every posting added lies in the
// planning period with a matched activity and employment, and an import made to fail half
// way leaves the month tables and aakrel as they were.
#include <cstring>
#include <string>
#include <vector>

#include "exchange/extpost.h"
#include "fuzz_common.h"
#include "store/catalogue.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/snapshot.h"

namespace {

uint32_t Ny(TabDef& def, TabData& data)
{
    const uint32_t r = NewRec(&data, &def);
    FUZZ_CHECK(r != 0);
    GetRec(&data, r, &def)[def.Felt[def.iStatus].Offset] = 10;
    return r;
}

// Three activities, two staff members (one with two employments, one archived), inside the
// period 2026-08-01 to 2027-07-31.
void LavSkole()
{
    static const Felt aNavn{&gTabDef_akti, "Aktivitet"}, aFra{&gTabDef_akti, "Fradato"}, aTil{&gTabDef_akti, "Tildato"};
    static const Felt mInit{&gTabDef_meda, "Initialer"};
    static const Felt nMeda{&gTabDef_anfo, "meda_id"}, nFra{&gTabDef_anfo, "Fradato"}, nTil{&gTabDef_anfo, "Tildato"},
        nLoeb{&gTabDef_anfo, "L\xF8" "benummer"}, nGruppe{&gTabDef_anfo, "Gruppe"};
    const char* navne[] = {"1a", "Dansk", "*Ferie"};
    for (const char* n : navne) {
        uint8_t* a = GetRec(&gTabData_akti, Ny(gTabDef_akti, gTabData_akti), &gTabDef_akti);
        SetText(a, aNavn, n);
        SetU32(a, aFra, 20260801);
        SetU32(a, aTil, n[0] == 'D' ? 20261231 : 20270731);
    }
    uint32_t loeb = 1;
    for (const char* i : {"ABC", "*VIK"}) {
        const uint32_t m = Ny(gTabDef_meda, gTabData_meda);
        SetText(GetRec(&gTabData_meda, m, &gTabDef_meda), mInit, i);
        for (int k = 0; k < 2; ++k) {
            uint8_t* a = GetRec(&gTabData_anfo, Ny(gTabDef_anfo, gTabData_anfo), &gTabDef_anfo);
            SetU32(a, nMeda, m);
            SetU32(a, nFra, 20260801);
            SetU32(a, nTil, 20270731);
            SetU32(a, nLoeb, loeb++);
            SetU32(a, nGruppe, k == 0 ? 0x80000000u : 0);
        }
    }
}

size_t Poster()
{
    size_t n = 0;
    for (int k = 1; k <= gAntalMdr; ++k) {
        TabData* tab = TimoakMndTabForKolonne(k);
        TimoakRec p;
        for (uint32_t r = 1; tab && LaesTimoakRow(tab, r, &p); ++r) n += (p.Status & kSyncIBrug) ? 1 : 0;
    }
    return n;
}

// The rows of aakrel in use.
size_t Par()
{
    size_t n = 0;
    for (uint32_t r = 1; r < gTabData_aakrel.wRecCnt; ++r) n += GetRecStatus(&gTabData_aakrel, r, &gTabDef_aakrel) ? 1 : 0;
    return n;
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
    static const bool lagre = LoadTimoak() == 0;
    FUZZ_CHECK(lagre);
    LavSkole();   // into the empty tables; FuzzRestoreTables empties them again
    // The first byte chooses the posting that fails (0: none).
    gExtPostFejlVedPost = size ? data[0] % 8 : 0;
    const std::string_view tekst(reinterpret_cast<const char*>(data) + (size ? 1 : 0), size ? size - 1 : 0);
    ExtPostLog log;
    ExtPostFil fil = ExtPostLaesFil(tekst, log);
    uint32_t fra = gFraDato, til = gTilDato;
    if (ExtPostCheckHeader(fil, nullptr)) ExtPostPeriode(fil, &fra, &til);
    const ExtPostTal t = ExtPostMatch(fil, fra, til, log);
    FUZZ_CHECK(t.Fejl() >= 0 && t.Fejl() <= t.Poster);
    FUZZ_CHECK(t.Poster == int(fil.Poster.size()) + fil.LinjeFejl);
    for (const ExtPostering& p : fil.Poster) {
        FUZZ_CHECK(fil.Navn(p.Init).size() <= kExtPostMaxTekst && fil.Navn(p.Akti).size() <= kExtPostMaxTekst);
        if (p.AktiRec) FUZZ_CHECK(p.Dato >= fra && p.Dato <= til);
    }
    const size_t foer = Poster(), parFoer = Par();
    {
        TabelSnapshot kopi;
        FUZZ_CHECK(kopi.Ok());
        const int n = ExtPostIndlaes(fil, log);
        FuzzVerdict(n >= 0);
        if (n < 0) FUZZ_CHECK(Poster() == foer && Par() == parFoer);
        else FUZZ_CHECK(Poster() == foer + size_t(n));
        for (int k = 1; k <= gAntalMdr; ++k) {
            TabData* tab = TimoakMndTabForKolonne(k);
            TimoakRec p;
            for (uint32_t r = 1; tab && LaesTimoakRow(tab, r, &p); ++r)
                FUZZ_CHECK(p.Dato >= gFraDato && p.Dato <= gTilDato && p.akti_id && p.anfo_id);
        }
        kopi.SaetTilbage();
    }
    gExtPostFejlVedPost = 0;
    FuzzRestoreTables();
    return 0;
}
