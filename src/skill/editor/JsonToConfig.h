#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "skill/editor/JsonToDictionary.h"

namespace SkillsEditor::Framework {

class AssetLoadQueue;
class DataBase;
class PluginBase;
class SkillData;
class TimeData;
class TimeGroup;

/// Builds skills from the editor's skill JSON: editable objects for an authoring host (`isEdit`), or pooled ones for
/// playing. Value pairs are converted back by their type names. Plug-ins and records are made only from classes of
/// "SkillsEditor.Plugin." that derive from `PluginBase` and `DataBase`; any other name fails the build.
class JsonToConfig {
    BRASK_CLASS(JsonToConfig)

public:
    static inline const std::string _pluginNameSpace = "SkillsEditor.Plugin.";
    static inline const std::string NULL_STRING = "-[NULL]-";
    static inline engine::Vector2 s_CacheVector2;  ///< The last of each size parsed.
    static inline engine::Vector3 s_CacheVector3;
    static inline engine::Vector4 s_CacheVector4;

    static JsonToConfig& instance();

    /// The load queue of the skill built last, through which its asset values are found; null for none.
    std::shared_ptr<AssetLoadQueue> _asset;

    /// Replaces the editor state's skills with those of the file `m_tableFile`.
    void EditorLoad();
    /// The skills of a document, each filled as `GetSkillDataDic` fills it.
    std::vector<std::shared_ptr<SkillData>> Load(const std::string& path);
    void GetSkillDataJson(const std::shared_ptr<SkillData>& skill, const std::string& json);
    /// Fills the skill once the assets it names have loaded: at once when it names none.
    void GetSkillDataDic(const std::shared_ptr<SkillData>& skill, const Dic& map);
    std::shared_ptr<SkillData> GetSkillData(const std::shared_ptr<SkillData>& skill, const Dic& map,
                                            const std::shared_ptr<AssetLoadQueue>& queue, bool isEdit);
    /// Into a pooled skill.
    std::shared_ptr<SkillData> GetSkillData(const Dic& map, const std::shared_ptr<AssetLoadQueue>& queue, bool isEdit);
    /// The first action group with that number, built, or null.
    std::shared_ptr<TimeGroup> GetSkillTimeGroup(const Dic& map, int groupId,
                                                 const std::shared_ptr<AssetLoadQueue>& queue, bool isEdit);
    std::shared_ptr<DataBase> GetDataBase(const Dic& map) const;
    std::shared_ptr<TimeGroup> GetTimeGroup(const Dic& map, bool isEdit) const;
    std::shared_ptr<TimeData> GetTimeData(const Dic& map, bool isEdit) const;
    std::shared_ptr<PluginBase> GetPluginBase(const Dic& map, bool isEdit) const;
    /// Sets the described fields of the object that the map has values for, the bases' first.
    void SetObjectValue(const engine::Class& type, void* object, const Dic& fields, bool isEdit) const;

    /// A value pair through `GetValue`, a list object through `GetListValue`; anything else gives none.
    /// Without a field type an enumeration member converts to 0.
    engine::Value GetXmlToValue(const engine::Value& value, const engine::Type* fieldType) const;
    /// None for `NULL_STRING` and for a type name outside the table. Throws for a text that is no such value.
    engine::Value GetValue(std::string_view typeName, const std::string& text, const engine::Type* fieldType) const;
    engine::Value GetListValue(const Dic& list) const;
    /// The member's number, by name or by digits; 0 when it names none.
    static int GetEnumValue(const std::string& text, const engine::Type& enumType);
    static engine::Color GetColorValue(const std::string& text);
    static engine::Vector2 GetVector2Value(const std::string& text);
    static engine::Vector3 GetVector3Value(const std::string& text);
    static engine::Vector4 GetVector4Value(const std::string& text);
    static engine::AnimationCurve GetAnimationCurveValue(const std::string& text);
    /// The asset of that kind under the url, from the object cache or the queue; null without a queue.
    engine::Value GetGameObjectValue(std::string_view typeName, const std::string& url) const;

private:
    /// The queues still loading, each kept until its skill is filled.
    std::vector<std::shared_ptr<AssetLoadQueue>> m_loading;
};

}  // namespace SkillsEditor::Framework
