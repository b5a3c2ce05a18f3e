#include "store/eventnumbers.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/frontend.h"
#include "platform/log.h"
#include "platform/threads.h"
#include "store/calcfields_rows.h"
#include "store/shares.h"
#include "store/staffperiods.h"
#include "store/absence.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/datalock.h"
#include "store/eventrows.h"
#include "store/globals.h"
#include "store/hours.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/services_planning.h"
#include "store/settingvalues.h"
#include "store/sort.h"
#include "store/tabchanges.h"
#include "store/tablehandles.h"
#include "store/tallies.h"
#include "store/tally/families.h"
#include "store/tally/plantal.h"
#include "store/avs.h"

AnfoAktiGrundRec AnfoAktiGrund;

namespace {

const Felt fAktiAflyst{&gTabDef_akti, "Aflyst"};
using calc::fAnfoMeda;
const Felt fMedaInitialer{&gTabDef_meda, "Initialer"};
const Felt fHontityType{&gTabDef_hontity, "timetype"};

void CopyCode(char* dst, size_t size, const std::string& src)
{
    const size_t n = std::min(src.size(), size - 1);
    std::memcpy(dst, src.data(), n);
    std::memset(dst + n, 0, size - n);
}

std::string_view CodeOf(const char* code, size_t size) { return std::string_view(code, strnlen(code, size)); }

// CodeOf(type, size) == "OVAK", without measuring the code (asked for every row of every event).
bool ErOvak(const char* type, size_t size)
{
    return size >= 4 && std::memcmp(type, "OVAK", 4) == 0 && (size == 4 || type[4] == '\0');
}

// The ISO week (yyyyww) of a year index and week number of the stores.
uint32_t WeekOf(int aarIndeks, int uge) { return (gFoersteAar + uint32_t(aarIndeks)) * 100 + uint32_t(uge); }

// The week column of a year index and week number. A rebuild goes week table by week table,
// so it keeps the last answer.
int UgeKolonne(int aarIndeks, int uge)
{
    struct Sidste {
        uint64_t nr;
        int aarIndeks, uge, kol;
    };
    thread_local Sidste s = {0, 0, 0, 0};
    const uint64_t nr = TallyRebuildNumber();
    if (nr == 0) return WeekToColumn(WeekOf(aarIndeks, uge));
    if (s.nr != nr || s.aarIndeks != aarIndeks || s.uge != uge)
        s = {nr, aarIndeks, uge, WeekToColumn(WeekOf(aarIndeks, uge))};
    return s.kol;
}

// The date of a weekday of a year index and week number. A rebuild goes week table by week
// table, so it keeps the dates of the week at hand.
uint32_t UgedagDato(int aarIndeks, int uge, uint8_t dag)
{
    const uint64_t nr = TallyRebuildNumber();
    if (nr == 0 || dag > 7) return WeekDayToDate(WeekOf(aarIndeks, uge), dag);
    struct Uge {
        uint64_t nr;
        int aarIndeks, uge;
        uint8_t kendt;   // bit per weekday
        uint32_t dato[8];
    };
    thread_local Uge u = {};
    if (u.nr != nr || u.aarIndeks != aarIndeks || u.uge != uge) u = {nr, aarIndeks, uge, 0, {}};
    if (!(u.kendt & (1u << dag))) {
        u.dato[dag] = WeekDayToDate(WeekOf(aarIndeks, uge), dag);
        u.kendt |= uint8_t(1u << dag);
    }
    return u.dato[dag];
}

// The holiday-year index of a date. A rebuild keeps the answers of the last dates seen, one
// slot per date modulo 8, so that the days of the week at hand stay.
int FerieAarIndeks(uint32_t dato)
{
    struct Svar {
        uint64_t nr;
        uint32_t dato;
        int aar;
    };
    thread_local Svar svar[8] = {};
    const uint64_t nr = TallyRebuildNumber();
    if (nr == 0) return HolidayYearIndex(dato);
    Svar& v = svar[dato % 8];
    if (v.nr != nr || v.dato != dato) v = {nr, dato, HolidayYearIndex(dato)};
    return v.aar;
}

// The month column of a date inside the planning period's months; 0 for a month before or
// after it (a date past the period is never booked onto its last month).
int MonthColumnOf(uint32_t dato)
{
    const uint32_t md = dato / 100;
    if (md < gFraMd || md > gTilMd) return 0;
    // A rebuild goes week by week, so it keeps the last month's answer.
    const uint64_t nr = TallyRebuildNumber();
    if (nr == 0) return MonthToColumn(md);
    struct Sidste {
        uint64_t nr;
        uint32_t md;
        int kol;
    };
    thread_local Sidste s = {0, 0, 0};
    if (s.nr != nr || s.md != md) s = {nr, md, MonthToColumn(md)};
    return s.kol;
}

// An employment row counts as a teacher unless its staff member's initials begin with '*'
// while such bookings are not counted.
bool CountsAsTeacher(uint32_t anfo)
{
    if (gTaelStjerneAkti) return true;
    const uint8_t* a = RecOf(kAnfo, anfo);
    const uint8_t* m = a ? RecFra1(kMeda, GetU32(a, fAnfoMeda)) : nullptr;
    return !(m && GetText(m, fMedaInitialer).substr(0, 1) == "*");
}

// The classes of an activity-type code.
struct KodeKlasser {
    bool afsp, oms, syg, ferieEllerHellig, bs1, bs2;
};
// KodeKlasser in the low bits of AnfoGrund::Klasser and back.
uint16_t KlasseBits(const KodeKlasser& k)
{
    return uint16_t((k.afsp ? 1 : 0) | (k.oms ? 2 : 0) | (k.syg ? 4 : 0) | (k.ferieEllerHellig ? 8 : 0) |
                    (k.bs1 ? 16 : 0) | (k.bs2 ? 32 : 0));
}
KodeKlasser KlasserAfBits(uint16_t b)
{
    return {(b & 1) != 0, (b & 2) != 0, (b & 4) != 0, (b & 8) != 0, (b & 16) != 0, (b & 32) != 0};
}
// The role's answers (RolleSvarene, RolleErSygdom) in the high bits of AnfoGrund::Klasser and back.
uint16_t RolleBits(uint32_t ord)
{
    const RolleSvarene r = RolleSvarAf(ord);
    return uint16_t((r.barn1Syg ? 1 << 6 : 0) | (r.barn2Syg ? 1 << 7 : 0) | (r.f ? 1 << 8 : 0) |
                    (r.sf ? 1 << 9 : 0) | (r.spec500 ? 1 << 10 : 0) | (r.spec520 ? 1 << 11 : 0) |
                    (r.specKode ? 1 << 12 : 0) | (RolleOrdErSygdom(ord) ? 1 << 13 : 0));
}
RolleSvarene RolleSvarAfBits(uint16_t b)
{
    return {(b & 1 << 6) != 0,  (b & 1 << 7) != 0,  (b & 1 << 8) != 0, (b & 1 << 9) != 0,
            (b & 1 << 10) != 0, (b & 1 << 11) != 0, (b & 1 << 12) != 0};
}
constexpr uint16_t kRolleSyg = 1 << 13;

// The classes of an activity-type code (a field of five bytes), kept for the last codes seen:
// the rows of every event ask the same few codes again and again.
KodeKlasser KlasserAf(const char (&kode)[5])
{
    uint64_t noegle = 0;
    std::memcpy(&noegle, kode, sizeof kode);
    struct Slot {
        bool kendt;
        uint64_t noegle;
        KodeKlasser k;
    };
    thread_local Slot slots[16] = {};
    Slot& s = slots[(noegle * 0x9E3779B97F4A7C15ull) >> 60];
    if (!s.kendt || s.noegle != noegle) {
        const std::string_view k = CodeOf(kode, sizeof kode);
        s = {true, noegle,
             {IsAfspadseringType(k), IsOmsorgType(k), IsSygdomType(k), IsFerieType(k) || IsHelligdagType(k),
              k == "BS1", k == "BS2"}};
    }
    return s.k;
}

// What a staff row asks of its role: the role's activity-type code, whether it is a sickness
// code, the code's classes and the role's answer word.
struct Kode5 {
    char k[5];
    bool syg;
    uint16_t klasser;   // AnfoGrund::Klasser
    uint32_t ord;
};

Kode5 RolleKode5(uint32_t r)
{
    Kode5 k = {};
    CopyRolleAktivitetstype(r, k.k);
    k.syg = IsSygdomType(CodeOf(k.k, sizeof k.k));
    k.ord = RolleSvarOrd(r);
    k.klasser = uint16_t(KlasseBits(KlasserAf(k.k)) | RolleBits(k.ord));
    return k;
}

AktiGrund MakeAktiGrundNu(uint32_t akti)
{
    AktiGrund g = {};
    g.akti_nr = akti;
    std::string type, kode;
    GetAktiTypeKode(akti, &type, &kode);
    CopyCode(g.Aktivitetstype, sizeof g.Aktivitetstype, kode);
    CopyCode(g.Type, sizeof g.Type, type);
    const uint8_t* a = RecFra1(kAkti, akti);
    g.Kendetegn = uint8_t((ErOvak(g.Type, sizeof g.Type) ? kAktiOvak : 0) |
                          (KlasserAf(g.Aktivitetstype).ferieEllerHellig ? kAktiFerie : 0) |
                          (a && GetChar(a, fAktiAflyst) == 'J' ? kAktiAflyst : 0));
    return g;
}

// What a rebuild's events ask of the records they name, answered once per record on each
// thread of the rebuild (its records do not change while it runs): per activity whether it is
// there and its row as MakeAktiGrundNu makes it; per employment whether it is there, counts as
// a teacher and has staff tallies, and its staff member; per role its code and answers.
struct GenopbygOpslag {
    struct Akti {
        bool kendt, findes, plus;
        AktiGrund grund;
    };
    struct Anfo {
        bool kendt, findes, taeller, medTal;
        uint32_t meda;
    };
    struct Rolle {
        bool kendt;
        Kode5 kode;
    };
    uint64_t nr = 0;   // the rebuild they hold for
    std::vector<Akti> akti;
    std::vector<Anfo> anfo;
    std::vector<Rolle> rolle;
};

// This thread's look-ups of the rebuild running on it (emptied when another starts); null
// outside a rebuild.
GenopbygOpslag* Opslag()
{
    const uint64_t nr = TallyRebuildNumber();
    if (nr == 0) return nullptr;
    GenopbygOpslag& o = ThreadKept<GenopbygOpslag>();
    if (o.nr != nr) {
        o.akti.assign(RecAntal(kAkti), {});
        o.anfo.assign(RecAntal(kAnfo), {});
        o.rolle.assign(RecAntal(kSkemarol), {});
        o.nr = nr;
    }
    return &o;
}

// Record n's answer when it is not kept yet: kept in o's table when o is there and n below its
// record count, else made afresh.
template <class T, class Make>
[[gnu::noinline]] const T& SlaaOpNy(GenopbygOpslag* o, std::vector<T> GenopbygOpslag::*tab, uint32_t n, Make make)
{
    if (o && n < (o->*tab).size()) {
        T& x = (o->*tab)[n];
        x = make(n);
        x.kendt = true;
        return x;
    }
    static_assert(std::is_trivially_destructible_v<T>);   // nothing to destroy at the thread's end
    thread_local T nu;
    nu = make(n);
    return nu;
}

// Record n's answer, kept or made.
template <class T, class Make>
inline const T& SlaaOp(GenopbygOpslag* o, std::vector<T> GenopbygOpslag::*tab, uint32_t n, Make make)
{
    if (o && n < (o->*tab).size() && (o->*tab)[n].kendt) return (o->*tab)[n];
    return SlaaOpNy(o, tab, n, make);
}

inline const GenopbygOpslag::Akti& AktiAf(GenopbygOpslag* o, uint32_t akti)
{
    return SlaaOp(o, &GenopbygOpslag::akti, akti, [](uint32_t a) {
        GenopbygOpslag::Akti x = {};
        x.findes = a != 0 && RecOf(kAkti, a) != nullptr;
        x.plus = AktiErPlus(a);
        if (x.findes) x.grund = MakeAktiGrundNu(a);
        return x;
    });
}

inline const GenopbygOpslag::Anfo& AnfoAf(GenopbygOpslag* o, uint32_t anfo)
{
    return SlaaOp(o, &GenopbygOpslag::anfo, anfo, [](uint32_t a) {
        GenopbygOpslag::Anfo x = {};
        const uint8_t* rec = a != 0 ? RecOf(kAnfo, a) : nullptr;
        x.findes = rec != nullptr;
        x.taeller = CountsAsTeacher(a);
        x.medTal = x.findes && AnfoHarMedTal(a);
        x.meda = rec ? GetU32(rec, fAnfoMeda) : 0;
        return x;
    });
}

inline const GenopbygOpslag::Rolle& RolleAf(GenopbygOpslag* o, uint32_t rolle)
{
    return SlaaOp(o, &GenopbygOpslag::rolle, rolle, [](uint32_t r) { return GenopbygOpslag::Rolle{false, RolleKode5(r)}; });
}

// The employment row of anfo into g, zeroed before (taeller: it counts as a teacher,
// CountsAsTeacher). The row is written where it stays: a copy of a row just written would wait
// for its pieces.
void FyldAnfoGrund(AnfoGrund& g, GenopbygOpslag* o, uint32_t anfo, bool taeller, uint32_t rolle, float minutnorm,
                   AnfoAktiGrundRec* rec)
{
    g.anfo_nr = anfo;
    g.skemarol_nr = rolle;
    g.Minutnorm = minutnorm;
    if (taeller) ++rec->AntalTaelles;
    const Kode5& k = RolleAf(o, rolle).kode;
    std::memcpy(g.Aktivitetstype, k.k, sizeof g.Aktivitetstype);
    g.Klasser = k.klasser;
    g.RolleSvar = k.ord;
    if (k.syg) ++rec->AntalSyge;
}


// Whether a live fee-unit posting of the employment on the date records the same time off
// (fee type "AF" or "A9" with units x 10 = t) or care day ("O" with -units x 10 = t).
bool HarMatchendeHontim(uint32_t anfo, uint32_t dato, int32_t t)
{
    const TabData* md = HontimMndTabForDato(dato);
    HontimRec h;
    for (uint32_t r = 1; md && LaesHontimRow(md, r, &h); ++r) {
        if ((h.Status & kSyncIBrug) == 0 || (h.Status & kSyncSlettet) != 0) continue;
        if (h.anfo_id != anfo || h.Dato != dato) continue;
        const uint8_t* ht = RecFra1(kHontity, h.hontity_id);
        if (!ht) continue;
        const std::string_view type = GetText(ht, fHontityType);
        const int64_t enheder10 = int64_t(h.Enheder) * 10;
        if ((type == "AF" || type == "A9") && enheder10 == t) return true;
        if (type == "O" && h.Enheder < 0 && -enheder10 == t) return true;
    }
    return false;
}

// The hours x 1000 rounded to whole thousandths (halves away from zero), as RoundDecimals(3, h)
// rounds them, without its division and the multiplication back, which move them by far less
// than a half.
int32_t Thousandths(float h) { return int32_t(std::lround(RoundScaled(3, h))); }

// f(x) of a function of one float alone, kept for the last values seen, one slot per hash of
// x's bits: the activity rows' hours and the events' lessons are the same few values again
// and again. A slot holds its key's bits, so an answer is never another value's.
template <int32_t (*f)(float)>
int32_t HusketAfFloat(float x)
{
    struct Slot {
        bool kendt;
        uint32_t bits;
        int32_t v;
    };
    thread_local Slot slots[32] = {};
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    Slot& s = slots[(bits * 0x9E3779B9u) >> 27];
    if (!s.kendt || s.bits != bits) s = {true, bits, f(x)};
    return s.v;
}

// Standard lessons x 1000, rounded to 2 decimals first (an event's L).
int32_t Lektioner1000(float lektioner) { return int32_t(std::lround(RoundDecimals(2, lektioner) * 1000.0)); }

// What employment row i of the event adds to the staff tallies; foersteFerie: the event's
// first activity has a holiday or public-holiday code.
void StaffRowAmounts(const EventBooking& e, AnfoAktiGrundRec* rec, size_t i, uint32_t meda, bool foersteFerie,
                     StaffRowBooking* ud)
{
    const AnfoGrund& row = rec->AnfoGrundTab[i];
    // The planning tally's list keeps its room from the previous row.
    std::vector<StaffRowBooking::PlanTalAdd> plan = std::move(ud->PlanTal);
    plan.clear();
    *ud = StaffRowBooking{};
    ud->PlanTal = std::move(plan);
    StaffRowBooking& b = *ud;
    b.Raekke = i;
    b.anfo = row.anfo_nr;
    b.Minutnorm = row.Minutnorm;
    b.meda = meda;
    const float H = row.Timer;
    b.H = H;
    const float He = H * float(e.Faktor);
    const int32_t Le = e.L * e.Faktor;
    const KodeKlasser kode = KlasserAfBits(row.Klasser);
    const RolleSvarene rs = RolleSvarAfBits(row.Klasser);
    const bool mode1 = TidsregistreringsMode1();
    const bool afsp = kode.afsp, oms = kode.oms;

    if (H != 0) {
        // The hours in thousandths are asked only for time off in lieu and care days.
        if (afsp || oms) {
            const int32_t T = Thousandths(H);
            if (afsp && !HarMatchendeHontim(row.anfo_nr, e.Dato, T)) b.AfspAfholdt += He;
            if (oms && !HarMatchendeHontim(row.anfo_nr, e.Dato, T)) b.OmsorgAfholdt += He;
        }
        if (kode.bs1 || rs.barn1Syg) {
            b.Barn1Syg += He;
            if (!mode1) b.AndreTimer += He;
            b.FravaerTimer += He;
        }
        if (kode.bs2 || rs.barn2Syg) {
            b.Barn2Syg += He;
            if (!mode1) b.AndreTimer += He;
            b.FravaerTimer += He;
        }
        if (rec->AktiGrundTab.empty()) {
            if (oms || afsp) b.AndreTimer += He;
            if (e.PlanTalAktiv) b.PlanTal.push_back({0, He, Le});
        } else {
            const AktiGrund& first = rec->AktiGrundTab[0];
            if (kode.syg || oms || afsp) {
                if (!mode1) b.AndreTimer += He;
                b.FravaerTimer += He;
            } else if (foersteFerie) {
                b.FerieTimer += He;
                b.FravaerTimer += He;
            } else if (rs.specKode) {
                b.FravaerTimer += He;
            } else if (first.Kendetegn & kAktiOvak) {
                b.AndreTimer += He;
            } else {
                b.UgeLektioner += Le;
                b.UgeTimer += He;
                if (!mode1) {
                    b.UndervisTimer += He;
                } else if (e.Dato >= e.IDag) {
                    b.PlanUndervisTimer += He;
                } else {
                    b.UndervistTimer += He;
                    b.UndervisTimer += He;
                }
            }
        }
    }

    const bool ferie = rs.spec500 || rs.f;
    const bool fridag = rs.spec520 || rs.sf;
    if (ferie || fridag) {
        const int32_t dag = (e.L > DailyNorm(row.anfo_nr, e.Dato) / 2 ? 1000 : 500) * e.Faktor;
        const bool planlagt = e.Dato > e.IDag;
        if (ferie) (planlagt ? b.FeriePlanlagt : b.FerieAfholdt) += dag;
        if (fridag) (planlagt ? b.FridagePlanlagt : b.FridageAfholdt) += dag;
    }

    if (e.PlanTalAktiv && !rec->AktiGrundTab.empty()) {
        b.PlanTal.reserve(rec->AktiGrundTab.size());
        BeregnAnfoAktiTimer(rec, i);
        for (AktiGrund& a : rec->AktiGrundTab) {
            if (a.AnfoTimer != 0 || e.L != 0) b.PlanTal.push_back({a.akti_nr, a.AnfoTimer * float(e.Faktor), Le});
            a.AnfoTimer = 0;
        }
    }
}

// The records of skph by activity and subject as FindRecByKeyPair finds them, taken once per
// rebuild before its events are worked out (a rebuild changes no key of skph) and read by every
// thread of it: by activity, the start of its pairs in one list (subject, record). An event then
// finds its subject row among its activity's few pairs, without a search of the whole table.
struct SkphSvar {
    uint64_t nr = 0;                     // the rebuild they hold for
    std::vector<uint32_t> start;         // by activity; [akti + 1] ends its pairs
    std::vector<std::pair<uint32_t, uint32_t>> par;   // (subject, record), by activity
};
SkphSvar gSkphSvar;

uint32_t SkphAf(uint32_t akti, uint32_t skfa)
{
    const SkphSvar& s = gSkphSvar;
    const uint64_t nr = TallyRebuildNumber();
    if (nr == 0 || s.nr != nr || size_t(akti) + 1 >= s.start.size())
        return FindRecByKeyPair(kSkph.def, kSkph.data, akti, skfa);
    for (uint32_t i = s.start[akti]; i < s.start[akti + 1]; ++i)
        if (s.par[i].first == skfa) return s.par[i].second;
    return 0;
}

// What activity row j of the event adds to the activity tallies.
ActiRowBooking ActiRowAmounts(const EventBooking& e, const AnfoAktiGrundRec& rec, size_t j)
{
    const AktiGrund& row = rec.AktiGrundTab[j];
    ActiRowBooking b = {};
    b.Raekke = j;
    b.akti = row.akti_nr;
    b.LaererTimer1000 = HusketAfFloat<Thousandths>(row.Timer) * e.Faktor;
    b.EventTimer = row.Timer * float(e.Faktor);
    b.PaaAflyst = !gSuperKarv && !gSkemaLaast && (row.Kendetegn & kAktiAflyst) && WeekOf(e.AarIndeks, e.Uge) > gLaasUge;
    b.Aflyst = e.Faktor == 1 && b.PaaAflyst;
    const bool ovak = (row.Kendetegn & kAktiOvak) != 0;
    if ((rec.AntalTaelles > rec.AntalSyge || (rec.AntalTaelles == 0 && gTaelAktiBooking)) && !ovak) {
        b.Lektioner = true;
        const int32_t laerere = int32_t(rec.AntalTaelles) - int32_t(rec.AntalSyge);
        b.LaererLektioner = laerere * e.Faktor * e.L;
        b.ElevLektioner = e.Faktor * e.L;
        if (rec.skfa_nr != 0) {
            b.skph = SkphAf(row.akti_nr, rec.skfa_nr);
            b.SkphLektioner = b.skph ? e.Faktor * e.L : 0;
        }
    }
    return b;
}

// Reports an event row whose weekday or lesson cannot be used.
void ReportBadRow(const SkeRec& head, int aarIndeks, int uge)
{
    LogPrintf("** Fejl: Begivenhed %u i uge %u har ugyldig dag %u eller lektion %u - springes over",
              unsigned(head.id), unsigned(WeekOf(aarIndeks, uge)), unsigned(head.Dag), unsigned(head.Lektion));
}

}  // namespace

