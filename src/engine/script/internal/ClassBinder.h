#pragma once

#include <deque>
#include <vector>

#include "engine/script/internal/Invoke.h"

namespace engine::script {

/// Makes one state's tables for the described classes, each on first need.
class ClassBinder {
public:
    /// Makes every registered class and enumeration a global.
    void PublishAll(lua_State* L);

    void PushClassTable(lua_State* L, const Class& description);
    /// Of the class's instances.
    void PushMetatable(lua_State* L, const Class& description);

    /// Null unless the value is a class table.
    static const Class* DescriptionOf(lua_State* L, int index);

private:
    /// Slots in the registry; 0 until the class is bound.
    struct Tables {
        int classTable = 0;
        int metatable = 0;
    };

    Tables TablesOf(lua_State* L, const Class& description);
    Tables Bind(lua_State* L, const Class& description);
    void BindMethod(lua_State* L, int classTable, const Class& description, const Member& member);
    void BindVariable(lua_State* L, int getters, const Class& description, const Member& member);

    std::vector<Tables> m_tables;    ///< By the class's index.
    std::deque<Binding> m_bindings;  ///< The bound functions point into it.
};

}  // namespace engine::script
