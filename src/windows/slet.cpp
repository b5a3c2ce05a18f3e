// The deletion lists: counts, row states, marks and the old-object operations.
#include "windows/slet.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "kit/arrange.h"
#include "kit/switchfield.h"
#include "kit/wndlist.h"
#include "platform/messages.h"
#include "store/settingvalues.h"
#include "store/calcfields_rows.h"
#include "store/catalogue.h"
#include "store/events.h"
#include "store/format.h"
#include "store/globals.h"
#include "store/objekttal.h"
#include "store/period.h"
#include "store/predicates.h"
#include "store/sort.h"
#include "store/tabdata.h"
#include "store/tallies.h"

using calc::fAktiFra;
using calc::fAktiTil;
using calc::fAktiType;
using calc::fAnfoFra;
using calc::fAnfoTil;
using calc::fLokaFra;
using calc::fLokaTil;
using calc::fAktiNavn;
using calc::fAnfoMeda;
using calc::fMedaInit;

namespace {

const char kCaption[] = "Sletning";
const Felt fLokaNr{&gTabDef_loka, "Lokalenr"};

const Felt* TilFelt(char art)
{
    switch (art) {
    case 'K': return &fAktiTil;
    case 'M': return &fAnfoTil;
    case 'L': return &fLokaTil;
    default: return nullptr;
    }
}
const Felt* FraFelt(char art)
{
    switch (art) {
    case 'K': return &fAktiFra;
    case 'M': return &fAnfoFra;
    case 'L': return &fLokaFra;
    default: return nullptr;
    }
}

void SetGruppe(const Tabel& t, uint32_t rec, uint32_t g)
{
    if (uint8_t* p = GetRecGruppePtr(t.data, rec, t.def)) WrU32(p, g);
}

// The staff tallies follow the employments' statuses (only a live employment has one). Every
// tally is rebuilt with its events and postings: allocating alone would leave them zeroed.
void GenopbygMedTal() { RecalcAllTally(); }

// Marks one object; true when its status changed.
bool Marker(char art, uint32_t rec)
{
    const Tabel t = SletTabel(art);
    if (!t.data || rec == 0 || rec >= RecAntal(t)) return false;
    MarkRecDirty(rec, t.def, t.data);
    if (GetRecStatus(t.data, rec, t.def) != 10) return false;
    SetRecStatus(rec, t.def, t.data, 31);
    SetGruppe(t, rec, 1);
    return true;
}

bool ErGammel(const Tabel& t, const Felt& til, uint32_t rec)
{
    const uint8_t* r = RecOf(t, rec);
    return r && GetRecStatus(t.data, rec, t.def) == 10 && GetU32(r, til) < gFraDato;
}

} // namespace

Tabel SletTabel(char art)
{
    switch (art) {
    case 'K': return {&gTabDef_akti, &gTabData_akti};
    case 'M': return {&gTabDef_anfo, &gTabData_anfo};
    case 'L': return {&gTabDef_loka, &gTabData_loka};
    default: return {nullptr, nullptr};
    }
}

bool SletListed(uint8_t status) { return (status >= 10 && status <= 29) || (status >= 31 && status <= 39); }

uint32_t SletCountListed(const Tabel& t)
{
    uint32_t n = 0;
    for (uint32_t r = 1; r < RecAntal(t); ++r)
        if (SletListed(GetRecStatus(t.data, r, t.def))) ++n;
    return n;
}

void SletBuildObjTab(SletListe& l)
{
    const Tabel t = SletTabel(l.art);
    l.ObjTab.clear();
    for (uint32_t r = 1; r < RecAntal(t); ++r)
        if (SletListed(GetRecStatus(t.data, r, t.def))) l.ObjTab.push_back(r);
    SletSortByField(l, SwtGetSortField(kSletObjektSlot, l.art), false);
}

void SletSortByField(SletListe& l, int felt, bool faldende)
{
    const Tabel t = SletTabel(l.art);
    if (!t.def || l.ObjTab.size() < 2) return;
    if (felt > 200) {
        // A computed column: its text as the store's list sorts compute it.
        std::vector<uint32_t> liste(1, 0);
        liste.insert(liste.end(), l.ObjTab.begin(), l.ObjTab.end());
        SortRecsByFields(t.data, t.def, nullptr, liste.data(), uint32_t(l.ObjTab.size()), &felt, 1,
                         faldende ? kSortReverse : 0, 0);
        l.ObjTab.assign(liste.begin() + 1, liste.end());
        return;
    }
    std::vector<std::tuple<std::string, std::string, uint32_t>> v;
    v.reserve(l.ObjTab.size());
    for (uint32_t rec : l.ObjTab) {
        std::string k = felt > 0 && felt < t.def->AntalFelter ? FieldToText(t.def, t.data, rec, felt) : "";
        DanishSortChars(k.data(), k.size());
        v.emplace_back(k, SletSortNavn(l.art, rec), rec);
    }
    std::stable_sort(v.begin(), v.end());
    for (size_t i = 0; i < v.size(); ++i) l.ObjTab[i] = std::get<2>(v[i]);
    if (faldende) std::reverse(l.ObjTab.begin(), l.ObjTab.end());
}

