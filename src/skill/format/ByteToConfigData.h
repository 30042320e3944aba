#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/ByteReader.h"
#include "skill/format/ConfigData.h"

namespace SkillsEditor::Framework {

/// The run-time reader of the binary skill format: a skill stream becomes a parsed tree whose values stay in their
/// stored form. Every text goes through one interning table, so all cached skills share one copy of each. A stream
/// that runs past its end, or repeats an entry name in one section, throws.
class ByteToConfigData {
    BRASK_CLASS(ByteToConfigData)

public:
    static ByteToConfigData& instance();

    std::shared_ptr<ConfigSkillData> GetSkillData(std::string_view bytes);
    /// Reads the fields section at `index`, which ends on the byte that ended it.
    ConfigFieldMap GetFieldValue(std::string_view bytes, size_t& index);
    /// The payload of the record at `index`; `index` moves past the record.
    std::string_view _GetType(std::string_view bytes, size_t& index);
    ConfigDataBase _GetDataBase(std::string_view payload);
    ConfigTimeGroup _GetTimeGroup(std::string_view payload);
    ConfigTimeData _GetTimeData(std::string_view payload);
    ConfigPlugin _GetPluginBase(std::string_view payload);
    ConfigFields _GetField(engine::ByteReader& reader);
    /// The interned text of the bytes. Equal keys with different bytes keep both texts apart.
    const std::string& GetString(std::string_view bytes);

    /// The number of texts interned so far.
    size_t InternedCount() const { return m_count; }

private:
    std::string_view ReadText(engine::ByteReader& reader);
    ConfigListData ReadList(engine::ByteReader& reader);

    using Bucket = std::vector<std::unique_ptr<const std::string>>;
    /// Keyed C, then B, then A, as the interning keys are defined; a bucket holds the texts of equal keys.
    std::unordered_map<uint32_t, std::unordered_map<uint32_t, std::unordered_map<uint32_t, Bucket>>>
        m_TmpStringCacheDic;
    size_t m_count = 0;
};

}  // namespace SkillsEditor::Framework
