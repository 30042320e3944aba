/*
 * Compares requiring a thousand Lua modules out of a packed bundle with loading and running the
 * same sources from loose files. Both sides write their modules before the timed loop, and each
 * iteration loads every module afresh.
 */
#include <lua.hpp>

#include "benchmarks/support/Comparison.h"
#include "core/Define.h"
#include "engine/base/Files.h"
#include "engine/scene/FrameLoop.h"
#include "lua/LuaLoader.h"
#include "lua/LuaScriptMgr.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/device/support/TestApplication.h"

namespace {

using namespace engine;

constexpr int kModuleCount = 1000;

/// A small module of some sixty lines.
std::string ModuleSource(int module) {
    // Doubled braces come out as single ones, so module 7 starts with "local Module = {id = 7}".
    std::string source = fmt::format("local Module = {{id = {}}}\n", module);
    for (int function = 0; function < 10; ++function) {
        source += fmt::format(R"(
function Module:step{0}(amount, limit)
    if amount > limit then self.level = (self.level or {1}) + {0} end
    return "step {0} of module {1}", amount * {0}
end
)",
                              function, module);
    }
    return source + "return Module\n";
}

void RequireFromBundle(benchmark::State& state) {
    const test::TestApplication application;
    test::PackedContent content;
    for (int module = 0; module < kModuleCount; ++module) {
        content.Add(fmt::format("Assets/Lua/Luas/Logic/Module{}.lua.bytes", module), ModuleSource(module), "lua");
    }
    // The bundle has to be in the download folder before the loader is asked for its files below.
    Files::Copy(content.BundlePath("lua"), BraskClient::Define::DownLoadPath() + "lua");

    BraskClient::LuaScriptMgr host;
    host.Loader().GetLuasFile();
    host.Start();
    // The `...` is the module count given to Call. Clearing package.loaded makes the next pass
    // load the module again; otherwise require would return the table it had kept.
    const LuaFunction requireAll = host.lua()->Load(R"(
        for module = 0, ... - 1 do
            local name = "Logic.Module" .. module
            require(name)
            package.loaded[name] = nil
        end)");
    for (auto _ : state) {
        requireAll.Call(kModuleCount);
        FrameLoop::RunFrame(0.02);
    }
}

void LoadFiles(benchmark::State& state) {
    const test::TempFolder folder;
    std::vector<std::string> paths;
    for (int module = 0; module < kModuleCount; ++module) {
        paths.push_back(folder.Write(fmt::format("Logic/Module{}.lua", module), ModuleSource(module)));
    }
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    for (auto _ : state) {
        for (const std::string& path : paths) {
            luaL_loadfile(L, path.c_str());
            // The call pops the loaded chunk and drops the module table it returns, so the stack
            // does not grow over the passes.
            lua_call(L, 0, 0);
        }
    }
    lua_close(L);
}

const bench::Comparison kRequire("lua/require", 1.2, RequireFromBundle, LoadFiles);

}  // namespace
