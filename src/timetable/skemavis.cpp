#include "timetable/skemavis.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <new>

#include "platform/services.h"
#include "platform/log.h"
#include "store/calcfields_rows.h"
#include "store/catalogue.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/felter.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/predicates.h"
#include "store/recfields.h"
#include "store/tablehandles.h"
#include "store/tally/tallyutil.h"
#include "store/avs.h"
#include "timetable/skemaavs.h"
#include "timetable/kriterier.h"
#include "timetable/periodetjek.h"
#include "timetable/skemafarve.h"
#include "timetable/skemategn.h"
#include "timetable/ringetider.h"
#include "timetable/statusfilter.h"
#include "timetable/tidslektion.h"

namespace {

const Felt fRolRolle{&gTabDef_skemarol, "Rolle"};
using felt::fRolCheck;
const Felt fRolGenererer{&gTabDef_skemarol, "Genererer_timeposter"};
using calc::fLokrolleCheck;

// The highest slot of a day (time mode); slots are held to 1 ... this before they index the
// occupancy or any table of the window.
constexpr int kMaksSlot = kOptagTabBytes - 1;

// Row flags the builders read (the low byte of Status) and the event flags beside them.
constexpr uint32_t kForslag = 0x80;       // a proposal of the automatic timetabler
constexpr uint32_t kForslagIBrug = 0xC0;  // ... with the in-use bit
constexpr uint32_t kMark57 = 0x100;       // without the in-use bit: shown in colour 57

// The object field of a row for the window's table letter, as a byte offset; -1 for none.
ptrdiff_t ObjektOffset(char tabType)
{
    switch (tabType) {
    case 'K': return ptrdiff_t(offsetof(SkeRec, akti_id));
    case 'M': return ptrdiff_t(offsetof(SkeRec, anfo_id));
    case 'L': return ptrdiff_t(offsetof(SkeRec, loka_id));
    case 'U': return ptrdiff_t(offsetof(SkeRec, skfa_id));
    default: return -1;
    }
}

// The row's object for the window's table letter; 0 for a letter without one.
uint32_t RaekkeObjekt(const SkeRec& r, char tabType)
{
    const ptrdiff_t o = ObjektOffset(tabType);
    return o < 0 ? 0 : RdU32(reinterpret_cast<const uint8_t*>(&r) + o);
}

// A packed entry with the fields the builders always set.
SkeVisPost NyPost(int aarIndeks, int uge, const SkeRec& r, bool medMark)
{
    SkeVisPost p;
    p.aarIndeks = uint8_t(aarIndeks);
    p.uge = uint8_t(uge);
    p.forste = r.Forste;
    p.bem = r.bem_id != 0;
    if (medMark) {
        if ((r.Status & kForslagIBrug) == kForslag) p.mark = 39;
        if ((r.Status & kMark57) && !(r.Status & kSyncIBrug)) p.mark = 57;
    }
    return p;
}

// What the window's kind of table tells about a row: a staff role that takes no part in
// collision checks or generates no time postings, an "AK" role, a room role outside the
// collision checks, an OVAK activity.
void RolleFelter(SkeVisPost* p, const SkeRec& r, char tabType)
{
    if (tabType == 'M') {
        if (const uint8_t* rol = RecFra1(kSkemarol, r.skemarol_id)) {
            if (GetChar(rol, fRolCheck) == 'N') p->optager = 0;
            if (GetChar(rol, fRolGenererer) == 'N') p->postering = 0;
            const std::string_view kode = GetText(rol, fRolRolle);
            if (kode.size() >= 2 && std::toupper(uint8_t(kode[0])) == 'A' && std::toupper(uint8_t(kode[1])) == 'K')
                p->akRolle = 1;
        }
    } else if (tabType == 'L') {
        if (const uint8_t* rol = RecFra1(kLokrolle, r.lokrolle_id); rol && GetChar(rol, fLokrolleCheck) == 'N')
            p->optager = 0;
    } else if (tabType == 'K') {
        // A starred activity occupies unless it is an OVAK activity; so does any other.
        if (IsAktiOvak(r.akti_id)) p->optager = 0;
    }
}

// Builds one list: the index of a number of keys, entries appended to the end of their cell's
// chain. The last entry of each cell is kept aside so that appending never walks a chain.
class VisListeBygger {
public:
    VisListeBygger(SkeStruct* s, size_t noegler) : liste_(s->lkSkeVisListe)
    {
        liste_.indeks.clear();
        liste_.poster.clear();
        try {
            liste_.indeks.assign(noegler * 8, 0);
            sidste_.assign(noegler * 8, 0);
            liste_.poster.push_back(Nul());
        } catch (const std::bad_alloc&) {
            tally::Fatal("lkSkeVisListe != NULL", "SKEUTIL");
        }
    }

