#include "store/tally/plantal.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/frontend.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "store/staffperiods.h"
#include "store/absence.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/datalock.h"
#include "store/eventnumbers.h"
#include "store/events.h"
#include "store/hours.h"
#include "store/period.h"
#include "store/services.h"
#include "store/services_planning.h"
#include "store/settingvalues.h"
#include "store/tallies.h"
#include "store/tally/tallyutil.h"

PlanTalRec PlanTal = {0, nullptr};
RecursiveMutex gPlanTalMutex;
int32_t* PlanTalUgeTab = nullptr;
PlanTalMndCelle* PlanTalMndTab = nullptr;
uint32_t PlanTalMndAnfoAntal = 0;

namespace {

using tally::TabFelt;

constexpr uint32_t kVaekst = 10000;

// Entries PlanTab has room for (entry 0 included).
uint32_t gPlads = 0;
// Set by the first entry ever made; the sums do nothing before it.
bool gPlanTabBrugt = false;

struct Noegle {
    uint32_t a, b, c, d;
    bool operator==(const Noegle& o) const { return a == o.a && b == o.b && c == o.c && d == o.d; }
};

uint64_t Hash(const Noegle& k)
{
    uint64_t h = (uint64_t(k.a) << 32 | k.b) * 0x9E3779B97F4A7C15ull;
    h ^= (uint64_t(k.c) << 32 | k.d) + 0xBF58476D1CE4E5B9ull + (h << 6) + (h >> 2);
    h *= 0x94D049BB133111EBull;
    return h ^ (h >> 29);
}

Noegle AktiUgeAnfoNoegle(const PlanTalPost& p) { return {p.akti_nr, p.UgeKol, p.anfo_nr, 0}; }
Noegle PlanNoegle(const PlanTalPost& p) { return {p.ffgrund_nr, p.akti_nr, p.UgeKol, 0}; }
Noegle NormNoegle(const PlanTalPost& p) { return {p.akti_nr, p.anfo_nr, p.skfa_nr, 0}; }

// An index of the entry list: open-addressing tables of entry numbers (0 free) that give the
// first (lowest-numbered) entry of each key; the keys are read from the entries themselves,
// and each slot keeps its key's hash so that a probe seldom has to read an entry. Keys that
// hold a week column get one small table per week, so that the builds, which go week by week
// or month by month, stay within a few small tables. With kaede set the index also links
// every entry to the next of the same key, in entry order. It catches up with the list when
// it is used: entries are only ever appended and their keys never change.
struct IndeksPlads {
    uint32_t post;   // entry number, 0 free
    uint32_t hash;
};
struct IndeksTabel {
    std::vector<IndeksPlads> pladser;
    uint32_t brugt = 0;
};

// noegle gives an entry's key; ugeFelt is the key field holding the week column (1: b, 2: c,
// -1 none); kaede links the entries of a key. The key is read inline in every probe.
template <Noegle (*noegle)(const PlanTalPost&), int ugeFelt, bool kaede>
struct Indeks {
    using Plads = IndeksPlads;
    using Tabel = IndeksTabel;
    std::vector<Tabel> tabeller;    // by week column (the last one also takes later weeks)
    std::vector<uint32_t> naeste;   // by entry: the next entry of the same key (chained indexes)
    std::vector<uint32_t> sidste;   // by first entry: the last entry of its key so far
    uint32_t indekseret = 0;

    void Glem()
    {
        std::vector<Tabel>().swap(tabeller);
        std::vector<uint32_t>().swap(naeste);
        std::vector<uint32_t>().swap(sidste);
        indekseret = 0;
    }

    static size_t TabelNr(const Noegle& k)
    {
        if constexpr (ugeFelt < 0) {
            return 0;
        } else {
            const uint32_t uge = ugeFelt == 1 ? k.b : k.c;
            return std::min<size_t>(uge, size_t(gAntalUger) + 1);
        }
    }

    Tabel& TabelAf(const Noegle& k)
    {
        const size_t t = TabelNr(k);
        if (tabeller.size() <= t) tabeller.resize(std::max<size_t>(t + 1, size_t(gAntalUger) + 2));
        return tabeller[t];
    }

    // The key's table when it has slots, else null (nothing is made).
    const Tabel* TabelHvisDer(const Noegle& k) const
    {
        const size_t t = TabelNr(k);
        return t < tabeller.size() && !tabeller[t].pladser.empty() ? &tabeller[t] : nullptr;
    }

    // The slot of the key: the one holding its first entry, or the free one where it goes.
    static size_t Find(const Tabel& tab, const Noegle& k, uint32_t h)
    {
        const size_t maske = tab.pladser.size() - 1;
        for (size_t i = size_t(h) & maske;; i = (i + 1) & maske) {
            const Plads& p = tab.pladser[i];
            if (p.post == 0 || (p.hash == h && noegle(PlanTal.PlanTab[p.post]) == k)) return i;
        }
    }

