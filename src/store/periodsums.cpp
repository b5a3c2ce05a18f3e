/*
 * Sums hours, lessons and balances of an employment, activity or room over a period placed around
 * a week column. Employment hours and postings come from an index by date with prefix sums, built
 * at the first look-up after a change, so that a sum takes a few binary searches; weekly teaching
 * sums have a cache of their own. Bookings reach both through kPeriodSumFamilie, whose handlers
 * move one generation number, and a fingerprint catches a changed period or setting. Datoer turns
 * a kind into dates for the sums, while the balances at the end read monthly cells instead.
 */
#include "store/periodsums.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string_view>

#include "store/calcfields_rows.h"
#include "store/staffperiods.h"
#include "store/arbejdstidrows.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/eventnumbers.h"
#include "store/eventrows.h"
#include "store/hours.h"
#include "store/period.h"
#include "store/predicates.h"
#include "store/recfields.h"
#include "store/services_timetable.h"
#include "store/settingvalues.h"
#include "store/tablehandles.h"
#include "store/tallies.h"
#include "store/tally/aktital.h"
#include "store/tally/medtal.h"
#include "store/tally/skphloka.h"

namespace {

using calc::fAnfoMeda;
using calc::fAktiNavn;
using calc::fAktiFra;
using calc::fAktiTil;
const Felt fRisySlut{&gTabDef_risy, "Sluttid"};
using calc::fRolleRolle;
using calc::fRolleGenererer;
const Felt fPrimoHontity{&gTabDef_primotal, "hontity_id"};
const Felt fPrimoAnfo{&gTabDef_primotal, "anfo_id"};
const Felt fPrimoDato{&gTabDef_primotal, "Dato"};
const Felt fPrimoEnheder{&gTabDef_primotal, "Enheder"};
const Felt fHontityType{&gTabDef_hontity, "timetype"};
const Felt fArbMeda{&gTabDef_arbejdstid, "meda_id"};
const Felt fArbDato{&gTabDef_arbejdstid, "Dato"};
const Felt fArbBidrag{&gTabDef_arbejdstid, "Bidrag"};

const TidsModeIntervalRec& Mode(char tidsMode) { return TidsModeInterval[TidsModeIndex(tidsMode)]; }

// A deleted row can still carry kSyncIBrug, so both bits have to be tested.
bool RowLive(const SkeRec& r) { return (r.Status & kSyncIBrug) && !(r.Status & kSyncSlettet); }
bool PostLive(uint8_t status) { return (status & kSyncIBrug) && !(status & kSyncSlettet); }

// Gives 1 when the period has no weeks, because the lower limit is applied last.
int ClampKol(int kol) { return std::max(1, std::min(kol, gAntalUger)); }

int KolOfDate(uint32_t dato)
{
    // Dates outside the period get column 0 or gAntalUger + 1 here and are then moved to the first
    // or last week.
    int kol = WeekToColumn(WeekOfDate(dato));
    return ClampKol(kol);
}

// Thousandths of a lesson count rounded to three decimals.
int32_t Lek1000(float lektioner) { return int32_t(std::lround(RoundDecimals(3, lektioner) * 1000.0)); }

// The dates of the weekdays 1-7 of a week column (the last column asked for is kept).
const uint32_t* UgeDatoer(int ugeKol)
{
    // One static array serves every call, so the pointer's contents change when another column is
    // asked for. UgeDato copies its value out at once.
    static struct {
        int kol = -1;
        uint32_t fra = 0, til = 0;
        uint32_t dato[8] = {};
    } memo;
    ugeKol = ClampKol(ugeKol);
    // The period's dates are part of the key because the same column number means another week
    // once the period is changed.
    if (memo.kol != ugeKol || memo.fra != gFraDato || memo.til != gTilDato) {
        const uint32_t uge = ColumnToWeek(ugeKol);
        memo.dato[0] = 0;
        for (int d = 1; d <= 7; ++d) memo.dato[d] = WeekDayToDate(uge, d);
        memo.kol = ugeKol;
        memo.fra = gFraDato;
        memo.til = gTilDato;
    }
    return memo.dato;
}

// A weekday outside 1-7 gives 0, which stands for no date.
uint32_t UgeDato(int ugeKol, int dag) { return dag >= 1 && dag <= 7 ? UgeDatoer(ugeKol)[dag] : 0; }

// The date of the column's current weekday in the time mode.
uint32_t KolDato(int ugeKol, char tidsMode) { return UgeDato(ugeKol, Mode(tidsMode).AktuelUgedag); }

// The account period (or calendar year) of an employment around a week column; false when
// it is not wholly inside the planning period.
bool AnfoPeriode(uint32_t anfo, int ugeKol, char tidsMode, uint32_t* fra, uint32_t* til)
{
    // The outputs can already hold dates when the result is false, so callers must go by the
    // result.
    if (!RecFra1(kAnfo, anfo) || gAntalUger < 1) return false;
    const uint32_t dato = KolDato(ugeKol, tidsMode);
    if (gAnfoSumPerAar) {
        *fra = dato / 10000 * 10000 + 101;
        *til = dato / 10000 * 10000 + 1231;
    } else {
        *fra = StaffPeriodStart(dato, anfo);
        *til = StaffPeriodEnd(dato, anfo);
    }
    // A year or account period cut off by the planning period is refused, since its sum would lack
    // the part outside. With a planning period from 20170801 to 20191231 and sums per calendar
    // year, 2017 is refused and 2018 accepted.
    return *fra != 0 && *til != 0 && *fra <= *til && *fra >= gFraDato && *til <= gTilDato;
}

bool RolleErUndervisning(uint32_t rolle)
{
    const uint8_t* r = RecFra1(kSkemarol, rolle);
    if (!r) return false;
    const std::string_view s = GetText(r, fRolleRolle);
    if (s.empty()) return false;
    // The cast is needed because toupper is undefined for negative char values, which letters
    // outside ASCII can have.
    const char c = char(std::toupper(static_cast<unsigned char>(s[0])));
    // Teaching roles start with U, V or X, whatever follows, or are exactly AK; upper and lower
    // case count alike.
    if (c == 'U' || c == 'V' || c == 'X') return true;
    return s.size() == 2 && c == 'A' && std::toupper(static_cast<unsigned char>(s[1])) == 'K';
}

// --- The employment index -------------------------------------------------------------------

struct BegPost {          // one event's share of an employment
    uint32_t Dato;
    int32_t SlotL;        // the row's slot in the lesson and day modes
    int32_t SlotT;        // in the five-minute mode
    float Timer;
    // Whole thousandths keep the differences between prefix sums exact.
    int32_t Lek1000;
};
struct DatoPost {         // a posting or a working-time row
    uint32_t Dato;
    double Vaerdi;
};

struct AnfoIndeks {
    std::vector<BegPost> Beg;       // by date
    std::vector<double> BegTimer;   // prefix sums: [i] = the first i entries
    std::vector<int64_t> BegLek;
    std::vector<DatoPost> Post;     // weighted hours by date, with prefix sums
    std::vector<double> PostSum;
};

// Usable only while Gyldig is set and both Generation and Fingeraftryk equal the present values,
// which AktuelIndeks tests.
struct Indeks {
    bool Gyldig = false;
    uint64_t Generation = 0;
    uint64_t Fingeraftryk = 0;
    std::vector<AnfoIndeks> Anfo;           // by employment record
};

// The index, its generation (moved by every change) and how often it was built.
struct IndeksTilstand {
    Indeks Tab;
    // Starts at 1 while the caches start at 0, so a cache that was never filled does not pass for
    // current.
    uint64_t Generation = 1;
    uint64_t Bygninger = 0;
};
IndeksTilstand gIndeksTilstand;
Indeks& gIndeks = gIndeksTilstand.Tab;
uint64_t& gGeneration = gIndeksTilstand.Generation;
uint64_t& gBygninger = gIndeksTilstand.Bygninger;

void Bump() { ++gGeneration; }

// The multiplication after each step makes the order of the values matter, so that two exchanged
// values normally give another result.
uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 0x100000001b3ull; }

