/*
 * Gives the plan grid its working rules: which activities, employments and periods belong to a
 * plan group, how many weekdays a row can use in a week, what is folded, and which weeks of a
 * spread keep their value. Nearly all of it reads the record tables afresh on each call, or the
 * loaded Plan, whose rows, columns and lists are counted from 1 with 0 meaning none. Changes go
 * straight into the record image and are followed by MarkRecDirty. Where a state exists both in
 * the Plan and in a record, as folding does, both are updated together. Cursor positions lead to a
 * row through two tables, StyrY.ObjTab and then Ens.ObjTab.
 */
#include "planning/planutil.h"

#include <algorithm>
#include <cstring>

#include "kit/celltext.h"
#include "kit/grid.h"
#include "planning/planmodel.h"
#include "planning/plansums.h"
#include "platform/services.h"
#include "store/calcfields_rows.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/changes.h"
#include "store/felter.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/predicates.h"
#include "store/recfields.h"
#include "store/services_exchange.h"
#include "store/services_planning.h"
#include "store/sort.h"
#include "store/tablehandles.h"
#include "timetable/periodetjek.h"

namespace {

using calc::fAktiNavn;
using calc::fAktiFra;
using calc::fAktiTil;
using calc::fAktiType;
const Felt fAktiAflyst{&gTabDef_akti, "Aflyst"};
const Felt fAktiSlettetVoka{&gTabDef_akti, "Slettet_i_VOKA"};
using felt::fAktiSkka;
using calc::fAnfoFra;
using calc::fAnfoTil;
using calc::fSkphAkti;
using felt::fSkphSkfa;

// The record image of a plan table as its packed struct (a copy), when the record is there.
template <class Rec>
bool Laes(const Tabel& t, uint32_t n, Rec* ud)
{
    // When there is no record the target is left unwritten, so a caller must test the result
    // before it reads the struct.
    const uint8_t* p = RecFra1(t, n);
    if (!p) return false;
    std::memcpy(ud, p, sizeof(Rec));
    return true;
}

// Points into the table itself, unlike Laes, which copies. Whoever writes through it must call
// MarkRecDirty afterwards. Number 0 gives null.
template <class Rec>
Rec* Skriv(const Tabel& t, uint32_t n)
{
    return n ? reinterpret_cast<Rec*>(RecOfW(t, n)) : nullptr;
}

// Both ends are inclusive: 20240801..20240831 and 20240831..20240930 overlap on the one shared
// day. The same test would serve for weeks.
bool Overlap(uint32_t fra1, uint32_t til1, uint32_t fra2, uint32_t til2) { return fra1 <= til2 && til1 >= fra2; }

// Decimal status values of the activity and employment tables. The plan tables keep status bits
// instead and are tested with PlanStatusLive, so the two tests cannot replace each other.
bool LiveStatus(uint8_t s) { return s >= 10 && s <= 29; }

// Day 1 is bit 0 and day 5 is bit 4 (value 16).
uint32_t Bit(int dag) { return 1u << (dag - 1); }

// Mask of the weekdays of the week outside fra..til.
uint32_t Udenfor(uint32_t uge, uint32_t fra, uint32_t til)
{
    // Both range ends count as inside. If fra is the date of day 3 and til lies after the week,
    // days 1 and 2 are set and the mask is 1 + 2 = 3.
    uint32_t maske = 0;
    for (int d = 1; d <= 5; ++d) {
        const uint32_t dato = WeekDayToDate(uge, d);
        if (dato < fra || dato > til) maske |= Bit(d);
    }
    return maske;
}

// Each round clears the lowest set bit, so the loop runs once per set bit: 10011 becomes 10010,
// then 10000, then 0, giving 3.
int Bits(uint32_t m)
{
    int n = 0;
    for (; m; m &= m - 1) ++n;
    return n;
}

// A link record has one side for an activity and one for an employment. 'K' picks the activity and
// every other letter the employment; the callers here use 'M' for that.
uint32_t Slot(const FfpgrelRec& r, char kind) { return kind == 'K' ? r.akti_id : r.anfo_id; }
void SetSlot(FfpgrelRec& r, char kind, uint32_t v)
{
    if (kind == 'K') r.akti_id = v;
    else r.anfo_id = v;
}

}  // namespace

// ---- Plan records ---------------------------------------------------------------------------

uint32_t DeleteTabRecord(uint32_t rec, const TabDef* def, TabData* data)
{
    // Returns the record number while the record still exists in some form, and 0 when it was
    // cleared or could not be reached.
    if (!def || !data || rec == 0 || rec >= data->wRecCnt) return 0;
    uint8_t* p = GetRec(data, rec, def);
    if (!p) return 0;
    uint8_t& status = p[def->Felt[def->iStatus].Offset];
    if (status & 0x10) return rec;   // in the export file (status 30 too)
    // The id field is spelled either way in the tables; a table with neither spelling is treated
    // as having id 0.
    const int idFelt = FindFieldByName(def, "Id") >= 0 ? FindFieldByName(def, "Id") : FindFieldByName(def, "id");
    const uint32_t id = idFelt >= 0 ? RdU32(p + def->Felt[idFelt].Offset) : 0;
    // Such a record is kept and only marked: 0x20 becomes 0x68. This test must come before the
    // 0x40 one below, because a record with both 0x20 and 0x40 would otherwise be cleared and its
    // deletion mark lost.
    if ((status & 0x20) || (status == 0 && int32_t(id) > 0)) {
        status = uint8_t(status | 0x48);
        MarkRecDirty(rec, def, data);
        return rec;
    }
    // A record with 0x40 but without 0x20, or one that has no id, leaves nothing behind to mark,
    // so its place is emptied at once.
    if ((status & 0x40) || id == 0) {
        ClearRec(rec, def, data);
        return 0;
    }
    MarkRecDirty(rec, def, data);
    return rec;
}

void MarkInsStatusChanged()
{
    // Only the step from 0 to 1 calls the display hook; later changes return here until something
    // sets the counter back to 0. The hook is optional.
    if (gAendringTal.PlanAendr != 0) return;
    gAendringTal.PlanAendr = 1;
    if (const auto vist = Services<ExchangeServices>().AendringerVist) vist();
}

// ---- Plan-group memberships -----------------------------------------------------------------