    static void Voks(Tabel& tab)
    {
        std::vector<Plads> gamle(std::max<size_t>(64, tab.pladser.size() * 2), Plads{0, 0});
        gamle.swap(tab.pladser);
        const size_t maske = tab.pladser.size() - 1;
        for (const Plads& p : gamle) {
            if (p.post == 0) continue;
            size_t i = size_t(p.hash) & maske;
            while (tab.pladser[i].post != 0) i = (i + 1) & maske;
            tab.pladser[i] = p;
        }
    }

    // Indexes entry i (the next one not yet indexed).
    void Tilfoej(uint32_t i)
    {
        const Noegle k = noegle(PlanTal.PlanTab[i]);
        const uint32_t h = uint32_t(Hash(k));
        Tabel& tab = TabelAf(k);
        if (size_t(tab.brugt + 1) * 2 > tab.pladser.size()) Voks(tab);
        if (kaede && naeste.size() <= i) {
            naeste.resize(size_t(i) + i / 2 + 16, 0);
            sidste.resize(naeste.size(), 0);
        }
        Plads& p = tab.pladser[Find(tab, k, h)];
        if (p.post == 0) {
            p = Plads{i, h};
            ++tab.brugt;
            if (kaede) sidste[i] = i;
        } else if (kaede) {
            naeste[sidste[p.post]] = i;
            sidste[p.post] = i;
        }
        if (kaede) naeste[i] = 0;
        indekseret = i;
    }

    void Indekser()
    {
        for (uint32_t i = indekseret + 1; PlanTal.PlanTab && i <= PlanTal.Antal; ++i) Tilfoej(i);
    }

    // (Chained indexes.) The first entry of the key that passer accepts; when there is none,
    // entry ny (the next one, which the caller appends at once with this key) is chained after
    // the key's last entry, or indexed as its first, and 0 is returned. The index has caught up
    // with the list and tab is the key's table.
    template <class Passer>
    uint32_t FoersteSomEllerNyI(Tabel& tab, const Noegle& k, uint32_t h, uint32_t ny, Passer passer)
    {
        static_assert(kaede, "only a chained index knows every entry of a key");
        if (size_t(tab.brugt + 1) * 2 > tab.pladser.size()) Voks(tab);
        Plads& p = tab.pladser[Find(tab, k, h)];
        for (uint32_t i = p.post; i != 0; i = naeste[i])
            if (passer(PlanTal.PlanTab[i])) return i;
        if (naeste.size() <= ny) {
            naeste.resize(size_t(ny) + ny / 2 + 16, 0);
            sidste.resize(naeste.size(), 0);
        }
        if (p.post == 0) {
            p = Plads{ny, h};
            ++tab.brugt;
            sidste[ny] = ny;
        } else {
            naeste[sidste[p.post]] = ny;
            sidste[p.post] = ny;
        }
        naeste[ny] = 0;
        indekseret = ny;
        return 0;
    }

