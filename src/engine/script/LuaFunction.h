#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/script/LuaValue.h"

namespace engine {

/// A Lua function. Calls are protected: an error inside comes back as a `LuaError` with the script's traceback.
/// Calling one that tests false does nothing, and gives `Result()`. It may be replaced or destroyed during its own
/// call.
class LuaFunction : public LuaReference {
public:
    static constexpr uint8_t kScriptTag = script::kFunctionTag;

    using LuaReference::LuaReference;

    /// `Call(a, b)` drops the results; `Call<int>(a, b)` converts the first one, and nil gives `Result()`.
    template <class Result = void, class... Args>
    Result Call(const Args&... arguments) const {
        const std::array<LuaArgument, sizeof...(Args)> list = {LuaArgument(arguments)...};
        if constexpr (std::is_void_v<Result>) {
            Invoke(list, nullptr, nullptr);
        } else {
            static_assert(!std::is_same_v<Result, std::string_view>, "The text would be gone: ask for a std::string.");
            Result result{};
            Invoke(list, &TypeOf<Result>(), &result);
            return result;
        }
    }

    /// Gives all the results.
    template <class... Args>
    std::vector<LuaValue> CallForAll(const Args&... arguments) const {
        return Call<LuaVarargs>(arguments...).values;
    }

    /// Passes each element as one argument, and gives all the results.
    std::vector<LuaValue> CallWith(std::span<const Value> arguments) const;

    /// Whether a call from C++ to this function is in progress.
    bool IsInCall() const;

    /// `resultType` is null to drop the results.
    void Invoke(std::span<const LuaArgument> arguments, const Type* resultType, void* result) const;
};

}  // namespace engine