// What the index was built from beyond the booked data: the period, the settings it reads and
// the sizes of the master tables. The week and month tables are not read here (a look at
// every one of them per cell would cost more than the sum): rows enter and leave them through
// the tally upkeep, which drops the index.
uint64_t Fingeraftryk()
{
    uint64_t h = 0xcbf29ce484222325ull;
    h = Mix(h, gFraDato);
    h = Mix(h, gTilDato);
    // gAnfoSumPerAar is left out because it only chooses which dates a look-up asks for; the
    // contents of the index do not depend on it.
    h = Mix(h, uint64_t(gTaelMedaBooking) << 8 | gTaelStjerneMeda);
    // Only the record counts are mixed in. A change inside an existing employment, activity or
    // role does not show here and has to be reported through InvalidatePeriodSums.
    h = Mix(h, RecAntal(kAnfo));
    h = Mix(h, RecAntal(kAkti));
    h = Mix(h, RecAntal(kSkemarol));
    return h;
}

// The hours and counted lessons of every employment row of an event (by employment).
void EventAnfoAndele(int aarIndeks, int uge, uint32_t hoved, AnfoAktiGrundRec* rec,
                     void (*add)(void* ctx, uint32_t anfo, float timer, int32_t lek1000, uint32_t rolle,
                                 const AnfoAktiGrundRec& rec),
                     void* ctx)
{
    // The four calls work on the same rec and must keep this order: the number of employments is
    // tested first, and the hours are read only after BeregnAnfoGrundTimer.
    if (!TaelBegRoller(aarIndeks, uge, hoved, rec) || rec->AntalAnfo == 0) return;
    AllokerAnfoAktiGrund(rec);
    FyldAnfoAktiGrund(aarIndeks, uge, hoved, rec);
    BeregnAnfoGrundTimer(rec);
    bool stjerne = false;
    // The first activity alone decides whether the whole event is a star event; an event without
    // activities is not one.
    if (!rec->AktiGrundTab.empty()) {
        const uint8_t* a = RecFra1(kAkti, rec->AktiGrundTab[0].akti_nr);
        stjerne = a && GetText(a, fAktiNavn).substr(0, 1) == "*";
    }
    for (const AnfoGrund& g : rec->AnfoGrundTab) {
        const uint8_t* rolle = RecFra1(kSkemarol, g.skemarol_nr);
        if (!rolle) continue;
        // In a star event gTaelStjerneMeda decides for every role. In other events the lessons
        // count when the role is marked 'J', or for every role when gTaelMedaBooking is set.
        bool tael;
        if (stjerne)
            tael = gTaelStjerneMeda != 0;
        else
            tael = GetChar(rolle, fRolleGenererer) == 'J' || gTaelMedaBooking;
        // The hours are passed on in either case; only the lessons become 0 when they do not
        // count.
        add(ctx, g.anfo_nr, g.Timer, tael ? Lek1000(g.Lektioner) : 0, g.skemarol_nr, *rec);
    }
}

struct ByggeCtx {
    Indeks* ix;
    int32_t slotL, slotT;   // the event's slot in the lesson and five-minute modes
};

