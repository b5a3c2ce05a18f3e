// The plan's heavier recomputations, one per worker kind: 1 the sum and schedule-only rows,
// 2 the scheduled-lessons table (fffagfordl), 3 the planning tally, 4 the employment figures,
// 5 the scheduled lessons with the employment sums; and the rule that makes a burst of
// kind-3 requests end with exactly one recomputation after the last of them.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "planning/planmodel.h"
#include "store/services_planning.h"

// Runs the work of a kind on the calling thread; each takes gPlanMutex as its parts do.
void RunPlanWorkerKind(int kind, Plan* plan);

// A request for a recomputation that coalesces with others: the request is marked pending,
// then whoever gets the runner's lock takes the mark and, when it was still set, recomputes,
// and after releasing the lock looks at the mark again. A request that finds the lock held
// leaves its mark for the holder, who sees it after releasing (the mark is set before the try,
// the holder looks after its release, so one of them always sees the other). A mark already
// taken by another holder was answered by that holder's recomputation, which started after it.
// Every request is thus followed by exactly one recomputation that starts after it (unless a
// later request comes during that one's work), and no two overlap. The lock must be held by
// nobody but such runs: a holder that does not look at the mark would leave a request
// unanswered. The number of recomputations this call ran.
template <class TryLock, class Unlock, class Work>
int RunCoalesced(std::atomic<bool>& pending, TryLock tryLock, Unlock unlock, Work work)
{
    int runs = 0;
    pending.store(true);
    while (pending.load()) {
        if (!tryLock()) return runs;
        if (pending.exchange(false)) {
            work();
            ++runs;
        }
        unlock();
    }
    return runs;
}

// The pending mark of the planning tally's recomputation (worker kind 3).
inline std::atomic<bool>& gPlanTalIgen = gPlanLaase.TalIgen;

// Requests the planning tally's recomputation (worker kind 3): RunCoalesced on gPlanTalIgen with
// a lock of its own that only these runs take; work waits for gPlanMutex itself (a holder of
// gPlanMutex, the window or another worker, thus delays the recomputation but never swallows
// it). The number of recomputations this call ran.
int RunPlanTalCoalesced(const std::function<void()>& work);

// The worker threads of one plan window. Each runs its work and then its done call on its own
// thread; done only posts to the window (a worker never paints or sends, and holds no lock
// across a message). The window waits for every started worker before it saves and frees the
// plan.
class PlanWorkerSet {
public:
    PlanWorkerSet() = default;
    PlanWorkerSet(const PlanWorkerSet&) = delete;
    PlanWorkerSet& operator=(const PlanWorkerSet&) = delete;
    ~PlanWorkerSet() { WaitAll(); }

    void Start(std::function<void()> work, std::function<void()> done);
    // Some started worker has not ended yet.
    bool Busy() const { return running_.load() != 0; }
    // Joins every started worker.
    void WaitAll();

private:
    std::mutex m_;
    std::vector<std::thread> threads_;
    std::atomic<int> running_{0};
};

// Starts worker kind (1..5) on the plan in the set; done as above.
void StartPlanThread(PlanWorkerSet* set, int kind, Plan* plan, std::function<void()> done);
