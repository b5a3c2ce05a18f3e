/*
 * Rebuilds the links between child and parent records in the in-memory tables. Each public
 * function takes the data lock, finds its tables by name and returns without changes if one is
 * missing. NulstilForaeldre then empties the parents' head fields, and Kaed collects the child
 * rows, sorts them and writes record numbers as links. ChainUdlplan and ChainFagfordlFag do not
 * empty their heads themselves: they rely on BuildMedTal and ChainMinutfau having done so earlier
 * in the same rebuild.
 */
#include "store/chains.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "store/datalock.h"
#include "store/dictionary.h"
#include "store/services.h"
#include "store/tabdata.h"

namespace {

// Pairs a table's definition with its data. The other methods use both pointers unchecked, so Find
// must have returned true first.
struct KaedTabel {
    TabDef* def = nullptr;
    TabData* data = nullptr;
    bool Find(const char* navn) { return FindTabByName(navn, &def, &data) == 0 && def && data; }
    // Gives the byte offset of a field within a record, or -1 if the table lacks it. Offset 0 is
    // valid, so callers test for a negative value.
    int32_t Felt(const char* navn) const
    {
        const int f = FindFieldByName(def, navn);
        return f >= 0 ? def->Felt[f].Offset : -1;
    }
    uint8_t Status(uint32_t r) const { return GetRecStatus(data, r, def); }
    uint8_t* Rec(uint32_t r) { return GetRec(data, r, def); }
};

// Sets the named u32 fields of every parent record from 1 to 0.
void NulstilForaeldre(KaedTabel& p, std::initializer_list<const char*> felter)
{
    // A field the table lacks is left out, and the others are still cleared.
    std::vector<int32_t> offs;
    for (const char* f : felter)
        if (p.Felt(f) >= 0) offs.push_back(p.Felt(f));
    // Records are numbered from 1 and record 0 stays untouched. Status is not checked, so unused
    // parents are cleared too.
    for (uint32_t r = 1; r < p.data->wRecCnt; ++r) {
        for (int32_t o : offs) WrU32(p.Rec(r) + o, 0);
        MarkRecDirty(r, p.def, p.data);
    }
}

// Chains the child rows (status 10-30) onto their parents in date order. A row goes before
// the first row of its chain whose date is equal or later, so rows of one date come in
// falling record order. `medtag` picks the child rows (null: all).
void Kaed(KaedTabel& barn, const char* foraelderFelt, const char* datoFelt, const char* nesteFelt, KaedTabel& far,
          const char* forsteFelt, const std::function<bool(uint32_t)>& medtag = {})
{
    const int32_t fo = barn.Felt(foraelderFelt), dato = barn.Felt(datoFelt), neste = barn.Felt(nesteFelt);
    const int32_t forste = far.Felt(forsteFelt);
    // If a field is missing nothing is linked, and heads emptied beforehand stay 0.
    if (fo < 0 || dato < 0 || neste < 0 || forste < 0) return;
    struct Led {
        uint32_t far, dato, rec;
    };
    std::vector<Led> led;
    for (uint32_t r = 1; r < barn.data->wRecCnt; ++r) {
        const uint8_t s = barn.Status(r);
        if (s < 10 || s > 30) continue;
        if (medtag && !medtag(r)) continue;
        uint8_t* rec = barn.Rec(r);
        // Zeroed before the parent is checked, so a row without a usable parent holds no old link
        // and the last row of a chain already ends in 0.
        WrU32(rec + neste, 0);
        MarkRecDirty(r, barn.def, barn.data);
        const uint32_t p = RdU32(rec + fo);
        // wRecCnt is one past the highest record number, hence >=.
        if (p >= far.data->wRecCnt || far.Status(p) == 0) continue;
        led.push_back({p, RdU32(rec + dato), r});
    }
    // Sorting by parent first makes each chain one unbroken run. With rows 4 and 7 dated 100 and
    // row 9 dated 50 under one parent, the order is 9, 7, 4: the head becomes 9, 9 links to 7, 7
    // to 4, and 4 keeps 0.
    std::sort(led.begin(), led.end(), [](const Led& a, const Led& b) {
        if (a.far != b.far) return a.far < b.far;
        if (a.dato != b.dato) return a.dato < b.dato;
        return a.rec > b.rec;
    });
    for (size_t i = 0; i < led.size(); ++i) {
        if (i == 0 || led[i - 1].far != led[i].far) {
            WrU32(far.Rec(led[i].far) + forste, led[i].rec);
            MarkRecDirty(led[i].far, far.def, far.data);
        }
        // The child was marked dirty when its link was zeroed, so it is not marked again.
        if (i + 1 < led.size() && led[i + 1].far == led[i].far)
            WrU32(barn.Rec(led[i].rec) + neste, led[i + 1].rec);
    }
}

}  // namespace

