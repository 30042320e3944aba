#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Value.h"

namespace SkillsEditor::Framework {

class PluginBase;

/// Turns one field value into the text of an authoring host's skill file, by its type's name. Absent values are
/// `ConfigFileLoad::NULL_STRING`; an asset is the path in the built-in resources that `ConfigFileLoad` reads back.
class ConfigFileSave {
    BRASK_CLASS(ConfigFileSave)

public:
    static ConfigFileSave& instance();

    /// None for a type name outside the table.
    std::optional<std::string> ObjectToString(std::string_view typeName, const engine::Value& value) const;
    /// The text of the object's field by the field's declared type.
    std::optional<std::string> AttributeToString(std::string_view fieldName, const engine::Class& type,
                                                 const void* object) const;
    std::optional<std::string> AttributeToString(const std::string& fieldName, const PluginBase& plugin) const;

    static std::string GetColorValue(const engine::Color& color);
    static std::string GetVector2Value(const engine::Vector2& vector);
    static std::string GetVector3Value(const engine::Vector3& vector);
    static std::string GetVector4Value(const engine::Vector4& vector);
};

}  // namespace SkillsEditor::Framework
