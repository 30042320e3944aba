/*
 * Tests prefixes and suffixes of text, where both case-blind tests end in one comparison of
 * characters raised by Upper.
 */
#include "core/PerformanceUtils.h"

#include <algorithm>

namespace Assets::Scripts::Tool::PerformanceUtils {
namespace {

char Upper(char unit) {
    return unit >= 'a' && unit <= 'z' ? static_cast<char>(unit - 'a' + 'A') : unit;
}

}  // namespace

bool StartsWith(std::string_view text, std::string_view prefix) {
    return !prefix.empty() && text.starts_with(prefix);
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return !suffix.empty() && text.ends_with(suffix);
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    // A text shorter than the prefix gives a shorter piece, which cannot be equal.
    return !prefix.empty() && std::ranges::equal(text.substr(0, prefix.size()), prefix, {}, Upper, Upper);
}

bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
    // The size test keeps the subtraction from wrapping below zero.
    return suffix.size() <= text.size() && StartsWithIgnoreCase(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace Assets::Scripts::Tool::PerformanceUtils
