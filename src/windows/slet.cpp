// The deletion lists: counts, row states, marks and the old-object operations.
#include "windows/slet.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string_view>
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
#include "store/tabchanges.h"
#include "store/tablehandles.h"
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

namespace {

using SletDel32 = std::shared_ptr<std::vector<uint32_t>>;

// What a kind's kept state was made from: while all of it is as it was, the state is true.
struct SletStempel {
    const TabData* data = nullptr;
    const uint8_t* pbTab = nullptr;
    uint32_t antal = 0, alloc = 0;
    const uint8_t* medaTab = nullptr;
    uint32_t medaAntal = 0;
    uint64_t aendringer = 0, uger = 0, tal = 0;
    int insNr = 0;
    uint32_t fra = 0, til = 0, foersteAar = 0;
    int antalUger = 0, antalMdr = 0;

    auto Felter() const
    {
        return std::tie(data, pbTab, antal, alloc, medaTab, medaAntal, aendringer, uger, tal, insNr, fra, til,
                        foersteAar, antalUger, antalMdr);
    }
    bool operator==(const SletStempel& o) const { return Felter() == o.Felter(); }
};

SletStempel SletStempelNu(char art, const Tabel& t)
{
    SletStempel s;
    s.data = t.data;
    s.pbTab = t.data ? t.data->pbTab : nullptr;
    s.antal = RecAntal(t);
    s.alloc = t.data ? t.data->AllocAntal : 0;
    if (art == 'M') {
        s.medaTab = gTabData_meda.pbTab;
        s.medaAntal = RecAntal(kMeda);
    }
    s.aendringer = TabChangeCount();
    s.uger = WeekTabChangeCount();
    s.tal = ObjektTalSumAendringer();
    s.insNr = gInsNr;
    s.fra = gFraDato;
    s.til = gTilDato;
    s.foersteAar = gFoersteAar;
    s.antalUger = gAntalUger;
    s.antalMdr = gAntalMdr;
    return s;
}

// The bytes a record's name key is made from: the name field (an employment: its staff
// record's initials, with the staff record's number in `meda`).
struct SletNavnKilde {
    std::string_view bytes;
    uint32_t meda = 0;
};

SletNavnKilde SletNavnKildeAf(char art, const Tabel& t, uint32_t rec)
{
    SletNavnKilde k;
    const uint8_t* r = nullptr;
    const Felt* f = nullptr;
    if (art == 'K' || art == 'L') {
        r = RecFra1(t, rec);
        f = art == 'K' ? &fAktiNavn : &fLokaNr;
    } else if (art == 'M') {
        if (const uint8_t* a = RecFra1(t, rec)) {
            k.meda = GetU32(a, fAnfoMeda);
            r = RecFra1(kMeda, k.meda);
        }
        f = &fMedaInit;
    }
    if (r) k.bytes = std::string_view(reinterpret_cast<const char*>(r) + f->Offset(), size_t(f->Bredde()));
    return k;
}

// The bytes of a stored field (every element), empty for a record that does not exist.
std::string_view SletFeltBytes(const Tabel& t, uint32_t rec, int felt)
{
    const uint8_t* r = RecOf(t, rec);
    if (!r) return {};
    const FieldDef& f = t.def->Felt[felt];
    return std::string_view(reinterpret_cast<const char*>(r) + f.Offset, size_t(f.Bredde) * size_t(f.Antal ? f.Antal : 1));
}

// A stored field's sort key: its text in Danish letter order.
std::string SletFeltNoegle(const Tabel& t, uint32_t rec, int felt)
{
    std::string k = FieldToText(t.def, t.data, rec, felt);
    DanishSortChars(k.data(), k.size());
    return k;
}

// The order by one stored field, with the key of every listed record and the bytes it was made
// from. A reference field's text comes from another table: its keys are made again whenever
// the kind's state is brought up to date.
struct SletFeltOrden {
    std::vector<std::string> bytes, noegle;  // by record number; empty for an unlisted record
    SletDel32 orden;                             // null: to be sorted again
    bool reference = false;
};

// The kept state of one kind.
struct SletGemt {
    bool sat = false;
    SletStempel stempel;
    uint64_t udgave = 0;               // moves when the listed records or their names changed
    std::vector<uint8_t> status;       // by record number
    std::vector<std::string> navnBytes, navn;   // by record number: the name's bytes and key
    std::vector<uint32_t> navnMeda;
    std::vector<uint32_t> navnRang;    // by record number: rank by name, equal names equal rank
    SletDel32 navnOrden;                   // listed, by name, equal names by record number
    std::map<int, SletFeltOrden> felter;
    SletDel32 tal[6];                      // BegEgne ... PostFremmede
    std::shared_ptr<std::vector<SletRaekke>> tilstand;
};

// The kept lists of the three kinds under their lock, and how often they were replaced.
struct SletHukommelse {
    std::mutex Laas;
    SletGemt Gemt[3];
    uint64_t Udgaver = 0;
};
SletHukommelse gSletHukommelse;
std::mutex& gSletLaas = gSletHukommelse.Laas;
SletGemt (&gSletGemt)[3] = gSletHukommelse.Gemt;
uint64_t& gSletUdgaver = gSletHukommelse.Udgaver;

int SletGemtIndeks(char art) { return art == 'K' ? 0 : art == 'M' ? 1 : art == 'L' ? 2 : -1; }

// Shares v when it differs from what p holds.
template <class T>
void DelHvisAendret(std::shared_ptr<std::vector<T>>& p, std::vector<T>& v)
{
    if (!p || *p != v) p = std::make_shared<std::vector<T>>(std::move(v));
}

void SletSorterFelt(const SletGemt& g, SletFeltOrden& fo)
{
    auto o = std::make_shared<std::vector<uint32_t>>(g.navnOrden->begin(), g.navnOrden->end());
    std::sort(o->begin(), o->end(), [&](uint32_t a, uint32_t b) {
        const int c = fo.noegle[a].compare(fo.noegle[b]);
        if (c != 0) return c < 0;
        return std::tie(g.navnRang[a], a) < std::tie(g.navnRang[b], b);
    });
    fo.orden = std::move(o);
}

// Brings the records' part of g up to the table as it is: the listed records, their name keys
// (made again only for a record whose name bytes changed) and the kept field keys.
void SletOpdaterPoster(char art, const Tabel& t, SletGemt& g)
{
    const uint32_t n = RecAntal(t);
    const uint32_t gammel = uint32_t(g.status.size());
    bool aendret = !g.navnOrden;
    for (uint32_t r = n; r < gammel; ++r)
        if (SletListed(g.status[r])) aendret = true;
    g.status.resize(n, 0);
    g.navnBytes.resize(n);
    g.navn.resize(n);
    g.navnMeda.resize(n, 0);
    for (uint32_t r = 1; r < n; ++r) {
        const uint8_t st = GetRecStatus(t.data, r, t.def);
        const bool var = r < gammel && SletListed(g.status[r]);
        g.status[r] = st;
        if (!SletListed(st)) {
            if (var) {
                aendret = true;
                g.navnBytes[r].clear();
                g.navn[r].clear();
            }
            continue;
        }
        const SletNavnKilde k = SletNavnKildeAf(art, t, r);
        if (var && k.meda == g.navnMeda[r] && k.bytes == g.navnBytes[r]) continue;
        g.navnBytes[r].assign(k.bytes);
        g.navnMeda[r] = k.meda;
        std::string navn = SletSortNavn(art, r);
        if (!var || navn != g.navn[r]) aendret = true;
        g.navn[r] = std::move(navn);
    }
    if (aendret) {
        auto o = std::make_shared<std::vector<uint32_t>>();
        for (uint32_t r = 1; r < n; ++r)
            if (SletListed(g.status[r])) o->push_back(r);
        std::sort(o->begin(), o->end(), [&](uint32_t a, uint32_t b) {
            const int c = g.navn[a].compare(g.navn[b]);
            return c != 0 ? c < 0 : a < b;
        });
        g.navnRang.assign(n, 0);
        uint32_t rang = 0;
        for (size_t i = 0; i < o->size(); ++i) {
            if (i > 0 && g.navn[(*o)[i]] != g.navn[(*o)[i - 1]]) ++rang;
            g.navnRang[(*o)[i]] = rang;
        }
        g.navnOrden = std::move(o);
        g.udgave = ++gSletUdgaver;
    }
    for (auto it = g.felter.begin(); it != g.felter.end();) {
        SletFeltOrden& fo = it->second;
        if (fo.reference) {
            it = g.felter.erase(it);
            continue;
        }
        fo.bytes.resize(n);
        fo.noegle.resize(n);
        if (aendret) fo.orden.reset();
        for (uint32_t r = 1; r < n; ++r) {
            if (!SletListed(g.status[r])) {
                fo.bytes[r].clear();
                fo.noegle[r].clear();
                continue;
            }
            const std::string_view b = SletFeltBytes(t, r, it->first);
            if (!fo.bytes[r].empty() && b == fo.bytes[r]) continue;
            fo.bytes[r].assign(b);
            std::string k = SletFeltNoegle(t, r, it->first);
            if (k != fo.noegle[r]) fo.orden.reset();
            fo.noegle[r] = std::move(k);
        }
        ++it;
    }
}

// The kept state of a kind brought up to date; null for a letter without a table. The caller
// holds gSletLaas.
SletGemt* SletOpdater(char art)
{
    const int i = SletGemtIndeks(art);
    const Tabel t = SletTabel(art);
    if (i < 0 || !t.def) return nullptr;
    SletGemt& g = gSletGemt[i];
    // Taken before the tables are read: a change while they are read moves it.
    const SletStempel s = SletStempelNu(art, t);
    if (g.sat && g.stempel == s) return &g;
    const uint32_t n = RecAntal(t);
    ObjektTal tal;
    BegTalPrObjekt(art, n, tal);
    DelHvisAendret(g.tal[0], tal.egne);
    DelHvisAendret(g.tal[1], tal.egneSlettet);
    DelHvisAendret(g.tal[2], tal.fremmede);
    if (art == 'K' || art == 'M') {
        PostTalPrObjekt(art, n, tal);
    } else {
        for (auto* v : {&tal.egne, &tal.egneSlettet, &tal.fremmede}) v->assign(n, 0);
    }
    DelHvisAendret(g.tal[3], tal.egne);
    DelHvisAendret(g.tal[4], tal.egneSlettet);
    DelHvisAendret(g.tal[5], tal.fremmede);
    SletOpdaterPoster(art, t, g);
    std::vector<SletRaekke> tilstand(n);
    const auto& begEgne = *g.tal[0];
    const auto& begSlettet = *g.tal[1];
    const auto& postEgne = *g.tal[3];
    const auto& postSlettet = *g.tal[4];
    for (uint32_t r = 1; r < n; ++r) {
        const uint8_t status = g.status[r];
        SletRaekke& rt = tilstand[r];
        rt.tilstand = status == 31 ? kSletMarkeret : status >= 32 ? kSletSendt : kSletKan;
        if (begEgne[r] || begSlettet[r] || postEgne[r] || postSlettet[r]) rt.tilstand = kSletEgne;
        rt.sendt = status >= 32 ? 1 : 0;
    }
    DelHvisAendret(g.tilstand, tilstand);
    g.stempel = s;
    g.sat = true;
    return &g;
}

// The order of the listed records by a stored field (0 or past the table: by name), made at
// its first use and kept with g.
SletDel32 SletOrden(SletGemt& g, const Tabel& t, int felt)
{
    if (felt <= 0 || felt >= t.def->AntalFelter) return g.navnOrden;
    auto [it, ny] = g.felter.try_emplace(felt);
    SletFeltOrden& fo = it->second;
    if (ny) {
        // A few sorts are kept; more are made afresh.
        if (g.felter.size() > 8) {
            for (auto j = g.felter.begin(); j != g.felter.end();) j = j->first == felt ? std::next(j) : g.felter.erase(j);
        }
        const uint32_t n = uint32_t(g.status.size());
        fo.reference = IsReferenceCode(t.def->Felt[felt].Ref);
        fo.bytes.resize(n);
        fo.noegle.resize(n);
        for (uint32_t r : *g.navnOrden) {
            fo.bytes[r].assign(SletFeltBytes(t, r, felt));
            fo.noegle[r] = SletFeltNoegle(t, r, felt);
        }
    }
    if (!fo.orden) SletSorterFelt(g, fo);
    return fo.orden;
}

// The list sorted by the text of a stored field, each key made afresh: a list whose records
// are no longer those kept.
void SletSorterFrisk(SletListe& l, const Tabel& t, int felt, bool faldende)
{
    std::vector<std::tuple<std::string, std::string, uint32_t>> v;
    v.reserve(l.ObjTab.size());
    for (uint32_t rec : l.ObjTab) {
        std::string k = felt > 0 && felt < t.def->AntalFelter ? SletFeltNoegle(t, rec, felt) : "";
        v.emplace_back(k, SletSortNavn(l.art, rec), rec);
    }
    std::stable_sort(v.begin(), v.end());
    std::vector<uint32_t> orden(v.size());
    for (size_t i = 0; i < v.size(); ++i) orden[i] = std::get<2>(v[i]);
    if (faldende) std::reverse(orden.begin(), orden.end());
    l.ObjTab = std::move(orden);
}

} // namespace