namespace {

// The hour rule's answers of the last BeregnAnfoGrundTimer on this thread, by staff row and
// activity row, with every argument they were asked with: BeregnAnfoAktiTimer of the same
// event (the planning tally's shares of each staff row) takes them instead of asking again.
struct RegelSvar {
    const AnfoAktiGrundRec* Rec = nullptr;
    uint32_t Dato = 0, skfa = 0;
    float Minutter = 0;
    std::vector<uint32_t> Akti;
    struct Raekke {
        uint32_t anfo, rolle;
        float norm;
    };
    std::vector<Raekke> Anfo;
    std::vector<float> Minut;   // [staff row][activity row]
};
RegelSvar& Regel() { return ThreadKept<RegelSvar>(); }

// The kept answers of staff row i of the event, by activity row, when rec still asks the same;
// null when not.
const float* HusketRegel(const AnfoAktiGrundRec* rec, size_t i)
{
    const RegelSvar& r = Regel();
    if (r.Rec != rec || r.Dato != rec->Dato || r.skfa != rec->skfa_nr ||
        std::memcmp(&r.Minutter, &rec->Minutter, sizeof r.Minutter) != 0 || i >= r.Anfo.size() ||
        r.Akti.size() != rec->AktiGrundTab.size())
        return nullptr;
    const AnfoGrund& g = rec->AnfoGrundTab[i];
    const RegelSvar::Raekke& k = r.Anfo[i];
    if (k.anfo != g.anfo_nr || k.rolle != g.skemarol_nr || std::memcmp(&k.norm, &g.Minutnorm, sizeof k.norm) != 0)
        return nullptr;
    for (size_t j = 0; j < r.Akti.size(); ++j)
        if (r.Akti[j] != rec->AktiGrundTab[j].akti_nr) return nullptr;
    return r.Minut.data() + i * r.Akti.size();
}

}  // namespace

