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
#include "planning/planvalg.h"
#include "resources/karv_res.h"
#include "store/calendar.h"
#include "store/dictionary.h"
#include "store/period.h"
#include "store/predicates.h"
#include "store/recfields.h"
#include "store/tablehandles.h"

bool gPlanSkiftVentende = false;

namespace {


bool Held(int state) { return state != 0; }

uint32_t Type(const Plan* plan, uint32_t row) { return row && plan->ObjTypeTab ? plan->ObjTypeTab[row] : 0; }

void SetCaption(Plan* plan, const char* text)
{
    std::strncpy(plan->Ens.Caption, text, sizeof plan->Ens.Caption - 1);
    plan->Ens.Caption[sizeof plan->Ens.Caption - 1] = '\0';
}

void Bookkeeping(Plan* plan, int swL, int swX, int swR)
{
    plan->SwtL = {uint8_t(swL), uint8_t(SwtCountSwitches(kPlanSlotVenstre, plan->SwtObjekt)),
                  uint8_t(std::max(0, SwtFieldCount(plan->SwtObjekt, kPlanSlotVenstre, swL)))};
    plan->SwtX = {uint8_t(swX), uint8_t(SwtCountSwitches(kPlanSlotVaerdi, '#')),
                  uint8_t(std::max(0, SwtFieldCount('#', kPlanSlotVaerdi, swX)))};
    plan->SwtR = {uint8_t(swR), uint8_t(SwtCountSwitches(kPlanSlotHoejre, '#')),
                  uint8_t(std::max(0, SwtFieldCount('#', kPlanSlotHoejre, swR)))};
}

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
    if (plan->PlanMode == kPlanModeNormal) return 0;
    InitPlanView(plan);
    plan->StyrLX.current = 0;
    BuildPlanLeftColumns(plan);
    ResetPlanLeftCursor(plan);
    RebuildPlanColumns(plan);
    RebuildPlanRows(plan);
    return kPlanMaleAlt | kPlanTilpas;
}

int TurnView(Plan* plan, bool ned)
{
    const uint32_t row = CurrentPlanRow(plan);
    const PlanRaekke* r = row ? &plan->GrundTab[row] : nullptr;
    const uint32_t aktuelAnfo = kAnfo.data->AktuelRec;
    const uint32_t aktuelAkti = kAkti.data->AktuelRec;
    const uint32_t anfo =
        r && aktuelAnfo && (r->Medarbejder1 == aktuelAnfo || r->Medarbejder2 == aktuelAnfo) ? aktuelAnfo : 0;
    const uint32_t akti = r && aktuelAkti && r->Aktivitet == aktuelAkti ? aktuelAkti : 0;
    LeaveMode(plan);
    static const char kNed[] = "AMO", kOp[] = "AOM";
    const char* order = ned ? kNed : kOp;
    const char* p = std::strchr(order, plan->View);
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

int SwitchGroup(Plan* plan, bool ned, bool probe, const PlanKeyHooks& hooks)
{
    GridScroll& z = plan->StyrZ;
    const uint32_t was = z.current;
    if (!z.ObjTab || was == 0) return kPlanIkkeTast;
    const uint32_t ny = ned ? was + 1 : was - 1;
    if (ny < 1 || ny > z.count) return kPlanIkkeTast;
    if (probe) return 0;
    z.current = ny;
    PlanLoadHooks lh;
    lh.ctx = hooks.ctx;
    lh.Publish = hooks.Publish;
    lh.StartWorker = hooks.StartWorker;
    const int ok = SwitchPlanGruppe(plan, lh);
    if (!ok) {
        z.current = was;
        SwitchPlanGruppe(plan, lh);
    }
    gPlanSkiftVentende = ok != 0;
    const uint32_t keep = CurrentPlanRow(plan);
    RebuildPlanRows(plan);
    ResetPlanRowCursor(plan, keep);
    LeaveMode(plan);
    return kPlanMaleAlt | kPlanTilpas;
}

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

bool IsDigitKey(unsigned vk) { return (vk >= '0' && vk <= '9') || (vk >= 0x60 && vk <= 0x69); }
bool IsMinusKey(unsigned vk) { return vk == kVkOemMinus || vk == kVkSubtract; }

// Ctrl+S: the current activity header's show-hidden toggle.
int ToggleShowHidden(Plan* plan)
{
    uint32_t row = CurrentPlanRow(plan);
    if (!row) return 0;
    uint32_t h = Type(plan, row) == kRaekkeAktiHoved ? row : 0;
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
    if ((hr.VisSkjulte && skjult) || (!hr.VisSkjulte && vist)) {
        SortPlanRowsA(plan);
        RebuildPlanRows(plan);
        return kPlanMaleAlt | kPlanTilpas;
    }
    return 0;
}

}  // namespace