void SletBuildRowState(SletListe& l)
{
    const Tabel t = SletTabel(l.art);
    const uint32_t n = RecAntal(t);
    for (auto* v : {&l.PostEgne, &l.PostEgneSlettet, &l.PostFremmede}) v->assign(n, 0);
    l.RaekkeTilstand.assign(n, SletRaekke{});
    // The counts are kept by the store as the week and month tables change: a list of every
    // object costs its objects, not a walk of every event and posting.
    ObjektTal tal;
    BegTalPrObjekt(l.art, n, tal);
    l.BegEgne.swap(tal.egne);
    l.BegEgneSlettet.swap(tal.egneSlettet);
    l.BegFremmede.swap(tal.fremmede);
    if (l.art == 'K' || l.art == 'M') {
        PostTalPrObjekt(l.art, n, tal);
        l.PostEgne.swap(tal.egne);
        l.PostEgneSlettet.swap(tal.egneSlettet);
        l.PostFremmede.swap(tal.fremmede);
    }
    for (uint32_t r = 1; r < n; ++r) {
        const uint8_t status = GetRecStatus(t.data, r, t.def);
        SletRaekke& rt = l.RaekkeTilstand[r];
        rt.tilstand = status == 31 ? kSletMarkeret : status >= 32 ? kSletSendt : kSletKan;
        if (l.BegEgne[r] || l.BegEgneSlettet[r] || l.PostEgne[r] || l.PostEgneSlettet[r])
            rt.tilstand = kSletEgne;
        rt.sendt = status >= 32 ? 1 : 0;
    }
}

bool SletObject(SletListe& l, int raekke, int kolonne, UiWnd self)
{
    if (gSuperKarv) {
        ShowMessage(kCaption, "Der kan ikke slettes rettigheder i et SuperKarvSkema", UiIcon::Warning);
        return false;
    }
    if (gSkemaLaast) {
        ShowMessage(kCaption, "Der kan ikke slettes rettigheder i et låst skema", UiIcon::Warning);
        return false;
    }
    if (kolonne != 1 || raekke < 1 || size_t(raekke) > l.ObjTab.size()) return false;
    const uint32_t rec = l.ObjTab[size_t(raekke) - 1];
    if (rec >= l.RaekkeTilstand.size()) return false;
    SletRaekke& rt = l.RaekkeTilstand[rec];
    const Tabel t = SletTabel(l.art);
    switch (rt.tilstand) {
    case kSletKan:
        SletMarkObject(l.art, rec);
        if (GetRecStatus(t.data, rec, t.def) != 31) return false;
        rt.tilstand = kSletMarkeret;
        break;
    case kSletMarkeret:
        rt.tilstand = kSletKan;
        SletUnmarkObject(l.art, rec);
        break;
    case kSletEgne:
        ShowMessage(kCaption,
                    "Kan ikke slettes - idet der findes egne poster og/eller egne begivenheder på objektet",
                    UiIcon::Warning);
        return false;
    default:
        ShowMessage(kCaption, "Kan ikke slettes - idet objektet allerede er sendt til sletning",
                    UiIcon::Warning);
        return false;
    }
    BroadcastWndMsg(UM_DATA_REBUILD, 0, 3, self);
    return true;
}

void SletMarkObject(char art, uint32_t rec)
{
    if (Marker(art, rec) && art == 'M') GenopbygMedTal();
}

void SletUnmarkObject(char art, uint32_t rec)
{
    const Tabel t = SletTabel(art);
    if (!t.data || rec == 0 || rec >= RecAntal(t)) return;
    MarkRecDirty(rec, t.def, t.data);
    SetRecStatus(rec, t.def, t.data, 10);
    uint32_t g = 1;
    if (art == 'K') {
        if (IsAktiStar(rec)) {
            g = 0x80000000u;
        } else {
            const std::string_view type = GetText(RecOf(t, rec), fAktiType);
            if (type == "HOLD") g = 6;
            else if (type == "IVAK") g = 18;
            else if (IsAktiOvak(rec)) g = 32;
            if (AktiHarUvfo(rec)) g += 8;
        }
    } else if (art == 'L') {
        if (IsLokaStar(rec)) g = 0x80000000u;
    } else if (art == 'M') {
        if (IsMedaStar(rec)) g = 0x80000000u;
    }
    SetGruppe(t, rec, g);
    if (art == 'M') GenopbygMedTal();
}

long CountOldObjects(char art)
{
    const Tabel t = SletTabel(art);
    const Felt* til = TilFelt(art);
    if (!t.data || !til) return 0;
    long n = 0;
    for (uint32_t r = 1; r < RecAntal(t); ++r)
        if (ErGammel(t, *til, r)) ++n;
    return n;
}