uint32_t FindFfpgrel(uint32_t plangruppe, uint32_t objekt, char kind)
{
    // Group 0 matches a link in any group. Links of every owner count, and the lowest record
    // number wins. Asking for object 0 finds a live link whose side of this kind is empty.
    const uint32_t n = RecAntal(kFfpgrel);
    for (uint32_t r = 1; r < n; ++r) {
        FfpgrelRec rel;
        if (!Laes(kFfpgrel, r, &rel) || !PlanStatusLive(rel.Status)) continue;
        if (plangruppe != 0 && rel.Plangruppe_id != plangruppe) continue;
        if (Slot(rel, kind) == objekt) return r;
    }
    return 0;
}

// Answers in one pass over the links what FindFfpgrel with 'M' answers for a single employment,
// using the same live and group 0 rules. The result is indexed by employment record number; links
// without an employment set entry 0, which stands for no employment.
std::vector<char> PlanGruppeAnfoLinks(uint32_t plangruppe)
{
    std::vector<char> v(RecAntal(kAnfo) + 1, 0);
    const uint32_t n = RecAntal(kFfpgrel);
    for (uint32_t r = 1; r < n; ++r) {
        FfpgrelRec rel;
        if (!Laes(kFfpgrel, r, &rel) || !PlanStatusLive(rel.Status)) continue;
        if (plangruppe != 0 && rel.Plangruppe_id != plangruppe) continue;
        if (rel.anfo_id < v.size()) v[rel.anfo_id] = 1;
    }
    return v;
}

// Looks for a link of this installation that can be taken over instead of using a new record. The
// first pass wants a deleted link of exactly this pair, the second a live link of the group with
// this side empty. A deleted match therefore wins even when a half-empty link has a lower record
// number.
uint32_t FindReusableFfpgrel(uint32_t plangruppe, uint32_t objekt, char kind)
{
    const uint32_t n = RecAntal(kFfpgrel);
    const uint8_t ejer = uint8_t(gInsNr);
    for (uint32_t r = 1; r < n; ++r) {
        FfpgrelRec rel;
        if (!Laes(kFfpgrel, r, &rel) || rel.Status == 0 || rel.Ejer != ejer) continue;
        // Both bits of each pattern must be set: 0x48 is deleted and may be reused, while 0x58
        // also matches 0x50 and is passed over.
        const bool slettet = (rel.Status & 0x48) == 0x48;
        const bool sendt = (rel.Status & 0x50) == 0x50;
        if (slettet && !sendt && rel.Plangruppe_id == plangruppe && Slot(rel, kind) == objekt) return r;
    }
    // One record can carry an activity and an employment of the same group, so a link that has
    // only the other side filled takes this object as well.
    for (uint32_t r = 1; r < n; ++r) {
        FfpgrelRec rel;
        if (!Laes(kFfpgrel, r, &rel) || rel.Ejer != ejer || !PlanStatusLive(rel.Status)) continue;
        if ((rel.Status & 0x50) == 0x50) continue;
        if (rel.Plangruppe_id == plangruppe && Slot(rel, kind) == 0) return r;
    }
    return 0;
}

uint32_t AddFfpgrel(uint32_t plangruppe, uint32_t objekt, char kind)
{
    // 0 marks an empty side, so a link to object 0 would look the same as no link.
    if (objekt == 0) return 0;
    uint32_t r = FindReusableFfpgrel(plangruppe, objekt, kind);
    if (r == 0) r = NewRec(kFfpgrel.data, kFfpgrel.def);
    if (r == 0) return 0;
    // A record just taken has status 0 still: read it as it stands.
    auto* rel = reinterpret_cast<FfpgrelRec*>(GetRec(kFfpgrel.data, r, kFfpgrel.def));
    if (!rel) return 0;
    // Only this kind's side is written; a live link taken over for its empty side keeps the object
    // on the other one.
    SetSlot(*rel, kind, objekt);
    rel->Plangruppe_id = plangruppe;
    rel->Ejer = uint8_t(gInsNr);
    // Assigned rather than added with OR, so that the 0x08 of a revived link goes away: 0x48
    // becomes 0x40.
    rel->Status = 0x40;
    MarkRecDirty(r, kFfpgrel.def, kFfpgrel.data);
    return r;
}

// A link that also names the other kind of object loses only this kind's side; a link of this
// kind alone is deleted.
static void UnlinkFfpgrelRow(uint32_t r, FfpgrelRec& rel, char kind)
{
    const uint32_t andet = kind == 'K' ? rel.anfo_id : rel.akti_id;
    if (andet != 0) {
        SetSlot(rel, kind, 0);
        // The other status bits stay, since the record lives on for its other side.
        rel.Status = uint8_t(rel.Status | 0x40);
        MarkRecDirty(r, kFfpgrel.def, kFfpgrel.data);
    } else {
        DeleteTabRecord(r, kFfpgrel.def, kFfpgrel.data);
    }
}

bool DeleteFfpgrel(uint32_t plangruppe, uint32_t objekt, char kind)
{
    bool fundet = false;
    const uint32_t n = RecAntal(kFfpgrel);
    // Goes on after a match, because the same pair can be linked by more than one record. Links of
    // other installations are skipped, so true means that at least one own link was changed.
    for (uint32_t r = 1; r < n; ++r) {
        FfpgrelRec* rel = Skriv<FfpgrelRec>(kFfpgrel, r);
        if (!rel || rel->Ejer != uint8_t(gInsNr) || !PlanStatusLive(rel->Status)) continue;
        if (rel->Plangruppe_id != plangruppe || Slot(*rel, kind) != objekt) continue;
        fundet = true;
        UnlinkFfpgrelRow(r, *rel, kind);
    }
    return fundet;
}

uint32_t EnsureAnfoInPlanGruppe(uint32_t anfo, uint32_t plangruppe)
{
    // A live link of any owner is enough here; a link of our own is added only when there is none
    // at all. The result is 0 only when adding failed.
    const uint32_t r = FindFfpgrel(plangruppe, anfo, 'M');
    return r ? r : AddFfpgrel(plangruppe, anfo, 'M');
}

void UnlinkFromPlanGruppe(char kind, uint32_t plangruppe, uint32_t objekt)
{
    if (FindFfpgrel(plangruppe, objekt, kind)) DeleteFfpgrel(plangruppe, objekt, kind);
}

void UnlinkAllFromPlanGruppe(char kind, const std::vector<std::pair<uint32_t, uint32_t>>& par)
{
    if (par.empty()) return;
    // What DeleteFfpgrel does to each own live link of a pair; a link of another installation
    // is never changed, so no search for one is needed.
    const uint32_t n = RecAntal(kFfpgrel);
    for (uint32_t r = 1; r < n; ++r) {
        FfpgrelRec* rel = Skriv<FfpgrelRec>(kFfpgrel, r);
        if (!rel || rel->Ejer != uint8_t(gInsNr) || !PlanStatusLive(rel->Status)) continue;
        // The binary search needs par sorted ascending by group and then object; in an unsorted
        // list some pairs would be missed and their links would stay.
        if (!std::binary_search(par.begin(), par.end(), std::make_pair(uint32_t(rel->Plangruppe_id), Slot(*rel, kind))))
            continue;
        UnlinkFfpgrelRow(r, *rel, kind);
    }
}