void InitPlanView(Plan* plan)
{
    plan->SwtSlot = kPlanSlotVenstre;
    plan->Ens.OwnCaption = 1;
    SetCaption(plan, "Planlægning - KARV");
    if (plan->View == 'M' || plan->View == 'O') {
        plan->SwtObjekt = 'M';
        plan->TimeMode = 1;
    } else {
        if (plan->View != 'A') plan->VisSkemaRaekker = 1;
        plan->View = 'A';
        plan->TimeMode = 0;
        plan->SwtObjekt = 'K';
    }
    plan->Decimaler = 0;
    plan->PlanMode = kPlanModeNormal;
    RowTable(plan);
    const int swR = plan->View == 'M' ? 2 : plan->View == 'O' ? 1 : SwtActiveSwitch(kPlanSlotHoejre, '#');
    Bookkeeping(plan, SwtActiveSwitch(kPlanSlotVenstre, plan->SwtObjekt), SwtActiveSwitch(kPlanSlotVaerdi, '#'), swR);
}

void InitPlanRettearbejdeView(Plan* plan) { ModeView(plan, kPlanModeRet, "Planlægning - KARV - Rettearbejde"); }
void InitPlanEksametidView(Plan* plan) { ModeView(plan, kPlanModeEks, "Planlægning - KARV - Eksametid"); }

bool IsPlanCellEditable(const Plan* plan, uint32_t leftKind, uint32_t k, uint32_t row)
{
    if (!plan || !plan->GrundTab || row == 0 || row > plan->Ens.ObjTabAntal) return false;
    const PlanRaekke& r = plan->GrundTab[row];
    const uint32_t t = Type(plan, row);
    const bool timerRaekke = t == kRaekkeTimer || t == kRaekkeVippet || t == kRaekkeFremmedFag ||
                             t == kRaekkeFremmedTimer;
    if (leftKind) {
        if (t == kRaekkeAktiHoved) return leftKind == kKolBud;
        if (t == kRaekkeFag) return plan->View != 'A' || (leftKind >= kKolM1 && leftKind <= kKolBlok);
        if (timerRaekke)
            return (leftKind == kKolNavn && plan->View != 'A') || leftKind == kKolBud || leftKind == kKolBlok;
        return false;
    }
    const uint32_t kind = plan->ObjTypeTabX && k && k <= plan->KolAntal ? plan->ObjTypeTabX[k] : 0;
    if (kind != kKolHelePlan && kind != kKolPeriode && kind != kKolUge) return false;
    const uint32_t uge = kind == kKolUge ? plan->UgeTab[k] : 0;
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
        ok = aaben && !IsAktiNotLive(r.Aktivitet) && !IsAktiHold(r.Aktivitet) && r.ffpg_id == plan->Plangruppe &&
             plan->TimeMode != 0;
    }
    if (ok && kind == kKolUge)
        ok = PlanRowWeekdayCount(t, uge, r.Medarbejder1, r.Aktivitet) > 0 && PlanWeekdayCount(uge) > 0;
    return ok;
}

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

