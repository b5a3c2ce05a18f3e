/*
 * Turns keys in the plan window into changes of the Plan and tells the caller what to refresh.
 * PlanKeyGate handles the arrow keys; PlanKeyCommand collects the cursor's row and column in a
 * PlanTastTryk and hands it to the cell key handler or to one found in kPlanTaster. Handlers
 * answer kPlanIkkeTast when the key does not apply, else 0 or refresh flags, and with probe set
 * they change nothing. Windows, dialogs, saving and workers are reached through PlanKeyHooks.
 * Changes to the plan's data come before RebuildPlanRows, and the cursor is placed after it.
 */
#include "planning/planwindow.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "kit/grid.h"
#include "kit/switchfield.h"
#include "planning/plancell.h"
#include "planning/planload.h"
#include "planning/planpost.h"
#include "planning/planremove.h"
#include "planning/planrows.h"
#include "planning/plansort.h"
#include "planning/plansteer.h"
#include "planning/plansums.h"
#include "planning/planutil.h"
#include "resources/karv_res.h"
#include "store/calendar.h"
#include "store/dictionary.h"
#include "store/period.h"
#include "store/predicates.h"
#include "store/recfields.h"
#include "store/tablehandles.h"

// SwitchGroup sets it after each attempt: true when the new group was loaded, false when it fell
// back to the old one.
bool gPlanSkiftVentende = false;

