/*
 * Waits in a routine, frame by frame, until the game manager and the Lua state both exist, then
 * registers a folder of Lua files and runs the test list. The folder has to be registered before
 * the file is run, since the loader finds the file through it.
 */
#include "devtools/misc/TestUIList.h"

#include "core/GameState.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "engine/device/Application.h"
#include "engine/script/LuaState.h"
#include "lua/LuaLoader.h"
#include "lua/LuaScriptMgr.h"

namespace BraskEngine {

using namespace engine;

void TestUIList::Awake() {
    StartRoutine(RunWhenReady());
}

Routine TestUIList::RunWhenReady() {
    // The flag is a saved field: a component that is loaded with it already set skips the loop and
    // runs nothing.
    while (!_hasInited) {
        BraskClient::LuaScriptMgr* const lua = BraskClient::LuaScriptMgr::Instance();
        if (BraskClient::GameState::GameManager && lua && lua->lua()) {
            AddSearchFolder(lua->Loader(), Application::DataPath() + "/TestUIList/Lua");
            _hasInited = true;
            lua->DoFile("TestList.lua");
        } else {
            co_await NextFrame();
        }
    }
}

void TestUIList::AddSearchFolder(BraskClient::LuaLoader& loader, const std::string& folder) {
    loader.AddSearchPath(folder + "/?.lua");
    // The loader reads only the loose files that it knows of, and its scan of the data folder is over by now.
    if (Files::IsFolder(folder)) {
        for (const std::string& file : Files::ListFiles(folder, Files::Depth::All)) {
            const std::string path = Files::Join(folder, file);
            const std::string& base = BraskClient::LuaLoader::basePath;
            // The set holds paths relative to the base path when there is one: with base "/data/",
            // "/data/TestUIList/Lua/A.lua" is added as "TestUIList/Lua/A.lua".
            loader.AddLuaFileSet(base.empty() ? path : Text::Replace(path, base, ""));
        }
    }
}

void TestUIList::Describe(ClassBuilder<TestUIList>& type) {
    type.Field("_hasInited", &TestUIList::_hasInited, Saved | Scripted);
}

}  // namespace BraskEngine
