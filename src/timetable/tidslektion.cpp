/*
 * Turns hhmm clock times into 1-based lesson or slot numbers and back. TidTilLektionStart and
 * TidTilLektionSlut do the searching, TidTilLektioner pairs their results and adjusts an interval
 * whose last lesson falls before its first, and thin wrappers supply the mode or bell system. Time
 * mode is plain arithmetic, while the other modes read the bell-system record on each call. The
 * table from ByggUnitTab is indexed through UnitTabIndeks, which depends on the visible range in
 * the shared TidsModeInterval.
 */
#include "timetable/tidslektion.h"

#include <algorithm>

#include "platform/messages.h"
#include "store/settingvalues.h"
#include "store/catalogue.h"
#include "store/hours.h"
#include "store/recfields.h"
#include "store/period.h"
#include "store/tablehandles.h"
#include "timetable/ringetider.h"
#include "timetable/skema.h"
#include "timetable/tidsmode.h"

namespace {

const Felt fStart{&gTabDef_risy, "Starttid"};
const Felt fSlut{&gTabDef_risy, "Sluttid"};

constexpr int kLektioner = 48;
constexpr int kTidsSlots = 288;

// Signed, so that a time before a lesson's start gives a negative distance in the flag comparisons
// instead of wrapping round.
int32_t TidslektionMinutter(uint32_t hhmm) { return int32_t(hhmm / 100) * 60 + int32_t(hhmm % 100); }
uint32_t Hhmm(int32_t minutter) { return uint32_t(minutter / 60 * 100 + minutter % 60); }

// The lesson times of a bell system; null without the record.
struct Ringesystem {
    const uint8_t* rec;
    uint32_t Start(int i) const { return RdU32(rec + fStart.Offset() + 4 * i); }
    uint32_t Slut(int i) const { return RdU32(rec + fSlut.Offset() + 4 * i); }
};

bool Hent(uint32_t risy, Ringesystem* r)
{
    r->rec = RecFra1(kRisy, risy);
    return r->rec != nullptr;
}

}  // namespace

char GetTidsMode(UiWnd window)
{
    const intptr_t svar = window ? SendUiMessage(window, UM_GET_TIDSMODE) : 0;
    return svar == 'D' || svar == 'T' ? char(svar) : 'L';
}

int32_t TidTilLektionStart(char mode, uint32_t tid, uint32_t risy, uint8_t* flag)
{
    uint8_t f = 0;
    int32_t lektion = 1;
    Ringesystem r{};
    if (mode == 'T') {
        // Adding 5 before dividing makes the slot 1-based: 08:00 is 480 minutes, 485 / 5 = 97, and
        // 08:04 still gives 97.
        lektion = (TidslektionMinutter(tid) + 5) / 5;
    } else if (Hent(risy, &r)) {
        // Stops at the first lesson whose widened end lies after the time; a time equal to that
        // end moves on. Testing i first keeps the scan inside the 48 entries, and passing them all
        // gives 49.
        int i = 0;
        while (i < kLektioner && !(tid < PlusSammenfald(r.Slut(i)) || r.Slut(i) == 0)) ++i;
        if (i > 0) {
            lektion = i + 1;
            if (i < kLektioner && r.Slut(i) != 0 && tid > r.Start(i))
                f = TidslektionMinutter(tid) - TidslektionMinutter(r.Start(i)) > TidslektionMinutter(r.Slut(i)) - TidslektionMinutter(tid);
        }
    }
    if (flag) *flag = f;
    return lektion;
}

int32_t TidTilLektionSlut(char mode, uint32_t tid, uint32_t risy, uint8_t* flag)
{
    uint8_t f = 0;
    int32_t lektion = 1;
    Ringesystem r{};
    if (mode == 'T') {
        // Rounds up to the slot's end. 0858 becomes 860, which is no clock time but still converts
        // to 540 minutes and slot 108.
        if (tid % 5 != 0) tid = tid - tid % 5 + 5;
        lektion = TidslektionMinutter(tid) / 5;
    } else if (Hent(risy, &r)) {
        const uint32_t t = PlusSammenfald(tid);
        // Finds the first lesson that does not start before the widened end; the lesson ahead of
        // it, number i, is the last one touched. With a tolerance of 0, an end of 0845 does not
        // reach a lesson starting at 0845.
        int i = 0;
        while (i < kLektioner && !(t <= r.Start(i) || r.Slut(i) == 0)) ++i;
        if (i > 0) {
            lektion = i;
            f = 1;
            if (i < kLektioner && r.Slut(i) != 0 && tid < r.Slut(i))
                f = TidslektionMinutter(tid) - TidslektionMinutter(r.Start(i)) > TidslektionMinutter(r.Slut(i)) - TidslektionMinutter(tid);
        }
    }
    if (flag) *flag = f;
    return lektion;
}

int32_t StartLektionRisy(uint32_t risy, char mode, uint32_t start)
{
    return TidTilLektionStart(mode, start, risy ? risy : gMestBrugteRisy, nullptr);
}

int32_t SlutLektion(uint32_t risy, uint32_t slut)
{
    return TidTilLektionSlut('L', slut, risy ? risy : gMestBrugteRisy, nullptr);
}

