/*
 * Computes with clock figures and hours, and looks up which minute norm or unit count applies on a
 * date. The dated lookups fetch a record, take the first link of one of its chains and let
 * WalkChain find the first row that fits the keys and the date. When nothing fits they return
 * false and leave the norm or count as it was. Lookups that take a span also report the dates they
 * compared, which limits how long an answer holds. FagfordlParBits adds a quick test for pairs
 * that have no rows.
 */
#include "store/hours.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/threads.h"
#include "store/calcfields_rows.h"
#include "store/staffperiods.h"
#include "store/catalogue.h"
#include "store/recfields.h"
#include "store/services.h"
#include "store/services_planning.h"
#include "store/settingvalues.h"
#include "store/sort.h"
#include "store/tablehandles.h"
#include "store/tallies.h"

namespace {

const Felt fAktiAktivitet{&gTabDef_akti, "Aktivitet"};
using calc::fAktiType;
const Felt fAktiForsteMiak{&gTabDef_akti, "forste_miak"};
const Felt fAktiAcsa{&gTabDef_akti, "acsa_id"};
const Felt fMiakFra{&gTabDef_miak, "Gyldig_fra"};
const Felt fMiakTil{&gTabDef_miak, "Gyldig_til"};
const Felt fMiakNorm{&gTabDef_miak, "Minutnorm"};
const Felt fMiakNeste{&gTabDef_miak, "neste_miak"};
const Felt fSkfaForsteFagfordl{&gTabDef_skfa, "forste_fagfordl"};
const Felt fSkfaForsteMinutfau{&gTabDef_skfa, "forste_minutfau"};
const Felt fAnfoForsteFagfordl{&gTabDef_anfo, "forste_fagfordl"};
const Felt fFfFra{&gTabDef_fagfordl, "Fradato"};
const Felt fFfTil{&gTabDef_fagfordl, "Tildato"};
const Felt fFfAnfo{&gTabDef_fagfordl, "anfo_id"};
const Felt fFfAkti{&gTabDef_fagfordl, "akti_id"};
const Felt fFfEnheder{&gTabDef_fagfordl, "Lektionsenheder"};
const Felt fFfNorm{&gTabDef_fagfordl, "Minutnorm"};
const Felt fFfNesteFag{&gTabDef_fagfordl, "neste_fagfordl_fag"};
const Felt fFfNesteAnfo{&gTabDef_fagfordl, "neste_fagfordl_anfo"};
const Felt fMfFra{&gTabDef_minutfau, "Gyldig_fra"};
const Felt fMfTil{&gTabDef_minutfau, "Gyldig_til"};
const Felt fMfUdgr{&gTabDef_minutfau, "udgr_id"};
const Felt fMfNorm{&gTabDef_minutfau, "Minutnorm"};
const Felt fMfNeste{&gTabDef_minutfau, "neste_minutfau"};
const Felt fUdgrForsteMinutud{&gTabDef_udgr, "forste_minutud"};
const Felt fMuFra{&gTabDef_minutud, "Gyldig_fra"};
const Felt fMuTil{&gTabDef_minutud, "Gyldig_til"};
const Felt fMuNorm{&gTabDef_minutud, "Minutnorm"};
const Felt fMuNeste{&gTabDef_minutud, "neste_minutud"};
const Felt fArafAcMinutNorm{&gTabDef_araf, "ac_minut_norm"};
using calc::fSkphAkti;
const Felt fSkphAfregning{&gTabDef_skph, "Afregningsform"};
const Felt fSkphAcsa{&gTabDef_skph, "acsa_id"};
const Felt fAcsaNorm{&gTabDef_acsa, "Minutnorm"};

// Walks a date-ordered chain from `first`: each row is offered to match(rec) until one
// matches (true), the chain ends, a link leads to a missing record, or a row starts after
// the date. A walk never takes more steps than the table has records, so a broken chain
// cannot hold it.
// With a span, the span is narrowed by each start date compared.
template <class Match>
bool WalkChain(const Tabel& t, uint32_t first, const Felt& fStart, const Felt& fNeste,
               uint32_t dato, Match match, DatoSpan* span = nullptr)
{
    uint32_t r = first;
    const uint32_t maxSteps = RecAntal(t);
    for (uint32_t steps = 0; r != 0 && steps < maxSteps; ++steps) {
        const uint8_t* rec = RecOf(t, r);
        if (!rec) return false;
        const uint32_t start = GetU32(rec, fStart);
        // The start is reported before the comparison, so a row that begins later and ends the
        // walk still narrows the span; from that date the answer may change.
        if (span) span->Foer(dato, start);
        if (dato < start) return false;
        if (match(rec)) return true;
        r = GetU32(rec, fNeste);
    }
    return false;
}

// The Type field reads "OVAK" (up to its terminator); asked for every activity of every event,
// so the field's bytes are compared in place.
bool IsOvak(const uint8_t* akti)
{
    // A field of exactly four bytes has no room for a terminator; in a wider one the fifth byte
    // must be zero, so OVAKS does not match.
    const size_t w = size_t(fAktiType.Bredde());
    const uint8_t* p = akti + fAktiType.Offset();
    return w >= 4 && std::memcmp(p, "OVAK", 4) == 0 && (w == 4 || p[4] == 0);
}

// Whole minutes of hours with two decimals: whole hours x 60 + hundredths x 0.6, rounded.
int32_t HoursToMinutes(float timer)
{
    // Rounding first removes float noise beyond the hundredths. 7.75 gives 420 + 45 = 465 minutes,
    // and 1.33 gives 60 + 20 = 80. Both parts keep the sign, so -1.5 gives -90.
    const double h = RoundDecimals(2, timer);
    const double hele = std::trunc(h);
    const long hundrededele = std::lround((h - hele) * 100.0);
    return int32_t(hele) * 60 + int32_t(std::lround(hundrededele * 60 / 100.0));
}

}  // namespace