namespace {

// Calls f(row, beregn, hvorfra) for the staff rows of the event at hoved whose Beregn and Hvorfra
// differ from the working record's (the fields are read in place; a rebuild finds most of them
// already holding the values).
template <class F>
void ForAendretBeregn(const TabData* week, uint32_t hoved, const AnfoAktiGrundRec& rec, F f)
{
    const uint8_t* p = SkeRowImage(week, hoved);
    if (!p) return;
    const uint32_t forste = SkeU32(p, offsetof(SkeRec, Forste));
    size_t i = 0;
    for (uint32_t r = hoved; i < rec.AnfoGrundTab.size() && (p = SkeRowImage(week, r)) != nullptr; ++r) {
        if (SkeU32(p, offsetof(SkeRec, Forste)) != forste) break;
        const uint32_t anfo = SkeU32(p, offsetof(SkeRec, anfo_id));
        if (!anfo || !RecOf(kAnfo, anfo)) continue;
        const float beregn = rec.AnfoGrundTab[i].Beregn;
        const char hvorfra = char(rec.AnfoGrundTab[i].Hvorfra);
        ++i;
        if (std::memcmp(p + offsetof(SkeRec, Beregn), &beregn, sizeof beregn) == 0 &&
            char(p[offsetof(SkeRec, Hvorfra)]) == hvorfra)
            continue;
        f(r, beregn, uint8_t(hvorfra));
    }
}

void SkrivBeregn(TabData* week, uint32_t r, float beregn, uint8_t hvorfra)
{
    uint8_t* w = GetRec(week, r, &gSkeTabDef);
    std::memcpy(w + offsetof(SkeRec, Beregn), &beregn, sizeof beregn);
    w[offsetof(SkeRec, Hvorfra)] = hvorfra;
}

}  // namespace

bool TidsregistreringsMode1() { return gNormsystem != 0; }

void NulstilAnfoAktiGrund(AnfoAktiGrundRec* rec)
{
    Regel().Rec = nullptr;
    rec->Dato = 0;
    rec->AntalAkti = rec->AntalAnfo = rec->AntalLoka = 0;
    rec->skfa_nr = 0;
    rec->AntalTaelles = rec->AntalSyge = 0;
    rec->StdLektioner = 0.0f;
}

void AllokerAnfoAktiGrund(AnfoAktiGrundRec* rec)
{
    Regel().Rec = nullptr;
    rec->AnfoGrundTab.clear();
    rec->AktiGrundTab.clear();
    rec->LokaGrundTab.clear();
    rec->AnfoGrundTab.reserve(rec->AntalAnfo);
    rec->AktiGrundTab.reserve(rec->AntalAkti);
    rec->LokaGrundTab.reserve(rec->AntalLoka);
}