void SletForget()
{
    const std::lock_guard<std::mutex> laas(gSletLaas);
    for (SletGemt& g : gSletGemt) g = SletGemt{};
}

void SletBuildObjTab(SletListe& l)
{
    const int felt = SwtGetSortField(kSletObjektSlot, l.art);
    const Tabel t = SletTabel(l.art);
    std::vector<uint32_t> listede;
    {
        const std::lock_guard<std::mutex> laas(gSletLaas);
        SletGemt* g = SletOpdater(l.art);
        if (!g) {
            l.ObjTab = std::vector<uint32_t>{};
            l.Udgave = 0;
            return;
        }
        l.Udgave = g->udgave;
        if (felt <= 200) {
            l.ObjTab = SletDel<uint32_t>(SletOrden(*g, t, felt));
            return;
        }
        for (uint32_t r = 1; r < g->status.size(); ++r)
            if (SletListed(g->status[r])) listede.push_back(r);
    }
    l.ObjTab = std::move(listede);
    SletSortByField(l, felt, false);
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
        l.ObjTab = std::vector<uint32_t>(liste.begin() + 1, liste.end());
        return;
    }
    {
        const std::lock_guard<std::mutex> laas(gSletLaas);
        SletGemt* g = SletOpdater(l.art);
        if (g && l.Udgave == g->udgave) {
            SletDel32 o = SletOrden(*g, t, felt);
            if (faldende) l.ObjTab = std::vector<uint32_t>(o->rbegin(), o->rend());
            else l.ObjTab = SletDel<uint32_t>(std::move(o));
            return;
        }
    }
    SletSorterFrisk(l, t, felt, faldende);
}

