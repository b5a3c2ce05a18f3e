/*
 * Finds the terms, agreement, account period, norms and hour balances that apply to an employment
 * on a date. BuildStaffPeriods cuts employment terms first by account periods, then by agreement
 * periods, chains the pieces per employment and publishes the result as one shared build. Lookups
 * reach it through PerioderIBrug, which reads the thread's hold if there is one and a snapshot
 * otherwise; before the first build they find nothing and give 0. In norm-system mode, daily norms
 * and account periods come straight from the registration periods, through an index that is
 * rebuilt when the table changes. The buffer and adjustment chains have their heads in the build
 * but their links in the table records.
 */
#include "store/staffperiods.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "store/calcfields_rows.h"
#include "store/settingvalues.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/tabchanges.h"
#include "store/tabdata.h"
#include "store/tablehandles.h"

namespace {

using calc::fAnfoMeda;

const Felt fAnskAnfo{&gTabDef_ansk, "anfo_id"};
const Felt fAnskStatus{&gTabDef_ansk, "Status"};
const Felt fAnskAraf{&gTabDef_ansk, "araf_id"};
const Felt fAnskFra{&gTabDef_ansk, "Gyldig_fra"};
const Felt fAnskTil{&gTabDef_ansk, "Gyldig_til"};

const Felt fAnscAnfo{&gTabDef_ansc, "anfo_id"};
const Felt fAnscStatus{&gTabDef_ansc, "Status"};
const Felt fAnscFra{&gTabDef_ansc, "Gyldig_fra"};
const Felt fAnscTil{&gTabDef_ansc, "Gyldig_til"};

// The build follows these links: araf to its opgkal, on to forste_opgper and along neste_opgper;
// and from araf to forste_aftalop and along neste_aftalop. WalkCover relies on both chains being
// in ascending Fradato.
const Felt fArafOpgkal{&gTabDef_araf, "opgkal_id"};
const Felt fArafForsteAftalop{&gTabDef_araf, "forste_aftalop"};
const Felt fOpgkalForste{&gTabDef_opgkal, "forste_opgper"};
const Felt fOpgperFra{&gTabDef_opgper, "Fradato"};
const Felt fOpgperTil{&gTabDef_opgper, "Tildato"};
const Felt fOpgperNorm{&gTabDef_opgper, "Norm"};
const Felt fOpgperNeste{&gTabDef_opgper, "neste_opgper"};
const Felt fAftalopFra{&gTabDef_aftalop, "Fradato"};
const Felt fAftalopTil{&gTabDef_aftalop, "Tildato"};
const Felt fAftalopNeste{&gTabDef_aftalop, "neste_aftalop"};

// Norm-system mode goes from a staff member's regperiode to its opgperiode and from there to the
// normsystem. Dagsnorm is in hundredths of an hour in both tables, hence the factor 10 wherever
// thousandths are returned.
const Felt fRegOpgp{&gTabDef_regperiode, "opgp_id"};
const Felt fRegMeda{&gTabDef_regperiode, "meda_id"};
const Felt fRegFra{&gTabDef_regperiode, "FraDato"};
const Felt fRegTil{&gTabDef_regperiode, "TilDato"};
const Felt fRegDagsnorm{&gTabDef_regperiode, "Dagsnorm"};
const Felt fOpgpNosy{&gTabDef_opgperiode, "nosy_id"};
const Felt fOpgpFra{&gTabDef_opgperiode, "FraDato"};
const Felt fOpgpTil{&gTabDef_opgperiode, "TilDato"};
const Felt fNosyDagsnorm{&gTabDef_normsystem, "Dagsnorm"};

const Felt fBufStatus{&gTabDef_buftim, "Status"};
const Felt fBufAnfo{&gTabDef_buftim, "anfo_id"};
const Felt fBufFra{&gTabDef_buftim, "Fradato"};
const Felt fBufTil{&gTabDef_buftim, "Tildato"};
const Felt fBufOver{&gTabDef_buftim, "Overtimer_fra_forrige"};
const Felt fBufUnder{&gTabDef_buftim, "Undertimer_fra_forrige"};
// This link and neste_normjust are rewritten by each BuildStaffPeriods, so values stored in them
// earlier do not survive a build.
const Felt fBufNeste{&gTabDef_buftim, "neste_buftim"};

const Felt fNjStatus{&gTabDef_normjust, "Status"};
const Felt fNjAnfo{&gTabDef_normjust, "anfo_id"};
const Felt fNjDato{&gTabDef_normjust, "Dato"};
const Felt fNjTimer{&gTabDef_normjust, "Timer"};
const Felt fNjNeste{&gTabDef_normjust, "neste_normjust"};

// Read and replaced only through std::atomic_load and std::atomic_store, so a reader gets either
// the old build or the new one. A replaced build lives until its last holder lets go.
std::shared_ptr<const StaffPeriods> gStaffPeriods;

// The innermost hold of this thread (null: none).
thread_local StaffPeriodsHold* tHold = nullptr;

bool NormSystemMode() { return gNormsystem != 0; }

// The employment number is a record of anfo below its record count (0 is not).
bool ValidAnfo(uint32_t anfo) { return anfo != 0 && anfo < RecAntal(kAnfo); }

// The staff period of the employment's chain that holds the date, or null.
// With a span, the span is narrowed by each date compared.
const AnfoPer* PeriodOn(const StaffPeriods* sp, uint32_t anfo, uint32_t dato, DatoSpan* span = nullptr)
{
    // The size test is separate from ValidAnfo because the build may be older than the anfo table:
    // an employment added since then has no head entry.
    if (!sp || !ValidAnfo(anfo) || anfo >= sp->AnfoPerHead.size()) return nullptr;
    uint32_t i = sp->AnfoPerHead[anfo].per;
    // A chain never holds more periods than the table; the bound only guards the walk.
    for (size_t steps = 0; i != 0 && i < sp->AnfoPerTab.size() && steps < sp->AnfoPerTab.size();
         ++steps) {
        const AnfoPer& p = sp->AnfoPerTab[i];
        if (span) {
            // Both bounds are recorded before the tests, so periods passed over narrow the span
            // too. With periods 20240101-20240331 and 20240401-20240630 and the date 20240515, the
            // first period's bounds and the second's are all compared.
            span->Foer(dato, p.from);
            span->Efter(dato, p.to);
        }
        // The chain ascends by from, so once a period starts after the date no later one can hold
        // it; the date lies in a gap or before the first period.
        if (p.from > dato) return nullptr;
        if (p.to >= dato) return &p;
        i = p.next;
    }
    return nullptr;
}

// The daily norm of a norm system record (thousandths), 0 when there is none.
int32_t NormsystemDagsnorm(uint32_t opgperiode)
{
    // Goes from the account to its norm system; a Dagsnorm of 740 gives 7400. A missing record on
    // the way gives 0, which DailyNorm reads as "no norm here".
    const uint8_t* op = RecFra1(kOpgperiode, opgperiode);
    if (!op) return 0;
    const uint8_t* ns = RecOf(kNormsystem, GetU32(op, fOpgpNosy));
    return ns ? GetI32(ns, fNosyDagsnorm) * 10 : 0;
}

// The registration periods of each staff member in record order, rebuilt when the table moved
// (another table, a new record count or a change marked for saving): the norm-system lookups
// read only the staff member's own records instead of the whole table.
struct RegIndeks {
    const uint8_t* Tab = nullptr;
    uint32_t Antal = 0;
    uint64_t Aendringer = 0;
    std::unordered_map<uint32_t, std::vector<uint32_t>> PrMeda;
};

// The index as last built, under its mutex.
struct RegIndeksHold {
    std::mutex Mutex;
    std::shared_ptr<const RegIndeks> Indeks;
};
RegIndeksHold gRegHold;
// References to the members of gRegHold, so locking gRegMutex guards the very pointer that
// gRegIndeks names.
std::mutex& gRegMutex = gRegHold.Mutex;
std::shared_ptr<const RegIndeks>& gRegIndeks = gRegHold.Indeks;

std::shared_ptr<const RegIndeks> RegperiodeIndeks()
{
    const uint8_t* tab = kRegperiode.data->pbTab;
    const uint32_t antal = RecAntal(kRegperiode);
    // The three stamps are taken before the scan, so a change counted while the records are being
    // read makes the next call rebuild.
    const uint64_t aendringer = TabChangeCount();
    // Held through the whole rebuild: a second thread waits and can then use the finished index.
    // The index is not altered after it is stored, so callers read it without the lock.
    std::lock_guard<std::mutex> laas(gRegMutex);
    if (gRegIndeks && gRegIndeks->Tab == tab && gRegIndeks->Antal == antal && gRegIndeks->Aendringer == aendringer)
        return gRegIndeks;
    auto ix = std::make_shared<RegIndeks>();
    ix->Tab = tab;
    ix->Antal = antal;
    ix->Aendringer = aendringer;
    // Record numbers start at 1. Ascending order matters to the callers: PeriodOpgper takes the
    // first period that matches, DailyNorm the last.
    for (uint32_t r = 1; r < antal; ++r) {
        const uint8_t* rp = RecOf(kRegperiode, r);
        if (!rp) continue;
        ix->PrMeda[GetU32(rp, fRegMeda)].push_back(r);
    }
    gRegIndeks = ix;
    return gRegIndeks;
}

// The registration periods of a staff member, record order (a copy of the index's list is
// never needed: the index lives as long as the pointer held).
struct MedaPerioder {
    std::shared_ptr<const RegIndeks> ix;
    const std::vector<uint32_t>* liste = nullptr;
    // Without a list both ends are null, so a range-for over an unknown staff member runs zero
    // times.
    const uint32_t* begin() const { return liste ? liste->data() : nullptr; }
    const uint32_t* end() const { return liste ? liste->data() + liste->size() : nullptr; }
};

MedaPerioder RegperioderAf(uint32_t meda)
{
    MedaPerioder m;
    // The index is kept in the result because liste points into its map; dropping ix while
    // iterating could free the list after a rebuild elsewhere.
    m.ix = RegperiodeIndeks();
    const auto i = m.ix->PrMeda.find(meda);
    if (i != m.ix->PrMeda.end()) m.liste = &i->second;
    return m;
}

// Month number (year x 12 + month - 1) of a date.
int32_t MonthNo(uint32_t dato) { return int32_t(dato / 10000) * 12 + int32_t(dato / 100 % 100) - 1; }
// The inverse of MonthNo: 20240315 gives 2024 x 12 + 2 = 24290, and 24290 gives 202403. Counting
// months this way lets periods cross a year end by plain addition.
uint32_t MonthOfNo(int32_t n) { return uint32_t(n / 12) * 100 + uint32_t(n % 12) + 1; }

// The first and last month number of the global norm period holding the current date.
void NormPeriodMonths(int32_t* first, int32_t* last)
{
    const int32_t len = gOpgPeriodeHelaar ? 12 : 6;
    // A start month outside 1-12 is pulled to the nearest end, then made zero-based to match
    // MonthNo.
    const int32_t start = std::clamp(gOpgPeriodeStartMaaned, 1, 12) - 1;
    const int32_t cur = MonthNo(CurrentDate());
    // Months since the period began; the second modulo keeps it from going negative. With start
    // month 4, a whole year and current month 202402, cur is 24289 and off is 10, so the period
    // runs from 202304 to 202403. With half years the periods start in April and October.
    const int32_t off = ((cur - start) % len + len) % len;
    *first = cur - off;
    *last = *first + len - 1;
}

// Collects the parts of from ... to that a date-ordered chain of periods covers and leaves
// uncovered, as the stretch walk of the build makes them: each part gets the covering record
// (0 for an uncovered part). The walk ends at a link of 0 or to a missing record, or at a
// period starting after `to`.
template <class Add>
void WalkCover(const Tabel& t, uint32_t first, const Felt& fFra, const Felt& fTil,
               const Felt& fNeste, uint32_t from, uint32_t to, Add add)
{
    // cursor is the first day not yet handed out, end the last day a period has covered. For
    // 20240101-20240630 and one period 20240201-20240430, the parts are uncovered to 20240131,
    // covered to 20240430 and uncovered from 20240501. A range with from after to yields no part.
    uint32_t cursor = from;
    uint32_t end = 0;
    uint32_t link = first;
    // Bounds the walk if the links form a ring.
    const uint32_t maxSteps = RecAntal(t) + 1;
    for (uint32_t steps = 0; link != 0 && steps < maxSteps; ++steps) {
        const uint8_t* p = RecOf(t, link);
        if (!p) break;
        const uint32_t pFra = GetU32(p, fFra);
        const uint32_t pTil = GetU32(p, fTil);
        if (pFra > to) break;
        if (pTil >= from) {
            if (pFra > cursor) {
                add(0u, cursor, PreviousDay(pFra));
                cursor = pFra;
            }
            const uint32_t partEnd = std::min(pTil, to);
            // Where periods overlap, the earlier one in the chain keeps the shared days. If the
            // first ends 20240430 and the next starts 20240401, the next gets its days from
            // 20240501, or none if it ends by then.
            if (partEnd >= cursor) {
                add(link, cursor, partEnd);
                end = partEnd;
                cursor = NextDay(partEnd);
            }
        }
        link = GetU32(p, fNeste);
    }
    // The test on end rules out a trailing part once a period has reached to, whatever NextDay
    // returned for the day after it.
    if (end < to && cursor <= to) add(0u, cursor, to);
}

}  // namespace