void FrigivAnfoAktiGrund(AnfoAktiGrundRec* rec)
{
    NulstilAnfoAktiGrund(rec);
    rec->Minutter = 0.0f;
    std::vector<AnfoGrund>().swap(rec->AnfoGrundTab);
    std::vector<AktiGrund>().swap(rec->AktiGrundTab);
    std::vector<LokaGrund>().swap(rec->LokaGrundTab);
}

bool TaelBegRoller(int aarIndeks, int uge, uint32_t hoved, AnfoAktiGrundRec* rec)
{
    NulstilAnfoAktiGrund(rec);
    const TabData* week = SkemabegUgeTabFor(aarIndeks, uge);
    SkeRec head;
    if (!week || !LaesSkeRow(week, hoved, &head)) return false;
    if (!SkeDagLektionOk(head.Dag, head.Lektion)) {
        ReportBadRow(head, aarIndeks, uge);
        return false;
    }
    rec->Dato = UgedagDato(aarIndeks, uge, head.Dag);
    rec->Minutter = float(HHMMDiffMinutes(head.Starttid, head.Sluttid));
    rec->StdLektioner = head.Antal_std_lektioner;
    rec->skfa_nr = head.skfa_id;
    const uint32_t forste = head.Forste;
    for (uint32_t r = hoved;; ++r) {
        const uint8_t* p = SkeRowImage(week, r);
        if (!p || SkeU32(p, offsetof(SkeRec, Forste)) != forste) break;
        if (SkeU32(p, offsetof(SkeRec, akti_id))) ++rec->AntalAkti;
        if (SkeU32(p, offsetof(SkeRec, anfo_id))) ++rec->AntalAnfo;
        if (SkeU32(p, offsetof(SkeRec, loka_id))) ++rec->AntalLoka;
    }
    return true;
}

void TaelAVSRoller(AnfoAktiGrundRec* rec, const AVS& avs, uint32_t dato, float stdLektioner)
{
    NulstilAnfoAktiGrund(rec);
    rec->Dato = dato;
    rec->AntalAkti = uint32_t(avs.aktiAntal());
    rec->AntalAnfo = uint32_t(avs.anfoAntal());
    rec->AntalLoka = uint32_t(avs.lokaAntal());
    rec->skfa_nr = avs.skfaNr;
    rec->Minutter = float(HHMMDiffMinutes(avs.Starttid, avs.Sluttid));
    rec->StdLektioner = stdLektioner;
}

namespace {

// The event's group (LaesEventGroup) of a head row in a rebuild, with its activities' '+'
// marks from the look-ups; false when it has more activities than the group keeps (then read
// by LaesEventGroup).
bool LaesGruppe(GenopbygOpslag* o, const TabData* week, uint32_t hoved, int ugeKol, uint8_t dag, EventGroup* g)
{
    uint32_t akti[EventGroup::kVaerdier], vaerdi[EventGroup::kVaerdier];
    uint8_t plus[EventGroup::kVaerdier];
    std::optional<AktiDagVaerdier> dagVaerdi;
    int n = 0;
    const uint8_t* p = nullptr;
    for (uint32_t r = hoved; (p = SkeRowImage(week, r)) != nullptr && SkeU32(p, offsetof(SkeRec, Forste)) == hoved;
         ++r) {
        const uint32_t a = SkeU32(p, offsetof(SkeRec, akti_id));
        if (a == 0) break;
        if (n == EventGroup::kVaerdier) return false;
        akti[n] = a;
        plus[n] = AktiAf(o, a).plus ? 1 : 0;
        if (!plus[n] && !dagVaerdi) dagVaerdi.emplace(ugeKol, dag);
        vaerdi[n] = plus[n] ? 0u : (*dagVaerdi)(a);
        ++n;
    }
    FyldEventGroup(g, ugeKol, dag, n, akti, vaerdi, plus);
    return true;
}

// Fills the rows; a role number beyond the role table is cleared in the row (with a beep) when
// repair is set, else only left out.
void FyldRaekker(TabData* week, int ugeKol, uint32_t hoved, AnfoAktiGrundRec* rec, bool repair)
{
    rec->AnfoGrundTab.clear();
    rec->AktiGrundTab.clear();
    rec->LokaGrundTab.clear();
    // The rows' few fields are read in place.
    const uint8_t* head = SkeRowImage(week, hoved);
    if (!head) return;
    const uint8_t dag = head[offsetof(SkeRec, Dag)];
    if (!SkeDagLektionOk(dag, head[offsetof(SkeRec, Lektion)])) return;
    GenopbygOpslag* o = Opslag();
    const uint32_t forste = SkeU32(head, offsetof(SkeRec, Forste));
    const uint8_t* p = nullptr;
    // The group is the thread's, kept between events: each read sets every field that is read
    // (a fresh one would be zeroed for every event).
    EventGroup& gruppe = ThreadKept<EventGroup>();
    if (!o || forste != hoved || !LaesGruppe(o, week, hoved, ugeKol, dag, &gruppe)) LaesEventGroup(hoved, ugeKol, &gruppe);
    const float lektioner = AntalStdLektioner(rec->StdLektioner, rec->Minutter);
    auto f32 = [](const uint8_t* p, size_t offset) {
        float v;
        std::memcpy(&v, p + offset, sizeof v);
        return v;
    };

    const uint32_t rolleAntal = RecAntal(kSkemarol);
    for (uint32_t r = hoved; (p = SkeRowImage(week, r)) != nullptr && SkeU32(p, offsetof(SkeRec, Forste)) == forste;
         ++r) {
        uint32_t rolle = SkeU32(p, offsetof(SkeRec, skemarol_id));
        if (rolle != 0 && rolle >= rolleAntal) {
            if (repair) {
                SkeRec row;
                LaesSkeRow(week, r, &row);
                LogPrintf("** Fejl: Begivenhed %u har ukendt rolle %u - rollen fjernes",
                          unsigned(row.id), unsigned(row.skemarol_id));
                row.skemarol_id = 0;
                SkrivSkeRow(week, r, row);
                UiBeep();
                p = SkeRowImage(week, r);
            }
            rolle = 0;
        }
        const uint32_t akti = SkeU32(p, offsetof(SkeRec, akti_id));
        // Each row is made in its place in the list.
        if (const GenopbygOpslag::Akti& a = AktiAf(o, akti); a.findes) {
            rec->AktiGrundTab.push_back(a.grund);
            AktiGrund& g = rec->AktiGrundTab.back();
            g.Andel = float(gruppe.Share(akti, dag));
            g.Lektioner = lektioner;
        }
        const uint32_t anfo = SkeU32(p, offsetof(SkeRec, anfo_id));
        if (const GenopbygOpslag::Anfo& af = AnfoAf(o, anfo); af.findes) {
            AnfoGrund& g = rec->AnfoGrundTab.emplace_back();
            FyldAnfoGrund(g, o, anfo, af.taeller, rolle, f32(p, offsetof(SkeRec, Minutnorm)), rec);
            g.Lektioner = lektioner;
            if (rec->StdLektioner == 0) SkalerTilLektion(anfo, rec->Minutter, rec->Dato, 1.0f, &g.Lektioner);
        }
        const uint32_t loka = SkeU32(p, offsetof(SkeRec, loka_id));
        if (loka && RecOf(kLoka, loka))
            rec->LokaGrundTab.push_back({loka, SkeU32(p, offsetof(SkeRec, lokrolle_id)),
                                         AntalStdLektioner(f32(p, offsetof(SkeRec, Antal_std_lektioner)),
                                                           rec->Minutter)});
    }
}

}  // namespace

void FyldAnfoAktiGrund(int aarIndeks, int uge, uint32_t hoved, AnfoAktiGrundRec* rec)
{
    FyldRaekker(SkemabegUgeTabFor(aarIndeks, uge), UgeKolonne(aarIndeks, uge), hoved, rec, true);
}

void FyldAnfoAktiGrundFraAVS(uint32_t dato, const AVS& avs, AnfoAktiGrundRec* rec)
{
    rec->AnfoGrundTab.clear();
    rec->AktiGrundTab.clear();
    rec->LokaGrundTab.clear();
    for (size_t i = 0; i < avs.anfoTab.size(); ++i) {
        const uint32_t rolle = i < avs.skemarolTab.size() ? avs.skemarolTab[i] : 0;
        const float minut = i < avs.minutTab.size() ? avs.minutTab[i] : -1.0f;
        GenopbygOpslag* o = Opslag();
        const bool taeller = AnfoAf(o, avs.anfoTab[i]).taeller;
        FyldAnfoGrund(rec->AnfoGrundTab.emplace_back(), o, avs.anfoTab[i], taeller, rolle, minut, rec);
    }
    const int ugeKol = WeekToColumn(WeekOfDate(dato));
    const uint32_t total = AVSDayValue(ugeKol, avs);
    double rest = 0.0;
    const uint32_t hovedAkti = MainActivityOfAVS(ugeKol, avs, &rest);
    for (uint32_t akti : avs.aktiTab) {
        AktiGrund g = MakeAktiGrundNu(akti);
        g.Andel = float(EventShare(avs.aktiAntal(), ugeKol, akti, total, hovedAkti, rest, avs.Dag));
        rec->AktiGrundTab.push_back(g);
    }
}

