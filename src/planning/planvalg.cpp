/*
 * Runs the plan selection list without a window, over a PlanValgState that the functions share.
 * PreparePlanValg turns a key in the plan into a list of record numbers, InitPlanValg loads it,
 * and BuildPlanValgList picks the current row. Choosing works on record numbers: marks holds one
 * byte per record and count follows the chosen bits, while current is a row in objTab. Changes
 * made by the user are sent to the owner through Send; marking from the plan's current row sends
 * nothing. InitPlanValg has to run first, because it sizes the marks and sets kind and limit.
 */
#include "planning/planvalg.h"

#include <algorithm>
#include <utility>

#include "kit/keys.h"
#include "kit/switchfield.h"
#include "planning/plancell.h"
#include "planning/plansteer.h"
#include "platform/messages.h"
#include "store/predicates.h"
#include "store/recfields.h"
#include "store/sort.h"
#include "store/tablehandles.h"

namespace {

const Tabel& TabelAf(char kind) { return kind == 'M' ? kAnfo : kAkti; }

// Answers 0 without a callback, the same value as a refusal, so a caller that must tell the two
// apart tests owner.Send itself.
intptr_t Send(const PlanValgState& v, unsigned msg, uintptr_t wp, intptr_t lp)
{
    return v.owner.Send ? v.owner.Send(v.owner.ctx, msg, wp, lp) : 0;
}

// Grows marks on demand. The returned reference lasts only until the next call that grows the
// vector.
uint8_t& Mark(PlanValgState* v, uint32_t rec)
{
    if (rec >= v->marks.size()) v->marks.resize(size_t(rec) + 1, 0);
    return v->marks[rec];
}

uint8_t MarkOf(const PlanValgState& v, uint32_t rec) { return rec < v.marks.size() ? v.marks[rec] : 0; }

// For kind 'M' (77) this gives 77, or 82 in add mode.
uintptr_t KindParam(const PlanValgState& v) { return uintptr_t(uint8_t(v.kind) + (v.addMode ? 5 : 0)); }

// Chooses one record: the count and the mark, nothing sent.
void SaetValgt(PlanValgState* v, uint32_t rec)
{
    uint8_t& m = Mark(v, rec);
    if (m & kPlanValgValgt) return;
    m |= kPlanValgValgt;
    ++v->count;
}

// Clears only the chosen bit, so blocking bits survive. The early return keeps count in step when
// the record was not chosen.
void FjernValgt(PlanValgState* v, uint32_t rec)
{
    uint8_t& m = Mark(v, rec);
    if (!(m & kPlanValgValgt)) return;
    m &= uint8_t(~kPlanValgValgt);
    --v->count;
}

void Vaelg(PlanValgState* v, uint32_t rec)
{
    if (!rec || !PlanValgCanChoose(*v, rec)) return;
    // With a limit of 1 the earlier choice is dropped silently: the owner gets only the message
    // for the new record.
    if (v->limit == 1)
        for (uint32_t r = 1; r < v->marks.size(); ++r)
            if (r != rec) FjernValgt(v, r);
    SaetValgt(v, rec);
    v->changed = true;
    Send(*v, UM_PLAN_ADD_OBJ, KindParam(*v), intptr_t(rec));
}

// Withdraws a chosen record; the plan window's refusal (answer 0) keeps the mark.
void Fravaelg(PlanValgState* v, uint32_t rec, uintptr_t kind)
{
    if (!rec || !(MarkOf(*v, rec) & kPlanValgValgt)) return;
    // Set before the owner answers, so even a refused removal makes Escape report the end of the
    // selection.
    v->changed = true;
    // Without an owner the removal goes through at once; Send's fallback 0 would otherwise read as
    // a refusal.
    if (v->owner.Send && Send(*v, UM_VALG_REMOVE, kind, intptr_t(rec)) == 0) return;
    FjernValgt(v, rec);
}

// Linear search from record number to row. 0 means not listed, and a record listed twice gives its
// first row.
uint32_t RaekkeAf(const PlanValgState& v, uint32_t rec)
{
    for (uint32_t r = 1; r <= v.ObjAntal(); ++r)
        if (v.objTab[r] == rec) return r;
    return 0;
}

bool AnfoKandidat(const PlanValgState& v, uint32_t anfo, const PlanValgBegivenhed& b)
{
    if (!b.akti || !b.skfa) return false;
    // The two store lookups come first, so the owner is asked only when both fail.
    return HarFagfordl(b.skfa, b.dato, anfo, b.akti) || MedaHarKompetence(anfo, b.skfa, b.dato) ||
           Send(v, UM_PLAN_ANFO_SKFA_COUNT, uintptr_t(anfo), intptr_t(b.skfa)) != 0;
}

// The cursor position is 1-based and goes through ObjTab when there is one. 0 means the cursor is
// not in a left column.
uint32_t VenstreKind(const Plan* plan)
{
    const GridScroll& s = plan->StyrLX;
    if (!plan->ObjTypeTabLX || s.current == 0 || s.current > s.count) return 0;
    return plan->ObjTypeTabLX[s.ObjTab ? s.ObjTab[s.current] : s.current];
}

uint32_t RaekkeType(const Plan* plan, uint32_t row)
{
    return row && plan->ObjTypeTab && row <= plan->Ens.ObjTabAntal ? plan->ObjTypeTab[row] : 0;
}

}  // namespace

