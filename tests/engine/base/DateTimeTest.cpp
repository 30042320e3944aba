/*
 * Checks calendar arithmetic, text forms, local time and range limits of `DateTime` with dates at
 * the edges, such as leap days and the first and last years.
 */
#include "engine/base/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Error.h"

namespace engine {
namespace {

TEST(DateTime, KnowsTheCalendar) {
    const DateTime leapDay = DateTime::FromUnixMilliseconds(1'709'211'909'042);
    EXPECT_EQ(leapDay, DateTime(2024, 2, 29, 13, 5, 9, 42));
    EXPECT_EQ(leapDay.DayOfWeek(), 4);
    EXPECT_EQ(leapDay.DayOfYear(), 60);
    EXPECT_EQ(leapDay.Date().AddDays(1.5), DateTime(2024, 3, 1, 12));
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621'355'968'000'000'000);
    // Half a second before 1970 rounds down to -1; cutting off the fraction would give 0.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500).UnixSeconds(), -1);
    EXPECT_EQ(DateTime().Format(), "0001-01-01 00:00:00");
}

TEST(DateTime, FormatsAndParses) {
    const DateTime time(2024, 2, 9, 13, 5, 9, 42);
    EXPECT_EQ(time.Format("yyyy-MM-dd_HH-mm-ss.fff"), "2024-02-09_13-05-09.042");
    // Single letters give numbers without padding, and quotes or a backslash keep letters as text.
    EXPECT_EQ(time.Format("yy年M月d日 h tt 'day' \\m"), "24年2月9日 1 PM day m");
    EXPECT_EQ(DateTime::TryParse("2024/2/9 13:05"), DateTime(2024, 2, 9, 13, 5));
    for (const char* text : {"", "2023-02-29", "2024-01-01 24:00", "2024-01-01 5", "a-b-c"}) {
        EXPECT_FALSE(DateTime::TryParse(text)) << text;
    }
}

TEST(DateTime, FollowsTheLocalZoneAndItsSummerTime) {
    // In this notation the sign is reversed: CET-1 is one hour ahead of UTC. Summer time runs from
    // the last Sunday of March to that of October. `tzset` makes the C library take up the new
    // value.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    EXPECT_EQ(DateTime(2024, 1, 1, 23, 30).ToLocal(), DateTime(2024, 1, 2, 0, 30));
    EXPECT_EQ(DateTime(2024, 7, 1, 12).ToLocal(), DateTime(2024, 7, 1, 14));
    EXPECT_EQ(DateTime(2024, 7, 1, 14).ToUtc(), DateTime(2024, 7, 1, 12));
}

TEST(DateTime, RefusesWhatLeavesItsRange) {
    // 1900 is divisible by 100 but not by 400, so it had no leap day.
    EXPECT_THROW(DateTime(1900, 2, 29), Error);
    EXPECT_THROW(DateTime::FromUnixSeconds(INT64_MAX), Error);
    EXPECT_THROW(DateTime(9999, 12, 31).AddDays(1), Error);
    EXPECT_THROW(DateTime().AddSeconds(NAN), Error);
}

}  // namespace
}  // namespace engine
