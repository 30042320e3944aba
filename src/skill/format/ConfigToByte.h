#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Value.h"

namespace SkillsEditor::Framework {

class DataBase;
class PluginBase;
class SkillData;
class TimeData;
class TimeGroup;

/// Writes an editable skill tree as the binary skill format. A value it cannot encode is left out as a skip byte; a
/// length or count above 65,535 and a plug-in without an instance id are errors.
class ConfigToByte {
    BRASK_CLASS(ConfigToByte)

public:
    using Bytes = std::string;

    static ConfigToByte& instance();

    /// The url under which the template pool or a load queue holds the asset; empty when none does.
    static std::string UrlOf(const engine::Object& asset);

    Bytes Skill(const SkillData& skill) const;
    void SkillFieldData(Bytes& list, const SkillData& skill) const;
    Bytes DataBase(const Framework::DataBase& record) const;
    Bytes TimeGroup(const Framework::TimeGroup& group) const;
    void TimeGroupFieldData(Bytes& list, const Framework::TimeGroup& group) const;
    /// With `ignoreSound`, every Orvane sound plug-in is left out.
    Bytes TimeData(const Framework::TimeData& track, bool ignoreSound) const;
    void TimeDataFieldData(Bytes& list, const Framework::TimeData& track) const;
    Bytes PluginBase(const Framework::PluginBase& plugin) const;
    /// One 105 record of the given fields of the object.
    Bytes PluginField(const std::vector<const engine::Member*>& fields, const void* object) const;
    Bytes ReturnObject(uint8_t tag, std::string_view list) const;
    /// One field entry, or the single skip byte.
    Bytes _GetFieldName(std::string_view name, const engine::Value& value) const;
};

}  // namespace SkillsEditor::Framework
