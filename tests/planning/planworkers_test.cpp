// The planning tally's recomputation requests coalesce and none is lost: forced interleavings
// of a request arriving at each point of another run, a request while another holds the
// plan's lock, and many requests on real threads.
#include "planning/planworkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/threads.h"
#include "store/services_planning.h"

namespace {

// A lock the test steers: hooks run at the points where another thread could come in.
struct StyretLaas {
    bool holdt = false;
    std::function<void()> foerForsoeg;    // at a try, before the lock is looked at
    std::function<void()> underArbejde;   // inside the work, lock held
    std::function<void()> foerFrigiv;     // in the release, the lock still held
    std::function<void()> efterFrigiv;    // right after the release, before the holder looks again
    bool TryLock()
    {
        if (auto f = std::exchange(foerForsoeg, nullptr)) f();
        if (holdt) return false;
        holdt = true;
        return true;
    }
    void Unlock()
    {
        if (auto f = std::exchange(foerFrigiv, nullptr)) f();
        holdt = false;
        if (auto f = std::exchange(efterFrigiv, nullptr)) f();
    }
};

// A second request, made for a change, comes at each point of a first run; every interleaving
// ends with exactly one recomputation that saw the change, and the mark taken.
TEST(PlanWorkers, ARequestAtEachPointOfAnotherRunIsAnsweredExactlyOnce)
{
    enum Punkt { kFoerForsoeg, kUnderArbejde, kFoerFrigiv, kEfterFrigiv };
    const struct {
        const char* hvornaar;
        Punkt punkt;
        int foersteKoersler, andenKoersler;
    } kCases[] = {
        // It takes the lock first and recomputes; the first run finds its mark taken.
        {"between the first run's look and its try", kFoerForsoeg, 0, 1},
        // It finds the lock held and leaves its mark; the holder runs once more.
        {"during the work", kUnderArbejde, 2, 0},
        {"while the holder releases, the lock still held", kFoerFrigiv, 2, 0},
        // It comes after the release, before the holder looks: it takes the lock itself.
        {"between release and the holder's look", kEfterFrigiv, 1, 1},
    };
    for (const auto& c : kCases) {
        std::atomic<bool> pending{false};
        StyretLaas laas;
        int version = 0, efterAendring = 0;
        int andenKoersler = -1;
        auto arbejde = [&] {
            if (version == 1) ++efterAendring;   // a recomputation that sees the change
            if (auto f = std::exchange(laas.underArbejde, nullptr)) f();
        };
        auto anden = [&] {
            version = 1;   // the change the second request is made for
            andenKoersler = RunCoalesced(
                pending, [&] { return laas.TryLock(); }, [&] { laas.Unlock(); }, arbejde);
        };
        switch (c.punkt) {
        case kFoerForsoeg: laas.foerForsoeg = anden; break;
        case kUnderArbejde: laas.underArbejde = anden; break;
        case kFoerFrigiv: laas.foerFrigiv = anden; break;
        case kEfterFrigiv: laas.efterFrigiv = anden; break;
        }
        const int foerste = RunCoalesced(pending, [&] { return laas.TryLock(); }, [&] { laas.Unlock(); }, arbejde);
        EXPECT_EQ(version, 1) << c.hvornaar;   // the second request came
        EXPECT_EQ(foerste, c.foersteKoersler) << c.hvornaar;
        EXPECT_EQ(andenKoersler, c.andenKoersler) << c.hvornaar;
        EXPECT_EQ(efterAendring, 1) << c.hvornaar;
        EXPECT_FALSE(pending.load()) << c.hvornaar;
        EXPECT_FALSE(laas.holdt) << c.hvornaar;
    }
}

// The planning tally's runs: a request while another holds gPlanMutex (the window's handler or
// a worker of another kind, which never looks at the mark) waits for it and then recomputes.
TEST(PlanWorkers, ATallyRequestWhileAnotherHoldsThePlanLockRunsAfterIt)
{
    std::atomic<bool> holder{false}, slip{false}, frigivet{false};
    std::thread anden([&] {
        MutexLock lock(gPlanMutex);
        holder = true;
        while (!slip) std::this_thread::yield();
        frigivet = true;
    });
    while (!holder) std::this_thread::yield();
    std::atomic<int> koersler{0};
    std::atomic<bool> startet{false}, saaFrigivet{false};
    std::thread anmoder([&] {
        koersler = RunPlanTalCoalesced([&] {
            startet = true;
            MutexLock lock(gPlanMutex);
            saaFrigivet = frigivet.load();
        });
    });
    // The request is taken up while the lock is still held.
    const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!startet && std::chrono::steady_clock::now() < frist) std::this_thread::yield();
    EXPECT_TRUE(startet.load());
    slip = true;
    anmoder.join();
    anden.join();
    EXPECT_EQ(koersler.load(), 1);
    EXPECT_TRUE(saaFrigivet.load());   // it ran after the holder let go
    EXPECT_FALSE(gPlanTalIgen.load());
}

