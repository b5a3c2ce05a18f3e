#include "store/postindex.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "store/eventrows.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/objekttal.h"

namespace {

struct ParSum {
    int64_t timer = 0;
    uint32_t antal = 0;
    std::vector<std::pair<uint32_t, uint32_t>> datoer;  // (date, live postings), at most one a date
};

struct Maaned {
    bool bygget = false;
    bool indeks = false;   // a month of the index (not a fresh reading to compare with)
    std::unordered_map<uint64_t, ParSum> par;
    std::unordered_map<uint32_t, std::vector<uint32_t>> raekker;  // employment -> rows, ascending
    // The postings in use by object, (kind << 32 | record) -> count per class (ObjektTalKlasse);
    // kind 0 activity, 1 employment.
    std::unordered_map<uint64_t, std::array<uint32_t, 3>> objekter;
};

constexpr int kPladser = kMaxPeriodeAar * kMdrPrAar;

struct PostIndeksTilstand {
    // The index only reads rows while it holds its own mutex and takes no other lock in it.
    std::mutex Mutex;
    // A month's slot is made the first time its table is looked up: most of the hundred
    // years' slots are never used, and the program starts without making them.
    std::unique_ptr<Maaned> Maaneder[kPladser];
    // The postings in use of every built month by object (the sum of their `objekter`),
    // counted for the own installation ObjektEgen.
    ObjektTalSum ObjektSum[2];
    uint8_t ObjektEgen = 0;
};
PostIndeksTilstand gPostIndeksTilstand;
std::mutex& gIndeksMutex = gPostIndeksTilstand.Mutex;
std::unique_ptr<Maaned> (&gMaaneder)[kPladser] = gPostIndeksTilstand.Maaneder;
ObjektTalSum (&gObjektSum)[2] = gPostIndeksTilstand.ObjektSum;
uint8_t& gObjektEgen = gPostIndeksTilstand.ObjektEgen;

uint64_t Noegle(uint32_t akti, uint32_t anfo) { return (uint64_t(akti) << 32) | anfo; }

bool Levende(const TimoakRec& p) { return (p.Status & kSyncIBrug) && !(p.Status & kSyncSlettet); }

// The place of a table of the store, -1 for any other.
int Plads(const TabData* md)
{
    const TabData* base = &TimoakMndTab[0][0];
    const std::less<const TabData*> foer;
    if (!md || foer(md, base) || !foer(md, base + kPladser)) return -1;
    return int(md - base);
}

void Tael(Maaned& m, const TimoakRec& p, int fortegn)
{
    if (!Levende(p)) return;
    // The row is packed: its fields are copied out before use.
    const uint32_t akti = p.akti_id, anfo = p.anfo_id, dato = p.Dato;
    const int32_t timer = p.Timer;
    const uint64_t k = Noegle(akti, anfo);
    ParSum& s = m.par[k];
    s.timer += int64_t(fortegn) * timer;
    s.antal = uint32_t(int64_t(s.antal) + fortegn);
    auto it = std::find_if(s.datoer.begin(), s.datoer.end(), [&](const auto& d) { return d.first == dato; });
    if (it == s.datoer.end()) it = s.datoer.insert(s.datoer.end(), {dato, 0u});
    it->second = uint32_t(int64_t(it->second) + fortegn);
    if (it->second == 0) s.datoer.erase(it);
    if (s.antal == 0) m.par.erase(k);
}

// Whether m is a month of the index (not a fresh reading to compare with).
bool ErIndeks(const Maaned& m) { return m.indeks; }

// The month at plads of the index, made when new.
Maaned& MaanedPaa(int plads)
{
    std::unique_ptr<Maaned>& m = gMaaneder[plads];
    if (!m) {
        m = std::make_unique<Maaned>();
        m->indeks = true;
    }
    return *m;
}

// Whether the month at plads of the index is built.
bool ErBygget(int plads) { return gMaaneder[plads] && gMaaneder[plads]->bygget; }

void Glem(Maaned& m);

// Forgets every month of the index that was made.
void GlemAlle()
{
    for (std::unique_ptr<Maaned>& m : gMaaneder)
        if (m) Glem(*m);
}

void TaelObjekt(Maaned& m, uint32_t art, uint32_t ref, int klasse, int fortegn)
{
    if (ref == 0) return;
    const uint64_t k = uint64_t(art) << 32 | ref;
    auto it = m.objekter.find(k);
    if (it == m.objekter.end()) {
        if (fortegn < 0) return;
        it = m.objekter.emplace(k, std::array<uint32_t, 3>{0, 0, 0}).first;
    }
    it->second[size_t(klasse)] = uint32_t(int64_t(it->second[size_t(klasse)]) + fortegn);
    if (it->second == std::array<uint32_t, 3>{0, 0, 0}) m.objekter.erase(it);
    if (ErIndeks(m)) gObjektSum[art].Laeg(ref, klasse, fortegn);
}

// Row r, as p holds it, counted in (fortegn 1) or out (-1).
void TaelRaekke(Maaned& m, const TimoakRec& p, uint32_t r, int fortegn)
{
    Tael(m, p, fortegn);
    const int klasse = ObjektTalKlasse(p.Ejer, p.Status, gObjektEgen);
    if (klasse >= 0) {
        TaelObjekt(m, 0, p.akti_id, klasse, fortegn);
        TaelObjekt(m, 1, p.anfo_id, klasse, fortegn);
    }
    const uint32_t anfo = p.anfo_id;
    if (anfo == 0) return;
    std::vector<uint32_t>& v = m.raekker[anfo];
    const auto it = std::lower_bound(v.begin(), v.end(), r);
    const bool findes = it != v.end() && *it == r;
    if (fortegn > 0 && !findes) v.insert(it, r);
    if (fortegn < 0 && findes) v.erase(it);
    if (v.empty()) m.raekker.erase(anfo);
}

void Glem(Maaned& m)
{
    for (const auto& [k, a] : m.objekter)
        for (int klasse = 0; klasse < 3; ++klasse)
            if (ErIndeks(m)) gObjektSum[k >> 32].Laeg(uint32_t(k), klasse, -int64_t(a[size_t(klasse)]));
    m.objekter.clear();
    m.par.clear();
    m.raekker.clear();
    m.bygget = false;
}

void Byg(Maaned& m, const TabData* md)
{
    Glem(m);
    TimoakRec p;
    for (uint32_t r = 1; LaesTimoakRow(md, r, &p); ++r) TaelRaekke(m, p, r, 1);
    m.bygget = true;
}

// The built index of a table of the store.
const Maaned& Bygget(int plads, const TabData* md)
{
    Maaned& m = MaanedPaa(plads);
    if (!m.bygget) Byg(m, md);
    return m;
}

const ParSum* Find(const Maaned& m, uint32_t akti, uint32_t anfo)
{
    const auto it = m.par.find(Noegle(akti, anfo));
    return it == m.par.end() ? nullptr : &it->second;
}

bool Ens(const Maaned& a, const Maaned& b)
{
    if (a.par.size() != b.par.size() || a.raekker != b.raekker || a.objekter != b.objekter) return false;
    for (const auto& [k, s] : a.par) {
        const auto it = b.par.find(k);
        if (it == b.par.end() || it->second.timer != s.timer || it->second.antal != s.antal) return false;
        auto x = s.datoer, y = it->second.datoer;
        std::sort(x.begin(), x.end());
        std::sort(y.begin(), y.end());
        if (x != y) return false;
    }
    return true;
}

}  // namespace

