/*
 * Turns a field value into text for a skill file, choosing the form by type name. Absent values
 * give the null text, assets give the path that ConfigFileLoad remembers for them, and the
 * remaining listed types are passed to ConfigToJson. The class has no fields of its own; what it
 * depends on is the path map in ConfigFileLoad's single instance.
 */
#include "skill/editor/ConfigFileSave.h"

#include "engine/object/Object.h"
#include "skill/editor/ConfigFileLoad.h"
#include "skill/editor/ConfigToJson.h"
#include "skill/runtime/PluginBase.h"

using namespace engine;

namespace SkillsEditor::Framework {

ConfigFileSave& ConfigFileSave::instance() {
    static auto& writer = *new ConfigFileSave();
    return writer;
}

// No text (nullopt) means that the type cannot be written, while the null text means that the type
// is fine and the value is absent. Callers have to keep the two apart.
std::optional<std::string> ConfigFileSave::ObjectToString(std::string_view typeName, const Value& value) const {
    const bool isAsset = typeName == "GameObject" || typeName == "AudioClip";
    const bool isText = typeName == "String" || typeName == "Int32" || typeName == "Int64" || typeName == "Single" ||
                        typeName == "Boolean" || typeName == "Vector2" || typeName == "Vector3" ||
                        typeName == "Vector4" || typeName == "Color";
    const Object* asset = nullptr;
    // The cast is valid only for a handle, so the kind is checked first. A handle to nothing
    // counts as absent whatever typeName says.
    if (!value.IsEmpty() && value.GetType()->kind == TypeKind::Handle) {
        const auto& handle = *static_cast<const Handle<Object>*>(value.Address());
        asset = handle ? handle.Get() : nullptr;
        if (!asset) {
            return ConfigFileLoad::NULL_STRING;
        }
    }
    if (value.IsEmpty()) {
        return ConfigFileLoad::NULL_STRING;
    }
    if (isAsset) {
        if (!asset) {
            // An asset type name with a value that is no handle has no path to give.
            return std::nullopt;
        }
        const std::string path = ConfigFileLoad::instance().PathOf(*asset);
        // An asset that was not loaded through ConfigFileLoad has no path on record, so its name
        // is written instead.
        return path.empty() ? asset->Name() : path;
    }
    return isText ? ConfigToJson::instance()._ObjectToString(typeName, value) : std::nullopt;
}

// object must point to an instance of type, since a void pointer carries nothing to check that
// against. An unknown field name throws, whereas a field of an unlisted type gives nullopt.
std::optional<std::string> ConfigFileSave::AttributeToString(std::string_view fieldName, const Class& type,
                                                             const void* object) const {
    for (const Member* field : type.Fields()) {
        if (field->name == fieldName) {
            return ObjectToString(PluginTypeCacheManager::TypeName(*field->type),
                                  field->Get(const_cast<void*>(object)));
        }
    }
    throw std::invalid_argument(std::string(type.Name()) + " has no field \"" + std::string(fieldName) + "\".");
}

std::optional<std::string> ConfigFileSave::AttributeToString(const std::string& fieldName,
                                                             const PluginBase& plugin) const {
    return AttributeToString(fieldName, plugin.GetClass(), &plugin);
}

std::string ConfigFileSave::GetColorValue(const Color& color) {
    return ConfigToJson::GetColorValue(color);
}

std::string ConfigFileSave::GetVector2Value(const Vector2& vector) {
    return ConfigToJson::GetVector2Value(vector);
}

std::string ConfigFileSave::GetVector3Value(const Vector3& vector) {
    return ConfigToJson::GetVector3Value(vector);
}

std::string ConfigFileSave::GetVector4Value(const Vector4& vector) {
    return ConfigToJson::GetVector4Value(vector);
}

void ConfigFileSave::Describe(ClassBuilder<ConfigFileSave>& type) {
    using OfPlugin = std::optional<std::string> (ConfigFileSave::*)(const std::string&, const PluginBase&) const;
    // The cast picks the overload that takes a plug-in; the one with the void pointer is not
    // offered to scripts.
    type.Method("instance", &ConfigFileSave::instance, Scripted)
        .Method("ObjectToString", &ConfigFileSave::ObjectToString, Scripted)
        .Method("AttributeToString", static_cast<OfPlugin>(&ConfigFileSave::AttributeToString), Scripted)
        .Method("GetColorValue", &ConfigFileSave::GetColorValue, Scripted)
        .Method("GetVector2Value", &ConfigFileSave::GetVector2Value, Scripted)
        .Method("GetVector3Value", &ConfigFileSave::GetVector3Value, Scripted)
        .Method("GetVector4Value", &ConfigFileSave::GetVector4Value, Scripted);
}

}  // namespace SkillsEditor::Framework