// ---- Validity and period tests --------------------------------------------------------------

bool IsChosenPlanGruppe(const Plan* plan, uint32_t plangruppe)
{
    // The chosen groups stand at 1..count, so the upper bound is included.
    if (!plan || !plan->StyrZ.ObjTab) return false;
    for (uint32_t i = 1; i <= plan->StyrZ.count; ++i)
        if (plan->StyrZ.ObjTab[i] == plangruppe) return true;
    return false;
}

// Looks at the dates alone. Status, archive and cancellation are left to AktiValidInPeriode and
// IsAktiPlanable.
bool AktiOverlapsRange(uint32_t akti, uint32_t fra, uint32_t til)
{
    const uint8_t* a = RecFra1(kAkti, akti);
    return a && Overlap(GetU32(a, fAktiFra), GetU32(a, fAktiTil), fra, til);
}

// The range is the plan group's own from and to dates, not the plan's. A missing group or
// employment gives false.
bool AnfoInPlanGruppePeriode(uint32_t anfo, uint32_t plangruppe)
{
    FfpgRec g;
    const uint8_t* a = RecFra1(kAnfo, anfo);
    return a && Laes(kFfpg, plangruppe, &g) && Overlap(GetU32(a, fAnfoFra), GetU32(a, fAnfoTil), g.Fradato, g.Tildato);
}

// Adds a live status and the archive test to the date overlap; AnfoValidInPeriode applies the same
// three conditions to employments.
bool AktiValidInPeriode(uint32_t akti, uint32_t fra, uint32_t til)
{
    const uint8_t* a = RecFra1(kAkti, akti);
    return a && LiveStatus(RecStatusOf(kAkti, a)) && !IsAktiArkiv(akti) &&
           Overlap(GetU32(a, fAktiFra), GetU32(a, fAktiTil), fra, til);
}

bool AnfoValidInPeriode(uint32_t anfo, uint32_t fra, uint32_t til)
{
    const uint8_t* a = RecFra1(kAnfo, anfo);
    return a && LiveStatus(RecStatusOf(kAnfo, a)) && !IsAnfoArkiv(anfo) &&
           Overlap(GetU32(a, fAnfoFra), GetU32(a, fAnfoTil), fra, til);
}

// Needs exactly 'N' in the one field and 0 in the other, so a blank field makes the activity
// unplannable.
bool IsAktiPlanable(uint32_t akti)
{
    const uint8_t* a = RecFra1(kAkti, akti);
    return a && GetChar(a, fAktiAflyst) == 'N' && GetU8(a, fAktiSlettetVoka) == 0;
}

bool AktiBelongsToPlanGruppe(uint32_t akti, uint32_t plangruppe)
{
    return AktiInPlanGruppePeriode(plangruppe, akti) && IsAktiPlanable(akti) && FindFfpgrel(plangruppe, akti, 'K');
}

// The order of the arguments is til, akti, fra, plangruppe. All are uint32_t, so swapped arguments
// compile without a warning. Other activity types than HOLD are turned down even when they are
// linked.
bool IsPlanHoldAkti(uint32_t til, uint32_t akti, uint32_t fra, uint32_t plangruppe)
{
    if (!AktiValidInPeriode(akti, fra, til)) return false;
    const uint8_t* a = RecFra1(kAkti, akti);
    return GetText(a, fAktiType) == "HOLD" && FindFfpgrel(plangruppe, akti, 'K') && IsAktiPlanable(akti);
}

// Here til comes first as well, but fra follows directly, unlike in IsPlanHoldAkti.
bool IsPlanAnfo(uint32_t til, uint32_t fra, uint32_t anfo, uint32_t plangruppe)
{
    return AnfoValidInPeriode(anfo, fra, til) && FindFfpgrel(plangruppe, anfo, 'M');
}

bool PpBelongsToPlanGruppe(uint32_t plangruppe, uint32_t ffpp)
{
    FfpgRec g;
    FfppRec p;
    if (!Laes(kFfpg, plangruppe, &g) || !Laes(kFfpp, ffpp, &p)) return false;
    if (p.ffpg_id != plangruppe || (p.Status & 0x08)) return false;
    // Periods count whole weeks while group dates may fall inside a week. With a group starting on
    // day 3 of a week, a period starting that same week is accepted, because day 7 of it is not
    // before the start. A period starting a week earlier is refused, so overlap alone is not
    // enough.
    return WeekDayToDate(p.Frauge, 7) >= g.Fradato && WeekDayToDate(p.Tiluge, 1) <= g.Tildato;
}

uint32_t PpWeekCount(uint32_t ffpp)
{
    FfppRec p;
    if (!Laes(kFfpp, ffpp, &p)) return 0;
    // The period is first cut to gFraUge..gTilUge, so weeks outside those bounds are not counted.
    // WeeksBetween gets the later week first.
    return WeeksBetween(std::min(p.Tiluge, gTilUge), std::max(p.Frauge, gFraUge));
}

uint32_t CountPlanGruppePerioder(uint32_t plangruppe)
{
    uint32_t antal = 0;
    const uint32_t n = RecAntal(kFfpp);
    for (uint32_t r = 1; r < n; ++r)
        if (PpBelongsToPlanGruppe(plangruppe, r)) ++antal;
    return antal;
}

bool PlanCelleAaben(uint32_t planStatus)
{
    // A cell with no status at all is open. Otherwise one of the three bits is enough, whatever
    // other bits are set.
    return planStatus == 0 || (planStatus & (kCelTastet | kCelFraHelePlan | kCelFraPeriode)) != 0;
}

// ---- Lookups --------------------------------------------------------------------------------

uint32_t FindPlanRowAkti(const Plan* plan, uint32_t plangruppe, uint32_t akti)
{
    // Walks the rows in the order of Ens.ObjTab but returns the row index, not the position. When
    // several rows hold the activity, the first in that order is returned, which need not be the
    // lowest index.
    if (!plan || !plan->GrundTab || !plan->Ens.ObjTab) return 0;
    for (uint32_t p = 1; p <= plan->Ens.ObjTabAntal; ++p) {
        const uint32_t i = plan->Ens.ObjTab[p];
        const PlanRaekke& r = plan->GrundTab[i];
        if (plan->ObjTypeTab[i] != kRaekkeRyddet && r.ffpg_id == plangruppe && r.Aktivitet == akti) return i;
    }
    return 0;
}