PlanGate PlanKeyGate(Plan* plan, const KeyRec& key, bool probe)
{
    const unsigned vk = unsigned(key.Key);
    const bool ctrl = Held(key.Ctrl), alt = Held(key.Alt), shift = Held(key.Shift);
    if (vk == kVkUp || vk == kVkDown) {
        if (!probe && GridKeyNavigate(vk, &plan->StyrY, ctrl ? -1 : 0, alt ? -1 : 0, false, false))
            plan->SidsteTast = vk;
        return kPlanGateMoved;
    }
    if (vk == kVkLeft || vk == kVkRight) {
        if (probe) return kPlanGateMoved;
        GridScroll& lx = plan->StyrLX;
        GridScroll& x = plan->StyrX;
        if (vk == kVkLeft) {
            if (lx.current == 0 && x.current <= 1 && lx.count > 0)
                lx.current = lx.count;
            else if (lx.current > 2)
                --lx.current;
            else if (lx.current == 0)
                GridKeyNavigate(vk, &x, ctrl ? -1 : 0, alt ? -1 : 0, false, false);
        } else {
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
    if (hooks.StartWorker) hooks.StartWorker(hooks.ctx, 3, plan);
    if ((svar & kPlanCelleSumRaekker) && hooks.StartWorker) hooks.StartWorker(hooks.ctx, 1, plan);
    if (svar & kPlanCelleRaekker) RebuildPlanRows(plan);
    if (plan->SidsteTast) {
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
    hooks.OpenEditor(hooks.ctx, plan, start.c_str());
    return 0;
}

}  // namespace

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
        if (plan->StyrYRev && row <= plan->GrundKapacitet && plan->StyrYRev[row]) SelectPlanRow(plan, plan->StyrYRev[row]);
    }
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
    const uint32_t keep = CurrentPlanRow(plan);
    RebuildPlanRows(plan);
    ResetPlanRowCursor(plan, keep);
    return kPlanMaleAlt | kPlanTilpas;
}

