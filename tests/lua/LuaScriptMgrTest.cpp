/*
 * Runs a started Lua host and checks both directions of the bridge: C++ calls script functions by
 * table and name, and scripts call bound C++ types. The shared fixture owns one LuaHost, which
 * starts before the log capture exists, so a case that looks at start messages has to start a host
 * again. Several cases change state outside the host, such as the shutdown flag or the Lua search
 * path, and put it back themselves. The last group ties Lua functions to scene objects and moves
 * time by hand to see when they are released.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "core/GameState.h"
#include "engine/base/Files.h"
#include "engine/device/Screen.h"
#include "engine/scene/FrameLoop.h"
#include "engine/sound/AudioSource.h"
#include "lua/GlobalLua.h"
#include "lua/LuaBehaviour.h"
#include "lua/LuaEvnv.h"
#include "lua/LuaRefUpdater.h"
#include "lua/LuaStringBuffer.h"
#include "lua/ManagerLuaHelper.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/canvas/support/Gestures.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/lua/support/LuaHost.h"
#include "tests/support/Folders.h"

namespace {

using namespace BraskClient;
using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

/// Stands in for the class of a folder that these tests do not link.
class LuaScriptMgrTest : public test::FreshSceneTest {
protected:
    test::LuaHost lua{"BraskManager = {}"};
    test::GameLog log;
};

TEST_F(LuaScriptMgrTest, OpensTheModulesAndGlobals) {
    // The host member starts before the log member is constructed, so a second start is needed for
    // its messages to be captured.
    lua.Replace();
    lua.Run(R"(
        assert(struct.pack and lpeg.match and package.loaded.cjson and package.loaded["cjson.safe"])
        assert(package.preload["socket.core"] and not package.loaded["socket.core"] and require("mime.core"))
        assert(ProtoPath:find("/AllResources/Luas/Protocol/$")))");
    // One array entry and one named key, so that the clearing is checked for both kinds.
    const auto table = lua.Eval<LuaTable>("{1, a = 2}");
    lua.Manager().TableClear().Call(table);
    EXPECT_TRUE(table.Pairs().empty());
    EXPECT_TRUE(log.Contains("luaopen_emmy_core error:module 'emmy_core' not found"));
    EXPECT_TRUE(log.Contains("LuaScriptMgr started "));
}

// Does not use the fixture, because its host would have started before the search path is changed.
TEST(LuaScriptMgrDebugger, OneThatIsInstalledButCannotOpenIsAnErrorAndTheStartGoesOn) {
    const test::FreshScene fresh;
    const test::TempFolder folder;
    folder.Write("emmy_core.so", "not a library");
    const char* const saved = std::getenv("LUA_CPATH");
    // Copied, because the setenv below may invalidate the text that getenv points to.
    const std::string kept = saved ? saved : "";
    // Lua puts the module name in place of the question mark, so emmy_core resolves to the broken
    // file above. The path is read while a state opens its package library, so it must be set
    // before the host is built.
    setenv("LUA_CPATH", (folder / "?.so").c_str(), 1);
    test::GameLog log;
    {
        const test::LuaHost lua{"BraskManager = {}"};
        lua.Run("assert(BraskManager)");
    }
    // A variable that was unset is removed again and not left behind as an empty one.
    saved ? setenv("LUA_CPATH", kept.c_str(), 1) : unsetenv("LUA_CPATH");
    EXPECT_TRUE(log.Contains("luaopen_emmy_core error:"));
    EXPECT_TRUE(log.Contains("LuaScriptMgr started "));
}

TEST_F(LuaScriptMgrTest, CallsByNameAndSkipsWhatIsMissing) {
    lua.Record({"BraskManager.start", "global"});
    lua.Run("BraskManager.count = 3; function BraskManager.fail() error('broken') end");
    const LuaScriptMgr& host = lua.Manager();
    // The nullptr in the middle arrives as nil and still counts as an argument, so all four values
    // are noted.
    host.CallLuaFunction("BraskManager", "start", std::vector<Value>{1, "a", nullptr, true});
    // An empty table name looks the function up among the globals.
    host.CallLuaFunction("", "global", GameObject::Create("Hero"));
    // A function missing from an existing table is skipped silently, as the empty log below
    // confirms; a missing table is logged instead.
    host.CallLuaFunction("BraskManager", "absent");
    EXPECT_THAT(lua.TakeCalls(), ElementsAre("BraskManager.start(1, a, nil, true)", "global(Hero)"));
    EXPECT_EQ(log.Text(), "");

    host.CallLuaFunction("Absent", "start");
    EXPECT_EQ(log.Count("not find table Name Absent"), 1);
    // The field exists but holds the number 3, so calling it raises an error, as does a function
    // that fails by itself.
    EXPECT_THROW(host.CallLuaFunction("BraskManager", "count"), LuaError);
    EXPECT_THROW(host.CallLuaFunction("BraskManager", "fail"), LuaError);
}

TEST_F(LuaScriptMgrTest, FindsNothingDuringShutdownOrOnceDestroyed) {
    // The flag is static and outlives this test, so it is reset before anything else is looked up.
    GameState::IsDestroy = true;
    EXPECT_FALSE(lua.Manager().GetFunction("table", "clear"));
    GameState::IsDestroy = false;

    // Taken while the state is open, to show that a handle held by C++ turns false once the state
    // is destroyed.
    const LuaFunction kept = lua.Manager().GetFunction("print");
    lua.Manager().Destroy();
    // A second Destroy has no effect: the message is counted once below.
    lua.Manager().Destroy();
    EXPECT_FALSE(kept);
    EXPECT_EQ(LuaScriptMgr::Instance(), nullptr);
    EXPECT_FALSE(lua.Manager().GetFunction("table", "clear"));
    EXPECT_EQ(LuaScriptMgr::GetLuaCalStack(), "");
    EXPECT_EQ(log.Count("LuaScriptMgr Destroy"), 1);
    EXPECT_FALSE(log.HasErrors());
}

TEST_F(LuaScriptMgrTest, ScriptsCanAskWhetherAComponentStillLives) {
    const auto speaker = GameObject::Create()->AddComponent<AudioSource>();
    lua.SetGlobal("speaker", speaker);
    lua.Run("assert(IsExistAudioSource(speaker) and IsExistAudioSource(1, speaker))");
    // No argument, nil, a number, a plain table and a component of another type all answer false
    // and raise no error.
    for (const char* arguments : {"", "nil", "3", "{}", "speaker.transform"}) {
        EXPECT_FALSE(lua.Eval<bool>(fmt::format("IsExistAudioSource({})", arguments))) << arguments;
    }
    DestroyImmediate(speaker);
    // The script still holds the destroyed component. Comparing with false demands a real boolean,
    // since nil would fail the assertion.
    lua.Run("assert(IsExistAudioSource(speaker) == false and IsExistImage(speaker) == false)");
}

TEST_F(LuaScriptMgrTest, ReportsMemoryInMegabytesAndKilobytes) {
    EXPECT_EQ(lua.Manager().LuaMemReport(), std::nullopt);
    // The part after the point is the remainder in kilobytes, not a decimal fraction: 3584 is 3 *
    // 1024 + 512 and gives 3.512M, while 1025 gives 1.1M without padding. A remainder of 0 is left
    // out together with its point.
    for (const auto& [kilobytes, text] : {std::pair(3584, "3.512M"), {1025, "1.1M"}, {300, "0.300M"}, {0, "0M"}}) {
        lua.Run(fmt::format("function mem_report() return {} end", kilobytes));
        EXPECT_EQ(lua.Manager().LuaMemReport(), text);
    }
}

TEST_F(LuaScriptMgrTest, AStringBufferTakesEveryByteOrNil) {
    LuaStringBuffer received;
    lua.SetGlobal("Send", Action<LuaStringBuffer>([&](const LuaStringBuffer& body) { received = body; }));
    lua.Run("Send('a\\0b')");
    // The length is given because a string built from the literal alone would end at the zero
    // byte.
    EXPECT_EQ(received.m_buffer, std::string("a\0b", 3));
    lua.Run("Send(nil)");
    EXPECT_FALSE(received);
    // Numbers are refused here, although Lua's own string functions would convert them.
    EXPECT_THAT(lua.ErrorOf("Send(12)"), HasSubstr("string expected, got number"));
}

TEST_F(LuaScriptMgrTest, ScriptsCanCloseTheLogo) {
    // No handler has been set by this test yet, and the call must still succeed.
    lua.Run("BraskClient.ManagerLuaHelper.CloseLogoUI()");
    int closed = 0;
    ManagerLuaHelper::CloseLogoHandler = [&] { ++closed; };
    lua.Run("BraskClient.ManagerLuaHelper.CloseLogoUI()");
    EXPECT_EQ(closed, 1);
}

TEST_F(LuaScriptMgrTest, NotchQueriesHaveDefaultsAndFollowTheHost) {
    const auto holder = GameObject::Create()->AddComponent<GlobalLua>();
    // The second component is reported by its object's name, and neither its arrival nor its
    // destruction displaces the first as Instance.
    DestroyImmediate(GameObject::Create("Second")->AddComponent<GlobalLua>());
    EXPECT_TRUE(log.Contains("GlobalLua被多次挂载:Second"));
    EXPECT_EQ(GlobalLua::Instance, holder);

    EXPECT_FALSE(holder->IsIphoneX("X"));
    EXPECT_EQ(holder->GetIphoneXOffset("X"), 90);
    EXPECT_EQ(holder->GetAndroidOffset("X"), 0);
    // Each round replaces the host, so the second answer, 40 + 3 = 43, can only come from the new
    // state and not from a function kept from the closed one.
    for (const int offset : {30, 40}) {
        lua.Replace();
        lua.Run(fmt::format("function BraskManager.getAndroidOffset(model) return {} + #model end", offset));
        EXPECT_EQ(holder->GetAndroidOffset("abc"), offset + 3);
    }
}

TEST_F(LuaScriptMgrTest, TheExampleEnvironmentHasAStateOfItsOwn) {
    Files::Write(Application::DataPath() + "/LuaBehaviour/Example/LuaBehaviours/MainTest.lua", R"(
        function createLuaBehaviour() return {example = true} end
        function LoadTestPrefab(name) loaded = name end)");
    const auto environment = GameObject::Create()->AddComponent<LuaEvnv>();
    environment->m_loadPrefab = "Panel";
    test::Tap(Vector2(20, Screen::Height() - 20));
    EXPECT_EQ(LuaEvnv::LuaInstance->Find("loaded").ToString(), "Panel");

    const auto behaviour = GameObject::Create()->AddComponent<LuaBehaviour>();
    // The example's creator ignores the class name and returns a table with the example field. The
    // host's own creator would find no global called Any, so the field shows which state served
    // the behaviour.
    behaviour->SetLuaClassName("Any");
    EXPECT_TRUE(behaviour->LuaObject().Get<bool>("example"));
    DestroyImmediate(environment);
    EXPECT_FALSE(LuaEvnv::LuaInstance->IsOpen());
    EXPECT_TRUE(lua.Lua().IsOpen());
}

// Ties functions to an owner through the LuaRefUpdater component that LuaHost puts on its root
// object.
class LuaRefUpdaterTest : public test::FreshSceneTest {
protected:
    // Looks the global up anew, which lets a test go on after an earlier handle was released.
    LuaFunction Callback() { return lua.Lua().GetFunction("callback"); }

    test::LuaHost lua{"function callback() end"};
    Handle<GameObject> owner = GameObject::Create();
};

TEST_F(LuaRefUpdaterTest, ReleasesAtTheSweepAfterTheObjectHasDied) {
    const LuaFunction first = Callback();
    const LuaFunction second = Callback();
    // The first function is tied twice, and the repeated tie must not disturb its release.
    for (const LuaFunction& tied : {first, first, second}) {
        LuaRefUpdater::AddToObj(tied, owner);
    }
    const auto runSeconds = [](int seconds) {
        // Four frames of 0.25 make one second, and 0.25 is exact in binary, so no rounding shifts
        // the sweep.
        for (int frame = 0; frame < 4 * seconds; ++frame) {
            FrameLoop::RunFrame(0.25);
        }
    };
    runSeconds(6);
    DestroyImmediate(owner);
    runSeconds(3);
    // Nine seconds have run and the owner is dead, yet the function lives: death alone does not
    // release it. The sweep falls before second eleven.
    EXPECT_TRUE(first);
    runSeconds(2);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
}

TEST_F(LuaRefUpdaterTest, ReleasesAtOnceWhenToldAndOnlyWhatIsTied) {
    LuaFunction callback = Callback();
    // Removing a function that was not tied to this owner leaves it alive.
    LuaRefUpdater::Remove(owner, callback);
    EXPECT_TRUE(callback);
    LuaRefUpdater::AddToObj(callback, owner);
    LuaRefUpdater::Remove(owner, callback);
    EXPECT_FALSE(callback);

    LuaRefUpdater::AddToObj(callback = Callback(), owner);
    LuaRefUpdater::OnObjDestroy(owner);
    EXPECT_FALSE(callback);

    // With no owner to wait for, the function is released at once.
    LuaRefUpdater::AddToObj(callback = Callback(), nullptr);
    EXPECT_FALSE(callback);

    // Without the updater the same call leaves the function alone.
    DestroyImmediate(LuaRefUpdater::SInstance);
    LuaRefUpdater::AddToObj(callback = Callback(), nullptr);
    EXPECT_TRUE(callback);
}

}  // namespace
