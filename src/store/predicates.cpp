#include "store/predicates.h"

#include <cstdio>
#include <optional>

#include "platform/frontend.h"
#include "platform/messages.h"
#include "store/absence.h"
#include "store/calcfields_rows.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/changes.h"
#include "store/datalock.h"
#include "store/eventnumbers.h"
#include "store/eventrows.h"
#include "store/felter.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/postindex.h"
#include "store/recfields.h"
#include "store/services.h"
#include "store/services_exchange.h"
#include "store/shares.h"
#include "store/sort.h"
#include "store/tablehandles.h"
#include "store/tallies.h"
#include "store/tally/medtal.h"

namespace {

const Felt fLokaNr{&gTabDef_loka, "Lokalenr"};
const Felt fLokaStatus{&gTabDef_loka, "Status"};
const Felt fLokaGruppe{&gTabDef_loka, "Gruppe"};
using calc::fAnfoMeda;
const Felt fAnfoStatus{&gTabDef_anfo, "Status"};
using felt::fAnfoGruppe;
using calc::fAnfoFra;
using calc::fAnfoTil;
const Felt fMedaId{&gTabDef_meda, "id"};
const Felt fMedaInitialer{&gTabDef_meda, "Initialer"};
const Felt fAktiAktivitet{&gTabDef_akti, "Aktivitet"};
using calc::fAktiType;
using calc::fAktiUvfo;
const Felt fAktiStatus{&gTabDef_akti, "Status"};
const Felt fAktiGruppe{&gTabDef_akti, "Gruppe"};
using calc::fAktiFra;
using calc::fAktiTil;
const Felt fAktiElevLektioner{&gTabDef_akti, "AntalElevLektioner"};
const Felt fAktiLererLektioner{&gTabDef_akti, "AntalLererLektioner"};
const Felt fAktiLererTimer{&gTabDef_akti, "AntalLererTimer"};
const Felt fSkphLektioner{&gTabDef_skph, "AntalLektioner"};
const Felt fSkfaForsteFagfordl{&gTabDef_skfa, "forste_fagfordl"};
const Felt fFfFra{&gTabDef_fagfordl, "Fradato"};
const Felt fFfTil{&gTabDef_fagfordl, "Tildato"};
const Felt fFfAnfo{&gTabDef_fagfordl, "anfo_id"};
const Felt fFfAkti{&gTabDef_fagfordl, "akti_id"};
const Felt fFfNeste{&gTabDef_fagfordl, "neste_fagfordl_fag"};
const Felt fUnkoMeda{&gTabDef_unko, "meda_id"};
const Felt fUnkoSkfa{&gTabDef_unko, "skfa_id"};
const Felt fUnkoFra{&gTabDef_unko, "Gyldig_fra"};
const Felt fUnkoHaves{&gTabDef_unko, "Haves_Kompetence"};
const Felt fAlrelAkti{&gTabDef_alrel, "akti_id"};
const Felt fSlrSkfa{&gTabDef_skfalokarel, "skfa_id"};

bool TextStarts(const Tabel& t, uint32_t n, const Felt& f, char c)
{
    const uint8_t* rec = RecFra1(t, n);
    return rec && GetText(rec, f).substr(0, 1) == std::string_view(&c, 1);
}

bool TextIs(const Tabel& t, uint32_t n, const Felt& f, std::string_view s)
{
    const uint8_t* rec = RecFra1(t, n);
    return rec && GetText(rec, f) == s;
}

bool NotLive(const Tabel& t, uint32_t n, const Felt& fStatus)
{
    const uint8_t* rec = RecFra1(t, n);
    if (!rec) return false;
    const uint8_t st = GetU8(rec, fStatus);
    return st < 10 || st > 29;
}

bool Arkiv(const Tabel& t, uint32_t n, const Felt& fGruppe)
{
    const uint8_t* rec = RecFra1(t, n);
    return rec && (GetU32(rec, fGruppe) & 0x80000000u) != 0;
}

// The employment's staff member's initials begin with c.
bool MedaInitialStarts(uint32_t anfo, char c)
{
    const uint8_t* a = RecFra1(kAnfo, anfo);
    return a && TextStarts(kMeda, GetU32(a, fAnfoMeda), fMedaInitialer, c);
}

bool Within(uint32_t dato, const uint8_t* rec, const Felt& fra, const Felt& til)
{
    return GetU32(rec, fra) <= dato && dato <= GetU32(rec, til);
}

// Walks the subject's teaching allocation (in date order) up to the first row that starts
// after the date; f(row) returns true to stop.
template <class F>
void WalkFagfordl(uint32_t skfa, uint32_t dato, F f)
{
    const uint8_t* s = RecFra1(kSkfa, skfa);
    if (!s) return;
    uint32_t r = GetU32(s, fSkfaForsteFagfordl);
    const uint32_t maxSteps = RecAntal(kFagfordl);
    for (uint32_t steps = 0; r != 0 && steps < maxSteps; ++steps) {
        const uint8_t* ff = RecOf(kFagfordl, r);
        if (!ff || dato < GetU32(ff, fFfFra)) return;
        if (f(ff)) return;
        r = GetU32(ff, fFfNeste);
    }
}

int PosIn(const uint32_t* objTab, int antal, uint32_t obj)
{
    for (int i = 1; objTab && i <= antal; ++i)
        if (objTab[i] == obj) return i;
    return 0;
}

// The relation row of the pair (first, second) of a two-key relation table; the row found
// must have `first` as its first field.
bool HasRel(const Tabel& t, const Felt& fFoerste, uint32_t first, uint32_t second)
{
    if (first == 0 || second == 0) return false;
    const uint32_t r = FindRelRec(t.data, first, second, t.def);
    const uint8_t* rec = RecFra1(t, r);
    return rec && GetU32(rec, fFoerste) == first;
}

void VisAendringer()
{
    if (const auto vist = Services<ExchangeServices>().AendringerVist) vist();
}

}  // namespace