uint32_t FindPlanSkfaRow(const Plan* plan, uint32_t plangruppe, uint32_t akti, uint32_t skfa)
{
    // Walks the row indices directly, unlike FindPlanRowAkti. Only the row with Dublet 0 matches;
    // its numbered duplicates are passed over.
    if (!plan || !plan->GrundTab) return 0;
    for (uint32_t i = 1; i <= plan->Ens.ObjTabAntal; ++i) {
        const PlanRaekke& r = plan->GrundTab[i];
        if (plan->ObjTypeTab[i] != kRaekkeRyddet && r.ffpg_id == plangruppe && r.Aktivitet == akti &&
            r.Skolefag == skfa && r.Dublet == 0)
            return i;
    }
    return 0;
}

uint32_t FindSkph(uint32_t akti, uint32_t skfa)
{
    const uint32_t n = RecAntal(kSkph);
    for (uint32_t r = 1; r < n; ++r) {
        const uint8_t* p = RecFra1(kSkph, r);
        if (p && GetU32(p, fSkphAkti) == akti && GetU32(p, fSkphSkfa) == skfa) return r;
    }
    return 0;
}

uint32_t MarkPlanSkphOfAkti(Plan* plan, uint32_t akti)
{
    if (!plan || !plan->PlanSkphTab) return 0;
    uint32_t antal = 0;
    // PlanSkphTab is indexed by record number and has SkphAntal entries. The smaller count keeps a
    // record beyond the array's size from being written outside it.
    const uint32_t n = std::min(RecAntal(kSkph), plan->SkphAntal);
    for (uint32_t r = 1; r < n; ++r) {
        const uint8_t* p = RecFra1(kSkph, r);
        if (!p || GetU32(p, fSkphAkti) != akti) continue;
        PlanSkphPost& s = plan->PlanSkphTab[r];
        s.Brugt = 1;
        s.Akti = akti;
        s.Skfa = GetU32(p, fSkphSkfa);
        ++antal;
    }
    return antal;
}

uint32_t NextPlanDublet(const Plan* plan, uint32_t plangruppe, uint32_t akti, uint32_t skfa)
{
    // One above the highest number in use, so a gap is not filled: 0, 1 and 3 give 4. With only
    // the row numbered 0, or with no row at all, the answer is 1.
    uint32_t hoejst = 0;
    if (plan && plan->GrundTab)
        for (uint32_t i = 1; i <= plan->Ens.ObjTabAntal; ++i) {
            const PlanRaekke& r = plan->GrundTab[i];
            if (plan->ObjTypeTab[i] != kRaekkeRyddet && r.ffpg_id == plangruppe && r.Aktivitet == akti &&
                r.Skolefag == skfa)
                hoejst = std::max<uint32_t>(hoejst, r.Dublet);
        }
    return hoejst + 1;
}

void RenumberPlanDublets(Plan* plan, uint32_t plangruppe, uint32_t fjernet, uint32_t akti, uint32_t skfa)
{
    if (!plan || !plan->GrundTab) return;
    // Closes the gap a removed duplicate leaves: with 2 removed, 0, 1, 3, 4 become 0, 1, 2, 3.
    // Call it once per removed duplicate, as each call lowers the higher numbers by one.
    for (uint32_t i = 1; i <= plan->Ens.ObjTabAntal; ++i) {
        PlanRaekke& r = plan->GrundTab[i];
        if (plan->ObjTypeTab[i] != kRaekkeRyddet && r.ffpg_id == plangruppe && r.Aktivitet == akti &&
            r.Skolefag == skfa && r.Dublet > fjernet)
            --r.Dublet;
    }
}

uint32_t PlanRowObject(const Plan* plan, uint32_t row)
{
    if (!plan || !plan->GrundTab || row == 0 || row > plan->Ens.ObjTabAntal) return 0;
    const PlanRaekke& r = plan->GrundTab[row];
    // A row of another installation answers as the own row it stands for; a posted row as an
    // hours row (both carry their employment in Medarbejder1).
    switch (plan->ObjTypeTab[row]) {
    // For these types the answer depends on the view: in 'M' it is an employment number, in the
    // others an activity number. The caller must look in the matching table.
    case kRaekkeAktiHoved:
    case kRaekkeFag:
    case kRaekkeOevrigHoved:
    case kRaekkeFremmedAktiHoved:
    case kRaekkeFremmedFag:
    case kRaekkeFremmedOevrigHoved: return plan->View == 'M' ? r.Medarbejder1 : r.Aktivitet;
    case kRaekkeAnfoHoved:
    case kRaekkeFremmedAnfoHoved:
    case kRaekkeTimer:
    case kRaekkeVippet:
    case kRaekkeFremmedTimer:
    case kRaekkeSkema: return r.Medarbejder1;
    default: return 0;
    }
}

uint32_t CurrentPlanRowObject(const Plan* plan)
{
    if (!plan || !plan->StyrY.ObjTab || !plan->Ens.ObjTab) return 0;
    // Two steps lead from the cursor to the row: with current 3, StyrY.ObjTab[3] = 7 and
    // Ens.ObjTab[7] = 12, the row is 12. Both steps are checked, as an empty or shortened list can
    // leave the position out of range.
    const uint32_t pos = plan->StyrY.current;
    if (pos == 0 || pos > plan->StyrY.count) return 0;
    const uint32_t objPos = plan->StyrY.ObjTab[pos];
    if (objPos == 0 || objPos > plan->Ens.ObjTabAntal) return 0;
    return PlanRowObject(plan, plan->Ens.ObjTab[objPos]);
}

// ---- Weekday masks and counts ---------------------------------------------------------------

uint32_t AnfoClosedWeekdays(uint32_t anfo, uint32_t uge)
{
    // A missing record closes no days, so the count built on this mask is 5 and not 0.
    const uint8_t* a = RecFra1(kAnfo, anfo);
    return a ? Udenfor(uge, GetU32(a, fAnfoFra), GetU32(a, fAnfoTil)) : 0;
}

uint32_t AktiClosedWeekdays(uint32_t akti, uint32_t uge)
{
    const uint8_t* a = RecFra1(kAkti, akti);
    return a ? Udenfor(uge, GetU32(a, fAktiFra), GetU32(a, fAktiTil)) : 0;
}

uint32_t PlanClosedWeekdays(uint32_t uge) { return Udenfor(uge, gFraDato, gTilDato); }

