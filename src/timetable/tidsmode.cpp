/*
 * Works out the time axis and the cell contents of a schedule window from the visible ranges in
 * the shared TidsModeInterval and from the axes and tables of the window's own SkeStruct. Day
 * positions and slot counts combine to convert units, while cell lookups pick the object axis by
 * layout and then read ObjTab or UgeTab. SetAktuelSlot writes the shared cursor that
 * AllokerUnitTab turns into a unit, so the slot must be set first. SkemaTidsModeServices hooks the
 * metrics and table builders into the window code.
 */
#include "timetable/tidsmode.h"

#include <algorithm>

#include "kit/switchfield.h"
#include "platform/messages.h"
#include "store/calcfields_rows.h"
#include "store/catalogue.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/tablehandles.h"
#include "timetable/tidslektion.h"

namespace {

const TidsModeIntervalRec& ModeRec(char mode) { return TidsModeInterval[TidsModeIndex(mode)]; }

bool ErDag(uint8_t dag) { return dag >= 1 && dag <= 7; }

// The visible slots of the current weekday of a mode (of one day also before a weekday is set).
uint32_t SynligeIDag(char mode)
{
    const uint8_t dag = ModeRec(mode).AktuelUgedag;
    // Day 1 stands in for an unset weekday, since AntalSynligeSlots would otherwise multiply by
    // the shown days; the minimum of 1 keeps a zero count out of the metrics.
    return uint32_t(std::max(AntalSynligeSlots(ErDag(dag) ? dag : 1, mode), 1));
}

bool ErListe(const SkeStruct* s) { return s->Layout != 'V'; }

// The window's time axis along its columns (dot) or rows (list) is the other one: the axis of
// the objects or weeks is StyrY in the dot schedule and StyrX in the week list.
const GridScroll* ObjektAkse(const SkeStruct* s) { return ErListe(s) ? s->Ens.StyrX : s->Ens.StyrY; }

uint32_t Antal(const GridScroll* a) { return a ? a->count : 0; }

// ObjTab (all objects) or UgeTab (one object) at a 1-based position; 0 without the table.
uint32_t AkseVaerdi(const SkeStruct* s, uint32_t pos)
{
    const uint32_t* tab = s->AlleObjekter ? s->Ens.ObjTab : s->Ens.UgeTab;
    // No upper bound is tested here; callers first hold pos against the count of ObjektAkse.
    return tab && pos ? tab[pos] : 0;
}

// Entries of ObjTab after entry 0: the object axis counts them expanded by layers, ObjTabAntal
// unexpanded.
uint32_t ObjTabLaengde(const SkeStruct* s) { return std::max(s->Ens.ObjTabAntal, s->ObjektAkse.count); }

using calc::fAktiUvfo;

}  // namespace

int AntalSlots(uint8_t dag, char mode)
{
    const int prDag = mode == 'T' ? 288 : 48;
    return ErDag(dag) ? prDag : 7 * prDag;
}

int AntalSynligeSlots(uint8_t dag, char mode)
{
    const TidsModeIntervalRec& m = ModeRec(mode);
    const int v = m.SidsteSlot - m.FoersteSlot + 1;
    return ErDag(dag) ? v : v * (int(m.SidsteUgedag) - int(m.FoersteUgedag) + 1);
}

int DagsPosition(const SkeStruct* s, uint32_t unit)
{
    return UnitToDay(s->TidsMode, unit) - int(ModeRec(s->TidsMode).FoersteUgedag) + 1;
}

bool ErDagsStart(uint32_t unit, const SkeStruct* s)
{
    const int32_t foerste = ModeRec(s->TidsMode).FoersteSlot;
    return unit == 1 || UnitToSlot(s->TidsMode, unit, foerste) == foerste;
}

uint32_t DagsForsteUnit(uint32_t unit, const SkeStruct* s)
{
    const int p = DagsPosition(s, unit);
    // The position is passed as a day only to get the count of a single day. With 10 visible
    // lessons, unit 24 is at position 3 and its day starts at unit 10 x 2 + 1 = 21.
    return uint32_t(AntalSynligeSlots(uint8_t(p), s->TidsMode) * (p - 1) + 1);
}

int32_t DagsForsteSlot(const SkeStruct* s, uint32_t unit)
{
    const int p = DagsPosition(s, unit);
    // Week slots count the hidden slots too, so in lesson mode each earlier day adds all 48
    // lessons: position 3 with first slot 2 gives 48 x 2 + 2 = 98.
    return AntalSlots(uint8_t(p), s->TidsMode) * (p - 1) + ModeRec(s->TidsMode).FoersteSlot;
}

