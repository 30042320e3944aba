/*
 * Converts JSON into a tree of maps, value lists, text lists and strings, turns such a tree back
 * into JSON, and brings tables passed by scripts into the same form. `JsonToDic` starts the walk,
 * and `JsonDataToDic`, `JDataToValue` and `JsonDataToList` call one another down the levels. The
 * keyed readers, from `MapAt` to `TextsOf`, then take entries out and throw, naming the key, when
 * one is absent or has another shape. They return references into the tree, so the tree must
 * outlive what is read from it. The reader holds no state of its own.
 */
#include "skill/editor/JsonToDictionary.h"

#include <stdexcept>

#include "engine/base/Text.h"
#include "engine/script/LuaTable.h"
#include "engine/script/LuaValue.h"

using namespace engine;

namespace SkillsEditor::Framework {

namespace {

// True for an empty array as well, which is why `JDataToValue` tests for that case first.
bool AllStrings(const Json::Array& items) {
    for (const Json& item : items) {
        if (!item.IsString()) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Made on first use and never deleted, so it can be used until the process ends.
JsonToDictionary& JsonToDictionary::instance() {
    static auto& reader = *new JsonToDictionary();
    return reader;
}

// The root must be an object; an array or a bare string throws even if it is valid JSON.
Dic JsonToDictionary::JsonToDic(std::string_view json) const {
    const Json root = Json::Parse(json);
    if (!root.IsObject()) {
        throw std::invalid_argument("JsonToDic: the text holds no JSON object.");
    }
    return JsonDataToDic(root);
}

Dic JsonToDictionary::JsonDataToDic(const Json& object) const {
    Dic dic;
    for (const auto& [key, member] : object.AsObject()) {
        // A key that is given twice keeps its first place and its last value.
        dic.insert_or_assign(key, JDataToValue(member));
    }
    return dic;
}

// An array's content decides its form: ["5", "Int32"] becomes `Texts`, while [] and ["a", {}]
// become `Values`. The readers depend on this, since `ListAt` accepts `Values` and `PairAt`
// accepts `Texts`.
Value JsonToDictionary::JDataToValue(const Json& json) const {
    switch (json.GetKind()) {
        case Json::Kind::Object:
            return Value(JsonDataToDic(json));
        case Json::Kind::String:
            return Value(json.AsString());
        case Json::Kind::Array: {
            const Json::Array& items = json.AsArray();
            if (items.empty() || !AllStrings(items)) {
                return Value(JsonDataToList(json));
            }
            return Value(items.size() == 2 ? JsonDataTostringArr(json) : JsonDataToListStr(json));
        }
        default:
            // Numbers, Booleans and null become an empty value, so a document has to write its
            // numbers as texts: "12", not 12.
            return {};
    }
}

// Keeps one entry for each item; one without a counterpart in the tree holds its place as an empty
// value.
Values JsonToDictionary::JsonDataToList(const Json& array) const {
    Values list;
    for (const Json& item : array.AsArray()) {
        list.push_back(JDataToValue(item));
    }
    return list;
}

// Expects an array of strings, which `JDataToValue` establishes with `AllStrings` before it calls.
Texts JsonToDictionary::JsonDataToListStr(const Json& array) const {
    Texts list;
    for (const Json& item : array.AsArray()) {
        list.push_back(item.AsString());
    }
    return list;
}

// A pair has the same type as any other text list and is later recognised by its length of two.
Texts JsonToDictionary::JsonDataTostringArr(const Json& array) const {
    return JsonDataToListStr(array);
}

// Writes the shapes that `JDataToValue` makes. An empty value becomes null, and a value of any
// other type, such as a number set by code, throws with its type name.
Json JsonToDictionary::ToJson(const Value& value) {
    if (const Dic* dic = value.GetIf<Dic>()) {
        return ToJson(*dic);
    }
    if (const std::string* text = value.GetIf<std::string>()) {
        return Json(*text);
    }
    if (const Texts* texts = value.GetIf<Texts>()) {
        Json::Array items;
        for (const std::string& text : *texts) {
            items.emplace_back(text);
        }
        return Json(std::move(items));
    }
    if (const Values* values = value.GetIf<Values>()) {
        Json::Array items;
        for (const Value& item : *values) {
            items.push_back(ToJson(item));
        }
        return Json(std::move(items));
    }
    if (!value.IsEmpty()) {
        throw std::invalid_argument("ConfigToJson: a " + value.GetType()->Name() +
                                    " has no place in a skill document.");
    }
    return Json(nullptr);
}

namespace {

Value FromTable(const LuaTable& table) {
    const int length = table.Length();
    const std::vector<std::pair<LuaValue, LuaValue>> pairs = table.Pairs();
    // A table counts as an array when its length covers all its pairs. {"a", "b"} has length 2 and
    // two pairs; {"a", x = "b"} has length 1 and two pairs, so it is read as a map and its key 1
    // throws below.
    if (static_cast<size_t>(length) == pairs.size()) {
        // An empty table stays a list of values, as an empty JSON array does.
        bool texts = length > 0;
        Values items;
        // Lua arrays start at 1, so the loop runs through `length` itself.
        for (int i = 1; i <= length; ++i) {
            Value item = JsonToDictionary::FromScript(table.Get<Value>(i));
            texts = texts && item.GetIf<std::string>();
            items.push_back(std::move(item));
        }
        if (!texts) {
            return Value(std::move(items));
        }
        Texts strings;
        for (const Value& item : items) {
            strings.push_back(item.As<std::string>());
        }
        return Value(std::move(strings));
    }
    Dic dic;
    for (const auto& [key, value] : pairs) {
        if (key.Kind() != LuaKind::String) {
            throw std::invalid_argument(
                "A skill tree from a script has a table whose keys are not all texts: " + key.ToString() + ".");
        }
        dic.insert_or_assign(key.As<std::string>(), JsonToDictionary::FromScript(value.As<Value>()));
    }
    return Value(std::move(dic));
}

}  // namespace

// Tables can sit at any depth of a map or list, so both are rebuilt item by item. Strings, text
// lists and other values pass through unchanged.
Value JsonToDictionary::FromScript(const Value& value) {
    if (const LuaTable* table = value.GetIf<LuaTable>()) {
        return FromTable(*table);
    }
    if (const Dic* dic = value.GetIf<Dic>()) {
        return Value(FromScript(*dic));
    }
    if (const Values* values = value.GetIf<Values>()) {
        Values items;
        for (const Value& item : *values) {
            items.push_back(FromScript(item));
        }
        return Value(std::move(items));
    }
    return value;
}

// Builds a new map and leaves the one passed in as it was.
Dic JsonToDictionary::FromScript(const Dic& dic) {
    Dic tree;
    for (const auto& [key, value] : dic) {
        tree.insert_or_assign(key, FromScript(value));
    }
    return tree;
}

Json JsonToDictionary::ToJson(const Dic& dic) {
    Json::Object members;
    for (const auto& [key, value] : dic) {
        members.insert_or_assign(key, ToJson(value));
    }
    return Json(std::move(members));
}

namespace {

// The entry is returned by reference, so `dic` must not be a temporary that ends before the entry
// is used.
const Value& EntryAt(const Dic& dic, std::string_view key) {
    const auto found = dic.find(std::string(key));
    if (found == dic.end()) {
        throw std::invalid_argument("The skill document lacks \"" + std::string(key) + "\".");
    }
    return found->second;
}

// Being `[[noreturn]]` lets the readers go on without a branch after the call, and lets `TextsOf`
// end on it without a return.
[[noreturn]] void WrongShape(std::string_view key, std::string_view expected) {
    throw std::invalid_argument("The skill document's \"" + std::string(key) + "\" is no " + std::string(expected) +
                                ".");
}

}  // namespace

const Dic& JsonToDictionary::MapAt(const Dic& dic, std::string_view key) {
    // Static because the function returns a reference, which a local map would not outlive.
    static const Dic kEmpty;
    const Value& entry = EntryAt(dic, key);
    // A script's empty table cannot tell a map from an array.
    if (const Values* values = entry.GetIf<Values>(); values && values->empty()) {
        return kEmpty;
    }
    const Dic* map = entry.GetIf<Dic>();
    if (!map) {
        WrongShape(key, "object");
    }
    return *map;
}

// Demands exactly two texts. The second, the type name, is not compared with what the caller
// expects.
const Texts& JsonToDictionary::PairAt(const Dic& dic, std::string_view key) {
    const Texts* pair = EntryAt(dic, key).GetIf<Texts>();
    if (!pair || pair->size() != 2) {
        WrongShape(key, "value pair");
    }
    return *pair;
}

// The text is the first half of the pair: ["Jump", "String"] gives "Jump".
const std::string& JsonToDictionary::TextAt(const Dic& dic, std::string_view key) {
    return PairAt(dic, key)[0];
}

// Goes by the text alone, so ["7", "String"] also reads as 7; a text that does not parse throws,
// and there is no default.
int JsonToDictionary::IntAt(const Dic& dic, std::string_view key) {
    const std::optional<int> number = Text::TryParse<int>(TextAt(dic, key));
    if (!number) {
        WrongShape(key, "Int32");
    }
    return *number;
}

// An array made up of strings alone arrives as `Texts` and throws here, while an empty array
// passes and gives an empty list.
const Values& JsonToDictionary::ListAt(const Dic& dic, std::string_view key) {
    const Values* list = EntryAt(dic, key).GetIf<Values>();
    if (!list) {
        WrongShape(key, "array of objects");
    }
    return *list;
}

// Takes the value itself, as the caller has already looked it up; `key` is used for the message
// alone.
const Texts& JsonToDictionary::TextsOf(const Value& value, std::string_view key) {
    static const Texts kNone;
    if (const Texts* texts = value.GetIf<Texts>()) {
        return *texts;
    }
    // An empty array arrives as an empty list of values.
    if (const Values* values = value.GetIf<Values>(); values && values->empty()) {
        return kNone;
    }
    WrongShape(key, "array of texts");
}

namespace {

// The level conversions read the JSON as the kind they are made for, so a script's text is checked
// for that kind first.
Json ParsedAs(std::string_view text, Json::Kind kind, std::string_view what) {
    Json json = Json::Parse(text);
    if (json.GetKind() != kind) {
        throw std::invalid_argument("JsonToDictionary: the text holds no JSON " + std::string(what) + ".");
    }
    return json;
}

}  // namespace

// `JDataToValue` is the one conversion by level that parses without `ParsedAs`, since it accepts
// every kind of JSON.
void JsonToDictionary::Describe(ClassBuilder<JsonToDictionary>& type) {
    type.Method("instance", &JsonToDictionary::instance, Scripted)
        .Method("JsonToDic", &JsonToDictionary::JsonToDic, Scripted)
        // Scripts hold JSON as text: each level's conversion takes the text of that level.
        .Extension(
            "JsonDataToDic",
            +[](const JsonToDictionary& self, std::string_view json) {
                return self.JsonDataToDic(ParsedAs(json, Json::Kind::Object, "an object"));
            },
            Scripted)
        .Extension(
            "JDataToValue",
            +[](const JsonToDictionary& self, std::string_view json) { return self.JDataToValue(Json::Parse(json)); },
            Scripted)
        .Extension(
            "JsonDataToList",
            +[](const JsonToDictionary& self, std::string_view json) {
                return self.JsonDataToList(ParsedAs(json, Json::Kind::Array, "an array"));
            },
            Scripted)
        .Extension(
            "JsonDataToListStr",
            +[](const JsonToDictionary& self, std::string_view json) {
                return self.JsonDataToListStr(ParsedAs(json, Json::Kind::Array, "an array"));
            },
            Scripted)
        .Extension(
            "JsonDataTostringArr",
            +[](const JsonToDictionary& self, std::string_view json) {
                return self.JsonDataTostringArr(ParsedAs(json, Json::Kind::Array, "an array"));
            },
            Scripted);
}

}  // namespace SkillsEditor::Framework
