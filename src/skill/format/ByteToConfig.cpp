/*
 * Turns a binary skill stream into a SkillData tree of groups, tracks and plugins. Each level
 * starts with a section of named entries, which GetFieldValue puts into _fieldsTemp, followed by
 * marked child blocks, which _GetType cuts out for the next level down. The levels share that one
 * map, so a method must take what it needs from it before it parses a child. The asset queue is
 * likewise kept in the single instance, so calls to GetSkillData must not overlap. isEdit runs
 * through all levels and decides whether editor-only data is kept and how objects are made.
 */
#include "skill/format/ByteToConfig.h"

#include <stdexcept>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/GameObject.h"
#include "skill/format/ConfigData.h"
#include "skill/format/ConfigDataToConfig.h"
#include "skill/format/CurveBytes.h"
#include "skill/runtime/AssetLoadQueue.h"
#include "skill/runtime/Common.h"
#include "skill/runtime/GameObjectCacheManager.h"
#include "skill/runtime/SkillData.h"
#include "skill/runtime/SkillEditorClassManager.h"

using namespace engine;

namespace SkillsEditor::Framework {

namespace {

[[noreturn]] void FormatError(const std::string& what) {
    throw std::runtime_error("Skill stream: " + what);
}

// Expects the reader on the text's tag byte, which it skips without checking. "abc" takes six
// bytes: the tag, a two-byte length of 3 and the characters.
std::string ReadText(ByteReader& reader) {
    reader.Skip(1);
    const auto length = reader.Read<uint16_t>();
    return std::string(reader.ReadBytes(length));
}

// Reads 12 bytes with no tag, so the caller must have consumed the tag already.
Vector3 ReadVector3(ByteReader& reader) {
    const float x = reader.Read<float>();
    const float y = reader.Read<float>();
    const float z = reader.Read<float>();
    return {x, y, z};
}

template <class T>
std::vector<T> ReadNumbers(ByteReader& reader, size_t count) {
    std::vector<T> values;
    // The count comes from the stream, so the reservation is capped by the bytes that are left. A
    // count of 65535 with 8 bytes remaining reserves room for two int32 values, not 65535.
    values.reserve(std::min(count, reader.Remaining() / sizeof(T)));
    for (size_t i = 0; i < count; ++i) {
        values.push_back(reader.Read<T>());
    }
    return values;
}

// The cast keeps bytes from 0x80 up positive where char is signed, so they compare properly with
// the format marks. The index is not checked; callers test it against the size first.
uint8_t Peek(std::string_view bytes, size_t index) {
    return static_cast<uint8_t>(bytes[index]);
}

}  // namespace

ByteToConfig& ByteToConfig::instance() {
    // The instance is never deleted, so it stays usable while other static objects are being
    // destroyed at exit.
    static auto& reader = *new ByteToConfig();
    return reader;
}

// Game objects come from the object cache by path, other assets from the load queue of the current
// stream. Without a queue both kinds give an empty handle, so a stream can be read with its asset
// references left blank.
Handle<Object> ByteToConfig::GetGameObjectValue(const std::string& path, uint8_t tag) const {
    if (!_asset) {
        return {};
    }
    if (tag != static_cast<uint8_t>(ValueTag::GameObject)) {
        return _asset->GetObject(path);
    }
    return GameObjectCacheManager::instance().GetAssetUrl(path);
}

// Reads one tagged value and leaves the reader just behind it. known turns false only for a tag
// outside the switch.
Value ByteToConfig::_GetField(ByteReader& reader, bool& known) {
    const size_t start = reader.Position();
    const auto tag = static_cast<ValueTag>(reader.Read<uint8_t>());
    known = true;
    switch (tag) {
        case ValueTag::String:
            // ReadText skips a tag itself, so the reader goes back to the one just read.
            reader.Seek(start);
            return ReadText(reader);
        case ValueTag::Int32:
            return reader.Read<int32_t>();
        case ValueTag::UInt32:
            return reader.Read<uint32_t>();
        case ValueTag::Int64:
            return reader.Read<int64_t>();
        case ValueTag::Double:
            return reader.Read<double>();
        case ValueTag::Float:
            return reader.Read<float>();
        // For a single boolean the tag is the value and no payload follows, unlike in a list,
        // where each one takes a byte.
        case ValueTag::True:
            return true;
        case ValueTag::False:
            return false;
        case ValueTag::Color: {
            const auto values = ReadNumbers<float>(reader, 4);
            return Color(values[0], values[1], values[2], values[3]);
        }
        case ValueTag::Vector2: {
            const auto values = ReadNumbers<float>(reader, 2);
            return Vector2(values[0], values[1]);
        }
        case ValueTag::Vector3:
            return ReadVector3(reader);
        case ValueTag::Vector4: {
            const auto values = ReadNumbers<float>(reader, 4);
            return Vector4(values[0], values[1], values[2], values[3]);
        }
        case ValueTag::GameObject:
            // The path is a complete text behind the asset tag, with a tag byte of its own, so
            // ReadText runs here without a seek back. Enum values are laid out the same way.
            return GetGameObjectValue(ReadText(reader), static_cast<uint8_t>(tag)).As<GameObject>();
        case ValueTag::AudioClip:
        case ValueTag::Material:
            return GetGameObjectValue(ReadText(reader), static_cast<uint8_t>(tag));
        case ValueTag::Enum:
            // The enum type is not known here, so the text is passed on and _SetPluginFieldsValue
            // converts it once it has the field.
            return ReadText(reader);
        case ValueTag::Curve: {
            return ReadCurve(reader);
        }
        case ValueTag::List: {
            const auto kind = static_cast<ListKind>(reader.Read<uint8_t>());
            const auto count = reader.Read<uint16_t>();
            switch (kind) {
                case ListKind::Int64:
                    // Numeric elements follow each other without tags, while texts, vectors and
                    // game objects repeat a tag before each element.
                    return ReadNumbers<int64_t>(reader, count);
                case ListKind::Int32:
                    return ReadNumbers<int32_t>(reader, count);
                case ListKind::UInt32:
                    return ReadNumbers<uint32_t>(reader, count);
                case ListKind::Float:
                    return ReadNumbers<float>(reader, count);
                case ListKind::Double:
                    return ReadNumbers<double>(reader, count);
                case ListKind::Bool: {
                    std::vector<bool> values;
                    for (size_t i = 0; i < count; ++i) {
                        values.push_back(reader.Read<uint8_t>() != 0);
                    }
                    return values;
                }
                case ListKind::String: {
                    std::vector<std::string> values;
                    for (size_t i = 0; i < count; ++i) {
                        values.push_back(ReadText(reader));
                    }
                    return values;
                }
                case ListKind::Vector3: {
                    std::vector<Vector3> values;
                    for (size_t i = 0; i < count; ++i) {
                        reader.Skip(1);
                        values.push_back(ReadVector3(reader));
                    }
                    return values;
                }
                case ListKind::GameObject: {
                    std::vector<Handle<GameObject>> templates;
                    for (size_t i = 0; i < count; ++i) {
                        // Two bytes precede each path's length: the element's own tag, skipped
                        // here, and the text's tag, skipped by ReadText.
                        reader.Skip(1);
                        templates.push_back(
                            GetGameObjectValue(ReadText(reader), static_cast<uint8_t>(ValueTag::GameObject))
                                .As<GameObject>());
                    }
                    return templates;
                }
                default:
                    return {};
            }
        }
        default:
            reader.Seek(start);
            known = false;
            return {};
    }
}

// Reads entries from index until the data ends or a byte is neither a filler nor an entry mark,
// then moves index there, which is where the first child block begins. The returned reference is
// the shared map, so the next call wipes what it shows.
const ByteToConfig::FieldMap& ByteToConfig::GetFieldValue(std::string_view bytes, size_t& index) {
    _fieldsTemp.clear();
    ByteReader reader(bytes);
    reader.Seek(index);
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
        std::string name = ReadText(reader);
        // A tag that this reader does not know leaves the reader on it: the loop then ends the section there.
        bool known = true;
        Value value = _GetField(reader, known);
        // An entry whose tag was unknown is still stored, with an empty value. Required therefore
        // treats it as present and gives a default instead of reporting it missing.
        if (!_fieldsTemp.emplace(name, std::move(value)).second) {
            FormatError("the entry \"" + name + "\" appears twice in one section.");
        }
    }
    index = reader.Position();
    return _fieldsTemp;
}

