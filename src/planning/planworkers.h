// The plan's heavier recomputations, one per worker kind: 1 the sum and schedule-only rows,
// 2 the scheduled-lessons table (fffagfordl), 3 the planning tally, 4 the employment figures,
// 5 the scheduled lessons with the employment sums; and the rule that makes a burst of
// kind-3 requests end with exactly one recomputation after the last of them.
#pragma once

#include <atomic>

#include "planning/planmodel.h"

// Runs the work of a kind on the calling thread; each takes gPlanMutex as its parts do.
void RunPlanWorkerKind(int kind, Plan* plan);

// A request for a recomputation that coalesces with others: the request is marked pending,
// then whoever gets the lock clears the mark and recomputes, and after releasing the lock looks
// at the mark again. A request that finds the lock held leaves its mark for the holder, who
// sees it after releasing (the mark is set before the try, the holder looks after its release,
// so one of them always sees the other). Every request is thus followed by a recomputation
// that starts after it, and no two overlap. The number of recomputations this call ran.
template <class TryLock, class Unlock, class Work>
int RunCoalesced(std::atomic<bool>& pending, TryLock tryLock, Unlock unlock, Work work)
{
    int runs = 0;
    pending.store(true);
    while (pending.load()) {
        if (!tryLock()) return runs;
        pending.store(false);
        work();
        ++runs;
        unlock();
    }
    return runs;
}

// The pending mark of the planning tally's recomputation (worker kind 3).
extern std::atomic<bool> gPlanTalIgen;