void BygIndeks()
{
    Indeks& ix = gIndeks;
    // One entry per record number, so that an employment's number is its place in the vector.
    ix.Anfo.assign(RecAntal(kAnfo), AnfoIndeks{});
    AnfoAktiGrundRec rec;
    std::vector<uint32_t> sete;
    for (int kol = 1; kol <= gAntalUger; ++kol) {
        const int aar = ColumnYearIndex(kol), uge = ColumnWeekNo(kol);
        const TabData* week = SkemabegUgeTabFor(aar, uge);
        if (!week || !week->pbTab) continue;
        uint32_t sidsteHoved = 0;
        SkeRec row;
        for (uint32_t r = 1; r < week->wRecCnt; ++r) {
            if (!LaesSkeRow(week, r, &row) || !RowLive(row) || row.anfo_id == 0) continue;
            // A row with Forste 0 is itself the first row of its event.
            const uint32_t hoved = row.Forste ? row.Forste : r;
            // Only the latest head is remembered, so this relies on the rows of an event lying
            // together in the week table.
            if (hoved == sidsteHoved) continue;   // the event's shares are taken once
            sidsteHoved = hoved;
            SkeRec head;
            if (!LaesSkeRow(week, hoved, &head)) continue;
            // Both slots are stored, so one index serves all time modes. They come from the
            // event's first row, whichever row led to it.
            ByggeCtx c{&ix, RaekkeSlot(head, 'L'), RaekkeSlot(head, 'T')};
            sete.clear();
            // The callback is a plain function pointer and its lambda cannot capture, so what it
            // needs travels through the void pointer.
            struct Ctx2 {
                ByggeCtx* c;
                std::vector<uint32_t>* sete;
            } c2{&c, &sete};
            EventAnfoAndele(aar, uge, hoved, &rec,
                            [](void* p, uint32_t anfo, float timer, int32_t lek, uint32_t, const AnfoAktiGrundRec& g) {
                                auto* cc = static_cast<Ctx2*>(p);
                                Indeks& x = *cc->c->ix;
                                // A row can name an employment outside the table; its share is
                                // left out.
                                if (anfo >= x.Anfo.size()) return;
                                auto& beg = x.Anfo[anfo].Beg;
                                // Several rows of one employment in one event add up.
                                if (std::find(cc->sete->begin(), cc->sete->end(), anfo) != cc->sete->end()) {
                                    // The last entry is the right one, since each employment has
                                    // its own list and sete names only employments already given
                                    // an entry for this event.
                                    beg.back().Timer += timer;
                                    beg.back().Lek1000 += lek;
                                    return;
                                }
                                cc->sete->push_back(anfo);
                                beg.push_back({g.Dato, cc->c->slotL, cc->c->slotT, timer, lek});
                            },
                            &c2);
        }
    }
    for (AnfoIndeks& a : ix.Anfo) {
        // Weeks are read in order but the days within a week need not be, and both the binary
        // search and the prefix sums need ascending dates. The stable sort keeps entries of one
        // day in the order read.
        std::stable_sort(a.Beg.begin(), a.Beg.end(),
                         [](const BegPost& x, const BegPost& y) { return x.Dato < y.Dato; });
        // The extra leading 0 lets entries lo up to but not including hi be summed as [hi] - [lo],
        // also when lo is 0.
        a.BegTimer.assign(a.Beg.size() + 1, 0.0);
        a.BegLek.assign(a.Beg.size() + 1, 0);
        for (size_t i = 0; i < a.Beg.size(); ++i) {
            a.BegTimer[i + 1] = a.BegTimer[i] + a.Beg[i].Timer;
            a.BegLek[i + 1] = a.BegLek[i] + a.Beg[i].Lek1000;
        }
    }
    // Time postings, weighted by the activity's minute norm for the weighted types.
    for (int m = 1; m <= gAntalMdr; ++m) {
        const TabData* t = TimoakMndTabForKolonne(m);
        if (!t || !t->pbTab) continue;
        TimoakRec p;
        for (uint32_t r = 1; r < t->wRecCnt; ++r) {
            if (!LaesTimoakRow(t, r, &p) || !PostLive(p.Status) || p.anfo_id >= ix.Anfo.size()) continue;
            // The posted number is in hundredths, and 60 minutes is the ordinary weight: 150 gives
            // 60 * 150 / 100 / 60 = 1.5 hours. With a norm of 45 minutes, 200 gives 1.5 hours.
            float d = 60.0f;
            if (p.Type == 'F' || p.Type == 'H' || p.Type == 'P' || p.Type == 'A') {
                float norm = 0.0f;
                bool plus = false;
                // A negative norm, or none found, leaves the 60 minutes in force; a norm of 0 is
                // used and makes the posting count 0 hours.
                if (GetAktiMinutNorm(p.akti_id, p.Dato, &norm, &plus) && norm >= 0.0f) d = norm;
            }
            ix.Anfo[p.anfo_id].Post.push_back({p.Dato, double(d) * p.Timer / 100.0 / 60.0});
        }
    }
    for (AnfoIndeks& a : ix.Anfo) {
        std::stable_sort(a.Post.begin(), a.Post.end(),
                         [](const DatoPost& x, const DatoPost& y) { return x.Dato < y.Dato; });
        a.PostSum.assign(a.Post.size() + 1, 0.0);
        for (size_t i = 0; i < a.Post.size(); ++i) a.PostSum[i + 1] = a.PostSum[i] + a.Post[i].Vaerdi;
    }
    ++gBygninger;
}

// The reference is good until the next rebuild, so each sum fetches it anew and does not keep it
// between calls.
const Indeks& AktuelIndeks()
{
    const uint64_t fp = Fingeraftryk();
    if (!gIndeks.Gyldig || gIndeks.Generation != gGeneration || gIndeks.Fingeraftryk != fp) {
        gIndeks = Indeks{};
        BygIndeks();
        // Marked valid only after the build, so a build ended by an exception is started over at
        // the next look-up.
        gIndeks.Gyldig = true;
        gIndeks.Generation = gGeneration;
        gIndeks.Fingeraftryk = fp;
    }
    return gIndeks;
}

// The index of the first entry dated at or after dato.
template <class V>
size_t FoersteFra(const V& v, uint32_t dato)
{
    // Needs a vector in ascending date order; gives its size when every entry is earlier.
    return size_t(std::lower_bound(v.begin(), v.end(), dato,
                                   [](const auto& e, uint32_t d) { return e.Dato < d; }) -
                  v.begin());
}

// --- The tally family: any booking drops the index --------------------------------------------

void OnAlloker() { Bump(); }
// The handlers ignore what was booked. Moving the number costs next to nothing per booking, and
// the rebuild waits until a sum is asked for, so a long run of bookings leads to one rebuild.
void OnStaff(const EventBooking&, const StaffRowBooking&) { Bump(); }
void OnActi(const EventBooking&, const ActiRowBooking&) { Bump(); }
void OnRoom(const EventBooking&, uint32_t, int32_t) { Bump(); }
void OnPost(const TimoakRec&, int) { Bump(); }

}  // namespace

