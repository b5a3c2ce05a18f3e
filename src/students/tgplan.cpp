/*
 * Builds, edits and saves the planning model of one student group. Rows of the student tables
 * become position-indexed grids: activities by slots, activities by students and students by
 * slots, with position 0 meaning none. BygTgPlanModel runs the builders in a fixed order, since
 * later ones read what earlier ones made. Edits then go through TgPlanAddElev, TgPlanRemoveElev
 * and TgPlanSetOnske, where adding and removing also keep the running counters in the la and elev
 * records. Change flags tell SaveTgPlan which grids to write back; saving ev uses up the placement
 * grid, so the model has to be built again before further use.
 */
#include "students/tgplan.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>

#include "store/calendar.h"
#include "store/importline.h"
#include "store/reorg.h"
#include "store/tabfile.h"
#include "students/stfelter.h"
#include "students/tgdata.h"

// Looks up tables and field positions by name on the first call and keeps them in a function
// static. Every caller gets the same object by reference, so a record changed through it is seen
// by the other methods here.
StFelter& StFelter::Get()
{
    static StFelter f = [] {
        StFelter s;
        s.tg = StTab::Af("tg");
        s.pp = StTab::Af("pp");
        s.la = StTab::Af("la");
        s.lap = StTab::Af("lap");
        s.elev = StTab::Af("elev");
        s.elti = StTab::Af("elti");
        s.ev = StTab::Af("ev");
        s.eb = StTab::Af("eb");
        const StTab& tg = s.tg;
        s.tgNavn = tg.Felt("Navn");
        s.tgHolder = tg.Felt("Navn", 2);
        s.tgFra = tg.Felt("fradato");
        s.tgTil = tg.Felt("tildato");
        s.tgTilmFra = tg.Felt("tilmeldingsfradato");
        s.tgMode = tg.Felt("UgeLektionsGruppe");
        s.tgMin = tg.Felt("min_elevtal");
        s.tgMax = tg.Felt("max_elevtal");
        s.tgUgeAntal = tg.Felt("uge_antal");
        s.tgUgeDel = tg.Felt("uge_deletal");
        s.tgLekAntal = tg.Felt("lek_antal");
        s.tgLekDel = tg.Felt("lek_deletal");
        s.tgLaast = tg.Felt("Laast");
        s.tgVoka = tg.Felt("VokaLaast");
        s.tgExport = tg.Felt("ExportLaast");
        s.tgPlanl = tg.Felt("PlanlaegningsLaast");
        s.tgSkjul = tg.Felt("SkjulArkiverede");
        s.ppTg = s.pp.Felt("tg_id");
        s.ppUge = s.pp.Felt("ugenr");
        s.ppDag = s.pp.Felt("dag");
        s.ppLek = s.pp.Felt("lektion");
        const StTab& la = s.la;
        s.laTg = la.Felt("tg_id");
        s.laNavn = la.Felt("Navn");
        s.laFra = la.Felt("fradato");
        s.laTil = la.Felt("tildato");
        s.laLektioner = la.Felt("Lektionsantal");
        s.laKopi = la.Felt("kopi_id");
        s.laMin = la.Felt("min_elevantal");
        s.laMax = la.Felt("max_elevantal");
        s.laUgeAntal = la.Felt("uge_antal");
        s.laUgeDel = la.Felt("uge_deletal");
        s.laLekAntal = la.Felt("lek_antal");
        s.laLekDel = la.Felt("lek_deletal");
        s.laDublet = la.Felt("dubletnr");
        s.laAkt1 = la.Felt("akt_prio_1");
        s.laAkt2 = la.Felt("akt_prio_2");
        s.laAkt3 = la.Felt("akt_prio_3");
        s.laOnske1 = la.Felt("onske_prio_1");
        s.laOnske2 = la.Felt("onske_prio_2");
        s.laReelt = la.Felt("reeltflyttet");
        s.laLuk = la.Felt("LukForNyeElever");
        s.laBehold = la.Felt("BeholdElever");
        s.laPlads = la.Felt("PladsLaas");
        s.laOverfoer = la.Felt("overfoer_til_la_id");
        s.laAktiv = la.Felt("aktiv");
        s.laMvStatus = la.Felt("MorVikaStatus");
        s.lapTg = s.lap.Felt("tg_id");
        s.lapLa = s.lap.Felt("la_id");
        s.lapPp = s.lap.Felt("pp_id");
        s.lapLengde = s.lap.Felt("lengde");
        s.lapBlok = s.lap.Felt("blokering");
        const StTab& e = s.elev;
        s.elevDummyTg = e.Felt("dummy_tg_id");
        s.elevNavn = e.Felt("Elevnavn");
        s.elevAkt1 = e.Felt("akt_prio_1");
        s.elevAkt2 = e.Felt("akt_prio_2");
        s.elevAkt3 = e.Felt("akt_prio_3");
        s.elevOnske1 = e.Felt("onske_prio_1");
        s.elevOnske2 = e.Felt("onske_prio_2");
        s.elevMaxOnske = e.Felt("max_onske");
        s.eltiElev = s.elti.Felt("elev_id");
        s.eltiTg = s.elti.Felt("tg_id");
        const StTab& ev = s.ev;
        s.evTg = ev.Felt("tg_id");
        s.evElev = ev.Felt("elev_id");
        s.evOnske = ev.Felt("morvika_onske_la_id");
        s.evPrio = ev.Felt("prioritet");
        s.evFra = ev.Felt("Gyldig_fra");
        s.evTil = ev.Felt("Gyldig_til");
        s.evAccept = ev.Felt("Accept");
        s.evVokaa = ev.Felt("VOKAAStatus");
        s.evKonv = ev.Felt("konverteret_onske_la");
        s.evPlac = ev.Felt("placerings_la_id");
        s.evMvStatus = ev.Felt("MorVikaStatus");
        s.ebTg = s.eb.Felt("tg_id");
        s.ebElev = s.eb.Felt("elev_id");
        s.ebPp = s.eb.Felt("pp_id");
        s.ebLengde = s.eb.Felt("lengde");
        return s;
    }();
    return f;
}

// Cleared and newly added rows are settled here, so callers that have changed rows run it before
// the table is read or saved.
void StReorganiser(const StTab& t)
{
    if (t.Findes()) RebuildTab(t.data, t.def);
}

