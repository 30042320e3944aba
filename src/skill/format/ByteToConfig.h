#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/ByteReader.h"
#include "engine/base/OrderedMap.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Value.h"

namespace SkillsEditor::Framework {

class AssetLoadQueue;
class DataBase;
class PluginBase;
class SkillData;
class TimeData;
class TimeGroup;

/// The editable reader of the binary skill format: a stream becomes skill-model objects without a parsed tree in
/// between. Edit mode makes new objects with their names, colours and data records; run mode takes them from the
/// pools and leaves out what only an editor shows. Required entries that are missing, unknown classes, a repeated
/// entry name and a stream that runs past its end throw. Main thread only.
class ByteToConfig {
    BRASK_CLASS(ByteToConfig)

public:
    using FieldMap = engine::OrderedMap<std::string, engine::Value>;

    static ByteToConfig& instance();
    static constexpr const char* _pluginNameSpace = "SkillsEditor.Plugin.";

    std::shared_ptr<SkillData> GetSkillData(std::shared_ptr<SkillData> data, std::string_view bytes,
                                            std::shared_ptr<AssetLoadQueue> asset, bool isEdit);
    /// The shared fields map, read from the fields section at `index`.
    const FieldMap& GetFieldValue(std::string_view bytes, size_t& index);
    std::string_view _GetType(std::string_view bytes, size_t& index);
    std::shared_ptr<DataBase> _GetDataBase(std::string_view payload);
    std::shared_ptr<TimeGroup> _GetTimeGroup(std::string_view payload, bool isEdit);
    std::shared_ptr<TimeData> _GetTimeData(std::string_view payload, bool isEdit);
    std::shared_ptr<PluginBase> _GetPluginBase(std::string_view payload, bool isEdit);
    void _SetPluginFieldsValue(PluginBase& object, std::string_view payload, bool isEdit);
    /// One value as a run-time object; empty, with the reader left on the tag, for a tag it does not read.
    engine::Value _GetField(engine::ByteReader& reader, bool& known);
    engine::Handle<engine::Object> GetGameObjectValue(const std::string& path, uint8_t tag) const;

private:
    template <class T>
    T Required(std::string_view name) const;

    std::shared_ptr<AssetLoadQueue> _asset;
    FieldMap _fieldsTemp;
};

}  // namespace SkillsEditor::Framework