void BeregnAnfoGrundTimer(AnfoAktiGrundRec* rec)
{
    // The rows and the event's fields are read through locals: the loops below write bytes
    // (the source codes), which the compiler must otherwise take as changing the tables' sizes.
    const size_t nAkti = rec->AktiGrundTab.size(), nAnfo = rec->AnfoGrundTab.size();
    AktiGrund* const akti = rec->AktiGrundTab.data();
    AnfoGrund* const anfo = rec->AnfoGrundTab.data();
    const uint32_t dato = rec->Dato, skfa = rec->skfa_nr;
    const float begMinutter = rec->Minutter;
    RegelSvar& husk = Regel();
    husk.Rec = nullptr;
    husk.Dato = dato;
    husk.skfa = skfa;
    husk.Minutter = begMinutter;
    husk.Akti.resize(nAkti);
    for (size_t j = 0; j < nAkti; ++j) husk.Akti[j] = akti[j].akti_nr;
    husk.Anfo.clear();
    // [staff row][activity row], written in place below.
    husk.Minut.resize(nAnfo * nAkti);
    for (size_t j = 0; j < nAkti; ++j) akti[j].Timer = 0;
    // The rule's look-ups by activity or employment alone are kept: for the event, and in a
    // rebuild (whose data do not change) for the whole rebuild.
    struct Husk {
        TimeRegelHusk regel;
        uint64_t nr = 0;
        std::vector<TimeRegelAkti> akti;
        std::vector<uint8_t> koder;   // the rule's source codes of one staff row, by activity
    };
    Husk& kept = ThreadKept<Husk>();
    TimeRegelHusk& regelHusk = kept.regel;
    const uint64_t genopbygning = TallyRebuildNumber();
    if (genopbygning == 0 || genopbygning != kept.nr) {
        regelHusk.Glem();
        kept.nr = genopbygning;
    }
    // The activities' halves of the rule, once for the event.
    kept.akti.resize(nAkti);
    kept.koder.resize(nAkti);
    TimeRegelAkti* const aktiRegel = kept.akti.data();
    uint8_t* const koder = kept.koder.data();
    for (size_t j = 0; j < nAkti; ++j) TimeRegelForAkti(dato, akti[j].akti_nr, skfa, &regelHusk, &aktiRegel[j]);
    const FagfordlBits fagfordl = FagfordlParBits();
    float* minut = husk.Minut.data();
    for (size_t i = 0; i < nAnfo; ++i) {
        AnfoGrund& g = anfo[i];
        if (nAkti == 0) {
            float m = 0;
            uint8_t c = 0;
            BegTimeRegel(dato, g.anfo_nr, g.skemarol_nr, g.Minutnorm, begMinutter, 0, 0, &m, &c, &regelHusk);
            g.Beregn = m;
            g.Hvorfra = c;
            g.Timer = MinutTilTimer(m, g.Lektioner);
            continue;
        }
        const bool syg = (g.Klasser & kRolleSyg) != 0;
        husk.Anfo.push_back({g.anfo_nr, g.skemarol_nr, g.Minutnorm});
        TimeRegelAnfo anfoRegel;
        TimeRegelForAnfo(dato, g.anfo_nr, g.skemarol_nr, g.Minutnorm, g.RolleSvar, fagfordl, &regelHusk, &anfoRegel);
        BegTimeRegel(dato, anfoRegel, aktiRegel, nAkti, begMinutter, minut, koder);
        const float lektioner = g.Lektioner;
        float beregn = 0, timer = 0;
        uint8_t foerste = 0, hvorfra = 0;
        for (size_t j = 0; j < nAkti; ++j) {
            AktiGrund& a = akti[j];
            const float m = minut[j];
            const uint8_t c = koder[j];
            const float h = MinutTilTimer(m, lektioner * a.Andel);
            beregn += m * a.Andel;
            timer += h;
            if (!syg) a.Timer += h;
            if (foerste == 0) {
                foerste = c;
                hvorfra = c;
            } else if (c != foerste) {
                hvorfra = 3;
            }
        }
        g.Beregn = beregn;
        g.Timer = timer;
        g.Hvorfra = hvorfra;
        minut += nAkti;
    }
    husk.Rec = rec;
}

void BeregnAnfoAktiTimer(AnfoAktiGrundRec* rec, size_t i)
{
    if (i >= rec->AnfoGrundTab.size()) return;
    const AnfoGrund& g = rec->AnfoGrundTab[i];
    const float* husket = HusketRegel(rec, i);
    for (size_t j = 0; j < rec->AktiGrundTab.size(); ++j) {
        AktiGrund& a = rec->AktiGrundTab[j];
        float m = 0;
        uint8_t c = 0;
        if (husket)
            m = husket[j];
        else
            BegTimeRegel(rec->Dato, g.anfo_nr, g.skemarol_nr, g.Minutnorm, rec->Minutter, a.akti_nr, rec->skfa_nr,
                         &m, &c);
        a.AnfoTimer = MinutTilTimer(m, a.Andel * g.Lektioner);
    }
}

void SkrivSkemaBegBeregn(int aarIndeks, int uge, uint32_t hoved, const AnfoAktiGrundRec& rec)
{
    TabData* week = SkemabegUgeTabFor(aarIndeks, uge);
    ForAendretBeregn(week, hoved, rec,
                     [week](uint32_t r, float beregn, uint8_t hvorfra) { SkrivBeregn(week, r, beregn, hvorfra); });
}

void KopierAVSBeregn(AVS* avs, const AnfoAktiGrundRec& rec)
{
    const size_t n = std::min(avs->anfoTab.size(), rec.AnfoGrundTab.size());
    avs->beregnTab.resize(avs->anfoTab.size(), 0.0f);
    avs->hvorfraTab.resize(avs->anfoTab.size(), 0);
    for (size_t i = 0; i < n; ++i) {
        avs->beregnTab[i] = rec.AnfoGrundTab[i].Beregn;
        avs->hvorfraTab[i] = rec.AnfoGrundTab[i].Hvorfra;
    }
}

namespace {

// The event's booking record (Grund: its working record) from its head row and the month,
// week and holiday-year columns of its date.
EventBooking BookingAf(int aarIndeks, int uge, uint32_t hoved, int faktor, const uint8_t* head,
                       const AnfoAktiGrundRec* rec, int mndKol, int ugeKol, int ferieAar)
{
    EventBooking e;
    e.Faktor = faktor;
    e.AarIndeks = aarIndeks;
    e.Uge = uge;
    e.Hoved = hoved;
    e.Dato = rec->Dato;
    e.Dag = head ? head[offsetof(SkeRec, Dag)] : 0;
    e.Lektion = head ? head[offsetof(SkeRec, Lektion)] : 0;
    e.MndKol = mndKol;
    e.UgeKol = ugeKol > gAntalUger ? 0 : ugeKol;
    e.FerieAar = ferieAar;
    e.IDag = TallyToday();
    e.L = HusketAfFloat<Lektioner1000>(AntalStdLektioner(rec->StdLektioner, rec->Minutter));
    e.PlanTalAktiv = PlanTalAktiv();
    e.skfa = rec->skfa_nr;
    e.Grund = rec;
    return e;
}

EventBooking BygEventBooking(int aarIndeks, int uge, uint32_t hoved, int faktor, const AnfoAktiGrundRec* rec)
{
    return BookingAf(aarIndeks, uge, hoved, faktor, SkeRowImage(SkemabegUgeTabFor(aarIndeks, uge), hoved), rec,
                     MonthColumnOf(rec->Dato), UgeKolonne(aarIndeks, uge), FerieAarIndeks(rec->Dato));
}

// The families' bookers of each kind of row, in the families' order, gathered again only
// when the list of families has changed since the thread's last event (a family is a
// record that lasts the program, its bookers fixed; straight from the families when there
// are more than the arrays hold).
class Bogfoerere {
public:
    Bogfoerere()
    {
        struct Husk {
            std::vector<const TallyFamily*> familier;
            decltype(TallyFamily::BogforStaffRow) staff[kMaks];
            decltype(TallyFamily::BogforActiRow) acti[kMaks];
            decltype(TallyFamily::BogforRoomRow) room[kMaks];
            size_t nStaff = 0, nActi = 0, nRoom = 0;
            bool kendt = false;
        };
        Husk& bog = ThreadKept<Husk>();
        const std::vector<const TallyFamily*>& familier = TallyFamilies();
        samlet_ = familier.size() <= kMaks;
        familier_ = &familier;
        if (samlet_ && (!bog.kendt || bog.familier != familier)) {
            bog.familier = familier;
            bog.nStaff = bog.nActi = bog.nRoom = 0;
            for (const TallyFamily* f : familier) {
                if (f->BogforStaffRow) bog.staff[bog.nStaff++] = f->BogforStaffRow;
                if (f->BogforActiRow) bog.acti[bog.nActi++] = f->BogforActiRow;
                if (f->BogforRoomRow) bog.room[bog.nRoom++] = f->BogforRoomRow;
            }
            bog.kendt = true;
        }
        staff_ = bog.staff;
        acti_ = bog.acti;
        room_ = bog.room;
        nStaff_ = bog.nStaff;
        nActi_ = bog.nActi;
        nRoom_ = bog.nRoom;
    }
    void Staff(const EventBooking& e, const StaffRowBooking& b) const
    {
        Hver(&TallyFamily::BogforStaffRow, staff_, nStaff_, [&](auto bogfor) { bogfor(e, b); });
    }
    void Acti(const EventBooking& e, const ActiRowBooking& b) const
    {
        Hver(&TallyFamily::BogforActiRow, acti_, nActi_, [&](auto bogfor) { bogfor(e, b); });
    }
    void Room(const EventBooking& e, uint32_t loka) const
    {
        Hver(&TallyFamily::BogforRoomRow, room_, nRoom_, [&](auto bogfor) { bogfor(e, loka, e.L); });
    }

private:
    static constexpr size_t kMaks = 16;
    template <class Felt, class Liste, class Kald>
    void Hver(Felt TallyFamily::*felt, const Liste* liste, size_t n, Kald&& kald) const
    {
        if (samlet_) {
            for (size_t k = 0; k < n; ++k) kald(liste[k]);
        } else {
            for (const TallyFamily* f : *familier_)
                if (f->*felt) kald(f->*felt);
        }
    }
    const std::vector<const TallyFamily*>* familier_;
    bool samlet_;
    decltype(TallyFamily::BogforStaffRow) const* staff_;
    decltype(TallyFamily::BogforActiRow) const* acti_;
    decltype(TallyFamily::BogforRoomRow) const* room_;
    size_t nStaff_, nActi_, nRoom_;
};

// Books the worked-out event into every family: its staff rows that have tallies, its activity
// rows and, on a lesson, its rooms.
void BogforRec(const EventBooking& e, AnfoAktiGrundRec* rec, const Bogfoerere& bog);

}  // namespace