int32_t RoundThousandths(int32_t x)
{
    // Integer division truncates toward zero, so half the divisor is added in the direction of the
    // sign: 7500 gives 8, 7499 gives 7 and -7500 gives -8. The sum is 64-bit so that values near
    // the int32 limits do not overflow.
    if (x > 0) return int32_t((int64_t(x) + 500) / 1000);
    if (x < 0) return int32_t((int64_t(x) - 500) / 1000);
    return 0;
}

namespace {
double TiPotens(int8_t n)
{
    // The powers of ten up to 10^15 are exact doubles, equal to what pow gives for them.
    static constexpr double kTiPotens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    return n >= 0 && n < 16 ? kTiPotens[n] : std::pow(10.0, n);
}
}  // namespace

double RoundScaled(int8_t n, double x)
{
    const double a = TiPotens(n);
    // The 1e-12 lifts products that land just below a half: 1.005 x 100 is 100.49999999999999 in
    // binary, and plain + 0.5 would truncate to 100 instead of 101. NaN fails both comparisons and
    // gives 0.
    if (x > 0) return std::trunc(a * x + 0.5 + 1e-12);
    if (x < 0) return std::trunc(a * x - 0.5 - 1e-12);
    return 0.0;
}

double RoundDecimals(int8_t n, double x)
{
    // x != x holds only for NaN, which gives 0 like zero itself.
    if (x == 0 || x != x) return 0.0;
    const double t = RoundScaled(n, x) / TiPotens(n);
    // The result is moved 1e-14 away from zero, so 1.005 at two decimals gives 1.01 plus 1e-14.
    // Compare results with a tolerance, not for equality.
    return x > 0 ? t + 1e-14 : t - 1e-14;
}