PlanValgAabning PreparePlanValg(Plan* plan, bool adding)
{
    PlanValgAabning a;
    const uint32_t row = CurrentPlanRow(plan);
    // Adding gives type 0, so the choice is made as for an empty line whatever row the cursor is
    // on.
    const uint32_t t = adding ? 0 : RaekkeType(plan, row);
    const uint32_t akti = row && plan->GrundTab ? plan->GrundTab[row].Aktivitet : 0;
    const uint8_t* ap = RecFra1(kAkti, akti);
    // An activity counts as live with a status from 10 to 29; a missing record is not live.
    const bool aktiLive = ap && RecStatusOf(kAkti, ap) >= 10 && RecStatusOf(kAkti, ap) <= 29;
    // The employment lists show every valid employment when their layout is another than the first.
    const int slot = plan->View == 'A' ? kPlanValgRaekkeSlot : 46;
    a.valg = PlanValgChoice(plan->View, t, aktiLive, SwtActiveSwitch(slot, 'M') != 0);
    // Leaves before any list is built when the key opens nothing.
    if (!a.valg.aabnes) return a;
    a.addMode = adding;
    if (!adding && t == kRaekkeFag) {
        const uint32_t left = VenstreKind(plan);
        if (left == kKolM1 || left == kKolM2) {
            a.saetBegivenhed = true;
            a.akti = akti;
            a.skfa = plan->GrundTab[row].Skolefag;
        }
    }
    a.liste = a.valg.liste == 'M' ? ListPlanAnfo(plan, a.valg.alle) : ListPlanAkti(plan);
    return a;
}

const char* PlanValgTitle(char kind)
{
    switch (kind) {
    case 'K': return " Valg af aktiviteter";
    case 'M': return " Valg af medarbejdere";
    case 'L': return " Valg af lokaler";
    case 'U': return " Valg af skolefag";
    case 'R': return " Valg af ringetid";
    default: return " ";
    }
}

// The list {7, 9} becomes objTab {0, 7, 9} with two rows and row 1 current; an empty list gives
// current 0. The owner, group mask, sort state and listFlags are left as they were.
void InitPlanValg(PlanValgState* v, char kind, int limit, bool addMode, std::vector<uint32_t> liste, int rowSlot)
{
    v->kind = kind;
    v->limit = limit;
    v->addMode = addMode;
    v->rowSlot = rowSlot ? rowSlot : kPlanValgRaekkeSlot;
    v->objTab.assign(1, 0);
    v->objTab.insert(v->objTab.end(), liste.begin(), liste.end());
    // One byte more than the record count, so a record number indexes its mark directly.
    v->marks.assign(size_t(RecAntal(TabelAf(kind))) + 1, 0);
    v->count = 0;
    v->changed = false;
    v->current = v->ObjAntal() ? 1 : 0;
}

void BuildPlanValgList(PlanValgState* v, Plan* plan, const PlanValgBegivenhed& b)
{
    uint32_t rec = 0;
    if (v->kind == 'M' && plan) {
        const uint32_t best = BestSkemaAnfoForRow(plan, CurrentPlanRow(plan));
        // The best employment counts only when it is listed; otherwise the loop takes the first
        // candidate in list order.
        if (best && RaekkeAf(*v, best)) rec = best;
        for (uint32_t r = 1; !rec && r <= v->ObjAntal(); ++r)
            if (AnfoKandidat(*v, v->objTab[r], b)) rec = v->objTab[r];
    }
    // With no record found the old row is kept within range: in a list of 5 rows, 0 becomes 1 and
    // 8 becomes 5. An empty list gives 0.
    v->current = rec ? RaekkeAf(*v, rec) : std::min<uint32_t>(std::max<uint32_t>(v->current, 1), v->ObjAntal());
}