void OpdaterSkemaBegTal(int aarIndeks, int uge, uint32_t hoved, int faktor)
{
    DataLock laas;
    AnfoAktiGrundRec* rec = &AnfoAktiGrund;
    if (!TaelBegRoller(aarIndeks, uge, hoved, rec)) return;
    AllokerAnfoAktiGrund(rec);
    FyldAnfoAktiGrund(aarIndeks, uge, hoved, rec);
    BeregnAnfoGrundTimer(rec);
    SkrivSkemaBegBeregn(aarIndeks, uge, hoved, *rec);

    BogforRec(BygEventBooking(aarIndeks, uge, hoved, faktor, rec), rec, Bogfoerere());
}

namespace {

void BogforRec(const EventBooking& e, AnfoAktiGrundRec* rec, const Bogfoerere& bog)
{
    // The planning tally's lock once for the event's staff rows, not once per row.
    std::optional<PlanTalLock> planLaas;
    if (e.PlanTalAktiv && !rec->AnfoGrundTab.empty()) planLaas.emplace();
    struct Raekke {
        StaffRowBooking b;
    };
    StaffRowBooking& b = ThreadKept<Raekke>().b;
    const bool foersteFerie =
        !rec->AktiGrundTab.empty() && (rec->AktiGrundTab[0].Kendetegn & kAktiFerie);
    GenopbygOpslag* o = Opslag();
    for (size_t i = 0; i < rec->AnfoGrundTab.size(); ++i) {
        const uint32_t anfo = rec->AnfoGrundTab[i].anfo_nr;
        const GenopbygOpslag::Anfo& a = AnfoAf(o, anfo);
        if (!a.findes || !a.medTal) continue;
        StaffRowAmounts(e, rec, i, a.meda, foersteFerie, &b);
        bog.Staff(e, b);
    }
    planLaas.reset();
    for (size_t j = 0; j < rec->AktiGrundTab.size(); ++j) {
        if (!RecOf(kAkti, rec->AktiGrundTab[j].akti_nr)) continue;
        bog.Acti(e, ActiRowAmounts(e, *rec, j));
    }
    if (e.Lektion >= 1)
        for (const LokaGrund& l : rec->LokaGrundTab) bog.Room(e, l.loka_nr);
}

}  // namespace

void EventPlanTalAdds(int aarIndeks, int uge, uint32_t hoved, int ugeKol, PlanTalEventAdd add)
{
    AnfoAktiGrundRec rec;
    if (!add || !TaelBegRoller(aarIndeks, uge, hoved, &rec) || rec.AntalAnfo == 0) return;
    SkeRec head;
    if (!LaesSkeRow(SkemabegUgeTabFor(aarIndeks, uge), hoved, &head)) return;
    AllokerAnfoAktiGrund(&rec);
    FyldRaekker(SkemabegUgeTabFor(aarIndeks, uge), UgeKolonne(aarIndeks, uge), hoved, &rec, false);
    BeregnAnfoGrundTimer(&rec);
    const uint32_t mndKol = uint32_t(MonthColumnOf(rec.Dato));
    const int32_t L =
        int32_t(std::lround(RoundDecimals(2, AntalStdLektioner(rec.StdLektioner, rec.Minutter)) * 1000.0));
    for (size_t i = 0; i < rec.AnfoGrundTab.size(); ++i) {
        const AnfoGrund& g = rec.AnfoGrundTab[i];
        if (rec.AktiGrundTab.empty()) {
            if (g.Timer != 0 || L != 0)
                add(0, g.anfo_nr, rec.skfa_nr, mndKol, uint32_t(ugeKol), head.Dag, g.Minutnorm, g.Timer, L);
            continue;
        }
        BeregnAnfoAktiTimer(&rec, i);
        for (const AktiGrund& a : rec.AktiGrundTab)
            if (a.AnfoTimer != 0 || L != 0)
                add(a.akti_nr, g.anfo_nr, rec.skfa_nr, mndKol, uint32_t(ugeKol), head.Dag, g.Minutnorm,
                    a.AnfoTimer, L);
    }
}

void BeregnAVSTal(uint32_t dato, AVS* avs, float stdLektioner)
{
    if (!avs) return;
    AnfoAktiGrundRec* rec = &AnfoAktiGrund;
    TaelAVSRoller(rec, *avs, dato, stdLektioner);
    AllokerAnfoAktiGrund(rec);
    FyldAnfoAktiGrundFraAVS(dato, *avs, rec);
    BeregnAnfoGrundTimer(rec);
    KopierAVSBeregn(avs, *rec);
}

// --- The rebuild's events on several threads -------------------------------------------------
//
// Working out an event (its rows, the activities' shares, the hour rule, what each row adds)
// reads the master data and the event's own rows, and is most of a rebuild. Booking it adds
// floats into cells that many events share, whose bits depend on the order of adding, and
// appends the planning tally's entries in the order of first use. So a rebuild of a large
// school works the weeks' events out on helper threads, each week into a buffer of its own,
// while its own thread books the buffers week by week and event by event in the order one
// thread takes them: every cell gets the same additions in the same order, and the figures the
// same bits. An event that needs more than reading (a row whose role is beyond the role table
// is repaired and logged, an impossible weekday or lesson logged) is left to the rebuild's
// thread, which works it out and books it in its turn as before. The helpers run ahead of the
// booking by a few weeks at most, so that the buffers stay few.

namespace {

unsigned gRebuildThreads = 0;

// Event rows below which the threads cost more than they give.
constexpr uint64_t kRaekkerForTraade = 20000;

// One week's events, worked out: what each event adds, kept as the bookers take it, so that the
// rebuild's thread books it without working anything out. A staff row's planning-tally entries
// are kept in one list for the week (a list per row would be allocated per row).
struct UgeTal {
    struct Beg {
        uint32_t hoved = 0;
        bool selv = false;   // left to the rebuild's thread (OpdaterSkemaBegTal)
        EventBooking e = {};
        uint32_t staff = 0, acti = 0, loka = 0, skriv = 0;     // first of each in the lists
        uint32_t nStaff = 0, nActi = 0, nLoka = 0, nSkriv = 0;
    };
    // A staff row whose Beregn and Hvorfra are to be written.
    struct Skriv {
        uint32_t r;
        float beregn;
        uint8_t hvorfra;
    };
    std::vector<Beg> beg;
    std::vector<StaffRowBooking> staff;   // PlanTal empty: its entries are in plan
    std::vector<std::pair<uint32_t, uint32_t>> planDel;   // by staff row: first in plan, count
    std::vector<StaffRowBooking::PlanTalAdd> plan;
    std::vector<ActiRowBooking> acti;
    std::vector<uint32_t> loka;   // rooms booked (events with a lesson)
    std::vector<Skriv> skriv;

    // Empties the lists, with room for a week table of the given rows (each row is at most
    // one staff row, one activity row and one room).
    void Ryd(size_t raekker)
    {
        beg.clear();
        staff.clear();
        planDel.clear();
        plan.clear();
        acti.clear();
        loka.clear();
        skriv.clear();
        staff.reserve(raekker);
        planDel.reserve(raekker);
        acti.reserve(raekker);
        loka.reserve(raekker);
    }
};

// What every event of one week table of a rebuild shares: the table, its column and the
// dates of its weekdays with their month and holiday-year columns, looked up once a week.
struct GenopbygUge {
    TabData* week = nullptr;
    int aarIndeks = 0, uge = 0;
    int ugeKol = 0;              // UgeKolonne of the week
    uint32_t rolleAntal = 0;
    uint32_t dato[8] = {};       // by weekday 1-7
    int mndKol[8] = {}, ferieAar[8] = {};

