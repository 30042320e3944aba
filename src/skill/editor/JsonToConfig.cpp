/*
 * Builds skills, groups, tracks, records and plug-ins from a skill document, walking its tree from
 * the outside in. `EditorLoad` reads the file through `Load`, which hands each skill object to
 * `GetSkillDataDic`; that gathers the asset urls and builds at once or from the callback of a load
 * queue. `GetSkillData` puts the queue into the shared `_asset` before it descends, because asset
 * values deep in the tree are looked up through it. Leaves are pairs of a text and a type name,
 * which `GetValue` converts. A wrong shape or an unreadable text throws and ends the build, while
 * a field that refuses its value is logged and passed over.
 */
#include "skill/editor/JsonToConfig.h"

#include <stdexcept>

#include "core/Debugger.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "engine/object/Enum.h"
#include "engine/object/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/sound/AudioClip.h"
#include "skill/editor/DicToResourceList.h"
#include "skill/editor/ScriptTree.h"
#include "skill/runtime/AssetLoadQueue.h"
#include "skill/runtime/Common.h"
#include "skill/runtime/DataControl.h"
#include "skill/runtime/GameObjectCacheManager.h"
#include "skill/runtime/SkillData.h"
#include "skill/runtime/SkillEditorClassManager.h"

using namespace engine;

