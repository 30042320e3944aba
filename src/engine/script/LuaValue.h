#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/script/LuaReference.h"

namespace engine {

enum class LuaKind { Nil, Boolean, Number, String, Table, Function, Other };

/// Any Lua value, kept as it is. It tests false for nil only. To hand a C++ value of any type to Lua, use a `Value`.
class LuaValue : public LuaReference {
public:
    static constexpr uint8_t kScriptTag = script::kValueTag;

    LuaValue() = default;
    LuaValue(std::nullptr_t) {}
    LuaValue(const LuaReference& reference) : LuaReference(reference) {}

    LuaKind Kind() const;
    /// As Lua's `type` and `tostring` give them.
    std::string TypeName() const;
    std::string ToString() const;

    /// Converted like an argument of a bound call. Nil gives `T()`. Throws a `LuaError` when it does not fit.
    template <class T>
    T As() const {
        T result{};
        ConvertTo(TypeOf<T>(), &result);
        return result;
    }

    /// Nothing for nil, and when it does not fit.
    template <class T>
    std::optional<T> TryAs() const {
        T result{};
        return TryConvertTo(TypeOf<T>(), &result) ? std::optional(std::move(result)) : std::nullopt;
    }

private:
    void ConvertTo(const Type& type, void* result) const;
    bool TryConvertTo(const Type& type, void* result) const;
};

/// As the last parameter of a bound function, it takes all the remaining arguments.
struct LuaVarargs {
    static constexpr uint8_t kScriptTag = script::kVarargsTag;

    std::vector<LuaValue> values;
};

/// The conversions of a type that a higher folder defines, with `kScriptTag = script::kCustomTag`.
struct LuaConversion {
    /// Throws when the value does not fit.
    void (*fromLua)(const LuaValue& value, void* result);
    Value (*toLua)(const void* value);

    /// For `RegisterTypes`.
    static void Register(const Type& type, LuaConversion conversion);
    /// Throws when the type has none.
    static const LuaConversion& Of(const Type& type);
};

}  // namespace engine