// 7405 gives 741 and 7404 gives 740. The addition is 64-bit so that it cannot wrap near the top of
// uint32.
uint32_t RoundTenths(uint32_t x) { return x ? uint32_t((uint64_t(x) + 5) / 10) : 0; }

int32_t DailyNorm(uint32_t anfo, uint32_t dato)
{
    // Agreement mode has one norm for everybody, whatever the employment and date. It is rounded
    // to hundredths before scaling, so 7.4 lessons become 740 and then 7400 without the float
    // error of 7.4.
    if (!NormSystemMode()) return int32_t(std::lround(double(gLektionerPrDag) * 100.0)) * 10;
    const uint8_t* a = RecOf(kAnfo, anfo);
    if (!a) return 7400;
    const uint32_t meda = GetU32(a, fAnfoMeda);
    int32_t norm = 0;
    bool found = false;
    // There is no break on a match: if several periods hold the date, the last in record order
    // sets the norm.
    for (const uint32_t r : RegperioderAf(meda)) {
        const uint8_t* rp = RecOf(kRegperiode, r);
        // The index holds record numbers only, so the row's staff member is compared again before
        // its values are used.
        if (!rp || GetU32(rp, fRegMeda) != meda) continue;
        if (GetU32(rp, fRegFra) <= dato && dato <= GetU32(rp, fRegTil)) {
            norm = GetI32(rp, fRegDagsnorm);
            found = true;
        }
    }
    // A registered norm of 0 counts as not given: the norm system of the account period is tried
    // next, and then 7400.
    if (found && norm != 0) return norm * 10;
    const int32_t nosy = NormsystemDagsnorm(PeriodOpgper(anfo, dato));
    return nosy != 0 ? nosy : 7400;
}