// Days 1 and 2 outside the employment give mask 3, two bits, and so 3 weekdays.
int AnfoWeekdayCount(uint32_t anfo, uint32_t uge) { return 5 - Bits(AnfoClosedWeekdays(anfo, uge)); }
int AktiWeekdayCount(uint32_t akti, uint32_t uge) { return 5 - Bits(AktiClosedWeekdays(akti, uge)); }
int PlanWeekdayCount(uint32_t uge) { return 5 - Bits(PlanClosedWeekdays(uge)); }

uint32_t AktiCalendarClosedWeekdays(uint32_t akti, uint32_t uge)
{
    // A missing activity is treated like one without a school calendar: only the generally closed
    // days are set.
    const uint8_t* a = RecFra1(kAkti, akti);
    const uint32_t skka = a ? GetU32(a, fAktiSkka) : 0;
    uint32_t maske = 0;
    for (int d = 1; d <= 5; ++d) {
        const uint32_t dato = WeekDayToDate(uge, d);
        // An activity without a school calendar keeps every day of the calendar open.
        if ((skka != 0 && DagMarkeret(dato, skka) == 0) || IsClosedDay(dato)) maske |= Bit(d);
    }
    return maske;
}

int AktiCalendarClosedCount(uint32_t akti, uint32_t uge) { return Bits(AktiCalendarClosedWeekdays(akti, uge)); }

// Tells how much of the week a row can use. Subject rows get a number of days, hours rows just 0
// or 1, and other types a full 5, so results of different types should not be compared. The
// spreading sums below only ask whether it is above 0.
int PlanRowWeekdayCount(uint32_t type, uint32_t uge, uint32_t anfo, uint32_t akti)
{
    if (type == kRaekkeFag) {
        // Takes the smallest of the counts, not the days they have in common: a calendar that
        // closes one day gives 4, an activity starting on day 3 gives 3, and the result is 3.
        // Employment 0 sets no limit.
        int n = std::min(5 - AktiCalendarClosedCount(akti, uge), AktiWeekdayCount(akti, uge));
        if (anfo) n = std::min(n, AnfoWeekdayCount(anfo, uge));
        return n;
    }
    if (type == kRaekkeTimer) {
        // Day 3 decides for the whole week: an activity that starts on day 4 gives 0 for that
        // week, one that starts on day 3 gives 1. A missing activity, or a missing record for a
        // given employment, also gives 0.
        const uint32_t onsdag = WeekDayToDate(uge, 3);
        const uint8_t* a = RecFra1(kAkti, akti);
        if (!a || onsdag < GetU32(a, fAktiFra) || onsdag > GetU32(a, fAktiTil)) return 0;
        if (anfo) {
            const uint8_t* e = RecFra1(kAnfo, anfo);
            if (!e || onsdag < GetU32(e, fAnfoFra) || onsdag > GetU32(e, fAnfoTil)) return 0;
        }
        return 1;
    }
    return 5;
}

// ---- Spreading sums -------------------------------------------------------------------------

namespace {

// The stored week record of a row's week column, when there is one.
bool UgePost(const Plan* plan, uint32_t row, uint32_t kol, FftaltabRec* ud)
{
    // TalTab is indexed by week column and may be absent for a row. On false the output record is
    // unwritten, which is why callers test the result before looking at its status.
    const PlanRaekke& r = plan->GrundTab[row];
    return r.TalTab && Laes(kFftaltab, r.TalTab[kol].fftaltab, ud);
}

// The first and last weeks of the periods of a plan group.
std::vector<std::pair<uint32_t, uint32_t>> GruppePerioder(uint32_t plangruppe)
{
    std::vector<std::pair<uint32_t, uint32_t>> v;
    const uint32_t n = RecAntal(kFfpp);
    for (uint32_t r = 1; r < n; ++r) {
        FfppRec p;
        if (PpBelongsToPlanGruppe(plangruppe, r) && Laes(kFfpp, r, &p)) v.emplace_back(p.Frauge, p.Tiluge);
    }
    return v;
}

}  // namespace

// Splits the weeks of a period into those that keep a typed value and those that can take a share
// of a new sum; the number of the latter is returned. In a period of four usable weeks where one
// has 3 typed lessons, 3 is added to lektioner and the result is 3. The kept values are added to
// what the caller passes in, so both sums must be set beforehand.
uint32_t SumPeriodeSpreadWeeks(uint32_t periode, const Plan* plan, uint32_t row, uint32_t* lektioner, float* timer)
{
    if (!plan || !plan->PeriodeTab || periode == 0 || periode > plan->PeriodeAntal || !plan->GrundTab ||
        row == 0 || row > plan->Ens.ObjTabAntal)
        return 0;
    const PlanPeriode& p = plan->PeriodeTab[periode];
    const PlanRaekke& r = plan->GrundTab[row];
    const uint32_t type = plan->ObjTypeTab[row];
    uint32_t antal = 0;
    // Cuts the period to the week columns 1..gAntalUger. A period wholly outside them gives an
    // empty loop and the result 0.
    const int fra = std::max(WeekToColumn(p.Frauge), 1), til = std::min(WeekToColumn(p.Tiluge), gAntalUger);
    for (int k = fra; k <= til; ++k) {
        FftaltabRec t;
        if (UgePost(plan, row, uint32_t(k), &t) && (t.PlanStatus & kCelTastet)) {
            *lektioner += t.Lektioner;
            *timer += t.Timer;
        } else if (PlanRowWeekdayCount(type, ColumnToWeek(k), r.Medarbejder1, r.Aktivitet) > 0) {
            ++antal;
        }
    }
    return antal;
}