namespace {


bool Held(int state) { return state != 0; }

// Only row 0 and a missing table are caught; a caller must itself know that the row is within the
// table.
uint32_t Type(const Plan* plan, uint32_t row) { return row && plan->ObjTypeTab ? plan->ObjTypeTab[row] : 0; }

void SetCaption(Plan* plan, const char* text)
{
    std::strncpy(plan->Ens.Caption, text, sizeof plan->Ens.Caption - 1);
    // strncpy writes no terminator when the text fills the space, so the last byte is set here.
    plan->Ens.Caption[sizeof plan->Ens.Caption - 1] = '\0';
}

// Each entry holds the active switch, the number of switches and the number of fields. SwtObjekt
// must be set before the call, as the left entry is looked up by it. A negative field count
// becomes 0, since -1 stored in a byte would read as 255.
void Bookkeeping(Plan* plan, int swL, int swX, int swR)
{
    plan->SwtL = {uint8_t(swL), uint8_t(SwtCountSwitches(kPlanSlotVenstre, plan->SwtObjekt)),
                  uint8_t(std::max(0, SwtFieldCount(plan->SwtObjekt, kPlanSlotVenstre, swL)))};
    plan->SwtX = {uint8_t(swX), uint8_t(SwtCountSwitches(kPlanSlotVaerdi, '#')),
                  uint8_t(std::max(0, SwtFieldCount('#', kPlanSlotVaerdi, swX)))};
    plan->SwtR = {uint8_t(swR), uint8_t(SwtCountSwitches(kPlanSlotHoejre, '#')),
                  uint8_t(std::max(0, SwtFieldCount('#', kPlanSlotHoejre, swR)))};
}

// When no table is found for SwtObjekt, the previous table stays in place.
void RowTable(Plan* plan)
{
    TabDef* def = nullptr;
    TabData* data = nullptr;
    if (FindTabByType(plan->SwtObjekt, &def, &data)) {
        plan->Ens.pTabDef = def;
        plan->Ens.pTabData = data;
        plan->Ens.TabType = plan->SwtObjekt;
    }
}

// Sets what the two special modes have in common. View and SwtObjekt are kept, so the mode lies on
// top of the current view, and the switches are fixed instead of taken from the active layout.
void ModeView(Plan* plan, uint8_t mode, const char* caption)
{
    plan->PlanMode = mode;
    SetCaption(plan, caption);
    plan->Decimaler = 2;
    plan->TimeMode = 1;
    plan->VisSkemaRaekker = 0;
    plan->SwtSlot = kPlanSlotVenstre;
    RowTable(plan);
    Bookkeeping(plan, 0, 1, 3);
}

// 0 means the cursor is in the value columns. Callers rely on this to decide whether
// CurrentPlanColumn applies.
uint32_t CurrentLeftKind(const Plan* plan)
{
    const GridScroll& s = plan->StyrLX;
    if (!plan->ObjTypeTabLX || s.current == 0 || s.current > s.count) return 0;
    return plan->ObjTypeTabLX[s.ObjTab ? s.ObjTab[s.current] : s.current];
}

bool HasRows(const Plan* plan) { return plan->StyrY.count > 0; }

// Leaves a correction-work or exam-time mode (Esc).
int LeaveMode(Plan* plan)
{
    // In normal mode nothing is rebuilt, so TurnView and SwitchGroup can call this without testing
    // the mode.
    if (plan->PlanMode == kPlanModeNormal) return 0;
    InitPlanView(plan);
    plan->StyrLX.current = 0;
    BuildPlanLeftColumns(plan);
    ResetPlanLeftCursor(plan);
    RebuildPlanColumns(plan);
    RebuildPlanRows(plan);
    return kPlanMaleAlt | kPlanTilpas;
}

// Changes the view and tries to keep the cursor on the same object. Both record numbers are read
// before LeaveMode, because r points into the row table, which may be rebuilt from there on.
int TurnView(Plan* plan, bool ned)
{
    const uint32_t row = CurrentPlanRow(plan);
    const PlanRaekke* r = row ? &plan->GrundTab[row] : nullptr;
    const uint32_t aktuelAnfo = kAnfo.data->AktuelRec;
    const uint32_t aktuelAkti = kAkti.data->AktuelRec;
    // The table's current record is carried over only if the cursor row holds it; otherwise 0 is
    // passed on.
    const uint32_t anfo =
        r && aktuelAnfo && (r->Medarbejder1 == aktuelAnfo || r->Medarbejder2 == aktuelAnfo) ? aktuelAnfo : 0;
    const uint32_t akti = r && aktuelAkti && r->Aktivitet == aktuelAkti ? aktuelAkti : 0;
    LeaveMode(plan);
    static const char kNed[] = "AMO", kOp[] = "AOM";
    const char* order = ned ? kNed : kOp;
    const char* p = std::strchr(order, plan->View);
    // Down goes A, M, O and back to A; up goes A, O, M. From 'O' going down the index is 2, and (2
    // + 1) % 3 gives 0, which is 'A'.
    plan->View = p ? order[(p - order + 1) % 3] : 'A';
    plan->TimeMode = plan->View == 'A' ? 0 : 1;
    InitPlanView(plan);
    BuildPlanLeftColumns(plan);
    BuildPlanRightColumns(plan);
    RebuildPlanRows(plan);
    switch (plan->View) {
    case 'M': SelectPlanRowOfObject(plan, kRaekkeAnfoHoved, 0, anfo); break;
    case 'O': SelectPlanRowOfObject(plan, kRaekkeOevrigHoved, 0, akti); break;
    default: SelectPlanRowOfObject(plan, kRaekkeAktiHoved, 0, akti); break;
    }
    ResetPlanLeftCursor(plan);
    ResetPlanRightCursor(plan);
    return kPlanMaleAlt | kPlanTilpas;
}

// Moves one step in the group list, without wrapping: at position 1 a step up gives 0, which is
// answered as a key that does not apply.
int SwitchGroup(Plan* plan, bool ned, bool probe, const PlanKeyHooks& hooks)
{
    GridScroll& z = plan->StyrZ;
    const uint32_t was = z.current;
    if (!z.ObjTab || was == 0) return kPlanIkkeTast;
    const uint32_t ny = ned ? was + 1 : was - 1;
    if (ny < 1 || ny > z.count) return kPlanIkkeTast;
    if (probe) return 0;
    // Stored before the load, because SwitchPlanGruppe receives no position of its own.
    z.current = ny;
    PlanLoadHooks lh;
    lh.ctx = hooks.ctx;
    lh.Publish = hooks.Publish;
    lh.StartWorker = hooks.StartWorker;
    const int ok = SwitchPlanGruppe(plan, lh);
    if (!ok) {
        // A failed load puts the old position back and loads that group again, so the list and the
        // plan agree.
        z.current = was;
        SwitchPlanGruppe(plan, lh);
    }
    gPlanSkiftVentende = ok != 0;
    // Read before the rows are rebuilt, so the cursor can be set back by row afterwards.
    const uint32_t keep = CurrentPlanRow(plan);
    RebuildPlanRows(plan);
    ResetPlanRowCursor(plan, keep);
    LeaveMode(plan);
    return kPlanMaleAlt | kPlanTilpas;
}

// The key of the active mode returns to the normal view; the other mode's key goes straight
// across. The view is initialised first, then the columns and rows are built from it.
int ToggleMode(Plan* plan, uint8_t mode)
{
    plan->StyrLX.current = 0;
    if (plan->PlanMode == mode)
        InitPlanView(plan);
    else if (mode == kPlanModeRet)
        InitPlanRettearbejdeView(plan);
    else
        InitPlanEksametidView(plan);
    BuildPlanLeftColumns(plan);
    ResetPlanLeftCursor(plan);
    RebuildPlanColumns(plan);
    RebuildPlanRows(plan);
    return kPlanMaleAlt | kPlanTilpas;
}

// 0x60 to 0x69 are the digits of the numeric keypad.
bool IsDigitKey(unsigned vk) { return (vk >= '0' && vk <= '9') || (vk >= 0x60 && vk <= 0x69); }
bool IsMinusKey(unsigned vk) { return vk == kVkOemMinus || vk == kVkSubtract; }

// Ctrl+S: the current activity header's show-hidden toggle.
int ToggleShowHidden(Plan* plan)
{
    uint32_t row = CurrentPlanRow(plan);
    if (!row) return 0;
    uint32_t h = Type(plan, row) == kRaekkeAktiHoved ? row : 0;
    // From a row below a header, the rows are walked in displayed order up to the cursor. The last
    // header with the same activity wins, which is the nearest one above.
    if (!h)
        for (uint32_t p = 1; p <= plan->Ens.ObjTabAntal; ++p) {
            const uint32_t i = plan->Ens.ObjTab[p];
            if (i == row) break;
            if (Type(plan, i) == kRaekkeAktiHoved && plan->GrundTab[i].Aktivitet == plan->GrundTab[row].Aktivitet) h = i;
        }
    if (!h) return 0;
    PlanRaekke& hr = plan->GrundTab[h];
    hr.VisSkjulte = hr.VisSkjulte ? 0 : 1;
    bool skjult = false, vist = false;
    for (uint32_t i = 1; i <= plan->Ens.ObjTabAntal; ++i) (plan->GrundTab[i].Skjult ? skjult : vist) = true;
    // The toggle is kept in either case, but sorting and rebuilding are done only if some row can
    // be affected: showing needs at least one hidden row in the plan, hiding at least one visible
    // row.
    if ((hr.VisSkjulte && skjult) || (!hr.VisSkjulte && vist)) {
        SortPlanRowsA(plan);
        RebuildPlanRows(plan);
        return kPlanMaleAlt | kPlanTilpas;
    }
    return 0;
}

}  // namespace