int32_t SumDailyNorms(uint32_t anfo, uint32_t fra, uint32_t til)
{
    const uint8_t* a = RecOf(kAnfo, anfo);
    if (!a || til < fra) return 0;
    const uint32_t meda = GetU32(a, fAnfoMeda);
    int64_t sum = 0;
    for (const uint32_t r : RegperioderAf(meda)) {
        const uint8_t* rp = RecOf(kRegperiode, r);
        if (!rp || GetU32(rp, fRegMeda) != meda) continue;
        // Only the overlap of the registration period with the range is walked. Where registration
        // periods overlap each other, a shared day counts once for each of them.
        const uint32_t lo = std::max(fra, GetU32(rp, fRegFra));
        const uint32_t hi = std::min(til, GetU32(rp, fRegTil));
        // lo is where the day walk starts, so it has to be a real calendar date.
        if (lo > hi || !IsValidDate(lo)) continue;
        const int32_t dagsnorm = GetI32(rp, fRegDagsnorm);
        for (uint32_t d = lo; d != 0 && d <= hi; d = NextDay(d)) {
            const int wd = WeekDay(d);
            if (wd >= 1 && wd <= 5 && HolidayCode(d) == 0) sum += dagsnorm;
        }
    }
    // The sum is in hundredths, and tenfold makes it thousandths: 740 over 21 working days is
    // 15540, then 155400, which rounds to 155 hours. The clamp keeps the conversion to int32 in
    // range.
    const int64_t tenfold = sum * 10;
    return RoundThousandths(int32_t(std::clamp<int64_t>(tenfold, INT32_MIN + 500, INT32_MAX - 500)));
}