    void Tilfoej(uint32_t noegle, uint8_t dag, const SkeVisPost& p)
    {
        const size_t celle = size_t(noegle) * 8 + dag;
        if (celle >= liste_.indeks.size()) return;
        try {
            liste_.poster.push_back(p);
        } catch (const std::bad_alloc&) {
            tally::Fatal("lkSkeVisListe != NULL", "SKEUTIL");
        }
        const uint32_t nr = uint32_t(liste_.poster.size() - 1);
        if (sidste_[celle] == 0)
            liste_.indeks[celle] = int32_t(nr);
        else
            liste_.poster[sidste_[celle]].naeste = nr;
        sidste_[celle] = nr;
    }

    // The cells of key 0 on the shown days are emptied: rows without an object of the
    // window's kind are never reached.
    void Afslut(const SkeStruct* s)
    {
        const TidsModeIntervalRec& m = TidsModeInterval[TidsModeIndex(s->TidsMode)];
        for (int d = std::max<int>(1, m.FoersteUgedag); d <= std::min<int>(7, m.SidsteUgedag); ++d)
            if (size_t(d) < liste_.indeks.size()) liste_.indeks[size_t(d)] = 0;
        SamlKaeder();
    }

    static SkeVisPost Nul()
    {
        SkeVisPost p;
        p.postering = 0;
        p.optager = 0;
        return p;
    }

private:
    // Renumbers the entries cell by cell, each chain in its own order, so that the entries of a
    // cell lie side by side: a paint walks a cell's chain in one run of memory whatever the size
    // of the list. Entries no cell reaches follow in their order.
    void SamlKaeder()
    {
        std::vector<SkeVisPost>& gamle = liste_.poster;
        const size_t antal = gamle.size();
        if (antal <= 2) return;
        std::vector<SkeVisPost> nye;
        std::vector<uint8_t> taget;
        try {
            nye.reserve(antal);
            taget.assign(antal, 0);
        } catch (const std::bad_alloc&) {
            return;   // the list stays as built
        }
        nye.push_back(gamle[0]);
        for (int32_t& hoved : liste_.indeks) {
            if (hoved <= 0 || size_t(hoved) >= antal || taget[size_t(hoved)]) continue;
            const uint32_t ny = uint32_t(nye.size());
            for (uint32_t e = uint32_t(hoved); e != 0 && e < antal && !taget[e]; e = gamle[e].naeste) {
                taget[e] = 1;
                nye.push_back(gamle[e]);
                nye.back().naeste = uint32_t(nye.size());
            }
            nye.back().naeste = 0;
            hoved = int32_t(ny);
        }
        for (size_t e = 1; e < antal; ++e)
            if (!taget[e]) {
                nye.push_back(gamle[e]);
                nye.back().naeste = 0;
            }
        gamle.swap(nye);
    }

