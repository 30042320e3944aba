/*
 * Runs Lua functions from C++ through a `ScriptCall`, which takes the arguments in order and then
 * converts the results to the wanted type.
 */
#include "engine/script/LuaFunction.h"

#include "engine/script/LuaError.h"
#include "engine/script/internal/ScriptCall.h"

namespace engine {

using namespace script;

// Without an anchor `result` stays untouched, so the caller must have initialised it, as `Call`
// does.
void LuaFunction::Invoke(std::span<const LuaArgument> arguments, const Type* resultType, void* result) const {
    if (const Anchor* anchor = Vm::AnchorOf(*this)) {
        ScriptCall call(*anchor);
        for (const LuaArgument& argument : arguments) {
            call.Add(argument);
        }
        call.Run(resultType, result);
    }
}

std::vector<LuaValue> LuaFunction::CallWith(std::span<const Value> arguments) const {
    LuaVarargs results;
    // Asking for `LuaVarargs` collects all results. The temporary list only points at the caller's
    // values, and lives until `Invoke` returns.
    Invoke(std::vector<LuaArgument>(arguments.begin(), arguments.end()), &TypeOf<LuaVarargs>(), &results);
    return std::move(results.values);
}

void ScriptCall::ThrowForeignValue() {
    throw LuaError("A value of one Lua state cannot be passed to another.");
}

bool LuaFunction::IsInCall() const {
    const Anchor* anchor = Vm::AnchorOf(*this);
    return anchor && anchor->vm->IsCalling(*anchor);
}

}  // namespace engine