    // The first entry with the key, 0 when none.
    uint32_t Foerste(const Noegle& k)
    {
        Indekser();
        const Tabel& tab = TabelAf(k);
        return tab.pladser.empty() ? 0 : tab.pladser[Find(tab, k, uint32_t(Hash(k)))].post;
    }
    uint32_t Naeste(uint32_t i) const { return naeste[i]; }
};

// Events look their entries up by subject and postings by kind within the entries of one
// activity, week and employment (a short chain), so one index serves both.
Indeks<AktiUgeAnfoNoegle, 1, true> gAktiUgeAnfoIdx;   // akti, uge, anfo
Indeks<PlanNoegle, 2, true> gPlanIdx;      // ffgrund, akti, uge (plan entries only match)
Indeks<NormNoegle, -1, true> gNormIdx;     // akti, anfo, skfa

void GlemIndeks()
{
    gAktiUgeAnfoIdx.Glem();
    gPlanIdx.Glem();
    gNormIdx.Glem();
}

// A new zeroed entry at the end; its number.
PlanTalPost& NyPost()
{
    ++PlanTal.Antal;
    if (!PlanTal.PlanTab || PlanTal.Antal >= gPlads) GrowPlanTab(&PlanTal);
    else PlanTal.PlanTab[PlanTal.Antal] = PlanTalPost{};
    return PlanTal.PlanTab[PlanTal.Antal];
}

// A new entry at the end holding v.
void NyPost(const PlanTalPost& v)
{
    ++PlanTal.Antal;
    if (!PlanTal.PlanTab || PlanTal.Antal >= gPlads) GrowPlanTab(&PlanTal);
    PlanTal.PlanTab[PlanTal.Antal] = v;
}

// The refresh of the plan window asked for under the lock: sent, and the sums made again,
// when the thread's outermost lock is released.
struct Ventende {
    bool alle = false;
    std::vector<uint32_t> anfo;
    bool Tom() const { return !alle && anfo.empty(); }
};
Ventende gVentende;
thread_local int tDybde = 0;


// --- Plan rows ------------------------------------------------------------------------------

struct PlanFelter {
    TabFelt tGrund{&gTabDef_fftaltab, "ffgrund_id"};
    TabFelt tUge{&gTabDef_fftaltab, "Uge"};
    TabFelt tTimer{&gTabDef_fftaltab, "Timer"};
    TabFelt tLekt{&gTabDef_fftaltab, "Lektioner"};
    TabFelt tRet{&gTabDef_fftaltab, "Rettearbejd"};
    TabFelt tEks{&gTabDef_fftaltab, "Eksametid"};
    TabFelt gPg{&gTabDef_ffgrund, "ffpg_id"};
    TabFelt gAkti{&gTabDef_ffgrund, "Aktivitet"};
    TabFelt gFag{&gTabDef_ffgrund, "Skolefag"};
    TabFelt gMed1{&gTabDef_ffgrund, "Medarbejder1"};
    TabFelt gMed2{&gTabDef_ffgrund, "Medarbejder2"};
    TabFelt gObj{&gTabDef_ffgrund, "ObjType"};
    TabFelt gNorm1{&gTabDef_ffgrund, "Minutnorm1"};
    TabFelt gNorm2{&gTabDef_ffgrund, "Minutnorm2"};
};
const PlanFelter& PF()
{
    static const PlanFelter f;
    return f;
}

// The month column of a month: 0 before the period, gAntalMdr + 1 after it (never clamped
// onto the first or last month, so that such entries are never summed).
uint32_t MaanedUdenKlemning(uint32_t md)
{
    if (md < gFraMd) return 0;
    if (md > gTilMd) return uint32_t(gAntalMdr) + 1;
    return uint32_t(MonthToColumn(md));
}

float RolleTimer(uint32_t anfo, uint32_t akti, uint32_t skfa, uint32_t dato, uint32_t lekt10, float norm)
{
    return BeregnRolleTimer(anfo, akti, skfa, dato, lekt10, norm);
}

// The entries of one event (PlanTalFromEvents): per staff member and activity the staff
// member's own hours on the activity, or without activities the staff member's hours.
void PlanTalFraEvent(int aar, int uge, uint32_t hoved, const SkeRec& h, int ugeKol, AnfoAktiGrundRec* g)
{
    if (!TaelBegRoller(aar, uge, hoved, g) || g->AntalAnfo == 0) return;
    AllokerAnfoAktiGrund(g);
    FyldAnfoAktiGrund(aar, uge, hoved, g);
    BeregnAnfoGrundTimer(g);
    const uint32_t mndKol = uint32_t(MonthToColumn(g->Dato / 100));
    const int32_t l = int32_t(std::lround(RoundDecimals(2, AntalStdLektioner(h.Antal_std_lektioner, g->Minutter)) * 1000.0));
    if (!g->AktiGrundTab.empty() && g->AntalAkti != 0) {
        for (size_t i = 0; i < g->AnfoGrundTab.size() && i < g->AntalAnfo; ++i) {
            BeregnAnfoAktiTimer(g, i);
            const AnfoGrund& a = g->AnfoGrundTab[i];
            for (size_t k = 0; k < g->AktiGrundTab.size() && k < g->AntalAkti; ++k) {
                AktiGrund& ak = g->AktiGrundTab[k];
                if (ak.AnfoTimer != 0.0f || l != 0)
                    AddPlanTalEvent(ak.akti_nr, a.anfo_nr, g->skfa_nr, mndKol, uint32_t(ugeKol), h.Dag, a.Minutnorm,
                                    ak.AnfoTimer, l);
                ak.AnfoTimer = 0.0f;
            }
        }
    } else {
        for (size_t i = 0; i < g->AnfoGrundTab.size() && i < g->AntalAnfo; ++i) {
            const AnfoGrund& a = g->AnfoGrundTab[i];
            if (a.Timer != 0.0f || l != 0)
                AddPlanTalEvent(0, a.anfo_nr, g->skfa_nr, mndKol, uint32_t(ugeKol), h.Dag, a.Minutnorm, a.Timer, l);
        }
    }
}

struct PlanRaekke {
    uint32_t grund, akti, skfa, anfo[2], obj, dato, ugeKol, mndKol, lekt;
    float norm[2], timer, ret, eks;
};

// An entry made earlier from the same plan row and week takes the row's values.
bool OpdaterPlanPost(const PlanRaekke& r)
{
    const bool fag = r.obj == 2 || r.obj == 23;
    for (uint32_t i = gPlanIdx.Foerste(Noegle{r.grund, r.akti, r.ugeKol, 0}); i != 0; i = gPlanIdx.Naeste(i)) {
        PlanTalPost& p = PlanTal.PlanTab[i];
        int hvem = -1;
        if (fag) {
            if (p.skfa_nr != r.skfa || (p.Art != 'U' && p.Art != 'R' && p.Art != 'E')) continue;
            if (p.anfo_nr == r.anfo[0]) hvem = 0;
            else if (p.anfo_nr == r.anfo[1]) hvem = 1;
            else continue;
        } else {
            if (p.anfo_nr != r.anfo[0] || p.Art != 'A') continue;
            hvem = 0;
        }
        if (p.anfo_nr == 0) return false;
        if (p.Art == 'R') p.PlanRettearbejd = r.ret;
        else if (p.Art == 'E') p.PlanEksametid = r.eks;
        else if (p.Art == 'U') p.PlanLektioner = r.lekt;
        p.PlanTimer = r.timer;
        p.PlanRolleTimer = RolleTimer(p.anfo_nr, r.akti, r.skfa, r.dato, r.lekt, r.norm[hvem]);
        return true;
    }
    return false;
}

PlanTalPost& NyPlanPost(const PlanRaekke& r, uint32_t anfo, float norm, char art, uint32_t skfa)
{
    PlanTalPost& p = NyPost();
    p.ffgrund_nr = r.grund;
    p.akti_nr = r.akti;
    p.skfa_nr = skfa;
    p.anfo_nr = anfo;
    p.UgeKol = r.ugeKol;
    p.MndKol = r.mndKol;
    p.Minutnorm = norm;
    p.Art = art;
    p.Ugedag = 3;
    p.Kilde = 0;
    return p;
}

// New entries from a plan row, per staff member one per kind of planned work.
void NyePlanPoster(const PlanRaekke& r)
{
    for (int k = 0; k < 2; ++k) {
        if (k == 1 && r.anfo[1] == 0) break;
        const uint32_t anfo = r.anfo[k];
        const float norm = r.norm[k];
        if (r.lekt > 0) {
            PlanTalPost& p = NyPlanPost(r, anfo, norm, 'U', r.skfa);
            p.PlanLektioner = r.lekt;
            p.PlanRolleTimer = RolleTimer(anfo, r.akti, r.skfa, r.dato, r.lekt, norm);
        }
        if (r.timer > 0) NyPlanPost(r, anfo, norm, 'A', 0).PlanTimer = r.timer;
        if (r.ret > 0) NyPlanPost(r, anfo, norm, 'R', r.skfa).PlanRettearbejd = r.ret;
        if (r.eks > 0) NyPlanPost(r, anfo, norm, 'E', r.skfa).PlanEksametid = r.eks;
    }
}

// --- Month sums -----------------------------------------------------------------------------

void LaegTil(const PlanTalPost& p)
{
    const uint32_t i = p.anfo_nr * uint32_t(gAntalMdr + 1) + p.MndKol;
    PlanTalMndCelle& c = PlanTalMndTab[i];
    c.RolleTimer += p.PlanRolleTimer;
    c.Timer += p.PlanTimer;
    c.Rettearbejd += p.PlanRettearbejd;
    c.Eksametid += p.PlanEksametid;
}

// Entries of months before or after the period (column 0 or beyond the last) stay in the
// list but are never summed.
bool SummeresIMnd(const PlanTalPost& p)
{
    return p.anfo_nr < PlanTalMndAnfoAntal && p.MndKol >= 1 && p.MndKol <= uint32_t(gAntalMdr);
}

// Zeroes the month cells of employment n alone (employment 0 included).
void ClearAnfoRaekke(uint32_t n)
{
    if (!PlanTalMndTab || n >= PlanTalMndAnfoAntal) return;
    const size_t bredde = size_t(gAntalMdr + 1);
    std::memset(PlanTalMndTab + size_t(n) * bredde, 0, bredde * sizeof(PlanTalMndCelle));
}

void SumEnAnfo(uint32_t anfo)
{
    if (!PlanTalMndTab || anfo >= PlanTalMndAnfoAntal) return;
    for (uint32_t i = 1; i <= PlanTal.Antal; ++i) {
        const PlanTalPost& p = PlanTal.PlanTab[i];
        if (p.anfo_nr == anfo && SummeresIMnd(p)) LaegTil(p);
    }
}

void SumAlleAnfo()
{
    if (!PlanTalMndTab) return;
    for (uint32_t i = 1; i <= PlanTal.Antal; ++i)
        if (SummeresIMnd(PlanTal.PlanTab[i])) LaegTil(PlanTal.PlanTab[i]);
}

void SendPlanRefresh()
{
    const auto find = Services<StoreServices>().FindWndById;
    if (UiWnd w = find ? find(IDM_PLAN_VINDUE) : nullptr) SendUiMessage(w, UM_PLAN_REFRESH, 0, 0);
}

}  // namespace

