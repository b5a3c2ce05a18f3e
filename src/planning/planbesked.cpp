/*
 * Carries changes of objects, groups, members and chosen columns into the plan in memory, answers
 * questions about its weeks, rows and lessons, and supplies the shortcut list for each pane and
 * view. Group, member and column changes follow one pattern: remember the current row or column,
 * rebuild what the change affects, then set the cursor again from the remembered value. Group and
 * member changes share Skift for this, each after its own preparation.
 */
#include "planning/planbesked.h"

#include <algorithm>

#include "kit/switchfield.h"
#include "planning/plangroups.h"
#include "planning/planrows.h"
#include "planning/plansteer.h"
#include "planning/plansums.h"
#include "planning/planutil.h"
#include "planning/planwindow.h"
#include "store/calendar.h"

PlanUger PlanGetWeeks(const Plan* plan)
{
    PlanUger u{};
    DateToWeek(plan->Fradato, &u.FraUge, &u.FraDag);
    DateToWeek(plan->Tildato, &u.TilUge, &u.TilDag);
    return u;
}

int PlanAnfoSkfaCount(const Plan* plan, uint32_t anfo, uint32_t skfa)
{
    // A missing table or a number outside it counts as 0. Without the test on skfa, a subject
    // number too high would read into the next employment's part of the table.
    if (!plan->AnfoSkfaKrydsTab || skfa >= plan->KrydsFag || anfo >= plan->KrydsAnfo) return 0;
    // Each employment has KrydsFag bytes in a row: with KrydsFag 5, employment 2 and subject 3 are
    // at 2 * 5 + 3 = 13. The byte is read as signed, so 255 gives -1.
    return int8_t(uint8_t(plan->AnfoSkfaKrydsTab[skfa + anfo * plan->KrydsFag]));
}

bool PlanAddObject(Plan* plan, uint32_t kind, uint32_t objekt)
{
    const uint32_t row = CurrentPlanRow(plan);
    // A refused object returns here, before anything is recalculated or marked as changed.
    if (!PlanAddObj(plan, kind, objekt, row)) return false;
    CalcPlanRowBudgets(plan);
    RebuildPlanRows(plan);
    MarkInsStatusChanged();
    return true;
}

void PlanSelectionDone(Plan* plan, const PlanLoadHooks& hooks)
{
    // Worker 2 starts before the schedule rows are filled, whereas Skift starts worker 4 after its
    // fill.
    if (hooks.StartWorker) hooks.StartWorker(hooks.ctx, 2, plan);
    AddTimoakToPlan(plan);
    FillPlanSkemaRowsAndHours(plan);
}

namespace {

// The current group again on the rows in memory, with its schedule rows and worker 4.
int Skift(Plan* plan, const PlanLoadHooks& hooks)
{
    // Read before the switch, because the cursor is set again from this row at the end.
    const uint32_t row = CurrentPlanRow(plan);
    const int r = SwitchPlanGruppe(plan, hooks);
    // On 0 the schedule rows, the worker and the cursor are all left alone, and the caller gets
    // the 0.
    if (r == 0) return 0;
    FillPlanSkemaRowsAndHours(plan);
    if (hooks.StartWorker) hooks.StartWorker(hooks.ctx, 4, plan);
    ResetPlanRowCursor(plan, row);
    return r;
}

}  // namespace

int PlanGroupChanged(Plan* plan, const PlanLoadHooks& hooks)
{
    // Skift works on the plan's current group, so the remembered one has to be selected first.
    SelectRememberedPlanGruppe(plan);
    return Skift(plan, hooks);
}

int PlanMembersChanged(Plan* plan, const PlanLoadHooks& hooks)
{
    // Skift reuses the rows in memory, so they and the links must be refreshed before it runs.
    RefreshPlanRowsAndLinks(plan, hooks);
    return Skift(plan, hooks);
}

void PlanColumnsChanged(Plan* plan)
{
    const uint32_t kol = CurrentPlanColumn(plan);
    // The group is remembered by its number, as its position may shift: if 9 is third in 4, 7, 9
    // and 4 drops out, it is found again as second. Position 0 means no current group.
    const uint32_t gruppe = plan->StyrZ.ObjTab && plan->StyrZ.current ? plan->StyrZ.ObjTab[plan->StyrZ.current] : 0;
    // Taken before the rebuild, since FollowPlanPerioder needs the periods as they were.
    const std::vector<uint32_t> perioder = PlanPeriodeFfpp(plan);
    BuildChosenPlanGrupper(plan);
    // The chosen groups were listed anew: the same group stays current where it still is.
    for (uint32_t i = 1; plan->StyrZ.ObjTab && i <= plan->StyrZ.count; ++i)
        if (plan->StyrZ.ObjTab[i] == gruppe) plan->StyrZ.current = i;
    BuildPlanColumns(plan);
    FollowPlanPerioder(plan, perioder);
    BuildPlanColumnSteering(plan);
    ResetPlanColumnCursor(plan, kol);
}