bool IsLokaStar(uint32_t n) { return TextStarts(kLoka, n, fLokaNr, '*'); }
bool IsMedaStar(uint32_t anfo) { return MedaInitialStarts(anfo, '*'); }
bool IsMedaHash(uint32_t anfo) { return MedaInitialStarts(anfo, '#'); }
bool IsAktiStar(uint32_t n) { return TextStarts(kAkti, n, fAktiAktivitet, '*'); }
bool IsAktiPlus(uint32_t n) { return TextStarts(kAkti, n, fAktiAktivitet, '+'); }
bool IsAktiHold(uint32_t n) { return TextIs(kAkti, n, fAktiType, "HOLD"); }
bool IsAktiOvak(uint32_t n) { return TextIs(kAkti, n, fAktiType, "OVAK"); }
bool AktiHarUvfo(uint32_t n)
{
    const uint8_t* a = RecFra1(kAkti, n);
    return a && GetU32(a, fAktiUvfo) != 0;
}
bool IsAktiNotLive(uint32_t n) { return NotLive(kAkti, n, fAktiStatus); }
bool IsAnfoNotLive(uint32_t n) { return NotLive(kAnfo, n, fAnfoStatus); }
bool IsLokaNotLive(uint32_t n) { return NotLive(kLoka, n, fLokaStatus); }
bool IsAktiArkiv(uint32_t n) { return Arkiv(kAkti, n, fAktiGruppe); }
bool IsAnfoArkiv(uint32_t n) { return Arkiv(kAnfo, n, fAnfoGruppe); }
bool IsLokaArkiv(uint32_t n) { return Arkiv(kLoka, n, fLokaGruppe); }

bool CanScheduleOn(uint32_t rec, char kind, int mode)
{
    if (kind != 'K' || !IsAktiPlus(rec)) return true;
    if (mode == 2) ShowMessage("Advarsel", "Der kan ikke skemalægges på denne aktivitet.", UiIcon::Warning);
    return false;
}

