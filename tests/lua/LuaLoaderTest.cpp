/*
 * Checks where Lua scripts are read from and in which order the places are tried. Loose files in
 * the download folder are scanned when a Lua host starts, and a scanned file is preferred to the
 * copy in the bundle. For this reason it matters whether a test writes a file before or after it
 * creates the host. Each script returns a word that tells its origin, so the result of running it
 * shows which copy was used. Further tests cover the existence check, loading from a list over
 * several frames and the reload bridge.
 */
#include "lua/LuaLoader.h"

#include <gmock/gmock.h>

#include "core/Define.h"
#include "engine/base/Files.h"
#include "engine/scene/FrameLoop.h"
#include "engine/script/LuaState.h"
#include "lua/LuaAllFileLoader.h"
#include "lua/LuaReloadInternal.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/lua/support/LuaHost.h"

namespace {

using namespace BraskClient;
using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

class LuaLoaderTest : public test::FreshSceneTest {
protected:
    // A, C, Base and cfg.json exist in the bundle alone, and B is also a loose file. D is in the
    // bundle as source and as compiled code that behave differently, so that a test can tell which
    // one ran. The members are built before this body, so the test application is already in place
    // when the download path is asked for.
    LuaLoaderTest() {
        test::PackedContent content;
        for (const char* name :
             {"Luas/Logic/A.lua", "Luas/Logic/B.lua", "Luas/Logic/C.lua", "BaseLuas/Base.lua", "Luas/cfg.json"}) {
            content.Add(fmt::format("Assets/Lua/{}.bytes", name), "return 'packaged'", "lua");
        }
        content.Add("Assets/Lua/Luas/Logic/D.lua.bytes", "return 'packaged'", "lua");
        content.Add("Assets/Lua/Compiled/Luas/Logic/D.lua.bytes",
                    LuaState::Compile("return function() error('boom') end", "D.lua"), "lua");
        // The content object ends with the constructor; the loader works with this copy of its
        // bundle.
        Files::Copy(content.BundlePath("lua"), Define::DownLoadPath() + "lua");
        Files::Write(Define::DownLoadPath() + "Luas/Logic/B.lua", "return 'loose'");
    }