// Expects index on a block's mark and moves it past the block. With the mark at 10 and a length of
// 5, the length sits at 11 and 12, the payload covers 13 to 17 and index becomes 18. The payload
// is a view into bytes, not a copy, so the stream must outlive its use.
std::string_view ByteToConfig::_GetType(std::string_view bytes, size_t& index) {
    ByteReader reader(bytes);
    reader.Seek(index + 1);
    const auto length = reader.Read<uint16_t>();
    const std::string_view payload = reader.ReadBytes(length);
    index = reader.Position();
    return payload;
}

// Looks in the section parsed last. A missing entry throws, while one with an empty value gives
// T{}, such as 0 or an empty text.
template <class T>
T ByteToConfig::Required(std::string_view name) const {
    const Value* value = _fieldsTemp.TryGet(name);
    if (!value) {
        FormatError("the entry \"" + std::string(name) + "\" is missing.");
    }
    return value->IsEmpty() ? T{} : value->As<T>();
}

std::shared_ptr<DataBase> ByteToConfig::_GetDataBase(std::string_view payload) {
    size_t index = 0;
    GetFieldValue(payload, index);
    // Only the name is used. Other contents of the block are passed over, since the caller has
    // already moved behind its whole length.
    return ConfigDataToConfig::instance()._GetDataBase({Required<std::string>("Name")});
}