uint32_t NormYearStart()
{
    int32_t first, last;
    NormPeriodMonths(&first, &last);
    return MonthOfNo(first) * 100 + 1;
}

uint32_t NormYearEnd()
{
    int32_t first, last;
    NormPeriodMonths(&first, &last);
    return LastDayOfMonth(MonthOfNo(last));
}

void StaffNormPeriod(uint32_t dato, uint32_t anfo, int* startKol, int* slutKol, int32_t* norm)
{
    *startKol = 0;
    *slutKol = 0;
    *norm = 0;
    // The number is an opgperiode record in norm-system mode and an opgper record in agreement
    // mode, so it must be looked up in the table of the same mode.
    const uint32_t opg = PeriodOpgper(anfo, dato);
    if (NormSystemMode()) {
        const uint8_t* op = RecFra1(kOpgperiode, opg);
        if (!op) return;
        const uint32_t fra = GetU32(op, fOpgpFra), til = GetU32(op, fOpgpTil);
        *startKol = MonthToColumn(fra / 100);
        *slutKol = MonthToColumn(til / 100);
        *norm = SumDailyNorms(anfo, fra, til);
        return;
    }
    // Norm is a float here, and the cast drops its fraction. With no account period on the date,
    // the global norm period and gOpgPeriodeNorm are used instead.
    if (const uint8_t* p = RecFra1(kOpgper, opg)) {
        *startKol = MonthToColumn(GetU32(p, fOpgperFra) / 100);
        *slutKol = MonthToColumn(GetU32(p, fOpgperTil) / 100);
        *norm = int32_t(GetF32(p, fOpgperNorm));
        return;
    }
    *startKol = MonthToColumn(NormYearStart() / 100);
    *slutKol = MonthToColumn(NormYearEnd() / 100);
    *norm = gOpgPeriodeNorm;
}

static uint32_t StaffPeriodBound(uint32_t dato, uint32_t anfo, bool start)
{
    if (NormSystemMode()) {
        const uint8_t* op = RecFra1(kOpgperiode, PeriodOpgper(anfo, dato));
        // Norm-system mode has no global fallback: no account gives 0, which callers must not take
        // for a date.
        if (!op) return 0;
        return GetU32(op, start ? fOpgpFra : fOpgpTil);
    }
    const uint32_t araf = PeriodAraf(anfo, dato);
    const uint32_t opg = PeriodOpgper(anfo, dato);
    const uint8_t* p = RecFra1(kOpgper, opg);
    // The account period's dates count only if the agreement record exists as well; otherwise both
    // bounds come from the global norm period, so start and end stay a pair.
    if (araf != 0 && RecOf(kAraf, araf) && p) return GetU32(p, start ? fOpgperFra : fOpgperTil);
    return start ? NormYearStart() : NormYearEnd();
}

uint32_t StaffPeriodStart(uint32_t dato, uint32_t anfo) { return StaffPeriodBound(dato, anfo, true); }
uint32_t StaffPeriodEnd(uint32_t dato, uint32_t anfo) { return StaffPeriodBound(dato, anfo, false); }