const TallyFamily kPeriodSumFamilie = {
    "periodesummer", OnAlloker, nullptr, OnStaff, OnActi, OnRoom, OnPost, nullptr, nullptr,
};

// For changes that do not arrive as bookings; it makes the weekly sums of AnfoUgeSummerFor stale
// as well.
void InvalidatePeriodSums() { Bump(); }

uint64_t PeriodSumIndexBuilds() { return gBygninger; }

// --- Periods ------------------------------------------------------------------------------------

namespace {
// The period's dates and slot limit (the week columns are left 0).
PeriodeGraense Datoer(int kind, int ugeKol, uint32_t nedre, uint32_t oevre, char tidsMode)
{
    const TidsModeIntervalRec& m = Mode(tidsMode);
    const uint32_t mandag = UgeDato(ugeKol, 1), soendag = UgeDato(ugeKol, 7);
    PeriodeGraense p;
    p.FoersteSlot = m.FoersteSlot;
    // Take the week of Monday 20180910, with limits 20180101 and 20181231 and Wednesday current.
    // Kind 1 gives that week, 2 runs from the lower limit to Sunday 20180916, 3 to Wednesday
    // 20180912, 5 to Sunday 20180909, and 6 from the Monday to the upper limit. Other kinds give
    // the whole span.
    switch (kind) {
    case 1:
        p.Fra = mandag;
        p.Til = soendag;
        p.SlotGraense = m.SidsteSlot;
        break;
    case 2:
        p.Fra = nedre;
        p.Til = soendag;
        p.SlotGraense = m.SidsteSlot;
        break;
    case 3:
        p.Fra = nedre;
        p.Til = UgeDato(ugeKol, m.AktuelUgedag);
        // The slot limit applies to the period's last day only; earlier days count in full. A
        // limit of 0 means the last day does too.
        p.SlotGraense = m.AktuelSlot;
        break;
    case 5:
        p.Fra = nedre;
        p.Til = PreviousDay(mandag);
        p.SlotGraense = 0;
        break;
    case 6:
        p.Fra = mandag;
        p.Til = oevre;
        p.SlotGraense = 0;
        break;
    default:
        p.Fra = nedre;
        p.Til = oevre;
        p.SlotGraense = m.SidsteSlot;
        break;
    }
    // Til is not raised to the lower limit, so a period ending before it comes out with Fra above
    // Til and counts as empty. Kind 5 for the week of Monday 20180101, with that date as lower
    // limit, gives 20180101 to 20171231.
    if (p.Fra < nedre) p.Fra = nedre;
    // An upper limit of 0 means there is none; a Til of 0, an unknown date, takes the upper limit.
    if (oevre != 0 && (p.Til > oevre || p.Til == 0)) p.Til = oevre;
    return p;
}
}  // namespace

PeriodeGraense PeriodeGraenser(int kind, int ugeKol, uint32_t nedre, uint32_t oevre, char tidsMode)
{
    PeriodeGraense p = Datoer(kind, ugeKol, nedre, oevre, tidsMode);
    // The dates are held to the planning period before they become columns, and a missing date
    // opens that end to the first or last week. Fra and Til themselves stay as they were for the
    // test of each row.
    p.FraKol = p.Fra ? KolOfDate(std::max(p.Fra, gFraDato)) : 1;
    p.TilKol = p.Til ? KolOfDate(std::min(p.Til, gTilDato)) : gAntalUger;
    return p;
}

int32_t StartLektion(uint32_t risy, char tidsMode, uint32_t starttid)
{
    // A function supplied through TimetableServices replaces the calculation below in every mode.
    if (const auto egen = Services<TimetableServices>().StartLektion) return egen(risy, tidsMode, starttid);
    // Slots are numbered from 1 at midnight as in ReadTimeGridSettings: 800 gives (480 + 5) / 5 =
    // 97, and 803 falls in the same slot.
    if (tidsMode == 'T') return int32_t((starttid / 100 * 60 + starttid % 100 + 5) / 5);
    const uint8_t* r = RecFra1(kRisy, risy);
    if (!r) return 1;
    // Looks for the first lesson that ends after the start time; an end time of 0 closes the list.
    // With ends 845 and 935, a start at 845 belongs to lesson 2, and a start at 1000 gives 3, one
    // past the last.
    int i = 0;
    for (; i < 48; ++i) {
        const uint32_t slut = RdU32(r + fRisySlut.Offset() + 4 * i);
        if (slut == 0 || starttid < slut) break;
    }
    return i == 0 ? 1 : i + 1;
}

int32_t RaekkeSlot(const SkeRec& row, char tidsMode)
{
    // A row's own lesson number goes before the start time, whatever the mode.
    if (row.Lektion) return row.Lektion;
    return StartLektion(row.risy_id, tidsMode, row.Starttid);
}

namespace {
bool SlotTaeller(const PeriodeGraense& p, int32_t slot)
{
    // The last test lets a slot up to the first visible one count even where the limit lies below
    // it.
    return p.SlotGraense == 0 || slot <= p.SlotGraense || slot <= p.FoersteSlot;
}
}  // namespace

bool RaekkeIPeriode(const PeriodeGraense& p, const SkeRec& row, int ugeKol, char tidsMode)
{
    const uint32_t dato = WeekDayToDate(ColumnToWeek(ugeKol), row.Dag);
    if (dato == 0 || dato < p.Fra || dato > p.Til) return false;
    return dato != p.Til || SlotTaeller(p, RaekkeSlot(row, tidsMode));
}

// --- Event shares -------------------------------------------------------------------------------