    test::TestApplication application;
    test::GameLog log;
};

TEST_F(LuaLoaderTest, AScannedFileWinsOverTheBundle) {
    const test::LuaHost lua;
    // Written after the host's scan, so the loader does not know of it and still takes C from the
    // bundle.
    Files::Write(Define::DownLoadPath() + "Luas/Logic/C.lua", "return 'late'");
    const int objects = LiveObjectCount();
    const std::pair<const char*, const char*> kCases[] = {
        {"require('Logic.A')", "packaged"}, {"dofile('./Logic/A.lua')", "packaged"}, {"require('Base')", "packaged"},
        {"require('Logic.B')", "loose"},    {"dofile('Logic/C')", "packaged"},
    };
    for (const auto& [expression, origin] : kCases) {
        EXPECT_EQ(lua.Eval<std::string>(expression), origin) << expression;
    }
    // Reading scripts from the bundle must leave no additional engine objects alive.
    EXPECT_EQ(LiveObjectCount(), objects);

    // A repeated scan returns early, which is why the start of a scan is logged only once and C
    // stays unknown.
    lua.Manager().Loader().GetLuasFile();
    EXPECT_TRUE(log.Contains("GetLuasFile return"));
    EXPECT_EQ(log.Count("GetFiles Start"), 1);
    // Adding the file by hand makes it known. The prefix and the backslashes are dealt with on the
    // way, since dofile('Logic/C') now finds the loose copy.
    lua.Manager().Loader().AddLuaFileSet("_64Luas\\Logic\\C.lua");
    EXPECT_EQ(lua.Eval<std::string>("dofile('Logic/C')"), "late");

    EXPECT_THAT(lua.ErrorOf("require('Absent')"), HasSubstr("cannot open"));
    EXPECT_TRUE(log.Contains("ReadBytesFromAssetBundleFile 3:Assets/Lua/Luas/Absent.lua.bytes"));
    EXPECT_TRUE(log.Contains("ReadBytesFromAssetBundleFile 3:Assets/Lua/BaseLuas/Absent.lua.bytes"));
}

TEST_F(LuaLoaderTest, TheBundlesCompiledScriptRunsUnderItsNameWhileALooseFileRunsOnlyAsSource) {
    // Compiled code is accepted from the bundle but refused in a loose file, even though the scan
    // found it.
    Files::Write(Define::DownLoadPath() + "Luas/Logic/E.lua", LuaState::Compile("return 'smuggled'", "E.lua"));
    const test::LuaHost lua;
    // The code was compiled as "D.lua", but the error names the path it was loaded by. ReadFile,
    // in contrast, gives the source.
    EXPECT_THAT(lua.ErrorOf("require('Logic.D')()"), HasSubstr("Logic/D.lua:1: boom"));
    EXPECT_EQ(lua.Manager().Loader().ReadFile("Logic/D"), "return 'packaged'");
    EXPECT_THAT(lua.ErrorOf("require('Logic.E')"), HasSubstr("Logic/E.lua is compiled code"));
}

// An update sends sources alone, which land as loose files: the bundle's compiled copy is then out of date.
TEST_F(LuaLoaderTest, AnUpdatedSourceRunsInPlaceOfTheBundlesCompiledCopy) {
    Files::Write(Define::DownLoadPath() + "Luas/Logic/D.lua", "return function() return 'updated' end");
    const test::LuaHost lua;
    EXPECT_EQ(lua.Eval<std::string>("require('Logic.D')()"), "updated");
}

TEST_F(LuaLoaderTest, ExistenceLooksAtTheDiskAndTheBundle) {
    test::LuaHost lua;
    // The file Late is written after the new host has started and is still found, so the check
    // looks at the disk and not at the scanned set.
    lua.Replace();
    Files::Write(Define::DownLoadPath() + "Luas/Late.lua", "");
    // A name without an extension is taken as a .lua file, hence "cfg" is absent although cfg.json
    // exists. "Base" lies in the other script folder, which is not looked at here.
    const std::pair<const char*, bool> kCases[] = {
        {"Logic/A", true},  {"./Logic/A.lua", true}, {"Late", true}, {"cfg.json", true},
        {"/nowhere", true}, {"Base", false},         {"cfg", false}, {"", false},
    };
    for (const auto& [name, exists] : kCases) {
        EXPECT_EQ(lua.Eval<bool>(fmt::format("IsExistLuaFile('{}')", name)), exists) << name;
    }
    for (const char* arguments : {"", "nil", "{}", "nil, 'Late'"}) {
        // The kind is checked too, because the answer has to be a real boolean and not nil. In the
        // last case only the first argument counts.
        EXPECT_EQ(lua.Run(fmt::format("return IsExistLuaFile({})", arguments)).Kind(), LuaKind::Boolean) << arguments;
        EXPECT_FALSE(lua.Eval<bool>(fmt::format("IsExistLuaFile({})", arguments))) << arguments;
    }
}

TEST(LuaDebugModeTest, OnWindowsScriptsComeFromTheNamedFolder) {
    const test::FreshScene fresh;
    const test::TestApplication application(RuntimePlatform::WindowsPlayer);
    const test::TempFolder sources;
    sources.Write("Luas/Logic/A.lua", "return 'source'");
    // The folder's name has to be in place before the host starts, which is when it is read. The
    // manager adds the closing slash.
    application.WriteStreamingAsset("pcdebug.txt", sources.Path());

    const test::LuaHost lua;
    EXPECT_EQ(lua.Manager().PCDebugPath, sources.Path() + "/");
    EXPECT_EQ(lua.Eval<std::string>("require('Logic.A')"), "source");
}

TEST_F(LuaLoaderTest, ListedModulesAreRequiredWithinTheBudgetAndPastAFailure) {
    const test::LuaHost lua;
    // Spins for 0.06 seconds of processor time to use up the frame's budget, so that the next
    // module waits for the next frame.
    lua.AddScript("Slow.lua", "Note('slow') local start = os.clock() repeat until os.clock() > start + 0.06");
    lua.AddScript("Bad.lua", "Note('bad') error('broken')");
    lua.AddScript("Last.lua", "Note('last')");
    GameObject::Create()->AddComponent<LuaAllFileLoader>()->m_maxMinSec = 50;

    const test::LogCapture errors;
    // Without the list the frame only reports an error; the loader tries again and picks the list
    // up once it is written. The mixed line endings must not end up in the module names.
    FrameLoop::RunFrame(0.02);
    EXPECT_TRUE(errors.Contains("AllLua.txt"));
    application.persistent.Write("AllLua.txt", "Slow\r\nBad\nLast\n");
    for (const char* call : {"slow()", "bad()", "last()"}) {
        FrameLoop::RunFrame(0.02);
        EXPECT_THAT(lua.TakeCalls(), ElementsAre(call));
    }
    FrameLoop::RunFrame(0.02);
    EXPECT_EQ(log.Count("AllAssetNames "), 3);
    EXPECT_TRUE(log.Contains("Load finish 0 passtime:"));
}

TEST_F(LuaLoaderTest, TheReloadBridgeInjectsAndCalls) {
    LuaReloadInternal bridge;
    EXPECT_FALSE(bridge.IsLuaStarted());
    const test::LuaHost lua;
    EXPECT_TRUE(bridge.IsLuaStarted());
    // The reload script does not exist yet, so injecting it throws; it succeeds below once the
    // file is written.
    EXPECT_THROW(bridge.Inject(), Error);

    Files::Write(Application::DataPath() + "/Luas/Common/reload.lua",
                 "Reload = {run = function(folder, files, version) Note('run', folder, files[2], version) end}");
    bridge.Inject();
    // Lua counts from 1, so files[2] is "b". Calling a function that does not exist is logged and
    // does not throw.
    bridge.ToReload("Reload", "run", "Luas", {"a", "b"}, "5.1");
    bridge.ToReload("Reload", "absent", "Luas", {}, "5.1");
    EXPECT_THAT(lua.TakeCalls(), ElementsAre("run(Luas, b, 5.1)"));
    EXPECT_EQ(log.Count("IInternal.ToReload return null   "), 1);
}

}  // namespace