// Puts the plan in normal mode with the row object and switches of its view. SwtObjekt is set
// before RowTable and Bookkeeping, which both read it.
void InitPlanView(Plan* plan)
{
    plan->SwtSlot = kPlanSlotVenstre;
    plan->Ens.OwnCaption = 1;
    SetCaption(plan, "Planlægning - KARV");
    if (plan->View == 'M' || plan->View == 'O') {
        plan->SwtObjekt = 'M';
        plan->TimeMode = 1;
    } else {
        // A view letter other than A, M or O falls back to A and turns the schedule rows on.
        if (plan->View != 'A') plan->VisSkemaRaekker = 1;
        plan->View = 'A';
        plan->TimeMode = 0;
        plan->SwtObjekt = 'K';
    }
    plan->Decimaler = 0;
    plan->PlanMode = kPlanModeNormal;
    RowTable(plan);
    // Views M and O have a fixed right layout; view A uses the one that is active.
    const int swR = plan->View == 'M' ? 2 : plan->View == 'O' ? 1 : SwtActiveSwitch(kPlanSlotHoejre, '#');
    Bookkeeping(plan, SwtActiveSwitch(kPlanSlotVenstre, plan->SwtObjekt), SwtActiveSwitch(kPlanSlotVaerdi, '#'), swR);
}

void InitPlanRettearbejdeView(Plan* plan) { ModeView(plan, kPlanModeRet, "Planlægning - KARV - Rettearbejde"); }
void InitPlanEksametidView(Plan* plan) { ModeView(plan, kPlanModeEks, "Planlægning - KARV - Eksametid"); }

// Decides for one cell. A leftKind other than 0 means a left column and k is ignored; with 0 the
// cell is value column k. Row and column are checked against the tables, so a position outside
// them answers false.
bool IsPlanCellEditable(const Plan* plan, uint32_t leftKind, uint32_t k, uint32_t row)
{
    if (!plan || !plan->GrundTab || row == 0 || row > plan->Ens.ObjTabAntal) return false;
    const PlanRaekke& r = plan->GrundTab[row];
    const uint32_t t = Type(plan, row);
    const bool timerRaekke = t == kRaekkeTimer || t == kRaekkeVippet || t == kRaekkeFremmedFag ||
                             t == kRaekkeFremmedTimer;
    if (leftKind) {
        if (t == kRaekkeAktiHoved) return leftKind == kKolBud;
        // In view A only the column kinds from kKolM1 to kKolBlok can be edited on a subject row;
        // in the other views each left column can.
        if (t == kRaekkeFag) return plan->View != 'A' || (leftKind >= kKolM1 && leftKind <= kKolBlok);
        if (timerRaekke)
            return (leftKind == kKolNavn && plan->View != 'A') || leftKind == kKolBud || leftKind == kKolBlok;
        return false;
    }
    const uint32_t kind = plan->ObjTypeTabX && k && k <= plan->KolAntal ? plan->ObjTypeTabX[k] : 0;
    if (kind != kKolHelePlan && kind != kKolPeriode && kind != kKolUge) return false;
    const uint32_t uge = kind == kKolUge ? plan->UgeTab[k] : 0;
    // Entry 0 of TalTab serves the whole plan and the periods alike, and a week uses its own
    // column. The week is checked against 1..gAntalUger before it becomes an index.
    const int kol = kind == kKolUge ? WeekToColumn(uge) : 0;
    if (kind == kKolUge && (kol < 1 || kol > gAntalUger)) return false;
    const bool aaben = r.TalTab && PlanCelleAaben(r.TalTab[kol].PlanStatus);
    bool ok = false;
    if (t == kRaekkeFag) {
        if (plan->PlanMode == kPlanModeNormal)
            ok = aaben && (plan->View == 'A' || plan->TimeMode == 0);
        else
            ok = plan->View == 'A' && (kind == kKolPeriode || kind == kKolUge);
    } else if (timerRaekke) {
        // An hours row must belong to the group shown and have a live activity that is not a hold,
        // and the plan must be in time mode.
        ok = aaben && !IsAktiNotLive(r.Aktivitet) && !IsAktiHold(r.Aktivitet) && r.ffpg_id == plan->Plangruppe &&
             plan->TimeMode != 0;
    }
    if (ok && kind == kKolUge)
        ok = PlanRowWeekdayCount(t, uge, r.Medarbejder1, r.Aktivitet) > 0 && PlanWeekdayCount(uge) > 0;
    return ok;
}

