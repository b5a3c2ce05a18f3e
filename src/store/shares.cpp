/*
 * Splits an event among its activities in proportion to their day values, which come from the
 * tally service. The rows of the event are walked from its head, the values are summed to a total,
 * and the activity with the largest value becomes the main one, which also takes the rest that
 * rounding leaves. Activities marked '+' add nothing to the total and get no share, but when the
 * total is zero the event is split evenly over its activities, '+' ones included. During a tally
 * rebuild, answers that recur from event to event are kept under the rebuild's number, so a new
 * number discards them.
 */
#include "store/shares.h"

#include <climits>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/threads.h"
#include "store/avs.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/eventrows.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/services.h"
#include "store/tablehandles.h"
#include "store/tallies.h"

namespace {

const Felt fAktiAktivitet{&gTabDef_akti, "Aktivitet"};

// The activity's name begins with '+' (asked for every activity row of every event, so the
// field's first byte is read in place).
bool IsPlus(uint32_t akti)
{
    // An activity without a record counts as one without '+'.
    const uint8_t* a = RecFra1(kAkti, akti);
    return a && fAktiAktivitet.Bredde() > 0 && GetChar(a, fAktiAktivitet) == '+';
}

// The answers of IsPlus kept by activity through a rebuild (-1 not asked yet), sized to the
// activity table; null outside a rebuild. Every event of a rebuild asks it of its activities.
int8_t* PlusTabel(uint32_t* antal)
{
    const uint64_t nr = TallyRebuildNumber();
    if (nr == 0) return nullptr;
    struct Svar {
        std::vector<int8_t> svar;
        uint64_t nr = 0;
    };
    Svar& h = ThreadKept<Svar>();
    // A new rebuild number means the kept answers may be stale, so the table is refilled with -1
    // at the activity table's present size. An id beyond that size has no slot, and the caller
    // must ask IsPlus directly.
    if (h.nr != nr) {
        h.svar.assign(RecAntal(kAkti), -1);
        h.nr = nr;
    }
    *antal = uint32_t(h.svar.size());
    return h.svar.data();
}

// The week table of a column. A rebuild goes week table by week table, so it keeps the last.
const TabData* UgeTabel(int ugeKol)
{
    const uint64_t nr = TallyRebuildNumber();
    if (nr == 0) return SkemabegUgeTabForKolonne(ugeKol);
    struct Sidste {
        uint64_t nr;
        int kol;
        const TabData* tab;
    };
    // The initial number 0 can't match, since 0 has already returned above, so the first call in a
    // rebuild looks the table up.
    thread_local Sidste s = {0, 0, nullptr};
    if (s.nr != nr || s.kol != ugeKol) s = {nr, ugeKol, SkemabegUgeTabForKolonne(ugeKol)};
    return s.tab;
}

// Calls f(akti) for the activity rows of the event of `row`, from its head; the weekday of
// the head is written to *dag. False when there is no such row.
template <class F>
bool ForEachEventActivity(uint32_t row, int ugeKol, uint8_t* dag, F f)
{
    // The few fields needed are read in place: every event of a rebuild comes here.
    const TabData* week = UgeTabel(ugeKol);
    // The row may be any row of the event: its Forste gives the head. With Forste 10 in row 12,
    // the walk starts at row 10.
    const uint8_t* p = SkeRowImage(week, row);
    if (!p) return false;
    const uint32_t forste = SkeU32(p, offsetof(SkeRec, Forste));
    const uint8_t* head = SkeRowImage(week, forste);
    // A head must name itself as Forste; otherwise the link is not followed and *dag keeps the
    // caller's value.
    if (!head || SkeU32(head, offsetof(SkeRec, Forste)) != forste) return false;
    *dag = head[offsetof(SkeRec, Dag)];
    // The rows of an event lie one after another, so the walk ends at the first row with another
    // Forste, at a row without an activity, or at the end of the table.
    for (uint32_t n = forste; (p = SkeRowImage(week, n)) != nullptr; ++n) {
        const uint32_t akti = SkeU32(p, offsetof(SkeRec, akti_id));
        if (SkeU32(p, offsetof(SkeRec, Forste)) != forste || akti == 0) break;
        f(akti);
    }
    return true;
}

// Picks the activity with the largest day value and works out the rest from the sum of the shares.
// With total 0 it returns 0 and leaves *rest untouched, so the caller must have set it.
template <class Each>
uint32_t MainActivity(Each each, uint32_t total, int ugeKol, int dag, double* rest)
{
    if (total == 0) return 0;
    uint32_t main = 0, most = 0;
    double sum = 0.0;
    each([&](uint32_t akti) {
        if (IsPlus(akti)) return;
        const uint32_t v = AktiDayValue(akti, ugeKol, dag);
        sum += ShareOf(v, total);
        // On a tie the later activity wins: values 5, 8, 8 make the third one main. All functions
        // here that pick a main activity must keep this comparison, or they would disagree on who
        // gets the rest.
        if (v >= most) {
            most = v;
            main = akti;
        }
    });
    RemainingShare(rest, sum);
    return main;
}

}  // namespace