void SumAnfoTimerIBeg(int uge, uint32_t raekke, char art, uint32_t objekt, int aarIndeks,
                      float* timer, int32_t* lektioner, int32_t* laererLektioner,
                      std::vector<RolleSum>* roller, bool alleElevLektioner)
{
    // The results are added to what the outputs hold, so the caller must set them to 0 first. Each
    // output pointer may be null.
    const TabData* week = SkemabegUgeTabFor(aarIndeks, uge);
    SkeRec row;
    if (!week || !LaesSkeRow(week, raekke, &row)) return;
    // Every row of an event leads to the same head, and the sums cover the whole event, not just
    // the row given.
    const uint32_t hoved = row.Forste ? row.Forste : raekke;
    AnfoAktiGrundRec rec;
    if (art == 'M') {
        struct Ctx {
            uint32_t anfo;
            float* timer;
            int32_t* lek;
            std::vector<RolleSum>* roller;
        } c{objekt, timer, lektioner, roller};
        // Uses the same shares as the index, so both follow the same rules for which lessons
        // count.
        EventAnfoAndele(aarIndeks, uge, hoved, &rec,
                        [](void* p, uint32_t anfo, float t, int32_t lek, uint32_t rolle, const AnfoAktiGrundRec&) {
                            auto* c = static_cast<Ctx*>(p);
                            if (anfo != c->anfo) return;
                            if (c->timer) *c->timer += t;
                            if (lek == 0 && !c->roller) return;
                            if (c->lek) *c->lek += lek;
                            // A role without counted lessons gets no entry, and its hours are then
                            // missing from the list although they are in the total.
                            if (c->roller && lek != 0) {
                                auto it = std::find_if(c->roller->begin(), c->roller->end(),
                                                       [&](const RolleSum& r) { return r.Rolle == rolle; });
                                if (it == c->roller->end()) {
                                    c->roller->push_back({rolle, 0, 0.0f});
                                    it = c->roller->end() - 1;
                                }
                                it->Lektioner1000 += lek;
                                it->Timer += t;
                            }
                        },
                        &c);
        return;
    }
    if (!TaelBegRoller(aarIndeks, uge, hoved, &rec)) return;
    AllokerAnfoAktiGrund(&rec);
    FyldAnfoAktiGrund(aarIndeks, uge, hoved, &rec);
    // Room lessons are read directly after the fill; the hours are worked out only for activities.
    if (art == 'L') {
        for (const LokaGrund& l : rec.LokaGrundTab)
            if (l.loka_nr == objekt && lektioner) *lektioner += Lek1000(l.Lektioner);
        return;
    }
    if (art != 'K') return;
    BeregnAnfoGrundTimer(&rec);
    for (const AktiGrund& a : rec.AktiGrundTab) {
        if (a.akti_nr != objekt) continue;
        if (timer) *timer += a.Timer;
        const int32_t l = Lek1000(a.Lektioner);
        if (alleElevLektioner && lektioner) *lektioner += l;
        // The event counts when AntalTaelles exceeds AntalSyge, or when AntalTaelles is 0 and
        // gTaelAktiBooking is set.
        const bool taeller = rec.AntalTaelles > rec.AntalSyge || (rec.AntalTaelles == 0 && gTaelAktiBooking);
        if (taeller && !IsAktiOvak(objekt)) {
            // Counted once per member of staff left, while the pupils' lessons count once: 2
            // lessons with AntalTaelles 3 and AntalSyge 1 add 4000 here and 2000 to lektioner.
            if (laererLektioner) *laererLektioner += l * (int32_t(rec.AntalTaelles) - int32_t(rec.AntalSyge));
            if (!alleElevLektioner && lektioner) *lektioner += l;
        }
        // One entry is added per staff row, without merging by role as 'M' does, and the hours are
        // scaled by the activity's share: 2 hours at Andel 0.5 give 1.
        if (roller)
            for (const AnfoGrund& g : rec.AnfoGrundTab)
                roller->push_back({g.skemarol_nr, l, g.Timer * a.Andel});
    }
}

bool SumAnfoPeriodeTimer(char tidsMode, uint32_t anfo, int ugeKol, float* timer, int32_t* lektioner, int kind)
{
    uint32_t fra = 0, til = 0;
    // On false the outputs are left untouched; on true they are overwritten, not added to.
    if (!AnfoPeriode(anfo, ugeKol, tidsMode, &fra, &til)) return false;
    const PeriodeGraense p = Datoer(kind, ugeKol, fra, til, tidsMode);
    double t = 0.0;
    int64_t l = 0;
    const Indeks& ix = AktuelIndeks();
    if (anfo < ix.Anfo.size() && p.Fra <= p.Til) {
        const AnfoIndeks& a = ix.Anfo[anfo];
        const size_t lo = FoersteFra(a.Beg, p.Fra);
        // The days before the last are taken from the prefix sums, and the last day is walked
        // because of the slot limit. With entries on 0905, 0910, 0912 and 0912 and a period ending
        // 0912, lo is 0, sidsteDag 2 and hi 4, so two entries come from the sums and two are
        // tested.
        const size_t sidsteDag = std::max(lo, FoersteFra(a.Beg, p.Til));
        // Til + 1 need not be a real date, as only the numbers are compared: 20180132 still sorts
        // between 20180131 and 20180201.
        const size_t hi = std::max(lo, FoersteFra(a.Beg, p.Til + 1));
        t = a.BegTimer[sidsteDag] - a.BegTimer[lo];
        l = a.BegLek[sidsteDag] - a.BegLek[lo];
        for (size_t i = sidsteDag; i < hi; ++i) {
            const BegPost& b = a.Beg[i];
            if (b.Dato != p.Til) continue;
            if (!SlotTaeller(p, tidsMode == 'T' ? b.SlotT : b.SlotL)) continue;
            t += b.Timer;
            l += b.Lek1000;
        }
    }
    if (timer) *timer = float(t);
    if (lektioner) *lektioner = int32_t(l);
    return true;
}