void BuildStaffPeriods()
{
    auto sp = std::make_shared<StaffPeriods>();

    // Stretches of each ansk by the account periods of its agreement's calendar.
    std::vector<AnfoPer> stretches;
    for (uint32_t r = 1; r < RecAntal(kAnsk); ++r) {
        const uint8_t* ak = RecOf(kAnsk, r);
        // Terms with status 0, without an agreement or without a calendar get no staff period at
        // all. A calendar whose periods leave days uncovered still gives stretches, with opgper 0.
        if (!ak || GetU8(ak, fAnskStatus) == 0) continue;
        const uint32_t araf = GetU32(ak, fAnskAraf);
        const uint8_t* af = RecOf(kAraf, araf);
        if (!af) continue;
        const uint8_t* kal = RecOf(kOpgkal, GetU32(af, fArafOpgkal));
        if (!kal) continue;
        const uint32_t anfo = GetU32(ak, fAnskAnfo);
        WalkCover(kOpgper, GetU32(kal, fOpgkalForste), fOpgperFra, fOpgperTil, fOpgperNeste,
                  GetU32(ak, fAnskFra), GetU32(ak, fAnskTil),
                  [&](uint32_t opgper, uint32_t from, uint32_t to) {
                      stretches.push_back({anfo, r, araf, opgper, 0, from, to, 0});
                  });
    }

    // Each stretch split by the agreement periods of its agreement.
    sp->AnfoPerTab.push_back(AnfoPer{});
    // Cuts each stretch again. Terms for all of 2024, account periods changing on 0701 and
    // agreement periods changing on 0401 give three staff periods: 0101-0331, 0401-0630 and
    // 0701-1231.
    for (const AnfoPer& s : stretches) {
        if (s.araf == 0) continue;
        const uint8_t* af = RecOf(kAraf, s.araf);
        if (!af) continue;
        WalkCover(kAftalop, GetU32(af, fArafForsteAftalop), fAftalopFra, fAftalopTil,
                  fAftalopNeste, s.from, s.to,
                  [&](uint32_t aftalop, uint32_t from, uint32_t to) {
                      sp->AnfoPerTab.push_back({s.anfo, s.ansk, s.araf, s.opgper, aftalop, from, to, 0});
                  });
    }

    // One chain per employment in ascending from; a period goes in front of those with the
    //    same from.
    const uint32_t anfoAntal = RecAntal(kAnfo);
    // Must be sized before the chains are made, since link pointers are taken into it.
    sp->AnfoPerHead.assign(size_t(anfoAntal) + 1, AnfoPerHeadRec{});
    for (uint32_t i = 1; i < sp->AnfoPerTab.size(); ++i) {
        AnfoPer& p = sp->AnfoPerTab[i];
        if (p.anfo >= sp->AnfoPerHead.size()) continue;
        // link points at the number to change, be it the head or a predecessor's next, so
        // inserting at the front needs no special case. AnfoPerTab must not grow in this loop, or
        // link would dangle.
        uint32_t* link = &sp->AnfoPerHead[p.anfo].per;
        while (*link != 0 && sp->AnfoPerTab[*link].from < p.from) link = &sp->AnfoPerTab[*link].next;
        p.next = *link;
        *link = i;
    }

    // 4 and 5. The buffer and adjustment chains, through the records' own links.
    auto chain = [&](const Tabel& t, const Felt& fStatus, const Felt& fAnfo, const Felt& fDato,
                     const Felt& fNeste, uint32_t AnfoPerHeadRec::*head) {
        // All links are cleared first, also in records that join no chain. The insertion below
        // follows these links, and one left from an earlier build would lead it into the old
        // chain.
        for (uint32_t r = 1; r < RecAntal(t); ++r)
            if (uint8_t* rec = RecOfW(t, r)) SetU32(rec, fNeste, 0);
        for (uint32_t r = 1; r < RecAntal(t); ++r) {
            uint8_t* rec = RecOfW(t, r);
            // Only status 10 joins a chain; other records keep a link of 0.
            if (!rec || GetU8(rec, fStatus) != 10) continue;
            const uint32_t anfo = GetU32(rec, fAnfo);
            if (anfo >= anfoAntal) continue;
            const uint32_t dato = GetU32(rec, fDato);
            // The member pointer selects the buftim or the normjust head, so one routine builds
            // both chains.
            uint32_t* link = &(sp->AnfoPerHead[anfo].*head);
            uint8_t* prev = nullptr;
            uint32_t cur = *link;
            // Insertion by ascending date, in front of records with the same date. Records 1, 2
            // and 3 dated 0301, 0101 and 0201 end up as 2, 3, 1.
            while (cur != 0) {
                uint8_t* c = RecOfW(t, cur);
                if (!c || GetU32(c, fDato) >= dato) break;
                prev = c;
                cur = GetU32(c, fNeste);
            }
            SetU32(rec, fNeste, cur);
            if (prev) SetU32(prev, fNeste, r);
            else *link = r;
        }
    };
    chain(kBuftim, fBufStatus, fBufAnfo, fBufFra, fBufNeste, &AnfoPerHeadRec::buftim);
    chain(kNormjust, fNjStatus, fNjAnfo, fNjDato, fNjNeste, &AnfoPerHeadRec::normjust);

    // sp is empty after the move, and chain refers to it, so chain cannot be called past this
    // point.
    std::shared_ptr<const StaffPeriods> ny(std::move(sp));
    std::atomic_store(&gStaffPeriods, ny);
    // Outer holds are updated as well, because they are read again once the inner ones end. Holds
    // on other threads are left alone.
    for (StaffPeriodsHold* h = tHold; h; h = h->forrige_) h->sp_ = ny;
}