    explicit GenopbygUge(int kol)
        : week(SkemabegUgeTabForKolonne(kol)), aarIndeks(ColumnYearIndex(kol)), uge(ColumnWeekNo(kol)),
          ugeKol(UgeKolonne(aarIndeks, uge)), rolleAntal(RecAntal(kSkemarol))
    {
        for (uint8_t d = 1; d <= 7; ++d) {
            dato[d] = UgedagDato(aarIndeks, uge, d);
            mndKol[d] = MonthColumnOf(dato[d]);
            ferieAar[d] = FerieAarIndeks(dato[d]);
        }
    }
};

// Works out the event at head hoved of the week into rec, as TaelBegRoller, FyldAnfoAktiGrund
// and BeregnAnfoGrundTimer do, and its booking record into *e. False, with nothing worked out,
// for an event that needs more than reading (an impossible weekday or lesson is reported, a
// role beyond the role table repaired): OpdaterSkemaBegTal takes it in its turn.
bool RegnBeg(const GenopbygUge& u, uint32_t hoved, AnfoAktiGrundRec* rec, EventBooking* e)
{
    const uint8_t* head = SkeRowImage(u.week, hoved);
    if (!head) return false;
    const uint8_t dag = head[offsetof(SkeRec, Dag)];
    if (!SkeDagLektionOk(dag, head[offsetof(SkeRec, Lektion)])) return false;
    NulstilAnfoAktiGrund(rec);
    const uint32_t forste = SkeU32(head, offsetof(SkeRec, Forste));
    const uint8_t* p = nullptr;
    for (uint32_t r = hoved; (p = SkeRowImage(u.week, r)) != nullptr && SkeU32(p, offsetof(SkeRec, Forste)) == forste;
         ++r) {
        const uint32_t rolle = SkeU32(p, offsetof(SkeRec, skemarol_id));
        if (rolle != 0 && rolle >= u.rolleAntal) return false;
        if (SkeU32(p, offsetof(SkeRec, akti_id))) ++rec->AntalAkti;
        if (SkeU32(p, offsetof(SkeRec, anfo_id))) ++rec->AntalAnfo;
        if (SkeU32(p, offsetof(SkeRec, loka_id))) ++rec->AntalLoka;
    }
    float std;
    std::memcpy(&std, head + offsetof(SkeRec, Antal_std_lektioner), sizeof std);
    rec->Dato = u.dato[dag];
    rec->Minutter =
        float(HHMMDiffMinutes(SkeU32(head, offsetof(SkeRec, Starttid)), SkeU32(head, offsetof(SkeRec, Sluttid))));
    rec->StdLektioner = std;
    rec->skfa_nr = SkeU32(head, offsetof(SkeRec, skfa_id));
    FyldRaekker(u.week, u.ugeKol, hoved, rec, false);
    BeregnAnfoGrundTimer(rec);
    *e = BookingAf(u.aarIndeks, u.uge, hoved, 1, head, rec, u.mndKol[dag], u.ugeKol, u.ferieAar[dag]);
    return true;
}

// Works out the events of week column kol whose heads the rebuild books (as OpdaterSkemaBegTal
// works one out, writing nothing).
void BeregnUge(int kol, UgeTal* ud)
{
    const GenopbygUge u(kol);
    ud->Ryd(u.week ? u.week->wRecCnt : 0);
    struct Arbejde {
        AnfoAktiGrundRec rec;
        StaffRowBooking b;
    };
    Arbejde& arbejde = ThreadKept<Arbejde>();
    AnfoAktiGrundRec& rec = arbejde.rec;
    StaffRowBooking& b = arbejde.b;
    GenopbygOpslag* o = Opslag();
    for (uint32_t r = 1;; ++r) {
        const uint8_t* p = SkeRowImage(u.week, r);
        if (!p) break;
        const uint32_t status = SkeU32(p, offsetof(SkeRec, Status));
        if (!(status & kSyncIBrug) || (status & kSyncSlettet) || SkeU32(p, offsetof(SkeRec, Forste)) != r) continue;
        ud->beg.emplace_back();
        UgeTal::Beg& g = ud->beg.back();
        g.hoved = r;
        if (!RegnBeg(u, r, &rec, &g.e)) {
            g.selv = true;
            continue;
        }
        g.skriv = uint32_t(ud->skriv.size());
        ForAendretBeregn(u.week, r, rec,
                         [&](uint32_t raekke, float beregn, uint8_t hvorfra) { ud->skriv.push_back({raekke, beregn, hvorfra}); });
        g.nSkriv = uint32_t(ud->skriv.size()) - g.skriv;
        g.e.Grund = nullptr;

        g.staff = uint32_t(ud->staff.size());
        const bool foersteFerie =
            !rec.AktiGrundTab.empty() && (rec.AktiGrundTab[0].Kendetegn & kAktiFerie);
        for (size_t i = 0; i < rec.AnfoGrundTab.size(); ++i) {
            const uint32_t anfo = rec.AnfoGrundTab[i].anfo_nr;
            const GenopbygOpslag::Anfo& a = AnfoAf(o, anfo);
            if (!a.findes || !a.medTal) continue;
            StaffRowAmounts(g.e, &rec, i, a.meda, foersteFerie, &b);
            ud->planDel.emplace_back(uint32_t(ud->plan.size()), uint32_t(b.PlanTal.size()));
            ud->plan.insert(ud->plan.end(), b.PlanTal.begin(), b.PlanTal.end());
            // The row without its list (which keeps its room here for the next row).
            std::vector<StaffRowBooking::PlanTalAdd> plads = std::move(b.PlanTal);
            b.PlanTal = {};
            ud->staff.push_back(b);
            b.PlanTal = std::move(plads);
        }
        g.nStaff = uint32_t(ud->staff.size()) - g.staff;
        g.acti = uint32_t(ud->acti.size());
        for (size_t j = 0; j < rec.AktiGrundTab.size(); ++j)
            if (RecOf(kAkti, rec.AktiGrundTab[j].akti_nr)) ud->acti.push_back(ActiRowAmounts(g.e, rec, j));
        g.nActi = uint32_t(ud->acti.size()) - g.acti;
        g.loka = uint32_t(ud->loka.size());
        if (g.e.Lektion >= 1)
            for (const LokaGrund& l : rec.LokaGrundTab) ud->loka.push_back(l.loka_nr);
        g.nLoka = uint32_t(ud->loka.size()) - g.loka;
    }
}

// Books the worked-out events of week column kol in their order (on the rebuild's thread).
void BogforUge(int kol, const UgeTal& u)
{
    const int aarIndeks = ColumnYearIndex(kol), uge = ColumnWeekNo(kol);
    const Bogfoerere bog;
    TabData* week = nullptr;
    // The planning tally's index slots of the event two ahead and its entries of the event one
    // ahead are readied while this one is booked: its look-ups then seldom wait for memory.
    const auto forbered = [&](size_t gi, int stufe) {
        if (gi >= u.beg.size() || u.beg[gi].selv || !u.beg[gi].e.PlanTalAktiv) return;
        const UgeTal::Beg& g = u.beg[gi];
        for (uint32_t k = g.staff; k < g.staff + g.nStaff; ++k)
            if (const auto [fra, antal] = u.planDel[k]; antal != 0)
                ForberedPlanTalEvents(u.staff[k].anfo, uint32_t(g.e.UgeKol), u.plan.data() + fra, antal, stufe);
    };
    for (size_t gi = 0; gi < u.beg.size(); ++gi) {
        const UgeTal::Beg& g = u.beg[gi];
        forbered(gi + 2, 0);
        forbered(gi + 1, 1);
        if (gi + 2 < u.beg.size() && !u.beg[gi + 2].selv) {
            const UgeTal::Beg& n = u.beg[gi + 2];
            ForberedBegivenhedsTal(n.e, u.staff.data() + n.staff, n.nStaff, u.acti.data() + n.acti, n.nActi,
                                   u.loka.data() + n.loka, n.nLoka);
        }
        if (g.selv) {
            OpdaterSkemaBegTal(aarIndeks, uge, g.hoved, 1);
            continue;
        }
        if (g.nSkriv != 0 && !week) week = SkemabegUgeTabFor(aarIndeks, uge);
        for (uint32_t k = g.skriv; k < g.skriv + g.nSkriv; ++k)
            SkrivBeregn(week, u.skriv[k].r, u.skriv[k].beregn, u.skriv[k].hvorfra);
        const EventBooking& e = g.e;
        for (uint32_t k = g.staff; k < g.staff + g.nStaff; ++k) {
            const auto [fra, antal] = u.planDel[k];
            if (antal == 0) {
                bog.Staff(e, u.staff[k]);
                continue;
            }
            // A row with planning-tally entries is booked from a record of this thread that
            // keeps its list's room.
            struct Raekke {
                StaffRowBooking b;
            };
            StaffRowBooking& b = ThreadKept<Raekke>().b;
            std::vector<StaffRowBooking::PlanTalAdd> plads = std::move(b.PlanTal);
            b = u.staff[k];
            plads.assign(u.plan.begin() + fra, u.plan.begin() + fra + antal);
            b.PlanTal = std::move(plads);
            bog.Staff(e, b);
        }
        for (uint32_t k = g.acti; k < g.acti + g.nActi; ++k) bog.Acti(e, u.acti[k]);
        for (uint32_t k = g.loka; k < g.loka + g.nLoka; ++k) bog.Room(e, u.loka[k]);
    }
}

// The event heads of every week, worked out and booked one after the other (a small school, one
// core). A week table whose rows' Beregn and Hvorfra were written is marked changed once.
void BogforUgerEnkelt()
{
    const Bogfoerere bog;
    struct Arbejde {
        AnfoAktiGrundRec rec;
    };
    AnfoAktiGrundRec& rec = ThreadKept<Arbejde>().rec;
    for (int kol = 1; kol <= gAntalUger; ++kol) {
        const GenopbygUge u(kol);
        bool skrevet = false;
        for (uint32_t r = 1;; ++r) {
            const uint8_t* p = SkeRowImage(u.week, r);
            if (!p) break;
            const uint32_t status = SkeU32(p, offsetof(SkeRec, Status));
            if (!(status & kSyncIBrug) || (status & kSyncSlettet) || SkeU32(p, offsetof(SkeRec, Forste)) != r) continue;
            EventBooking e;
            if (!RegnBeg(u, r, &rec, &e)) {
                OpdaterSkemaBegTal(u.aarIndeks, u.uge, r, 1);
                continue;
            }
            ForAendretBeregn(u.week, r, rec, [&](uint32_t raekke, float beregn, uint8_t hvorfra) {
                uint8_t* w = u.week->pbTab + size_t(raekke) * size_t(gSkeTabDef.RecSize);
                std::memcpy(w + offsetof(SkeRec, Beregn), &beregn, sizeof beregn);
                w[offsetof(SkeRec, Hvorfra)] = hvorfra;
                skrevet = true;
            });
            BogforRec(e, &rec, bog);
        }
        if (skrevet) MarkWeekTabChanged(u.week);
    }
}

// Takes the subject rows' answers of this rebuild (SkphAf), on the rebuild's thread before any
// event is worked out; sorts skph first when it is marked for it.
void HuskSkphSvar()
{
    SkphSvar& s = gSkphSvar;
    s.nr = 0;
    s.start.clear();
    s.par.clear();
    if (TallyRebuildNumber() == 0) return;
    FindRecByKeyPair(kSkph.def, kSkph.data, 0, 0);
    const TabData* data = kSkph.data;
    const size_t rs = size_t(kSkph.def->RecSize);
    const uint32_t aktiAntal = RecAntal(kAkti);
    // The pairs of the live records (the index's first category, sorted by their key bytes,
    // so that a pair's records lie together), each answered once as the search answers it.
    std::vector<std::pair<uint32_t, std::pair<uint32_t, uint32_t>>> fundet;   // akti, (skfa, record)
    const uint32_t n = data->pwSort && data->pbTab ? data->KatAntal[0] : 0;
    for (uint32_t k = 0; k < n; ++k) {
        const uint8_t* rec = data->pbTab + size_t(data->pwSort[k]) * rs;
        const uint32_t akti = RdU32(rec), skfa = RdU32(rec + 4);
        if (akti >= aktiAntal) continue;   // asked of the table itself
        if (!fundet.empty() && fundet.back().first == akti && fundet.back().second.first == skfa) continue;
        fundet.push_back({akti, {skfa, FindRecByKeyPair(kSkph.def, kSkph.data, akti, skfa)}});
    }
    s.start.assign(size_t(aktiAntal) + 1, 0);
    for (const auto& f : fundet) ++s.start[f.first + 1];
    for (size_t a = 1; a < s.start.size(); ++a) s.start[a] += s.start[a - 1];
    s.par.resize(fundet.size());
    std::vector<uint32_t> naeste(s.start.begin(), s.start.end() - 1);
    for (const auto& f : fundet) s.par[naeste[f.first]++] = f.second;
    s.nr = TallyRebuildNumber();
}

// The rebuild's threads: at most four, since the booking on the rebuild's own thread is about a
// third of the work (more threads only wait for it, each with its week buffers in memory).
unsigned TraadeTilGenopbygning()
{
    if (gRebuildThreads != 0) return gRebuildThreads;
    const unsigned kerner = std::thread::hardware_concurrency();
    if (kerner <= 1) return 1;
    uint64_t raekker = 0;
    for (int kol = 1; kol <= gAntalUger; ++kol)
        if (const TabData* t = SkemabegUgeTabForKolonne(kol)) raekker += t->wRecCnt;
    return raekker < kRaekkerForTraade ? 1 : std::min(kerner, 4u);
}

}  // namespace

