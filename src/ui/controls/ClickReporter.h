#pragma once

#include <string>
#include <unordered_map>

#include "engine/script/LuaTable.h"

namespace BraskEngine {

/// Reports a button's clicks to the platform, naming the script class and the method that took them.
class ClickReporter {
public:
    /// Starts over for another script object, or for none.
    void SetOwner(const engine::LuaTable& owner);
    /// Does nothing while reports are off, and for a function that is no method of the owner's class.
    void Report(const engine::LuaTable& owner, const engine::LuaFunction& handler);

private:
    std::string TextFor(const engine::LuaTable& owner, const engine::LuaFunction& handler) const;

    engine::LuaTable _luaDictTable;  ///< The owner's class.
    std::unordered_map<engine::LuaFunction, std::string> _funcNameDict;
};

}  // namespace BraskEngine