    SkeVisListe& liste_;
    std::vector<uint32_t> sidste_;
};

// Whether a row is taken: its flags (proposals only in the auto-schedule pane, never a deleted
// row), its chain head within the table, a weekday and lesson that can index anything.
bool RaekkeTages(const SkeRec& r, uint32_t krav, const TabData* uge, int aarIndeks, int ugeNr)
{
    if (!(r.Status & krav) || (r.Status & kSyncSlettet)) return false;
    if (r.Forste >= uge->wRecCnt) return false;
    if (!SkeDagLektionOk(r.Dag, r.Lektion)) {
        LogPrintf("** Fejl: Begivenhed %u i uge %d/%d har ugyldig dag %u eller lektion %u - vises ikke\n",
                  unsigned(r.id), aarIndeks, ugeNr, unsigned(r.Dag), unsigned(r.Lektion));
        return false;
    }
    return true;
}

// Walks the rows of one week column, calling f(row) for each row that is taken. With an object
// field offset given, only rows holding that object are read at all; an employment's rows come
// from the week table's index of rows by employment (in row order), so the walk of one
// employment over all weeks reads only its own rows once the index holds.
template <class F>
void ForUgeRaekker(int kolonne, uint32_t krav, F&& f, ptrdiff_t objektOffset = -1, uint32_t objekt = 0)
{
    const TabData* uge = SkemabegUgeTabForKolonne(kolonne);
    if (!uge || !uge->pbTab) return;
    const int aar = ColumnYearIndex(kolonne), nr = ColumnWeekNo(kolonne);
    SkeRec r;
    const auto tag = [&](uint32_t i) {
        const uint8_t* raa = GetRec(uge, i, &gSkeTabDef);
        if (!raa || !(RdU32(raa + offsetof(SkeRec, Status)) & krav)) return;
        if (objektOffset >= 0 && RdU32(raa + objektOffset) != objekt) return;
        if (!LaesSkeRow(uge, i, &r) || !RaekkeTages(r, krav, uge, aar, nr)) return;
        f(r, aar, nr);
    };
    if (objektOffset == ptrdiff_t(offsetof(SkeRec, anfo_id))) {
        for (const uint32_t i : SkeRowsOfAnfo(uge, objekt)) tag(i);
        return;
    }
    for (uint32_t i = 1; i < uge->wRecCnt; ++i) tag(i);
}

uint32_t Krav(const SkeStruct* s) { return s->PaneMode == 'A' ? kForslag : (kSyncIBrug | kForslag); }

uint32_t TabAntal(const SkeStruct* s) { return s->Ens.pTabData && s->Ens.pTabData->pbTab ? s->Ens.pTabData->wRecCnt : 0; }

bool StjerneObjekt(char tabType, uint32_t rec)
{
    switch (tabType) {
    case 'K': return IsAktiStar(rec);
    case 'M': return IsMedaStar(rec);
    case 'L': return IsLokaStar(rec);
    default: return false;
    }
}

void SaetMark(std::vector<uint8_t>& flag, uint32_t rec)
{
    if (rec < flag.size()) flag[rec] = 1;
}

// --- The events of a cell --------------------------------------------------------------------------

uint32_t SkemavisMinutter(uint32_t hhmm) { return hhmm / 100 * 60 + hhmm % 100; }

int HoldSlot(int64_t slot) { return int(std::clamp<int64_t>(slot, 1, kMaksSlot)); }

// Whether the head row passes the status filter.
// The fields of a chain's first row that a cell's events need, read in place: a paint reads the
// heads of its cells spread over the week table, and only these bytes of each.
struct Hoved {
    uint32_t Status, risy_id, Starttid, Sluttid;
    uint8_t Dag, Lektion, Ejer, Fejl;
};
Hoved LaesHoved(const uint8_t* raa)
{
    Hoved h;
    h.Status = RdU32(raa + offsetof(SkeRec, Status));
    h.risy_id = RdU32(raa + offsetof(SkeRec, risy_id));
    h.Starttid = RdU32(raa + offsetof(SkeRec, Starttid));
    h.Sluttid = RdU32(raa + offsetof(SkeRec, Sluttid));
    h.Dag = raa[offsetof(SkeRec, Dag)];
    h.Lektion = raa[offsetof(SkeRec, Lektion)];
    h.Ejer = raa[offsetof(SkeRec, Ejer)];
    h.Fejl = raa[offsetof(SkeRec, Fejl)];
    return h;
}

// A suggestion (kForslag) passes the state test of the filter.
bool FilterOk(const Hoved& h) { return BegFilterPasses(h.Status, h.Ejer, h.Fejl, true); }

bool RingeFlag(const SkeStruct* s, uint32_t risy) { return risy < s->RingeTab.size() && s->RingeTab[risy] != 0; }

// The slots and placement of an event on the window's time axis.
void Placer(const SkeStruct* s, Begivenhed* b, uint8_t lektion, uint32_t risy)
{
    if (s->TidsMode == 'T') {
        uint32_t slut = b->slut;
        if (slut % 5) slut += 5 - slut % 5;
        b->foersteSlot = uint32_t(HoldSlot((int64_t(SkemavisMinutter(b->start)) + 5) / 5));
        b->sidsteSlot = uint32_t(HoldSlot(int64_t(SkemavisMinutter(slut)) / 5));
        b->lektion = b->foersteSlot;
    } else {
        b->foersteSlot = b->sidsteSlot = lektion;
    }
    if (lektion == 0)
        b->placering = 1;
    else if (s->TidsMode == 'T')
        b->placering = 3;
    else if (s->Ens.TabType == 'K' || RingeFlag(s, b->risy) || s->AktuelRingetid == 0)
        b->placering = 2;
    else
        b->placering = 3;
    if (b->placering == 2) return;
    const LektionsInterval li = TidTilLektioner(risy, s->TidsMode, b->start, b->slut);
    b->foersteSlot = uint32_t(HoldSlot(li.foerste));
    b->sidsteSlot = uint32_t(HoldSlot(li.sidste));
    b->startFlag = li.startFlag;
    b->slutFlag = li.slutFlag;
}

uint32_t KaedeIndeks(const SkeStruct* s, const Begivenhed& b)
{
    const auto& p = s->lkSkeVisListe.poster;
    return b.post < p.size() ? p[b.post].forste : 0;
}

// Which of two overlapping events of one layer moves up: true for b.
bool AndenFlyttes(const SkeStruct* s, const Begivenhed& a, const Begivenhed& b)
{
    const bool egenA = a.ejer == uint8_t(gInsNr), egenB = b.ejer == uint8_t(gInsNr);
    if (egenA != egenB) return egenA;
    const bool serverA = (a.status & kSyncServer) != 0, serverB = (b.status & kSyncServer) != 0;
    if (serverA != serverB) return serverB;
    const bool ringA = RingeFlag(s, a.risy), ringB = RingeFlag(s, b.risy);
    if (ringA != ringB) return ringA;
    if ((a.optager != 0) != (b.optager != 0)) return a.optager != 0;
    return KaedeIndeks(s, b) >= KaedeIndeks(s, a);
}

// The cell's chain, at most as many steps as the list has entries.
template <class F>
void ForKaede(const SkeVisListe& l, uint32_t foerste, F&& f)
{
    uint32_t trin = 0;
    for (uint32_t e = foerste; e != 0 && e <= l.Antal() && trin <= l.Antal(); e = l.poster[e].naeste, ++trin)
        if (!f(e, l.poster[e])) return;
}

}  // namespace