unsigned SetRebuildThreads(unsigned n) { return std::exchange(gRebuildThreads, n); }

bool GenopbygningMedHjaelpere() { return gAntalUger >= 2 && TraadeTilGenopbygning() > 1; }

void BogforAlleBegivenheder()
{
    const int uger = gAntalUger;
    const unsigned traade = std::min<unsigned>(TraadeTilGenopbygning(), unsigned(std::max(uger, 1)));
    // The subject rows' answers (and skph's sort, when it is marked for it, as after a load)
    // before the first event looks one up.
    HuskSkphSvar();
    if (traade <= 1 || uger < 2 || TallyRebuildNumber() == 0) {
        BogforUgerEnkelt();
        return;
    }
    // The helpers read the planning tally's minute norms kept here, under the lock this thread
    // holds for them, and gPlanMutex is tried once for them all.
    PlanTalLock planLaas;
    MutexTryLock plan(gPlanMutex);
    HuskPlanTalNormer();
    struct Glem {
        ~Glem() { GlemPlanTalNormer(); }
    } glem;
    const TallyRebuildShare del = TallyRebuildShareNu(plan.Held());

    const unsigned hjaelpere = traade - 1;
    // The weeks are taken in order, by the helpers and by this thread whenever the week it is to
    // book next is not worked out yet, but never more than forud weeks ahead of the booking (each
    // week taken has a buffer of its own until it is booked). So on a machine whose cores are
    // busy with other work this thread does the weeks its helpers do not get to, and the rebuild
    // takes about as long as on one thread, not longer. Nobody takes the mutex on the way
    // otherwise, so that a helper put aside by the system while holding it never holds up the
    // booking.
    const int forud = int(2 * traade);
    std::vector<UgeTal> buffere(size_t(forud) + 1);
    std::mutex m;
    std::condition_variable hjaelperVent, bogforVent;
    std::atomic<int> naeste{1}, booket{0}, ventende{0};
    std::atomic<bool> stop{false};
    std::unique_ptr<std::atomic<uint8_t>[]> klar(new std::atomic<uint8_t>[size_t(uger) + 1]);   // 1 worked out, 2 failed
    for (int i = 0; i <= uger; ++i) klar[size_t(i)].store(0);
    std::exception_ptr fejl;

    // The next week not taken yet: its column; 0 when every week is taken, -1 when the next one
    // must wait until the booking has freed its buffer.
    const auto tag = [&]() -> int {
        int n = naeste.load();
        for (;;) {
            if (n > uger) return 0;
            if (n > booket.load() + forud) return -1;
            if (naeste.compare_exchange_weak(n, n + 1)) return n;
        }
    };
    const auto beregn = [&](int kol) {
        uint8_t udfald = 1;
        try {
            BeregnUge(kol, &buffere[size_t(kol) % buffere.size()]);
        } catch (...) {
            std::lock_guard<std::mutex> l(m);
            if (!fejl) fejl = std::current_exception();
            udfald = 2;
        }
        klar[size_t(kol)].store(udfald);
        { std::lock_guard<std::mutex> l(m); }
        bogforVent.notify_one();
    };
    auto hjaelper = [&] {
        // What the helper keeps for itself goes with this scope, before the thread ends.
        const ThreadKeptScope kept;
        const TallyRebuildHelperScope scope(del);
        while (!stop.load()) {
            const int kol = tag();
            if (kol == 0) return;
            if (kol > 0) {
                beregn(kol);
                continue;
            }
            std::unique_lock<std::mutex> l(m);
            ++ventende;
            hjaelperVent.wait(l, [&] { return stop.load() || naeste.load() <= booket.load() + forud; });
            --ventende;
        }
    };
    std::vector<std::thread> traadListe;
    struct Afslut {
        std::vector<std::thread>& t;
        std::mutex& m;
        std::atomic<bool>& stop;
        std::condition_variable& cv;
        ~Afslut()
        {
            stop.store(true);
            { std::lock_guard<std::mutex> l(m); }
            cv.notify_all();
            for (std::thread& x : t) x.join();
        }
    } afslut{traadListe, m, stop, hjaelperVent};
    for (unsigned i = 0; i < hjaelpere; ++i) traadListe.emplace_back(hjaelper);

    for (int kol = 1; kol <= uger; ++kol) {
        while (klar[size_t(kol)].load() == 0) {
            // A week no helper has taken is worked out here, as a helper works it out.
            if (const int k = tag(); k > 0) {
                const TallyRebuildHelperScope scope(del);
                beregn(k);
                continue;
            }
            std::unique_lock<std::mutex> l(m);
            bogforVent.wait(l, [&] { return klar[size_t(kol)].load() != 0; });
        }
        if (klar[size_t(kol)].load() == 2) {
            std::lock_guard<std::mutex> l(m);
            std::rethrow_exception(fejl);
        }
        BogforUge(kol, buffere[size_t(kol) % buffere.size()]);
        booket.store(kol);
        if (ventende.load() > 0) {
            { std::lock_guard<std::mutex> l(m); }
            hjaelperVent.notify_all();
        }
    }
}