// Delete reaches further than editing, since it can also remove a row or an employment. Cases that
// break out of the switch fall back to the test for an editable cell.
bool PlanDeleteApplies(const Plan* plan)
{
    const uint32_t row = CurrentPlanRow(plan);
    if (!row) return false;
    const PlanRaekke& r = plan->GrundTab[row];
    const uint32_t t = Type(plan, row), left = CurrentLeftKind(plan);
    const uint32_t k = left ? 0 : CurrentPlanColumn(plan);
    switch (t) {
    case kRaekkeAktiHoved:
    case kRaekkeOevrigHoved:
        if (left == kKolNavn) return r.Aktivitet != 0;
        break;
    case kRaekkeFag:
        if (!left) return k != 0;
        if (left == kKolNavn) return plan->View != 'M';
        if (left == kKolM1) return r.Medarbejder1 != 0;
        if (left == kKolM2) return r.Medarbejder2 != 0;
        break;
    case kRaekkeAnfoHoved:
        if (left == kKolNavn) return r.Medarbejder1 != 0;
        break;
    case kRaekkeTimer:
        if (left == kKolNavn)
            return r.SumPostTimer == 0.0f && (plan->View == 'M' ? r.Aktivitet != 0 : r.Medarbejder1 != 0);
        break;
    default: break;
    }
    return IsPlanCellEditable(plan, left, k, row);
}

// On an empty line or a header for staff or other activities, only the name column opens the list.
// On subject and hours rows the cell must also be editable.
bool PlanEnterOpensValg(const Plan* plan)
{
    const uint32_t row = CurrentPlanRow(plan), left = CurrentLeftKind(plan);
    // The bound is tested here because Type does not check it.
    const uint32_t t = row <= plan->Ens.ObjTabAntal ? Type(plan, row) : 0;
    if (t == 0 || t == kRaekkeAnfoHoved || t == kRaekkeOevrigHoved) return left == kKolNavn;
    if (t == kRaekkeFag || t == kRaekkeTimer || t == kRaekkeVippet || t == kRaekkeFremmedFag ||
        t == kRaekkeFremmedTimer)
        return (left == kKolNavn || left == kKolM1 || left == kKolM2) && IsPlanCellEditable(plan, left, 0, row);
    return false;
}

// Arrow keys answer kPlanGateMoved even when the cursor is at an edge and stays put, so they never
// reach the commands. A probe gives the same answer without moving.
PlanGate PlanKeyGate(Plan* plan, const KeyRec& key, bool probe)
{
    const unsigned vk = unsigned(key.Key);
    const bool ctrl = Held(key.Ctrl), alt = Held(key.Alt), shift = Held(key.Shift);
    if (vk == kVkUp || vk == kVkDown) {
        // The key is remembered only when the grid really moved; CellFollowUp and PlanEditEnded
        // repeat it after an edit.
        if (!probe && GridKeyNavigate(vk, &plan->StyrY, ctrl ? -1 : 0, alt ? -1 : 0, false, false))
            plan->SidsteTast = vk;
        return kPlanGateMoved;
    }
    if (vk == kVkLeft || vk == kVkRight) {
        if (probe) return kPlanGateMoved;
        GridScroll& lx = plan->StyrLX;
        GridScroll& x = plan->StyrX;
        if (vk == kVkLeft) {
            // Left from the first value column enters the left columns at their last one. From
            // there it steps down and stops at 2: with five left columns the cursor goes 5, 4, 3,
            // 2 and stays.
            if (lx.current == 0 && x.current <= 1 && lx.count > 0)
                lx.current = lx.count;
            else if (lx.current > 2)
                --lx.current;
            else if (lx.current == 0)
                GridKeyNavigate(vk, &x, ctrl ? -1 : 0, alt ? -1 : 0, false, false);
        } else {
            // Right from the last left column crosses to value column 1. Clearing lx.current is
            // what marks the cursor as being among the values.
            if (lx.current != 0 && lx.current >= lx.count) {
                lx.current = 0;
                if (x.count) x.current = 1;
            } else if (lx.current != 0) {
                ++lx.current;
            } else {
                GridKeyNavigate(vk, &x, ctrl ? -1 : 0, alt ? -1 : 0, false, false);
            }
        }
        plan->SidsteTast = vk;
        return kPlanGateMoved;
    }
    if (shift && !ctrl && !alt && vk >= '0' && vk <= '9') return kPlanGateCommand;
    return kPlanGateCommand;
}

