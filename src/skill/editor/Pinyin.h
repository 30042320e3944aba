#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/object/ClassBuilder.h"

namespace SkillsEditor::Framework {

/// Pinyin readings of Chinese characters through their GB2312 codes, for finding skills by the Latin letters of their
/// names. GB2312 orders its level-1 characters by reading, so one threshold per syllable gives every reading; the
/// rarer level-2 characters are not ordered that way and all read as the last syllable.
class Pinyin {
    BRASK_CLASS(Pinyin)

public:
    static constexpr int kSyllableCount = 396;

    /// A character's GB2312 code less 65536, at which each syllable's characters begin, rising.
    static const std::array<int, kSyllableCount> pyValue;
    /// The syllable of each threshold, toneless, in title case. ü keeps its dots.
    static const std::array<std::string, kSyllableCount> pyName;

    /// The readings of the text's Chinese characters, each after `separator`, with the leading separator trimmed.
    /// Everything else in the text is dropped.
    static std::string GetPinYin(std::string_view text, std::string_view separator);
    /// The text with each Chinese character replaced by its reading's initial, or "?" where the code has none.
    static std::string GetPinYinFirstCode(std::string_view text);
};

}  // namespace SkillsEditor::Framework