void StGem(const StTab& t)
{
    if (t.Findes()) SaveTab(t.def, t.data, nullptr);
}

namespace {

// Sizes the grid to n and zeroes it in one step; what an earlier build left is dropped.
void Tildel(std::vector<uint8_t>& v, size_t n) { v.assign(n, 0); }

// The counts of a priority: akt_prio_1, _2 or _3.
int AktFelt(const StFelter& f, bool elev, int p)
{
    if (elev) return p == 1 ? f.elevAkt1 : p == 2 ? f.elevAkt2 : f.elevAkt3;
    return p == 1 ? f.laAkt1 : p == 2 ? f.laAkt2 : f.laAkt3;
}

// Writes only on a difference, so a field that already holds the value is left alone.
void SaetHvisAndet(StTab& t, uint32_t r, int felt, uint32_t v)
{
    if (t.U32(r, felt) != v) t.SetU32(r, felt, v);
}

// Marks the clashes of student e's placement on activity a in his SammenfaldGrid column.
void MarkerSammenfald(TgPlanModel& m, uint32_t a, uint32_t e)
{
    // The diagonal of LaSf is set only for an activity that occupies a slot, so an unscheduled
    // activity marks nothing. In the student's column 1 means he is placed there himself, 2 that
    // the activity shares a slot with one he is placed on, and 4 the same within one family. A 1
    // is not overwritten by 2 or 4, so his own placements stay visible whatever the order of the
    // calls.
    if (m.LaSf(a, a)) m.Sammenfald(a, e) = 1;
    for (uint32_t c = 1; c <= m.LaAntal; ++c)
        if (c != a && m.LaSf(a, c) && m.Sammenfald(c, e) != 1) m.Sammenfald(c, e) = m.Familie(a, c) ? 4 : 2;
}

// Anything but 'L' counts as week mode, the same test the builders make on m.Mode.
bool ErUgeMode(uint32_t tgRec)
{
    StFelter& f = StFelter::Get();
    return f.tg.Byte(tgRec, f.tgMode) != 'L';
}

}  // namespace

// Numbers the group's students from 1 in the order of their elti rows. ElevTab goes from position
// to record and ElevNr back, with 0 for a student outside the group. Rows for records 7, 3 and 7
// give ElevTab {0, 7, 3}, ElevNr[7] = 1, ElevNr[3] = 2 and ElevAntal 2.
void BuildElevTab(TgPlanModel& m)
{
    StFelter& f = StFelter::Get();
    m.ElevTab.assign(1, 0);
    m.ElevNr.assign(f.elev.Antal(), 0);
    for (uint32_t r = 1; r < f.elti.Antal(); ++r) {
        if (!f.elti.Levende(r) || f.elti.U32(r, f.eltiTg) != m.TgRec) continue;
        const uint32_t e = f.elti.U32(r, f.eltiElev);
        // A non-zero ElevNr means the student already has a position; a second one would split his
        // placements over two columns.
        if (e == 0 || e >= f.elev.Antal() || m.ElevNr[e] != 0) continue;
        m.ElevTab.push_back(e);
        m.ElevNr[e] = uint32_t(m.ElevTab.size() - 1);
    }
    m.ElevAntal = uint32_t(m.ElevTab.size() - 1);
}

// Numbers the group's activities from 1 in record order. When the group hides archived activities,
// the inactive ones get no position, and code that works by position passes them over.
void BuildLaTab(TgPlanModel& m)
{
    StFelter& f = StFelter::Get();
    const bool skjul = f.tg.Byte(m.TgRec, f.tgSkjul) == 1;
    m.LaTab.assign(1, 0);
    m.LaNr.assign(f.la.Antal(), 0);
    for (uint32_t r = 1; r < f.la.Antal(); ++r) {
        if (!f.la.Levende(r) || f.la.U32(r, f.laTg) != m.TgRec) continue;
        if (skjul && f.la.U32(r, f.laAktiv) != 1) continue;
        m.LaTab.push_back(r);
        m.LaNr[r] = uint32_t(m.LaTab.size() - 1);
    }
    m.LaAntal = uint32_t(m.LaTab.size() - 1);
}

// BuildPlaceringGrid counts the placements up again from the ev rows, so these counters must start
// at zero or each build would add to the last one. LaTab must be filled first.
void ClearLaAktPrio(TgPlanModel& m)
{
    StFelter& f = StFelter::Get();
    for (uint32_t a = 1; a <= m.LaAntal; ++a)
        for (int p = 1; p <= 3; ++p) SaetHvisAndet(f.la, m.LaTab[a], AktFelt(f, false, p), 0);
}

// The student side of the same reset; it needs ElevTab.
void ClearElevAktPrio(TgPlanModel& m)
{
    StFelter& f = StFelter::Get();
    for (uint32_t e = 1; e <= m.ElevAntal; ++e)
        for (int p = 1; p <= 3; ++p) SaetHvisAndet(f.elev, m.ElevTab[e], AktFelt(f, true, p), 0);
}

// Puts the group's slots in time order: by week in week mode, otherwise by day and then lesson, so
// day 1 lesson 8 comes before day 2 lesson 1. Blocks are runs of neighbouring positions, so the
// grids depend on this order. m.Mode must be set before the call.
void BuildSlotTab(TgPlanModel& m)
{
    StFelter& f = StFelter::Get();
    std::vector<uint32_t> slots;
    for (uint32_t r = 1; r < f.pp.Antal(); ++r)
        if (f.pp.Levende(r) && f.pp.U32(r, f.ppTg) == m.TgRec) slots.push_back(r);
    const bool uge = m.Mode != 'L';
    // The stable sort keeps slots with equal keys in record order, so repeated builds give the
    // same positions.
    std::stable_sort(slots.begin(), slots.end(), [&](uint32_t x, uint32_t y) {
        if (uge) return f.pp.U32(x, f.ppUge) < f.pp.U32(y, f.ppUge);
        const uint32_t dx = f.pp.Byte(x, f.ppDag), dy = f.pp.Byte(y, f.ppDag);
        if (dx != dy) return dx < dy;
        return f.pp.U32(x, f.ppLek) < f.pp.U32(y, f.ppLek);
    });
    m.SlotTab.assign(1, 0);
    m.SlotTab.insert(m.SlotTab.end(), slots.begin(), slots.end());
    m.SlotAntal = uint32_t(slots.size());
    BuildSlotNr(m);
}

