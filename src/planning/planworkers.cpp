/*
 * Carries out a plan's recomputations by kind, on the calling thread or on threads kept in a
 * window's set. StartPlanThread hands the kind to the set, whose thread runs the work, then the
 * done call, then lowers the count that Busy reads. Kind 3 goes through the coalescing runner, so
 * overlapping requests share a run.
 */
#include "planning/planworkers.h"

#include <mutex>

#include "planning/plansums.h"
#include "platform/threads.h"
#include "store/services_planning.h"
#include "store/tally/plantal.h"

namespace {
// Held by the one kind-3 run at a time; tried, never waited for.
std::mutex& sPlanTalKoerer = gPlanLaase.TalKoerer;
}  // namespace

// Returns 0 when another run holds the lock: the mark left in gPlanTalIgen makes that holder
// recompute.
int RunPlanTalCoalesced(const std::function<void()>& work)
{
    return RunCoalesced(
        gPlanTalIgen, [] { return sPlanTalKoerer.try_lock(); }, [] { sPlanTalKoerer.unlock(); }, work);
}

void RunPlanWorkerKind(int kind, Plan* plan)
{
    switch (kind) {
    case 1: EnsurePlanSumRows(plan); break;
    case 2: RebuildFffagfordl(plan); break;
    case 3:
        RunPlanTalCoalesced([plan] {
            MutexLock lock(gPlanMutex);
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

// The count rises before the thread exists and falls after done, so Busy is still true while done
// runs.
void PlanWorkerSet::Start(std::function<void()> work, std::function<void()> done)
{
    std::lock_guard<std::mutex> lock(m_);
    running_.fetch_add(1);
    threads_.emplace_back([this, work = std::move(work), done = std::move(done)] {
        // What the work keeps between calls goes with this scope, before the thread ends.
        const ThreadKeptScope kept;
        work();
        if (done) done();
        running_.fetch_sub(1);
    });
}

void PlanWorkerSet::WaitAll()
{
    // Joining happens outside m_, so Start is not blocked meanwhile.
    std::vector<std::thread> t;
    {
        std::lock_guard<std::mutex> lock(m_);
        t.swap(threads_);
    }
    for (std::thread& x : t)
        if (x.joinable()) x.join();
}

void StartPlanThread(PlanWorkerSet* set, int kind, Plan* plan, std::function<void()> done)
{
    set->Start([kind, plan] { RunPlanWorkerKind(kind, plan); }, std::move(done));
}
