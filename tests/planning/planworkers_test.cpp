// The planning tally's recomputation requests coalesce and none is lost: forced interleavings
// of a request arriving while another holds the lock, and many requests on real threads.
#include "planning/planworkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// A lock the test steers: hooks run at the points where another thread could come in.
struct StyretLaas {
    bool holdt = false;
    std::function<void()> underArbejde;   // inside the work, lock held
    std::function<void()> efterFrigiv;    // right after the release, before the holder looks again
    bool TryLock()
    {
        if (holdt) return false;
        holdt = true;
        return true;
    }
    void Unlock()
    {
        holdt = false;
        if (auto f = std::exchange(efterFrigiv, nullptr)) f();
    }
};

TEST(PlanWorkers, ARequestWhileAnotherHoldsTheLockIsNotLost)
{
    const struct {
        const char* hvornaar;
        bool underArbejde;   // the second request comes during the work, else right after the release
        int foersteKoersler, andenKoersler;
    } kCases[] = {
        // It finds the lock held and leaves its mark; the holder runs once more.
        {"during the work", true, 2, 0},
        // It comes after the release, before the holder looks: it takes the lock itself.
        {"between release and the holder's look", false, 1, 1},
    };
    for (const auto& c : kCases) {
        std::atomic<bool> pending{false};
        StyretLaas laas;
        int version = 0, sidstSet = -1;
        int andenKoersler = -1;
        auto arbejde = [&] {
            sidstSet = version;
            if (auto f = std::exchange(laas.underArbejde, nullptr)) f();
        };
        auto anden = [&] {
            ++version;   // the change the second request is made for
            andenKoersler = RunCoalesced(
                pending, [&] { return laas.TryLock(); }, [&] { laas.Unlock(); }, arbejde);
        };
        if (c.underArbejde)
            laas.underArbejde = anden;
        else
            laas.efterFrigiv = anden;
        const int foerste = RunCoalesced(pending, [&] { return laas.TryLock(); }, [&] { laas.Unlock(); }, arbejde);
        EXPECT_EQ(foerste, c.foersteKoersler) << c.hvornaar;
        EXPECT_EQ(andenKoersler, c.andenKoersler) << c.hvornaar;
        EXPECT_EQ(sidstSet, version) << c.hvornaar;   // the last recomputation saw the last change
        EXPECT_FALSE(pending.load()) << c.hvornaar;
    }
}

// Many threads make changes and request recomputations; no two recomputations overlap and the
// last one begins after the last change.
TEST(PlanWorkers, BurstsOnThreadsEndWithARecomputationAfterTheLastChange)
{
    for (int runde = 0; runde < 200; ++runde) {
        std::atomic<bool> pending{false};
        std::recursive_mutex m;
        std::atomic<int> version{0}, inde{0};
        std::atomic<bool> overlap{false};
        int sidstSet = -1;
        auto arbejde = [&] {
            if (inde.fetch_add(1) != 0) overlap = true;
            sidstSet = version.load();
            std::this_thread::yield();
            inde.fetch_sub(1);
        };
        std::vector<std::thread> traade;
        for (int t = 0; t < 4; ++t)
            traade.emplace_back([&] {
                for (int i = 0; i < 5; ++i) {
                    version.fetch_add(1);
                    RunCoalesced(pending, [&] { return m.try_lock(); }, [&] { m.unlock(); }, arbejde);
                }
            });
        for (std::thread& t : traade) t.join();
        ASSERT_FALSE(overlap.load()) << runde;
        ASSERT_EQ(sidstSet, version.load()) << runde;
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
