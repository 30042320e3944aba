/*
 * Turns a date into its Chinese lunisolar name, made of a year with stem, branch and animal, a
 * month and a day. GetChineseDateTime lets ICU's Chinese calendar do the conversion, then passes
 * the calendar's numbers to the three formatters, which only check a range and look up characters
 * in the tables. The formatters keep no state and can be called on their own.
 */
#include "boot/util/ChineseDateTime.h"

#include <unicode/calendar.h>

#include <memory>

#include "core/Debugger.h"
#include "engine/base/Error.h"

using namespace engine;

namespace ChineseDateTime {
namespace {

// The year's name pairs this cycle of ten with the cycle of twelve below; the two meet again after
// sixty years.
constexpr const char* kStems[] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
constexpr const char* kBranches[] = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};
constexpr const char* kAnimals[] = {"鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"};
constexpr const char* kMonths[] = {"正", "二", "三", "四", "五", "六", "七", "八", "九", "十", "十一", "十二(腊)"};
// Indexed by (day - 1) / 10, so day 10 still belongs to the first entry and day 31 reaches the
// fourth.
constexpr const char* kDayTens[] = {"初", "十", "廿", "三"};
constexpr const char* kDayUnits[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};

/// The year in which a cycle of sixty begins.
constexpr int kFirstYear = 4;

}  // namespace

std::string GetChineseDateTime(DateTime date) {
    if (date < DateTime(1901, 2, 19) || date >= DateTime(2101, 1, 29)) {
        // The log must come before the replacement, or it would show the present date instead of
        // the refused one.
        Debugger::LogError("参数日期{0}不在有效的范围内", date.Format());
        date = DateTime::Now();
    }
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::Calendar> calendar(
        icu::Calendar::createInstance(*icu::TimeZone::getGMT(), icu::Locale("zh@calendar=chinese"), status));
    if (U_FAILURE(status)) {
        throw Error("The Chinese calendar is not to be had: {}.", u_errorName(status));
    }
    // The calendar was created in GMT, so these milliseconds are split into days without a zone
    // offset.
    calendar->setTime(static_cast<UDate>(date.Date().UnixMilliseconds()), status);
    const auto field = [&](UCalendarDateFields which) { return calendar->get(which, status); };
    // ICU counts the year from 1 within its cycle of sixty and the month from 0. Year 41 becomes 4
    // + 41 - 1 = 44, which GetLunisolarYear names 甲辰[龙].
    return Concat(GetLunisolarYear(kFirstYear + field(UCAL_YEAR) - 1), "年", field(UCAL_IS_LEAP_MONTH) ? "闰" : "",
                  GetLunisolarMonth(field(UCAL_MONTH) + 1), "月", GetLunisolarDay(field(UCAL_DATE)));
}

std::string GetLunisolarYear(int year) {
    if (year < kFirstYear) {
        throw Error("无效的年份!");
    }
    // For 44 the count is 40: 40 % 10 = 0 gives 甲, and 40 % 12 = 4 gives 辰 and 龙.
    const int count = year - kFirstYear;
    return Concat(kStems[count % 10], kBranches[count % 12], "[", kAnimals[count % 12], "]");
}

std::string GetLunisolarMonth(int month) {
    if (month < 1 || month > 12) {
        throw Error("无效的月份!");
    }
    return kMonths[month - 1];
}

std::string GetLunisolarDay(int day) {
    if (day < 1 || day > 31) {
        throw Error("无效的日!");
    }
    const int tens = (day - 1) / 10;
    // Days 20 and 30 are written unit first: day 20 has tens 1 and gives 二十. The rest take the
    // prefix: day 10 gives 初十, day 21 gives 廿一.
    return day == 20 || day == 30 ? Concat(kDayUnits[tens], kDayTens[1])
                                  : Concat(kDayTens[tens], kDayUnits[(day - 1) % 10]);
}

}  // namespace ChineseDateTime
