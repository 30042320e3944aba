/*
 * Keeps settings as plain text in one static map and converts them on the way in and out. The Set
 * overloads turn a value into text and go through _Set, which replaces what the key held. The
 * getters fetch the text through TextOf and parse it on each call, so a wrongly typed text shows
 * up only when it is read. The map has no lock, so callers on several threads must take turns.
 */
#include "skill/editor/UserGlobalSetting.h"

#include <charconv>
#include <stdexcept>

#include "engine/base/Format.h"
#include "engine/base/Text.h"
#include "skill/editor/ConfigToJson.h"
#include "skill/editor/JsonToConfig.h"

using namespace engine;

namespace SkillsEditor::Framework {

namespace {

/// The key's text, or empty.
std::string TextOf(const std::string& key) {
    // Looks the key up without operator[], which would add an empty entry for a missing key.
    // Missing and empty look the same to the getters from here on.
    const auto found = UserGlobalSetting::_dic.find(key);
    return found != UserGlobalSetting::_dic.end() ? found->second : std::string();
}

// Accepts the text only if the number fills it apart from outer blanks: " 12 " gives 12, while
// "1.5" read as int stops at ".5" and throws, as do "12px", "+5" and a value out of range. A text
// of blanks alone also throws, because the getters test for emptiness before the trim. from_chars
// ignores the locale, so the decimal point is a dot on any machine.
template <class Number>
Number Parse(const std::string& key, const std::string& text) {
    const std::string_view trimmed = Text::Trim(text);
    Number number{};
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), number);
    if (error != std::errc() || end != trimmed.data() + trimmed.size()) {
        throw std::invalid_argument(Concat("the setting \"", key, "\" holds \"", text, "\", which is no number"));
    }
    return number;
}

}  // namespace

void UserGlobalSetting::_Set(const std::string& key, const std::string& text) {
    _dic[key] = text;
}

// A bool argument lands here by promotion, so true is stored as "1".
void UserGlobalSetting::Set(const std::string& key, int value) {
    _Set(key, std::to_string(value));
}

void UserGlobalSetting::Set(const std::string& key, float value) {
    _Set(key, ConfigToJson::FloatText(value));
}

void UserGlobalSetting::Set(const std::string& key, const std::string& value) {
    _Set(key, value);
}

void UserGlobalSetting::Set(const std::string& key, const Vector3& value) {
    _Set(key, ConfigToJson::GetVector3Value(value));
}

void UserGlobalSetting::Set(const std::string& key, const Vector2& value) {
    _Set(key, ConfigToJson::GetVector2Value(value));
}

int UserGlobalSetting::GetInt(const std::string& key) {
    const std::string text = TextOf(key);
    return text.empty() ? 0 : Parse<int>(key, text);
}

float UserGlobalSetting::GetFloat(const std::string& key) {
    const std::string text = TextOf(key);
    return text.empty() ? 0 : Parse<float>(key, text);
}

Vector3 UserGlobalSetting::GetVector3(const std::string& key) {
    const std::string text = TextOf(key);
    return text.empty() ? Vector3() : JsonToConfig::GetVector3Value(text);
}

Vector2 UserGlobalSetting::GetVector2(const std::string& key) {
    const std::string text = TextOf(key);
    return text.empty() ? Vector2() : JsonToConfig::GetVector2Value(text);
}

std::optional<std::string> UserGlobalSetting::GetString(const std::string& key) {
    std::string text = TextOf(key);
    if (text.empty()) {
        return std::nullopt;
    }
    return text;
}

void UserGlobalSetting::Describe(ClassBuilder<UserGlobalSetting>& type) {
    using Self = UserGlobalSetting;
    // Set is overloaded, so each registration needs a cast to name the signature it means.
    type.Field("USER_FILE_NAME", &Self::USER_FILE_NAME, Scripted)
        .Field("_dic", &Self::_dic, Scripted)
        .Method("_Set", &Self::_Set, Scripted)
        .Method("Set", static_cast<void (*)(const std::string&, int)>(&Self::Set), Scripted)
        .Method("Set", static_cast<void (*)(const std::string&, float)>(&Self::Set), Scripted)
        .Method("Set", static_cast<void (*)(const std::string&, const std::string&)>(&Self::Set), Scripted)
        .Method("Set", static_cast<void (*)(const std::string&, const Vector3&)>(&Self::Set), Scripted)
        .Method("Set", static_cast<void (*)(const std::string&, const Vector2&)>(&Self::Set), Scripted)
        .Method("GetInt", &Self::GetInt, Scripted)
        .Method("GetFloat", &Self::GetFloat, Scripted)
        .Method("GetString", &Self::GetString, Scripted)
        .Method("GetVector3", &Self::GetVector3, Scripted)
        .Method("GetVector2", &Self::GetVector2, Scripted);
}

}  // namespace SkillsEditor::Framework
