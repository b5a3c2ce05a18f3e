#include "platform/threads.h"

#include <chrono>

void SleepMs(unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

namespace {
thread_local ThreadKeptScope* tKeptScope = nullptr;
}

ThreadKeptScope::ThreadKeptScope() : previous_(tKeptScope) { tKeptScope = this; }

ThreadKeptScope::~ThreadKeptScope()
{
    // Newest first: an object made while another was being filled goes before it.
    for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
        *it->slot = nullptr;
        it->destroy(it->obj);
    }
    tKeptScope = previous_;
}

ThreadKeptScope* ThreadKeptScope::Current() { return tKeptScope; }