// The whole-group counterpart of SumPeriodeSpreadWeeks, with the same adding to the caller's sums.
// Here weeks filled from a period sum keep their value too, so a spread over the group goes only
// to weeks that neither typing nor a period has set.
uint32_t SumGruppeSpreadWeeks(uint32_t plangruppe, const Plan* plan, uint32_t row, uint32_t* lektioner,
                              float* timer)
{
    FfpgRec g;
    if (!plan || !plan->GrundTab || row == 0 || row > plan->Ens.ObjTabAntal || !Laes(kFfpg, plangruppe, &g))
        return 0;
    const PlanRaekke& r = plan->GrundTab[row];
    const uint32_t type = plan->ObjTypeTab[row];
    const int fra = std::max(WeekToColumn(WeekOfDate(g.Fradato)), 1);
    const int til = std::min(WeekToColumn(WeekOfDate(g.Tildato)), gAntalUger);
    // Fetched once before the loop, because each call goes through the whole period table.
    const auto perioder = GruppePerioder(plangruppe);
    uint32_t antal = 0;
    for (int k = fra; k <= til; ++k) {
        const uint32_t uge = ColumnToWeek(k);
        // A week in no period of the group has no week column: it neither keeps nor takes.
        if (std::none_of(perioder.begin(), perioder.end(),
                         [uge](const auto& p) { return uge >= p.first && uge <= p.second; }))
            continue;
        FftaltabRec t;
        const bool post = UgePost(plan, row, uint32_t(k), &t);
        // Must be tested before the export bit: a typed week that is also in the export file still
        // adds to the kept sums, while an untyped one adds nothing and takes no share.
        if (post && (t.PlanStatus & (kCelTastet | kCelFraPeriode))) {
            *lektioner += t.Lektioner;
            *timer += t.Timer;
            continue;
        }
        if (post && (t.Status & 0x10)) continue;   // in the export file: left in place
        if (PlanRowWeekdayCount(type, uge, r.Medarbejder1, r.Aktivitet) > 0) ++antal;
    }
    return antal;
}

// ---- Date range -----------------------------------------------------------------------------

void SetPlanDateRange(uint32_t fra, Plan* plan, uint32_t til)
{
    if (!plan) return;
    plan->DatoFra = fra;
    plan->DatoTil = til;
    plan->UgeFra = WeekOfDate(fra);
    plan->UgeTil = WeekOfDate(til);
    // Dates are written yyyymmdd, so dropping the last two digits leaves year and month: 20240812
    // becomes 202408.
    plan->MndFra = fra / 100;
    plan->MndTil = til / 100;
    // The first days of January can belong to the last week of the year before. With week 202053
    // for the date 20210101, the week's year 2020 is the smaller one and is taken.
    plan->AarFoerst = std::min(plan->UgeFra / 100, fra / 10000);
    // Taken from the global end week and date rather than from til. The larger year wins, because
    // late December days can belong to week 1 of the next year.
    plan->AarSidst = std::max(gTilUge / 100, gTilDato / 10000);
    // A negative count would turn into a huge unsigned number, so it is stored as 0.
    plan->AntalUger = uint32_t(gAntalUger > 0 ? gAntalUger : 0);
}

// ---- Folding --------------------------------------------------------------------------------

bool IsPlanItemFolded(uint32_t item, uint32_t kind, const Plan* plan)
{
    if (!plan) return false;
    // Row types and column kinds share this switch, and item changes meaning with them: a row
    // index for the header types, a column index for a period.
    switch (kind) {
    case kRaekkeAktiHoved:
    case kRaekkeAnfoHoved:
    case kRaekkeOevrigHoved:
    case kRaekkeFremmedAktiHoved:
        return plan->GrundTab && item >= 1 && item <= plan->Ens.ObjTabAntal && plan->GrundTab[item].Udfoldet == 0;
    case kKolPeriode: {
        // The column must be a valid index into PPeriode; only the period number found there is
        // checked.
        const uint32_t p = plan->PPeriode ? plan->PPeriode[item] : 0;
        return plan->PeriodeTab && p >= 1 && p <= plan->PeriodeAntal && plan->PeriodeTab[p].Udfold == 0;
    }
    // These answer folded at all times, and SetPlanItemFolded ignores them, so toggling one has no
    // effect.
    case kKolHelePlan:
    case kRaekkeSkema: return true;
    default: return false;
    }
}

void SetPlanItemFolded(uint32_t kind, uint32_t item, Plan* plan, bool unfolded)
{
    if (!plan) return;
    switch (kind) {
    case kRaekkeAktiHoved:
    case kRaekkeAnfoHoved:
    case kRaekkeOevrigHoved:
    case kRaekkeFremmedAktiHoved: {
        if (!plan->GrundTab || item == 0 || item > plan->Ens.ObjTabAntal) return;
        PlanRaekke& r = plan->GrundTab[item];
        r.Udfoldet = unfolded ? 1 : 0;
        // The state is stored in the row's record too. A row without a record changes in the
        // loaded plan only.
        if (FfgrundRec* g = Skriv<FfgrundRec>(kFfgrund, r.ffgrund)) {
            g->Udfoldet = uint8_t(r.Udfoldet);
            MarkRecDirty(r.ffgrund, kFfgrund.def, kFfgrund.data);
        }
        return;
    }
    case kKolPeriode: {
        const uint32_t p = plan->PPeriode ? plan->PPeriode[item] : 0;
        if (!plan->PeriodeTab || p == 0 || p > plan->PeriodeAntal) return;
        PlanPeriode& per = plan->PeriodeTab[p];
        per.Udfold = unfolded ? 1 : 0;
        // As for rows, the period's record follows the loaded plan when there is one.
        if (FfppRec* f = Skriv<FfppRec>(kFfpp, per.ffpp)) {
            f->Udfold = per.Udfold;
            MarkRecDirty(per.ffpp, kFfpp.def, kFfpp.data);
        }
        return;
    }
    default: return;
    }
}

void TogglePlanItemFold(uint32_t kind, uint32_t item, Plan* plan)
{
    // Passing the folded state on as the new unfolded state is what flips it: folded (true)
    // becomes unfolded = true. The setter takes kind before item and the test takes item before
    // kind, so swapped arguments compile unnoticed.
    SetPlanItemFolded(kind, item, plan, IsPlanItemFolded(item, kind, plan));
}

void SetPlanGroupFold(const std::vector<uint32_t>& items, const std::vector<uint32_t>& kinds, Plan* plan)
{
    // A mixed group is folded first: one folded and one open item make this false, and both end up
    // folded. The next call finds all folded and opens them. An item of a kind that cannot fold
    // counts as open and would keep the group from ever being opened.
    bool alleFoldet = true;
    for (size_t i = 0; i < items.size() && i < kinds.size(); ++i)
        alleFoldet = alleFoldet && IsPlanItemFolded(items[i], kinds[i], plan);
    for (size_t i = 0; i < items.size() && i < kinds.size(); ++i) SetPlanItemFolded(kinds[i], items[i], plan, alleFoldet);
}

// ---- Selection lists ------------------------------------------------------------------------

