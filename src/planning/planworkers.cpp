#include "planning/planworkers.h"

#include "planning/planservices.h"
#include "planning/plansums.h"
#include "store/tally/plantal.h"

std::atomic<bool> gPlanTalIgen{false};

void RunPlanWorkerKind(int kind, Plan* plan)
{
    switch (kind) {
    case 1: EnsurePlanSumRows(plan); break;
    case 2: RebuildFffagfordl(plan); break;
    case 3:
        RunCoalesced(
            gPlanTalIgen, [] { return gPlanMutex.TryLock(); }, [] { gPlanMutex.Unlock(); },
            [plan] {
                PlanTalFromFftaltab();
                RecalcPlanTal();
                RefreshPlanOverUnderTimer(plan);
            });
        break;
    case 4:
        RefreshPlanAnfoSummaries(plan);
        RefreshPlanOverUnderTimer(plan);
        break;
    case 5: RecalcPlanSkemaAndAnfoSums(plan); break;
    default: break;
    }
}