void SletBuildRowState(SletListe& l)
{
    const std::lock_guard<std::mutex> laas(gSletLaas);
    SletGemt* g = SletOpdater(l.art);
    if (!g) {
        l.RaekkeTilstand = std::vector<SletRaekke>{};
        for (auto* v : {&l.BegEgne, &l.BegEgneSlettet, &l.BegFremmede, &l.PostEgne, &l.PostEgneSlettet,
                        &l.PostFremmede})
            *v = std::vector<uint32_t>{};
        return;
    }
    // The counts are kept by the store as the week and month tables change, and the row states
    // with them here: a list of every object shares them.
    SletDel<uint32_t>* del[6] = {&l.BegEgne, &l.BegEgneSlettet, &l.BegFremmede,
                                 &l.PostEgne, &l.PostEgneSlettet, &l.PostFremmede};
    for (int i = 0; i < 6; ++i) *del[i] = SletDel<uint32_t>(g->tal[i]);
    l.RaekkeTilstand = SletDel<SletRaekke>(g->tilstand);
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
    const Tabel t = SletTabel(l.art);
    switch (l.RaekkeTilstand[rec].tilstand) {
    case kSletKan:
        SletMarkObject(l.art, rec);
        if (GetRecStatus(t.data, rec, t.def) != 31) return false;
        l.RaekkeTilstand.Skriv()[rec].tilstand = kSletMarkeret;
        break;
    case kSletMarkeret:
        l.RaekkeTilstand.Skriv()[rec].tilstand = kSletKan;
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
            r = RecFra1(kMeda, GetU32(a, fAnfoMeda));
        f = &fMedaInit;
    }
    if (!r) return {};
    std::string navn(GetText(r, *f));
    DanishSortChars(navn.data(), navn.size());
    return navn;
}

