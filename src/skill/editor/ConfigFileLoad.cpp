/*
 * Turns a type name and a text into a Value. The null text is tested first, assets are loaded by
 * path, and the other listed types go to JsonToConfig, so skill files and JSON share one text
 * form. Each asset loaded leaves its path in m_paths, where ConfigFileSave looks it up to write
 * the same path again.
 */
#include "skill/editor/ConfigFileLoad.h"

#include "engine/content/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/sound/AudioClip.h"
#include "skill/editor/JsonToConfig.h"

using namespace engine;

namespace SkillsEditor::Framework {

ConfigFileLoad& ConfigFileLoad::instance() {
    // Made on the first call and never deleted, so references to it and its path map hold until
    // the process ends.
    static auto& reader = *new ConfigFileLoad();
    return reader;
}

Value ConfigFileLoad::GetValue(std::string_view typeName, const std::string& text) {
    // Tested before the type, so the null text gives an empty Value for a String too.
    if (text == NULL_STRING) {
        return {};
    }
    if (typeName == "GameObject" || typeName == "AudioClip") {
        const Handle<Object> asset =
            GetGameObjectValue(text, typeName == "GameObject" ? ClassOf<GameObject>() : ClassOf<AudioClip>());
        // A failed load becomes an empty Value, not a Value holding a null handle.
        return asset ? Value(asset) : Value();
    }
    // ConfigFileSave::ObjectToString has the same list, so the two change together. An
    // AnimationCurve, which ConfigToJson can write, gives an empty Value here.
    const bool inTable = typeName == "String" || typeName == "Int32" || typeName == "Int64" || typeName == "Single" ||
                         typeName == "Boolean" || typeName == "Vector2" || typeName == "Vector3" ||
                         typeName == "Vector4" || typeName == "Color";
    return inTable ? JsonToConfig::instance().GetValue(typeName, text, nullptr) : Value();
}

Color ConfigFileLoad::GetColorValue(const std::string& text) {
    return JsonToConfig::GetColorValue(text);
}

Vector2 ConfigFileLoad::GetVector2Value(const std::string& text) {
    return JsonToConfig::GetVector2Value(text);
}

Vector3 ConfigFileLoad::GetVector3Value(const std::string& text) {
    return JsonToConfig::GetVector3Value(text);
}

Vector4 ConfigFileLoad::GetVector4Value(const std::string& text) {
    return JsonToConfig::GetVector4Value(text);
}

Handle<Object> ConfigFileLoad::GetGameObjectValue(const std::string& path, const Class& kind) {
    const Handle<Object> asset = Resources::Load(path, &kind);
    if (asset) {
        // Keyed by instance id: an asset loaded under two paths keeps the later one. A failed load
        // records nothing.
        m_paths[asset->InstanceId()] = path;
    }
    return asset;
}

std::string ConfigFileLoad::PathOf(const Object& asset) const {
    const auto found = m_paths.find(asset.InstanceId());
    return found != m_paths.end() ? found->second : std::string();
}

void ConfigFileLoad::Describe(ClassBuilder<ConfigFileLoad>& type) {
    type.Field("NULL_STRING", &ConfigFileLoad::NULL_STRING, Scripted)
        .Field("FILE_NAME", &ConfigFileLoad::FILE_NAME, Scripted)
        .Method("instance", &ConfigFileLoad::instance, Scripted)
        .Method("GetValue", &ConfigFileLoad::GetValue, Scripted)
        .Method("GetColorValue", &ConfigFileLoad::GetColorValue, Scripted)
        .Method("GetVector2Value", &ConfigFileLoad::GetVector2Value, Scripted)
        .Method("GetVector3Value", &ConfigFileLoad::GetVector3Value, Scripted)
        .Method("GetVector4Value", &ConfigFileLoad::GetVector4Value, Scripted)
        .Extension(
            "GetGameObjectValue",
            +[](ConfigFileLoad& self, const std::string& path, const Class* kind) {
                // Scripts may pass no kind, which then means GameObject.
                return self.GetGameObjectValue(path, kind ? *kind : ClassOf<GameObject>());
            },
            Scripted)
        .Method("EditorLoad", &ConfigFileLoad::EditorLoad, Scripted);
}

}  // namespace SkillsEditor::Framework
