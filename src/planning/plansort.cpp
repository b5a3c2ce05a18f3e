#include "planning/plansort.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "store/catalogue.h"
#include "store/fieldtext.h"
#include "store/format.h"
#include "store/recfields.h"
#include "planning/planmodel.h"
#include "store/tablehandles.h"

namespace {

const Felt fSkphSkfa{&gTabDef_skph, "skfa_id"};
const Felt fSkfaNiveau{&gTabDef_skfa, "Niveau"};

// The text cut or blank-filled to exactly w characters.
void Bredde(std::string& key, const char* tekst, int w)
{
    const size_t n = std::min(std::strlen(tekst), size_t(std::max(w, 0)));
    key.append(tekst, n);
    key.append(size_t(std::max(w, 0)) - n, ' ');
}

}  // namespace

void SortSkphObjTab(uint32_t* recs, size_t count)
{
    if (!recs || count < 2) return;
    const int w0 = FieldDispWidth(&gTabDef_skph, 0, true);
    const int w1 = FieldDispWidth(&gTabDef_skph, 1, true);
    const size_t size = size_t(1 + std::max(w0, 0) + std::max(w1, 0));
    std::vector<std::string> keys(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* skph = RecFra1(kSkph, recs[i]);
        const uint8_t* skfa = skph ? RecFra1(kSkfa, GetU32(skph, fSkphSkfa)) : nullptr;
        std::string& k = keys[i];
        if (!skfa) {
            k.assign(size, '\0');
            continue;
        }
        Bredde(k, FieldValueText(nullptr, &gTabDef_skph, &gTabData_skph, 0, recs[i], 0, 0, 0, true), w0);
        Bredde(k, FieldValueText(nullptr, &gTabDef_skph, &gTabData_skph, 1, recs[i], 0, 0, 0, true), w1);
        k.push_back(char(GetU8(skfa, fSkfaNiveau)));
    }
    std::vector<size_t> orden(count);
    for (size_t i = 0; i < count; ++i) orden[i] = i;
    std::stable_sort(orden.begin(), orden.end(), [&](size_t a, size_t b) {
        return std::memcmp(keys[a].data(), keys[b].data(), size) < 0;
    });
    std::vector<uint32_t> ud(count);
    for (size_t i = 0; i < count; ++i) ud[i] = recs[orden[i]];
    std::copy(ud.begin(), ud.end(), recs);
}

