/*
 * Builds a JSON document from the editor's skills by walking skill, group, track and plug-in, each
 * level giving a Dic that its parent puts in a list. Plain values are stored as a pair of text and
 * type name. Plug-in fields are found through the class description, so a new field is written
 * without a change here if its type is one that _ObjectToString or the list code handles.
 * _ObjectToString is the common end of that path, and ConfigFileSave uses it too. Skills come from
 * DataControl; the class keeps no state between calls.
 */
#include "skill/editor/ConfigToJson.h"

#include <stdexcept>

#include "engine/base/DateTime.h"
#include "engine/base/FileReplacement.h"
#include "engine/base/Format.h"
#include "engine/device/Application.h"
#include "engine/object/Enum.h"
#include "engine/object/Object.h"
#include "skill/format/ConfigToByte.h"
#include "skill/runtime/DataControl.h"
#include "skill/runtime/SkillData.h"

using namespace engine;

namespace SkillsEditor::Framework {

namespace {

// Stands for any enum type in the output, and _ObjectToString matches the same text.
constexpr const char* kEnumTypeName = "BaseType.Enum";

// A number 7 becomes the list "7", "Int32": first the text, then the type name to read it by.
Value Pair(std::string text, std::string typeName) {
    return Value(Texts{std::move(text), std::move(typeName)});
}

/// The object behind a value that holds a handle, or null.
const Object* ObjectIn(const Value& value) {
    // Address() has no type, so the cast below is valid only once the kind is known to be Handle.
    if (value.IsEmpty() || value.GetType()->kind != TypeKind::Handle) {
        return nullptr;
    }
    const auto& handle = *static_cast<const Handle<Object>*>(value.Address());
    return handle ? handle.Get() : nullptr;
}

/// No value, or a reference to nothing.
bool IsAbsent(const Value& value) {
    // GetType() is dereferenced below, so the empty value has to leave first. Plain values are
    // never absent: 0 and an empty string count as present.
    if (value.IsEmpty()) {
        return true;
    }
    const Type& type = *value.GetType();
    if (type.kind == TypeKind::Shared) {
        return !type.shared->get(value.Address());
    }
    return type.kind == TypeKind::Handle && !ObjectIn(value);
}

}  // namespace

ConfigToJson& ConfigToJson::instance() {
    // Made on first use and never deleted, so the reference stays valid until the process ends.
    static auto& writer = *new ConfigToJson();
    return writer;
}

void ConfigToJson::Save() const {
    // The text is complete before the file is touched, so an exception from GetJson leaves
    // temp.json alone.
    const std::string json = GetJson();
    FileReplacement file(Application::PersistentDataPath() + "/temp.json");
    file.Write(json);
    file.Commit();
}

std::string ConfigToJson::GetJson() const {
    Values skills;
    for (const std::shared_ptr<SkillData>& skill : DataControl::instance().m_skillData) {
        if (!skill) {
            // An empty place stops the whole document; it is not skipped, so the output never has
            // fewer skills than the state.
            throw std::invalid_argument("ConfigToJson: the editor state holds an empty place among its skills.");
        }
        skills.emplace_back(Skill(*skill));
    }
    Dic document;
    // The invariant culture's general form.
    document.insert_or_assign("UpdateTime", Value(DateTime::Now().Format("MM/dd/yyyy HH:mm:ss")));
    document.insert_or_assign("Data", Value(std::move(skills)));
    return JsonToDictionary::ToJson(document).Dump();
}

std::optional<std::string> ConfigToJson::GetSkillJson(int id) const {
    const std::shared_ptr<SkillData> skill = DataControl::instance().GetSkill(id);
    // An unknown id gives no text, while the overload below throws when handed a null skill.
    return skill ? std::optional<std::string>(GetSkillJson(skill)) : std::nullopt;
}

std::string ConfigToJson::GetSkillJson(const std::shared_ptr<SkillData>& skill) const {
    if (!skill) {
        throw std::invalid_argument("ConfigToJson.GetSkillJson: there is no skill.");
    }
    return JsonToDictionary::ToJson(Skill(*skill)).Dump();
}

Dic ConfigToJson::Skill(const SkillData& skill) const {
    // Records and groups keep their list order. A skill without any still gets both keys, with
    // empty lists, so a reader finds the same four keys each time.
    Values records;
    for (const std::shared_ptr<DataBase>& record : skill.m_dataList) {
        records.emplace_back(DataBaseXml(*record));
    }
    Values groups;
    for (const std::shared_ptr<TimeGroup>& group : skill.m_timeGroupList) {
        groups.emplace_back(TimeGroupXml(*group));
    }
    Dic dic;
    dic.insert_or_assign("name", Pair(skill.name, "String"));
    dic.insert_or_assign("number", Pair(std::to_string(skill.number), "Int32"));
    dic.insert_or_assign("dataBase", Value(std::move(records)));
    dic.insert_or_assign("timeGroupLine", Value(std::move(groups)));
    return dic;
}

Dic ConfigToJson::TimeGroupXml(const TimeGroup& group) const {
    Values tracks;
    for (const std::shared_ptr<TimeData>& track : group.m_timeLineList) {
        tracks.emplace_back(TimeDataXml(*track));
    }
    Dic dic;
    dic.insert_or_assign("name", Pair(group.name, "String"));
    dic.insert_or_assign("number", Pair(std::to_string(group.number), "Int32"));
    dic.insert_or_assign("m_frameCount", Pair(std::to_string(group.m_frameCount), "Int32"));
    dic.insert_or_assign("m_forever", Pair(ToText(group.m_forever), "Boolean"));
    dic.insert_or_assign("timeLine", Value(std::move(tracks)));
    return dic;
}

Dic ConfigToJson::TimeDataXml(const TimeData& track) const {
    Values plugins;
    for (const std::shared_ptr<PluginBase>& plugin : track.m_pluginList) {
        plugins.emplace_back(PluginBaseDic(*plugin));
    }
    Dic dic;
    dic.insert_or_assign("m_startFrame", Pair(std::to_string(track.m_startFrame), "Int32"));
    dic.insert_or_assign("m_endFrame", Pair(std::to_string(track.m_endFrame), "Int32"));
    dic.insert_or_assign("name", Pair(track.name, "String"));
    dic.insert_or_assign("color", Pair(GetColorValue(track.color), "Color"));
    // Goes through the same list code as plug-in fields: frames 3 and 8 give "dataType" Int32 and
    // "Data" with "3" and "8". No events give an empty "Data", not a missing entry.
    const std::optional<Dic> events = GetListToDic(TypeOf<std::vector<int>>(), &track.m_eventFrame);
    dic.insert_or_assign("m_eventFrame", events ? Value(*events) : Value());
    dic.insert_or_assign("m_forever", Pair(ToText(track.m_forever), "Boolean"));
    dic.insert_or_assign("m_isClientControl", Pair(ToText(track.m_isClientControl), "Boolean"));
    // Written as a number under the enum's own type name, unlike enum fields of plug-ins, which
    // are written by name under kEnumTypeName.
    dic.insert_or_assign("UserLimit", Pair(std::to_string(static_cast<int>(track.UserLimit)),
                                           PluginTypeCacheManager::TypeName(TypeOf<SkillSystemUserType>())));
    dic.insert_or_assign("pluginBase", Value(std::move(plugins)));
    return dic;
}

Dic ConfigToJson::DataBaseXml(const DataBase& record) const {
    Dic dic;
    // The record is known here only as a DataBase, so its actual class is asked for at run time.
    // Only that name is written, as bare text and not as a pair.
    dic.insert_or_assign("Name", Value(std::string(ClassOf<DataBase>().GetFacts().classOf(&record).Name())));
    return dic;
}

Dic ConfigToJson::PluginBaseDic(const PluginBase& plugin) const {
    Dic dic;
    // The class name is what tells a reader which plug-in the fields belong to, so renaming a
    // plug-in class changes the output.
    dic.insert_or_assign("Name", Value(std::string(plugin.GetClass().Name())));
    dic.insert_or_assign("index", Value(plugin.PlauingIndex()));
    dic.insert_or_assign("GetFields", Value(AddFieldToDic(plugin.GetClass(), &plugin)));
    return dic;
}

// Each field takes the first branch that fits: list, enum, then plain text. A field whose type has
// no text form is left out without an error. object must be an instance of type, because fields
// are reached by address.
Dic ConfigToJson::AddFieldToDic(const Class& type, const void* object) const {
    Dic dic;
    for (const Member* field : type.Fields()) {
        // Read-only fields and those marked NoSaveAttribute never reach the output.
        if (field->Has(ReadOnly) || field->HasMark("NoSaveAttribute")) {
            continue;
        }
        const Type& fieldType = *field->type;
        // FieldAddress is given a non-const pointer; the object is only read through it.
        const void* at = field->FieldAddress(const_cast<void*>(object));
        if (fieldType.kind == TypeKind::List) {
            if (std::optional<Dic> list = GetListToDic(fieldType, at)) {
                dic.insert_or_assign(std::string(field->name), Value(std::move(*list)));
            }
        } else if (PluginTypeCacheManager::BaseTypeName(fieldType) == "Enum") {
            // The enum value is saved by name, so its numbers may be reordered without changing
            // the text, but renaming a value changes it.
            const int64_t number = ReadInteger(fieldType, at);
            // Written with the general enum name; the field's own enum type does not appear.
            dic.insert_or_assign(std::string(field->name), Pair(fieldType.enumeration->NameOf(number), kEnumTypeName));
        } else if (std::optional<std::string> text = _AttributeToString(*field, object)) {
            dic.insert_or_assign(std::string(field->name),
                                 Pair(std::move(*text), PluginTypeCacheManager::TypeName(fieldType)));
        }
    }
    return dic;
}

std::optional<Dic> ConfigToJson::GetListToDic(const Type& type, const void* list) const {
    if (!list || type.kind != TypeKind::List) {
        return std::nullopt;
    }
    Dic dic;
    dic.insert_or_assign("type", Value(PluginTypeCacheManager::TypeName(type)));
    GetListToLS(type, list, dic);
    // GetListToLS reports success only by adding "Data". An empty list has that key; a list with
    // an unsupported element type does not, and gives no result at all.
    if (!dic.contains("Data")) {
        return std::nullopt;
    }
    return dic;
}

void ConfigToJson::GetListToLS(const Type& type, const void* list, Dic& dic) const {
    const Type& element = *type.element;
    const std::string elementName = PluginTypeCacheManager::TypeName(element);
    // Lists are supported for fewer types than single fields: a Boolean or a Vector3 has a text
    // form alone but not as an element, and GameObject is the only asset kind.
    const bool written = element.kind == TypeKind::Int32 || element.kind == TypeKind::Int64 ||
                         element.kind == TypeKind::String || element.kind == TypeKind::Float ||
                         (element.kind == TypeKind::Handle && elementName == "GameObject");
    if (!written) {
        return;
    }
    Texts data;
    const size_t count = type.list->size(list);
    for (size_t i = 0; i < count; ++i) {
        // An item of the element type is made first so that get has typed storage to copy into. A
        // null GameObject is written as NULL_STRING, so later elements keep their positions.
        Value item(element, nullptr);
        type.list->get(list, i, item.Address());
        data.push_back(_ObjectToString(elementName, item).value_or(NULL_STRING));
    }
    dic.insert_or_assign("dataType", Value(elementName));
    dic.insert_or_assign("Data", Value(std::move(data)));
}

std::optional<std::string> ConfigToJson::_AttributeToString(const Member& field, const void* object) const {
    return _ObjectToString(PluginTypeCacheManager::TypeName(*field.type), field.Get(const_cast<void*>(object)));
}

// typeName picks the As call, so it has to name the type that the value really holds. Absence is
// checked before any type name, which means that a null reference gives NULL_STRING even for a
// type outside the table.
std::optional<std::string> ConfigToJson::_ObjectToString(std::string_view typeName, const Value& value) const {
    if (IsAbsent(value)) {
        return NULL_STRING;
    }
    if (typeName == "String") {
        return value.As<std::string>();
    }
    if (typeName == "Int32") {
        return std::to_string(value.As<int>());
    }
    if (typeName == "Int64") {
        return std::to_string(value.As<int64_t>());
    }
    if (typeName == "Single") {
        return FloatText(value.As<float>());
    }
    if (typeName == "Boolean") {
        return ToText(value.As<bool>());
    }
    if (typeName == "Vector2") {
        return GetVector2Value(value.As<Vector2>());
    }
    if (typeName == "Vector3") {
        return GetVector3Value(value.As<Vector3>());
    }
    if (typeName == "Vector4") {
        return GetVector4Value(value.As<Vector4>());
    }
    if (typeName == "Color") {
        return GetColorValue(value.As<Color>());
    }
    if (typeName == "AnimationCurve") {
        return GetAnimationCurveValue(value.As<AnimationCurve>());
    }
    if (typeName == "GameObject" || typeName == "AudioClip" || typeName == "Material") {
        const Object* asset = ObjectIn(value);
        // Null handles have already left through IsAbsent, so the empty text is for a value that
        // is not a handle at all.
        return asset ? ConfigToByte::UrlOf(*asset) : std::string();
    }
    if (typeName == kEnumTypeName) {
        const Type& type = *value.GetType();
        const int64_t number = ReadInteger(type, value.Address());
        // A value whose type has no enumeration, such as a plain integer passed under the enum
        // name, is written as its number.
        return type.enumeration ? type.enumeration->NameOf(number) : std::to_string(number);
    }
    return std::nullopt;
}

std::string ConfigToJson::FloatText(float value) {
    return ToText(value);
}

std::string ConfigToJson::GetColorValue(const Color& color) {
    // The order r, g, b, a is part of the format, and ConfigFileSave writes its colours through
    // this function too.
    return Format("{0},{1},{2},{3}", color.r, color.g, color.b, color.a);
}

std::string ConfigToJson::GetVector2Value(const Vector2& vector) {
    return Format("{0},{1}", vector.x, vector.y);
}

std::string ConfigToJson::GetVector3Value(const Vector3& vector) {
    return Format("{0},{1},{2}", vector.x, vector.y, vector.z);
}

std::string ConfigToJson::GetVector4Value(const Vector4& vector) {
    return Format("{0},{1},{2},{3}", vector.x, vector.y, vector.z, vector.w);
}

// Parts are split by "|": the two wrap modes, then one part per key, so a curve with two keys has
// four parts. Within a key the value comes before the time, and a reader has to take them in that
// order. A curve without keys gives empty text, without wrap modes.
std::string ConfigToJson::GetAnimationCurveValue(const AnimationCurve& curve) {
    if (curve.Keys().empty()) {
        return {};
    }
    std::string text = Format("{0}|{1}", static_cast<int>(curve.preWrapMode), static_cast<int>(curve.postWrapMode));
    for (const Keyframe& key : curve.Keys()) {
        text += Format("|{0},{1},{2},{3},{4},{5},{6}", key.value, key.time, key.inTangent, key.outTangent, key.inWeight,
                       key.outWeight, static_cast<int>(key.weightedMode));
    }
    return text;
}

namespace {

/// The described field of the plug-in's class under that name, for scripts, which name fields by text.
const Member* FieldNamed(const PluginBase& plugin, std::string_view name) {
    // The first field of that name wins; null tells the script methods below that there is none.
    for (const Member* field : plugin.GetClass().Fields()) {
        if (field->name == name) {
            return field;
        }
    }
    return nullptr;
}

}  // namespace

void ConfigToJson::Describe(ClassBuilder<ConfigToJson>& type) {
    using ById = std::optional<std::string> (ConfigToJson::*)(int) const;
    using OfSkill = std::string (ConfigToJson::*)(const std::shared_ptr<SkillData>&) const;
    // The casts tell the two GetSkillJson overloads apart. The extensions below replace methods
    // that take a Type, Member or void pointer: scripts pass a plug-in and a field name instead.
    type.Field("NULL_STRING", &ConfigToJson::NULL_STRING, Scripted)
        .Method("instance", &ConfigToJson::instance, Scripted)
        .Method("Save", &ConfigToJson::Save, Scripted)
        .Method("GetJson", &ConfigToJson::GetJson, Scripted)
        .Method("GetSkillJson", static_cast<ById>(&ConfigToJson::GetSkillJson), Scripted)
        .Method("GetSkillJson", static_cast<OfSkill>(&ConfigToJson::GetSkillJson), Scripted)
        .Method("Skill", &ConfigToJson::Skill, Scripted)
        .Method("TimeGroupXml", &ConfigToJson::TimeGroupXml, Scripted)
        .Method("TimeDataXml", &ConfigToJson::TimeDataXml, Scripted)
        .Method("DataBaseXml", &ConfigToJson::DataBaseXml, Scripted)
        .Method("PluginBaseDic", &ConfigToJson::PluginBaseDic, Scripted)
        .Extension(
            "AddFieldToDic",
            +[](ConfigToJson& self, PluginBase& plugin) { return self.AddFieldToDic(plugin.GetClass(), &plugin); },
            Scripted)
        .Extension(
            "GetListToDic",
            +[](ConfigToJson& self, const std::string& fieldName, PluginBase& plugin) {
                const Member* field = FieldNamed(plugin, fieldName);
                // An unknown field name gives no result, the same as a list that cannot be
                // written.
                return field ? self.GetListToDic(*field->type, field->FieldAddress(&plugin)) : std::nullopt;
            },
            Scripted)
        .Extension(
            "GetListToLS",
            +[](ConfigToJson& self, const std::string& fieldName, PluginBase& plugin, Dic& dic) {
                const Member* field = FieldNamed(plugin, fieldName);
                // GetListToLS uses the type's element and list parts unchecked, so the kind is
                // tested here; for GetListToDic the method does that itself. Otherwise dic is left
                // as it was.
                if (field && field->type->kind == TypeKind::List) {
                    self.GetListToLS(*field->type, field->FieldAddress(&plugin), dic);
                }
            },
            Scripted)
        .Extension(
            "_AttributeToString",
            +[](ConfigToJson& self, const std::string& fieldName, PluginBase& plugin) {
                const Member* field = FieldNamed(plugin, fieldName);
                return field ? self._AttributeToString(*field, &plugin) : std::nullopt;
            },
            Scripted)
        .Method("_ObjectToString", &ConfigToJson::_ObjectToString, Scripted)
        .Method("GetColorValue", &ConfigToJson::GetColorValue, Scripted)
        .Method("GetVector2Value", &ConfigToJson::GetVector2Value, Scripted)
        .Method("GetVector3Value", &ConfigToJson::GetVector3Value, Scripted)
        .Method("GetVector4Value", &ConfigToJson::GetVector4Value, Scripted)
        .Method("GetAnimationCurveValue", &ConfigToJson::GetAnimationCurveValue, Scripted);
}

}  // namespace SkillsEditor::Framework