// --- The builders ----------------------------------------------------------------------------------

void MarkerAutoObjekter(SkeStruct* s, uint32_t isoUge)
{
    s->AutoAkti.clear();
    s->AutoAnfo.clear();
    s->AutoLoka.clear();
    if (s->PaneMode != 'A') return;
    s->AutoAkti.assign(size_t(gTabData_akti.wRecCnt) + 1, 0);
    s->AutoAnfo.assign(size_t(gTabData_anfo.wRecCnt) + 1, 0);
    s->AutoLoka.assign(size_t(gTabData_loka.wRecCnt) + 1, 0);
    const int k = WeekToColumn(isoUge);
    for (int kol = std::max(1, k - 1); kol <= std::min(gAntalUger, k + 1); ++kol)
        ForUgeRaekker(kol, kForslag, [&](const SkeRec& r, int, int) {
            SaetMark(s->AutoAkti, r.akti_id);
            SaetMark(s->AutoAnfo, r.anfo_id);
            SaetMark(s->AutoLoka, r.loka_id);
        });
}

void AllokerUgeVisListe(SkeStruct* s, uint32_t isoUge)
{
    MarkerAutoObjekter(s, isoUge);
    const uint32_t antal = TabAntal(s);
    VisListeBygger b(s, antal);
    const char type = s->Ens.TabType;
    const int k = WeekToColumn(isoUge);
    if (k >= 1 && k <= gAntalUger)
        ForUgeRaekker(k, Krav(s), [&](const SkeRec& r, int aar, int nr) {
            const uint32_t objekt = RaekkeObjekt(r, type);
            if (objekt >= antal) return;
            SkeVisPost p = NyPost(aar, nr, r, true);
            RolleFelter(&p, r, type);
            b.Tilfoej(objekt, r.Dag, p);
        });
    b.Afslut(s);
}