int32_t UnitToUgeSlot(const SkeStruct* s, uint32_t unit)
{
    if (unit == 0) return 0;
    const int p = DagsPosition(s, unit);
    return UnitToSlot(s->TidsMode, unit, ModeRec(s->TidsMode).FoersteSlot) +
           AntalSlots(uint8_t(p), s->TidsMode) * (p - 1);
}

void SetAktuelSlot(char mode, int32_t slot)
{
    TidsModeIntervalRec& l = TidsModeInterval[0];
    TidsModeIntervalRec& d = TidsModeInterval[1];
    TidsModeIntervalRec& t = TidsModeInterval[2];
    switch (mode) {
    case 'D': d.AktuelSlot = 1; break;
    case 'T':
        t.AktuelSlot = slot;
        // Twelve five-minute slots share a lesson: with first slot 97, slots 121 to 132 all give
        // lesson 3.
        l.AktuelSlot = (slot - t.FoersteSlot) / 12 + 1;
        d.AktuelSlot = 1;
        break;
    default:
        l.AktuelSlot = slot;
        d.AktuelSlot = slot;
        t.AktuelSlot = t.FoersteSlot + (slot - l.FoersteSlot) * 12;
        break;
    }
}

void AllokerUnitTab(SkeStruct* s)
{
    if (s->TidsMode != 'T') return;
    const TidsModeIntervalRec& m = ModeRec('T');
    const int v = m.SidsteSlot - m.FoersteSlot + 1;
    s->SlotAkse.count = uint32_t(std::max(AntalSynligeSlots(0, 'T'), 0));
    // The cursor counts visible slots only: on the second shown day, with 120 visible slots from
    // 97, slot 100 gives 120 + 4 = 124.
    const int cursor = (int(m.AktuelUgedag) - int(m.FoersteUgedag)) * v + m.AktuelSlot - m.FoersteSlot + 1;
    // An empty axis needs a lower bound of 0, because std::clamp is undefined when the lower bound
    // exceeds the upper.
    s->SlotAkse.current = uint32_t(std::clamp(cursor, s->SlotAkse.count ? 1 : 0, int(s->SlotAkse.count)));
    s->UnitTab = ByggUnitTab(m.FoersteUgedag, m.SidsteUgedag);
}

void PrikSkemaMetrics(SkeStruct* s)
{
    const uint32_t v = SynligeIDag(s->TidsMode);
    switch (s->TidsMode) {
    case 'D': s->Ens.MetricsX = GridMetrics{0, 12 * v, 1, 0, 1}; break;
    case 'T': s->Ens.MetricsX = GridMetrics{0, 3, v, 0, 1}; break;
    default: s->Ens.MetricsX = GridMetrics{0, 12, v, 0, 1}; break;
    }
    s->Ens.MetricsY = GridMetrics{0, 14, 1, 0, 1};
}

void SkemaLayoutMetrics(SkeStruct* s)
{
    const auto bredde = Services<SkemaServices>().BrikLayoutWidth;
    const int b = bredde ? bredde(s) : BrikLayoutWidth(s);
    const uint32_t v = SynligeIDag(s->TidsMode);
    s->Ens.MetricsX = GridMetrics{0, uint32_t(std::max(b, 1)), 1, 0, 1};
    s->Ens.MetricsY = GridMetrics{1, 11, v, 1, 1};
}

int BrikLayoutWidth(const SkeStruct* s)
{
    const char k = s->Ens.TabType;
    const int brik = SwtBrikTotalWidth(k, s->Brik.aktiv, s->Brik.slot);
    const int hoved = SwtTotalWidth(k, s->Hoved[0].slot, s->Hoved[0].aktiv) + (s->TidsMode == 'L' ? 15 : 0);
    return std::max(brik, hoved);
}

void SkemaScrollExtent(SkeStruct* s, int stripBredde)
{
    const char k = s->Ens.TabType;
    const int raekkeHoved = SwtTotalWidth(k, s->Hoved[1].slot, s->Hoved[1].aktiv);
    s->HovedOverhang = std::max(stripBredde - raekkeHoved, 0);
    const int c = SwtBrikTotalWidth(k, s->Brik.aktiv, s->Brik.slot);
    const int d = SwtTotalWidth(k, s->Hoved[0].slot, s->Hoved[0].aktiv) + (ErListe(s) ? 15 : 0);
    // At most one of the two is above 0: a brick layout of 80 and a head of 95 give BrikEkstra 15,
    // the reverse gives HovedEkstra 15, and equal widths give 0 for both.
    s->BrikEkstra = d > c ? d - c : 0;
    s->HovedEkstra = d > c ? 0 : c - d;
    if (ErListe(s)) s->KolonneBredde = std::max(c, d);
}

