/*
 * Sets up a Lua state when the component awakes, runs MainTest.lua in it and installs a creator on
 * it for LuaBehaviour components. A button on screen calls the script's LoadTestPrefab function
 * with the configured m_loadPrefab, and destroying the component closes the state.
 */
#include "lua/LuaEvnv.h"

#include "engine/base/Log.h"
#include "engine/device/Application.h"
#include "engine/gui/Gui.h"
#include "engine/script/LuaState.h"
#include "engine/script/ScriptSource.h"
#include "lua/LuaBehaviour.h"
#include "lua/LuaBehaviourCreator.h"
#include "lua/LuaConst.h"

namespace BraskClient {

using namespace engine;

void LuaEvnv::Awake() {
    Instance = this;
    const std::shared_ptr<ScriptSource> source = LuaConst::NewScriptSource();
    source->AddSearchPath(Application::DataPath() + "/LuaBehaviour/Example/LuaBehaviours/?.lua");
    LuaInstance = m_state = LuaState::Create(source);
    m_state->Start();
    // Comes before the script runs, so that it finds the classes.
    m_state->BindClasses();
    m_state->DoFile("MainTest.lua");
    LuaBehaviour::LuaBehaviourCreator = std::make_shared<LuaBehaviourCreator>(m_state);
}

void LuaEvnv::OnGUI() {
    constexpr Rect kButtonArea(0, 0, 100, 40);
    if (Gui::Button(kButtonArea, "Load")) {
        LoadTestPrefab();
    }
}

void LuaEvnv::LoadTestPrefab() {
    // No state and no such function both end in the error below.
    if (const LuaFunction load = m_state ? m_state->GetFunction("LoadTestPrefab") : nullptr) {
        load.Call(m_loadPrefab);
    } else {
        Log::Error("func == null");
    }
}

void LuaEvnv::OnDestroy() {
    if (m_state) {
        m_state->Close();
    }
}

void LuaEvnv::Describe(ClassBuilder<LuaEvnv>& type) {
    type.Field("m_loadPrefab", &LuaEvnv::m_loadPrefab, Saved);
}

}  // namespace BraskClient