namespace {

// After a cell command: a value change is marked and the tally recomputed; removed or hidden
// rows rebuild the grid; the cursor moves on by the remembered key.
int CellFollowUp(Plan* plan, int svar, const PlanKeyHooks& hooks)
{
    if (svar == kPlanCelleIntet) return 0;
    MarkInsStatusChanged();
    // Worker 3 is started for each change; worker 1 only when the answer says that sum rows are
    // affected.
    if (hooks.StartWorker) hooks.StartWorker(hooks.ctx, 3, plan);
    if ((svar & kPlanCelleSumRaekker) && hooks.StartWorker) hooks.StartWorker(hooks.ctx, 1, plan);
    if (svar & kPlanCelleRaekker) RebuildPlanRows(plan);
    if (plan->SidsteTast) {
        // The key is replayed without modifiers, so it moves a plain step: after Down, the cursor
        // goes to the next row.
        KeyRec k{};
        k.Key = decltype(k.Key)(plan->SidsteTast);
        PlanKeyGate(plan, k, false);
    }
    return kPlanMaleAlt;
}

// A key that opens the cell editor with its start text; a beep where it opens none.
int OpenCellEditor(Plan* plan, uint32_t row, uint32_t left, uint32_t k, char tast, const PlanKeyHooks& hooks)
{
    std::string start;
    if (!hooks.OpenEditor || !PlanEditStartText(plan, row, left, k, tast, &start)) {
        if (hooks.Beep) hooks.Beep(hooks.ctx);
        return 0;
    }
    // start is gone when this function returns, so the hook must copy the text if the editor keeps
    // it.
    hooks.OpenEditor(hooks.ctx, plan, start.c_str());
    return 0;
}

}  // namespace

// Stores the edited text in the cell under the cursor. The cell is looked up again here, so the
// cursor must not move while the editor is open. A cancelled edit only clears hwndEdit.
int PlanEditEnded(Plan* plan, bool commit, unsigned endKey, const char* text, const PlanKeyHooks& hooks)
{
    plan->hwndEdit = nullptr;
    if (!commit) return 0;
    const uint32_t row = CurrentPlanRow(plan);
    const uint32_t left = CurrentLeftKind(plan), k = left ? 0 : CurrentPlanColumn(plan);
    const int svar = row ? PlanCellCommit(plan, row, left, k, text ? text : "") : kPlanCelleIntet;
    if (svar != kPlanCelleIntet) {
        MarkInsStatusChanged();
        if (hooks.StartWorker) hooks.StartWorker(hooks.ctx, 3, plan);
    }
    if (svar & kPlanCelleRaekker) {
        RebuildPlanRows(plan);
        // row numbers the underlying table, while the cursor counts displayed rows. StyrYRev
        // translates, and 0 there means the row is not displayed, so the cursor is left alone.
        if (plan->StyrYRev && row <= plan->GrundKapacitet && plan->StyrYRev[row]) SelectPlanRow(plan, plan->StyrYRev[row]);
    }
    // The key that ended the editor replaces the remembered one. Without an end key the earlier
    // direction is used, and the cursor moves on even if the value did not change.
    if (endKey) plan->SidsteTast = endKey;
    if (plan->SidsteTast) {
        KeyRec key{};
        key.Key = decltype(key.Key)(plan->SidsteTast);
        PlanKeyGate(plan, key, false);
    }
    return kPlanMaleAlt;
}

int PlanRemoveObjRequest(Plan* plan, uint32_t kind, uint32_t objekt)
{
    if (!PlanRemoveObj(plan, kind, objekt, CurrentPlanRow(plan))) return 0;
    // Read after the removal but before the rebuild, so the cursor is restored from the row that
    // is current now.
    const uint32_t keep = CurrentPlanRow(plan);
    RebuildPlanRows(plan);
    ResetPlanRowCursor(plan, keep);
    return kPlanMaleAlt | kPlanTilpas;
}

namespace {

// A key of the plan window with the cursor it applies at. Each handler answers as
// PlanKeyCommand does; with probe set it only says whether the key applies.
struct PlanTastTryk {
    Plan* plan;
    // A reference to the caller's hooks, valid only while PlanKeyCommand runs.
    const PlanKeyHooks& hooks;
    unsigned vk;
    bool probe, ctrl, alt, shift, rows;
    // k is 0 whenever left is set, so at most one of the two names a column.
    uint32_t row, t, left, k;