void AllokerObjektVisListe(SkeStruct* s, uint32_t objekt)
{
    VisListeBygger b(s, size_t(std::max(gAntalUger, 0)) + 1);
    const char type = s->Ens.TabType;
    if (!(s->PaneMode == 'B' && s->Tilstand != 'R' && StjerneObjekt(type, objekt)))
        for (int k = 1; k <= gAntalUger; ++k)
            ForUgeRaekker(
                k, Krav(s),
                [&](const SkeRec& r, int aar, int nr) {
                    if (RaekkeObjekt(r, type) != objekt) return;
                    SkeVisPost p = NyPost(aar, nr, r, true);
                    RolleFelter(&p, r, type);
                    b.Tilfoej(uint32_t(k), r.Dag, p);
                },
                ObjektOffset(type), objekt);
    b.Afslut(s);
}

void AllokerSkphVisListe(SkeStruct* s, uint32_t akti, uint32_t skfa)
{
    VisListeBygger b(s, size_t(std::max(gAntalUger, 0)) + 1);
    if (akti != 0 && skfa != 0)
        for (int k = 1; k <= gAntalUger; ++k)
            ForUgeRaekker(k, kSyncIBrug, [&](const SkeRec& r, int aar, int nr) {
                if (r.akti_id == akti && r.skfa_id == skfa) b.Tilfoej(uint32_t(k), r.Dag, NyPost(aar, nr, r, false));
            });
    b.Afslut(s);
}

// --- The events of a cell --------------------------------------------------------------------------

bool FordelLag(std::vector<Begivenhed>& beg, const SkeStruct* s, int lag)
{
    const TidsModeIntervalRec& m = TidsModeInterval[TidsModeIndex(s->TidsMode)];
    const auto synlig = [&](const Begivenhed& b) {
        return int64_t(b.sidsteSlot) >= m.FoersteSlot && int64_t(b.foersteSlot) <= m.SidsteSlot;
    };
    bool flyttet = false;
    const uint32_t l = uint32_t(lag);
    for (size_t i = 0; i + 1 < beg.size(); ++i) {
        if (beg[i].lag != l) continue;
        for (size_t j = i + 1; j < beg.size(); ++j) {
            Begivenhed& a = beg[i];
            Begivenhed& b = beg[j];
            if (b.lag != l) continue;
            if (a.foersteSlot > b.sidsteSlot || b.foersteSlot > a.sidsteSlot) continue;
            if (!synlig(a) || !synlig(b)) continue;
            (AndenFlyttes(s, a, b) ? b : a).lag = l + 1;
            flyttet = true;
        }
    }
    return flyttet;
}

