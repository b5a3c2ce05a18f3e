#include <gtest/gtest.h>

#include <atomic>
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
