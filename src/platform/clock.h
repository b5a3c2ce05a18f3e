// Wall clock and monotonic time.
#pragma once

#include <cstdint>

struct LocalTime {
    int year, month, day;          // 2026, 1-12, 1-31
    int hour, minute, second;
    int weekday;                   // 0 = Sunday
    int millis;
};

LocalTime NowLocal();
// A moment given as seconds since 1 January 1970 (UTC), in local time and in UTC; millis 0.
LocalTime LocalTimeOf(int64_t unixSeconds);
LocalTime UtcTimeOf(int64_t unixSeconds);
// Milliseconds from an arbitrary start, never going backwards.
uint64_t TickMs();
// Today's date as yyyymmdd; tests can fix it with SetTodayForTest.
uint32_t TodayYmd();
void SetTodayForTest(uint32_t ymd);   // 0 returns to the real clock
// Now in seconds since 1 January 1970 (UTC); tests can fix it with SetUnixNowForTest.
int64_t UnixNow();
void SetUnixNowForTest(int64_t seconds);   // 0 returns to the real clock