// Makes the inverse of SlotTab, from pp record to position, with 0 for slots of other groups.
void BuildSlotNr(TgPlanModel& m)
{
    StFelter& f = StFelter::Get();
    m.SlotNr.assign(f.pp.Antal(), 0);
    for (uint32_t s = 1; s <= m.SlotAntal; ++s)
        if (m.SlotTab[s] < m.SlotNr.size()) m.SlotNr[m.SlotTab[s]] = s;
}

// Prepares the placement rows in three passes: clear rows of dead or inactive activities and count
// the usable ones, fill empty activity values with defaults, then lay out blocks for active
// activities without a usable row. It needs LaTab and SlotTab, and SetLaWeights relies on the
// defaults it fills in.
void ApplyLapRows(TgPlanModel& m)
{
    StFelter& f = StFelter::Get();
    const uint32_t g = m.TgRec;
    const bool uge = m.Mode != 'L';
    std::vector<uint32_t> gyldige(f.la.Antal(), 0);
    for (uint32_t r = 1; r < f.lap.Antal(); ++r) {
        // Blocking rows are passed over, so they are neither cleared here nor counted as a
        // placement.
        if (!f.lap.Levende(r) || f.lap.U32(r, f.lapTg) != g || f.lap.Byte(r, f.lapBlok) != 0) continue;
        const uint32_t a = f.lap.U32(r, f.lapLa);
        if (a == 0 || a >= f.la.Antal()) continue;
        if (!f.la.Levende(a) || f.la.U32(a, f.laAktiv) != 1) {
            ClearRec(r, f.lap.def, f.lap.data);
            continue;
        }
        const uint32_t p = f.lap.U32(r, f.lapPp);
        // A row counts only if its slot is live, belongs to this group and has a week or lesson
        // number; an activity whose rows all fail this is laid out afresh below.
        if (f.pp.Levende(p) && f.pp.U32(p, f.ppTg) == g && (uge ? f.pp.U32(p, f.ppUge) > 0 : f.pp.U32(p, f.ppLek) > 0))
            ++gyldige[a];
    }
    // Field 0 holds a record's id. Link fields such as tg_id are compared with record numbers in
    // memory, while AddLapRec is given ids.
    const uint32_t tgId = f.tg.U32(g, 0);
    for (uint32_t i = 1; i <= m.LaAntal; ++i) {
        const uint32_t a = m.LaTab[i];
        if (f.la.U32(a, f.laDublet) == 0) f.la.SetU32(a, f.laDublet, 1);
        if (f.la.U32(a, f.laMin) == 0) f.la.SetU32(a, f.laMin, f.tg.U32(g, f.tgMin));
        if (f.la.U32(a, f.laMax) == 0) f.la.SetU32(a, f.laMax, f.tg.U32(g, f.tgMax));
        if (uge) {
            if (f.la.U32(a, f.laUgeAntal) == 0) {
                // An activity that starts and ends in the same week gives 0 weeks between; it is
                // stored as 1, since 0 stands for not filled in.
                const uint32_t uger = WeeksBetween(WeekOfDate(f.la.U32(a, f.laTil)), WeekOfDate(f.la.U32(a, f.laFra)));
                f.la.SetU32(a, f.laUgeAntal, uger ? uger : 1);
            }
            if (f.la.U32(a, f.laUgeDel) == 0) f.la.SetU32(a, f.laUgeDel, 1);
        } else {
            if (f.la.U32(a, f.laLekAntal) == 0) f.la.SetU32(a, f.laLekAntal, f.tg.U32(g, f.tgLekAntal));
            if (f.la.U32(a, f.laLekDel) == 0) f.la.SetU32(a, f.laLekDel, f.tg.U32(g, f.tgLekDel));
        }
    }
    for (uint32_t i = 1; i <= m.LaAntal; ++i) {
        const uint32_t a = m.LaTab[i];
        if (gyldige[a] != 0 || f.la.U32(a, f.laAktiv) == 0) continue;
        const uint32_t laId = f.la.U32(a, 0);
        const uint32_t b = f.la.U32(a, uge ? f.laUgeDel : f.laLekDel);
        // Guards the division below; in lesson mode the block length copied from the group may
        // itself be 0.
        if (b == 0) continue;
        // Whole blocks only: 5 lessons in blocks of 2 give 2 blocks, and the odd lesson is not
        // laid out.
        const uint32_t antal = f.la.U32(a, uge ? f.laUgeAntal : f.laLekAntal) / b;
        uint32_t o = 0;
        if (uge) {
            // The first block goes in the week of the activity's start date. If that week is slot
            // 3, o becomes 2, and 4 weeks in blocks of 2 start at slots 3 and 5. Without a
            // matching slot o stays 0 and the blocks start at slot 1.
            const uint32_t p = FindPpByWeek(g, f.la.U32(a, f.laFra));
            if (p != 0 && m.SlotPos(p) != 0) o = m.SlotPos(p) - 1;
        }
        for (uint32_t k = 1; k <= antal; ++k) {
            // Lesson blocks must fit whole; a week block may start in the last week (and is
            // cut there when the placement is built).
            const uint32_t start = (k - 1) * b + o + 1;
            if (uge ? start > m.SlotAntal : k * b > m.SlotAntal) break;
            AddLapRec(tgId, laId, f.pp.U32(m.SlotTab[start], 0), b);
        }
    }
    // Settles the cleared and added rows before BuildLaPlacering reads the table.
    StReorganiser(f.lap);
}