// Marks through SaetValgt alone, so neither the limit nor the blocking bits are tested, nothing is
// sent and changed stays as it is.
void MarkPlanRowObjects(PlanValgState* v, const Plan* plan)
{
    const uint32_t row = plan ? CurrentPlanRow(plan) : 0;
    const uint32_t t = plan ? RaekkeType(plan, row) : 0;
    if (!t || !plan->GrundTab) return;
    const PlanRaekke& cur = plan->GrundTab[row];
    const uint32_t g = plan->Plangruppe;
    for (uint32_t i = 1; i <= plan->Ens.ObjTabAntal; ++i) {
        const PlanRaekke& r = plan->GrundTab[i];
        const uint32_t ti = plan->ObjTypeTab[i];
        if (t == kRaekkeFag) {
            if (ti != kRaekkeFag || r.ffpg_id != g || r.Aktivitet != cur.Aktivitet) continue;
            // An employment is marked only where it stands in the same staff column as on the
            // current row.
            if (r.Medarbejder1 && r.Medarbejder1 == cur.Medarbejder1) SaetValgt(v, r.Medarbejder1);
            if (r.Medarbejder2 && r.Medarbejder2 == cur.Medarbejder2) SaetValgt(v, r.Medarbejder2);
        } else if (t == kRaekkeAnfoHoved) {
            const uint32_t a = r.Medarbejder1;
            if (ti != kRaekkeAnfoHoved || r.ffpg_id != g || !a || !RaekkeAf(*v, a)) continue;
            // The bound on a is tested before PlanAnfoTab is indexed by it.
            if (plan->PlanAnfoTab && a < plan->AnfoAntal && plan->PlanAnfoTab[a].Brugt) SaetValgt(v, a);
        } else if (t == kRaekkeTimer && plan->View == 'O') {
            if (ti == kRaekkeTimer && r.Aktivitet == cur.Aktivitet && r.Medarbejder1) SaetValgt(v, r.Medarbejder1);
        }
    }
}

bool PlanValgCanChoose(const PlanValgState& v, uint32_t rec)
{
    if (!rec || v.limit == 0) return false;
    if (MarkOf(v, rec) & kPlanValgSpaerret) return false;
    // A limit of 1 passes even with one chosen, because Vaelg drops the old choice. With limit 3
    // and count 3 the answer is false.
    return v.limit == 1 || v.count < v.limit;
}

void TogglePlanValgMark(PlanValgState* v)
{
    const uint32_t rec = v->CurrentRec();
    if (v->limit == 0 || !rec) return;
    if (MarkOf(*v, rec) & kPlanValgValgt) Fravaelg(v, rec, KindParam(*v));
    else Vaelg(v, rec);
}

void AddPlanValgMark(PlanValgState* v)
{
    const uint32_t rec = v->CurrentRec();
    // An already chosen record returns here, so the owner is not told of it twice.
    if (v->limit == 0 || !rec || (MarkOf(*v, rec) & kPlanValgValgt)) return;
    Vaelg(v, rec);
}

void RemovePlanValgMark(PlanValgState* v)
{
    if (v->limit == 0) return;
    // Passes the plain kind letter even in add mode, where the toggle passes the letter + 5.
    Fravaelg(v, v->CurrentRec(), uintptr_t(uint8_t(v->kind)));
}

bool PlanValgEndKey(PlanValgState* v, unsigned vk, bool ctrl)
{
    if (vk == kVkReturn && !ctrl) {
        // Enter sends the current record whether or not it is marked, and before the end message,
        // so the owner has the object when the selection closes.
        if (const uint32_t rec = v->CurrentRec()) Send(*v, UM_PLAN_ADD_OBJ, KindParam(*v), intptr_t(rec));
        Send(*v, UM_PLAN_SELECTION_DONE, 0, 1);
        return true;
    }
    if (vk == kVkEscape || (vk == kVkF4 && ctrl)) {
        // With choosing off the marks stay. Otherwise whole bytes are cleared, blocking bits
        // included.
        if (v->limit != 0) {
            std::fill(v->marks.begin(), v->marks.end(), uint8_t(0));
            v->count = 0;
        }
        if (v->changed) Send(*v, UM_PLAN_SELECTION_DONE, 0, 1);
        return true;
    }
    return false;
}