// --- Lock -----------------------------------------------------------------------------------

// Only the thread's outermost hold takes the mutex: a thread that holds it already needs no
// second count (the rebuild adds through many nested holds).
PlanTalLock::PlanTalLock()
{
    if (tDybde == 0) gPlanTalMutex.Lock();
    ++tDybde;
}

PlanTalLock::~PlanTalLock()
{
    if (--tDybde > 0) return;
    if (gVentende.Tom()) {
        gPlanTalMutex.Unlock();
        return;
    }
    Ventende v = std::move(gVentende);
    gVentende = Ventende{};
    gPlanTalMutex.Unlock();
    if (v.Tom()) return;
    SendPlanRefresh();
    PlanTalLock laas;
    if (PlanTal.Antal == 0) return;
    if (v.alle) {
        ClearPlanTalMnd(0);
        SumAlleAnfo();
    } else {
        for (uint32_t anfo : v.anfo) {
            ClearAnfoRaekke(anfo);
            SumEnAnfo(anfo);
        }
    }
}

// --- Entry list -----------------------------------------------------------------------------

void FreePlanTab()
{
    PlanTalLock laas;
    std::free(PlanTal.PlanTab);
    PlanTal.PlanTab = nullptr;
    PlanTal.Antal = 0;
    gPlads = 0;
    GlemIndeks();
}