// Turns lap rows into slot codes: 1 for a block of one slot, 2 for the first slot of a longer
// block, 3 for the middle and 4 for the last. A block of 3 from slot 3 gives 2, 3, 4 in slots 3 to
// 5; with only 4 slots it is cut to 2, 4. Blockings go to a grid of their own and mark one slot
// each.
void BuildLaPlacering(TgPlanModel& m)
{
    StFelter& f = StFelter::Get();
    const size_t n = size_t(m.LaAntal + 1) * (m.SlotAntal + 1);
    Tildel(m.LaPlacering, n);
    Tildel(m.LaBlokering, n);
    for (uint32_t r = 1; r < f.lap.Antal(); ++r) {
        if (!f.lap.Levende(r) || f.lap.U32(r, f.lapTg) != m.TgRec) continue;
        const uint32_t a = m.LaPos(f.lap.U32(r, f.lapLa)), s = m.SlotPos(f.lap.U32(r, f.lapPp));
        if (a == 0 || s == 0) continue;
        if (f.lap.Byte(r, f.lapBlok)) {
            m.LaBlok(a, s) = 1;
            continue;
        }
        // A block that reaches past the last slot ends at it.
        const uint32_t lengde = f.lap.U32(r, f.lapLengde);
        if (lengde == 0) continue;
        // The sum is made in 64 bits, so a huge stored length cannot wrap round to a small end
        // slot.
        const uint32_t slut = std::min<uint64_t>(uint64_t(s) + lengde - 1, m.SlotAntal);
        // Also taken by a longer block that starts in the last slot: it has no room for an end
        // code and is marked as a single.
        if (slut == s) {
            m.Plac(a, s) = 1;
            continue;
        }
        for (uint32_t k = s; k <= slut; ++k) m.Plac(a, k) = k == s ? 2 : k == slut ? 4 : 3;
    }
}

// An activity's weight is its number of weeks or lessons, by mode. SumElevOnsker and the placing
// and removing methods use it to measure a student's load, so it must be set before they run.
void SetLaWeights(TgPlanModel& m)
{
    StFelter& f = StFelter::Get();
    m.LaVaegt.assign(m.LaAntal + 1, 0);
    for (uint32_t a = 1; a <= m.LaAntal; ++a)
        m.LaVaegt[a] = f.la.U32(m.LaTab[a], m.Mode != 'L' ? f.laUgeAntal : f.laLekAntal);
}

// Sums the weights of each student's wishes by priority and keeps the heaviest single wish. A
// first wish of weight 4 and a second of weight 2 give onske_prio_1 = 4, onske_prio_2 = 2 and
// max_onske = 4. Wishes for inactive activities add nothing.
void SumElevOnsker(TgPlanModel& m)
{
    StFelter& f = StFelter::Get();
    for (uint32_t e = 1; e <= m.ElevAntal; ++e)
        for (int felt : {f.elevOnske1, f.elevOnske2, f.elevMaxOnske}) SaetHvisAndet(f.elev, m.ElevTab[e], felt, 0);
    for (uint32_t w = 1; w < f.ev.Antal(); ++w) {
        if (!f.ev.Levende(w) || f.ev.U32(w, f.evTg) != m.TgRec) continue;
        const uint32_t onske = f.ev.U32(w, f.evOnske);
        // The converted wish is made uniform and written back: 0 without a wish, otherwise the
        // wished activity unless it was moved. BuildOnskeGrid depends on this when it takes konv
        // different from onske to mean a moved wish.
        uint32_t konv = f.ev.U32(w, f.evKonv);
        if (onske == 0) konv = 0;
        else if (konv == 0) konv = onske;
        SaetHvisAndet(f.ev, w, f.evKonv, konv);
        const uint32_t a = m.LaPos(konv), e = m.ElevPos(f.ev.U32(w, f.evElev));
        // The position test comes first, so the active flag is read only for an activity in the
        // model.
        if (a == 0 || e == 0 || f.la.U32(konv, f.laAktiv) != 1) continue;
        const uint32_t vaegt = m.LaVaegt[a];
        const uint8_t prio = f.ev.Byte(w, f.evPrio);
        const uint32_t r = m.ElevTab[e];
        if (prio == 1) f.elev.SetU32(r, f.elevOnske1, f.elev.U32(r, f.elevOnske1) + vaegt);
        else if (prio == 2) f.elev.SetU32(r, f.elevOnske2, f.elev.U32(r, f.elevOnske2) + vaegt);
        if (vaegt > f.elev.U32(r, f.elevMaxOnske)) f.elev.SetU32(r, f.elevMaxOnske, vaegt);
    }
}

// If activities 2 and 3 both name 1 as their base, the pairs 1-2, 1-3 and 2-3 are marked in both
// directions. The diagonal stays 0: an activity is not family to itself, and callers that want it
// included test for it.
void BuildDubletFamilies(TgPlanModel& m)
{
    StFelter& f = StFelter::Get();
    Tildel(m.DubletFamilie, size_t(m.LaAntal + 1) * (m.LaAntal + 1));
    // Activities joined through kopi_id form one family (a copy names its base); every pair of
    // a family is marked.
    std::vector<uint32_t> rod(m.LaAntal + 1);
    std::iota(rod.begin(), rod.end(), 0u);
    // Follows rod to the root, which points to itself, and shortens the path on the way. Two
    // activities are in the same family when their roots are equal.
    auto find = [&](uint32_t a) {
        while (rod[a] != a) a = rod[a] = rod[rod[a]];
        return a;
    };
    for (uint32_t a = 1; a <= m.LaAntal; ++a) {
        const uint32_t kopi = f.la.U32(m.LaTab[a], f.laKopi);
        // kopi_id holds an id, not a record number, and has to go through FindId. A base without a
        // position in the model joins nothing.
        const uint32_t b = kopi ? m.LaPos(f.la.FindId(kopi)) : 0;
        if (b != 0) rod[find(a)] = find(b);
    }
    std::vector<std::vector<uint32_t>> familier(m.LaAntal + 1);
    for (uint32_t a = 1; a <= m.LaAntal; ++a) familier[find(a)].push_back(a);
    for (const std::vector<uint32_t>& fam : familier)
        for (uint32_t j : fam)
            for (uint32_t k : fam)
                if (j != k) m.Familie(j, k) = 1;
}

// Two activities clash when they have a slot in common: one in slots 1 to 2 and one in 2 to 3 meet
// in slot 2. The grid is symmetric, and pairing each activity with itself sets the diagonal that
// MarkerSammenfald tests. Blockings do not count.
void BuildLaSammenfald(TgPlanModel& m)
{
    Tildel(m.LaSammenfald, size_t(m.LaAntal + 1) * (m.LaAntal + 1));
    std::vector<uint32_t> her;
    for (uint32_t s = 1; s <= m.SlotAntal; ++s) {
        her.clear();
        for (uint32_t a = 1; a <= m.LaAntal; ++a)
            if (m.Plac(a, s)) her.push_back(a);
        for (uint32_t i : her)
            for (uint32_t j : her) m.LaSf(i, j) = 1;
    }
}

