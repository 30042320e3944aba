#pragma once

#include <string>

#include "engine/object/ClassBuilder.h"

namespace SkillsEditor::Framework {

class ConfigSkillData;

/// A readable dump of a parsed skill, for logs and for comparing skills by eye. Lines end in CR LF.
class ConfigDataToString {
    BRASK_CLASS(ConfigDataToString)

public:
    static std::string GetSkill(const ConfigSkillData& skill);
};

}  // namespace SkillsEditor::Framework
