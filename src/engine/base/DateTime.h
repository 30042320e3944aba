#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// What a calendar and a wall clock show, in the years 1 to 9999. It carries no time zone: the caller knows whether it
/// holds local time or UTC. Whatever would leave the range, and a date that does not exist, throws.
class DateTime {
public:
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

    DateTime() = default;
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

    static DateTime Now();
    static DateTime UtcNow();
    /// Ticks are tenths of a microsecond since the start of year 1.
    static DateTime FromTicks(int64_t ticks);
    static DateTime FromUnixSeconds(int64_t seconds);
    static DateTime FromUnixMilliseconds(int64_t milliseconds);
    /// Takes "2024-02-29" or "2024/2/29", optionally followed by a space or "T" and "13:05" or "13:05:09".
    static std::optional<DateTime> TryParse(std::string_view text);
    static int DaysInMonth(int year, int month);

    int64_t Ticks() const { return m_ticks; }
    /// These count from the start of 1970 as shown, so they are Unix times for a UTC value.
    int64_t UnixSeconds() const;
    int64_t UnixMilliseconds() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    /// Sunday is 0.
    int DayOfWeek() const;
    /// The first of January is 1.
    int DayOfYear() const;
    /// The start of the day.
    DateTime Date() const;

    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const;
    double SecondsSince(DateTime earlier) const;

    /// From UTC to the machine's zone, and back.
    DateTime ToLocal() const;
    DateTime ToUtc() const;

    /// Runs of y, M, d, H, h, m, s, f (fractions of a second) and t (AM or PM) are fields, padded to the run's length.
    /// Text in single quotes or after a backslash, and any other character, stands as it is.
    std::string Format(std::string_view pattern = "yyyy-MM-dd HH:mm:ss") const;

    auto operator<=>(const DateTime&) const = default;

private:
    int64_t m_ticks = 0;
};

}  // namespace engine