void GrowPlanTab(PlanTalRec* pt)
{
    if (!pt->PlanTab || pt->Antal >= gPlads) {
        const uint32_t ny = std::max(pt->Antal + kVaekst + 1, gPlads + gPlads / 2);
        auto* tab = static_cast<PlanTalPost*>(std::realloc(pt->PlanTab, size_t(ny) * sizeof(PlanTalPost)));
        if (!tab) tally::Fatal(pt->PlanTab ? "ptab != NULL" : "PlanTal->PlanTab != NULL", __FILE__);
        // Entry 0 is never used; the others are zeroed one by one as they are taken.
        if (!pt->PlanTab) tab[0] = PlanTalPost{};
        pt->PlanTab = tab;
        gPlads = ny;
        gPlanTabBrugt = true;
    }
    pt->PlanTab[pt->Antal] = PlanTalPost{};
}

void AddPlanTalEvent(uint32_t akti, uint32_t anfo, uint32_t skfa, uint32_t mndKol,
                     uint32_t ugeKol, int ugedag, float minutnorm, float timer,
                     int32_t lektioner1000)
{
    const PlanTalEventTal t{akti, timer, lektioner1000};
    AddPlanTalEvents(anfo, skfa, mndKol, ugeKol, ugedag, minutnorm, &t, 1);
}

void AddPlanTalEvents(uint32_t anfo, uint32_t skfa, uint32_t mndKol, uint32_t ugeKol, int ugedag,
                      float minutnorm, const PlanTalEventTal* tal, size_t n)
{
    PlanTalLock laas;
    gAktiUgeAnfoIdx.Indekser();
    constexpr size_t kBlok = 16;
    for (size_t start = 0; start < n; start += kBlok) {
        const size_t m = std::min(kBlok, n - start);
        uint32_t hash[kBlok];
        // Every key of the row has the row's week column: one table.
        IndeksTabel& tab = gAktiUgeAnfoIdx.TabelAf(Noegle{0, ugeKol, anfo, 0});
        for (size_t k = 0; k < m; ++k) {
            const Noegle noegle{tal[start + k].akti, ugeKol, anfo, 0};
            hash[k] = uint32_t(Hash(noegle));
            if (!tab.pladser.empty()) __builtin_prefetch(&tab.pladser[size_t(hash[k]) & (tab.pladser.size() - 1)]);
        }
        for (size_t k = 0; k < m; ++k) {
            const PlanTalEventTal& t = tal[start + k];
            if (t.Timer == 0.0f && t.Lektioner == 0) continue;
            const Noegle noegle{t.akti, ugeKol, anfo, 0};
            if (uint32_t i = gAktiUgeAnfoIdx.FoersteSomEllerNyI(tab, noegle, hash[k], PlanTal.Antal + 1,
                                                               [skfa](const PlanTalPost& p) { return p.skfa_nr == skfa; })) {
                PlanTal.PlanTab[i].Timer += t.Timer;
                PlanTal.PlanTab[i].Lektioner1000 += t.Lektioner;
                continue;
            }
            NyPost(PlanTalPost{0, t.akti, skfa, anfo, ugeKol, mndKol, t.Lektioner, 0, 0.0f, 0.0f, 0.0f, 0.0f, t.Timer,
                               minutnorm, 'U', uint8_t(ugedag), 1});
        }
    }
}