void ByteToConfig::_SetPluginFieldsValue(PluginBase& object, std::string_view payload, bool isEdit) {
    size_t index = 0;
    const FieldMap& block = GetFieldValue(payload, index);
    const Class& type = object.GetClass();
    // Walks the fields of the class rather than the entries of the block. An entry that matches no
    // public field is thus ignored, and a field without an entry keeps the value the plugin was
    // made with.
    for (const Member* field : PluginTypeCacheManager::PublicFields(type)) {
        if (!isEdit && field->HasMark("NoPlayDataAttribute")) {
            continue;
        }
        const Value* stored = block.TryGet(field->name);
        if (!stored || stored->IsEmpty()) {
            continue;
        }
        Value value = *stored;
        if (field->type->kind == TypeKind::Enum) {
            if (const std::string* text = value.GetIf<std::string>()) {
                value = ConfigDataToConfig::_ToEnumValue(*text, *field->type);
            }
        }
        // A value the field refuses is logged and skipped, so the remaining fields still get
        // theirs.
        try {
            field->Set(&object, value);
        } catch (const std::exception&) {
            Common::LogError("[" + std::string(type.Name()) + "] 类 [" + std::string(field->name) + "][" +
                             std::string(field->type->Name()) + "]属性 插入值失败！");
        }
    }
}

std::shared_ptr<PluginBase> ByteToConfig::_GetPluginBase(std::string_view payload, bool isEdit) {
    size_t index = 0;
    GetFieldValue(payload, index);
    // Both entries are copied out before the plugin's fields are read, because
    // _SetPluginFieldsValue refills the shared map.
    const std::string name = Required<std::string>("Name");
    const std::string pluginIndex = Required<std::string>("index");
    std::shared_ptr<PluginBase> plugin = PluginTypeCacheManager::MakePlugin(name, !isEdit);
    plugin->SetPlauingIndex(pluginIndex);
    // The field block is optional, and at most one is read.
    if (index < payload.size() && Peek(payload, index) == SkillFormat::kPluginFields) {
        _SetPluginFieldsValue(*plugin, _GetType(payload, index), isEdit);
    }
    return plugin;
}

