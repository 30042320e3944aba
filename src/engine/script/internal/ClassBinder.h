#pragma once

#include <deque>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/object/Enum.h"
#include "engine/script/internal/Invoke.h"

namespace engine::script {

/// Makes one state's tables for the described classes, each on first need.
class ClassBinder {
public:
    /// Makes every registered class and enumeration a global.
    void PublishAll(lua_State* L);
    /// Binds a class that waited for its first use, and publishes it with the types nested in it.
    void PublishWaiting(lua_State* L, const Class& holder);

    void PushClassTable(lua_State* L, const Class& description);
    /// Of the class's instances.
    void PushMetatable(lua_State* L, const Class& description);

    /// Null unless the value is a class table.
    static const Class* DescriptionOf(lua_State* L, int index);

private:
    /// Slots in the registry; 0 until the class is bound. A published class table that waits for its members has no
    /// metatable yet.
    struct Tables {
        int classTable = 0;
        int metatable = 0;
    };

    /// The types that are published with the class that they nest in.
    struct Nested {
        std::vector<const Class*> classes;
        std::vector<const EnumInfo*> enumerations;
    };

    /// Leaves classes of one namespace to be bound when it is first asked for them. False where it cannot tell.
    bool Wait(lua_State* L, std::span<const Class* const> classes);
    /// Publishes the class's table, empty, to be bound when a script first reads, writes or calls it.
    void PublishPending(lua_State* L, const Class& description);
    Tables TablesOf(lua_State* L, const Class& description);
    /// Fills `classTable`, when the class has one, or else a new one.
    Tables Bind(lua_State* L, const Class& description, int classTable);
    /// `metatable` is the stack index of the instances' metatable.
    void BindMethod(lua_State* L, int classTable, int metatable, const Class& description, const Member& member);
    void BindVariable(lua_State* L, int getters, int metatable, const Class& description, const Member& member);

    std::vector<Tables> m_tables;    ///< By the class's index.
    std::deque<Binding> m_bindings;  ///< The bound functions point into it.
    std::unordered_map<const Class*, Nested> m_nested;
};

}  // namespace engine::script