int PlanKeyCommand(Plan* plan, const KeyRec& key, bool probe, const PlanKeyHooks& hooks)
{
    const unsigned vk = unsigned(key.Key);
    const bool ctrl = Held(key.Ctrl), alt = Held(key.Alt), shift = Held(key.Shift);
    const bool rows = HasRows(plan);
    const uint32_t row = CurrentPlanRow(plan), t = Type(plan, row);
    const uint32_t left = CurrentLeftKind(plan), k = left ? 0 : CurrentPlanColumn(plan);
    auto beep = [&] {
        if (hooks.Beep) hooks.Beep(hooks.ctx);
        return 0;
    };
    if (vk == kVkEscape) {
        if (plan->PlanMode == kPlanModeNormal) return kPlanIkkeTast;
        return probe ? 0 : LeaveMode(plan);
    }
    if (vk == kVkPageDown || vk == kVkPageUp) {
        if (ctrl) return SwitchGroup(plan, vk == kVkPageDown, probe, hooks);
        return probe ? 0 : TurnView(plan, vk == kVkPageDown);
    }
    if (vk == kVkF4) {
        if (!ctrl) return kPlanIkkeTast;
        if (!probe && hooks.Close) hooks.Close(hooks.ctx);
        return 0;
    }
    // The cell editor's keys.
    if ((IsDigitKey(vk) || IsMinusKey(vk)) && !shift) {
        if (!rows || left || !row || !IsPlanCellEditable(plan, 0, k, row)) return kPlanIkkeTast;
        if (IsMinusKey(vk)) {
            if (plan->PlanMode == kPlanModeEks) return kPlanIkkeTast;
            const uint32_t kind = plan->ObjTypeTabX[k];
            if (plan->PlanMode == kPlanModeRet && (kind == kKolPeriode || kind == kKolUge)) return kPlanIkkeTast;
        }
        if (probe) return 0;
        const char tast = IsMinusKey(vk) ? '-' : char(vk >= 0x60 ? '0' + (vk - 0x60) : vk);
        return OpenCellEditor(plan, row, left, k, tast, hooks);
    }
    switch (vk) {
    case 'M':
        if (!ctrl || !rows) return kPlanIkkeTast;
        if (probe) return 0;
        if (!hooks.OpenEditor || !row || !IsPlanCellEditable(plan, left, k, row)) return beep();
        hooks.OpenEditor(hooks.ctx, plan, "");
        return 0;
    case kVkReturn:
        if (!rows) return kPlanIkkeTast;
        if (plan->PlanMode == kPlanModeRet && !left && k && hooks.RetteArbejdeDlg &&
            (plan->ObjTypeTabX[k] == kKolPeriode || plan->ObjTypeTabX[k] == kKolUge)) {
            if (probe) return 0;
            return OpenRetteArbejde(plan, hooks.RetteArbejdeDlg, hooks.ctx) ? CellFollowUp(plan, kPlanCelleVaerdi, hooks)
                                                                            : 0;
        }
        if (probe) return 0;
        if (PlanEnterOpensValg(plan)) {
            if (hooks.OpenValg) hooks.OpenValg(hooks.ctx, plan, false);
            return 0;
        }
        if (!row || !IsPlanCellEditable(plan, left, k, row)) return beep();
        return OpenCellEditor(plan, row, left, k, '\r', hooks);
    case kVkInsert:
        if (!row || !IsPlanCellEditable(plan, left, k, row)) return kPlanIkkeTast;
        return probe ? 0 : CellFollowUp(plan, PlanCellInsert(plan, row, left, k), hooks);
    case kVkDelete:
        if (!PlanDeleteApplies(plan)) return kPlanIkkeTast;
        return probe ? 0 : CellFollowUp(plan, PlanCellDelete(plan, row, left, k, ctrl), hooks);
    case 'T':
        // View A: the assignment to plan groups opens or closes; views M and O: the list to add from.
        if (shift || ctrl || alt) return kPlanIkkeTast;
        if (probe) return 0;
        if (plan->View == 'A') {
            if (hooks.Command) hooks.Command(hooks.ctx, IDM_TILDEL_PLAN_GRUPPE);
        } else if (hooks.OpenValg) {
            hooks.OpenValg(hooks.ctx, plan, true);
        }
        return 0;
    case 'P':
        if (plan->View == 'A') return kPlanIkkeTast;
        if (probe) return 0;
        if (!VippePlanPoster(PlanTaster{shift, ctrl, alt}, plan)) return 0;
        AddTimoakToPlan(plan);
        RebuildPlanRows(plan);
        return kPlanMaleAlt | kPlanTilpas;
    case 'D':
        if (!rows) return kPlanIkkeTast;
        if (ctrl) {
            if (plan->View != 'A' || t != kRaekkeFag) return kPlanIkkeTast;
            if (probe) return 0;
            if (!AddPlanDubletRow(plan, row)) return 0;
            RebuildPlanRows(plan);
            MarkInsStatusChanged();
            return kPlanMaleAlt | kPlanTilpas;
        }
        if (plan->View == 'A' || plan->TimeMode == 0) return kPlanIkkeTast;
        if (probe) return 0;
        plan->Decimaler = uint8_t((plan->Decimaler + 1) % 3);
        plan->SwtX.AktivSwitch = uint8_t(plan->Decimaler ? 1 : SwtActiveSwitch(kPlanSlotVaerdi, '#'));
        return kPlanMaleAlt | kPlanTilpas;
    case 'F':
        if (!rows || plan->View != 'A' || ctrl || alt) return kPlanIkkeTast;
        if (probe) return 0;
        plan->RaekkeFilter = uint8_t((plan->RaekkeFilter + 1) % 3);
        RebuildPlanRows(plan);
        return kPlanMaleAlt | kPlanTilpas;
    case 'L':
        if (plan->View == 'A' || ctrl || alt) return kPlanIkkeTast;
        if (probe) return 0;
        plan->TimeMode = plan->TimeMode ? 0 : 1;
        return kPlanMaleAlt | kPlanTilpas;
    case 'E':
    case 'R':
        if (ctrl && shift && vk == 'E' && hooks.Command) {   // the automatic timetabler's request
            if (!probe) hooks.Command(hooks.ctx, IDM_EKSPORT_ZODURODIZ);
            return 0;
        }
        if (ctrl && shift) return probe ? 0 : beep();   // the automatic timetabler's export and import
        if (plan->View == 'O' || ctrl || alt) return kPlanIkkeTast;
        return probe ? 0 : ToggleMode(plan, vk == 'E' ? kPlanModeEks : kPlanModeRet);
    case 'S':
        if (!rows) return kPlanIkkeTast;
        if (ctrl && shift) {
            if (probe) return 0;
            if (hooks.AskSaveAll && hooks.AskSaveAll(hooks.ctx)) {
                plan->GemAlt = 1;
                if (hooks.Save) hooks.Save(hooks.ctx, 0);
            }
            return 0;
        }
        if (ctrl) {
            if (plan->View != 'A' || alt) return kPlanIkkeTast;
            return probe ? 0 : ToggleShowHidden(plan);
        }
        if (shift || alt) return kPlanIkkeTast;
        if (!probe && hooks.Save) hooks.Save(hooks.ctx, 1);
        return 0;
    case 'V':
        if (!rows || plan->PlanMode != kPlanModeNormal || ctrl || alt) return kPlanIkkeTast;
        if (plan->View == 'A') {
            if (probe) return 0;
            VippeMedarbejdere(plan, PlanTaster{shift, ctrl, alt});
            RebuildPlanRows(plan);
            if (hooks.StartWorker) hooks.StartWorker(hooks.ctx, 2, plan);
            return kPlanMaleAlt;
        }
        if (plan->View != 'M') return kPlanIkkeTast;
        if (probe) return 0;
        {
            const uint32_t anfo = row ? plan->GrundTab[row].Medarbejder1 : 0;
            plan->VisSkemaRaekker = plan->VisSkemaRaekker ? 0 : 1;
            RebuildPlanRows(plan);
            SelectPlanRowOfObject(plan, kRaekkeAnfoHoved, 0, anfo);
        }
        return kPlanMaleAlt | kPlanTilpas;
    case 'X':
        if (!rows || !(shift || ctrl || alt) || plan->PlanMode != kPlanModeNormal) return kPlanIkkeTast;
        if (probe) return 0;
        {
            const uint32_t kol = FoldPlanPerioder(plan, shift, ctrl);
            BuildPlanColumnSteering(plan);
            ResetPlanColumnCursor(plan, kol ? kol : CurrentPlanColumn(plan));
        }
        return kPlanMaleAlt | kPlanTilpas;
    case 'Y':
        if (!rows || !(shift || ctrl || alt)) return kPlanIkkeTast;
        if (probe) return 0;
        {
            const uint32_t h = FoldPlanRows(plan, shift);
            RebuildPlanRows(plan);
            if (h && plan->StyrYRev && plan->StyrYRev[h]) SelectPlanRow(plan, plan->StyrYRev[h]);
        }
        return kPlanMaleAlt | kPlanTilpas;
    default: return kPlanIkkeTast;
    }
}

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
    int dag = 3;
    if (uge == fra) DateToWeek(plan->Fradato, &uge, &dag);
    else if (uge == til) DateToWeek(plan->Tildato, &uge, &dag);
    uge = std::clamp(uge, gFraUge, gTilUge);
    const int sidste = TidsModeInterval[0].SidsteUgedag ? TidsModeInterval[0].SidsteUgedag : 7;
    *week = uge;
    *weekday = std::clamp(dag, 1, sidste);
}

int PlanWindowKind(const Plan* plan)
{
    if (plan->PlanMode != kPlanModeNormal) return 533;
    return plan->View == 'M' ? 72 : 74;
}