void ForberedPlanTalEvents(uint32_t anfo, uint32_t ugeKol, const PlanTalEventTal* tal, size_t n, int stufe)
{
    const IndeksTabel* tab = gAktiUgeAnfoIdx.TabelHvisDer(Noegle{0, ugeKol, anfo, 0});
    if (!tab || !PlanTal.PlanTab) return;
    const size_t maske = tab->pladser.size() - 1;
    for (size_t k = 0; k < n; ++k) {
        const uint32_t h = uint32_t(Hash(Noegle{tal[k].akti, ugeKol, anfo, 0}));
        const IndeksPlads& p = tab->pladser[size_t(h) & maske];
        if (stufe == 0) {
            __builtin_prefetch(&p);
        } else if (p.post != 0 && p.hash == h && p.post <= PlanTal.Antal) {
            __builtin_prefetch(&PlanTal.PlanTab[p.post], 1);
        }
    }
}

void ForberedPlanTalPost(uint32_t akti, uint32_t anfo, uint32_t ugeKol)
{
    const PlanTalEventTal t{akti, 0.0f, 0};
    ForberedPlanTalEvents(anfo, ugeKol, &t, 1, 0);
}

void AddPlanTalPost(uint32_t akti, uint32_t anfo, uint32_t mndKol, uint32_t ugeKol, int ugedag,
                    char type, float timer)
{
    if (timer == 0.0f || ugeKol == 0 || ugeKol > uint32_t(gAntalUger)) return;
    char art = 'A';
    if (type == 'e') art = 'E';
    else if (type == 'k' || type == 'u') art = 'U';
    else if (type == 'r') art = 'R';
    PlanTalLock laas;
    gAktiUgeAnfoIdx.Indekser();
    const Noegle noegle{akti, ugeKol, anfo, 0};
    if (uint32_t i = gAktiUgeAnfoIdx.FoersteSomEllerNyI(gAktiUgeAnfoIdx.TabelAf(noegle), noegle, uint32_t(Hash(noegle)),
                                                        PlanTal.Antal + 1,
                                                        [art](const PlanTalPost& p) { return p.Art == art; })) {
        PlanTal.PlanTab[i].Timer += timer;
        return;
    }
    PlanTalPost& p = NyPost();
    p.akti_nr = akti;
    p.anfo_nr = anfo;
    p.UgeKol = ugeKol;
    p.MndKol = mndKol;
    p.Art = art;
    p.Ugedag = uint8_t(ugedag);
    p.Kilde = 2;
    p.Minutnorm = -1.0f;
    p.Timer = timer;
}

void ClearPlanTalEventHours()
{
    PlanTalLock laas;
    for (uint32_t i = 1; PlanTal.PlanTab && i <= PlanTal.Antal; ++i) {
        PlanTal.PlanTab[i].Timer = 0.0f;
        PlanTal.PlanTab[i].Lektioner1000 = 0;
    }
}

// --- Builds ---------------------------------------------------------------------------------

void PlanTalFromFftaltab()
{
    DataLock data;
    PlanTalLock laas;
    FreePlanTab();
    const PlanFelter& f = PF();
    const uint32_t nTal = tally::Antal(&gTabData_fftaltab);
    const uint32_t nGrund = tally::Antal(&gTabData_ffgrund);
    for (uint32_t t = 1; t < nTal; ++t) {
        const uint8_t* tal = tally::Rec(&gTabData_fftaltab, &gTabDef_fftaltab, t);
        if (!tal) continue;
        const uint32_t grund = tally::U32(tal, f.tGrund);
        if (grund == 0 || grund >= nGrund) continue;
        const uint8_t* g = tally::Rec(&gTabData_ffgrund, &gTabDef_ffgrund, grund);
        if (!g || !PlanStatusLive(tally::StatusOf(&gTabDef_fftaltab, tal))) continue;
        PlanRaekke r = {};
        r.grund = grund;
        r.akti = tally::U32(g, f.gAkti);
        if (!AktiInPlanGruppePeriode(tally::U32(g, f.gPg), r.akti)) continue;
        r.obj = tally::U32(g, f.gObj);
        if (r.obj != 2 && r.obj != 14 && r.obj != 23 && r.obj != 35) continue;
        const uint32_t uge = tally::U32(tal, f.tUge);
        r.skfa = tally::U32(g, f.gFag);
        r.anfo[0] = tally::U32(g, f.gMed1);
        r.anfo[1] = tally::U32(g, f.gMed2);
        r.norm[0] = tally::F32(g, f.gNorm1);
        r.norm[1] = tally::F32(g, f.gNorm2);
        r.ugeKol = uint32_t(WeekToColumn(uge));
        r.dato = WeekDayToDate(uge, 3);
        r.mndKol = MaanedUdenKlemning(r.dato / 100);
        r.lekt = tally::U32(tal, f.tLekt);
        r.timer = tally::F32(tal, f.tTimer);
        r.ret = tally::F32(tal, f.tRet);
        r.eks = tally::F32(tal, f.tEks);
        if (!OpdaterPlanPost(r)) NyePlanPoster(r);
    }
}