PostTimerSum PostIndexSum(const TabData* md, uint32_t akti, uint32_t anfo)
{
    PostTimerSum sum;
    const int plads = Plads(md);
    if (plads < 0) {
        TimoakRec p;
        for (uint32_t r = 1; md && LaesTimoakRow(md, r, &p); ++r)
            if (Levende(p) && p.akti_id == akti && p.anfo_id == anfo) {
                sum.timer += p.Timer;
                ++sum.antal;
            }
        return sum;
    }
    std::lock_guard<std::mutex> laas(gIndeksMutex);
    if (const ParSum* s = Find(Bygget(plads, md), akti, anfo)) {
        sum.timer = s->timer;
        sum.antal = s->antal;
    }
    return sum;
}

uint32_t PostIndexAntalPaaDato(const TabData* md, uint32_t akti, uint32_t anfo, uint32_t dato)
{
    const int plads = Plads(md);
    if (plads < 0) {
        uint32_t antal = 0;
        TimoakRec p;
        for (uint32_t r = 1; md && LaesTimoakRow(md, r, &p); ++r)
            if (Levende(p) && p.akti_id == akti && p.anfo_id == anfo && p.Dato == dato) ++antal;
        return antal;
    }
    std::lock_guard<std::mutex> laas(gIndeksMutex);
    const ParSum* s = Find(Bygget(plads, md), akti, anfo);
    if (!s) return 0;
    for (const auto& [d, n] : s->datoer)
        if (d == dato) return n;
    return 0;
}

