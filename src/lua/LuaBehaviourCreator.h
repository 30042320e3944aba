#pragma once

#include <memory>
#include <string>

#include "engine/object/ClassBuilder.h"
#include "engine/script/LuaTable.h"

namespace BraskClient {

class LuaBehaviour;

/// Makes the Lua instances of `LuaBehaviour` components.
class ILuaBehaviourCreator {
    BRASK_CLASS(ILuaBehaviourCreator)

public:
    virtual ~ILuaBehaviourCreator() = default;

    /// Empty when there is no such class.
    virtual engine::LuaTable CreateLuaBehaviour(const std::string& luaClassName, LuaBehaviour& lb) = 0;
};

/// Asks a state's global function `createLuaBehaviour`.
class LuaBehaviourCreator : public ILuaBehaviourCreator {
    BRASK_CLASS(LuaBehaviourCreator, ILuaBehaviourCreator)

public:
    explicit LuaBehaviourCreator(std::shared_ptr<engine::LuaState> luaState);

    engine::LuaTable CreateLuaBehaviour(const std::string& luaClassName, LuaBehaviour& lb) override;

    /// Also closes the state.
    void Dispose();

private:
    std::shared_ptr<engine::LuaState> m_luaState;
    engine::LuaFunction m_createFun;
};

}  // namespace BraskClient
