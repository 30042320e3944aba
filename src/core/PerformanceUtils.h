#pragma once

#include <string_view>

/// Prefix and suffix tests without rules of culture. An empty prefix or suffix never matches, and only the ASCII
/// letters have a case.
namespace Assets::Scripts::Tool::PerformanceUtils {

bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix);

}  // namespace Assets::Scripts::Tool::PerformanceUtils
