#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Handle.h"
#include "engine/object/Value.h"

namespace engine {
class Object;
}

namespace SkillsEditor::Framework {

/// Turns the texts of `ConfigFileSave` back into values. Assets are loaded by path from the built-in resources.
class ConfigFileLoad {
    BRASK_CLASS(ConfigFileLoad)

public:
    static inline const std::string NULL_STRING = "-[NULL]-";
    static inline const std::string FILE_NAME = "SkillData.xml";

    static ConfigFileLoad& instance();

    /// None for `NULL_STRING`, for a type name outside the table and for a missing asset. Throws for a text that is
    /// no value of the type, or has too few components.
    engine::Value GetValue(std::string_view typeName, const std::string& text);
    static engine::Color GetColorValue(const std::string& text);
    static engine::Vector2 GetVector2Value(const std::string& text);
    static engine::Vector3 GetVector3Value(const std::string& text);
    static engine::Vector4 GetVector4Value(const std::string& text);
    /// The asset of the kind from the built-in resources, or null.
    engine::Handle<engine::Object> GetGameObjectValue(const std::string& path, const engine::Class& kind);
    /// The skill file's structure belongs to an authoring host; there is nothing to load here.
    void EditorLoad() {}

    /// The path that an asset was loaded under here, else empty.
    std::string PathOf(const engine::Object& asset) const;

private:
    std::unordered_map<int, std::string> m_paths;  ///< By instance id.
};

}  // namespace SkillsEditor::Framework
