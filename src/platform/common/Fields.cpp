/*
 * Reads loosely typed values from scripts and SDKs in a uniform way. ScriptFields converts a Lua
 * value to Json on each access, and Text and Integer then go through TextOf, so 7 and "7" read the
 * same.
 */
#include "platform/common/Fields.h"

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/base/Text.h"
#include "lua/LuaJson.h"

using namespace engine;

namespace BraskClient {

std::string TextOf(const Json& value) {
    switch (value.GetKind()) {
        case Json::Kind::Null:
            return {};
        case Json::Kind::Bool:
            return ToText(value.AsBool());
        case Json::Kind::Double:
            return ToText(value.AsDouble());
        case Json::Kind::String:
            // Returned as it is, since Dump would write the string as JSON, with quotes around it.
            return value.AsString();
        default:
            return value.Dump();
    }
}

ScriptFields::ScriptFields(LuaTable table) : m_table(std::move(table)) {
    if (!m_table) {
        throw Error("This call needs a table, and got nil.");
    }
}

Json ScriptFields::operator[](std::string_view key) const {
    return LuaJson::FromLua(m_table.Get(key));
}

int ScriptFields::Integer(std::string_view key) const {
    const std::string text = Text(key);
    const std::optional<int> integer = engine::Text::TryParse<int>(text);
    // A key that is not set gives the empty text and so ends here too, rather than counting as 0.
    if (!integer) {
        throw Error("The field \"{}\" must be an integer, and is \"{}\".", key, text);
    }
    return *integer;
}

Json ScriptFields::Pick(Keys keys) const {
    Json map;
    CopyTo(map, keys);
    return map;
}

void ScriptFields::CopyTo(Json& map, Keys keys) const {
    for (const std::string_view key : keys) {
        // A key missing from the table is still set, with null as its value.
        map.Set(key, (*this)[key]);
    }
}

}  // namespace BraskClient
