#pragma once

#include <utility>
#include <vector>

#include "engine/script/LuaFunction.h"

namespace engine {

/// A Lua table. Reads and writes honour its metatable, and throw a `LuaError` when that raises or a value does not fit.
/// One that tests false reads as empty, and ignores writes. Lua counts from 1.
class LuaTable : public LuaReference {
public:
    static constexpr uint8_t kScriptTag = script::kTableTag;

    using LuaReference::LuaReference;

    /// Gives `fallback` for nil.
    template <class T = LuaValue>
    T Get(const LuaArgument& key, T fallback = T()) const {
        static_assert(!std::is_same_v<T, std::string_view>, "The text would be gone: ask for a std::string.");
        Read(key, TypeOf<T>(), &fallback);
        return fallback;
    }
    LuaFunction GetFunction(const LuaArgument& key) const { return Get<LuaFunction>(key); }
    LuaTable GetTable(const LuaArgument& key) const { return Get<LuaTable>(key); }
    bool Has(const LuaArgument& key) const { return static_cast<bool>(Get(key)); }

    void Set(const LuaArgument& key, const LuaArgument& value) const;
    void Append(const LuaArgument& value) const { Set(Length() + 1, value); }

    /// Of the array part.
    int Length() const;

    /// The array part, in order.
    template <class T>
    std::vector<T> ToArray() const {
        return LuaValue(*this).As<std::vector<T>>();
    }

    /// Every key with its value, in Lua's order.
    std::vector<std::pair<LuaValue, LuaValue>> Pairs() const;

    /// Calls `table:name(arguments...)`. Does nothing, and gives `Result()`, when the table has no such function.
    template <class Result = void, class... Args>
    Result CallMethod(std::string_view name, const Args&... arguments) const {
        return GetFunction(name).Call<Result>(*this, arguments...);
    }

private:
    void Read(const LuaArgument& key, const Type& type, void* result) const;
};

}  // namespace engine
