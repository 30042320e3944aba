#pragma once

#include <string>

#include "engine/base/DateTime.h"

/// Dates in the traditional Chinese calendar. A year, a month or a day that does not exist throws.
namespace ChineseDateTime {

/// A date before 19 February 1901 or after 28 January 2101 is logged, and replaced by the present one.
std::string GetChineseDateTime(engine::DateTime date);
std::string GetLunisolarYear(int year);
std::string GetLunisolarMonth(int month);
std::string GetLunisolarDay(int day);

}  // namespace ChineseDateTime