// Each row blocks the one slot it names, which matches SaveEbFromPlan writing one row per blocked
// slot.
void BuildElevBlokering(TgPlanModel& m)
{
    StFelter& f = StFelter::Get();
    Tildel(m.ElevBlokering, size_t(m.ElevAntal + 1) * (m.SlotAntal + 1));
    for (uint32_t r = 1; r < f.eb.Antal(); ++r) {
        if (!f.eb.Levende(r) || f.eb.U32(r, f.ebTg) != m.TgRec) continue;
        const uint32_t e = m.ElevPos(f.eb.U32(r, f.ebElev)), s = m.SlotPos(f.eb.U32(r, f.ebPp));
        if (e && s) m.ElevBlok(e, s) = 1;
    }
}

// Replays the stored placements through TgPlanAddElev, so grid, clash marks and counters come from
// the same code as later edits. Families, clashes and weights must be ready and the counters
// zeroed.
void BuildPlaceringGrid(TgPlanModel& m)
{
    StFelter& f = StFelter::Get();
    const size_t n = size_t(m.LaAntal + 1) * (m.ElevAntal + 1);
    Tildel(m.PlaceringGrid, n);
    Tildel(m.SammenfaldGrid, n);
    for (uint32_t w = 1; w < f.ev.Antal(); ++w) {
        if (!f.ev.Levende(w) || f.ev.U32(w, f.evTg) != m.TgRec) continue;
        const uint32_t a = f.ev.U32(w, f.evPlac), e = f.ev.U32(w, f.evElev);
        if (m.LaPos(a) == 0 || m.ElevPos(e) == 0) continue;
        const uint8_t p = f.ev.Byte(w, f.evPrio);
        // Priorities other than 1 and 2 are counted as 3, the group for placements without a
        // ranked wish.
        TgPlanAddElev(m, a, e, p == 1 || p == 2 ? p : 3);
    }
}

// Fills the wish grid and the wish counters of the activities. A wish is shown at the activity it
// was converted to but counted at the one first wished for: a first wish for record 5 moved to 8
// marks 8 in the grid, adds 1 to onske_prio_1 of 5 and 1 to reeltflyttet of 8.
void BuildOnskeGrid(TgPlanModel& m)
{
    StFelter& f = StFelter::Get();
    Tildel(m.OnskeGrid, size_t(m.LaAntal + 1) * (m.ElevAntal + 1));
    for (uint32_t a = 1; a <= m.LaAntal; ++a)
        for (int felt : {f.laOnske1, f.laOnske2, f.laReelt}) SaetHvisAndet(f.la, m.LaTab[a], felt, 0);
    auto laeg = [&](bool flyttedeP2) {
        for (uint32_t w = 1; w < f.ev.Antal(); ++w) {
            if (!f.ev.Levende(w) || f.ev.U32(w, f.evTg) != m.TgRec) continue;
            const uint8_t prio = f.ev.Byte(w, f.evPrio);
            if (prio != 1 && prio != 2) continue;
            const uint32_t konv = f.ev.U32(w, f.evKonv), onske = f.ev.U32(w, f.evOnske);
            // Both values are used as la record numbers below, so a row pointing outside the table
            // is cleared instead of being counted.
            if (konv >= f.la.Antal() || onske >= f.la.Antal()) {
                if (!flyttedeP2) ClearRec(w, f.ev.def, f.ev.data);
                continue;
            }
            const bool flyttet = konv != onske;
            if ((prio == 2 && flyttet) != flyttedeP2) continue;
            // A moved wish is set with keep, so it fills empty cells only, while an unmoved one
            // overwrites.
            TgPlanSetOnske(m, konv, f.ev.U32(w, f.evElev), prio, flyttet);
            if (onske != 0) {
                const int felt = prio == 1 ? f.laOnske1 : f.laOnske2;
                f.la.SetU32(onske, felt, f.la.U32(onske, felt) + 1);
            }
            if (flyttet && konv != 0) f.la.SetU32(konv, f.laReelt, f.la.U32(konv, f.laReelt) + 1);
        }
    };
    // Moved second wishes wait for the second pass. If a student's first and second wish were both
    // moved to the same activity, row order could otherwise let the 2 take the cell, and the first
    // wish, set with keep, would leave it there.
    laeg(false);
    laeg(true);
    // Wishes are counted at the base, and its copies take over the figures: 12 first wishes on the
    // base show as 12 on each copy. This has to wait until both passes have finished counting.
    for (uint32_t a = 1; a <= m.LaAntal; ++a) {
        const uint32_t r = m.LaTab[a];
        const uint32_t kopi = f.la.U32(r, f.laKopi);
        if (kopi == 0) continue;
        const uint32_t base = f.la.FindId(kopi);
        if (base == 0) continue;
        for (int felt : {f.laOnske1, f.laOnske2, f.laReelt, f.laOverfoer})
            SaetHvisAndet(f.la, r, felt, f.la.U32(base, felt));
    }
}

// Builds the model from the tables and throws away what m held, so unsaved changes must be saved
// first, as TgPlanRebuild does. The order matters: position tables before grids, ApplyLapRows
// before weights, and families, clashes and weights before the placements. Group 0 or one outside
// the table gives a model without activities, students or slots.
void BygTgPlanModel(TgPlanModel& m, uint32_t tgRec)
{
    StFelter& f = StFelter::Get();
    m = TgPlanModel{};
    m.TgRec = tgRec;
    if (tgRec == 0 || tgRec >= f.tg.Antal()) return;
    // Set before BuildSlotTab, which picks its sort key by it.
    m.Mode = ErUgeMode(tgRec) ? 'U' : 'L';
    BuildElevTab(m);
    EnsureTgSlots(tgRec);
    BuildLaTab(m);
    ClearLaAktPrio(m);
    ClearElevAktPrio(m);
    BuildSlotTab(m);
    ApplyLapRows(m);
    BuildLaPlacering(m);
    SetLaWeights(m);
    SumElevOnsker(m);
    BuildDubletFamilies(m);
    BuildLaSammenfald(m);
    BuildElevBlokering(m);
    BuildPlaceringGrid(m);
    BuildOnskeGrid(m);
    // What the builders placed is the stored state, not a change.
    m.LapAendret = m.EvAendret = m.EbAendret = false;
}