PostRef FindTimoakPost(uint32_t dato, uint32_t akti, uint32_t anfo)
{
    if (akti == 0 || anfo == 0) return {nullptr, 0};
    TabData* md = TimoakMndTabForDato(dato);
    if (!md || PostIndexAntalPaaDato(md, akti, anfo, dato) == 0) return {nullptr, 0};
    TimoakRec p;
    for (uint32_t r = 1; LaesTimoakRow(md, r, &p); ++r)
        if ((p.Status & kSyncIBrug) && !(p.Status & kSyncSlettet) && p.Dato == dato && p.akti_id == akti &&
            p.anfo_id == anfo)
            return {md, r};
    return {nullptr, 0};
}

bool AddNewPosting(uint32_t dato, uint32_t akti, uint32_t anfo, int32_t timer100, uint8_t planStatus)
{
    if (!TilfoejTimePost(akti, 'A', uint8_t(gInsNr), 0, kSyncIBrug, planStatus, anfo, dato, timer100, 0, true).tab)
        return false;
    gAendringTal.NyPost = gAendringTal.NyPost + 1;
    return true;
}

bool AddPostingIfMissing(uint32_t dato, uint32_t akti, uint32_t anfo, int32_t timer100, uint8_t planStatus)
{
    if (dato < gFraDato || dato > gTilDato) return false;
    const uint8_t* a = RecFra1(kAkti, akti);
    const uint8_t* m = RecFra1(kAnfo, anfo);
    if (!a || !m || !Within(dato, a, fAktiFra, fAktiTil) || !Within(dato, m, fAnfoFra, fAnfoTil)) return false;
    DataLock laas;
    if (FindTimoakPost(dato, akti, anfo).tab) {
        TilfoejAakrel(10, anfo, akti);
        SorterAakrelNaarFuld();
        return false;
    }
    if (!AddNewPosting(dato, akti, anfo, timer100, planStatus)) return false;
    TilfoejAakrel(10, anfo, akti);
    SorterAakrelNaarFuld();
    VisAendringer();
    SendToTarget(UiTarget::Main, UM_DATA_CHANGED);
    return true;
}

// The cases of a deletion:
//  - another installation's posting: taken out of the tallies and freed (relation code 30);
//  - an own posting known to the server: counted as a deletion to send and kept as deleted
//    (status 0x68) until the export carries it;
//  - an own posting in the export file that the server has not acknowledged: refused;
//  - an own new posting: no longer counted as new (or as an error) and freed.
// The new-posting count only falls for a posting it counted.
bool DeletePosting(PostRef post)
{
    TimoakRec p;
    if (!post.tab || !LaesTimoakRow(post.tab, post.nr, &p)) return false;
    if (!(p.Status & kSyncIBrug) || (p.Status & kSyncSlettet)) return false;
    DataLock laas;
    uint8_t kode = 20;
    if (p.Ejer != uint8_t(gInsNr)) {
        BogforTimePost(&p, -1);
        p.Status = 0;
        p.PlanStatus = 0;
        kode = 30;
    } else if (p.Status & kSyncServer) {
        gAendringTal.SletPost = gAendringTal.SletPost + 1;
        BogforTimePost(&p, -1);
        p.Fejl = 0;
        p.Konflikt = 0;
        p.Status = kSyncIBrug | kSyncServer | kSyncSlettet;
        p.PlanStatus = 0;
    } else if (p.Status & kSyncEksport) {
        ShowMessage("Fejl", "Du kan ikke slette en postering der er sendt !", UiIcon::Warning);
        return false;
    } else {
        // gAendringTal is packed: its counters are changed in place, never through references.
        if (p.Fejl != 0) {
            if (gAendringTal.FejlPost > 0) gAendringTal.FejlPost = gAendringTal.FejlPost - 1;
        } else if (gAendringTal.NyPost > 0) {
            gAendringTal.NyPost = gAendringTal.NyPost - 1;
        }
        BogforTimePost(&p, -1);
        p.Status = 0;
        p.PlanStatus = 0;
    }
    SkrivTimoakRow(post.tab, post.nr, p);
    // A freed row is the month's first free place from here on, as ClearRec makes it, so the
    // next posting takes it instead of growing the month.
    if (p.Status == 0 && post.nr < post.tab->FoersteLedig) post.tab->FoersteLedig = post.nr;
    if (SumTimePostTimer(p.akti_id, p.anfo_id) == 0) SaetAakrelStatus(kode, p.akti_id, p.anfo_id);
    if (const auto tell = Services<StoreServices>().BroadcastWndMsg) tell(UM_DATA_REBUILD, 0, 0, nullptr);
    SendToTarget(UiTarget::Main, UM_DATA_CHANGED);
    VisAendringer();
    return true;
}

