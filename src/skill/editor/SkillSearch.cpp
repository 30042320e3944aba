/*
 * Finds the skills whose name, number, pinyin or pinyin initials contain the search text, by
 * running Matches over the skills that DataControl holds.
 */
#include "engine/base/Text.h"
#include "skill/editor/Pinyin.h"
#include "skill/runtime/DataControl.h"
#include "skill/runtime/SkillData.h"

using namespace engine;

namespace SkillsEditor::Framework {

namespace {

/// The tests in the order the editor tries them; the first that holds ends them.
bool Matches(const SkillData& skill, const std::string& text, const std::string& lowerText) {
    // The number is compared with the text as typed, the rest in lower case. Syllables are joined
    // without a separator, so "zhongguo" can match across characters.
    return Text::Contains(Text::ToLower(skill.name), lowerText) || Text::Contains(std::to_string(skill.number), text) ||
           Text::Contains(Text::ToLower(Pinyin::GetPinYin(skill.name, "")), lowerText) ||
           Text::Contains(Text::ToLower(Pinyin::GetPinYinFirstCode(skill.name)), lowerText);
}

}  // namespace

std::vector<std::shared_ptr<SkillData>> DataControl::SkillSearch(const std::string& text) const {
    const std::string lowerText = Text::ToLower(text);
    std::vector<std::shared_ptr<SkillData>> found;
    for (const std::shared_ptr<SkillData>& skill : m_skillData) {
        // Empty entries are passed over; the results keep the order of m_skillData.
        if (skill && Matches(*skill, text, lowerText)) {
            found.push_back(skill);
        }
    }
    return found;
}

}  // namespace SkillsEditor::Framework