void DeleteOldObjects(char art)
{
    const Tabel t = SletTabel(art);
    const Felt* til = TilFelt(art);
    if (!t.data || !til) return;
    bool medarbejder = false;
    for (uint32_t r = 1; r < RecAntal(t); ++r)
        if (ErGammel(t, *til, r) && Marker(art, r) && art == 'M') medarbejder = true;
    if (medarbejder) GenopbygMedTal();
    BroadcastWndMsg(UM_DATA_REBUILD, 0, 3, nullptr);
}

int SletObjektPeriodePosition(char art, uint32_t rec)
{
    const Tabel t = SletTabel(art);
    const Felt* fra = FraFelt(art);
    const Felt* til = TilFelt(art);
    const uint8_t* r = t.data && fra && til && rec ? RecOf(t, rec) : nullptr;
    return r ? SletPeriodePosition(GetU32(r, *fra), GetU32(r, *til)) : 200;
}

int SletPeriodePosition(uint32_t fra, uint32_t til)
{
    if (fra > til) return 200;
    if (til < gFraDato) return 100;
    if (fra > gTilDato) return 190;
    if (fra < gFraDato) return til <= gTilDato ? 110 : 120;
    return til <= gTilDato ? 150 : 160;
}

std::string SletSortNavn(char art, uint32_t rec)
{
    const uint8_t* r = nullptr;
    const Felt* f = nullptr;
    if (art == 'K') {
        r = RecFra1(SletTabel('K'), rec);
        f = &fAktiNavn;
    } else if (art == 'L') {
        r = RecFra1(SletTabel('L'), rec);
        f = &fLokaNr;
    } else if (art == 'M') {
        if (const uint8_t* a = RecFra1(SletTabel('M'), rec))
            r = RecFra1({&gTabDef_meda, &gTabData_meda}, GetU32(a, fAnfoMeda));
        f = &fMedaInit;
    }
    if (!r) return {};
    std::string navn(GetText(r, *f));
    DanishSortChars(navn.data(), navn.size());
    return navn;
}

uint32_t SletSortNoegle(const SletListe& l, int n, uint32_t rec)
{
    const std::vector<uint32_t>* taellere[] = {&l.BegEgne, &l.BegEgneSlettet, &l.BegFremmede,
                                               &l.PostEgne, &l.PostEgneSlettet, &l.PostFremmede};
    const int antal = l.art == 'L' ? 3 : 6;
    if (n >= 0 && n < antal) {
        const std::vector<uint32_t>& v = *taellere[n];
        return rec < v.size() ? v[rec] : 0;
    }
    if (n == antal) return uint32_t(SletObjektPeriodePosition(l.art, rec));
    return 0;
}

namespace {

// Sorts the list by a key, equal keys by name; stable so that equal names keep their order.
template <class Key>
void SorterListe(SletListe& l, Key noegle)
{
    std::vector<std::tuple<uint32_t, std::string, uint32_t>> v;
    v.reserve(l.ObjTab.size());
    for (uint32_t rec : l.ObjTab) v.emplace_back(noegle(rec), SletSortNavn(l.art, rec), rec);
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) {
        return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });
    for (size_t i = 0; i < v.size(); ++i) l.ObjTab[i] = std::get<2>(v[i]);
}

} // namespace

void SletSortByCount(SletListe& l, int n)
{
    SorterListe(l, [&](uint32_t rec) { return SletSortNoegle(l, n, rec); });
}

void SletSortByState(SletListe& l, int kolonne)
{
    // Marked, sent, deletable, own data.
    static const uint32_t kOrden[4] = {2, 3, 0, 1};
    SorterListe(l, [&](uint32_t rec) -> uint32_t {
        const SletRaekke rt = rec < l.RaekkeTilstand.size() ? l.RaekkeTilstand[rec] : SletRaekke{};
        if (kolonne == 2) return rt.sendt ? 0 : 1;
        return rt.tilstand < 4 ? kOrden[rt.tilstand] : 4;
    });
}

int ClampListWidth(int tilstandBredde, int tilRaadighed, int raekkehovedBredde)
{
    const int b = raekkehovedBredde + gKitMetrics.cxVScroll + 2 * (gKitMetrics.cxFrame + tilstandBredde) + 7;
    if (b >= tilRaadighed) return tilRaadighed;
    return std::max(b, 150);
}

int SletPrefHeight(const Tabel& t, int tilRaadighed)
{
    const long h = 12L * long(SletCountListed(t)) + 2 * gKitMetrics.cyFrame + gKitMetrics.cyHScroll +
                   gKitMetrics.cyCaption + 21;
    if (h >= tilRaadighed) return tilRaadighed;
    return std::max(int(h), 100);
}

void InstallSletServices(ObjectWindowServices& s)
{
    s.CountOldObjects = CountOldObjects;
    s.DeleteOldObjects = DeleteOldObjects;
}