std::vector<uint32_t> PostIndexRaekker(const TabData* md, uint32_t anfo)
{
    std::vector<uint32_t> v;
    const int plads = Plads(md);
    if (plads < 0) {
        TimoakRec p;
        for (uint32_t r = 1; md && anfo && LaesTimoakRow(md, r, &p); ++r)
            if (p.anfo_id == anfo) v.push_back(r);
        return v;
    }
    std::lock_guard<std::mutex> laas(gIndeksMutex);
    const Maaned& m = Bygget(plads, md);
    if (const auto it = m.raekker.find(anfo); it != m.raekker.end()) v = it->second;
    return v;
}

void PostIndexGlem(const TabData* md)
{
    const int plads = Plads(md);
    if (plads < 0) return;
    std::lock_guard<std::mutex> laas(gIndeksMutex);
    if (gMaaneder[plads]) Glem(*gMaaneder[plads]);
}

void PostIndexGlemAlle()
{
    std::lock_guard<std::mutex> laas(gIndeksMutex);
    GlemAlle();
}

bool PostIndexStemmer()
{
    std::lock_guard<std::mutex> laas(gIndeksMutex);
    ObjektTalSum sum[2];
    for (int i = 0; i < kPladser; ++i) {
        if (!ErBygget(i)) continue;
        Maaned frisk;
        Byg(frisk, &TimoakMndTab[0][0] + i);
        if (!Ens(*gMaaneder[i], frisk)) return false;
        for (const auto& [k, a] : frisk.objekter)
            for (int klasse = 0; klasse < 3; ++klasse) sum[k >> 32].Laeg(uint32_t(k), klasse, a[size_t(klasse)]);
    }
    return sum[0] == gObjektSum[0] && sum[1] == gObjektSum[1];
}

void PostIndexObjektTal(const std::vector<const TabData*>& maaneder, char art, uint32_t n, ObjektTal& ud)
{
    const int a = art == 'K' ? 0 : art == 'M' ? 1 : -1;
    ObjektTalSum udenfor;  // the postings of month tables outside the store, read row by row
    std::lock_guard<std::mutex> laas(gIndeksMutex);
    const uint8_t egen = uint8_t(gInsNr & 0xFF);
    if (egen != gObjektEgen) {
        // The classes were counted for another installation: every month is read again.
        GlemAlle();
        gObjektEgen = egen;
    }
    bool med[kPladser] = {};
    for (const TabData* md : maaneder) {
        const int plads = Plads(md);
        if (plads >= 0) {
            med[plads] = true;
            continue;
        }
        TimoakRec p;
        for (uint32_t r = 1; a >= 0 && md && LaesTimoakRow(md, r, &p); ++r)
            udenfor.Laeg(a == 0 ? p.akti_id : p.anfo_id, ObjektTalKlasse(p.Ejer, p.Status, egen), 1);
    }
    // The sum holds the built months: a month outside the list is forgotten (read again at its
    // next look-up), a month in it built.
    for (int i = 0; i < kPladser; ++i) {
        if (!med[i] && ErBygget(i)) Glem(*gMaaneder[i]);
        if (med[i]) Bygget(i, &TimoakMndTab[0][0] + i);
    }
    if (a < 0) return ObjektTalSum{}.Kopier(n, ud);
    gObjektSum[a].Kopier(n, ud);
    if (udenfor.spredt.empty() && std::all_of(std::begin(udenfor.tal), std::end(udenfor.tal),
                                              [](const auto& v) { return v.empty(); }))
        return;
    ObjektTal ekstra;
    udenfor.Kopier(n, ekstra);
    for (uint32_t r = 1; r < n; ++r) {
        ud.egne[r] += ekstra.egne[r];
        ud.egneSlettet[r] += ekstra.egneSlettet[r];
        ud.fremmede[r] += ekstra.fremmede[r];
    }
}

PostRaekkeAendring::PostRaekkeAendring(const TabData* md, uint32_t r) : md_(md), r_(r), taelles_(false)
{
    const int plads = Plads(md);
    if (plads < 0) return;
    std::lock_guard<std::mutex> laas(gIndeksMutex);
    TimoakRec p;
    if (!ErBygget(plads) || !LaesTimoakRow(md, r, &p)) return;
    TaelRaekke(*gMaaneder[plads], p, r, -1);
    taelles_ = true;
}

PostRaekkeAendring::~PostRaekkeAendring()
{
    if (!taelles_) return;
    std::lock_guard<std::mutex> laas(gIndeksMutex);
    const int plads = Plads(md_);
    TimoakRec p;
    if (!ErBygget(plads)) return;
    Maaned& m = *gMaaneder[plads];
    if (LaesTimoakRow(md_, r_, &p))
        TaelRaekke(m, p, r_, 1);
    else
        m.bygget = false;  // the row went with its table: read the table again
}