std::vector<uint32_t> ListPlanAkti(const Plan* plan)
{
    std::vector<uint32_t> liste(1, 0);   // 1-based
    const uint32_t gruppe = plan ? plan->Plangruppe : 0;
    const uint32_t n = RecAntal(kAkti);
    for (uint32_t a = 1; a < n; ++a) {
        const uint8_t* p = RecFra1(kAkti, a);
        if (!p || !LiveStatus(RecStatusOf(kAkti, p)) || IsAktiArkiv(a) || !AktiInPlanGruppePeriode(gruppe, a)) continue;
        // Keeps only activities of type OVAK whose name does not begin with an asterisk.
        if (GetText(p, fAktiNavn).substr(0, 1) == "*" || GetText(p, fAktiType) != "OVAK") continue;
        liste.push_back(a);
    }
    const int felter[] = {0};
    // The sort counts from 1, hence the filler entry in front and size - 1 as the count. The
    // filler is removed before the list is returned, so the caller's list starts at 0.
    SortRecsByFields(kAkti.data, kAkti.def, nullptr, liste.data(), uint32_t(liste.size() - 1), felter, 1, 0, 0);
    liste.erase(liste.begin());
    return liste;
}

std::vector<uint32_t> ListPlanAnfoByName(const Plan* plan, bool alle)
{
    std::vector<uint32_t> liste(1, 0);
    const uint32_t gruppe = plan ? plan->Plangruppe : 0;
    const uint32_t n = RecAntal(kAnfo);
    for (uint32_t a = 1; a < n; ++a) {
        const uint8_t* p = RecFra1(kAnfo, a);
        if (!p || !LiveStatus(RecStatusOf(kAnfo, p)) || IsAnfoArkiv(a) || !AnfoInPlanGruppePeriode(a, gruppe)) continue;
        // alle lifts only the need for a link to the group. Status, archive and the group's dates
        // have been tested already and hold in both cases.
        if (!alle && !FindFfpgrel(gruppe, a, 'M')) continue;
        liste.push_back(a);
    }
    const int felter[] = {0};
    SortRecsByFields(kAnfo.data, kAnfo.def, nullptr, liste.data(), uint32_t(liste.size() - 1), felter, 1, 0, 0);
    liste.erase(liste.begin());
    return liste;
}

PlanValgValg PlanValgChoice(char view, uint32_t rowType, bool aktiLive, bool switchAlle)
{
    // Starts as a value-initialised choice, and every combination not named below returns it
    // unchanged, for example view 'A' on row type 0.
    PlanValgValg v{};
    // In view 'O' nothing is offered without a live activity, whatever the row type.
    if (view == 'O' && !aktiLive) return v;
    const bool hoved = rowType == 9 || rowType == 13 || rowType == 14 || rowType == 15 || rowType == 23 ||
                       rowType == 35;
    if (rowType == 0) {
        if (view == 'M') v = {true, 'M', true, false, 46, 10000};
        else if (view == 'O') v = {true, 'K', false, true, 115, 0};
    } else if (rowType == 2) {
        // switchAlle is passed on only for some of the employment choices ('M'); view 'M' on row
        // type 0 sets that field to true regardless.
        if (view == 'A') v = {true, 'M', switchAlle, false, 115, 2};
        else if (view == 'M') v = {true, 'K', false, false, 0, 0};
        else if (view == 'O') v = {true, 'M', switchAlle, false, 46, 10000};
    } else if (hoved) {
        if (view == 'M') v = {true, 'K', false, false, 0, 0};
        else if (view == 'O') v = {true, 'M', switchAlle, false, 46, 10000};
    }
    return v;
}

uint32_t SkemaLektionerForAnfo(const Plan* plan, uint32_t row, uint32_t anfo)
{
    // The row must be below SkemaAnfoAntal here, whereas the row lists include their count. The
    // result 0 can mean no table, no such employment, or a stored 0.
    if (!plan || !plan->SkemaAnfoTab || row == 0 || row >= plan->SkemaAnfoAntal || anfo == 0) return 0;
    const PlanSkemaAnfo& e = plan->SkemaAnfoTab[row];
    // Fundet is capped by the array size, so a higher count does not read past the end.
    for (uint32_t c = 0; c < e.Fundet && c < uint32_t(kSkemaAnfoMax); ++c)
        if (e.Anfo[c] == anfo) return e.Vaegtet[c];
    return 0;
}

std::vector<uint32_t> ListPlanAnfo(Plan* plan, bool alle)
{
    if (!plan) return {};
    // Must run before the sort below, which reads the table this call fills for the plan's group.
    CalcPlanSkemaAnfoTab(plan, plan->Plangruppe);
    std::vector<uint32_t> liste = ListPlanAnfoByName(plan, alle);
    if (plan->View == 'A') {
        // Stays 0 when there is no valid current row. Every employment then compares as 0 and the
        // list keeps its order.
        uint32_t cur = 0;
        if (plan->StyrY.ObjTab && plan->StyrY.current && plan->StyrY.current <= plan->StyrY.count) {
            const uint32_t pos = plan->StyrY.ObjTab[plan->StyrY.current];
            if (pos && pos <= plan->Ens.ObjTabAntal) cur = plan->Ens.ObjTab[pos];
        }
        // Puts the highest figures for the current row first. Being stable, it leaves equals in
        // the order of ListPlanAnfoByName: A with 0, B with 4 and C with 4 become B, C, A.
        std::stable_sort(liste.begin(), liste.end(), [&](uint32_t a, uint32_t b) {
            return SkemaLektionerForAnfo(plan, cur, a) > SkemaLektionerForAnfo(plan, cur, b);
        });
    }
    return liste;
}

// ---- Stored period values -------------------------------------------------------------------

namespace {


// Finds a live stored value of the row whose period shares at least one week with the given
// period, and returns its number in the value table, not the period's. Values pointing to a
// missing period are skipped.
uint32_t FindPertab(uint32_t ffpp, uint32_t ffgrund, bool andenGruppe)
{
    FfppRec per;
    const uint8_t* p = RecFra1(kFfpp, ffpp);
    if (!p || ffgrund == 0) return 0;
    std::memcpy(&per, p, sizeof per);
    const uint32_t n = RecAntal(kFfpertab);
    for (uint32_t i = 1; i < n; ++i) {
        const uint8_t* t = RecFra1(kFfpertab, i);
        if (!t) continue;
        FfpertabRec rec;
        std::memcpy(&rec, t, sizeof rec);
        if (rec.ffgrund_id != ffgrund || !PlanStatusLive(rec.Status)) continue;
        const uint8_t* q = RecFra1(kFfpp, rec.ffpp_id);
        if (!q) continue;
        FfppRec anden;
        std::memcpy(&anden, q, sizeof anden);
        // Leaves out the given period's own group, and with it the period itself.
        if (andenGruppe && anden.ffpg_id == per.ffpg_id) continue;
        // Weeks are inclusive at both ends: 202433..202440 and 202440..202445 meet in week 202440.
        if (anden.Frauge <= per.Tiluge && anden.Tiluge >= per.Frauge) return i;
    }
    return 0;
}

}  // namespace