    // Answers 0, so a key that only beeps still counts as handled.
    int Beep() const
    {
        if (hooks.Beep) hooks.Beep(hooks.ctx);
        return 0;
    }
};

int OnPlanEscape(const PlanTastTryk& x)
{
    // In normal mode Escape is not taken, which leaves it to the caller.
    if (x.plan->PlanMode == kPlanModeNormal) return kPlanIkkeTast;
    return x.probe ? 0 : LeaveMode(x.plan);
}

int OnPlanPage(const PlanTastTryk& x)
{
    // With Ctrl the key can be refused at either end of the group list; without Ctrl it turns the
    // view and always applies.
    if (x.ctrl) return SwitchGroup(x.plan, x.vk == kVkPageDown, x.probe, x.hooks);
    return x.probe ? 0 : TurnView(x.plan, x.vk == kVkPageDown);
}

int OnPlanF4(const PlanTastTryk& x)
{
    if (!x.ctrl) return kPlanIkkeTast;
    if (!x.probe && x.hooks.Close) x.hooks.Close(x.hooks.ctx);
    return 0;
}

// A digit or minus starts the cell editor with that key.
int OnPlanCellKey(const PlanTastTryk& x)
{
    Plan* plan = x.plan;
    const unsigned vk = x.vk;
    if (!x.rows || x.left || !x.row || !IsPlanCellEditable(plan, 0, x.k, x.row)) return kPlanIkkeTast;
    // Minus is refused throughout the exam-time mode, and in the correction-work mode in period
    // and week columns. The digits stay allowed there.
    if (IsMinusKey(vk)) {
        if (plan->PlanMode == kPlanModeEks) return kPlanIkkeTast;
        const uint32_t kind = plan->ObjTypeTabX[x.k];
        if (plan->PlanMode == kPlanModeRet && (kind == kKolPeriode || kind == kKolUge)) return kPlanIkkeTast;
    }
    if (x.probe) return 0;
    // Keypad codes become characters: 0x65 gives '5'. The codes of the upper digit row already are
    // the characters.
    const char tast = IsMinusKey(vk) ? '-' : char(vk >= 0x60 ? '0' + (vk - 0x60) : vk);
    return OpenCellEditor(plan, x.row, x.left, x.k, tast, x.hooks);
}

int OnPlanKeyM(const PlanTastTryk& x)
{
    if (!x.ctrl || !x.rows) return kPlanIkkeTast;
    if (x.probe) return 0;
    // A probe has already answered that the key applies; a cell that cannot be edited is met with
    // a beep.
    if (!x.hooks.OpenEditor || !x.row || !IsPlanCellEditable(x.plan, x.left, x.k, x.row)) return x.Beep();
    x.hooks.OpenEditor(x.hooks.ctx, x.plan, "");
    return 0;
}

int OnPlanReturn(const PlanTastTryk& x)
{
    Plan* plan = x.plan;
    if (!x.rows) return kPlanIkkeTast;
    // Comes before the ordinary paths, so in this mode Enter on a period or week opens the dialog
    // instead of the cell editor.
    if (plan->PlanMode == kPlanModeRet && !x.left && x.k && x.hooks.RetteArbejdeDlg &&
        (plan->ObjTypeTabX[x.k] == kKolPeriode || plan->ObjTypeTabX[x.k] == kKolUge)) {
        if (x.probe) return 0;
        // Only a dialog that reports a change leads to the follow-up, where it is treated as a
        // changed value.
        return OpenRetteArbejde(plan, x.hooks.RetteArbejdeDlg, x.hooks.ctx)
                   ? CellFollowUp(plan, kPlanCelleVaerdi, x.hooks)
                   : 0;
    }
    if (x.probe) return 0;
    // Tested before the editor, because a name or staff cell can satisfy both tests and the list
    // must win.
    if (PlanEnterOpensValg(plan)) {
        if (x.hooks.OpenValg) x.hooks.OpenValg(x.hooks.ctx, plan, false);
        return 0;
    }
    if (!x.row || !IsPlanCellEditable(plan, x.left, x.k, x.row)) return x.Beep();
    return OpenCellEditor(plan, x.row, x.left, x.k, '\r', x.hooks);
}

int OnPlanInsert(const PlanTastTryk& x)
{
    // Unlike Enter, a cell that cannot be edited gives no beep: the key is answered as not
    // applying.
    if (!x.row || !IsPlanCellEditable(x.plan, x.left, x.k, x.row)) return kPlanIkkeTast;
    return x.probe ? 0 : CellFollowUp(x.plan, PlanCellInsert(x.plan, x.row, x.left, x.k), x.hooks);
}

int OnPlanDelete(const PlanTastTryk& x)
{
    // The wider test is used here, as Delete also applies to rows and employments that are not
    // editable cells.
    if (!PlanDeleteApplies(x.plan)) return kPlanIkkeTast;
    return x.probe ? 0 : CellFollowUp(x.plan, PlanCellDelete(x.plan, x.row, x.left, x.k, x.ctrl), x.hooks);
}

// View A: the assignment to plan groups opens or closes; views M and O: the list to add from.
int OnPlanKeyT(const PlanTastTryk& x)
{
    if (x.shift || x.ctrl || x.alt) return kPlanIkkeTast;
    if (x.probe) return 0;
    if (x.plan->View == 'A') {
        if (x.hooks.Command) x.hooks.Command(x.hooks.ctx, IDM_TILDEL_PLAN_GRUPPE);
    } else if (x.hooks.OpenValg) {
        // true asks for a list to add from, where Enter passes false to choose for the existing
        // row.
        x.hooks.OpenValg(x.hooks.ctx, x.plan, true);
    }
    return 0;
}

int OnPlanKeyP(const PlanTastTryk& x)
{
    if (x.plan->View == 'A') return kPlanIkkeTast;
    if (x.probe) return 0;
    // When nothing was toggled the rows are left as they are. Otherwise AddTimoakToPlan runs
    // before the rebuild, so its result is included.
    if (!VippePlanPoster(PlanTaster{x.shift, x.ctrl, x.alt}, x.plan)) return 0;
    AddTimoakToPlan(x.plan);
    RebuildPlanRows(x.plan);
    return kPlanMaleAlt | kPlanTilpas;
}

// Ctrl+D: a duplicate of a subject row; D: the next number of decimals.
int OnPlanKeyD(const PlanTastTryk& x)
{
    Plan* plan = x.plan;
    if (!x.rows) return kPlanIkkeTast;
    if (x.ctrl) {
        if (plan->View != 'A' || x.t != kRaekkeFag) return kPlanIkkeTast;
        if (x.probe) return 0;
        if (!AddPlanDubletRow(plan, x.row)) return 0;
        RebuildPlanRows(plan);
        MarkInsStatusChanged();
        return kPlanMaleAlt | kPlanTilpas;
    }
    if (plan->View == 'A' || plan->TimeMode == 0) return kPlanIkkeTast;
    if (x.probe) return 0;
    // Runs 0, 1, 2 and back to 0. Value layout 1 is used while decimals are shown, and the active
    // layout returns at 0.
    plan->Decimaler = uint8_t((plan->Decimaler + 1) % 3);
    plan->SwtX.AktivSwitch = uint8_t(plan->Decimaler ? 1 : SwtActiveSwitch(kPlanSlotVaerdi, '#'));
    return kPlanMaleAlt | kPlanTilpas;
}

int OnPlanKeyF(const PlanTastTryk& x)
{
    if (!x.rows || x.plan->View != 'A' || x.ctrl || x.alt) return kPlanIkkeTast;
    if (x.probe) return 0;
    // Steps through the three filter values 0, 1 and 2; the rows are rebuilt because the filter
    // decides which are listed.
    x.plan->RaekkeFilter = uint8_t((x.plan->RaekkeFilter + 1) % 3);
    RebuildPlanRows(x.plan);
    return kPlanMaleAlt | kPlanTilpas;
}

int OnPlanKeyL(const PlanTastTryk& x)
{
    if (x.plan->View == 'A' || x.ctrl || x.alt) return kPlanIkkeTast;
    if (x.probe) return 0;
    // Changes only how the values are read, so the rows are not rebuilt.
    x.plan->TimeMode = x.plan->TimeMode ? 0 : 1;
    return kPlanMaleAlt | kPlanTilpas;
}

// E and R: the exam-time and correction-work modes.
int OnPlanKeyER(const PlanTastTryk& x)
{
    if (x.ctrl && x.shift && x.vk == 'E' && x.hooks.Command) {   // the automatic timetabler's request
        if (!x.probe) x.hooks.Command(x.hooks.ctx, IDM_EKSPORT_ZODURODIZ);
        return 0;
    }
    if (x.ctrl && x.shift) return x.probe ? 0 : x.Beep();   // the automatic timetabler's export and import
    // View O has neither mode. This comes after the Ctrl+Shift tests, which apply in each view.
    if (x.plan->View == 'O' || x.ctrl || x.alt) return kPlanIkkeTast;
    return x.probe ? 0 : ToggleMode(x.plan, x.vk == 'E' ? kPlanModeEks : kPlanModeRet);
}

// Shift+Ctrl+S: save all; Ctrl+S: the hidden rows; S: save.
int OnPlanKeyS(const PlanTastTryk& x)
{
    if (!x.rows) return kPlanIkkeTast;
    if (x.ctrl && x.shift) {
        if (x.probe) return 0;
        if (x.hooks.AskSaveAll && x.hooks.AskSaveAll(x.hooks.ctx)) {
            // Set only after the user has agreed, and before Save is called, so the save can see
            // it.
            x.plan->GemAlt = 1;
            if (x.hooks.Save) x.hooks.Save(x.hooks.ctx, 0);
        }
        return 0;
    }
    if (x.ctrl) {
        if (x.plan->View != 'A' || x.alt) return kPlanIkkeTast;
        return x.probe ? 0 : ToggleShowHidden(x.plan);
    }
    if (x.shift || x.alt) return kPlanIkkeTast;
    if (!x.probe && x.hooks.Save) x.hooks.Save(x.hooks.ctx, 1);
    return 0;
}

// View A: the staff shown; view M: the schedule rows.
int OnPlanKeyV(const PlanTastTryk& x)
{
    Plan* plan = x.plan;
    if (!x.rows || plan->PlanMode != kPlanModeNormal || x.ctrl || x.alt) return kPlanIkkeTast;
    if (plan->View == 'A') {
        if (x.probe) return 0;
        VippeMedarbejdere(plan, PlanTaster{x.shift, x.ctrl, x.alt});
        RebuildPlanRows(plan);
        // Started after the rebuild, so the worker meets the rows that resulted from the toggle.
        if (x.hooks.StartWorker) x.hooks.StartWorker(x.hooks.ctx, 2, plan);
        return kPlanMaleAlt;
    }
    if (plan->View != 'M') return kPlanIkkeTast;
    if (x.probe) return 0;
    // Taken before the rebuild, since the row may not survive it. The cursor then goes to the
    // header of that employment.
    const uint32_t anfo = x.row ? plan->GrundTab[x.row].Medarbejder1 : 0;
    plan->VisSkemaRaekker = plan->VisSkemaRaekker ? 0 : 1;
    RebuildPlanRows(plan);
    SelectPlanRowOfObject(plan, kRaekkeAnfoHoved, 0, anfo);
    return kPlanMaleAlt | kPlanTilpas;
}

// Folding the periods.
int OnPlanKeyX(const PlanTastTryk& x)
{
    // At least one modifier is required; X alone is not a command here.
    if (!x.rows || !(x.shift || x.ctrl || x.alt) || x.plan->PlanMode != kPlanModeNormal) return kPlanIkkeTast;
    if (x.probe) return 0;
    const uint32_t kol = FoldPlanPerioder(x.plan, x.shift, x.ctrl);
    BuildPlanColumnSteering(x.plan);
    // The column steering is rebuilt first, then the cursor goes to the column the folding
    // returned, or stays at its own when that is 0.
    ResetPlanColumnCursor(x.plan, kol ? kol : CurrentPlanColumn(x.plan));
    return kPlanMaleAlt | kPlanTilpas;
}

// Folding the rows.
int OnPlanKeyY(const PlanTastTryk& x)
{
    if (!x.rows || !(x.shift || x.ctrl || x.alt)) return kPlanIkkeTast;
    if (x.probe) return 0;
    const uint32_t h = FoldPlanRows(x.plan, x.shift);
    RebuildPlanRows(x.plan);
    // h numbers the underlying table and is translated to a displayed row. The cursor moves only
    // if the row is still displayed.
    if (h && x.plan->StyrYRev && x.plan->StyrYRev[h]) SelectPlanRow(x.plan, x.plan->StyrYRev[h]);
    return kPlanMaleAlt | kPlanTilpas;
}

// One key and its handler. The first match wins, and a handler may serve several keys by looking
// at vk, as E and R do.
struct PlanTastHandler {
    unsigned vk;
    int (*On)(const PlanTastTryk& x);
};
constexpr PlanTastHandler kPlanTaster[] = {
    {kVkEscape, OnPlanEscape}, {kVkPageDown, OnPlanPage}, {kVkPageUp, OnPlanPage},   //
    {kVkF4, OnPlanF4},         {'M', OnPlanKeyM},         {kVkReturn, OnPlanReturn}, //
    {kVkInsert, OnPlanInsert}, {kVkDelete, OnPlanDelete}, {'T', OnPlanKeyT},         //
    {'P', OnPlanKeyP},         {'D', OnPlanKeyD},         {'F', OnPlanKeyF},         //
    {'L', OnPlanKeyL},         {'E', OnPlanKeyER},        {'R', OnPlanKeyER},        //
    {'S', OnPlanKeyS},         {'V', OnPlanKeyV},         {'X', OnPlanKeyX},         //
    {'Y', OnPlanKeyY},
};

}  // namespace