int EventGroupSize(uint32_t row, int ugeKol)
{
    int n = 0;
    uint8_t dag = 0;
    // Counts '+' activities too; a missing row gives 0.
    ForEachEventActivity(row, ugeKol, &dag, [&](uint32_t) { ++n; });
    return n;
}

namespace {

// The day number from the period's first date of a weekday of a week column; -1 outside the
// period.
int32_t PeriodeDag(int ugeKol, int ugedag)
{
    const uint32_t dato = WeekDayToDate(ColumnToWeek(ugeKol), ugedag);
    // Both ends of the period are included; its first date gives day 0.
    if (dato == 0 || dato < gFraDato || dato > gTilDato) return -1;
    return int32_t(DaysBetween(gFraDato, dato));
}

// The same, kept by week column and weekday through a rebuild of the tallies (every event
// asks it for each of its activities; the period does not change during a rebuild).
int32_t PeriodeDagHusket(int ugeKol, int ugedag)
{
    const uint64_t nr = TallyRebuildNumber();
    // Columns outside 0 to gAntalUger + 1 have no slot in the table and are worked out directly.
    // The weekday is not checked here, so callers must pass 1 to 7.
    if (nr == 0 || ugeKol < 0 || ugeKol > gAntalUger + 1) return PeriodeDag(ugeKol, ugedag);
    struct Dage {
        std::vector<int32_t> dage;
        uint64_t nr = 0;
    };
    Dage& h = ThreadKept<Dage>();
    // Unknown can't be marked with -1, because that is a valid answer: outside the period.
    constexpr int32_t kUkendt = INT32_MIN;
    if (h.nr != nr) {
        h.dage.assign((size_t(gAntalUger) + 2) * 8, kUkendt);
        h.nr = nr;
    }
    // Each column has eight slots so that weekdays 1 to 7 index without shifting: column 2,
    // weekday 3 is slot 19.
    int32_t& d = h.dage[size_t(ugeKol) * 8 + size_t(ugedag)];
    if (d == kUkendt) d = PeriodeDag(ugeKol, ugedag);
    return d;
}

}  // namespace

// Finds once what AktiDayValue would find for each activity: the tally function, the day number
// and the size of the activity table. A weekday outside 1 to 7 gives day -1, like a date outside
// the period.
AktiDagVaerdier::AktiDagVaerdier(int ugeKol, int ugedag)
    : aktiDag_(Services<TallyServices>().AktiDag),
      dag_(ugedag < 1 || ugedag > 7 ? -1 : PeriodeDagHusket(ugeKol, ugedag)),
      aktiAntal_(RecAntal(kAkti))
{
}

bool AktiErPlus(uint32_t akti) { return IsPlus(akti); }

uint32_t AktiDayValue(uint32_t akti, int ugeKol, int ugedag)
{
    const auto aktiDag = Services<TallyServices>().AktiDag;
    // The weekday must be checked before PeriodeDagHusket uses it as an index. An unknown
    // activity, a missing tally function or a day outside the period counts as 0.
    if (akti == 0 || !aktiDag || ugedag < 1 || ugedag > 7 || akti >= RecAntal(kAkti)) return 0;
    const int32_t dag = PeriodeDagHusket(ugeKol, ugedag);
    return dag < 0 ? 0 : aktiDag(akti, uint32_t(dag));
}

uint32_t EventGroupDayValue(uint32_t row, int ugeKol)
{
    uint32_t sum = 0;
    uint8_t dag = 0;
    std::vector<uint32_t> aktier;
    ForEachEventActivity(row, ugeKol, &dag, [&](uint32_t akti) { aktier.push_back(akti); });
    for (uint32_t akti : aktier)
        if (!IsPlus(akti)) sum += AktiDayValue(akti, ugeKol, dag);
    // The sum must leave out the same '+' activities as MainActivity does, since it is the divisor
    // of their shares.
    return sum;
}