// Saves the old group's changes before its grids are replaced. tgRec is passed by value, so a
// caller may hand in m.TgRec itself to reload the same group.
void TgPlanRebuild(TgPlanModel& m, uint32_t tgRec)
{
    if (m.TgRec != 0) SaveTgPlan(m.TgRec, m);
    BygTgPlanModel(m, tgRec);
}

// Writes back only the parts whose flag is raised, and does nothing if the model holds another
// group than the one asked for. The flags are lowered last because SaveEvFromPlan calls
// TgPlanRemoveElev, which raises EvAendret again.
void SaveTgPlan(uint32_t tgRec, TgPlanModel& m)
{
    StFelter& f = StFelter::Get();
    if (tgRec != m.TgRec || tgRec == 0) return;
    if (m.LapAendret) SaveLapFromPlan(m);
    if (m.EvAendret) SaveEvFromPlan(m);
    if (m.EbAendret) SaveEbFromPlan(m);
    // The save consumed the placements: a second save before the model is built again must
    // not write the emptied grids over what was just saved.
    m.LapAendret = m.EvAendret = m.EbAendret = false;
    StGem(f.tg);
}

// Replaces the group's lap rows with what the grids hold. One row is written per block, at its
// first slot (code 1 or 2), with the length taken from the activity. A block of 3 that was cut to
// 2 slots at the end is therefore saved as 3 and cut again at the next build.
void SaveLapFromPlan(TgPlanModel& m)
{
    StFelter& f = StFelter::Get();
    const uint32_t g = m.TgRec, tgId = f.tg.U32(g, 0);
    for (uint32_t r = 1; r < f.lap.Antal(); ++r)
        if (f.lap.Levende(r) && f.lap.U32(r, f.lapTg) == g) ClearRec(r, f.lap.def, f.lap.data);
    const bool uge = m.Mode != 'L';
    for (uint32_t s = 1; s <= m.SlotAntal; ++s) {
        const uint32_t ppId = f.pp.U32(m.SlotTab[s], 0);
        for (uint32_t a = 1; a <= m.LaAntal; ++a) {
            const uint8_t c = m.Plac(a, s);
            if (c != 1 && c != 2) continue;
            const uint32_t r = m.LaTab[a];
            AddLapRec(tgId, f.la.U32(r, 0), ppId, f.la.U32(r, uge ? f.laUgeDel : f.laLekDel));
        }
    }
    for (uint32_t s = 1; s <= m.SlotAntal; ++s) {
        const uint32_t ppId = f.pp.U32(m.SlotTab[s], 0);
        for (uint32_t a = 1; a <= m.LaAntal; ++a) {
            // An inactive activity's blockings are not written again, so they go with the rows
            // cleared above.
            if (m.LaBlok(a, s) != 1 || f.la.U32(m.LaTab[a], f.laAktiv) == 0) continue;
            const uint32_t r = AddLapRec(tgId, f.la.U32(m.LaTab[a], 0), ppId, 1);
            if (r) f.lap.SetByte(r, f.lapBlok, 1);
        }
    }
    StReorganiser(f.lap);
    StGem(f.lap);
}

// Matches the ev rows to the placement grid in three steps, taking each placement out as a row
// claims it. Rows with a wish go first, rows without one next, and what is left gets new rows. A
// student placed on his wish keeps that one row; placed elsewhere, his wish row gets placement 0
// and a new row holds the placement.
void SaveEvFromPlan(TgPlanModel& m)
{
    StFelter& f = StFelter::Get();
    const uint32_t g = m.TgRec;
    auto prioAf = [&](uint32_t w) {
        const uint8_t p = f.ev.Byte(w, f.evPrio);
        return p == 1 || p == 2 ? int(p) : 3;
    };
    std::vector<uint32_t> andre;
    for (uint32_t w = 1; w < f.ev.Antal(); ++w) {
        if (!f.ev.Levende(w) || f.ev.U32(w, f.evTg) != g) continue;
        const uint32_t onske = f.ev.U32(w, f.evOnske);
        // Rows without a usable wish wait, so that a wish row for the same activity gets the
        // placement first.
        if (onske == 0 || onske >= f.la.Antal()) {
            andre.push_back(w);
            continue;
        }
        const uint32_t konv = f.ev.U32(w, f.evKonv), elev = f.ev.U32(w, f.evElev);
        if (TgPlanPlaceret(m, konv, elev) == 1) {
            SaetHvisAndet(f.ev, w, f.evPlac, konv);
            // Removing the placement keeps a second row from claiming it and the last step from
            // adding it again. It also counts the la and elev counters down, so they are not
            // usable until the next build.
            TgPlanRemoveElev(m, elev, konv, prioAf(w));
        } else {
            SaetHvisAndet(f.ev, w, f.evPlac, 0);
        }
    }
    for (uint32_t w : andre) {
        const uint32_t plac = f.ev.U32(w, f.evPlac), elev = f.ev.U32(w, f.evElev);
        // A row with neither wish nor placement is kept as it is.
        if (plac == 0 || plac >= f.la.Antal()) continue;
        if (TgPlanPlaceret(m, plac, elev) == 1) TgPlanRemoveElev(m, elev, plac, prioAf(w));
        else ClearRec(w, f.ev.def, f.ev.data);
    }
    const uint32_t tgId = f.tg.U32(g, 0);
    // Rows added here are not live until ev is reorganised: the ids are counted on from the
    // first free one.
    uint32_t nyId = NewEvId();
    // Code 1 is tested, not 2, so a student gets a row for the activity he is placed on and none
    // for the rest of its family.
    for (uint32_t a = 1; a <= m.LaAntal; ++a) {
        for (uint32_t e = 1; e <= m.ElevAntal; ++e) {
            if (m.Placering(a, e) != 1) continue;
            const uint32_t la = m.LaTab[a], elev = m.ElevTab[e];
            // The wish grid is filled for whole families, so a student placed on a copy of his
            // wished activity gets that wish's priority; with no wish it is 3.
            const int prio = m.Onske(a, e) ? m.Onske(a, e) : 3;
            char linje[160];
            // The line carries ids, as the table's text form does, and 0 for the wish. Its numbers
            // have at most ten digits each, so it stays well within the buffer.
            std::snprintf(linje, sizeof linje, "%u;%u;%u;0;%d;%u;%u;;", nyId++, tgId, f.elev.U32(elev, 0), prio,
                          f.la.U32(la, f.laFra), f.la.U32(la, f.laTil));
            const uint32_t w = TilfoejTabLinje(f.ev.data, f.ev.def, linje, 'L');
            if (w != 0) {
                // The placement is not part of the line and is set afterwards as a record number.
                f.ev.SetU32(w, f.evPlac, la);
                f.ev.SetByte(w, f.evMvStatus, 7);
            }
        }
    }
    StReorganiser(f.ev);
    StGem(f.ev);
}

