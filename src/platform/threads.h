// Threads, locks and sleeping for portable code.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

// A recursive lock that can also be tried without waiting.
class RecursiveMutex {
public:
    void Lock() { m_.lock(); }
    bool TryLock() { return m_.try_lock(); }
    void Unlock() { m_.unlock(); }
    std::recursive_mutex& Native() { return m_; }
private:
    std::recursive_mutex m_;
};

// Holds a RecursiveMutex for a scope.
class MutexLock {
public:
    explicit MutexLock(RecursiveMutex& m) : m_(m) { m_.Lock(); }
    ~MutexLock() { m_.Unlock(); }
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;
private:
    RecursiveMutex& m_;
};

// Holds a RecursiveMutex for a scope when it could be taken without waiting.
class MutexTryLock {
public:
    explicit MutexTryLock(RecursiveMutex& m) : m_(m), held_(m.TryLock()) {}
    ~MutexTryLock() { if (held_) m_.Unlock(); }
    bool Held() const { return held_; }
    MutexTryLock(const MutexTryLock&) = delete;
    MutexTryLock& operator=(const MutexTryLock&) = delete;
private:
    RecursiveMutex& m_;
    bool held_;
};

void SleepMs(unsigned ms);

// Runs f(0) ... f(parts - 1) side by side on at most `threads` threads (the calling one and
// workers of a small pool started at the first use and kept for the run) and returns when
// every part has run. The parts are handed out in order; one thread, or one part, runs them
// all on the calling thread. f must not call RunParallel itself.
void RunParallel(size_t parts, unsigned threads, const std::function<void(size_t)>& f);
// The pool's size: the processor count less one, at most seven (threads are the calling one
// and these).
unsigned ParallelWorkers();