std::shared_ptr<const StaffPeriods> StaffPeriodsSnapshot() { return std::atomic_load(&gStaffPeriods); }

// A hold taken before the first build holds null, and lookups on this thread then find nothing
// until a build is made here; they do not turn to the shared one.
StaffPeriodsHold::StaffPeriodsHold() : sp_(StaffPeriodsSnapshot()), forrige_(tHold) { tHold = this; }

StaffPeriodsHold::StaffPeriodsHold(std::shared_ptr<const StaffPeriods> sp) : sp_(std::move(sp)), forrige_(tHold)
{
    tHold = this;
}

std::shared_ptr<const StaffPeriods> StaffPeriodsInUse() { return tHold ? tHold->sp_ : StaffPeriodsSnapshot(); }

StaffPeriodsHold::~StaffPeriodsHold()
{
    // Only the innermost hold unlinks itself, which is why holds must end in reverse order.
    if (tHold == this) tHold = forrige_;
}

// The staff periods a lookup reads: those this thread holds, else the current build.
class PerioderIBrug {
public:
    PerioderIBrug()
    {
        if (tHold) {
            // A plain pointer, kept alive by the hold; without a hold, eget_ owns the build
            // instead. No build may be made or forgotten on this thread while such an object is in
            // use, as that replaces what the hold owns.
            p_ = tHold->sp_.get();
        } else {
            eget_ = StaffPeriodsSnapshot();
            p_ = eget_.get();
        }
    }
    const StaffPeriods* get() const { return p_; }
    const StaffPeriods* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    std::shared_ptr<const StaffPeriods> eget_;
    const StaffPeriods* p_ = nullptr;
};

void FreeStaffPeriods()
{
    std::atomic_store(&gStaffPeriods, std::shared_ptr<const StaffPeriods>());
    // Holds on this thread are emptied too, so lookups under them give 0 from here on.
    for (StaffPeriodsHold* h = tHold; h; h = h->forrige_) h->sp_.reset();
    std::lock_guard<std::mutex> laas(gRegMutex);
    gRegIndeks.reset();
}

uint32_t PeriodAnsk(uint32_t anfo, uint32_t dato)
{
    const PerioderIBrug sp;
    const AnfoPer* p = PeriodOn(sp.get(), anfo, dato);
    return p ? p->ansk : 0;
}

void PeriodAnskAraf(uint32_t anfo, uint32_t dato, uint32_t* ansk, uint32_t* araf, DatoSpan* span)
{
    const PerioderIBrug sp;
    // If there is no build or the employment is not valid, PeriodOn returns before comparing dates
    // and the span stays as it was.
    const AnfoPer* p = PeriodOn(sp.get(), anfo, dato, span);
    *ansk = p ? p->ansk : 0;
    *araf = p ? p->araf : 0;
}

uint32_t PeriodAraf(uint32_t anfo, uint32_t dato)
{
    const PerioderIBrug sp;
    const AnfoPer* p = PeriodOn(sp.get(), anfo, dato);
    return p ? p->araf : 0;
}

uint32_t PeriodAftalop(uint32_t anfo, uint32_t dato)
{
    const PerioderIBrug sp;
    const AnfoPer* p = PeriodOn(sp.get(), anfo, dato);
    return p ? p->aftalop : 0;
}