intptr_t PlanValgMessage(PlanValgState* v, Plan* plan, const PlanValgBegivenhed& b, unsigned msg, uintptr_t wp,
                         intptr_t lp, bool* handled)
{
    *handled = true;
    switch (msg) {
    case UM_VALG_MARK_PLAN: MarkPlanRowObjects(v, plan); return 0;
    case UM_VALG_CAN_CHOOSE: {
        const uint32_t rec = v->CurrentRec();
        // A chosen record also answers 1, since the same key can withdraw it when the limit is
        // reached.
        return (MarkOf(*v, rec) & kPlanValgValgt) || PlanValgCanChoose(*v, rec) ? 1 : 0;
    }
    case UM_VALG_REBUILD:
    case UM_VALG_REBUILD_ALT:
    case UM_VALG_REBUILD_SCROLL: BuildPlanValgList(v, plan, b); return 0;
    // Overwrites the count without touching the marks.
    case UM_VALG_SET_COUNT: v->count = int(wp); return 0;
    case UM_VALG_GET_CURRENT: return intptr_t(v->CurrentRec());
    case UM_VALG_GET_SLOT: return v->rowSlot;
    case UM_GET_ANFO_VAERDI: return wp == 1 ? Send(*v, UM_GET_ANFO_VAERDI, 1, lp) : 0;
    case UM_GROUP_SELECT:
        // The plan's list is not filtered by the group; the mask is kept for the group choice.
        v->groupMask = uint32_t(wp);
        BuildPlanValgList(v, plan, b);
        return 0;
    default: *handled = false; return 0;
    }
}

int PlanValgRowColour(const PlanValgState& v, uint32_t rec, bool currentRow, const PlanValgBegivenhed& b)
{
    if (v.kind != 'M' || !b.akti || !b.skfa || !rec) return 0;
    // The allocation is tested first and wins over a competence. It also colours the current row,
    // which the competence does not.
    if (HarFagfordl(b.skfa, b.dato, rec, b.akti)) return 6;
    if (!currentRow && MedaHarKompetence(rec, b.skfa, b.dato)) return 46;
    return 0;
}

void FlagPlanValgMembers(PlanValgState* v, const Plan* plan)
{
    // Cleared before the early return, so a list without a group carries no flags and SortPlanValg
    // skips its partition.
    v->listFlags.clear();
    if (v->kind != 'M' || !plan || !plan->Plangruppe) return;
    v->listFlags.assign(size_t(RecAntal(kAnfo)) + 1, 0);
    for (uint32_t r = 1; r <= v->ObjAntal(); ++r) {
        const uint32_t rec = v->objTab[r];
        if (rec < v->listFlags.size() && FindFfpgrel(plan->Plangruppe, rec, 'M')) v->listFlags[rec] = 1;
    }
}

bool PlanKeyMayOpenValg(const Plan* plan, int vk, bool shift, bool ctrl, bool alt)
{
    // T is settled before plan is looked at, so a null plan matters only for Enter.
    if (vk == 'T') return !shift && !ctrl && !alt;
    if (vk != kVkReturn || !plan) return false;
    const uint32_t left = VenstreKind(plan);
    return left == kKolNavn || left == kKolM1 || left == kKolM2;
}

void SortPlanValg(PlanValgState* v, int column, int layout)
{
    if (column < 0) return;
    // The record is remembered, not the row, because sorting moves it.
    const uint32_t rec = v->CurrentRec();
    SortListByColumn(v->objTab, &v->sortColumn, &v->sortDescending, column, [&] {
        const int felt = SwtGetFieldId(v->kind, v->rowSlot, column, layout);
        const Tabel& t = TabelAf(v->kind);
        if (v->ObjAntal() >= 2)
            SortRecsByFields(t.data, t.def, nullptr, v->objTab.data(), v->ObjAntal(), &felt, 1, 0, 0);
        // The stable partition keeps the column order inside both groups: rows 4, 9, 6 with 9
        // flagged become 9, 4, 6. Slot 0 stays outside.
        if (!v->listFlags.empty())
            std::stable_partition(v->objTab.begin() + 1, v->objTab.end(), [&](uint32_t rec) {
                return rec < v->listFlags.size() && v->listFlags[rec] != 0;
            });
    });
    if (rec) v->current = RaekkeAf(*v, rec);
}