namespace {

const Felt fAktiNavn{&gTabDef_akti, "Aktivitet"};
const Felt fSkfaNavn{&gTabDef_skfa, "Skolefag"};
const Felt fAnfoMeda{&gTabDef_anfo, "meda_id"};
const Felt fAnfoLoebenr{&gTabDef_anfo, "Løbenummer"};
const Felt fMedaInit{&gTabDef_meda, "Initialer"};

// Texts of one plan row for its key.
struct RaekkeTekster {
    std::string akti, skfa, init, loebenr;
    char niveau = '\0';
};

RaekkeTekster Tekster(const PlanRaekke& r)
{
    RaekkeTekster t;
    if (const uint8_t* a = RecFra1(kAkti, r.Aktivitet)) t.akti = std::string(GetText(a, fAktiNavn));
    if (const uint8_t* f = RecFra1(kSkfa, r.Skolefag)) {
        t.skfa = std::string(GetText(f, fSkfaNavn));
        t.niveau = char(GetU8(f, fSkfaNiveau));
    }
    if (const uint8_t* an = RecFra1(kAnfo, r.Medarbejder1)) {
        t.loebenr = std::string(GetText(an, fAnfoLoebenr));
        if (const uint8_t* m = RecFra1(kMeda, GetU32(an, fAnfoMeda))) t.init = std::string(GetText(m, fMedaInit));
    }
    return t;
}

// A text in exactly w characters: cut, and blank-filled on the right (venstre) or the left.
void Tekst(std::string& key, const std::string& s, size_t w, bool venstre)
{
    const size_t n = std::min(s.size(), w);
    if (!venstre) key.append(w - n, ' ');
    key.append(s, 0, n);
    if (venstre) key.append(w - n, ' ');
}

// A number zero-filled to w digits (the low digits when it is longer).
void Tal(std::string& key, uint32_t v, size_t w)
{
    std::string s = std::to_string(v);
    if (s.size() > w) s.erase(0, s.size() - w);
    key.append(w - s.size(), '0');
    key += s;
}

void Ciffer(std::string& key, bool v) { key.push_back(v ? '1' : '0'); }

// Sorts Ens.ObjTab by the key of the row each entry names.
template <class Noegle>
void SorterRaekker(Plan* plan, Noegle noegle)
{
    const uint32_t n = plan->Ens.ObjTabAntal;
    if (!plan->Ens.ObjTab || !plan->GrundTab || n < 2) return;
    std::vector<std::string> keys(size_t(n) + 1);
    for (uint32_t i = 1; i <= n; ++i) keys[i] = noegle(plan->GrundTab[i], plan->ObjTypeTab[i]);
    uint32_t* tab = plan->Ens.ObjTab + 1;
    std::stable_sort(tab, tab + n, [&](uint32_t a, uint32_t b) {
        const std::string& ka = a <= n ? keys[a] : keys[0];
        const std::string& kb = b <= n ? keys[b] : keys[0];
        return ka.compare(kb) < 0;
    });
}

}  // namespace

void SortPlanRowsA(Plan* plan)
{
    SorterRaekker(plan, [](const PlanRaekke& r, uint32_t type) {
        const RaekkeTekster t = Tekster(r);
        std::string k;
        Ciffer(k, type >= 20);
        Tal(k, r.ffpg_id, 6);
        Tekst(k, t.akti, 13, true);
        Tal(k, type, 3);
        Ciffer(k, r.Skjult != 0);
        Tekst(k, t.skfa, 6, false);
        k.push_back(t.niveau);
        Tal(k, r.Dublet, 3);
        return k;
    });
}

void SortPlanRowsM(Plan* plan)
{
    SorterRaekker(plan, [](const PlanRaekke& r, uint32_t type) {
        const RaekkeTekster t = Tekster(r);
        std::string k;
        Tekst(k, t.init, 5, true);
        Tekst(k, t.loebenr, 4, true);
        Ciffer(k, r.IngenTal == 0);
        Ciffer(k, r.Skjult != 0);
        Tekst(k, t.skfa, 6, false);
        Tekst(k, t.akti, 13, true);
        Tal(k, type, 3);
        Tal(k, r.ffpg_id, 6);
        return k;
    });
}

void SortPlanRowsO(Plan* plan)
{
    SorterRaekker(plan, [](const PlanRaekke& r, uint32_t type) {
        const RaekkeTekster t = Tekster(r);
        std::string k;
        Tekst(k, t.akti, 13, true);
        Ciffer(k, r.IngenTal == 0);
        Ciffer(k, r.Skjult != 0);
        Tekst(k, t.init, 5, true);
        Tekst(k, t.loebenr, 4, false);
        Tekst(k, t.skfa, 6, true);
        Tal(k, type, 3);
        return k;
    });
}

void SortPlanRows(Plan* plan)
{
    if (!plan) return;
    switch (plan->View) {
    case 'A': SortPlanRowsA(plan); break;
    case 'M': SortPlanRowsM(plan); break;
    case 'O': SortPlanRowsO(plan); break;
    default: break;
    }
}

void SortPeriodeTab(const PlanPeriode* periods, uint32_t* list, size_t count)
{
    if (!periods || !list || count < 2) return;
    std::stable_sort(list, list + count,
                     [&](uint32_t a, uint32_t b) { return periods[a].Frauge < periods[b].Frauge; });
}