void SumTimePosterPeriode(char tidsMode, uint32_t anfo, int ugeKol, float* timer, int kind)
{
    uint32_t fra = 0, til = 0;
    // The postings are added to *timer, which lets a caller put them on top of event hours; when
    // the period cannot be used it is left as it was.
    if (!timer || !AnfoPeriode(anfo, ugeKol, tidsMode, &fra, &til)) return;
    const PeriodeGraense p = Datoer(kind, ugeKol, fra, til, tidsMode);
    const Indeks& ix = AktuelIndeks();
    if (anfo >= ix.Anfo.size() || p.Fra > p.Til) return;
    const AnfoIndeks& a = ix.Anfo[anfo];
    const size_t lo = FoersteFra(a.Post, p.Fra);
    // Postings have no slot, so the last day is taken whole whatever the kind's slot limit.
    const size_t hi = std::max(lo, FoersteFra(a.Post, p.Til + 1));
    *timer += float(a.PostSum[hi] - a.PostSum[lo]);
}

int32_t SumArbejdstidPeriode(uint32_t anfo, char tidsMode, int ugeKol, int kind)
{
    uint32_t fra = 0, til = 0;
    if (!AnfoPeriode(anfo, ugeKol, tidsMode, &fra, &til)) return 0;
    const PeriodeGraense p = Datoer(kind, ugeKol, fra, til, tidsMode);
    const uint32_t meda = GetU32(RecOf(kAnfo, anfo), fAnfoMeda);
    // The staff member's rows, from the index that follows every write of the table.
    int64_t sum = 0;
    for (const uint32_t r : ArbejdstidRowsOfMeda(meda)) {
        const uint8_t* a = RecOf(kArbejdstid, r);
        if (!a || !IsOwnLiveStatus(RecStatusOf(kArbejdstid, a)) || GetU32(a, fArbMeda) != meda) continue;
        const uint32_t dato = GetU32(a, fArbDato);
        if (dato >= p.Fra && dato <= p.Til) sum += int64_t(GetU32(a, fArbBidrag));
    }
    // Dividing first keeps whole hours only: 150 minutes give 2, then 2000 thousandths.
    return int32_t(sum / 60 * 1000);
}

void SumAktiPeriodeTimer(float* postTimer, char tidsMode, uint32_t akti, float* eventTimer,
                         int32_t* laererLektioner, int32_t* elevLektioner, int kind)
{
    // Kind 4 is answered from the kept activity totals without walking the weeks.
    if (kind == 4) {
        SumAktiTalPeriode(akti, postTimer, eventTimer, laererLektioner, elevLektioner);
        return;
    }
    float post = 0.0f, event = 0.0f;
    int32_t laerer = 0, elev = 0;
    const uint8_t* a = RecFra1(kAkti, akti);
    if (a && gAntalUger >= 1) {
        // The period is placed around the current week column and cut to the part of the
        // activity's own dates that lies inside the planning period.
        const PeriodeGraense p = PeriodeGraenser(kind, gAktuelUgeKolonne, std::max(GetU32(a, fAktiFra), gFraDato),
                                                 std::min(GetU32(a, fAktiTil), gTilDato), tidsMode);
        for (int kol = p.FraKol; p.Fra <= p.Til && kol <= p.TilKol; ++kol) {
            const int aar = ColumnYearIndex(kol), uge = ColumnWeekNo(kol);
            const TabData* week = SkemabegUgeTabFor(aar, uge);
            if (!week) continue;
            SkeRec row;
            for (uint32_t r = 1; r < week->wRecCnt; ++r) {
                if (!LaesSkeRow(week, r, &row) || row.akti_id != akti || !RowLive(row)) continue;
                if (!RaekkeIPeriode(p, row, kol, tidsMode)) continue;
                // The locals start at 0 and gather the shares of row after row, as the call adds
                // to them. Pupil lessons are taken only from events that count, because the last
                // argument is false.
                SumAnfoTimerIBeg(uge, r, 'K', akti, aar, &event, &elev, &laerer, nullptr, false);
            }
        }
    }
    if (postTimer) *postTimer = post;
    if (eventTimer) *eventTimer = event;
    if (laererLektioner) *laererLektioner = laerer;
    if (elevLektioner) *elevLektioner = elev;
}

namespace {
// The live teaching rows of every employment in a week column.
template <class F>
void ForAlleUndervisRaekker(int ugeKol, F f)
{
    if (ugeKol < 1 || ugeKol > gAntalUger) return;
    const TabData* week = SkemabegUgeTabFor(ColumnYearIndex(ugeKol), ColumnWeekNo(ugeKol));
    if (!week) return;
    SkeRec row;
    for (uint32_t r = 1; r < week->wRecCnt; ++r) {
        if (!LaesSkeRow(week, r, &row) || !RowLive(row)) continue;
        if (!RolleErUndervisning(row.skemarol_id)) continue;
        f(row);
    }
}

template <class F>
void ForUndervisRaekker(int ugeKol, uint32_t anfo, F f)
{
    ForAlleUndervisRaekker(ugeKol, [&](const SkeRec& row) {
        if (row.anfo_id == anfo) f(row);
    });
}

int32_t UgeLektioner1000(const SkeRec& row)
{
    // Only whole lessons count, so 2.7 gives 2000; a row with 0 or less counts as one lesson,
    // 1000.
    const double x = RoundDecimals(3, row.Antal_std_lektioner);
    return 1000 * (x > 0.0 ? int32_t(x) : 1);
}

uint32_t RaekkeMinutter(const SkeRec& row) { return HHMMDiffMinutes(row.Starttid, row.Sluttid); }
}  // namespace

void SumAnfoUgeMinutter(int ugeKol, uint32_t anfo, int32_t* ud)
{
    // The sum is in thousandths of lessons, not in minutes.
    int32_t sum = 0;
    ForUndervisRaekker(ugeKol, anfo, [&](const SkeRec& row) { sum += UgeLektioner1000(row); });
    if (ud) *ud = sum;
}

void SumAnfoTreUgerTimer(uint32_t anfo, int ugeKol, float* ud)
{
    // The sum covers this week and the two before it, so columns 1 and 2 have no result. There,
    // and when no minutes are found, *ud keeps its value, which the caller must have set.
    if (ugeKol < 3) return;
    uint32_t minutter = 0;
    for (int k = ugeKol - 2; k <= ugeKol; ++k)
        ForUndervisRaekker(k, anfo, [&](const SkeRec& row) { minutter += RaekkeMinutter(row); });
    if (minutter != 0 && ud) *ud = float(minutter) / 60.0f;
}