float MinToHours(float minutter) { return minutter / 60.0f; }

// Reads the digits and skips every other character, so 8:30 and 830 are the same. A long entry
// loses digits from the right until it is at most 2400, as 12345 becomes 1234. Null, empty or
// digitless text gives 0.
uint32_t ParseTimeText(const char* text)
{
    uint64_t v = 0;
    for (const char* p = text; p && *p; ++p)
        if (*p >= '0' && *p <= '9' && v < 1000000000000ULL) v = v * 10 + uint64_t(*p - '0');
    // The scale is the size a short number is filled up to with zeros: 12 counts as whole hours
    // and becomes 1200, while 8 stops at three digits as 800.
    const uint64_t skala = (v >= 10 && v <= 23) || v == 100 || v >= 960 ? 1000 : 100;
    while (v != 0 && v / skala == 0) v *= 10;
    while (v > 2400) v /= 10;
    return uint32_t(v);
}

uint32_t HHMMDiffMinutes(uint32_t a, uint32_t b)
{
    // Both figures become minutes since midnight first: 815 and 1000 are 495 and 600, so 105
    // apart. The order does not matter and midnight is never crossed, so 2300 and 100 give 1320.
    const int64_t ma = int64_t(a / 100) * 60 + a % 100;
    const int64_t mb = int64_t(b / 100) * 60 + b % 100;
    return uint32_t(ma > mb ? ma - mb : mb - ma);
}

uint32_t HHMMAddHours(uint32_t start, float* timer)
{
    // The hours are written back as whole minutes, before the end is limited to the day. From 800,
    // 1.33 hours are 80 minutes and the end is 920; from 2200, 3 hours end at 2400 while *timer
    // stays 3.
    const int32_t minutter = HoursToMinutes(*timer);
    *timer = float(minutter) / 60.0f;
    const int64_t slut = int64_t(start / 100) * 60 + start % 100 + minutter;
    const int64_t capped = std::clamp<int64_t>(slut, 0, 24 * 60);
    return uint32_t(capped / 60 * 100 + capped % 60);
}

float HoursLessMinutes(float minutter, float timer)
{
    // 2 hours less 45 minutes is 75 minutes, or 1.25 hours; a negative rest becomes 0.
    const float rest = float(HoursToMinutes(timer)) - minutter;
    return std::max(0.0f, rest) / 60.0f;
}

float AntalStdLektioner(float x, float minutter)
{
    if (x > 0) return x;
    if (gStandardLektion && gStandardLektionsLaengde != 0) return minutter / float(gStandardLektionsLaengde);
    return 1.0f;
}

bool GetAktiMinutNorm(uint32_t akti, uint32_t dato, float* norm, bool* plus, DatoSpan* span)
{
    *plus = false;
    const uint8_t* a = RecFra1(kAkti, akti);
    if (!a) return false;
    // A name starting with + settles the matter without dates: the norm is 60, plus is set and the
    // span is not touched.
    if (GetText(a, fAktiAktivitet).substr(0, 1) == "+") {
        *norm = 60.0f;
        *plus = true;
        return true;
    }
    return WalkChain(
        kMiak, GetU32(a, fAktiForsteMiak), fMiakFra, fMiakNeste, dato,
        [&](const uint8_t* m) {
            const uint32_t til = GetU32(m, fMiakTil);
            if (span) span->Efter(dato, til);
            // The end date itself still counts. A negative norm is passed over like an expired
            // row, and the walk goes on to the next.
            if (dato > til || GetF32(m, fMiakNorm) < 0) return false;
            *norm = GetF32(m, fMiakNorm);
            return true;
        },
        span);
}