uint32_t PlanFindAnfoRow(const Plan* plan, uint32_t anfo)
{
    return anfo ? FindPlanRowAnfo(plan, plan->Plangruppe, anfo) : 0;
}

bool PlanKeyQuery(Plan* plan, const KeyRec& key)
{
    // The gate sees the key first, and only one it classes as a command goes on to PlanKeyCommand,
    // here with empty hooks. A key counts as used unless that answers kPlanIkkeTast.
    switch (PlanKeyGate(plan, key, true)) {
    case kPlanGateMoved: return true;
    case kPlanGateCommand: return PlanKeyCommand(plan, key, true, PlanKeyHooks{}) != kPlanIkkeTast;
    default: return false;
    }
}

uint32_t PlanCalcFieldValue(const Plan* plan, int what, uint32_t anfo)
{
    // Only question 1 has an answer, the schedule lessons on the current row; other questions, no
    // employment or no current row give 0.
    if (what != 1 || !anfo) return 0;
    const uint32_t row = CurrentPlanRow(plan);
    return row ? SkemaLektionerForAnfo(plan, row, anfo) : 0;
}

bool PlanSelectRowCaptionLayout(Plan* plan, int sw)
{
    // Choosing the layout that is already active also gives false, and nothing is rebuilt.
    if (sw < 0 || sw >= plan->SwtL.Switches || sw == plan->SwtL.AktivSwitch) return false;
    SwtSetActiveSwitch(kPlanSlotVenstre, plan->SwtObjekt, sw);
    plan->SwtL.AktivSwitch = uint8_t(sw);
    // A negative count is raised to 0 before it is narrowed to a byte; -1 would otherwise become
    // 255 columns.
    plan->SwtL.Kolonner = uint8_t(std::max(0, SwtFieldCount(plan->SwtObjekt, kPlanSlotVenstre, sw)));
    const uint32_t kol = CurrentPlanColumn(plan);
    BuildPlanLeftColumns(plan);
    ResetPlanLeftCursor(plan);
    ResetPlanColumnCursor(plan, kol);
    return true;
}

// ---- Shortcut lists -------------------------------------------------------------------------------