// The period overlaps itself, so its own stored value can be the one found, as can that of any
// other overlapping period.
uint32_t FindPertabForPeriode(uint32_t ffpp, uint32_t ffgrund) { return FindPertab(ffpp, ffgrund, false); }
uint32_t FindOtherGruppePertab(uint32_t ffpp, uint32_t ffgrund) { return FindPertab(ffpp, ffgrund, true); }

// ---- Steering --------------------------------------------------------------------------------

namespace {

// With order, the list entry is a position that order turns into an index into kinds; without it,
// the entry is that index already. p must lie within 1..count, which both searches below see to.
bool SoegtArt(uint32_t p, uint32_t kind, const GridScroll& styr, const uint32_t* order, const uint32_t* kinds)
{
    const uint32_t o = styr.ObjTab[p];
    return (order ? kinds[order[o]] : kinds[o]) == kind;
}

}  // namespace

uint32_t FindPrevPlanRowOfType(uint32_t pos, uint32_t kind, const GridScroll& styr, const uint32_t* order,
                               const uint32_t* kinds)
{
    if (!styr.ObjTab || !kinds) return 0;
    // The search begins just before pos. Capping at count + 1 lets a large pos mean the end: with
    // count 5 and pos 99, positions 5 down to 1 are tested. Testing p - 1 while p > 1 keeps the
    // unsigned counter from running below 0.
    for (uint32_t p = std::min(pos, styr.count + 1); p > 1; --p)
        if (SoegtArt(p - 1, kind, styr, order, kinds)) return p - 1;
    return 0;
}

uint32_t FindNextPlanRowOfType(uint32_t pos, uint32_t kind, const GridScroll& styr, const uint32_t* order,
                               const uint32_t* kinds)
{
    if (!styr.ObjTab || !kinds) return 0;
    // Begins just after pos, so pos 0 searches the whole list. 0 means not found, as in the
    // backward search.
    for (uint32_t p = pos + 1; p <= styr.count; ++p)
        if (SoegtArt(p, kind, styr, order, kinds)) return p;
    return 0;
}

// ---- Folding from the keyboard --------------------------------------------------------------

uint32_t FoldPlanRows(Plan* plan, bool alle)
{
    if (!plan || !plan->GrundTab || !plan->StyrY.ObjTab || !plan->StyrY.current ||
        plan->StyrY.current > plan->StyrY.count)
        return 0;
    const uint32_t pos = plan->StyrY.ObjTab[plan->StyrY.current];
    if (!pos || pos > plan->Ens.ObjTabAntal) return 0;
    const uint32_t row = plan->Ens.ObjTab[pos];
    const uint32_t t = plan->ObjTypeTab[row];
    const bool hoved = t == kRaekkeAktiHoved || t == kRaekkeAnfoHoved || t == kRaekkeOevrigHoved ||
                       t == kRaekkeFremmedAktiHoved;
    // On a row below a header the command acts on the header it is summed under; without one
    // nothing is folded and 0 is returned.
    const uint32_t h = hoved ? row : PlanRowSumHeader(plan, row);
    if (!h) return 0;
    if (alle) {
        std::vector<uint32_t> items, kinds;
        // Only headers in the current row list take part, so one that the list leaves out keeps
        // its state.
        for (uint32_t p = 1; p <= plan->StyrY.count; ++p) {
            const uint32_t o = plan->StyrY.ObjTab[p];
            if (!o || o > plan->Ens.ObjTabAntal) continue;
            const uint32_t i = plan->Ens.ObjTab[o], k = plan->ObjTypeTab[i];
            if (k == kRaekkeAktiHoved || k == kRaekkeAnfoHoved || k == kRaekkeOevrigHoved ||
                k == kRaekkeFremmedAktiHoved) {
                items.push_back(i);
                kinds.push_back(k);
            }
        }
        // This changes fold flags only. The row list itself is not rebuilt here, so it still
        // matches the old state on return.
        SetPlanGroupFold(items, kinds, plan);
    } else {
        TogglePlanItemFold(plan->ObjTypeTab[h], h, plan);
    }
    // The header's row index, not its position in the list. It is returned for the group command
    // as well.
    return h;
}

uint32_t FoldPlanPerioder(Plan* plan, bool alle, bool alleFraHelePlan)
{
    if (!plan || !plan->ObjTypeTabX || !plan->PPeriode || !plan->StyrX.ObjTab || !plan->StyrX.current ||
        plan->StyrX.current > plan->StyrX.count)
        return 0;
    const uint32_t kol = plan->StyrX.ObjTab[plan->StyrX.current];
    const uint32_t art = plan->ObjTypeTabX[kol];
    // Unlike the row command, this goes through all columns of the plan, not just those in the
    // current column list.
    if (alle || (alleFraHelePlan && art == kKolHelePlan)) {
        std::vector<uint32_t> items, kinds;
        for (uint32_t c = 1; c <= plan->KolAntal; ++c)
            if (plan->ObjTypeTabX[c] == kKolPeriode) {
                items.push_back(c);
                kinds.push_back(kKolPeriode);
            }
        SetPlanGroupFold(items, kinds, plan);
        // Returns 0 when the cursor is not on a period column, even though the periods have been
        // folded or opened.
        return art == kKolPeriode ? kol : 0;
    }
    // On a week column the period column with the same period number is looked up. If columns 4 to
    // 7 carry period 2 and column 4 is the period column, the cursor on 6 toggles column 4. Other
    // column kinds toggle nothing.
    uint32_t periodeKol = 0;
    if (art == kKolPeriode) periodeKol = kol;
    else if (art == kKolUge)
        for (uint32_t c = 1; c <= plan->KolAntal && !periodeKol; ++c)
            if (plan->ObjTypeTabX[c] == kKolPeriode && plan->PPeriode[c] == plan->PPeriode[kol]) periodeKol = c;
    if (periodeKol) TogglePlanItemFold(kKolPeriode, periodeKol, plan);
    return periodeKol;
}

std::string PlanSwtFormatCell(int slot, char letter, int sw, int n, const TabDef* def, const TabData* data,
                              uint32_t rec)
{
    // Zero-filled, so the result is an empty string if the formatter writes nothing. The style it
    // reports is dropped; only the text is returned.
    char tekst[kCellTextSize] = {};
    SwtCellArgs args;
    args.letter = letter;
    SwtCellStyle stil;
    SwtFormatCell(slot, letter, sw, n, def, data, rec, args, tekst, &stil);
    return tekst;
}