// andenPeriode tells whether the row found covers other dates than perFra to perTil; one differing
// end is enough. It is written only on success.
bool GetFagfordlLektionsenheder(uint32_t skfa, float* enheder, uint32_t dato, uint32_t akti,
                                uint32_t anfo, uint32_t perFra, uint32_t perTil, bool* andenPeriode)
{
    const uint8_t* s = RecFra1(kSkfa, skfa);
    if (!s) return false;
    return WalkChain(kFagfordl, GetU32(s, fSkfaForsteFagfordl), fFfFra, fFfNesteFag, dato,
                     [&](const uint8_t* f) {
                         if (GetU32(f, fFfAnfo) != anfo || GetU32(f, fFfAkti) != akti ||
                             dato > GetU32(f, fFfTil) || GetF32(f, fFfEnheder) < 0)
                             return false;
                         *enheder = GetF32(f, fFfEnheder);
                         *andenPeriode = GetU32(f, fFfFra) != perFra || GetU32(f, fFfTil) != perTil;
                         return true;
                     });
}

FagfordlBits FagfordlParBits()
{
    const uint64_t nr = TallyRebuildNumber();
    if (nr == 0) return {};
    // One bit per hash of the pairs that have rows; a set bit may be another pair's (the walk
    // then decides).
    struct Bits {
        uint64_t byggetFor = 0;
        uint32_t skift = 0;
        std::vector<uint64_t> ord;
    };
    Bits& b = ThreadKept<Bits>();
    // The bits are built once per rebuild number, so rows must not change while the number stays
    // the same, or new pairs would be missed.
    if (b.byggetFor != nr) {
        // At least 16 bits per record keep chance hits few, and 6 is the least because one word
        // holds 2^6 bits. With 1000 records logBits is 14: 16384 bits in 256 words, and skift is
        // 50.
        uint32_t logBits = 6;
        while ((uint64_t(1) << logBits) < uint64_t(RecAntal(kFagfordl)) * 16) ++logBits;
        b.skift = 64 - logBits;
        b.ord.assign(size_t(1) << (logBits - 6), 0);
        const FagfordlBits tom{b.ord.data(), b.skift};
        for (uint32_t r = 1; r < RecAntal(kFagfordl); ++r)
            if (const uint8_t* f = RecOf(kFagfordl, r)) {
                // The pair fills one 64-bit number, anfo above akti, and the top logBits bits of
                // the product are the index. A test of the set must compute it the same way, or it
                // would miss pairs that have rows.
                const uint32_t i = uint32_t(((uint64_t(GetU32(f, fFfAnfo)) << 32 | GetU32(f, fFfAkti)) *
                                             0x9E3779B97F4A7C15ull) >>
                                            tom.skift);
                b.ord[i >> 6] |= uint64_t(1) << (i & 63);
            }
        b.byggetFor = nr;
    }
    return {b.ord.data(), b.skift};
}

bool FagfordlParMulig(uint32_t anfo, uint32_t akti) { return FagfordlParBits().Mulig(anfo, akti); }

// Walks the same chain as GetFagfordlLektionsenheder, but a negative norm rules out a row here and
// negative units there, so the two may answer from different rows.
bool FagfordlMinutnormFag(uint32_t skfa, float* norm, uint32_t dato, uint32_t akti, uint32_t anfo)
{
    const uint8_t* s = RecFra1(kSkfa, skfa);
    if (!s) return false;
    return WalkChain(kFagfordl, GetU32(s, fSkfaForsteFagfordl), fFfFra, fFfNesteFag, dato,
                     [&](const uint8_t* f) {
                         if (GetU32(f, fFfAnfo) != anfo || GetU32(f, fFfAkti) != akti ||
                             dato > GetU32(f, fFfTil) || GetF32(f, fFfNorm) < 0)
                             return false;
                         *norm = GetF32(f, fFfNorm);
                         return true;
                     });
}