namespace {

constexpr int kNed = int(kWmKeyDown);

// The flags come in the order shift, ctrl, alt, while the shown text names Ctrl first: 1, 1, 0
// with 'S' is Ctrl+Shift+S. Flags and text are written separately and must be kept in step.
#define PLAN_TAST(shift, ctrl, alt, vk, tekst, tast) {shift, ctrl, alt, kNed, int(vk), 0, tekst, tast}
// The lists are handed on without a length, so each one must close with this row, known by its
// null text.
#define PLAN_SLUT {0, 0, 0, 0, 0, 0, nullptr, ""}
#define PLAN_VISNING                                                                                   \
    PLAN_TAST(0, 0, 0, kVkPageDown, "Næste visning (A, M, O).", "<Page Down>"),                       \
        PLAN_TAST(0, 0, 0, kVkPageUp, "Forrige visning.", "<Page Up>"),                                \
        PLAN_TAST(0, 1, 0, kVkPageDown, "Næste plangruppe.", "<Ctrl> + <Page Down>"),                  \
        PLAN_TAST(0, 1, 0, kVkPageUp, "Forrige plangruppe.", "<Ctrl> + <Page Up>")
#define PLAN_CELLER                                                                                    \
    PLAN_TAST(0, 0, 0, kVkDelete, "Slet værdi.", "<Delete>"),                                         \
        PLAN_TAST(0, 0, 0, kVkInsert, "Indsæt sidste værdi igen.", "<Insert>")
#define PLAN_MODUS                                                                                     \
    PLAN_TAST(0, 0, 0, 'R', "Rettearbejde til/fra.", "<R>"),                                           \
        PLAN_TAST(0, 0, 0, 'E', "Eksamenstid til/fra.", "<E>"),                                        \
        PLAN_TAST(1, 0, 0, 'X', "Fold perioder ud/ind.", "<Shift> + <X>")
#define PLAN_TID                                                                                       \
    PLAN_TAST(0, 0, 0, 'L', "Skift mellem timer og lektioner.", "<L>"),                                \
        PLAN_TAST(0, 0, 0, 'D', "Skift antal decimaler.", "<D>")
#define PLAN_FAELLES                                                                                   \
    PLAN_TAST(1, 0, 0, 'Y', "Fold rækker ud/ind.", "<Shift> + <Y>"),                                  \
        PLAN_TAST(0, 0, 0, 'S', "Gem plan.", "<S>"),                                                   \
        PLAN_TAST(1, 1, 0, 'S', "Gem ALT påny.", "<Ctrl> + <Shift> + <S>"),                            \
        PLAN_TAST(0, 1, 0, kVkF4, "Luk vindue.", "<Ctrl> + <F4>")

const KeyRec gVaerdiA[] = {
    PLAN_CELLER,
    PLAN_VISNING,
    PLAN_TAST(0, 0, 0, 'F', "Skift rækkefilter.", "<F>"),
    PLAN_TAST(0, 0, 0, 'V', "Vip medarbejdere fra skemaet.", "<V>"),
    PLAN_TAST(0, 1, 0, 'D', "Ny dubletrække.", "<Ctrl> + <D>"),
    PLAN_TAST(0, 1, 0, 'S', "Vis/skjul skjulte rækker.", "<Ctrl> + <S>"),
    PLAN_MODUS,
    PLAN_FAELLES,
    PLAN_SLUT,
};
const KeyRec gVaerdiM[] = {
    PLAN_CELLER,
    PLAN_VISNING,
    PLAN_TID,
    PLAN_TAST(0, 0, 0, 'V', "Vis/skjul skemarækker.", "<V>"),
    PLAN_MODUS,
    PLAN_FAELLES,
    PLAN_SLUT,
};
// This view lists only the period folding from PLAN_MODUS, so that entry is written out instead of
// using the macro.
const KeyRec gVaerdiO[] = {
    PLAN_CELLER,
    PLAN_VISNING,
    PLAN_TID,
    PLAN_TAST(1, 0, 0, 'X', "Fold perioder ud/ind.", "<Shift> + <X>"),
    PLAN_FAELLES,
    PLAN_SLUT,
};
// In the left pane Delete acts on the row's object, not on a value, so these lists have their own
// Delete entry in place of PLAN_CELLER.
const KeyRec gVenstreA[] = {
    PLAN_TAST(0, 0, 0, kVkDelete, "Fjern eller skjul.", "<Delete>"),
    PLAN_VISNING,
    PLAN_TAST(0, 0, 0, 'F', "Skift rækkefilter.", "<F>"),
    PLAN_TAST(0, 1, 0, 'D', "Ny dubletrække.", "<Ctrl> + <D>"),
    PLAN_TAST(0, 1, 0, 'S', "Vis/skjul skjulte rækker.", "<Ctrl> + <S>"),
    PLAN_FAELLES,
    PLAN_SLUT,
};
const KeyRec gVenstreM[] = {
    PLAN_TAST(0, 0, 0, kVkDelete, "Fjern fra plangruppen.", "<Delete>"),
    PLAN_VISNING,
    PLAN_TAST(0, 0, 0, 'L', "Skift mellem timer og lektioner.", "<L>"),
    PLAN_TAST(0, 0, 0, 'V', "Vis/skjul skemarækker.", "<V>"),
    PLAN_FAELLES,
    PLAN_SLUT,
};
const KeyRec gVenstreO[] = {
    PLAN_TAST(0, 0, 0, kVkDelete, "Fjern fra plangruppen.", "<Delete>"),
    PLAN_VISNING,
    PLAN_TAST(0, 0, 0, 'L', "Skift mellem timer og lektioner.", "<L>"),
    PLAN_FAELLES,
    PLAN_SLUT,
};

#undef PLAN_TAST
#undef PLAN_SLUT
#undef PLAN_VISNING
#undef PLAN_FAELLES
#undef PLAN_CELLER
#undef PLAN_MODUS
#undef PLAN_TID

// First index: 0 for the left pane, 1 for the values; second index: views A, M, O. PlanShortCuts
// relies on this order.
ShortCutTab gGenveje[2][3] = {
    {{0, gVenstreA}, {0, gVenstreM}, {0, gVenstreO}},
    {{0, gVaerdiA}, {0, gVaerdiM}, {0, gVaerdiO}},
};

}  // namespace

ShortCutTab* PlanShortCuts(const Plan* plan, int rude)
{
    // Any view other than 'M' and 'O' gets the A lists. View 'O' with a pane other than the left
    // one gives gGenveje[1][2], which is gVaerdiO.
    const int v = plan->View == 'M' ? 1 : plan->View == 'O' ? 2 : 0;
    // Points into a static table shared by all plans, so the caller must not free it.
    return &gGenveje[rude == kPlanGenvejVenstre ? 0 : 1][v];
}
