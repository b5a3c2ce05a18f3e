// Whether the windows answer the queries that only the program tests send (the messages
// between UM_TEST_FIRST and UM_TEST_LAST of platform/messages.h). Off in a normal run, so no
// message from outside reaches them; on when the program is started with the test switch
// (shell/startup.h) and in the test programs that make the windows themselves.
#pragma once

#include <atomic>

namespace testqueries_detail {
inline std::atomic<bool> gOn{false};
}  // namespace testqueries_detail

inline bool TestQueriesAnswered() { return testqueries_detail::gOn.load(std::memory_order_relaxed); }
inline void SetTestQueriesAnswered(bool on) { testqueries_detail::gOn.store(on, std::memory_order_relaxed); }