// Same sum as EventGroupDayValue, but from the activities held in the AVS instead of stored rows.
uint32_t AVSDayValue(int ugeKol, const AVS& avs)
{
    uint32_t sum = 0;
    for (uint32_t akti : avs.aktiTab)
        if (!IsPlus(akti)) sum += AktiDayValue(akti, ugeKol, avs.Dag);
    return sum;
}

uint32_t MainActivityOfGroup(uint32_t row, int ugeKol, double* rest)
{
    uint8_t dag = 0;
    std::vector<uint32_t> aktier;
    ForEachEventActivity(row, ugeKol, &dag, [&](uint32_t akti) { aktier.push_back(akti); });
    const uint32_t total = EventGroupDayValue(row, ugeKol);
    // A missing row gives total 0, hence main activity 0 and an unchanged *rest.
    return MainActivity([&](auto f) { for (uint32_t a : aktier) f(a); }, total, ugeKol, dag, rest);
}

uint32_t MainActivityOfAVS(int ugeKol, const AVS& avs, double* rest)
{
    return MainActivity([&](auto f) { for (uint32_t a : avs.aktiTab) f(a); }, AVSDayValue(ugeKol, avs),
                        ugeKol, avs.Dag, rest);
}

double EventShare(int n, int ugeKol, uint32_t akti, uint32_t total, uint32_t mainAkti,
                  double rest, int ugedag)
{
    // This comes before the '+' test, so without any values a '+' activity also gets its even
    // part: 0.25 of four. An n of 0 counts as 1.
    if (total == 0) return 1.0 / (n > 0 ? n : 1);
    if (IsPlus(akti)) return 0.0;
    // A value of 10 in a total of 40 gives 0.25; only the main activity has the rest added.
    double andel = ShareOf(AktiDayValue(akti, ugeKol, ugedag), total);
    if (akti == mainAkti) andel += rest;
    return andel;
}

// Gives the shares in row order, and an empty list when the row is missing. Values 30 and 10 plus
// a '+' activity give 0.75, 0.25 and 0.
std::vector<std::pair<uint32_t, double>> EventActivityShares(uint32_t row, int ugeKol)
{
    std::vector<std::pair<uint32_t, double>> ud;
    uint8_t dag = 0;
    if (!ForEachEventActivity(row, ugeKol, &dag, [&](uint32_t akti) { ud.emplace_back(akti, 0.0); })) return ud;
    // Students of each activity, -1 for a '+' activity.
    std::vector<int64_t> vaerdi(ud.size());
    uint32_t total = 0;
    for (size_t i = 0; i < ud.size(); ++i) {
        // The -1 keeps a '+' activity apart from an ordinary one whose value is 0, which can still
        // become main.
        vaerdi[i] = IsPlus(ud[i].first) ? -1 : int64_t(AktiDayValue(ud[i].first, ugeKol, dag));
        if (vaerdi[i] >= 0) total += uint32_t(vaerdi[i]);
    }
    uint32_t main = 0;
    double rest = 0.0;
    if (total != 0) {
        uint32_t most = 0;
        double sum = 0.0;
        for (size_t i = 0; i < ud.size(); ++i) {
            if (vaerdi[i] < 0) continue;
            const uint32_t v = uint32_t(vaerdi[i]);
            sum += ShareOf(v, total);
            if (v >= most) {
                most = v;
                main = ud[i].first;
            }
        }
        RemainingShare(&rest, sum);
    }
    for (size_t i = 0; i < ud.size(); ++i) {
        // This even part stands only when the total is 0.
        double andel = 1.0 / double(ud.size());
        if (total != 0) {
            andel = vaerdi[i] < 0 ? 0.0 : ShareOf(uint32_t(vaerdi[i]), total);
            if (vaerdi[i] >= 0 && ud[i].first == main) andel += rest;
        }
        ud[i].second = andel;
    }
    return ud;
}