int FagfordlAnfoPos(const uint32_t* objTab, int antal, uint32_t skfa, uint32_t akti, uint32_t dato)
{
    int best = 0;
    WalkFagfordl(skfa, dato, [&](const uint8_t* ff) {
        if (GetU32(ff, fFfAkti) == akti && Within(dato, ff, fFfFra, fFfTil)) {
            const int pos = PosIn(objTab, antal, GetU32(ff, fFfAnfo));
            if (pos != 0 && (best == 0 || pos < best)) best = pos;
        }
        return false;
    });
    return best;
}

bool HarFagfordl(uint32_t skfa, uint32_t dato, uint32_t anfo, uint32_t akti)
{
    bool fundet = false;
    WalkFagfordl(skfa, dato, [&](const uint8_t* ff) {
        fundet = GetU32(ff, fFfAnfo) == anfo && GetU32(ff, fFfAkti) == akti && Within(dato, ff, fFfFra, fFfTil);
        return fundet;
    });
    return fundet;
}

bool MedaHarKompetence(uint32_t anfo, uint32_t skfa, uint32_t dato)
{
    const uint8_t* a = RecFra1(kAnfo, anfo);
    if (!a) return false;
    const uint32_t meda = GetU32(a, fAnfoMeda);
    for (uint32_t r = 1; r < RecAntal(kUnko); ++r) {
        const uint8_t* u = RecOf(kUnko, r);
        if (u && GetU32(u, fUnkoMeda) == meda && GetU32(u, fUnkoSkfa) == skfa && GetU32(u, fUnkoFra) <= dato &&
            GetChar(u, fUnkoHaves) == 'J')
            return true;
    }
    return false;
}

namespace {

// The field ud of every unko row that holds a competence from before the date and fits.
template <class Fits>
std::vector<uint32_t> KompetenceRaekker(uint32_t dato, const Felt& ud, Fits fits)
{
    std::vector<uint32_t> svar;
    for (uint32_t r = 1; r < RecAntal(kUnko); ++r) {
        const uint8_t* u = RecOf(kUnko, r);
        if (u && GetU32(u, fUnkoFra) <= dato && GetChar(u, fUnkoHaves) == 'J' && fits(u)) svar.push_back(GetU32(u, ud));
    }
    return svar;
}

}  // namespace

uint32_t AnfoMeda(uint32_t anfo)
{
    const uint8_t* a = RecFra1(kAnfo, anfo);
    return a ? GetU32(a, fAnfoMeda) : 0;
}

std::vector<uint32_t> KompetenteMeda(uint32_t skfa, uint32_t dato)
{
    return KompetenceRaekker(dato, fUnkoMeda, [&](const uint8_t* u) { return GetU32(u, fUnkoSkfa) == skfa; });
}

std::vector<uint32_t> AnfoKompetenceFag(uint32_t anfo, uint32_t dato)
{
    const uint8_t* a = RecFra1(kAnfo, anfo);
    if (!a) return {};
    const uint32_t meda = GetU32(a, fAnfoMeda);
    return KompetenceRaekker(dato, fUnkoSkfa, [&](const uint8_t* u) { return GetU32(u, fUnkoMeda) == meda; });
}