// Reads the cursor once, so the handler works from one fixed position. Keys without an entry in
// the table answer kPlanIkkeTast.
int PlanKeyCommand(Plan* plan, const KeyRec& key, bool probe, const PlanKeyHooks& hooks)
{
    const uint32_t row = CurrentPlanRow(plan), left = CurrentLeftKind(plan);
    const PlanTastTryk x{plan, hooks, unsigned(key.Key), probe,
                         Held(key.Ctrl), Held(key.Alt), Held(key.Shift), HasRows(plan),
                         row, Type(plan, row), left, left ? 0 : CurrentPlanColumn(plan)};
    // The cell editor's keys.
    if ((IsDigitKey(x.vk) || IsMinusKey(x.vk)) && !x.shift) return OnPlanCellKey(x);
    for (const PlanTastHandler& h : kPlanTaster)
        if (h.vk == x.vk) return h.On(x);
    return kPlanIkkeTast;
}

// Finds the week and weekday that the cursor stands for. In the left columns, or in a column that
// is neither week nor period, it is the plan's first week; a period gives its own first week.
void PlanViewPosition(const Plan* plan, uint32_t* week, int* weekday)
{
    uint32_t fra = 0, til = 0;
    int d = 0;
    DateToWeek(plan->Fradato, &fra, &d);
    DateToWeek(plan->Tildato, &til, &d);
    uint32_t uge = fra;
    const uint32_t k = plan->StyrLX.current ? 0 : CurrentPlanColumn(plan);
    if (k && plan->ObjTypeTabX) {
        if (plan->ObjTypeTabX[k] == kKolUge)
            uge = plan->UgeTab[k];
        else if (plan->ObjTypeTabX[k] == kKolPeriode && plan->PPeriode[k])
            uge = plan->PeriodeTab[plan->PPeriode[k]].Frauge;
    }
    // Weekday 3 is used for weeks inside the plan. The first and last weeks take the weekday of
    // the plan's start or end date, and the start wins when both lie in the same week.
    int dag = 3;
    if (uge == fra) DateToWeek(plan->Fradato, &uge, &dag);
    else if (uge == til) DateToWeek(plan->Tildato, &uge, &dag);
    // Keeps the week within gFraUge..gTilUge, for plans that reach outside it.
    uge = std::clamp(uge, gFraUge, gTilUge);
    // A last weekday of 0 counts as 7. With 5 as the last weekday, a plan starting on day 7 gives
    // 5.
    const int sidste = TidsModeInterval[0].SidsteUgedag ? TidsModeInterval[0].SidsteUgedag : 7;
    *week = uge;
    *weekday = std::clamp(dag, 1, sidste);
}

int PlanWindowKind(const Plan* plan)
{
    // A special mode decides before the view, so both modes give the same number whatever the view
    // is.
    if (plan->PlanMode != kPlanModeNormal) return 533;
    return plan->View == 'M' ? 72 : 74;
}