uint32_t PeriodOpgper(uint32_t anfo, uint32_t dato)
{
    if (!NormSystemMode()) {
        const PerioderIBrug sp;
        const AnfoPer* p = PeriodOn(sp.get(), anfo, dato);
        return p ? p->opgper : 0;
    }
    if (!ValidAnfo(anfo)) return 0;
    const uint8_t* a = RecOf(kAnfo, anfo);
    if (!a) return 0;
    const uint32_t meda = GetU32(a, fAnfoMeda);
    // The first registration period holding the date decides, and its opgp_id is returned even
    // when it is 0.
    for (const uint32_t r : RegperioderAf(meda)) {
        const uint8_t* rp = RecOf(kRegperiode, r);
        if (rp && GetU32(rp, fRegMeda) == meda && GetU32(rp, fRegFra) <= dato &&
            dato <= GetU32(rp, fRegTil))
            return GetU32(rp, fRegOpgp);
    }
    // Without a registration period, the first account in record order whose dates hold the date
    // is used, regardless of staff member.
    for (uint32_t r = 1; r < RecAntal(kOpgperiode); ++r) {
        const uint8_t* op = RecOf(kOpgperiode, r);
        if (op && GetU32(op, fOpgpFra) <= dato && dato <= GetU32(op, fOpgpTil)) return r;
    }
    return 0;
}

uint32_t AnscOnDate(uint32_t anfo, uint32_t dato)
{
    for (uint32_t r = 1; r < RecAntal(kAnsc); ++r) {
        const uint8_t* a = RecOf(kAnsc, r);
        if (!a) continue;
        const uint8_t st = GetU8(a, fAnscStatus);
        // If several records qualify, the lowest record number is returned.
        if (st >= 10 && st <= 29 && GetU32(a, fAnscAnfo) == anfo && GetU32(a, fAnscFra) <= dato &&
            dato <= GetU32(a, fAnscTil))
            return r;
    }
    return 0;
}

uint32_t AnskOnDate(uint32_t anfo, uint32_t dato)
{
    // One pass keeps the best record so far. For 20240601 with ranges in 2022, 2023, 2025 and
    // 20240901-20241231, best moves through them in that order and ends on the last, the nearest
    // one ahead.
    uint32_t best = 0;
    uint32_t bFra = 0, bTil = 0;
    for (uint32_t r = 1; r < RecAntal(kAnsk); ++r) {
        const uint8_t* a = RecOf(kAnsk, r);
        if (!a || GetU32(a, fAnskAnfo) != anfo) continue;
        const uint32_t fra = GetU32(a, fAnskFra), til = GetU32(a, fAnskTil);
        bool take;
        if (best == 0) {
            take = true;
        } else if (bFra <= dato && dato <= bTil) {
            take = false;   // a record holding the date stays
        } else if (fra <= dato && dato <= til) {
            take = true;    // a record holding the date wins over one that does not
        } else if (bTil < dato) {
            // The best so far has ended, so a later end wins. That includes records starting after
            // the date, which therefore beat those already over.
            take = til > bTil || bFra > dato;
        } else {
            // The best so far lies ahead of the date; only one that also lies ahead but starts
            // sooner replaces it.
            take = fra > dato && fra < bFra;
        }
        if (take) {
            best = r;
            bFra = fra;
            bTil = til;
        }
    }
    return best;
}

float SumNormJust(uint32_t anfo, uint32_t fra, uint32_t til)
{
    const PerioderIBrug sp;
    if (!sp || !ValidAnfo(anfo) || anfo >= sp->AnfoPerHead.size()) return 0.0f;
    float sum = 0.0f;
    uint32_t r = sp->AnfoPerHead[anfo].normjust;
    // The links are in table records, so the record count bounds the walk should they form a ring.
    const uint32_t maxSteps = RecAntal(kNormjust);
    for (uint32_t steps = 0; r != 0 && steps < maxSteps; ++steps) {
        const uint8_t* nj = RecOf(kNormjust, r);
        if (!nj) break;
        const uint32_t d = GetU32(nj, fNjDato);
        if (fra <= d && d <= til) sum += GetF32(nj, fNjTimer);
        r = GetU32(nj, fNjNeste);
    }
    return sum;
}

float BuftimBalance(uint32_t anfo, uint32_t dato)
{
    const PerioderIBrug sp;
    if (!sp || !ValidAnfo(anfo) || anfo >= sp->AnfoPerHead.size()) return 0.0f;
    float sum = 0.0f;
    uint32_t r = sp->AnfoPerHead[anfo].buftim;
    const uint32_t maxSteps = RecAntal(kBuftim);
    for (uint32_t steps = 0; r != 0 && steps < maxSteps; ++steps) {
        const uint8_t* b = RecOf(kBuftim, r);
        if (!b) break;
        if (GetU32(b, fBufFra) <= dato && dato <= GetU32(b, fBufTil))
            sum += GetF32(b, fBufUnder) - GetF32(b, fBufOver);
        r = GetU32(b, fBufNeste);
    }
    return sum;
}
