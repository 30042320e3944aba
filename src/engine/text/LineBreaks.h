#pragma once

namespace engine {

/// A space at which a line may end. Such spaces hang past the end of a wrapped line and take no room there.
inline bool IsBreakingSpace(char32_t code) {
    constexpr char32_t kZeroWidthSpace = 0x200B;
    return code == U' ' || code == U'\t' || code == kZeroWidthSpace;
}

/// Whether a line may be wrapped between two neighbouring characters: after spaces and hyphens, and on either side
/// of any Chinese, Japanese or Korean character, punctuation included.
bool CanBreakBetween(char32_t before, char32_t after);

}  // namespace engine
