#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "skill/editor/JsonToDictionary.h"

namespace SkillsEditor::Framework {

class DataBase;
class PluginBase;
class SkillData;
class TimeData;
class TimeGroup;

/// Writes editable skills as the editor's skill JSON: the editor state's whole list as one document, which `Save`
/// keeps as "temp.json" in the persistent folder, or one skill as one object. Every scalar is a value pair of its
/// text and its type's name, so that the reader can convert it back without knowing the class. Keeps no state.
class ConfigToJson {
    BRASK_CLASS(ConfigToJson)

public:
    static inline const std::string NULL_STRING = "-[NULL]-";

    static ConfigToJson& instance();

    /// Replaces "temp.json" with the document. A failure reaches the caller and leaves the old file as it was.
    void Save() const;
    std::string GetJson() const;
    /// The first skill of the editor state with that id, or none.
    std::optional<std::string> GetSkillJson(int id) const;
    std::string GetSkillJson(const std::shared_ptr<SkillData>& skill) const;

    Dic Skill(const SkillData& skill) const;
    Dic TimeGroupXml(const TimeGroup& group) const;
    Dic TimeDataXml(const TimeData& track) const;
    Dic DataBaseXml(const DataBase& record) const;
    Dic PluginBaseDic(const PluginBase& plugin) const;
    /// The "GetFields" map: every field of the class, the bases' first, but constants and those marked
    /// `NoSaveAttribute`, and those whose type has no text form.
    Dic AddFieldToDic(const engine::Class& type, const void* object) const;
    /// A list object, or none for a list whose elements have no text form here.
    std::optional<Dic> GetListToDic(const engine::Type& type, const void* list) const;
    /// Fills "dataType" and "Data" for one element type.
    void GetListToLS(const engine::Type& type, const void* list, Dic& dic) const;
    /// The text of a field by its declared type, or none for a type outside the table.
    std::optional<std::string> _AttributeToString(const engine::Member& field, const void* object) const;
    /// The text of a value by a type name of the table, or none for a name outside it. An empty value gives
    /// `NULL_STRING` whatever the name.
    std::optional<std::string> _ObjectToString(std::string_view typeName, const engine::Value& value) const;

    static std::string GetColorValue(const engine::Color& color);
    static std::string GetVector2Value(const engine::Vector2& vector);
    static std::string GetVector3Value(const engine::Vector3& vector);
    static std::string GetVector4Value(const engine::Vector4& vector);
    static std::string GetAnimationCurveValue(const engine::AnimationCurve& curve);
    /// A float in the general form with 7 significant digits, "." as the decimal point.
    static std::string FloatText(float value);
};

}  // namespace SkillsEditor::Framework