namespace SkillsEditor::Framework {

namespace {

using J = JsonToDictionary;

/// The class of a plug-in or record name: one of "SkillsEditor.Plugin." itself that derives from `base`.
const Class& KindOf(const std::string& name, const Class& base, std::string_view what) {
    // A name with a dot is refused before the lookup, since the prefix alone would not keep it in
    // this namespace: "Sub.Thing" would otherwise find "SkillsEditor.Plugin.Sub.Thing".
    const Class* type =
        name.find('.') == std::string::npos ? Class::Find(JsonToConfig::_pluginNameSpace + name) : nullptr;
    // A class without `makeShared` counts as not found, because `GetDataBase` calls that function
    // without testing it.
    if (!type || !type->IsA(base) || !type->GetFacts().makeShared) {
        throw std::invalid_argument("No " + std::string(what) + " class named \"" + name +
                                    "\" in SkillsEditor.Plugin.");
    }
    return *type;
}

// "Name" is a bare string in the document, not a pair of text and type name, so the `J` readers
// for pairs do not fit it. The result refers into `map` and lives no longer than the map does.
const std::string& NameOf(const Dic& map) {
    const auto found = map.find("Name");
    const std::string* name = found != map.end() ? found->second.GetIf<std::string>() : nullptr;
    if (!name) {
        throw std::invalid_argument("The skill document has a plug-in or record without a \"Name\".");
    }
    return *name;
}

// Guards the optional entries, since the `J` readers throw for a key that is absent. A key that is
// present with a JSON null still counts as there, and reading it then throws.
bool Has(const Dic& map, std::string_view key) {
    return map.contains(std::string(key));
}

// Case is ignored, so "true" and "TRUE" both pass; "1", "0" and an empty text throw.
bool ParseBool(const std::string& text) {
    if (Text::EqualsIgnoreCase(text, "True")) {
        return true;
    }
    if (Text::EqualsIgnoreCase(text, "False")) {
        return false;
    }
    throw std::invalid_argument("\"" + text + "\" is no Boolean.");
}

// Turns a failed parse into an exception that quotes the text. `typeName` is the document's name
// for the type and serves the message alone; `T` decides what is parsed.
template <class T>
T ParseNumber(const std::string& text, std::string_view typeName) {
    const std::optional<T> number = Text::TryParse<T>(text);
    if (!number) {
        throw std::invalid_argument("\"" + text + "\" is no " + std::string(typeName) + ".");
    }
    return *number;
}

/// The first `count` components of a comma-separated text, as floats.
std::vector<float> Components(const std::string& text, size_t count, std::string_view typeName) {
    std::vector<float> components;
    // Parts beyond `count` are parsed and returned too, so for a Vector2 "1,2,3" gives three
    // floats of which the caller uses two, while "1,2,x" throws.
    for (const std::string& part : Text::Split(text, ',')) {
        components.push_back(ParseNumber<float>(part, "Single"));
    }
    if (components.size() < count) {
        throw std::invalid_argument("\"" + text + "\" has too few components for a " + std::string(typeName) + ".");
    }
    return components;
}

// `Element` must be the C++ type that `GetValue` yields for `typeName`, such as `int` for "Int32",
// or taking the item out fails.
template <class Element>
Value TypedList(const Texts& data, const JsonToConfig& reader, std::string_view typeName) {
    std::vector<Element> list;
    for (const std::string& text : data) {
        const Value item = reader.GetValue(typeName, text, nullptr);
        // A plain number or string has no empty state, so a `NULL_STRING` among the texts cannot
        // be kept as an element and fails the list.
        if (item.IsEmpty()) {
            throw std::invalid_argument("A list of " + std::string(typeName) + " holds no value in one place.");
        }
        list.push_back(item.As<Element>());
    }
    return Value(std::move(list));
}

// Unlike `TypedList`, a place without a value becomes a null handle. Positions are kept that way:
// three urls of which the second finds no asset give three handles with a null in the middle.
template <class Asset>
Value AssetList(const Texts& data, const JsonToConfig& reader, std::string_view typeName) {
    std::vector<Handle<Asset>> list;
    for (const std::string& text : data) {
        const Value item = reader.GetValue(typeName, text, nullptr);
        list.push_back(item.IsEmpty() ? Handle<Asset>() : item.As<Handle<Asset>>());
    }
    return Value(std::move(list));
}

}  // namespace

// The reader is made on first use and never deleted, so no destructor runs at exit and a reference
// to it stays valid for the rest of the process.
JsonToConfig& JsonToConfig::instance() {
    static auto& reader = *new JsonToConfig();
    return reader;
}

// A missing setting or file is logged and changes nothing. A document that cannot be built throws
// out of `Load` to the caller instead.
void JsonToConfig::EditorLoad() {
    DataControl& control = DataControl::instance();
    if (control.m_tableFile.empty()) {
        Common::LogError("[Skill Editor]请先设置策划表文件位置!");
        return;
    }
    if (!Files::Exists(control.m_tableFile)) {
        Common::LogError("[Skill Editor]未找到 " + control.m_tableFile + " 策划表文件");
        return;
    }
    // Read before anything is cleared, so that a file that does not parse leaves the skills as they were.
    std::vector<std::shared_ptr<SkillData>> skills = Load(control.m_tableFile);
    // The old skills go before the new list is assigned. A new skill whose assets are still
    // loading may sit in that list unfilled; the queue's callback shares ownership of it and fills
    // the same object later.
    control.DelAllSkill();
    control.UIClear("");
    control.m_skillData = std::move(skills);
    Debugger::Log("[Skill Editor] 配置加载完成！");
}

// The root needs a "Data" array, and an empty one gives no skills. The order of the document is
// kept, even where the skills finish loading in another order, because each object is placed in
// the list before its assets need to have arrived.
std::vector<std::shared_ptr<SkillData>> JsonToConfig::Load(const std::string& path) {
    const Dic document = JsonToDictionary::instance().JsonToDic(Files::ReadText(path));
    std::vector<std::shared_ptr<SkillData>> skills;
    for (const Value& element : J::ListAt(document, "Data")) {
        const Dic* map = element.GetIf<Dic>();
        // Tested here so that the message can name the file, which the readers further down do not
        // know.
        if (!map) {
            throw std::invalid_argument(path + ": \"Data\" holds something other than skill objects.");
        }
        auto skill = std::make_shared<SkillData>();
        GetSkillDataDic(skill, *map);
        skills.push_back(std::move(skill));
    }
    return skills;
}

// The text is converted in full before the skill is touched, so one that holds no JSON object
// throws with the skill unchanged.
void JsonToConfig::GetSkillDataJson(const std::shared_ptr<SkillData>& skill, const std::string& json) {
    GetSkillDataDic(skill, JsonToDictionary::instance().JsonToDic(json));
}

void JsonToConfig::GetSkillDataDic(const std::shared_ptr<SkillData>& skill, const Dic& map) {
    // `GetSkillData` makes the same test, but with assets to load it would run from the callback,
    // where the caller could no longer be told.
    if (!skill) {
        throw std::invalid_argument("JsonToConfig.GetSkillDataDic: there is no skill to fill.");
    }
    const std::vector<std::string> urls = DicToResourceList::instance().GetLoadSkillList(map, -1);
    if (urls.empty()) {
        // The null queue also replaces the one left in `_asset` by an earlier build.
        GetSkillData(skill, map, nullptr, true);
        return;
    }
    // The callback owns what it captures; the queue stays in `m_loading` until it has called.
    auto queue = std::make_shared<AssetLoadQueue>(
        AssetLoadQueue::Callback([skill, map](const std::shared_ptr<AssetLoadQueue>& loaded) {
            JsonToConfig& reader = JsonToConfig::instance();
            // `loaded` is a reference and the next line drops the reader's own share of the queue,
            // so a copy holds it until the skill is built.
            const std::shared_ptr<AssetLoadQueue> kept = loaded;
            // Erased before the build, so that an exception from `GetSkillData` does not leave a
            // finished queue in `m_loading`.
            std::erase(reader.m_loading, kept);
            reader.GetSkillData(skill, map, kept, true);
        }),
        false);
    // Listed before it starts: a callback made from within `start` would otherwise find nothing to
    // erase, and the finished queue would be added afterwards and stay.
    m_loading.push_back(queue);
    queue->add(urls);
    queue->start();
}

// Reads the name and the "dataBase" records in edit mode only; playing needs the number and the
// groups. "number" and "timeGroupLine" must be present in both modes, and a null `queue` is
// allowed.
std::shared_ptr<SkillData> JsonToConfig::GetSkillData(const std::shared_ptr<SkillData>& skill, const Dic& map,
                                                      const std::shared_ptr<AssetLoadQueue>& queue, bool isEdit) {
    if (!skill) {
        throw std::invalid_argument("JsonToConfig.GetSkillData: there is no skill to fill.");
    }
    // Set before anything is converted and kept after the return, so later conversions, those
    // called from scripts included, look assets up in this queue until another build replaces it.
    _asset = queue;
    if (isEdit) {
        skill->name = J::TextAt(map, "name");
    }
    skill->number = J::IntAt(map, "number");
    if (isEdit) {
        for (const Value& record : J::ListAt(map, "dataBase")) {
            skill->AddDataBase(GetDataBase(record.As<Dic>()));
        }
    }
    for (const Value& group : J::ListAt(map, "timeGroupLine")) {
        skill->AddTimeGroup(GetTimeGroup(group.As<Dic>(), isEdit));
    }
    return skill;
}

// `isEdit` decides here how the content is read, not where the skill itself comes from.
std::shared_ptr<SkillData> JsonToConfig::GetSkillData(const Dic& map, const std::shared_ptr<AssetLoadQueue>& queue,
                                                      bool isEdit) {
    return GetSkillData(SkillEditorClassManager::Get<SkillData>(), map, queue, isEdit);
}

// Builds the matching group alone; the groups before it have just their "number" read, and those
// after it are not looked at. `_asset` is replaced even when no group matches.
std::shared_ptr<TimeGroup> JsonToConfig::GetSkillTimeGroup(const Dic& map, int groupId,
                                                           const std::shared_ptr<AssetLoadQueue>& queue, bool isEdit) {
    _asset = queue;
    for (const Value& element : J::ListAt(map, "timeGroupLine")) {
        const Dic& group = element.As<Dic>();
        if (J::IntAt(group, "number") == groupId) {
            return GetTimeGroup(group, isEdit);
        }
    }
    return nullptr;
}

// The cast is not checked at run time: it holds because `KindOf` has already refused a class that
// does not derive from `DataBase`.
std::shared_ptr<DataBase> JsonToConfig::GetDataBase(const Dic& map) const {
    const Class& type = KindOf(NameOf(map), ClassOf<DataBase>(), "data record");
    return std::static_pointer_cast<DataBase>(type.GetFacts().makeShared());
}

// Edit mode makes a new group and reads its name, while playing takes one from the pool.
// "m_frameCount", "number" and "timeLine" are required; without "m_forever" the member stays as
// the object came.
std::shared_ptr<TimeGroup> JsonToConfig::GetTimeGroup(const Dic& map, bool isEdit) const {
    std::shared_ptr<TimeGroup> group;
    if (isEdit) {
        group = std::make_shared<TimeGroup>();
        group->name = J::TextAt(map, "name");
    } else {
        group = SkillEditorClassManager::Get<TimeGroup>();
    }
    group->m_frameCount = J::IntAt(map, "m_frameCount");
    group->number = J::IntAt(map, "number");
    if (Has(map, "m_forever")) {
        group->m_forever = ParseBool(J::TextAt(map, "m_forever"));
    }
    for (const Value& track : J::ListAt(map, "timeLine")) {
        group->AddTimeData(GetTimeData(track.As<Dic>(), isEdit));
    }
    return group;
}

// Follows the same split as `GetTimeGroup`: a new track with name and colour for editing, a pooled
// one without them for playing. Its optional entries are tested with `Has`, and the plug-ins are
// added in document order.
std::shared_ptr<TimeData> JsonToConfig::GetTimeData(const Dic& map, bool isEdit) const {
    std::shared_ptr<TimeData> track =
        isEdit ? std::shared_ptr<TimeData>(new TimeData()) : SkillEditorClassManager::Get<TimeData>();
    track->m_startFrame = J::IntAt(map, "m_startFrame");
    track->m_endFrame = J::IntAt(map, "m_endFrame");
    if (isEdit) {
        track->name = J::TextAt(map, "name");
        // Goes through the general conversion so that a `NULL_STRING` colour comes back empty and
        // the track keeps the colour it was made with. An entry that is no pair throws in
        // `PairAt`.
        const Value color = GetXmlToValue(Value(J::PairAt(map, "color")), &TypeOf<Color>());
        if (!color.IsEmpty()) {
            track->color = color.As<Color>();
        }
    }
    if (Has(map, "m_forever")) {
        track->m_forever = ParseBool(J::TextAt(map, "m_forever"));
    }
    if (Has(map, "m_isClientControl")) {
        track->m_isClientControl = ParseBool(J::TextAt(map, "m_isClientControl"));
    }
    if (Has(map, "UserLimit")) {
        track->UserLimit = static_cast<SkillSystemUserType>(J::IntAt(map, "UserLimit"));
    }
    // The key must be there, but its value may be null, which leaves the track's event frames
    // alone. Otherwise it is a list object, so {"Data": ["3", "7"]} gives frames 3 and 7 and an
    // empty "Data" gives none. Its "dataType" is not consulted.
    const auto events = map.find("m_eventFrame");
    if (events == map.end()) {
        throw std::invalid_argument("The skill document has a track without \"m_eventFrame\".");
    }
    if (!events->second.IsEmpty()) {
        track->m_eventFrame.clear();
        const Dic* list = events->second.GetIf<Dic>();
        if (!list) {
            throw std::invalid_argument("The skill document's \"m_eventFrame\" is no list object.");
        }
        const auto data = list->find("Data");
        if (data == list->end()) {
            throw std::invalid_argument("The skill document's \"m_eventFrame\" has no \"Data\".");
        }
        for (const std::string& text : J::TextsOf(data->second, "Data")) {
            track->m_eventFrame.push_back(ParseNumber<int>(text, "Int32"));
        }
    }
    for (const Value& plugin : J::ListAt(map, "pluginBase")) {
        track->AddPlugin(GetPluginBase(plugin.As<Dic>(), isEdit));
    }
    return track;
}

std::shared_ptr<PluginBase> JsonToConfig::GetPluginBase(const Dic& map, bool isEdit) const {
    const std::string& name = NameOf(map);
    // Called for its exception alone: the name has to be known as a plug-in class before it
    // reaches the type cache.
    KindOf(name, ClassOf<PluginBase>(), "plug-in");
    std::shared_ptr<PluginBase> plugin = PluginTypeCacheManager::MakePlugin(name, !isEdit);
    // Like "Name", the index is a bare string and not a pair.
    const auto index = map.find("index");
    const std::string* text = index != map.end() ? index->second.GetIf<std::string>() : nullptr;
    if (!text) {
        throw std::invalid_argument("The skill document has a " + name + " plug-in without an \"index\".");
    }
    plugin->SetPlauingIndex(*text);
    // Takes the class from the object made, so that the fields of the derived plug-in are walked
    // and not just those of `PluginBase`.
    SetObjectValue(plugin->GetClass(), plugin.get(), J::MapAt(map, "GetFields"), isEdit);
    return plugin;
}

// The class's described fields lead, not the map's keys: a key that matches no field is ignored,
// and a field without a key keeps its present value. In play mode, fields marked
// "NoPlayDataAttribute" are passed over before their texts are converted.
void JsonToConfig::SetObjectValue(const Class& type, void* object, const Dic& fields, bool isEdit) const {
    for (const Member* field : type.Fields()) {
        if (!isEdit && field->HasMark("NoPlayDataAttribute")) {
            continue;
        }
        const auto found = fields.find(std::string(field->name));
        if (found == fields.end()) {
            continue;
        }
        // Stands outside the `try` on purpose of the rule that a malformed text fails the whole
        // build. An empty result, as from `NULL_STRING` or an unlisted type name, leaves the field
        // as it is.
        const Value value = GetXmlToValue(found->second, field->type);
        if (value.IsEmpty()) {
            continue;
        }
        // A value that converts but that the field refuses costs just this field: the error is
        // logged with class, field and type, and the loop goes on.
        try {
            field->Set(object, value);
        } catch (const std::exception&) {
            Common::LogError("[" + std::string(type.Name()) + "] 类 [" + std::string(field->name) + "][" +
                             PluginTypeCacheManager::TypeName(*field->type) + "]属性 插入值失败！");
        }
    }
}

Value JsonToConfig::GetXmlToValue(const Value& value, const Type* fieldType) const {
    // The text comes first and the type name second, so ["12", "Int32"] becomes the integer 12.
    // Texts of another length give no value.
    if (const Texts* pair = value.GetIf<Texts>(); pair && pair->size() == 2) {
        return GetValue((*pair)[1], (*pair)[0], fieldType);
    }
    if (const Dic* list = value.GetIf<Dic>()) {
        return GetListValue(*list);
    }
    return {};
}

Value JsonToConfig::GetValue(std::string_view typeName, const std::string& text, const Type* fieldType) const {
    // Tested ahead of the type names, so the marker means no value for a "String" as well. An
    // empty text under "String" is a value, the empty string.
    if (text == NULL_STRING) {
        return {};
    }
    if (typeName == "String") {
        return Value(text);
    }
    if (typeName == "Int32") {
        return Value(ParseNumber<int>(text, typeName));
    }
    if (typeName == "Int64") {
        return Value(ParseNumber<int64_t>(text, typeName));
    }
    if (typeName == "Single") {
        return Value(ParseNumber<float>(text, typeName));
    }
    if (typeName == "Boolean") {
        return Value(ParseBool(text));
    }
    if (typeName == "Vector2") {
        return Value(GetVector2Value(text));
    }
    if (typeName == "Vector3") {
        return Value(GetVector3Value(text));
    }
    if (typeName == "Vector4") {
        return Value(GetVector4Value(text));
    }
    if (typeName == "Color") {
        return Value(GetColorValue(text));
    }
    if (typeName == "AnimationCurve") {
        return Value(GetAnimationCurveValue(text));
    }
    // The pair does not say which enumeration is meant; that comes from the field's own type.
    if (typeName == "BaseType.Enum") {
        return Value(fieldType ? GetEnumValue(text, *fieldType) : 0);
    }
    if (typeName == "GameObject" || typeName == "AudioClip" || typeName == "Material") {
        return GetGameObjectValue(typeName, text);
    }
    return {};
}

// {"dataType": "Int32", "Data": ["4", "9"]} becomes a vector of the integers 4 and 9. Without a
// "dataType" text or "Data", or with an element type not listed here, the result is empty and the
// field is left alone; "Data" that is no array of texts throws.
Value JsonToConfig::GetListValue(const Dic& list) const {
    const auto dataType = list.find("dataType");
    const std::string* type = dataType != list.end() ? dataType->second.GetIf<std::string>() : nullptr;
    const auto found = list.find("Data");
    if (!type || found == list.end()) {
        return {};
    }
    const Texts& data = J::TextsOf(found->second, "Data");
    if (*type == "Int32") {
        return TypedList<int>(data, *this, *type);
    }
    if (*type == "Single") {
        return TypedList<float>(data, *this, *type);
    }
    if (*type == "String") {
        return TypedList<std::string>(data, *this, *type);
    }
    if (*type == "Int64") {
        return TypedList<int64_t>(data, *this, *type);
    }
    if (*type == "GameObject") {
        return AssetList<GameObject>(data, *this, *type);
    }
    if (*type == "AudioClip") {
        return AssetList<AudioClip>(data, *this, *type);
    }
    return {};
}

// Member names are tried before digits. Digits are taken as they stand, so "7" gives 7 even if no
// member has that number.
int JsonToConfig::GetEnumValue(const std::string& text, const Type& enumType) {
    if (enumType.kind != TypeKind::Enum || !enumType.enumeration) {
        return 0;
    }
    if (const std::optional<int64_t> member = enumType.enumeration->Find(text)) {
        return static_cast<int>(*member);
    }
    return Text::TryParse<int>(text).value_or(0);
}

Color JsonToConfig::GetColorValue(const std::string& text) {
    const std::vector<float> c = Components(text, 4, "Color");
    return {c[0], c[1], c[2], c[3]};
}

// The assignment stores the result in the shared static and returns a copy, so a vector already
// handed out does not change when the next text is parsed. The two larger sizes work the same way.
Vector2 JsonToConfig::GetVector2Value(const std::string& text) {
    const std::vector<float> c = Components(text, 2, "Vector2");
    return s_CacheVector2 = Vector2(c[0], c[1]);
}

Vector3 JsonToConfig::GetVector3Value(const std::string& text) {
    const std::vector<float> c = Components(text, 3, "Vector3");
    return s_CacheVector3 = Vector3(c[0], c[1], c[2]);
}

Vector4 JsonToConfig::GetVector4Value(const std::string& text) {
    const std::vector<float> c = Components(text, 4, "Vector4");
    return s_CacheVector4 = Vector4(c[0], c[1], c[2], c[3]);
}

// The text is the two wrap modes and then the keys, all divided by '|'. With "0|0" the curve has
// its modes and no keys; an empty text gives a default curve and does not throw.
AnimationCurve JsonToConfig::GetAnimationCurveValue(const std::string& text) {
    AnimationCurve curve;
    if (text.empty()) {
        return curve;
    }
    const std::vector<std::string> parts = Text::Split(text, '|');
    if (parts.size() < 2) {
        throw std::invalid_argument("\"" + text + "\" is no AnimationCurve.");
    }
    curve.preWrapMode = static_cast<WrapMode>(ParseNumber<int>(std::string(parts[0]), "Int32"));
    curve.postWrapMode = static_cast<WrapMode>(ParseNumber<int>(std::string(parts[1]), "Int32"));
    for (size_t i = 2; i < parts.size(); ++i) {
        const std::vector<std::string> values = Text::Split(parts[i], ',');
        // A key holds six floats and then the weighted mode as an integer; values after the
        // seventh are ignored.
        if (values.size() < 7) {
            throw std::invalid_argument("\"" + parts[i] + "\" has too few values for a key of an AnimationCurve.");
        }
        std::vector<float> k;
        for (size_t j = 0; j < 6; ++j) {
            k.push_back(ParseNumber<float>(values[j], "Single"));
        }
        // The first two numbers change places: the text "5,1,0,0,0,0,0" is built as `Keyframe(1,
        // 5, 0, 0, 0, 0)`.
        Keyframe key(k[1], k[0], k[2], k[3], k[4], k[5]);
        key.weightedMode = static_cast<WeightedMode>(ParseNumber<int>(values[6], "Int32"));
        curve.AddKey(key);
    }
    return curve;
}

// An asset that is not found comes back as an empty value, not as a null handle. `SetObjectValue`
// therefore leaves the field alone, and `AssetList` puts a null handle in its place.
Value JsonToConfig::GetGameObjectValue(std::string_view typeName, const std::string& url) const {
    if (!_asset) {
        return {};
    }
    // Game objects are fetched from the object cache, the other kinds from the queue. The test
    // above still applies to both, so without a queue a game object is not looked up either.
    if (typeName == "GameObject") {
        const Handle<GameObject> template_ = GameObjectCacheManager::instance().GetAssetUrl(url);
        return template_ ? Value(template_) : Value();
    }
    const Handle<Object> asset = _asset->GetObject(url);
    return asset ? Value(asset) : Value();
}

void JsonToConfig::Describe(ClassBuilder<JsonToConfig>& type) {
    using Into = std::shared_ptr<SkillData> (JsonToConfig::*)(const std::shared_ptr<SkillData>&, const Dic&,
                                                              const std::shared_ptr<AssetLoadQueue>&, bool);
    using Pooled =
        std::shared_ptr<SkillData> (JsonToConfig::*)(const Dic&, const std::shared_ptr<AssetLoadQueue>&, bool);
    // `GetSkillData` is registered twice under one name, and the aliases `Into` and `Pooled` pick
    // the overload for each.
    type.Field("_pluginNameSpace", &JsonToConfig::_pluginNameSpace, Scripted)
        .Field("NULL_STRING", &JsonToConfig::NULL_STRING, Scripted)
        .Field("s_CacheVector2", &JsonToConfig::s_CacheVector2, Scripted)
        .Field("s_CacheVector3", &JsonToConfig::s_CacheVector3, Scripted)
        .Field("s_CacheVector4", &JsonToConfig::s_CacheVector4, Scripted)
        .Field("_asset", &JsonToConfig::_asset, Scripted)
        .Method("instance", &JsonToConfig::instance, Scripted)
        .Method("EditorLoad", &JsonToConfig::EditorLoad, Scripted)
        .Method("Load", &JsonToConfig::Load, Scripted)
        .Method("GetSkillDataJson", &JsonToConfig::GetSkillDataJson, Scripted)
        // The trees that scripts pass are their own tables, taken apart before they are read.
        .Extension("GetSkillDataDic", &ScriptTree::Call<&JsonToConfig::GetSkillDataDic>::Run, Scripted)
        .Extension("GetSkillData", &ScriptTree::Call<static_cast<Into>(&JsonToConfig::GetSkillData)>::Run, Scripted)
        .Extension("GetSkillData", &ScriptTree::Call<static_cast<Pooled>(&JsonToConfig::GetSkillData)>::Run, Scripted)
        .Extension("GetSkillTimeGroup", &ScriptTree::Call<&JsonToConfig::GetSkillTimeGroup>::Run, Scripted)
        .Extension("GetDataBase", &ScriptTree::Call<&JsonToConfig::GetDataBase>::Run, Scripted)
        .Extension("GetTimeGroup", &ScriptTree::Call<&JsonToConfig::GetTimeGroup>::Run, Scripted)
        .Extension("GetTimeData", &ScriptTree::Call<&JsonToConfig::GetTimeData>::Run, Scripted)
        .Extension("GetPluginBase", &ScriptTree::Call<&JsonToConfig::GetPluginBase>::Run, Scripted)
        .Extension(
            "SetObjectValue",
            +[](const JsonToConfig& self, PluginBase& plugin, const Dic& fields, bool isEdit) {
                // Scripts pass no class: it is taken from the plug-in itself, so the class and the
                // object cannot disagree.
                self.SetObjectValue(plugin.GetClass(), &plugin, JsonToDictionary::FromScript(fields), isEdit);
            },
            Scripted)
        .Extension(
            "GetXmlToValue",
            +[](const JsonToConfig& self, const Value& value) {
                return self.GetXmlToValue(JsonToDictionary::FromScript(value), nullptr);
            },
            Scripted)
        .Extension("GetListValue", &ScriptTree::Call<&JsonToConfig::GetListValue>::Run, Scripted)
        .Extension(
            "GetValue",
            +[](JsonToConfig& self, const std::string& typeName, const std::string& text) {
                return self.GetValue(typeName, text, nullptr);
            },
            Scripted)
        .Method(
            "GetEnumValue",
            +[](const std::string& text, const std::string& enumName) {
                // Scripts name the enumeration by text, either in full or by its last part, so
                // "Mode" finds "A.B.Mode". For a name without a dot, `rfind` gives `npos`, and
                // adding one wraps to 0, which compares the whole name.
                for (const EnumInfo* info : EnumInfo::All()) {
                    const std::string_view full = info->fullName;
                    if (full == enumName || full.substr(full.rfind('.') + 1) == enumName) {
                        if (const std::optional<int64_t> member = info->Find(text)) {
                            return static_cast<int>(*member);
                        }
                        // The first enumeration that matches decides, even when it has no such
                        // member; a later one with the same short name is not tried.
                        return Text::TryParse<int>(text).value_or(0);
                    }
                }
                return 0;
            },
            Scripted)
        .Method("GetColorValue", &JsonToConfig::GetColorValue, Scripted)
        .Method("GetVector2Value", &JsonToConfig::GetVector2Value, Scripted)
        .Method("GetVector3Value", &JsonToConfig::GetVector3Value, Scripted)
        .Method("GetVector4Value", &JsonToConfig::GetVector4Value, Scripted)
        .Method("GetAnimationCurveValue", &JsonToConfig::GetAnimationCurveValue, Scripted);
}

}  // namespace SkillsEditor::Framework