// Replaces the group's eb rows: the old ones are cleared and each blocked slot becomes a row of
// length 1, so three blocked slots in a row give three rows.
void SaveEbFromPlan(TgPlanModel& m)
{
    StFelter& f = StFelter::Get();
    const uint32_t g = m.TgRec, tgId = f.tg.U32(g, 0);
    for (uint32_t r = 1; r < f.eb.Antal(); ++r)
        if (f.eb.Levende(r) && f.eb.U32(r, f.ebTg) == g) ClearRec(r, f.eb.def, f.eb.data);
    for (uint32_t s = 1; s <= m.SlotAntal; ++s)
        for (uint32_t e = 1; e <= m.ElevAntal; ++e) {
            if (m.ElevBlok(e, s) != 1) continue;
            char linje[96];
            std::snprintf(linje, sizeof linje, "%u;%u;%u;%u;1", GetFreeRec(f.eb.def, f.eb.data), tgId,
                          f.elev.U32(m.ElevTab[e], 0), f.pp.U32(m.SlotTab[s], 0));
            TilfoejTabLinje(f.eb.data, f.eb.def, linje, 'L');
        }
    StReorganiser(f.eb);
    StGem(f.eb);
}

// Saves pending changes and empties the model. TgRec is then 0, so a second call saves nothing.
void FreeTgPlanModel(TgPlanModel& m)
{
    if (m.TgRec != 0) SaveTgPlan(m.TgRec, m);
    m = TgPlanModel{};
}

// Uses the same filter as BuildLaTab but reads the table directly, so the count can be had without
// building a model.
uint32_t CountTgLa(uint32_t tgRec)
{
    StFelter& f = StFelter::Get();
    const bool skjul = f.tg.Byte(tgRec, f.tgSkjul) == 1;
    uint32_t n = 0;
    for (uint32_t r = 1; r < f.la.Antal(); ++r)
        if (f.la.Levende(r) && f.la.U32(r, f.laTg) == tgRec && (!skjul || f.la.U32(r, f.laAktiv) == 1)) ++n;
    return n;
}

// Counts by the same rule as BuildSlotTab, again without a model.
uint32_t CountTgPp(uint32_t tgRec)
{
    StFelter& f = StFelter::Get();
    uint32_t n = 0;
    for (uint32_t r = 1; r < f.pp.Antal(); ++r) n += f.pp.Levende(r) && f.pp.U32(r, f.ppTg) == tgRec ? 1 : 0;
    return n;
}

// Sums the counters kept in the la record rather than the grid, so the figure holds only while
// placements are changed through the add and remove methods.
uint32_t LaPlacerede(uint32_t laRec)
{
    StFelter& f = StFelter::Get();
    return f.la.U32(laRec, f.laAkt1) + f.la.U32(laRec, f.laAkt2) + f.la.U32(laRec, f.laAkt3);
}

// Grades the filling from 1 to 4. With a minimum of 8 and a maximum of 12, 7 students give 1 (too
// few), 8 to 11 give 2 (room left), 12 gives 3 (full) and 13 gives 4 (too many).
int LaFyldning(uint32_t laRec)
{
    StFelter& f = StFelter::Get();
    const uint32_t n = LaPlacerede(laRec), min = f.la.U32(laRec, f.laMin), max = f.la.U32(laRec, f.laMax);
    if (n < min) return 1;
    if (n < max) return 2;
    return n == max ? 3 : 4;
}

// Takes records, not positions; 0 means no wish, or that one of the two is not in the model.
uint8_t TgPlanOnskePrio(const TgPlanModel& m, uint32_t laRec, uint32_t elevRec)
{
    const uint32_t a = m.LaPos(laRec), e = m.ElevPos(elevRec);
    return a && e ? m.Onske(a, e) : 0;
}

// 1 means placed on this very activity, 2 placed on another of its family, 0 neither.
uint8_t TgPlanPlaceret(const TgPlanModel& m, uint32_t laRec, uint32_t elevRec)
{
    const uint32_t a = m.LaPos(laRec), e = m.ElevPos(elevRec);
    return a && e ? m.Placering(a, e) : 0;
}

// Returns the codes set by MarkerSammenfald: 1, 2 or 4, and 0 when nothing clashes.
uint8_t TgPlanOptaget(const TgPlanModel& m, uint32_t laRec, uint32_t elevRec)
{
    const uint32_t a = m.LaPos(laRec), e = m.ElevPos(elevRec);
    return a && e ? m.Sammenfald(a, e) : 0;
}

// Tells what fills a student's slot: 4 for a blocking, 1 to 3 for the priority of the placement
// there, 0 for free or unknown. A blocking is tested first and hides a placement in the same slot;
// laPos then stays 0. If two placements overlap, the activity with the lowest position is
// reported. laPos may be null.
int ElevSlotState(const TgPlanModel& m, uint32_t slot, uint32_t elevRec, uint32_t* laPos)
{
    const uint32_t e = m.ElevPos(elevRec);
    if (laPos) *laPos = 0;
    if (e == 0 || slot == 0 || slot > m.SlotAntal) return 0;
    if (m.ElevBlok(e, slot)) return 4;
    for (uint32_t a = 1; a <= m.LaAntal; ++a) {
        if (m.Placering(a, e) != 1 || m.Plac(a, slot) == 0) continue;
        if (laPos) *laPos = a;
        return m.Onske(a, e) ? m.Onske(a, e) : 3;
    }
    return 0;
}

// Finds the family member the student is placed on and returns its record, or 0. The activity
// asked about is not considered, because the family diagonal is 0.
uint32_t TgPlanFamiliePlacering(const TgPlanModel& m, uint32_t laRec, uint32_t elevRec)
{
    const uint32_t a = m.LaPos(laRec), e = m.ElevPos(elevRec);
    if (a == 0 || e == 0) return 0;
    for (uint32_t b = 1; b <= m.LaAntal; ++b)
        if (m.Familie(a, b) && m.Placering(b, e) == 1) return m.LaTab[b];
    return 0;
}