// Gathers the activities of an event in one walk and hands them to FyldEventGroup for the total,
// main activity and rest.
bool LaesEventGroup(uint32_t row, int ugeKol, EventGroup* g)
{
    // The activities with their students and '+' marks; the first ones without allocating.
    uint32_t aktiFast[EventGroup::kVaerdier], vaerdiFast[EventGroup::kVaerdier];
    uint8_t plusFast[EventGroup::kVaerdier];
    std::vector<uint32_t> aktiFlere, vaerdiFlere;
    std::vector<uint8_t> plusFlere;
    int n = 0;
    uint8_t dag = 0;
    // The head's weekday is known once the first activity is reached.
    std::optional<AktiDagVaerdier> dagVaerdi;
    uint32_t plusAntal = 0;
    int8_t* plusTab = PlusTabel(&plusAntal);
    const bool fundet = ForEachEventActivity(row, ugeKol, &dag, [&](uint32_t akti) {
        bool plus;
        if (plusTab && akti < plusAntal) {
            // Each activity is asked once per rebuild and thread; later events read the kept 0 or
            // 1.
            if (plusTab[akti] < 0) plusTab[akti] = IsPlus(akti) ? 1 : 0;
            plus = plusTab[akti] != 0;
        } else {
            plus = IsPlus(akti);
        }
        // ForEachEventActivity writes dag before its first call, so it is valid here. An event
        // with only '+' activities never needs the day lookup.
        if (!plus && !dagVaerdi) dagVaerdi.emplace(ugeKol, dag);
        const uint32_t v = plus ? 0u : (*dagVaerdi)(akti);
        // Runs once, when the fixed arrays are full: what they hold moves to the vectors, which
        // from then on have the whole event in order.
        if (n == EventGroup::kVaerdier) {
            aktiFlere.assign(aktiFast, aktiFast + n);
            vaerdiFlere.assign(vaerdiFast, vaerdiFast + n);
            plusFlere.assign(plusFast, plusFast + n);
        }
        if (n < EventGroup::kVaerdier) {
            aktiFast[n] = akti;
            vaerdiFast[n] = v;
            plusFast[n] = plus ? 1 : 0;
        } else {
            aktiFlere.push_back(akti);
            vaerdiFlere.push_back(v);
            plusFlere.push_back(plus);
        }
        ++n;
    });
    if (!fundet) {
        *g = EventGroup{};
        g->UgeKol = ugeKol;
        g->Dag = dag;
        return false;
    }
    if (n <= EventGroup::kVaerdier) {
        FyldEventGroup(g, ugeKol, dag, n, aktiFast, vaerdiFast, plusFast);
    } else {
        FyldEventGroup(g, ugeKol, dag, n, aktiFlere.data(), vaerdiFlere.data(), plusFlere.data());
    }
    return true;
}

// Only the first kVaerdier activities are stored in the group, but Total, Main and Rest are worked
// out over all n, so the arrays passed in must hold the whole event.
void FyldEventGroup(EventGroup* g, int ugeKol, uint8_t dag, int n, const uint32_t* akti, const uint32_t* vaerdi,
                    const uint8_t* plus)
{
    g->Antal = n;
    g->Dag = dag;
    g->UgeKol = ugeKol;
    g->Total = 0;
    g->Main = 0;
    g->Rest = 0.0;
    for (int i = 0; i < n; ++i) {
        if (i < EventGroup::kVaerdier) {
            g->Akti[i] = akti[i];
            g->Vaerdi[i] = vaerdi[i];
            g->Plus[i] = plus[i] != 0;
        }
        if (!plus[i]) g->Total += vaerdi[i];
    }
    // Main and Rest stay 0, and Share then splits evenly by Antal.
    if (g->Total == 0) return;
    uint32_t most = 0;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        if (plus[i]) continue;
        sum += ShareOf(vaerdi[i], g->Total);
        if (vaerdi[i] >= most) {
            most = vaerdi[i];
            g->Main = akti[i];
        }
    }
    RemainingShare(&g->Rest, sum);
}

double EventGroup::Share(uint32_t akti, int ugedag) const
{
    if (Total == 0) return 1.0 / (Antal > 0 ? Antal : 1);
    const int n = Antal < kVaerdier ? Antal : kVaerdier;
    // A negative share means not found among the stored values, which hold only for the group's
    // own weekday.
    double andel = -1.0;
    if (ugedag == Dag)
        for (int i = 0; i < n; ++i)
            if (Akti[i] == akti) {
                if (Plus[i]) return 0.0;
                andel = ShareOf(Vaerdi[i], Total);
                break;
            }
    // Another weekday, or an activity beyond the stored ones, is looked up afresh but still
    // divided by the group's own Total.
    if (andel < 0.0) {
        if (IsPlus(akti)) return 0.0;
        andel = ShareOf(AktiDayValue(akti, UgeKol, ugedag), Total);
    }
    if (akti == Main) andel += Rest;
    return andel;
}

double ShareOf(uint32_t a, uint32_t b) { return b ? double(a) / double(b) : 0.0; }

void RemainingShare(double* rest, double sum)
{
    *rest = 0.0;
    if (sum == 1.0) return;
    // Rounds to whole hundredths, halves away from zero, so floating-point noise in the sum
    // vanishes: a sum of 0.97 leaves 0.03, one of 0.9999999 leaves 0.
    const double x = (1.0 - sum) * 100.0;
    *rest = (x >= 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5)) / 100.0;
}