void SkemaScrollExtent(SkeStruct* s)
{
    const intptr_t strip = s->Ens.hwndTitle ? SendUiMessage(UiWnd(s->Ens.hwndTitle), UM_TB_INFO_WIDTH) : 0;
    SkemaScrollExtent(s, int(strip));
}

uint32_t CelleObjekt(uint32_t kolonne, uint32_t raekke, const SkeStruct* s)
{
    const uint32_t pos = ErListe(s) ? kolonne : raekke;
    if (pos == 0 || pos > Antal(ObjektAkse(s))) return 0;
    return AkseVaerdi(s, pos);
}

uint32_t CelleObjektNr(uint32_t kolonne, uint32_t raekke, const SkeStruct* s)
{
    if (!s->Ens.ObjTab) return 0;
    if (!s->AlleObjekter) {
        // With one object shown, StyrSide steps through the objects; with all objects shown it
        // steps through the weeks, as CelleUge reads it.
        const GridScroll* z = s->Ens.StyrSide;
        return z && z->current && z->current <= ObjTabLaengde(s) ? s->Ens.ObjTab[z->current] : 0;
    }
    const uint32_t pos = ErListe(s) ? kolonne : raekke;
    if (pos == 0 || pos > Antal(ObjektAkse(s))) return 0;
    return s->Ens.ObjTab[pos];
}

uint32_t CelleUge(uint32_t raekke, const SkeStruct* s, uint32_t vaelger, uint32_t kolonne)
{
    if (!s->Ens.UgeTab) return 0;
    if (s->AlleObjekter) return vaelger && vaelger <= Antal(s->Ens.StyrSide) ? s->Ens.UgeTab[vaelger] : 0;
    const uint32_t pos = ErListe(s) ? kolonne : raekke;
    if (pos == 0 || pos > Antal(ObjektAkse(s))) return 0;
    return s->Ens.UgeTab[pos];
}

uint32_t CelleIndeks(const SkeStruct* s, uint32_t vaerdi)
{
    uint32_t fundet = 0;
    const uint32_t n = Antal(ObjektAkse(s));
    // There is no early exit, because an object expanded by layers repeats on the axis and its
    // last position counts: an axis of 7, 7, 9 gives 2 for 7.
    for (uint32_t pos = 1; pos <= n; ++pos)
        if (AkseVaerdi(s, pos) == vaerdi) fundet = pos;
    return fundet;
}

std::unordered_map<uint32_t, uint32_t> CelleIndeksTabel(const SkeStruct* s)
{
    std::unordered_map<uint32_t, uint32_t> tabel;
    const uint32_t n = Antal(ObjektAkse(s));
    tabel.reserve(n);
    // Later positions overwrite earlier ones, which matches CelleIndeks. A value not on the axis
    // has no entry, where CelleIndeks returns 0.
    for (uint32_t pos = 1; pos <= n; ++pos) tabel[AkseVaerdi(s, pos)] = pos;
    return tabel;
}

int AntalSammeForloeb(const SkeStruct* s, uint32_t raekke)
{
    // The row count comes from the window's table but the rows are read from kAkti, so the window
    // must show the activity table.
    const uint32_t n = s->Ens.pTabData && s->Ens.pTabData->pbTab ? s->Ens.pTabData->wRecCnt : 0;
    if (n < 2 || !s->Ens.ObjTab || raekke == 0 || raekke > ObjTabLaengde(s)) return 0;
    const uint8_t* egen = RecFra1(kAkti, s->Ens.ObjTab[raekke]);
    const uint32_t forloeb = egen ? GetU32(egen, fAktiUvfo) : 0;
    // Without this test, the live activities that belong to no course would be counted together as
    // one course.
    if (forloeb == 0) return 0;
    int antal = 0;
    for (uint32_t r = 0; r < n; ++r) {
        const uint8_t* a = RecOf(kAkti, r);
        if (!a) continue;
        const uint8_t status = RecStatusOf(kAkti, a);
        if (status >= 10 && status <= 29 && GetU32(a, fAktiUvfo) == forloeb) ++antal;
    }
    return antal;
}

void SkemaTidsModeServices(SkemaServices& s)
{
    s.SkemaLayoutMetrics = SkemaLayoutMetrics;
    s.PrikSkemaMetrics = PrikSkemaMetrics;
    // SkemaLayoutMetrics asks this hook for its width, so installing another function here changes
    // the metrics it sets.
    s.BrikLayoutWidth = BrikLayoutWidth;
    s.AllokerUnitTab = AllokerUnitTab;
    s.OpdaterRingeTab = OpdaterRingeTab;
}
