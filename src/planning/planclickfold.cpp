/*
 * Turns a click in a pane into the matching fold key and runs it through PlanKeyCommand, so mouse
 * and keyboard share one path.
 */
#include "planning/planclickfold.h"

#include "kit/keys.h"
#include "planning/plansteer.h"
#include "planning/planwindow.h"

namespace {

// The key command the click stands for; 0 when it did not apply.
int Som(Plan* plan, unsigned vk, bool shift, bool ctrl)
{
    KeyRec k{};
    k.Key = int(vk);
    k.Shift = shift ? 1 : 0;
    k.Ctrl = ctrl ? 1 : 0;
    const int flag = PlanKeyCommand(plan, k, false, PlanKeyHooks{});
    // kPlanIkkeTast becomes 0, the answer for a click that folds nothing.
    return flag == kPlanIkkeTast ? 0 : flag;
}

}  // namespace

int PlanClickFold(Plan* plan, int pane, bool header, uint32_t column, int x)
{
    if (!plan) return 0;
    if (pane == kPlanRudeVenstre) {
        if (header && (x < kPlanFoldKant || column == 1)) return Som(plan, 'Y', true, false);
        if (!header && column == 1) return Som(plan, 'Y', false, true);
        return 0;
    }
    if (pane != kPlanRudeVaerdi || !header || plan->PlanMode != kPlanModeNormal) return 0;
    if (!plan->StyrX.ObjTab || !plan->ObjTypeTabX || column == 0 || column > plan->StyrX.count) return 0;
    const uint32_t art = plan->ObjTypeTabX[plan->StyrX.ObjTab[column]];
    if (art != kKolHelePlan && art != kKolPeriode) return 0;
    // The command gets only a key, no column, so the clicked column is made current and the left
    // cursor cleared before it runs.
    plan->StyrLX.current = 0;
    plan->StyrX.current = column;
    return Som(plan, 'X', false, true);
}
