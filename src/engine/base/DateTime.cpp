/*
 * Holds a moment as one count of ticks since the start of year 1, and works out the calendar
 * fields from it on demand. Unix times, sums and zone shifts go through `FromTicks`, which checks
 * the range, while the constructor checks its fields instead. As the count is never negative,
 * plain division and remainder cut it into days, hours and smaller units. `TryParse` and the
 * constructor share `IsMoment`, so fields that the first accepts do not make the second throw.
 * `Format` walks through a pattern and asks `FieldText` for each run.
 */
#include "engine/base/DateTime.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ctime>
#include <tuple>

#include "engine/base/Error.h"
#include "engine/base/Text.h"

namespace engine {
namespace {

namespace chrono = std::chrono;

constexpr int kLastYear = 9999;
// The days from the first of January of year 1 to that of 1970. It links ticks to `std::chrono`,
// whose days count from 1970.
constexpr int64_t kDaysBefore1970 = 719'162;
constexpr int64_t kDaysInRange = 3'652'059;
constexpr int64_t kUnixEpoch = kDaysBefore1970 * DateTime::kTicksPerDay;
// The first tick of the year 10000, so a valid count lies below it and never equals it.
constexpr int64_t kEndOfRange = kDaysInRange * DateTime::kTicksPerDay;
constexpr int64_t kTicksPerMinute = 60 * DateTime::kTicksPerSecond;
constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;

[[noreturn]] void FailOutOfRange() {
    throw Error("The date lies outside the years 1 to {}.", kLastYear);
}

bool IsBetween(int value, int lowest, int highest) {
    return value >= lowest && value <= highest;
}

bool IsMonth(int year, int month) {
    return IsBetween(year, 1, kLastYear) && IsBetween(month, 1, 12);
}

bool IsMoment(int year, int month, int day, int hour, int minute, int second) {
    // `IsMonth` has to come first, because `DaysInMonth` throws for a month that does not exist.
    return IsMonth(year, month) && IsBetween(day, 1, DateTime::DaysInMonth(year, month)) && IsBetween(hour, 0, 23) &&
           IsBetween(minute, 0, 59) && IsBetween(second, 0, 59);
}

chrono::year_month_day DateOf(int64_t ticks) {
    return chrono::sys_days(chrono::days(ticks / DateTime::kTicksPerDay - kDaysBefore1970));
}

DateTime FromUnixUnits(int64_t count, int64_t ticksPerUnit) {
    // Checked before multiplying, so that the product cannot overflow. The bound is wider than the
    // real range on both sides, and `FromTicks` then applies the exact one.
    if (count < -kEndOfRange / ticksPerUnit || count > kEndOfRange / ticksPerUnit) {
        FailOutOfRange();
    }
    return DateTime::FromTicks(kUnixEpoch + count * ticksPerUnit);
}

/// Nothing for a symbol that is no field.
std::optional<std::string> FieldText(DateTime time, char symbol, size_t length) {
    const auto padded = [length](int value) { return fmt::format("{:0{}}", value, length); };
    switch (symbol) {
        case 'y':
            // Up to two letters show the year within its century: for 2005, "yy" gives 05 and "y"
            // gives 5, while "yyyy" gives 2005.
            return padded(length <= 2 ? time.Year() % 100 : time.Year());
        case 'M':
            return padded(time.Month());
        case 'd':
            return padded(time.Day());
        case 'H':
            return padded(time.Hour());
        case 'h':
            // Maps 0 to 12, 12 to 12 and 13 to 1, since a twelve-hour clock has no hour 0.
            return padded((time.Hour() + 11) % 12 + 1);
        case 'm':
            return padded(time.Minute());
        case 's':
            return padded(time.Second());
        case 'f':
            // Ticks within the second have seven digits, and the run keeps the leading ones
            // without rounding: 1,234,567 gives 123 for "fff". More than seven letters still give
            // seven digits.
            return fmt::format("{:07}", time.Ticks() % DateTime::kTicksPerSecond).substr(0, length);
        case 't':
            return std::string(time.Hour() < 12 ? "AM" : "PM").substr(0, length);
        default:
            return std::nullopt;
    }
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    if (!IsMoment(year, month, day, hour, minute, second) || !IsBetween(millisecond, 0, 999)) {
        throw Error("There is no such time as {}-{:02}-{:02} {:02}:{:02}:{:02}.{:03}.", year, month, day, hour, minute,
                    second, millisecond);
    }
    const int64_t days = chrono::sys_days(chrono::year(year) / month / day).time_since_epoch().count();
    m_ticks = kUnixEpoch + days * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute +
              second * kTicksPerSecond + millisecond * kTicksPerMillisecond;
}

DateTime DateTime::Now() {
    return UtcNow().ToLocal();
}

DateTime DateTime::UtcNow() {
    using Ticks = chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
    return FromTicks(kUnixEpoch + chrono::floor<Ticks>(chrono::system_clock::now().time_since_epoch()).count());
}

DateTime DateTime::FromTicks(int64_t ticks) {
    if (ticks < 0 || ticks >= kEndOfRange) {
        FailOutOfRange();
    }
    DateTime time;
    time.m_ticks = ticks;
    return time;
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    return FromUnixUnits(seconds, kTicksPerSecond);
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
    return FromUnixUnits(milliseconds, kTicksPerMillisecond);
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    const std::vector<std::string> parts = Text::SplitAny(Text::Trim(text), "-/ T:");
    std::array<int, 6> fields{};
    // This also protects `fields`, which has room for six. With three or five parts the missing
    // ones stay 0, so a bare date means midnight.
    if (parts.size() != 3 && parts.size() != 5 && parts.size() != 6) {
        return std::nullopt;
    }
    // A part that is no number becomes -1, which lies below the lowest value of every field, so
    // `IsMoment` turns it down.
    std::ranges::transform(parts, fields.begin(),
                           [](const auto& part) { return Text::TryParse<int>(part).value_or(-1); });
    return std::apply(IsMoment, fields) ? std::optional(std::make_from_tuple<DateTime>(fields)) : std::nullopt;
}

int DateTime::DaysInMonth(int year, int month) {
    if (!IsMonth(year, month)) {
        throw Error("There is no month {} in the year {}.", month, year);
    }
    return static_cast<int>(unsigned((chrono::year(year) / month / chrono::last).day()));
}

int64_t DateTime::UnixSeconds() const {
    // Dividing before subtracting rounds down on both sides of 1970: half a second before it gives
    // -1, where subtracting first would cut the result to 0.
    return m_ticks / kTicksPerSecond - kUnixEpoch / kTicksPerSecond;
}

int64_t DateTime::UnixMilliseconds() const {
    return m_ticks / kTicksPerMillisecond - kUnixEpoch / kTicksPerMillisecond;
}

int DateTime::Year() const {
    return int(DateOf(m_ticks).year());
}

int DateTime::Month() const {
    return static_cast<int>(unsigned(DateOf(m_ticks).month()));
}

int DateTime::Day() const {
    return static_cast<int>(unsigned(DateOf(m_ticks).day()));
}

int DateTime::Hour() const {
    return static_cast<int>(m_ticks / kTicksPerHour % 24);
}

int DateTime::Minute() const {
    return static_cast<int>(m_ticks / kTicksPerMinute % 60);
}

int DateTime::Second() const {
    return static_cast<int>(m_ticks / kTicksPerSecond % 60);
}

int DateTime::Millisecond() const {
    return static_cast<int>(m_ticks / kTicksPerMillisecond % 1000);
}

int DateTime::DayOfWeek() const {
    return static_cast<int>(chrono::weekday(DateOf(m_ticks)).c_encoding());
}

int DateTime::DayOfYear() const {
    return static_cast<int>((m_ticks - DateTime(Year(), 1, 1).m_ticks) / kTicksPerDay) + 1;
}

DateTime DateTime::Date() const {
    return FromTicks(m_ticks - m_ticks % kTicksPerDay);
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Written as a negated "less than" so that NaN fails too. The bound also keeps the sum below
    // within 64 bits.
    if (!(std::abs(seconds) < double{kEndOfRange / kTicksPerSecond})) {
        FailOutOfRange();
    }
    // Rounds to whole milliseconds: adding 1.2346 seconds adds 1235 of them.
    return FromTicks(m_ticks + std::llround(seconds * 1000) * kTicksPerMillisecond);
}

DateTime DateTime::AddDays(double days) const {
    return AddSeconds(days * double{kTicksPerDay / kTicksPerSecond});
}

double DateTime::SecondsSince(DateTime earlier) const {
    return static_cast<double>(m_ticks - earlier.m_ticks) / kTicksPerSecond;
}

DateTime DateTime::ToLocal() const {
    const time_t moment = UnixSeconds();
    std::tm local{};
    localtime_r(&moment, &local);
    // The offset is the one in force at this moment, summer time included, in seconds east of UTC.
    return FromTicks(m_ticks + local.tm_gmtoff * kTicksPerSecond);
}

DateTime DateTime::ToUtc() const {
    const time_t shown = UnixSeconds();
    std::tm local{};
    // Splits the count into fields without any zone shift. `mktime` then reads those same fields
    // as local time, and the difference is the shift: two hours east of UTC, 12:00 gives -7200
    // seconds.
    gmtime_r(&shown, &local);
    // Leaves it to `mktime` to find out whether summer time applies; the 0 from `gmtime_r` would
    // claim that it does not.
    local.tm_isdst = -1;
    return FromTicks(m_ticks + (std::mktime(&local) - shown) * kTicksPerSecond);
}

std::string DateTime::Format(std::string_view pattern) const {
    std::string text;
    while (!pattern.empty()) {
        size_t length = std::min(pattern.find_first_not_of(pattern[0]), pattern.size());
        if (pattern[0] == '\'') {
            // Without a closing quote, `find` gives `npos` and the rest of the pattern counts as
            // quoted.
            const std::string_view quoted = pattern.substr(1, pattern.find('\'', 1) - 1);
            text += quoted;
            length = quoted.size() + 2;
        } else if (pattern[0] == '\\') {
            text += pattern.substr(1, 1);
            length = 2;
        } else {
            // A run that is no field is copied at its full length, so "--" stays "--".
            text += FieldText(*this, pattern[0], length).value_or(std::string(length, pattern[0]));
        }
        // The quote and backslash cases may count one character too many at the end of the
        // pattern, hence the limit.
        pattern.remove_prefix(std::min(length, pattern.size()));
    }
    return text;
}

}  // namespace engine
