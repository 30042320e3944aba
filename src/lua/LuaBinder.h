#pragma once

#include "engine/object/ClassBuilder.h"

namespace engine {
class LuaState;
}

namespace BraskClient {

/// Gives a Lua state the classes that scripts may use: every described class and enumeration under its namespace.
class LuaBinder {
    BRASK_CLASS(LuaBinder)

public:
    static void Bind(engine::LuaState& state);
};

}  // namespace BraskClient
