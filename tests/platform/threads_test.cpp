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

namespace {

// Counts the live objects, and fills a vector so that a destructor run on freed memory frees
// a stale block (the heap fault of a thread_local object outliving its storage).
struct Kept {
    static std::atomic<int> levende;
    std::vector<int> data = std::vector<int>(64, 7);
    Kept() { ++levende; }
    ~Kept() { --levende; }
};
std::atomic<int> Kept::levende{0};

}  // namespace

// A helper thread's kept objects go with its scope, before the thread ends, and a later scope
// on the same thread starts afresh; a thread outside a scope keeps one object of its own.
TEST(ThreadKept, AHelpersObjectsGoWithItsScopeAndOtherThreadsKeepTheirOwn)
{
    const int foer = Kept::levende.load();   // this thread's own, from an earlier run of the test
    for (int runde = 0; runde < 50; ++runde) {
        std::vector<std::thread> ts;
        for (int i = 0; i < 3; ++i)
            ts.emplace_back([] {
                for (int scope = 0; scope < 2; ++scope) {
                    const ThreadKeptScope kept;
                    Kept& k = ThreadKept<Kept>();
                    EXPECT_EQ(k.data.size(), 64u);   // made afresh, not the last scope's
                    EXPECT_EQ(&ThreadKept<Kept>(), &k);
                    k.data.clear();
                }
            });
        for (auto& t : ts) t.join();
    }
    EXPECT_EQ(Kept::levende.load(), foer);

    // The test's own thread (which outlives the test) outside a scope.
    Kept* egen = &ThreadKept<Kept>();
    EXPECT_EQ(&ThreadKept<Kept>(), egen);
}
