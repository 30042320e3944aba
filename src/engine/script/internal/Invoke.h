#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/object/Class.h"

struct lua_State;

namespace engine::script {

/// One C++ function as scripts call it.
struct Candidate {
    /// `firstArgument` is a stack index: 2 when a self comes before it.
    Candidate(const Callable& callable, int firstArgument, std::span<const Value> defaults = {});

    bool HasSelf() const { return firstArgument > 1; }
    bool Takes(int argumentCount) const { return argumentCount >= fewest && argumentCount <= most; }

    Callable callable;
    std::span<const Value> defaults;
    int firstArgument;
    int fewest = 0;
    int most = 0;
    bool hasOutputs = false;
};

/// What stands behind one bound Lua function: the overloads of a method, or one way to a field or a property.
struct Binding {
    explicit Binding(std::string_view name) : name(name) {}
    Binding(const Class& owner, const Member& member) : name(member.name), owner(&owner), member(&member) {}

    /// "Engine.Transform.Find"
    std::string QualifiedName() const;
    /// For the `LuaCallObserver`.
    const std::string& Key() const;
    /// Throws the error for arguments that do not fit. The reason may be empty.
    [[noreturn]] void Refuse(std::string_view reason) const;

    /// The instance at stack index 1. Throws when it is something else, or has gone.
    void* Self(lua_State* L) const;

    std::string_view name;
    const Class* owner = nullptr;
    const Member* member = nullptr;
    std::vector<Candidate> overloads;

private:
    mutable std::string m_key;
};

/// Calls with the values on the stack, pushes the result and the out parameters, and returns how many those are.
int Invoke(lua_State* L, const Binding& binding, const Candidate& overload, void* self);

/// Picks the overload that fits the values on the stack best, the first among equals, and invokes it.
int InvokeBest(lua_State* L, const Binding& binding);

}  // namespace engine::script
