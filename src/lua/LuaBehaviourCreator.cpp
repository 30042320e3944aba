/*
 * Turns a class name and a component into a Lua table by calling a global function of the state it
 * was given. The function is looked up on the first request and kept for later ones.
 */
#include "lua/LuaBehaviourCreator.h"

#include "engine/base/Log.h"
#include "engine/script/LuaState.h"
#include "lua/LuaBehaviour.h"

namespace BraskClient {

using namespace engine;

LuaBehaviourCreator::LuaBehaviourCreator(std::shared_ptr<LuaState> luaState) : m_luaState(std::move(luaState)) {
    if (!m_luaState) {
        throw Error("The argument luaState is missing.");
    }
}

LuaTable LuaBehaviourCreator::CreateLuaBehaviour(const std::string& luaClassName, LuaBehaviour& lb) {
    if (!m_createFun) {
        m_createFun = m_luaState->GetFunction("createLuaBehaviour");
    }
    if (!m_createFun) {
        Log::Error("missing func 'createLuaBehaviour'");
    }
    return m_createFun.Call<LuaTable>(luaClassName, lb);
}

void LuaBehaviourCreator::Dispose() {
    // Let go before the state it belongs to closes.
    m_createFun = {};
    m_luaState->Close();
}

void ILuaBehaviourCreator::Describe(ClassBuilder<ILuaBehaviourCreator>&) {}

void LuaBehaviourCreator::Describe(ClassBuilder<LuaBehaviourCreator>&) {}

}  // namespace BraskClient
