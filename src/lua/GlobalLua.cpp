#include "lua/GlobalLua.h"

#include "core/Debugger.h"
#include "lua/LuaScriptMgr.h"

namespace BraskClient {

using namespace engine;

namespace {

constexpr int kDefaultIphoneXOffset = 90;

template <class Answer>
Answer Ask(LuaFunction& cached, std::string_view funcName, std::string_view deviceModel, Answer fallback) {
    if (!cached) {
        cached = LuaScriptMgr::FindFunction("BraskManager", funcName);
    }
    return cached ? cached.Call<Answer>(deviceModel) : fallback;
}

}  // namespace

bool GlobalLua::IsIphoneX(std::string_view deviceModel) {
    return Ask(m_isIphonxFunc, "isIphoneXM", deviceModel, false);
}

int GlobalLua::GetIphoneXOffset(std::string_view deviceModel) {
    return Ask(m_IponexOffsetFunc, "getIphoneXOffset", deviceModel, kDefaultIphoneXOffset);
}

int GlobalLua::GetAndroidOffset(std::string_view deviceModel) {
    return Ask(m_androidOffsetFunc, "getAndroidOffset", deviceModel, 0);
}

void GlobalLua::ClearLuaTable() {
    m_OnSceneUnLoaded = {};
    m_isIphonxFunc = {};
    m_IponexOffsetFunc = {};
    m_androidOffsetFunc = {};
}

void GlobalLua::Awake() {
    if (Instance) {
        Debugger::LogError("GlobalLua被多次挂载:" + Name());
        return;
    }
    Instance = this;
}

void GlobalLua::OnDestroy() {
    ClearLuaTable();
    if (Instance == this) {
        Instance = nullptr;
    }
}

void GlobalLua::Describe(ClassBuilder<GlobalLua>&) {}

}  // namespace BraskClient