// Counts block starts, so the slot codes 2, 3, 4, 0, 1 make 2 blocks. Takes a position, not a
// record.
uint32_t LaBlokAntal(const TgPlanModel& m, uint32_t a)
{
    uint32_t n = 0;
    for (uint32_t s = 1; s <= m.SlotAntal; ++s) n += m.Plac(a, s) == 1 || m.Plac(a, s) == 2 ? 1 : 0;
    return n;
}

// Measures the first block only: start code 2 in slot 2 and end code 4 in slot 4 give 4 - 2 + 1 =
// 3. Returns 0 if the activity has no block.
uint32_t LaBlokLaengde(const TgPlanModel& m, uint32_t a)
{
    for (uint32_t s = 1; s <= m.SlotAntal; ++s) {
        if (m.Plac(a, s) == 1) return 1;
        if (m.Plac(a, s) == 2) {
            uint32_t k = s;
            while (k < m.SlotAntal && m.Plac(a, k) != 4) ++k;
            return k - s + 1;
        }
    }
    return 0;
}

// Lists the family of each position in the form TgPlanAddElevPos takes, so a caller that places
// many students can scan the family grid once. Entry 0 is empty.
std::vector<std::vector<uint32_t>> LaFamilier(const TgPlanModel& m)
{
    std::vector<std::vector<uint32_t>> v(m.LaAntal + 1);
    for (uint32_t a = 1; a <= m.LaAntal; ++a)
        for (uint32_t b = 1; b <= m.LaAntal; ++b)
            if (b != a && m.Familie(a, b)) v[a].push_back(b);
    return v;
}

// Places a student by positions, which must be valid. It does not test for an earlier placement: a
// second call would count him twice, and a family member he is already on would turn from 1 to 2
// with its counters unchanged, so remove him first. With marker false the clash grid is left as it
// was.
void TgPlanAddElevPos(TgPlanModel& m, uint32_t a, uint32_t e, int p, const std::vector<uint32_t>& familie, bool marker)
{
    StFelter& f = StFelter::Get();
    if (p < 1 || p > 3) p = 3;
    m.Placering(a, e) = 1;
    for (uint32_t b : familie) m.Placering(b, e) = 2;
    if (marker) MarkerSammenfald(m, a, e);
    const uint32_t laRec = m.LaTab[a], elevRec = m.ElevTab[e];
    const int laFelt = AktFelt(f, false, p), elevFelt = AktFelt(f, true, p);
    // The activity counts heads while the student counts load: a first-priority placement of
    // weight 4 adds 1 to the activity's akt_prio_1 and 4 to the student's.
    f.la.SetU32(laRec, laFelt, f.la.U32(laRec, laFelt) + 1);
    f.elev.SetU32(elevRec, elevFelt, f.elev.U32(elevRec, elevFelt) + m.LaVaegt[a]);
    m.EvAendret = true;
}

// The same for records: unknown ones are ignored, the family is looked up and the clashes are
// marked.
void TgPlanAddElev(TgPlanModel& m, uint32_t laRec, uint32_t elevRec, int p)
{
    const uint32_t a = m.LaPos(laRec), e = m.ElevPos(elevRec);
    if (a == 0 || e == 0) return;
    std::vector<uint32_t> familie;
    for (uint32_t b = 1; b <= m.LaAntal; ++b)
        if (b != a && m.Familie(a, b)) familie.push_back(b);
    TgPlanAddElevPos(m, a, e, p, familie, true);
}

// Undoes TgPlanAddElev. p must be the priority used when the student was placed, or the wrong
// counters go down; the method does not test that he was placed at all.
void TgPlanRemoveElev(TgPlanModel& m, uint32_t elevRec, uint32_t laRec, int p)
{
    StFelter& f = StFelter::Get();
    const uint32_t a = m.LaPos(laRec), e = m.ElevPos(elevRec);
    if (a == 0 || e == 0) return;
    if (p < 1 || p > 3) p = 3;
    const int laFelt = AktFelt(f, false, p), elevFelt = AktFelt(f, true, p);
    const uint32_t laN = f.la.U32(laRec, laFelt), elevN = f.elev.U32(elevRec, elevFelt);
    // The counters are unsigned, so they stop at 0 instead of wrapping round to a huge number.
    f.la.SetU32(laRec, laFelt, laN > 0 ? laN - 1 : 0);
    f.elev.SetU32(elevRec, elevFelt, elevN > m.LaVaegt[a] ? elevN - m.LaVaegt[a] : 0);
    m.Placering(a, e) = 0;
    for (uint32_t b = 1; b <= m.LaAntal; ++b)
        if (m.Familie(a, b)) m.Placering(b, e) = 0;
    // A clash mark may come from several placements, so the student's whole column is cleared and
    // marked again from those he still has.
    for (uint32_t c = 1; c <= m.LaAntal; ++c) m.Sammenfald(c, e) = 0;
    for (uint32_t c = 1; c <= m.LaAntal; ++c)
        if (m.Placering(c, e) == 1) MarkerSammenfald(m, c, e);
    m.EvAendret = true;
}

// Takes off the students placed on this very activity; those with code 2 are placed on another
// member of the family and stay there.
void TgPlanRemoveAllElever(TgPlanModel& m, uint32_t laRec)
{
    const uint32_t a = m.LaPos(laRec);
    if (a == 0) return;
    for (uint32_t e = 1; e <= m.ElevAntal; ++e)
        if (m.Placering(a, e) == 1) TgPlanRemoveElev(m, m.ElevTab[e], laRec, m.Onske(a, e) ? m.Onske(a, e) : 3);
}

// Sets a wish for the activity and its whole family, so copies show the same wish as their base.
// With keep, cells that already hold a priority are left alone; without it p overwrites, and 0
// clears the wish. Record 0 has no position and is ignored.
void TgPlanSetOnske(TgPlanModel& m, uint32_t laRec, uint32_t elevRec, uint8_t p, bool keep)
{
    const uint32_t a = m.LaPos(laRec), e = m.ElevPos(elevRec);
    if (a == 0 || e == 0) return;
    for (uint32_t b = 1; b <= m.LaAntal; ++b)
        if ((b == a || m.Familie(a, b)) && (!keep || m.Onske(b, e) == 0)) m.Onske(b, e) = p;
}