uint32_t SletSortNoegle(const SletListe& l, int n, uint32_t rec)
{
    const SletDel<uint32_t>* taellere[] = {&l.BegEgne, &l.BegEgneSlettet, &l.BegFremmede,
                                           &l.PostEgne, &l.PostEgneSlettet, &l.PostFremmede};
    const int antal = l.art == 'L' ? 3 : 6;
    if (n >= 0 && n < antal) {
        const SletDel<uint32_t>& v = *taellere[n];
        return rec < v.size() ? v[rec] : 0;
    }
    if (n == antal) return uint32_t(SletObjektPeriodePosition(l.art, rec));
    return 0;
}

namespace {

// Sorts the list by a key, equal keys by name; stable so that equal names keep their order.
// A list of the kept records compares the kept ranks by name, any other list the names.
template <class Key>
void SorterListe(SletListe& l, Key noegle)
{
    std::vector<uint32_t> rang;
    {
        const std::lock_guard<std::mutex> laas(gSletLaas);
        const SletGemt* g = SletOpdater(l.art);
        if (g && l.Udgave == g->udgave) {
            rang.reserve(l.ObjTab.size());
            for (uint32_t rec : l.ObjTab) rang.push_back(rec < g->navnRang.size() ? g->navnRang[rec] : 0);
        }
    }
    std::vector<uint32_t> orden(l.ObjTab.size());
    if (!l.ObjTab.empty() && rang.size() == l.ObjTab.size()) {
        std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> v;
        v.reserve(l.ObjTab.size());
        for (size_t i = 0; i < l.ObjTab.size(); ++i) v.emplace_back(noegle(l.ObjTab[i]), rang[i], l.ObjTab[i]);
        std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) {
            return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
        });
        for (size_t i = 0; i < v.size(); ++i) orden[i] = std::get<2>(v[i]);
    } else {
        std::vector<std::tuple<uint32_t, std::string, uint32_t>> v;
        v.reserve(l.ObjTab.size());
        for (uint32_t rec : l.ObjTab) v.emplace_back(noegle(rec), SletSortNavn(l.art, rec), rec);
        std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) {
            return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
        });
        for (size_t i = 0; i < v.size(); ++i) orden[i] = std::get<2>(v[i]);
    }
    l.ObjTab = std::move(orden);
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
