#include "devtools/misc/TestUIList.h"

#include "core/GameState.h"
#include "engine/base/Files.h"
#include "engine/device/Application.h"
#include "engine/script/LuaState.h"
#include "lua/LuaScriptMgr.h"

namespace BraskEngine {

using namespace engine;

void TestUIList::Awake() {
    StartRoutine(RunWhenReady());
}

Routine TestUIList::RunWhenReady() {
    while (!_hasInited) {
        BraskClient::LuaScriptMgr* const lua = BraskClient::LuaScriptMgr::Instance();
        if (BraskClient::GameState::GameManager && lua && lua->lua()) {
            // The game's script loader reads only the download folder and the bundles, so the file is run from
            // its own folder by name.
            const std::string path = Application::DataPath() + "/TestUIList/Lua/TestList.lua";
            _hasInited = true;
            lua->lua()->DoString(Files::ReadText(path), "@TestList.lua");
        } else {
            co_await NextFrame();
        }
    }
}

void TestUIList::Describe(ClassBuilder<TestUIList>& type) {
    type.Field("_hasInited", &TestUIList::_hasInited, Saved | Scripted);
}

}  // namespace BraskEngine