bool FindBegivenheder(SkeStruct* s, std::vector<Begivenhed>& ud, uint32_t foerste, int* lag, uint8_t* optagTab)
{
    const uint32_t risy = s->AktuelRingetid ? s->AktuelRingetid : gMestBrugteRisy;
    ud.clear();
    if (lag) *lag = 1;
    if (optagTab) std::memset(optagTab, 0, kOptagTabBytes);
    if (foerste == 0) return false;

    ForKaede(s->lkSkeVisListe, foerste, [&](uint32_t nr, const SkeVisPost& p) {
        const TabData* uge = SkemabegUgeTabFor(p.aarIndeks, p.uge);
        const uint8_t* raa = uge && uge->pbTab ? GetRec(uge, p.forste, &gSkeTabDef) : nullptr;
        if (!raa) return false;
        const Hoved h = LaesHoved(raa);
        if (!FilterOk(h) || !SkeDagLektionOk(h.Dag, h.Lektion)) return true;
        Begivenhed b;
        b.post = nr;
        b.lektion = h.Lektion;
        b.risy = h.risy_id;
        b.start = h.Starttid;
        b.slut = h.Sluttid;
        b.status = h.Status;
        b.ejer = h.Ejer;
        b.optager = p.optager;
        b.postering = p.postering;
        b.akRolle = p.akRolle;
        b.bem = p.bem;
        b.mark = p.mark;
        Placer(s, &b, h.Lektion, risy);
        try {
            ud.push_back(b);
        } catch (const std::bad_alloc&) {
            tally::Fatal("lkBegivenhed != NULL", "SKEUTIL");
        }
        return true;
    });

    int antalLag = 1;
    while (FordelLag(ud, s, antalLag)) ++antalLag;
    if (lag) *lag = antalLag;

    if (optagTab)
        for (const Begivenhed& b : ud)
            if (b.optager)
                for (uint32_t slot = b.foersteSlot; slot <= b.sidsteSlot && slot < uint32_t(kOptagTabBytes); ++slot)
                    optagTab[slot] = 1;

    if (ud.size() < 2) return false;
    bool kollision = false;
    for (size_t i = 0; i < ud.size(); ++i) {
        if (!ud[i].optager) continue;
        for (size_t j = i + 1; j < ud.size(); ++j) {
            if (!ud[j].optager || !TidSammenfald(ud[i].start, ud[i].slut, ud[j].start, ud[j].slut)) continue;
            ud[i].kollision = ud[j].kollision = 1;
            kollision = true;
        }
    }
    return kollision;
}

// --- The occupancy of the grid --------------------------------------------------------------------

namespace {

// The number of objects (all objects: the table's records) or week columns of the occupancy
// tables, index 0 unused.
size_t OptagAntal(const SkeStruct* s)
{
    return s->AlleObjekter ? size_t(TabAntal(s)) : size_t(std::max(gAntalUger, 0)) + 1;
}

// The marking by the window's criteria against the event the marking started from.
struct KriterieMarkering {
    KriterieValg valg;
    bool farveRegel = false;   // the editor's pane: only cells free or already marked
    AVS avs;

    // The colour of the record's cells from its first slot on, up to the first one coloured
    // (the editor's pane is a one-object window whose cells are addressed by week column).
    static int Farve(const SkeStruct* s, uint32_t p, int d, const Begivenhed& b)
    {
        for (uint32_t slot = std::max<uint32_t>(b.foersteSlot, 1); slot <= b.sidsteSlot; ++slot)
            if (const int c = CelleFarve(s, p, b.post, d, int(slot))) return c;
        return 0;
    }
    void Marker(SkeStruct* s, uint32_t p, int d, const std::vector<Begivenhed>& beg)
    {
        for (const Begivenhed& b : beg) {
            if (b.status & kSyncEksport) continue;
            int farve = 0;
            if (farveRegel) {
                farve = Farve(s, p, d, b);
                if (farve != 0 && farve != 27 && farve != 3) continue;
            }
            if (!HentAVSForIndex(b.post, s, &avs, 0)) continue;
            if (!OpfylderKriterier(valg, OprindeligAVS, avs, uint8_t(gInsNr))) continue;
            s->lkSkeVisListe.poster[b.post].mark = uint8_t(farve == 3 ? 3 : 27);
        }
    }
};

// Runs f(p, d, events of the cell) over every cell of the list that has events.
template <class F>
void HverCelle(SkeStruct* s, size_t n, uint8_t* optag, F f)
{
    std::vector<Begivenhed> beg;
    for (size_t p = 1; p < n; ++p) {
        for (int d = 1; d <= 7; ++d) {
            const uint32_t foerste = s->lkSkeVisListe.Foerste(uint32_t(p), d);
            if (foerste == 0) continue;
            int lag = 1;
            const bool kollision = FindBegivenheder(s, beg, foerste, &lag, optag);
            f(uint32_t(p), d, beg, lag, kollision);
        }
    }
}

}  // namespace

