#include "lua/RegisterTypes.h"

#include "lua/AutoLuaBehaviour.h"
#include "lua/GameObjectLuaNodeCache.h"
#include "lua/GlobalLua.h"
#include "lua/LuaAllFileLoader.h"
#include "lua/LuaBehaviourCreator.h"
#include "lua/LuaBehaviourHelper.h"
#include "lua/LuaBehaviourWithLifeCycle.h"
#include "lua/LuaBinder.h"
#include "lua/LuaEventTrigger.h"
#include "lua/LuaEvnv.h"
#include "lua/LuaRefUpdater.h"
#include "lua/LuaReloadInternal.h"
#include "lua/LuaScriptMgr.h"
#include "lua/LuaStringBuffer.h"
#include "lua/ManagerLuaHelper.h"
#include "lua/RedDotLuaBehaviour.h"

namespace brask::lua {

using namespace BraskClient;
using namespace engine;

namespace {

void ReadStringBuffer(const LuaValue& value, void* buffer) {
    *static_cast<LuaStringBuffer*>(buffer) = LuaScriptMgr::GetStringBuffer(value);
}

Value BytesOfStringBuffer(const void* buffer) {
    return static_cast<const LuaStringBuffer*>(buffer)->m_buffer;
}

}  // namespace

void RegisterTypes() {
    Register<LuaBehaviour, LuaBehaviourWithLifeCycle, RedDotLuaBehaviour, LuaBehaviourAutoAwake, AutoLuaBehaviour,
             LuaBehaviourCreator, LuaEventTrigger, LuaEventTrigger::Entry, LuaEventTrigger::EventData>();
    Register<LuaAllFileLoader, LuaReloadInternal, AutoReload, LuaRefUpdater, GlobalLua, ManagerLuaHelper, LuaEvnv>();
    Register<LuaScriptMgr, LuaBinder>();
    Register<GameObjectNodeData, GameObjectLuaNodeCache, GameObjectLuaNodeClassHelper>();
    LuaBehaviourHelper::ExtendSceneObjects();
    LuaConversion::Register(TypeOf<LuaStringBuffer>(), {ReadStringBuffer, BytesOfStringBuffer});
}

}  // namespace brask::lua
