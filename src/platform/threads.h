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