void BeregnSkemaOptag(SkeStruct* s)
{
    const size_t n = OptagAntal(s);
    SkemaOptag& o = s->Optag;
    try {
        o.kollision.assign(n, 0);
        o.lagAntal.assign(n, 1);
        o.foersteUgeSlot.assign(n, 0);
        o.sidsteUgeSlot.assign(n, 0);
        o.foersteDagSlot.assign(n, 0);
        o.sidsteDagSlot.assign(n, 0);
    } catch (const std::bad_alloc&) {
        tally::Fatal("OptagTab != NULL", "SKEUTIL");
    }
    // An activity's window shows its lessons by the activity's bell system.
    if (s->Ens.TabType == 'K' && s->PaneMode == 'N' && s->TidsMode != 'T') {
        const uint32_t c = s->ObjektAkse.current;
        if (s->Ens.ObjTab && c >= 1 && c <= s->ObjektAkse.count) s->AktuelRingetid = AktiRisy(s->Ens.ObjTab[c]);
    }
    s->LagMaks = 1;
    const int prDag = SlotsPrDag(s->TidsMode);
    // While events are marked to delete or edit, those like the starting event by the
    // window's criteria are marked too.
    const bool marker = (s->Tilstand == 'S' || s->Tilstand == 'R') &&
                        (s->Ens.Active || s->PaneMode == 'N' || s->Synkroniserer);
    KriterieMarkering km;
    if (marker) {
        km.valg = LaesKriterier(s->Kriterier);
        km.farveRegel = s->Ens.Active && s->PaneMode == 'B';
    }
    uint8_t optag[kOptagTabBytes];
    HverCelle(s, n, optag, [&](uint32_t p, int d, const std::vector<Begivenhed>& beg, int lag, bool kollision) {
        if (kollision) o.kollision[p] = 1;
        o.lagAntal[p] = std::max(o.lagAntal[p], lag);
        s->LagMaks = std::max(s->LagMaks, lag);
        for (const Begivenhed& b : beg) {
            const int32_t ugeFoerste = prDag * (d - 1) + int32_t(b.foersteSlot);
            const int32_t ugeSidste = prDag * (d - 1) + int32_t(b.sidsteSlot);
            if (o.foersteUgeSlot[p] == 0 || ugeFoerste < o.foersteUgeSlot[p]) o.foersteUgeSlot[p] = ugeFoerste;
            o.sidsteUgeSlot[p] = std::max(o.sidsteUgeSlot[p], ugeSidste);
            if (o.foersteDagSlot[p] == 0 || int32_t(b.foersteSlot) < o.foersteDagSlot[p])
                o.foersteDagSlot[p] = int32_t(b.foersteSlot);
            o.sidsteDagSlot[p] = std::max(o.sidsteDagSlot[p], int32_t(b.sidsteSlot));
            s->lkSkeVisListe.poster[b.post].lag = uint8_t(std::min<uint32_t>(b.lag, 255));
        }
        if (marker) km.Marker(s, p, d, beg);
    });
    FreeAVS(&km.avs);
}

void MarkerSammeFag(SkeStruct* s)
{
    if (s->Tilstand != 'V' || s->PaneMode != 'N' || !s->TypeFlag) return;
    const uint32_t fag = AktuelAVS.skfaNr;
    AVS avs;
    uint8_t optag[kOptagTabBytes];
    HverCelle(s, OptagAntal(s), optag, [&](uint32_t, int, const std::vector<Begivenhed>& beg, int, bool) {
        for (const Begivenhed& b : beg) {
            if (b.status & kSyncEksport) continue;
            const bool samme = fag != 0 && HentAVSForIndex(b.post, s, &avs, 0) && avs.skfaNr == fag;
            s->lkSkeVisListe.poster[b.post].mark = samme ? 36 : 0;
        }
    });
    FreeAVS(&avs);
}

// --- The search ------------------------------------------------------------------------------------