void SumAlleAnfoUgeSummer(int ugeKol, AnfoUgeSummer* ud)
{
    // Does for every employment in one pass what SumAnfoUgeMinutter and SumAnfoTreUgerTimer do for
    // one. All of them use the same row helpers, so a change to the rules reaches both ways.
    ud->UgeKol = ugeKol;
    ud->Lektioner1000.clear();
    ud->TreUgerMinutter.clear();
    ForAlleUndervisRaekker(ugeKol, [&](const SkeRec& row) { ud->Lektioner1000[row.anfo_id] += UgeLektioner1000(row); });
    // The three-week map stays empty here, and TreUgerTimer then answers false.
    if (ugeKol < 3) return;
    for (int k = ugeKol - 2; k <= ugeKol; ++k)
        ForAlleUndervisRaekker(k, [&](const SkeRec& row) { ud->TreUgerMinutter[row.anfo_id] += RaekkeMinutter(row); });
}

namespace {
// The week tables a column's sums read, by identity and row count.
uint64_t UgeTabAftryk(int ugeKol)
{
    // Catches a table that was loaded, replaced or lengthened without a booking. A row changed in
    // place alters neither value and shows only through the generation number. Two earlier weeks
    // are included because the three-week sum reads them.
    uint64_t h = 0xcbf29ce484222325ull;
    for (int k = std::max(1, ugeKol - 2); k <= ugeKol && k <= gAntalUger; ++k) {
        const TabData* week = SkemabegUgeTabFor(ColumnYearIndex(k), ColumnWeekNo(k));
        h = Mix(h, uint64_t(reinterpret_cast<uintptr_t>(week)));
        h = Mix(h, week ? week->wRecCnt : 0);
    }
    return h;
}

struct UgeSummerLager {
    uint64_t Generation = 0, Fingeraftryk = 0, Vandringer = 0;
    std::unordered_map<int, std::pair<uint64_t, AnfoUgeSummer>> Uger;   // week tables' print, sums
};
UgeSummerLager gUgeSummer;
}  // namespace

const AnfoUgeSummer& AnfoUgeSummerFor(int ugeKol)
{
    const uint64_t fp = Fingeraftryk();
    if (gUgeSummer.Generation != gGeneration || gUgeSummer.Fingeraftryk != fp) {
        // A booking does not tell which week it touched, so all weeks are dropped together.
        gUgeSummer.Uger.clear();
        gUgeSummer.Generation = gGeneration;
        gUgeSummer.Fingeraftryk = fp;
    }
    // The returned reference survives the adding of other weeks, because unordered_map does not
    // move its elements, but not a later call that clears the map.
    auto& [aftryk, summer] = gUgeSummer.Uger[ugeKol];
    const uint64_t nu = UgeTabAftryk(ugeKol);
    if (summer.UgeKol != ugeKol || aftryk != nu) {
        SumAlleAnfoUgeSummer(ugeKol, &summer);
        aftryk = nu;
        ++gUgeSummer.Vandringer;
    }
    return summer;
}

uint64_t AnfoUgeSummerWalks() { return gUgeSummer.Vandringer; }

int32_t AnfoUgeSummer::Lektioner(uint32_t anfo) const
{
    const auto it = Lektioner1000.find(anfo);
    return it == Lektioner1000.end() ? 0 : it->second;
}

bool AnfoUgeSummer::TreUgerTimer(uint32_t anfo, float* ud) const
{
    const auto it = TreUgerMinutter.find(anfo);
    // Zero minutes count as no result, so *ud keeps its value just as in SumAnfoTreUgerTimer.
    if (it == TreUgerMinutter.end() || it->second == 0) return false;
    *ud = float(it->second) / 60.0f;
    return true;
}

int32_t TaelLektionerIPeriode(char tidsMode, uint32_t loka, int kind)
{
    if (gAntalUger < 1) return 0;
    if (kind == 4) {
        // The kept sum is per room and year index, so kind 4 covers the year of the current week
        // column.
        const int32_t* s = LokaSumCell(loka, ColumnYearIndex(gAktuelUgeKolonne));
        return s ? RoundThousandths(*s) : 0;
    }
    // The year is that of the ISO week, so for the week of 20181231, which is 201901, the sum runs
    // over 2019.
    const uint32_t aar = ColumnToWeek(gAktuelUgeKolonne) / 100;
    const PeriodeGraense p = PeriodeGraenser(kind, gAktuelUgeKolonne, aar * 10000 + 101, aar * 10000 + 1231, tidsMode);
    const int slotsPrDag = tidsMode == 'T' ? 288 : 48;
    // One mark per weekday and slot of a single week; it is cleared for each new week.
    std::vector<uint8_t> gitter(size_t(7) * slotsPrDag);
    double sum = 0.0;
    for (int kol = p.FraKol; p.Fra <= p.Til && kol <= p.TilKol; ++kol) {
        const TabData* week = SkemabegUgeTabFor(ColumnYearIndex(kol), ColumnWeekNo(kol));
        if (!week) continue;
        std::fill(gitter.begin(), gitter.end(), 0);
        SkeRec row;
        for (uint32_t r = 1; r < week->wRecCnt; ++r) {
            if (!LaesSkeRow(week, r, &row) || row.loka_id != loka || loka == 0 || !RowLive(row)) continue;
            if (!RaekkeIPeriode(p, row, kol, tidsMode)) continue;
            const int32_t slot = RaekkeSlot(row, tidsMode);
            // Keeps the index inside the grid; a row outside it is not counted.
            if (row.Dag < 1 || row.Dag > 7 || slot < 1 || slot > slotsPrDag) continue;
            // Tuesday's lesson 3 lies at (2 - 1) * 48 + 2 = 50.
            uint8_t& celle = gitter[size_t(row.Dag - 1) * slotsPrDag + size_t(slot - 1)];
            // Several events in the room at the same time count once, with the lessons of the row
            // met first.
            if (celle) continue;
            celle = 1;
            sum += AntalStdLektioner(row.Antal_std_lektioner, float(HHMMDiffMinutes(row.Starttid, row.Sluttid)));
        }
    }
    return RoundThousandths(int32_t(std::lround(RoundDecimals(3, sum) * 1000.0)));
}

