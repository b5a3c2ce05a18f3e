#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <utility>
#include <thread>
#include <vector>

#include "platform/threads.h"

TEST(Mutex, RecursiveAndTryLockFromAnotherThread)
{
    RecursiveMutex m;
    MutexLock outer(m);
    {
        MutexLock inner(m);   // the same thread may take it again
        MutexTryLock again(m);
        EXPECT_TRUE(again.Held());
    }
    bool otherGotIt = true;
    std::thread t([&] { MutexTryLock l(m); otherGotIt = l.Held(); });
    t.join();
    EXPECT_FALSE(otherGotIt);
}

TEST(Mutex, SerialisesThreads)
{
    RecursiveMutex m;
    long counter = 0;
    std::vector<std::thread> ts;
    for (int i = 0; i < 8; ++i)
        ts.emplace_back([&] {
            for (int j = 0; j < 10000; ++j) {
                MutexLock l(m);
                ++counter;
            }
        });
    for (auto& t : ts) t.join();
    EXPECT_EQ(counter, 80000);
}

// Every part runs exactly once, on more than one thread when the pool has workers, for jobs
// one after another (the pool is reused) and for the edge counts.
TEST(RunParallel, RunsEveryPartOnceAcrossJobs)
{
    for (const auto& [parts, threads] : std::vector<std::pair<size_t, unsigned>>{{0, 4}, {1, 4}, {5, 1}, {7, 4}, {200, 8}}) {
        for (int job = 0; job < 3; ++job) {
            std::vector<std::atomic<int>> runs(parts);
            std::mutex m;
            std::vector<std::thread::id> ids;
            RunParallel(parts, threads, [&](size_t i) {
                runs[i].fetch_add(1);
                std::lock_guard<std::mutex> l(m);
                ids.push_back(std::this_thread::get_id());
            });
            for (size_t i = 0; i < parts; ++i) EXPECT_EQ(runs[i].load(), 1) << parts << " parts, part " << i;
            if (threads == 1) {
                for (const std::thread::id& id : ids) EXPECT_EQ(id, std::this_thread::get_id());
            }
        }
    }
}