// Many threads make changes and request recomputations, also while gPlanMutex is held by
// others; no two recomputations overlap and the last one begins after the last change.
TEST(PlanWorkers, BurstsOnThreadsEndWithARecomputationAfterTheLastChange)
{
    for (bool tally : {false, true}) {
        for (int runde = 0; runde < 50; ++runde) {
            std::atomic<bool> pending{false};
            std::recursive_mutex m;
            std::atomic<int> version{0}, inde{0};
            std::atomic<bool> overlap{false}, faerdig{false};
            int sidstSet = -1;
            auto arbejde = [&] {
                if (tally) gPlanMutex.Lock();
                if (inde.fetch_add(1) != 0) overlap = true;
                sidstSet = version.load();
                std::this_thread::yield();
                inde.fetch_sub(1);
                if (tally) gPlanMutex.Unlock();
            };
            auto anmod = [&] {
                if (tally)
                    RunPlanTalCoalesced(arbejde);
                else
                    RunCoalesced(pending, [&] { return m.try_lock(); }, [&] { m.unlock(); }, arbejde);
            };
            // Another holder of the plan's lock: a worker of another kind.
            std::thread fremmed([&] {
                while (!faerdig) {
                    MutexLock lock(gPlanMutex);
                    std::this_thread::yield();
                }
            });
            std::vector<std::thread> traade;
            for (int t = 0; t < 4; ++t)
                traade.emplace_back([&] {
                    for (int i = 0; i < 5; ++i) {
                        version.fetch_add(1);
                        anmod();
                    }
                });
            for (std::thread& t : traade) t.join();
            faerdig = true;
            fremmed.join();
            ASSERT_FALSE(overlap.load()) << tally << " " << runde;
            ASSERT_EQ(sidstSet, version.load()) << tally << " " << runde;
        }
    }
}

}  // namespace

namespace {

// Every started worker is waited for: none still runs after WaitAll, and each done call ran.
TEST(PlanWorkers, WaitAllWaitsForEveryStartedWorker)
{
    for (int runde = 0; runde < 50; ++runde) {
        PlanWorkerSet set;
        std::mutex m;
        std::condition_variable cv;
        bool slip = false;
        std::atomic<int> faerdige{0};
        for (int i = 0; i < 3; ++i)
            set.Start(
                [&] {
                    std::unique_lock<std::mutex> l(m);
                    cv.wait(l, [&] { return slip; });
                },
                [&] { faerdige.fetch_add(1); });
        EXPECT_TRUE(set.Busy());
        {
            std::lock_guard<std::mutex> l(m);
            slip = true;
        }
        cv.notify_all();
        set.WaitAll();
        EXPECT_FALSE(set.Busy());
        EXPECT_EQ(faerdige.load(), 3);
    }
}

}  // namespace
