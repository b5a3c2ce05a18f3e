/*
 * Reads the system's clocks and turns moments into LocalTime, with two overrides for tests.
 * TodayYmd and UnixNow each look at their own override first, and 0 there means the real clock.
 * Fixing one does not move the other, and NowLocal and TickMs follow neither. The overrides are
 * atomic, so one thread may set them while another reads.
 */
#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace {
// The date and time tests fix (0: the system's).
struct FixedClock {
    std::atomic<uint32_t> Today{0};
    std::atomic<int64_t> Now{0};
};
FixedClock gFixedClock;
std::atomic<uint32_t>& gFixedToday = gFixedClock.Today;

LocalTime FromTm(const std::tm& tm)
{
    LocalTime lt;
    // std::tm counts years from 1900 and months from 0: 126 and 0 become 2026 and 1.
    lt.year = tm.tm_year + 1900;
    lt.month = tm.tm_mon + 1;
    lt.day = tm.tm_mday;
    lt.hour = tm.tm_hour;
    lt.minute = tm.tm_min;
    lt.second = tm.tm_sec;
    lt.weekday = tm.tm_wday;
    lt.millis = 0;
    return lt;
}

}  // namespace

LocalTime LocalTimeOf(int64_t unixSeconds)
{
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
#ifdef _WIN32
    // The two systems take the arguments in opposite order; both fill the caller's tm instead of a
    // shared one.
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    return FromTm(tm);
}

LocalTime UtcTimeOf(int64_t unixSeconds)
{
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
#ifdef _WIN32
    gmtime_s(&tm, &t);
#else
    gmtime_r(&t, &tm);
#endif
    return FromTm(tm);
}

LocalTime NowLocal()
{
    using namespace std::chrono;
    auto now = system_clock::now();
    LocalTime lt = LocalTimeOf(static_cast<int64_t>(system_clock::to_time_t(now)));
    lt.millis = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return lt;
}

uint64_t TickMs()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

uint32_t TodayYmd()
{
    uint32_t fixed = gFixedToday.load();
    if (fixed) return fixed;
    LocalTime t = NowLocal();
    // 7 March 2026 gives 20260000 + 300 + 7 = 20260307, so dates compare in order as plain
    // numbers.
    return static_cast<uint32_t>(t.year * 10000 + t.month * 100 + t.day);
}

void SetTodayForTest(uint32_t ymd) { gFixedToday.store(ymd); }

namespace {
std::atomic<int64_t>& gFixedNow = gFixedClock.Now;
}

int64_t UnixNow()
{
    const int64_t fixed = gFixedNow.load();
    if (fixed) return fixed;
    using namespace std::chrono;
    return static_cast<int64_t>(system_clock::to_time_t(system_clock::now()));
}

void SetUnixNowForTest(int64_t seconds) { gFixedNow.store(seconds); }