// Enters from anfo through its own link, so no skfa is asked for, and the first fitting row for
// akti decides.
bool FagfordlMinutnormAnfo(uint32_t anfo, uint32_t dato, uint32_t akti, float* norm)
{
    const uint8_t* a = RecFra1(kAnfo, anfo);
    if (!a) return false;
    return WalkChain(kFagfordl, GetU32(a, fAnfoForsteFagfordl), fFfFra, fFfNesteAnfo, dato,
                     [&](const uint8_t* f) {
                         if (GetU32(f, fFfAnfo) != anfo || GetU32(f, fFfAkti) != akti ||
                             dato > GetU32(f, fFfTil) || GetF32(f, fFfNorm) < 0)
                             return false;
                         *norm = GetF32(f, fFfNorm);
                         return true;
                     });
}

bool MinutfauMinutnorm(uint32_t skfa, float* norm, uint32_t dato, uint32_t udgr, DatoSpan* span)
{
    const uint8_t* s = RecFra1(kSkfa, skfa);
    if (!s) return false;
    return WalkChain(
        kMinutfau, GetU32(s, fSkfaForsteMinutfau), fMfFra, fMfNeste, dato,
        [&](const uint8_t* m) {
            // Rows of another udgr are dropped before their end date is reported, so only their
            // start dates, compared in WalkChain, narrow the span.
            if (GetU32(m, fMfUdgr) != udgr) return false;
            const uint32_t til = GetU32(m, fMfTil);
            if (span) span->Efter(dato, til);
            if (dato > til || GetF32(m, fMfNorm) < 0) return false;
            *norm = GetF32(m, fMfNorm);
            return true;
        },
        span);
}

bool MinutudMinutnorm(uint32_t akti, uint32_t udgr, uint32_t dato, float* norm, DatoSpan* span)
{
    const uint8_t* a = RecFra1(kAkti, akti);
    // Only a known OVAK activity is refused; an activity number without a record goes on to the
    // chain of udgr.
    if (a && IsOvak(a)) return false;
    const uint8_t* u = RecFra1(kUdgr, udgr);
    if (!u) return false;
    return WalkChain(
        kMinutud, GetU32(u, fUdgrForsteMinutud), fMuFra, fMuNeste, dato,
        [&](const uint8_t* m) {
            const uint32_t til = GetU32(m, fMuTil);
            if (span) span->Efter(dato, til);
            if (dato > til || GetF32(m, fMuNorm) < 0) return false;
            *norm = GetF32(m, fMuNorm);
            return true;
        },
        span);
}

bool AcsaAktiMinutnorm(uint32_t akti, uint32_t skfa, float* norm)
{
    const uint8_t* a = RecFra1(kAkti, akti);
    if (!a || IsOvak(a)) return false;
    // The activity's own acsa is the fallback. The row joining akti and skfa replaces it when it
    // names one, and 'A' in that row rules out a norm altogether.
    uint32_t acsa = GetU32(a, fAktiAcsa);
    const uint32_t sp = FindRelRec(kSkph.data, akti, skfa, kSkph.def);
    if (const uint8_t* s = RecFra1(kSkph, sp); s && GetU32(s, fSkphAkti) == akti) {
        if (GetChar(s, fSkphAfregning) == 'A') return false;
        if (GetU32(s, fSkphAcsa) != 0) acsa = GetU32(s, fSkphAcsa);
    }
    const uint8_t* sats = RecFra1(kAcsa, acsa);
    if (!sats || GetF32(sats, fAcsaNorm) < 0) return false;
    *norm = GetF32(sats, fAcsaNorm);
    return true;
}

bool ArafAcMinutnorm(uint32_t araf)
{
    const uint8_t* a = RecFra1(kAraf, araf);
    return a && GetChar(a, fArafAcMinutNorm) == 'J';
}

bool AcsaMinutnorm(uint32_t akti, uint32_t dato, uint32_t anfo, uint32_t skfa, float* norm)
{
    if (dato == 0 || anfo == 0 || !RecFra1(kAkti, akti)) return false;
    return ArafAcMinutnorm(PeriodAraf(anfo, dato)) && AcsaAktiMinutnorm(akti, skfa, norm);
}

bool RegelPlanTalMinutnorm(float* norm, uint32_t anfo, uint32_t akti, uint32_t skfa)
{
    const auto planNorm = Services<TallyServices>().PlanTalMinutnorm;
    if (gPlanMinutnorm == 0 || !planNorm) return false;
    // A thread working for a rebuild takes its rebuild's answer for the lock.
    if (const int laan = TallyRebuildPlanLaas()) return laan == 1 && planNorm(norm, anfo, akti, skfa);
    // The attempt does not wait: if the lock is taken the answer is false, so false can also mean
    // that the plan was busy. The lock is held until planNorm has returned.
    MutexTryLock plan(gPlanMutex);
    if (!plan.Held()) return false;
    return planNorm(norm, anfo, akti, skfa);
}
