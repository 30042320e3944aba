#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/base/Json.h"
#include "engine/script/LuaTable.h"

namespace BraskClient {

/// The SDKs and the scripts write a number now as a number and now as a string, so both are read through their text.
/// Null gives the empty text, and an array or an object its JSON.
std::string TextOf(const engine::Json& value);

/// Reads a table that a script hands in, as the parameters of a call to an SDK.
class ScriptFields {
public:
    using Keys = std::initializer_list<std::string_view>;

    /// Throws for nil.
    explicit ScriptFields(engine::LuaTable table);

    /// Null for a key that is not set.
    engine::Json operator[](std::string_view key) const;
    std::string Text(std::string_view key) const { return TextOf((*this)[key]); }
    /// Throws unless the text is that of an integer.
    int Integer(std::string_view key) const;

    /// A map with these keys and their values; or the same at the end of `map`.
    engine::Json Pick(Keys keys) const;
    void CopyTo(engine::Json& map, Keys keys) const;

private:
    engine::LuaTable m_table;
};

}  // namespace BraskClient