std::shared_ptr<TimeData> ByteToConfig::_GetTimeData(std::string_view payload, bool isEdit) {
    std::shared_ptr<TimeData> track = isEdit ? std::make_shared<TimeData>() : SkillEditorClassManager::Get<TimeData>();
    size_t index = 0;
    GetFieldValue(payload, index);
    track->name = Required<std::string>("name");
    track->color = Required<Color>("color");
    track->m_isClientControl = Required<bool>("m_isClientControl");
    track->m_startFrame = Required<int>("m_startFrame");
    track->m_endFrame = Required<int>("m_endFrame");
    track->m_eventFrame = Required<std::vector<int>>("m_eventFrame");
    track->UserLimit = static_cast<SkillSystemUserType>(Required<int>("UserLimit"));
    // m_forever may be absent from a track, in which case the track keeps the value it came with.
    // The lookup has to stay above the plugin loop, which overwrites the map.
    if (const Value* forever = _fieldsTemp.TryGet("m_forever"); forever && !forever->IsEmpty()) {
        track->m_forever = forever->As<bool>();
    }
    // _GetType advances index past one plugin per round, so plugins are added in stream order and
    // the first other mark ends the loop.
    while (index < payload.size() && Peek(payload, index) == SkillFormat::kPlugin) {
        track->AddPlugin(_GetPluginBase(_GetType(payload, index), isEdit));
    }
    return track;
}

std::shared_ptr<TimeGroup> ByteToConfig::_GetTimeGroup(std::string_view payload, bool isEdit) {
    std::shared_ptr<TimeGroup> group =
        isEdit ? std::make_shared<TimeGroup>() : SkillEditorClassManager::Get<TimeGroup>();
    size_t index = 0;
    GetFieldValue(payload, index);
    // A group's name is required and kept only for editing; a play neither reads nor needs it.
    if (isEdit) {
        group->name = Required<std::string>("name");
    }
    group->number = Required<int>("number");
    group->m_frameCount = Required<int>("m_frameCount");
    group->m_forever = Required<bool>("m_forever");
    while (index < payload.size() && Peek(payload, index) == SkillFormat::kTimeData) {
        group->AddTimeData(_GetTimeData(_GetType(payload, index), isEdit));
    }
    return group;
}

// Fills the object the caller passes in, which must not be null, and returns the same pointer. If
// a malformed stream throws part-way, the groups added before that point remain in it.
std::shared_ptr<SkillData> ByteToConfig::GetSkillData(std::shared_ptr<SkillData> data, std::string_view bytes,
                                                      std::shared_ptr<AssetLoadQueue> asset, bool isEdit) {
    _asset = std::move(asset);
    size_t index = 0;
    GetFieldValue(bytes, index);
    if (isEdit) {
        data->name = Required<std::string>("name");
    }
    data->number = Required<int>("number");
    while (index < bytes.size() && Peek(bytes, index) == SkillFormat::kDataBase) {
        // The block is cut out even for a play, because that is what moves index on; skipping the
        // call would repeat the loop on the same mark. Data base blocks must all come before the
        // first group, as the group loop stops at any other mark.
        const std::string_view payload = _GetType(bytes, index);
        if (isEdit) {
            data->AddDataBase(_GetDataBase(payload));
        }
    }
    while (index < bytes.size() && Peek(bytes, index) == SkillFormat::kTimeGroup) {
        data->AddTimeGroup(_GetTimeGroup(_GetType(bytes, index), isEdit));
    }
    // Drops the last section's values so that they are not held until the next load.
    _fieldsTemp.clear();
    return data;
}

void ByteToConfig::Describe(ClassBuilder<ByteToConfig>& type) {
    type.Method("instance", &ByteToConfig::instance, Scripted);
}

}  // namespace SkillsEditor::Framework