void BuildMedTal()
{
    DataLock laas;
    KaedTabel anfo, fagfordl;
    if (!anfo.Find("anfo") || !fagfordl.Find("fagfordl")) return;
    // The tally service is optional; without it the chains are still built.
    if (const auto ny = Services<TallyServices>().MedTalNy) ny();
    // Also empties the heads that ChainUdlplan fills later.
    NulstilForaeldre(anfo, {"forste_fagfordl", "forste_udlplan"});
    const int32_t skfa = fagfordl.Felt("skfa_id");
    if (skfa < 0) return;
    // Rows with a subject are left out here. ChainFagfordlFag links through a different field, so
    // neither chain overwrites the other's links.
    Kaed(fagfordl, "anfo_id", "Fradato", "neste_fagfordl_anfo", anfo, "forste_fagfordl",
         [&](uint32_t r) { return RdU32(fagfordl.Rec(r) + skfa) == 0; });
}

// Must follow BuildMedTal: run alone, it would leave an old head on an anfo record that has lost
// its last row.
void ChainUdlplan()
{
    DataLock laas;
    KaedTabel anfo, udlplan;
    if (!anfo.Find("anfo") || !udlplan.Find("udlplan")) return;
    Kaed(udlplan, "anfo_id", "Gyldig_fra", "neste_udlplan", anfo, "forste_udlplan");
}

void ChainAftalop()
{
    DataLock laas;
    KaedTabel araf, aftalop;
    if (!araf.Find("araf") || !aftalop.Find("aftalop")) return;
    // Clears its own heads, so this rebuild does not depend on the others.
    NulstilForaeldre(araf, {"forste_aftalop"});
    Kaed(aftalop, "araf_id", "Fradato", "neste_aftalop", araf, "forste_aftalop");
}

void ChainOpgper()
{
    DataLock laas;
    KaedTabel opgkal, opgper;
    if (!opgkal.Find("opgkal") || !opgper.Find("opgper")) return;
    NulstilForaeldre(opgkal, {"forste_opgper"});
    Kaed(opgper, "opgkal_id", "Fradato", "neste_opgper", opgkal, "forste_opgper");
}

void ChainMiakBudt()
{
    DataLock laas;
    KaedTabel akti, miak, budt;
    if (!akti.Find("akti") || !miak.Find("miak") || !budt.Find("budt")) return;
    // The two sums are zeroed along with the heads, so the additions below start from 0 and a
    // repeated rebuild gives the same totals.
    NulstilForaeldre(akti, {"forste_miak", "forste_budt", "BudgetLererLektioner", "BudgetLererTimer"});
    Kaed(miak, "akti_id", "Gyldig_fra", "neste_miak", akti, "forste_miak");
    const int32_t ba = budt.Felt("akti_id"), bn = budt.Felt("neste_budt"), bl = budt.Felt("Lærerlektioner"),
                  bt = budt.Felt("Lærertimer");
    const int32_t al = akti.Felt("BudgetLererLektioner"), at = akti.Felt("BudgetLererTimer");
    // By now the miak chain is finished; a missing budget field only leaves the sums at 0.
    if (ba < 0 || bn < 0 || bl < 0 || bt < 0 || al < 0 || at < 0) return;
    for (uint32_t r = 1; r < budt.data->wRecCnt; ++r) {
        const uint8_t s = budt.Status(r);
        if (s < 10 || s > 30) continue;
        uint8_t* rec = budt.Rec(r);
        // A row without an activity adds to none: record 0 is not cleared above, so a sum there
        // would grow with every rebuild.
        const uint32_t a = RdU32(rec + ba);
        if (a == 0 || a >= akti.data->wRecCnt) continue;
        WrU32(rec + bn, 0);
        MarkRecDirty(r, budt.def, budt.data);
        uint8_t* ar = akti.Rec(a);
        // Adds row by row: two budget rows of 120 and 80 on one activity take its sum from 0 to
        // 120 and then 200.
        WrU32(ar + al, RdU32(ar + al) + RdU32(rec + bl));
        WrU32(ar + at, RdU32(ar + at) + RdU32(rec + bt));
        MarkRecDirty(a, akti.def, akti.data);
    }
}

void ChainMinutfau()
{
    DataLock laas;
    KaedTabel skfa, minutfau;
    if (!skfa.Find("skfa") || !minutfau.Find("minutfau")) return;
    // The second field is emptied for ChainFagfordlFag, which therefore has to run afterwards.
    NulstilForaeldre(skfa, {"forste_minutfau", "forste_fagfordl"});
    Kaed(minutfau, "skfa_id", "Gyldig_fra", "neste_minutfau", skfa, "forste_minutfau");
}

void ChainFagfordlFag()
{
    DataLock laas;
    KaedTabel skfa, fagfordl;
    if (!skfa.Find("skfa") || !fagfordl.Find("fagfordl")) return;
    Kaed(fagfordl, "skfa_id", "Fradato", "neste_fagfordl_fag", skfa, "forste_fagfordl");
}

void ChainMipl()
{
    DataLock laas;
    KaedTabel planakt, mipl;
    if (!planakt.Find("planakt") || !mipl.Find("mipl")) return;
    NulstilForaeldre(planakt, {"forste_mipl", "forste_budt"});
    Kaed(mipl, "planakt_id", "Gyldig_fra", "neste_mipl", planakt, "forste_mipl");
}

void ChainMinutud()
{
    DataLock laas;
    KaedTabel udgr, minutud;
    if (!udgr.Find("udgr") || !minutud.Find("minutud")) return;
    NulstilForaeldre(udgr, {"forste_minutud"});
    Kaed(minutud, "udgr_id", "Gyldig_fra", "neste_minutud", udgr, "forste_minutud");
}