std::vector<uint32_t> FagfordlAnfo(uint32_t skfa, uint32_t akti, uint32_t dato)
{
    std::vector<uint32_t> svar;
    WalkFagfordl(skfa, dato, [&](const uint8_t* ff) {
        if (GetU32(ff, fFfAkti) == akti && Within(dato, ff, fFfFra, fFfTil)) svar.push_back(GetU32(ff, fFfAnfo));
        return false;
    });
    return svar;
}

bool HasAktiLokaRel(uint32_t akti, uint32_t loka) { return HasRel(kAlrel, fAlrelAkti, akti, loka); }
bool HasSkfaLokaRel(uint32_t skfa, uint32_t loka) { return HasRel(kSkfalokarel, fSlrSkfa, skfa, loka); }

int AlrelFirstPos(const uint32_t* objTab, int antal, char kind, uint32_t obj)
{
    for (int i = 1; objTab && i <= antal; ++i) {
        const bool rel = kind == 'L' ? HasAktiLokaRel(obj, objTab[i]) : kind == 'K' && HasAktiLokaRel(objTab[i], obj);
        if (rel) return i;
    }
    return 0;
}

int SkfaLokaRelFirstPos(const uint32_t* objTab, int antal, char kind, uint32_t obj)
{
    for (int i = 1; objTab && i <= antal; ++i) {
        const bool rel =
            kind == 'L' ? HasSkfaLokaRel(obj, objTab[i]) : kind == 'U' && HasSkfaLokaRel(objTab[i], obj);
        if (rel) return i;
    }
    return 0;
}

uint32_t AktiElevAntalDag(uint32_t akti, uint32_t dato)
{
    const auto aktiDag = Services<TallyServices>().AktiDag;
    if (!aktiDag || akti == 0 || dato < gFraDato || dato > gTilDato) return 0;
    return aktiDag(akti, DaysBetween(gFraDato, dato));
}

bool AnfoTidspostCheck(TidspostSvar* poster, int maxPoster, uint32_t fra, uint32_t til, uint32_t anfo)
{
    const uint8_t* a = RecFra1(kAnfo, anfo);
    const uint8_t* m = a ? RecFra1(kMeda, GetU32(a, fAnfoMeda)) : nullptr;
    const auto check = Services<ExchangeServices>().TidspostCheck;
    if (!m || !check) return false;
    char svar = 0;
    check(&svar, GetU32(m, fMedaId), fra, til, poster, maxPoster);
    return svar == '0';
}

void ClearSkphLektioner()
{
    for (uint32_t r = 1; r < RecAntal(kSkph); ++r)
        if (uint8_t* s = RecOfW(kSkph, r)) SetU32(s, fSkphLektioner, 0);
}

void ClearAktiLektioner()
{
    for (uint32_t r = 1; r < RecAntal(kAkti); ++r) {
        if (uint8_t* a = RecOfW(kAkti, r)) {
            SetU32(a, fAktiElevLektioner, 0);
            SetU32(a, fAktiLererLektioner, 0);
            SetI32(a, fAktiLererTimer, 0);
        }
    }
}

