/*
 * Decides where a line may wrap by looking only at the two characters on either side of the gap.
 */
#include "engine/text/LineBreaks.h"

#include <algorithm>

namespace engine {
namespace {

struct CodeRange {
    char32_t first;
    char32_t last;
};

constexpr CodeRange kCjkRanges[] = {
    {0x2E80, 0xA4CF},    // Radicals, punctuation, kana and ideographs
    {0xAC00, 0xD7AF},    // Hangul syllables
    {0xF900, 0xFAFF},    // Compatibility ideographs
    {0xFE30, 0xFE4F},    // Vertical forms
    {0xFF00, 0xFFEF},    // Full-width forms
    {0x20000, 0x3FFFF},  // Rare ideographs
};

bool IsCjk(char32_t code) {
    // The ranges ascend, so one comparison with the first rules out Latin text without a search.
    return code >= kCjkRanges[0].first && std::ranges::any_of(kCjkRanges, [code](CodeRange range) {
               return code >= range.first && code <= range.last;
           });
}

}  // namespace

bool CanBreakBetween(char32_t before, char32_t after) {
    // In a run of spaces, the break comes after the last one.
    if (IsBreakingSpace(after)) {
        return false;
    }
    // A hyphen before a digit holds, so "-5" stays whole, while "well-known" may break after its
    // hyphen.
    const bool startsNumber = after >= U'0' && after <= U'9';
    return IsBreakingSpace(before) || (before == U'-' && !startsNumber) || IsCjk(before) || IsCjk(after);
}

}  // namespace engine
