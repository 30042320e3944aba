/*
 * Turns a skill tree into one byte string, depth first: Skill writes the skill's own fields, then
 * its data records, then its groups, which hold their tracks, which hold their plug-ins. Each
 * level below the skill builds its content in a separate string and passes it to ReturnObject,
 * which puts a tag and a 16-bit length in front, so a length is written only once the content is
 * complete. Single values go through _GetFieldName to EncodeValue, which picks the encoding from
 * the runtime type. No state is kept between calls, and errors leave as exceptions, so a caller
 * never receives half a skill.
 */
#include "skill/format/ConfigToByte.h"

#include <stdexcept>

#include "engine/base/ByteWriter.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/object/Enum.h"
#include "engine/object/Object.h"
#include "engine/scene/GameObject.h"
#include "skill/format/ConfigData.h"
#include "skill/runtime/AssetLoadQueue.h"
#include "skill/runtime/GameObjectCacheManager.h"
#include "skill/runtime/SkillData.h"

using namespace engine;

namespace SkillsEditor::Framework {

namespace {

using Bytes = ConfigToByte::Bytes;

// Guards the cast to uint16_t that follows each call. A length of 65,535 still fits, while 65,536
// would be cast to 0 and a reader would take the content for the next entry.
void CheckLength(size_t length, std::string_view what) {
    if (length > SkillFormat::kMaxLength) {
        throw std::length_error("ConfigToByte: " + std::string(what) + " holds " + std::to_string(length) +
                                ", more than the format's 65,535.");
    }
}

// The cast to char keeps the bit pattern, so 200 is stored as the byte 0xC8 even where char is
// signed.
void PutU8(Bytes& out, uint8_t value) {
    out += static_cast<char>(value);
}

// Byte order is whatever ByteWriter gives, and T decides which Write is used. Callers spell T out
// where the width is part of the format, as in Put<uint16_t>.
template <class T>
void Put(Bytes& out, T value) {
    ByteWriter writer;
    writer.Write(value);
    out += writer.Bytes();
}

// Layout is tag, 16-bit count, then the bytes without a terminator: "ab" adds 1 + 2 + 2 = 5 bytes.
// The count is of bytes, not characters, so 30,000 characters of three bytes each are refused. The
// check comes before the first append, so `out` is unchanged when it throws.
void PutString(Bytes& out, std::string_view text) {
    CheckLength(text.size(), "a text");
    PutU8(out, static_cast<uint8_t>(ValueTag::String));
    Put<uint16_t>(out, static_cast<uint16_t>(text.size()));
    out += text;
}

/// The tag of an object reference by its class, or 0 for one that the format has no tag for.
uint8_t ObjectTag(const Class& type) {
    // Classes are matched by their exact name, so a handle declared with a derived or a base class
    // gets 0, and both callers then refuse the value.
    if (type.Name() == "GameObject") {
        return static_cast<uint8_t>(ValueTag::GameObject);
    }
    if (type.Name() == "AudioClip") {
        return static_cast<uint8_t>(ValueTag::AudioClip);
    }
    if (type.Name() == "Material") {
        return static_cast<uint8_t>(ValueTag::Material);
    }
    return 0;
}

// The elements are gathered in a string of their own and `out` is touched only after the last of
// them succeeded, so a false return leaves `out` as it was.
bool EncodeList(Bytes& out, const Type& type, const void* list) {
    const Type& element = *type.element;
    const size_t count = type.list->size(list);
    // Comes before the element type is looked at, so an overlong list throws even when its
    // elements could not be encoded anyway.
    CheckLength(count, "a list");
    ListKind kind = ListKind::Unknown;
    switch (element.kind) {
        case TypeKind::Int64:
            kind = ListKind::Int64;
            break;
        case TypeKind::Int32:
            kind = ListKind::Int32;
            break;
        case TypeKind::UInt32:
            kind = ListKind::UInt32;
            break;
        case TypeKind::Float:
            kind = ListKind::Float;
            break;
        case TypeKind::Double:
            kind = ListKind::Double;
            break;
        case TypeKind::Bool:
            kind = ListKind::Bool;
            break;
        case TypeKind::String:
            kind = ListKind::String;
            break;
        case TypeKind::Vector3:
            kind = ListKind::Vector3;
            break;
        case TypeKind::Handle:
            // Lists of audio clips or materials stay Unknown and are refused, although EncodeValue
            // can write a single handle of either.
            if (ObjectTag(element.getClass()) == static_cast<uint8_t>(ValueTag::GameObject)) {
                kind = ListKind::GameObject;
            }
            break;
        default:
            break;
    }
    if (kind == ListKind::Unknown) {
        return false;
    }
    Bytes elements;
    for (size_t i = 0; i < count; ++i) {
        // The list can be reached only through the untyped functions of its type, so each element
        // is fetched into a fresh value of the element type, whose address gives `get` a place to
        // write.
        const Value item(element, nullptr);
        Value slot = item;
        type.list->get(list, i, slot.Address());
        switch (kind) {
            case ListKind::Int64:
                // Dereferenced without a test because `kind` was derived from the same element
                // type. A new kind has to be added to both switches, or the default below refuses
                // the list.
                Put(elements, *slot.GetIf<int64_t>());
                break;
            case ListKind::Int32:
                Put(elements, *slot.GetIf<int32_t>());
                break;
            case ListKind::UInt32:
                Put(elements, *slot.GetIf<uint32_t>());
                break;
            case ListKind::Float:
                Put(elements, *slot.GetIf<float>());
                break;
            case ListKind::Double:
                Put(elements, *slot.GetIf<double>());
                break;
            case ListKind::Bool:
                // Inside a list a bool takes a byte of its own, 1 or 0, unlike a single bool,
                // which EncodeValue folds into the tag.
                PutU8(elements, *slot.GetIf<bool>() ? 1 : 0);
                break;
            case ListKind::String:
                PutString(elements, *slot.GetIf<std::string>());
                break;
            case ListKind::Vector3: {
                const Vector3& vector = *static_cast<const Vector3*>(slot.Address());
                // Strings, vectors and game objects repeat their tag before each element, while
                // numbers and bools do not. A list of two vectors thus has 2 * (1 + 12) = 26 bytes
                // of elements.
                PutU8(elements, static_cast<uint8_t>(ValueTag::Vector3));
                Put(elements, vector.x);
                Put(elements, vector.y);
                Put(elements, vector.z);
                break;
            }
            case ListKind::GameObject: {
                const auto& handle = *static_cast<const Handle<Object>*>(slot.Address());
                const std::string path = handle ? ConfigToByte::UrlOf(*handle) : std::string();
                // One empty handle, or one object without a known path, refuses the whole list;
                // the elements gathered so far are dropped with the local string.
                if (path.empty()) {
                    return false;
                }
                PutU8(elements, static_cast<uint8_t>(ValueTag::GameObject));
                PutString(elements, path);
                break;
            }
            default:
                return false;
        }
    }
    // The header takes four bytes, so a list of two int32 values adds 1 + 1 + 2 + 8 = 12 bytes,
    // and an empty list of a known kind adds just the header.
    PutU8(out, static_cast<uint8_t>(ValueTag::List));
    PutU8(out, static_cast<uint8_t>(kind));
    Put<uint16_t>(out, static_cast<uint16_t>(count));
    out += elements;
    return true;
}

/// Appends the value's tag and bytes; false for a value that the format cannot hold.
bool EncodeValue(Bytes& out, const Value& value) {
    // Each branch that can refuse does so before its first append, so false means that nothing was
    // added to `out`.
    if (value.IsEmpty()) {
        return false;
    }
    const Type& type = *value.GetType();
    // The address carries no type: each cast below is valid only because its case names the same
    // type.
    const void* at = value.Address();
    switch (type.kind) {
        case TypeKind::String:
            PutString(out, *static_cast<const std::string*>(at));
            return true;
        case TypeKind::StringView:
            PutString(out, *static_cast<const std::string_view*>(at));
            return true;
        case TypeKind::Int32:
            PutU8(out, static_cast<uint8_t>(ValueTag::Int32));
            Put(out, *static_cast<const int32_t*>(at));
            return true;
        case TypeKind::UInt32:
            PutU8(out, static_cast<uint8_t>(ValueTag::UInt32));
            Put(out, *static_cast<const uint32_t*>(at));
            return true;
        case TypeKind::Int64:
            PutU8(out, static_cast<uint8_t>(ValueTag::Int64));
            Put(out, *static_cast<const int64_t*>(at));
            return true;
        case TypeKind::Double:
            PutU8(out, static_cast<uint8_t>(ValueTag::Double));
            Put(out, *static_cast<const double*>(at));
            return true;
        case TypeKind::Float:
            PutU8(out, static_cast<uint8_t>(ValueTag::Float));
            Put(out, *static_cast<const float*>(at));
            return true;
        case TypeKind::Bool:
            // The tag alone carries the value, so a bool takes one byte with nothing after it.
            PutU8(out, static_cast<uint8_t>(*static_cast<const bool*>(at) ? ValueTag::True : ValueTag::False));
            return true;
        case TypeKind::Color: {
            const Color& color = *static_cast<const Color*>(at);
            PutU8(out, static_cast<uint8_t>(ValueTag::Color));
            Put(out, color.r);
            Put(out, color.g);
            Put(out, color.b);
            Put(out, color.a);
            return true;
        }
        case TypeKind::Vector2: {
            const Vector2& vector = *static_cast<const Vector2*>(at);
            PutU8(out, static_cast<uint8_t>(ValueTag::Vector2));
            Put(out, vector.x);
            Put(out, vector.y);
            return true;
        }
        case TypeKind::Vector3: {
            const Vector3& vector = *static_cast<const Vector3*>(at);
            PutU8(out, static_cast<uint8_t>(ValueTag::Vector3));
            Put(out, vector.x);
            Put(out, vector.y);
            Put(out, vector.z);
            return true;
        }
        case TypeKind::Vector4: {
            const Vector4& vector = *static_cast<const Vector4*>(at);
            PutU8(out, static_cast<uint8_t>(ValueTag::Vector4));
            Put(out, vector.x);
            Put(out, vector.y);
            Put(out, vector.z);
            Put(out, vector.w);
            return true;
        }
        case TypeKind::Handle: {
            // An untagged class, an empty handle and an object without a path all end as an empty
            // path and are refused together. The handle is dereferenced only when it is set and
            // its class has a tag.
            const uint8_t tag = ObjectTag(type.getClass());
            const auto& handle = *static_cast<const Handle<Object>*>(at);
            const std::string path = tag && handle ? ConfigToByte::UrlOf(*handle) : std::string();
            if (path.empty()) {
                return false;
            }
            PutU8(out, tag);
            PutString(out, path);
            return true;
        }
        case TypeKind::Record: {
            // Types are compared by address, so of all records only the AnimationCurve descriptor
            // itself is accepted.
            if (&type != &TypeOf<AnimationCurve>()) {
                return false;
            }
            const AnimationCurve& curve = *static_cast<const AnimationCurve*>(at);
            if (curve.IsEmpty()) {
                return false;
            }
            CheckLength(curve.Keys().size(), "a curve");
            PutU8(out, static_cast<uint8_t>(ValueTag::Curve));
            // Keys are written in the weighted form, seven values of 4 bytes each. A curve of two
            // keys takes 1 + 1 + 4 + 4 + 2 + 56 = 68 bytes. ReadCurve expects this same order,
            // with a key's value ahead of its time.
            PutU8(out, SkillFormat::kWeightedKeys);
            Put<int32_t>(out, static_cast<int32_t>(curve.preWrapMode));
            Put<int32_t>(out, static_cast<int32_t>(curve.postWrapMode));
            Put<uint16_t>(out, static_cast<uint16_t>(curve.Keys().size()));
            for (const Keyframe& key : curve.Keys()) {
                Put(out, key.value);
                Put(out, key.time);
                Put(out, key.inTangent);
                Put(out, key.outTangent);
                Put(out, key.inWeight);
                Put(out, key.outWeight);
                Put<int32_t>(out, static_cast<int32_t>(key.weightedMode));
            }
            return true;
        }
        case TypeKind::List:
            return EncodeList(out, type, at);
        case TypeKind::Enum: {
            // Two tags follow each other here: the enum tag, then the string tag that PutString
            // adds. The text is the constant's name, or the decimal number when the type has no
            // enumeration data.
            PutU8(out, static_cast<uint8_t>(ValueTag::Enum));
            const int64_t number = ReadInteger(type, at);
            PutString(out, type.enumeration ? type.enumeration->NameOf(number) : std::to_string(number));
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

std::string ConfigToByte::UrlOf(const Object& asset) {
    // A game object is looked up in the template cache first; one without a url there, like an
    // asset of another class, is left to the load queues.
    if (const auto* gameObject = dynamic_cast<const GameObject*>(&asset)) {
        const std::string url = GameObjectCacheManager::instance().UrlOf(*gameObject);
        if (!url.empty()) {
            return url;
        }
    }
    return AssetLoadQueue::PathOf(asset);
}

ConfigToByte& ConfigToByte::instance() {
    // Allocated on first use and never deleted, so the reference stays valid during static
    // destruction. The language runs the initialiser once even when threads race for it.
    static auto& writer = *new ConfigToByte();
    return writer;
}

Bytes ConfigToByte::_GetFieldName(std::string_view name, const Value& value) const {
    Bytes encoded;
    // The value is encoded before the name is written, as a refused value must leave neither entry
    // mark nor name behind. An int32 named "ab" gives 1 + 5 + 5 = 11 bytes, a refused one exactly
    // 1.
    if (!EncodeValue(encoded, value)) {
        return Bytes(1, static_cast<char>(SkillFormat::kSkip));
    }
    Bytes entry;
    PutU8(entry, SkillFormat::kEntry);
    PutString(entry, name);
    return entry + encoded;
}

Bytes ConfigToByte::ReturnObject(uint8_t tag, std::string_view list) const {
    // The length counts the content alone, so 10 bytes of content make a record of 13. Children
    // lie inside their parent's content, so the limit also bounds everything nested in one group.
    CheckLength(list.size(), "a record");
    Bytes record;
    PutU8(record, tag);
    Put<uint16_t>(record, static_cast<uint16_t>(list.size()));
    return record + std::string(list);
}

void ConfigToByte::SkillFieldData(Bytes& list, const SkillData& skill) const {
    // These entries stand bare at the start of the output, since the skill itself gets no tag and
    // no length.
    list += _GetFieldName("name", skill.name);
    list += _GetFieldName("number", skill.number);
}

Bytes ConfigToByte::DataBase(const Framework::DataBase& record) const {
    // The class is asked of the object passed in, not taken from the static type. Its name is the
    // record's only entry, so none of the record's fields are stored.
    const Class& type = ClassOf<Framework::DataBase>().GetFacts().classOf(&record);
    return ReturnObject(SkillFormat::kDataBase, _GetFieldName("Name", std::string(type.Name())));
}

void ConfigToByte::TimeGroupFieldData(Bytes& list, const Framework::TimeGroup& group) const {
    list += _GetFieldName("name", group.name);
    list += _GetFieldName("number", group.number);
    list += _GetFieldName("m_frameCount", group.m_frameCount);
    list += _GetFieldName("m_forever", group.m_forever);
}

Bytes ConfigToByte::TimeGroup(const Framework::TimeGroup& group) const {
    Bytes list;
    TimeGroupFieldData(list, group);
    for (const std::shared_ptr<Framework::TimeData>& track : group.m_timeLineList) {
        // With false here, a whole skill keeps its sound plug-ins; only a direct call of TimeData
        // can leave them out.
        list += TimeData(*track, false);
    }
    return ReturnObject(SkillFormat::kTimeGroup, list);
}

void ConfigToByte::TimeDataFieldData(Bytes& list, const Framework::TimeData& track) const {
    list += _GetFieldName("m_startFrame", track.m_startFrame);
    list += _GetFieldName("m_endFrame", track.m_endFrame);
    list += _GetFieldName("name", track.name);
    list += _GetFieldName("color", track.color);
    list += _GetFieldName("m_eventFrame", track.m_eventFrame);
    list += _GetFieldName("m_forever", track.m_forever);
    list += _GetFieldName("m_isClientControl", track.m_isClientControl);
    // The cast makes this a plain Int32 entry that holds the number; an enum passed as it is would
    // be stored by name.
    list += _GetFieldName("UserLimit", static_cast<int>(track.UserLimit));
}

Bytes ConfigToByte::TimeData(const Framework::TimeData& track, bool ignoreSound) const {
    // When the class is not found the filter is simply off, and no plug-in is left out.
    const Class* sound = ignoreSound ? Class::Find("SkillsEditor.Plugin.OrvaneAudioPlugin") : nullptr;
    Bytes list;
    TimeDataFieldData(list, track);
    for (const std::shared_ptr<Framework::PluginBase>& plugin : track.m_pluginList) {
        if (sound && plugin->GetClass().IsA(*sound)) {
            continue;
        }
        list += PluginBase(*plugin);
    }
    return ReturnObject(SkillFormat::kTimeData, list);
}

Bytes ConfigToByte::PluginBase(const Framework::PluginBase& plugin) const {
    if (plugin.PlauingIndex().empty()) {
        throw std::invalid_argument("ConfigToByte: a plug-in of " + std::string(plugin.GetClass().Name()) +
                                    " has no instance id.");
    }
    Bytes list;
    // Class name and instance id come first, and the public fields follow as a kPluginFields
    // record nested in this one.
    list += _GetFieldName("Name", std::string(plugin.GetClass().Name()));
    list += _GetFieldName("index", plugin.PlauingIndex());
    list += PluginField(PluginTypeCacheManager::PublicFields(plugin.GetClass()), &plugin);
    return ReturnObject(SkillFormat::kPlugin, list);
}

Bytes ConfigToByte::PluginField(const std::vector<const Member*>& fields, const void* object) const {
    Bytes list;
    std::vector<std::string_view> written;
    for (const Member* field : fields) {
        // Fields skipped here are not added to `written`, so a static or unsaved field may share
        // its name with a saved one. Two saved fields of one name throw, because entries are told
        // apart by name.
        if (field->isStatic || field->Has(ReadOnly) || field->HasMark("NoSaveAttribute")) {
            continue;
        }
        for (const std::string_view name : written) {
            if (name == field->name) {
                throw std::invalid_argument("ConfigToByte: two saved fields are named " + std::string(name) + ".");
            }
        }
        written.push_back(field->name);
        // Get takes a mutable pointer, hence the const_cast on an object that is only read here. A
        // field whose value is refused leaves a nameless skip byte in the record.
        list += _GetFieldName(field->name, field->Get(const_cast<void*>(object)));
    }
    return ReturnObject(SkillFormat::kPluginFields, list);
}

Bytes ConfigToByte::Skill(const SkillData& skill) const {
    Bytes list;
    SkillFieldData(list, skill);
    // Both lists are written in their own order, and each pointer is dereferenced, so an entry
    // must not be null.
    for (const std::shared_ptr<Framework::DataBase>& record : skill.m_dataList) {
        list += DataBase(*record);
    }
    for (const std::shared_ptr<Framework::TimeGroup>& group : skill.m_timeGroupList) {
        list += TimeGroup(*group);
    }
    return list;
}

void ConfigToByte::Describe(ClassBuilder<ConfigToByte>& type) {
    // Scripts reach only these two through this registration: the shared writer and the conversion
    // of a whole skill.
    type.Method("instance", &ConfigToByte::instance, Scripted).Method("Skill", &ConfigToByte::Skill, Scripted);
}

}  // namespace SkillsEditor::Framework