void PlanTalFromEvents()
{
    AnfoAktiGrundRec grund;
    for (int kol = 1; kol <= gAntalUger; ++kol) {
        TabData* uge = SkemabegUgeTabForKolonne(kol);
        if (!uge || !uge->pbTab) continue;
        const int aar = ColumnYearIndex(kol);
        const int nr = ColumnWeekNo(kol);
        for (uint32_t r = 1; r < uge->wRecCnt; ++r) {
            SkeRec row;
            std::memcpy(&row, GetRec(uge, r, &gSkeTabDef), sizeof row);
            if ((row.Status & kSyncIBrug) == 0 || (row.Status & kSyncSlettet) != 0 || row.Forste != r)
                continue;
            PlanTalFraEvent(aar, nr, r, row, kol, &grund);
        }
    }
    FrigivAnfoAktiGrund(&grund);
}

void PlanTalFromPostings()
{
    for (int kol = 1; kol <= gAntalMdr; ++kol) {
        TabData* md = TimoakMndTabForKolonne(kol);
        if (!md || !md->pbTab) continue;
        for (uint32_t r = 1; r < md->wRecCnt; ++r) {
            TimoakRec p;
            std::memcpy(&p, GetRec(md, r, &gTimoakTabDef), sizeof p);
            if ((p.Status & kSyncIBrug) == 0 || (p.Status & kSyncSlettet) != 0) continue;
            uint32_t uge = 0;
            int ugedag = 0;
            DateToWeek(p.Dato, &uge, &ugedag);
            AddPlanTalPost(p.akti_id, p.anfo_id, uint32_t(kol), uint32_t(WeekToColumn(uge)), ugedag,
                           p.Type, float(p.Timer) / 100.0f);
        }
    }
}

void RecalcPlanTal()
{
    DataLock data;
    PlanTalLock laas;
    PlanTalFromEvents();
    PlanTalFromPostings();
    BuildPlanTalMndTab();
}

// --- Month table ----------------------------------------------------------------------------

void AllocPlanTalMndTab()
{
    PlanTalLock laas;
    TabFree(PlanTalMndTab);
    PlanTalMndAnfoAntal = tally::Antal(&gTabData_anfo) + 1;
    PlanTalMndTab = tally::AllokerTab<PlanTalMndCelle>(size_t(gAntalMdr + 1) * PlanTalMndAnfoAntal,
                                                      "PlanTalMndTab != NULL");
}

void FreePlanTalMndTab()
{
    PlanTalLock laas;
    TabFree(PlanTalMndTab);
    PlanTalMndTab = nullptr;
    PlanTalMndAnfoAntal = 0;
}

void BuildPlanTalMndTab()
{
    PlanTalLock laas;
    AllocPlanTalMndTab();
    if (!gPlanTabBrugt) return;
    if (PlanTal.Antal == 0) {
        gVentende.alle = true;
        return;
    }
    SumAlleAnfo();
}

void SumPlanTalMnd(uint32_t anfo)
{
    if (!gPlanTabBrugt) return;
    PlanTalLock laas;
    ClearAnfoRaekke(anfo);
    if (PlanTal.Antal == 0) {
        if (!gVentende.alle && std::find(gVentende.anfo.begin(), gVentende.anfo.end(), anfo) == gVentende.anfo.end())
            gVentende.anfo.push_back(anfo);
        return;
    }
    SumEnAnfo(anfo);
}

uint32_t PlanTalMndIndex(uint32_t mndKol, uint32_t anfo)
{
    // The table was sized by the employments of its allocation: never beyond it.
    if (anfo >= tally::Antal(&gTabData_anfo) || anfo >= PlanTalMndAnfoAntal || mndKol > uint32_t(gAntalMdr)) return 0;
    return anfo * uint32_t(gAntalMdr + 1) + mndKol;
}

void ClearPlanTalMnd(uint32_t anfo)
{
    PlanTalLock laas;
    if (!PlanTalMndTab) return;
    if (anfo == 0) {
        std::memset(PlanTalMndTab, 0,
                    size_t(gAntalMdr + 1) * PlanTalMndAnfoAntal * sizeof(PlanTalMndCelle));
        return;
    }
    ClearAnfoRaekke(anfo);
}