namespace {

// The object or week of a position of the object axis, 0 beyond it.
uint32_t AkseNoegle(const SkeStruct* s, uint32_t pos)
{
    const uint32_t* tab = s->AlleObjekter ? s->Ens.ObjTab : s->Ens.UgeTab;
    const uint32_t antal = s->AlleObjekter ? s->ObjektAkse.count : s->UgeAkse.count;
    return tab && pos >= 1 && pos <= antal ? tab[pos] : 0;
}

// The unit of the time axis at which an event stands in the day of unit u.
uint32_t EventUnit(const SkeStruct* s, const Begivenhed& b, uint32_t u)
{
    if (s->TidsMode == 'D') return u;
    const int32_t slot = UnitToSlot(s->TidsMode, u, TidsModeInterval[TidsModeIndex(s->TidsMode)].AktuelSlot);
    const int64_t lektion = b.lektion ? int64_t(b.lektion) : int64_t(b.foersteSlot);
    return uint32_t(std::max<int64_t>(1, lektion - slot + int64_t(u)));
}

void FlytCursor(SkeStruct* s, GridScroll* objAkse, GridScroll* unitAkse, uint32_t pos, uint32_t unit, uint32_t post)
{
    objAkse->previous = objAkse->current;
    unitAkse->previous = unitAkse->current;
    objAkse->current = pos;
    unitAkse->current = unit;
    if (const auto saet = Services<SkemaServices>().SaetAktuelleObjekter) saet(s, post);
}

}  // namespace

bool FindNaesteBegivenhed(SkeStruct* s)
{
    GridScroll* objAkse = s->Layout == 'V' ? s->Ens.StyrY : s->Ens.StyrX;
    GridScroll* unitAkse = s->Layout == 'V' ? s->Ens.StyrX : s->Ens.StyrY;
    if (!objAkse || !unitAkse) return false;
    const uint32_t cursorPos = objAkse->current, cursorUnit = unitAkse->current;
    std::vector<Begivenhed> beg;
    for (int gennemloeb = 0; gennemloeb < 2; ++gennemloeb) {
        const uint32_t fraPos = gennemloeb == 0 ? std::max<uint32_t>(1, cursorPos) : 1;
        for (uint32_t pos = fraPos; pos <= objAkse->count; ++pos) {
            const uint32_t noegle = AkseNoegle(s, pos);
            uint32_t u = gennemloeb == 0 && pos == cursorPos ? std::max<uint32_t>(1, cursorUnit) : 1;
            int hentetDag = 0;
            while (u <= unitAkse->count) {
                const int dag = UnitToDay(s->TidsMode, u);
                if (dag != hentetDag) {
                    FindBegivenheder(s, beg, s->lkSkeVisListe.Foerste(noegle, dag), nullptr, nullptr);
                    hentetDag = dag;
                }
                if (!beg.empty()) {
                    if (gBegSoegePos < 0 || size_t(gBegSoegePos) >= beg.size()) gBegSoegePos = 0;
                    const Begivenhed* e = &beg[size_t(gBegSoegePos)];
                    if (pos == cursorPos && cursorUnit == EventUnit(s, *e, u)) {
                        if (size_t(gBegSoegePos) + 1 < beg.size()) {
                            e = &beg[size_t(++gBegSoegePos)];
                        } else {
                            gBegSoegePos = 0;
                            while (u <= unitAkse->count && UnitToDay(s->TidsMode, u) == dag) ++u;
                            continue;
                        }
                    }
                    FlytCursor(s, objAkse, unitAkse, pos, EventUnit(s, *e, u), e->post);
                    return true;
                }
                ++u;
            }
        }
    }
    return false;
}

void SkemaVisServices(SkemaServices& svc)
{
    svc.AllokerUgeVisListe = AllokerUgeVisListe;
    svc.AllokerObjektVisListe = AllokerObjektVisListe;
    svc.AllokerSkphVisListe = AllokerSkphVisListe;
    svc.FindBegivenheder = FindBegivenheder;
    svc.BeregnSkemaOptag = BeregnSkemaOptag;
    svc.SaetAktuelleObjekter = SaetAktuelleObjekter;
    svc.MarkerSammeFag = MarkerSammeFag;
}