// The rebuild of every tally from the events and postings. Its parts, what each reads and
// writes, in order:
//  1. ClearSkphLektioner, ClearAktiLektioner: zero the running sums of skph (AntalLektioner) and
//     akti (AntalElevLektioner, AntalLererLektioner, AntalLererTimer).
//  2. AllokerTallies: each family's tables, zeroed: the staff month and week cells (MedTal,
//     MedTalUgeTab), the activity month cells and AktiAflystTab, SkphAkkTab, LokaTalTab; the
//     period-sum index is dropped. BuildSpecielTab: the absence roles (read by the hour rule
//     and the staff rows).
//  3. TallyRebuildScope: the answers that hold through the rebuild (the own plan group, today,
//     the staff periods); what the bookkeepers keep per record for the rebuild is keyed by its
//     number (the role's answers and code classes, the activities' types, '+' names and posting
//     classes, the employments that count as teachers, the hour rule's look-ups, the week at
//     hand). BygTallies: the holiday entitlements (MedTalFerieTab) and the registered working
//     time (MedTalArbejdstidTab) from master data; the planning tally's event and posting hours
//     zeroed (its entries stay). The planning tally's lock is then held through parts 4 and 5.
//  4. The events, week table by week table, head row by head row (BogforAlleBegivenheder: a
//     large school's events are worked out on several threads and booked in this order). Working
//     out an event reads its week's rows, the akti, anfo, meda, loka, skemarol, skph and hontim
//     records, the staff periods, the activity-day student counts (the shares) and, for a row
//     with its own norm, the planning tally's plan entries (those the plan rows made, which no
//     booking changes; the look-up catches the norm index up); an event's subject row comes
//     from the subject rows' answers taken before the first event (skph's key index rebuilt
//     then when the table is marked for it); it writes only Beregn and Hvorfra of the event's
//     own rows. Booking it adds into the akti and skph running sums (written in place; the scope
//     marks the two tables written when it ends), the staff month, week, working-time and
//     holiday cells, the activity month cells and AktiAflystTab, SkphAkkTab, LokaTalTab and
//     the planning tally's event entries (appended in first-use order). So the
//     working out of one event depends on no other event's booking; the bookings add floats
//     into cells shared by every week (an employment's month cell) and append entries whose
//     numbers follow the order of first use, so they must be made in this order.
//  5. The postings, month by month (each month's three tables looked up once): timoak into
//     the staff month cells, the akti teacher hours, the activity month cells and the planning
//     tally's posting entries; udplatim and hontim into the staff month cells. They add into
//     cells the events added into, so they follow the events.
void RecalcAllTally()
{
    DataLock laas;
    // The tallies' middle-sized arrays share a block of large pages.
    const TabCallocFraBlok talBlok(size_t(2) << 20);
    ClearSkphLektioner();
    ClearAktiLektioner();
    AllokerTallies();
    BuildSpecielTab();
    const TallyRebuildScope genopbygning;
    BygTallies();
    FrigivAnfoAktiGrund(&AnfoAktiGrund);
    // The planning tally's lock once for the whole rebuild: the events and postings below take
    // it again inside, which then only counts.
    std::optional<PlanTalLock> planLaas(std::in_place);

    // With helpers, this thread's booking is what the rebuild waits for: the posting a few rows
    // ahead is readied while one is booked (alone, the thread's instructions count as much).
    const bool frem = GenopbygningMedHjaelpere();
    BogforAlleBegivenheder();
    for (int kol = 1; kol <= gAntalMdr; ++kol) {
        // Booking a posting adds no row: each month's tables are looked up once.
        const TabData* timoak = TimoakMndTabForKolonne(kol);
        TimoakRec t, naeste;
        constexpr uint32_t kFrem = 4;
        for (uint32_t r = 1; frem && r < 1 + kFrem && LaesTimoakRow(timoak, r, &naeste); ++r) ForberedTimePostTal(naeste);
        for (uint32_t r = 1; LaesTimoakRow(timoak, r, &t); ++r) {
            if (frem && LaesTimoakRow(timoak, r + kFrem, &naeste)) ForberedTimePostTal(naeste);
            BogforTimePost(&t, 1);
        }
        const TabData* udplatim = UdplatimMndTabForKolonne(kol);
        UdplatimRec u;
        for (uint32_t r = 1; LaesUdplatimRow(udplatim, r, &u); ++r) BogforUdplatim(kol, u);
        const TabData* hontim = HontimMndTabForKolonne(kol);
        HontimRec h;
        for (uint32_t r = 1; LaesHontimRow(hontim, r, &h); ++r) BogforHontim(kol, h);
    }
    planLaas.reset();
    FrigivAnfoAktiGrund(&AnfoAktiGrund);
}