// --- Week table -----------------------------------------------------------------------------

void AllocPlanTalUgeTab()
{
    PlanTalLock laas;
    TabFree(PlanTalUgeTab);
    PlanTalUgeTab = tally::AllokerTab<int32_t>(size_t(gAntalUger + 1), "PlanTalUgeTab != NULL");
}

void AllocPlanTalTabs()
{
    AllocPlanTalUgeTab();
    AllocPlanTalMndTab();
}

void FreePlanTalUgeTab()
{
    PlanTalLock laas;
    TabFree(PlanTalUgeTab);
    PlanTalUgeTab = nullptr;
}

void ClearPlanTalUgeTab()
{
    PlanTalLock laas;
    if (PlanTalUgeTab) std::memset(PlanTalUgeTab, 0, size_t(gAntalUger + 1) * sizeof(int32_t));
}

void SumPlanTalUge(uint32_t akti, uint32_t skfa)
{
    if (!gPlanTabBrugt) return;
    PlanTalLock laas;
    if (!PlanTalUgeTab) return;
    ClearPlanTalUgeTab();
    for (uint32_t i = 1; i <= PlanTal.Antal; ++i) {
        const PlanTalPost& p = PlanTal.PlanTab[i];
        if (p.akti_nr == akti && p.skfa_nr == skfa && p.UgeKol >= 1 && p.UgeKol <= uint32_t(gAntalUger))
            PlanTalUgeTab[p.UgeKol] += int32_t(p.PlanLektioner);
    }
}

// --- Minute norm ----------------------------------------------------------------------------

namespace {

// The minute norm a plan row gave each activity, employment and subject (the first such entry
// with a norm), kept while a rebuild's events are worked out on several threads: they read it
// here while the rebuild's thread appends the events' entries to the list. The events' and
// postings' entries never count as found, so the answers are the list's at any point.
struct FrossenNorm {
    uint32_t akti, anfo, skfa;
    float norm;
    bool operator<(const FrossenNorm& o) const
    {
        return akti != o.akti ? akti < o.akti : anfo != o.anfo ? anfo < o.anfo : skfa < o.skfa;
    }
};
std::vector<FrossenNorm> gFrosneNormer;

}  // namespace

void HuskPlanTalNormer()
{
    std::vector<FrossenNorm> v;
    for (uint32_t i = 1; PlanTal.PlanTab && i <= PlanTal.Antal; ++i) {
        const PlanTalPost& p = PlanTal.PlanTab[i];
        if (p.Kilde == 0 && p.Minutnorm >= 0.0f) v.push_back({p.akti_nr, p.anfo_nr, p.skfa_nr, p.Minutnorm});
    }
    // The first entry of each key stays (a stable sort keeps the entries' order within a key).
    std::stable_sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end(),
                        [](const FrossenNorm& a, const FrossenNorm& b) { return !(a < b) && !(b < a); }),
            v.end());
    gFrosneNormer = std::move(v);
}

void GlemPlanTalNormer() { std::vector<FrossenNorm>().swap(gFrosneNormer); }

bool PlanTalMinutnorm(float* norm, uint32_t anfo, uint32_t akti, uint32_t skfa)
{
    // A thread working out a rebuild's events reads the norms the rebuild kept (under the lock
    // its thread holds) and never the list, which that thread appends to meanwhile; it finds
    // none when that thread could not take the planning lock.
    const int laan = TallyRebuildPlanLaas();
    if (laan == 2) return false;
    if (laan == 1) {
        if (gPlanMinutnorm == 0) return false;
        const FrossenNorm k{akti, anfo, skfa, 0.0f};
        const auto it = std::lower_bound(gFrosneNormer.begin(), gFrosneNormer.end(), k);
        if (it == gFrosneNormer.end() || k < *it) return false;
        if (norm) *norm = it->norm;
        return true;
    }
    if (PlanTal.Antal == 0 || gPlanMinutnorm == 0) return false;
    if (!gPlanTalMutex.TryLock()) return false;
    ++tDybde;
    bool fundet = false;
    if (PlanTal.Antal != 0) {
        {
            for (uint32_t i = gNormIdx.Foerste(Noegle{akti, anfo, skfa, 0}); i != 0; i = gNormIdx.Naeste(i)) {
                const PlanTalPost& p = PlanTal.PlanTab[i];
                if (p.Minutnorm < 0.0f) continue;
                if (norm) *norm = p.Minutnorm;
                if (p.Kilde == 0) {
                    fundet = true;
                    break;
                }
            }
        }
    }
    --tDybde;
    gPlanTalMutex.Unlock();
    return fundet;
}