LektionsInterval TidTilLektioner(uint32_t risy, char mode, uint32_t start, uint32_t slut)
{
    LektionsInterval l;
    l.foerste = TidTilLektionStart(mode, start, risy, &l.startFlag);
    l.sidste = TidTilLektionSlut(mode, slut, risy, &l.slutFlag);
    if (l.sidste < l.foerste) {
        // Outside the defined lessons, or of no length: the minutes in standard lessons.
        l.sidste = l.foerste;
        // Whole lengths are added to the first lesson: after 10 defined lessons, 2000 to 2130
        // gives first 11 and last 10, and a length of 45 makes last 11 + 90 / 45 = 13.
        if (gStandardLektionsLaengde > 0)
            l.sidste += int32_t(HHMMDiffMinutes(start, slut)) / gStandardLektionsLaengde;
    }
    return l;
}

LektionsInterval TidTilLektioner(uint32_t risy, UiWnd window, uint32_t start, uint32_t slut)
{
    return TidTilLektioner(risy, GetTidsMode(window), start, slut);
}

void TidTilLektionerRisy(uint32_t start, uint32_t slut, int32_t* foerste, uint32_t risy, int32_t* sidste, char mode)
{
    const LektionsInterval l = TidTilLektioner(risy, mode, start, slut);
    if (foerste) *foerste = l.foerste;
    if (sidste) *sidste = l.sidste;
}

void TidTilLektionerRisy(uint32_t risy, UiWnd window, uint32_t start, uint32_t slut, int32_t* foerste, int32_t* sidste)
{
    TidTilLektionerRisy(start, slut, foerste, risy, sidste, GetTidsMode(window));
}

uint32_t LektionTilMinut(char mode, uint32_t risy, int slot, int slut)
{
    if (mode == 'T') {
        if (slot < 1 || slot > kTidsSlots) return 0;
        return std::min<uint32_t>(Hhmm(5 * (slot - 1 + (slut ? 1 : 0))), 2400);
    }
    Ringesystem r{};
    // The slot is tested before it serves as an index. The end time is tested even when the start
    // is wanted, because a zero end marks an undefined lesson.
    if (slot < 1 || slot > kLektioner || !Hent(risy, &r) || r.Slut(slot - 1) == 0) return 0;
    return std::min<uint32_t>(slut ? r.Slut(slot - 1) : r.Start(slot - 1), 2400);
}

std::vector<int32_t> ByggUnitTab(int foersteDag, int sidsteDag)
{
    std::vector<int32_t> tab(1 + 7 * kTidsSlots + 7, 0);
    size_t k = 1;
    for (int d = std::max(foersteDag, 1); d <= std::min(sidsteDag, 7); ++d)
        for (int s = 1; s <= kTidsSlots; ++s) tab[k++] = d * 1000 + s;
    return tab;
}

uint32_t UnitTabIndeks(uint32_t unit)
{
    const TidsModeIntervalRec& m = TidsModeInterval[TidsModeIndex('T')];
    const uint32_t v = uint32_t(SynligeSlots('T'));
    if (unit == 0) return 0;
    // Zero-based day offset. With visible slots 97 to 216, v is 120, and unit 121 gives offset 1
    // and slot 97, so entry 288 + 97 = 385.
    const uint32_t dag = (unit - 1) / v;
    if (int(dag) > int(m.SidsteUgedag) - int(m.FoersteUgedag)) return 0;
    const int32_t slot = m.FoersteSlot + int32_t((unit - 1) % v);
    return slot >= 1 && slot <= kTidsSlots ? dag * uint32_t(kTidsSlots) + uint32_t(slot) : 0;
}

uint32_t LektionTilMinut(const std::vector<int32_t>& unitTab, uint32_t k, int ekstra)
{
    if (k == 0 || k >= unitTab.size() || unitTab[k] <= 0) return 0;
    // Entry 2097 gives (2096 % 1000) x 5 = 480 minutes; adding 40 for each full hour then makes
    // 800.
    const int32_t m = 5 * ((unitTab[k] - 1) % 1000 + ekstra);
    return std::min<uint32_t>(uint32_t(m + m / 60 * 40), 2400);
}

void SaetRingeTab(uint32_t risy, const SkeStruct* s, std::vector<uint8_t>& flag)
{
    const uint8_t* c = RecOf(kRisy, risy);
    if (!c) return;
    const uint32_t n = RecAntal(kRisy);
    // Resizing keeps the existing elements, so flag 0 survives while the loop rewrites from 1.
    flag.resize(std::max<size_t>(n, 1), 0);
    const TidsModeIntervalRec& m = TidsModeInterval[TidsModeIndex(s->TidsMode)];
    const int v = AntalSynligeSlots(m.AktuelUgedag, s->TidsMode);
    // Lesson entries f - 1 ... f + v - 2 of the visible range, held inside the 48 lessons; a
    // time-mode range counts five-minute slots, not lessons, and flags nothing.
    const int fra = std::max(m.FoersteSlot - 1, 0);
    // With first slot 3 and 8 visible slots the entries are 2 to 9. When the current weekday is
    // not 1 ... 7, v covers all shown days, and the cap keeps the reads inside the record.
    const int til = std::min(m.FoersteSlot + v - 2, kLektioner - 1);
    const bool lektioner = s->TidsMode != 'T';
    const Ringesystem a{c};
    for (uint32_t i = 1; i < n; ++i) {
        const uint8_t* rec = RecOf(kRisy, i);
        bool ens = lektioner && rec && RecStatusOf(kRisy, rec) == 10;
        const Ringesystem b{rec};
        for (int k = fra; ens && k <= til; ++k) ens = a.Start(k) == b.Start(k) && a.Slut(k) == b.Slut(k);
        flag[i] = ens ? 1 : 0;
    }
}

void OpdaterRingeTab(SkeStruct* s) { SaetRingeTab(s->AktuelRingetid, s, s->RingeTab); }