// Kind 4 returns before the time mode is used, so tidsMode does not affect the result.
int32_t TaelLokaLektionerIalt(char tidsMode, uint32_t loka) { return TaelLektionerIPeriode(tidsMode, loka, 4); }

// --- Balances -------------------------------------------------------------------------------------

int32_t HentPrimotal(uint32_t anfo, const char* kode, uint32_t dato)
{
    const std::string_view k = kode ? kode : "";
    const bool aa = k == "AA";
    // The first record that matches ends the search, so with several the lowest record number is
    // used.
    for (uint32_t r = 1; r < RecAntal(kPrimotal); ++r) {
        const uint8_t* p = RecOf(kPrimotal, r);
        if (!p) continue;
        const uint8_t st = RecStatusOf(kPrimotal, p);
        if (st >= 100 || GetU32(p, fPrimoAnfo) != anfo) continue;
        const uint8_t* h = RecFra1(kHontity, GetU32(p, fPrimoHontity));
        if (!h || GetText(h, fHontityType) != k) continue;
        // Only the code AA is tied to a date; for other codes the argument dato is ignored.
        if (aa && GetU32(p, fPrimoDato) != dato) continue;
        // Turns the stored hundredths into thousandths: 750 becomes 7500.
        return GetI32(p, fPrimoEnheder) * 10;
    }
    return 0;
}

namespace {
// The account period on the column's current weekday, as month columns; false when it is
// not inside the planning period.
bool KontoMaaneder(uint32_t anfo, char tidsMode, int ugeKol, uint32_t* fra, int* fraMd, int* tilMd)
{
    // Always uses the account period, also when gAnfoSumPerAar makes AnfoPeriode use the calendar
    // year. The outputs are set only when the result is true.
    if (!RecFra1(kAnfo, anfo) || gAntalUger < 1) return false;
    const uint32_t dato = KolDato(ugeKol, tidsMode);
    const uint32_t f = StaffPeriodStart(dato, anfo), t = StaffPeriodEnd(dato, anfo);
    if (f == 0 || t == 0 || f > t || f < gFraDato || t > gTilDato) return false;
    *fra = f;
    *fraMd = MonthToColumn(f / 100);
    *tilMd = MonthToColumn(t / 100);
    return true;
}

double MedTalSum(uint32_t anfo, int fraMd, int tilMd, int felt)
{
    double s = 0.0;
    // A month without a cell adds nothing.
    for (int m = fraMd; m <= tilMd; ++m)
        if (const MedTalCelle* c = MedTalCell(anfo, m)) s += c->Tal[felt];
    return s;
}
}  // namespace

void AfspOmsorgSaldo(uint32_t anfo, char tidsMode, int ugeKol, int32_t* primo, int32_t* afholdt, int kind)
{
    int32_t p = 0, a = 0;
    uint32_t fra = 0;
    int fraMd = 0, tilMd = 0;
    if (KontoMaaneder(anfo, tidsMode, ugeKol, &fra, &fraMd, &tilMd)) {
        // The last day of the month before the account period starts: 20180815 gives 20180801 and
        // then 20180731.
        const uint32_t primoDato = PreviousDay(fra / 100 * 100 + 1);
        const bool iPeriode = primoDato >= gFraDato && primoDato <= gTilDato;
        if (kind == 1) {
            // The entered opening balance is used only where the month before has no cell;
            // otherwise that cell's AfspPrimo replaces it.
            p = HentPrimotal(anfo, "AA", primoDato);
            if (iPeriode)
                if (const MedTalCelle* c = MedTalCell(anfo, MonthToColumn(primoDato / 100)))
                    p = int32_t(double(c->Tal[MedTalFelt::AfspPrimo]) * 1000.0);
            a = int32_t(MedTalSum(anfo, fraMd, tilMd, MedTalFelt::AfspAfholdt) * 1000.0);
        } else {
            p = HentPrimotal(anfo, "O", primoDato);
            if (iPeriode) {
                const int md = MonthToColumn(primoDato / 100);
                // Here the opening balance is carried forward, adding what was earned and
                // subtracting what was taken from month column 1 up to the account period. An
                // opening of 5000 with 2.5 earned and 1 taken gives 6500.
                p += int32_t((MedTalSum(anfo, 1, md, MedTalFelt::OmsorgOptjent) -
                              MedTalSum(anfo, 1, md, MedTalFelt::OmsorgAfholdt)) *
                             1000.0);
            }
            a = int32_t(MedTalSum(anfo, fraMd, tilMd, MedTalFelt::OmsorgAfholdt) * 1000.0);
        }
    }
    // Both outputs are set in every case, to 0 when the account period is not inside the planning
    // period.
    if (primo) *primo = RoundThousandths(p);
    if (afholdt) *afholdt = RoundThousandths(a);
}

void BarnSygAfholdt(uint32_t anfo, char tidsMode, int ugeKol, int32_t* afholdt, int kind)
{
    int32_t sum = 0;
    uint32_t fra = 0;
    int fraMd = 0, tilMd = 0;
    if (KontoMaaneder(anfo, tidsMode, ugeKol, &fra, &fraMd, &tilMd)) {
        const int felt = kind == 2 ? MedTalFelt::Barn2Syg : MedTalFelt::Barn1Syg;
        // The sum is cut to whole thousandths after each month, not once at the end as with
        // MedTalSum: 0.0006 in each of two months gives 0 here.
        for (int m = fraMd; m <= tilMd; ++m)
            if (const MedTalCelle* c = MedTalCell(anfo, m)) sum = int32_t(double(sum) + double(c->Tal[felt]) * 1000.0);
    }
    if (afholdt) *afholdt = RoundThousandths(sum);
}
