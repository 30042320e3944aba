#pragma once

#include <optional>
#include <string>

#include "engine/base/OrderedMap.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/ClassBuilder.h"

namespace SkillsEditor::Framework {

/// The skill editor user's settings, as texts by key for the life of the process: numbers in decimal and the general
/// form, vectors as their comma-joined components. Nothing here reads or writes the settings file; an authoring host
/// does that under `USER_FILE_NAME`.
class UserGlobalSetting {
    BRASK_CLASS(UserGlobalSetting)

public:
    static inline const std::string USER_FILE_NAME = "userSkillsEditorFile.xml";
    static inline engine::OrderedMap<std::string, std::string> _dic;

    static void _Set(const std::string& key, const std::string& text);
    static void Set(const std::string& key, int value);
    static void Set(const std::string& key, float value);
    static void Set(const std::string& key, const std::string& value);
    static void Set(const std::string& key, const engine::Vector3& value);
    static void Set(const std::string& key, const engine::Vector2& value);

    /// These give zero when the key is missing or its text empty, and throw for a text that is no such value.
    static int GetInt(const std::string& key);
    static float GetFloat(const std::string& key);
    static engine::Vector3 GetVector3(const std::string& key);
    static engine::Vector2 GetVector2(const std::string& key);
    /// None when the key is missing or its text empty.
    static std::optional<std::string> GetString(const std::string& key);
};

}  // namespace SkillsEditor::Framework
