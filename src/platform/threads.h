// Threads, locks and sleeping for portable code.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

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

// What a thread keeps between calls (look-ups it remembers) in an object of its own, made the
// first time the thread asks: ThreadKept<T>(), T a type of the asking place's own.
//
// Every thread the program starts (a pool's helper, a plan worker, the automatic save, a server
// cycle ...) opens a ThreadKeptScope first: its objects are then made on the heap and destroyed
// when the scope ends, before the thread does, never by the thread's end. Windows builds keep
// thread_local storage in blocks that the thread's end may free before it runs the destructors
// of the objects in them, which then run on freed memory; so a thread that ends must own no
// thread_local object with a destructor. A thread without a scope (the program's main thread,
// which never ends before the program) keeps a thread_local object.
class ThreadKeptScope {
public:
    ThreadKeptScope();
    ~ThreadKeptScope();
    ThreadKeptScope(const ThreadKeptScope&) = delete;
    ThreadKeptScope& operator=(const ThreadKeptScope&) = delete;

    // Called by ThreadKept: keeps obj until the scope ends, then destroys it and clears *slot.
    template <class T>
    void Keep(T** slot, T* obj)
    {
        kept_.push_back({reinterpret_cast<void**>(slot), obj, [](void* p) { delete static_cast<T*>(p); }});
    }
    // The scope open on this thread (null: none).
    static ThreadKeptScope* Current();

private:
    struct Kept {
        void** slot;
        void* obj;
        void (*destroy)(void*);
    };
    std::vector<Kept> kept_;
    ThreadKeptScope* previous_;
};

template <class T>
T& ThreadKept()
{
    // A plain pointer: nothing to destroy at the thread's end.
    thread_local T* slot = nullptr;
    if (slot) return *slot;
    if (ThreadKeptScope* scope = ThreadKeptScope::Current()) {
        T* obj = new T();
        scope->Keep(&slot, obj);
        slot = obj;
        return *obj;
    }
    thread_local T own;
    slot = &own;
    return own;
}
