/*
 * Turns a skill stream into a tree of config nodes by recursive descent. Each level first reads
 * its fields section, which stops on the first byte it does not own, and then cuts out child
 * records for as long as their mark matches. A child is parsed from a view of its own payload, so
 * its reads cannot run into a sibling. Texts pass through one interning table that the parses
 * share, and the tree keeps views into it. The skill's resource lists and group ids are worked out
 * last, from the finished children.
 */
#include "skill/format/ByteToConfigData.h"

#include <stdexcept>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "skill/format/ConfigDataToResourceList.h"
#include "skill/format/CurveBytes.h"

using namespace engine;

namespace SkillsEditor::Framework {

namespace {

// Marked as not returning, so a caller may use a looked-up pointer right after its null check.
[[noreturn]] void FormatError(const std::string& what) {
    throw std::runtime_error("Skill stream: " + what);
}

template <class T>
std::vector<T> ReadNumbers(ByteReader& reader, size_t count) {
    std::vector<T> values;
    // The count comes from the stream, so the reservation is capped by the bytes that are left. A
    // count of 65535 with 8 bytes remaining reserves 2 int32 values, and the third read throws.
    values.reserve(std::min(count, reader.Remaining() / sizeof(T)));
    for (size_t i = 0; i < count; ++i) {
        values.push_back(reader.Read<T>());
    }
    return values;
}

// Named locals fix the order of the reads: x, y and z must be taken as they lie in the stream.
Vector3 ReadVector3(ByteReader& reader) {
    const float x = reader.Read<float>();
    const float y = reader.Read<float>();
    const float z = reader.Read<float>();
    return {x, y, z};
}

// Does no bounds check; a caller must know that `index` is inside `bytes`.
uint8_t Peek(std::string_view bytes, size_t index) {
    return static_cast<uint8_t>(bytes[index]);
}

/// A view of an interned text, which lives as long as the program, so that a stored text costs no copy.
Value TextValue(std::string_view interned) {
    return Value(TypeOf<std::string_view>(), &interned);
}

}  // namespace

// The reader is made on first use and never destroyed, because the parsed trees hold views into
// its text table.
ByteToConfigData& ByteToConfigData::instance() {
    static auto& reader = *new ByteToConfigData();
    return reader;
}

// Finds a text by three keys computed in one pass, and stores a copy on first sight. Keys A and B
// mix in the position of each byte, while C is a plain sum, so "ab" and "ba" share C. For "a" (97)
// at position 1, A is (1 ^ 97) << 1 = 192, B is ~96 = 4294967199 and C is 97. The arithmetic is
// unsigned, so overflow wraps in a defined way.
const std::string& ByteToConfigData::GetString(std::string_view bytes) {
    uint32_t keyA = 1;
    uint32_t keyB = 0;
    uint32_t keyC = 0;
    uint32_t position = 1;
    for (const char c : bytes) {
        const auto byte = static_cast<uint8_t>(c);
        keyA = ((position * keyA) ^ byte) << 1;
        keyB = ~((position ^ byte) + keyB);
        keyC += byte;
        ++position;
    }
    // Indexing creates the levels that are missing, so a new text finds an empty bucket here.
    Bucket& bucket = m_TmpStringCacheDic[keyC][keyB][keyA];
    for (const std::unique_ptr<const std::string>& text : bucket) {
        // Different texts can have equal keys, so only the comparison of the bytes decides.
        if (*text == bytes) {
            return *text;
        }
    }
    ++m_count;
    // Each text has its own allocation. Growth of the bucket moves the pointers but not the
    // strings, so references handed out earlier stay valid.
    bucket.push_back(std::make_unique<const std::string>(bytes));
    return *bucket.back();
}

// Expects the reader on the lead byte of a text, which is skipped unchecked. A two-byte length and
// the bytes follow, so "Name" takes 1 + 2 + 4 = 7 bytes.
std::string_view ByteToConfigData::ReadText(ByteReader& reader) {
    reader.Skip(1);
    const auto length = reader.Read<uint16_t>();
    return GetString(reader.ReadBytes(length));
}

// Starts behind the list's value tag, at the kind byte. Numbers and booleans lie packed after the
// count, whereas texts, vectors and paths carry lead bytes on each element.
ConfigListData ByteToConfigData::ReadList(ByteReader& reader) {
    const auto kind = reader.Read<uint8_t>();
    const auto count = reader.Read<uint16_t>();
    ConfigListData list{kind, {}};
    switch (static_cast<ListKind>(kind)) {
        case ListKind::Int64:
            list.list = ReadNumbers<int64_t>(reader, count);
            break;
        case ListKind::Int32:
            list.list = ReadNumbers<int32_t>(reader, count);
            break;
        case ListKind::UInt32:
            list.list = ReadNumbers<uint32_t>(reader, count);
            break;
        case ListKind::Float:
            list.list = ReadNumbers<float>(reader, count);
            break;
        case ListKind::Double:
            list.list = ReadNumbers<double>(reader, count);
            break;
        case ListKind::Bool: {
            std::vector<bool> values;
            for (size_t i = 0; i < count; ++i) {
                values.push_back(reader.Read<uint8_t>() != 0);
            }
            list.list = values;
            break;
        }
        case ListKind::String: {
            std::vector<std::string> values;
            for (size_t i = 0; i < count; ++i) {
                values.emplace_back(ReadText(reader));
            }
            list.list = values;
            break;
        }
        case ListKind::Vector3: {
            std::vector<Vector3> values;
            for (size_t i = 0; i < count; ++i) {
                // Each vector has a lead byte before its three floats, so an element takes 13
                // bytes.
                reader.Skip(1);
                values.push_back(ReadVector3(reader));
            }
            list.list = values;
            break;
        }
        case ListKind::GameObject: {
            std::vector<std::string> paths;
            for (size_t i = 0; i < count; ++i) {
                // A path has two lead bytes: one is skipped here and the other by ReadText.
                reader.Skip(1);
                paths.emplace_back(ReadText(reader));
            }
            list.list = paths;
            break;
        }
        default:
            // The element size of an unknown kind cannot be told, so the reader stays just behind
            // the count and the list has kind 0 and no value.
            list.type = 0;
            break;
    }
    return list;
}

// Reads one value, starting at its tag. `start` is kept because two cases go back to the tag.
ConfigFields ByteToConfigData::_GetField(ByteReader& reader) {
    const size_t start = reader.Position();
    const auto tag = static_cast<ValueTag>(reader.Read<uint8_t>());
    ConfigFields field{static_cast<uint8_t>(tag), {}};
    switch (tag) {
        case ValueTag::String:
            // For a plain text the tag is itself the lead byte that ReadText skips, so the reader
            // returns to it.
            reader.Seek(start);
            field.value = TextValue(ReadText(reader));
            break;
        case ValueTag::Int32:
            field.value = reader.Read<int32_t>();
            break;
        case ValueTag::UInt32:
            field.value = reader.Read<uint32_t>();
            break;
        case ValueTag::Int64:
            field.value = reader.Read<int64_t>();
            break;
        case ValueTag::Double:
            field.value = reader.Read<double>();
            break;
        case ValueTag::Float:
            field.value = reader.Read<float>();
            break;
        case ValueTag::True:
            // The tag alone carries a boolean; no payload follows.
            field.value = true;
            break;
        case ValueTag::False:
            field.value = false;
            break;
        case ValueTag::Color: {
            const auto values = ReadNumbers<float>(reader, 4);
            field.value = Color(values[0], values[1], values[2], values[3]);
            break;
        }
        case ValueTag::Vector2: {
            const auto values = ReadNumbers<float>(reader, 2);
            field.value = Vector2(values[0], values[1]);
            break;
        }
        case ValueTag::Vector3:
            field.value = ReadVector3(reader);
            break;
        case ValueTag::Vector4: {
            const auto values = ReadNumbers<float>(reader, 4);
            field.value = Vector4(values[0], values[1], values[2], values[3]);
            break;
        }
        case ValueTag::GameObject:
        case ValueTag::AudioClip:
        case ValueTag::Material:
        case ValueTag::Enum:
        case ValueTag::AnimationClip:
            // No step back here: these kinds store a second lead byte after the tag. "abc" takes 7
            // bytes in this form and 6 as a plain text.
            field.value = TextValue(ReadText(reader));
            break;
        case ValueTag::Curve: {
            field.value = ReadCurve(reader);
            break;
        }
        case ValueTag::List:
            field.value = ReadList(reader);
            break;
        default:
            // Leaves the tag unread, so GetFieldValue judges it as the next mark: 0 is skipped as
            // filler, and a byte that is no entry mark ends the section. The entry itself is still
            // added, with type 0 and no value.
            reader.Seek(start);
            field.type = 0;
            break;
    }
    return field;
}

// An entry is the mark 99, a name and a value. An int32 named "ID" takes 1 + 5 + 5 = 11 bytes, so
// in a payload with just that entry and a child record, `index` comes back as 11, on the child's
// mark.
ConfigFieldMap ByteToConfigData::GetFieldValue(std::string_view bytes, size_t& index) {
    ByteReader reader(bytes);
    reader.Seek(index);
    ConfigFieldMap fields;
    while (!reader.AtEnd()) {
        const uint8_t mark = Peek(bytes, reader.Position());
        if (mark == SkillFormat::kSkip) {
            reader.Skip(1);
            continue;
        }
        if (mark != SkillFormat::kEntry) {
            break;
        }
        reader.Skip(1);
        const std::string_view name = ReadText(reader);
        ConfigFields field = _GetField(reader);
        // The name is an interned view, so the map may keep it after the stream is gone.
        if (!fields.Add(name, std::move(field))) {
            FormatError("the entry \"" + std::string(name) + "\" appears twice in one section.");
        }
    }
    index = reader.Position();
    return fields;
}

// Expects `index` on the record's mark, which the caller has already checked. A record at 11 with
// a length of 20 moves `index` to 11 + 1 + 2 + 20 = 34. The two-byte length limits a payload to
// 65535 bytes.
std::string_view ByteToConfigData::_GetType(std::string_view bytes, size_t& index) {
    ByteReader reader(bytes);
    reader.Seek(index + 1);
    const auto length = reader.Read<uint16_t>();
    const std::string_view payload = reader.ReadBytes(length);
    index = reader.Position();
    return payload;
}

ConfigDataBase ByteToConfigData::_GetDataBase(std::string_view payload) {
    size_t index = 0;
    const ConfigFieldMap fields = GetFieldValue(payload, index);
    // A missing entry throws, but one that is present without a value gives an empty name.
    const ConfigFields* name = fields.TryGet("Name");
    if (!name) {
        FormatError("a data record has no \"Name\".");
    }
    return {name->Get<std::string>()};
}

ConfigPlugin ByteToConfigData::_GetPluginBase(std::string_view payload) {
    ConfigPlugin plugin;
    size_t index = 0;
    plugin.m_fields = GetFieldValue(payload, index);
    if (index < payload.size() && Peek(payload, index) == SkillFormat::kPluginFields) {
        const std::string_view block = _GetType(payload, index);
        // Offsets in the block count from its own start, not from that of the plugin's payload.
        size_t blockIndex = 0;
        plugin.m_pluginFields.m_fields = GetFieldValue(block, blockIndex);
    }
    return plugin;
}

ConfigTimeData ByteToConfigData::_GetTimeData(std::string_view payload) {
    ConfigTimeData track;
    size_t index = 0;
    track.m_fields = GetFieldValue(payload, index);
    while (index < payload.size() && Peek(payload, index) == SkillFormat::kPlugin) {
        // The call to _GetType moves `index` past the record, which is what advances this loop.
        track.m_listPlugin.push_back(_GetPluginBase(_GetType(payload, index)));
    }
    return track;
}

ConfigTimeGroup ByteToConfigData::_GetTimeGroup(std::string_view payload) {
    ConfigTimeGroup group;
    size_t index = 0;
    group.m_fields = GetFieldValue(payload, index);
    while (index < payload.size() && Peek(payload, index) == SkillFormat::kTimeData) {
        group.m_listTimeData.push_back(_GetTimeData(_GetType(payload, index)));
    }
    // A group without a "number" gets the id 0.
    group.ID = group.GetConfigFields("number").Get<int>();
    // Must follow the loop above, since the list is built from the group with its tracks in place.
    group.LoadObjList = ConfigDataToResourceList::instance().GetLoadTimeGroupList(group, {});
    return group;
}

std::shared_ptr<ConfigSkillData> ByteToConfigData::GetSkillData(std::string_view bytes) {
    auto skill = std::make_shared<ConfigSkillData>();
    size_t index = 0;
    skill->m_fields = GetFieldValue(bytes, index);
    // Data records have to come before the groups: the first other mark ends this loop, and a data
    // record behind a group is not read.
    while (index < bytes.size() && Peek(bytes, index) == SkillFormat::kDataBase) {
        skill->m_dataList.push_back(_GetDataBase(_GetType(bytes, index)));
    }
    while (index < bytes.size() && Peek(bytes, index) == SkillFormat::kTimeGroup) {
        skill->m_timeGroupList.push_back(_GetTimeGroup(_GetType(bytes, index)));
    }
    ConfigDataToResourceList& resources = ConfigDataToResourceList::instance();
    // These lists are drawn from the finished skill, so both loops must be done, with each group's
    // ID set.
    skill->TimeGroupIDs = resources.GetTimeGroupID(*skill);
    skill->LoadObjList = resources.GetLoadSkillList(*skill, -1);
    skill->SkillID = skill->GetConfigFields("number").Get<int>();
    return skill;
}

void ByteToConfigData::Describe(ClassBuilder<ByteToConfigData>& type) {
    type.Method("instance", &ByteToConfigData::instance, Scripted);
}

}  // namespace SkillsEditor::Framework
