/*
 * Tests the way from first start to running game: cleaning up old downloads, reading the packaged
 * settings, asking for the start scene, and the game manager's dealings with the platform and the
 * scripts. A typical test builds a fresh scene and a test application, prepares files or script
 * functions, adds the components to a new object and then runs frames or sends messages. Results
 * are read from static state, the user data folder, the game log and Lua. Because static values
 * outlive a table row, they are reset before each row that depends on them.
 */
#include <gmock/gmock.h>

#include <unistd.h>

#include <algorithm>

#include "boot/GameManager.h"
#include "boot/log/UniOutLog.h"
#include "boot/startup/AwakeScene.h"
#include "boot/startup/FirstRunCleanUp.h"
#include "core/Define.h"
#include "core/GameState.h"
#include "core/startup/GameEvent.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "engine/device/Application.h"
#include "engine/device/Host.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/TextureStreaming.h"
#include "engine/scene/FrameLoop.h"
#include "platform/media/ScreenShot.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/device/support/TestApplication.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/web/support/RealTime.h"
#include "tests/lua/support/LuaHost.h"
#include "tests/support/LogCapture.h"
#include "update/UpdateManager.h"
#include "update/files/Md5ABData.h"

namespace {

using namespace BraskClient;
using namespace engine;

// What earlier installations of the "st" package left. The short md5s are the first and last four hexadecimal digits
// of the md5 of "kept", "hit" and "intro", worked out by another program.
constexpr const char* kRecord =
    "kept.ab=4d8bbe02\n"
    "changed.ab=00000000\n"
    "sfx/hit.bank=f093f00b\n"
    "sfx/old.bank=f093f00b\n"
    "StreamingAssets/intro.mp4=0b4b01fb\n";

// Path and content of each file before the clean-up. The record names sound banks without their
// "Audio" folder, but keeps "StreamingAssets" in the path. Shaders/kept.ab has recorded content,
// yet no record under its own path, so it goes. old.bank is recorded with the md5 of "hit" and
// therefore does not match its content. "Config.txt" differs from "config.txt" only in case and
// must stay, so the file system has to tell the two apart.
const std::pair<const char*, const char*> kEntries[] = {
    {"brask/st/AllResources/kept.ab", "kept"},
    {"brask/st/AllResources/changed.ab", "changed"},
    {"brask/st/AllResources/unrecorded.ab", "kept"},
    {"brask/st/AllResources/Audio/sfx/hit.bank", "hit"},
    {"brask/st/AllResources/Audio/sfx/old.bank", "old"},
    {"brask/st/AllResources/StreamingAssets/intro.mp4", "intro"},
    {"brask/st/AllResources/Shaders/kept.ab", "kept"},
    {"brask/st/ResVersion.txt", "st"},
    {"brask/s0/AllResources/kept.ab", "kept"},
    {"config.txt", "1"},
    {"local.conf", "10016=Updating"},
    {"ProfilerMode.txt", "1|0"},
    {"Config.txt", "other case"},
    {"mine.txt", "not the client's"},
};

// Sorted, because a listing has no order to rely on. The comparison is by bytes, which puts
// "Config.txt" before "brask" and "Audio" before "kept.ab"; expected lists must be written in that
// order.
std::vector<std::string> Survivors() {
    std::vector<std::string> files = Files::ListFiles(Define::UserDataPath(), Files::Depth::All);
    // The log is the test's own.
    std::erase(files, "TRLog.txt");
    std::ranges::sort(files);
    return files;
}

TEST(FirstRunCleanUp, KeepsOnlyDownloadsThatMatchTheRecordOfTheSameVersionType) {
    const test::FreshScene fresh;
    const struct {
        bool isSameVersionType;
        std::vector<std::string> survivors;
    } cases[] = {
        {false, {"Config.txt", "mine.txt"}},
        {true,
         {"Config.txt", "brask/s0/AllResources/kept.ab", "brask/st/AllResources/Audio/sfx/hit.bank",
          "brask/st/AllResources/StreamingAssets/intro.mp4", "brask/st/AllResources/kept.ab", "mine.txt"}},
    };
    for (const auto& row : cases) {
        const test::TestApplication application;
        const test::GameLog log;
        GameState::CurVersionType = "st";
        // The record is static, so it is emptied before this row's lines are loaded.
        Md5ABData::ClearAll();
        Md5ABData::OnLoad(Text::SplitLines(kRecord));
        // The files are written again for each row, since the clean-up of the row before has
        // deleted some of them.
        for (const auto& [name, content] : kEntries) {
            Files::Write(Define::InUserData(name), content);
        }

        const RoutineHandle cleanUp = StartDetachedRoutine(FirstRunCleanUp::MobileDeleteFile(row.isSameVersionType));
        // The limit of ten frames turns a routine that never ends into a failed check instead of
        // an endless loop.
        for (int frame = 0; frame < 10 && cleanUp.IsRunning(); ++frame) {
            FrameLoop::RunFrame(0.02);
        }
        EXPECT_FALSE(cleanUp.IsRunning());
        EXPECT_EQ(Survivors(), row.survivors) << "same version type: " << row.isSameVersionType;
        // The text says that deleting a file failed, so a count of zero means no such failure was
        // logged.
        EXPECT_EQ(log.Count("删除文件失败"), 0);
    }
}

TEST(GameManager, OnlyAPositiveWholeSecondFieldOfTheProfilerModeTurnsTheLogsOff) {
    const test::FreshScene fresh;
    // Fields are separated by "|", and only the second one counts here. In "0| 7 |0" the spaces
    // around 7 and the third field do no harm. A lone "1" has no second field, and "2.5" is a
    // number but not a whole one.
    const struct {
        const char* text;
        bool turnsLogsOff;
    } cases[] = {
        {"1|2", true}, {"0| 7 |0", true}, {"1|0", false},   {"1|-3", false},
        {"1", false},  {"1|x", false},    {"1|2.5", false},
    };
    for (const auto& row : cases) {
        const test::TestApplication application;
        const Handle<GameObject> root = GameObject::Create("BraskManager");
        root->AddComponent<UpdateManager>();
        const Handle<GameManager> manager = root->AddComponent<GameManager>();
        // The flag is static and a row before may have cleared it, so each row starts with the
        // logs on.
        UniOutLog::IsNeedShow = true;
        manager->SaveDebugInfo(row.text, false);
        EXPECT_EQ(!UniOutLog::IsNeedShow, row.turnsLogsOff) << row.text;
        // The text is saved as given, even when its second field is of no use.
        EXPECT_EQ(Files::TryRead(Define::InUserData("ProfilerMode.txt")), row.text);
        // Removes the manager while this row's application still exists, and before the next row
        // creates an object of the same name.
        DestroyImmediate(root);
    }
}

TEST(GameManager, CopiesThePackagedProfilerModeAsTheRequestOrTheFileBringsIt) {
    const test::FreshScene fresh;
    const struct {
        RuntimePlatform platform;
        const char* file;
        std::optional<std::string> copy;
        bool notFound;
    } cases[] = {
        {RuntimePlatform::Android, "1|2", "1|2", false},
        // A failed request is done as well: its empty text is copied, and the next start reads the package again.
        {RuntimePlatform::Android, nullptr, "", false},
        {RuntimePlatform::IPhonePlayer, "1|2", "1|2", false},
        {RuntimePlatform::IPhonePlayer, nullptr, std::nullopt, true},
    };
    for (const auto& row : cases) {
        const test::TestApplication application(row.platform);
        if (row.file) {
            application.WriteStreamingAsset("ProfilerMode.txt", row.file);
        }
        const test::GameLog log;
        const Handle<GameObject> root = GameObject::Create("BraskManager");
        root->AddComponent<UpdateManager>();
        const Handle<GameManager> manager = root->AddComponent<GameManager>();
        UniOutLog::IsNeedShow = true;
        const RoutineHandle reading = StartDetachedRoutine(manager->GetProfilerMode());
        test::RunRealFramesUntil([&] { return !reading.IsRunning(); });
        const char* label = row.file ? row.file : "no file";
        // An empty optional stands for no file and an empty string for a file without content, so
        // the two rows without a packaged file have different results.
        EXPECT_EQ(Files::TryRead(Define::InUserData("ProfilerMode.txt")), row.copy) << label;
        // Both packaged texts are "1|2", whose second field turns the logs off. The flag therefore
        // stays on exactly in the rows without a file.
        EXPECT_EQ(UniOutLog::IsNeedShow, !row.file) << label;
        EXPECT_EQ(log.Contains(Concat("not find ProfilerMode ", Define::AppContentPath(), "ProfilerMode.txt")),
                  row.notFound)
            << label;
        DestroyImmediate(root);
    }
}

TEST(GameManager, TakesThePackagedVersionTypeOrTheDefaultWhenThePackageHasNone) {
    const test::FreshScene fresh;
    const struct {
        RuntimePlatform platform;
        const char* file;
        const char* versionType;
        const char* error;
    } cases[] = {
        {RuntimePlatform::Android, "s0", "s0", ""},
        // A request that finished with an error is done, and brings the request's own text.
        {RuntimePlatform::Android, nullptr, "", ""},
        {RuntimePlatform::IPhonePlayer, "sn", "sn", ""},
        {RuntimePlatform::IPhonePlayer, nullptr, "st", "not find file "},
    };
    for (const auto& row : cases) {
        const test::TestApplication application(row.platform);
        if (row.file) {
            application.WriteStreamingAsset("VersionType.txt", row.file);
        }
        // Cleared so that the type read in the row before cannot pass for this row's result.
        GameState::CurVersionType.clear();
        const test::GameLog log;
        const Handle<GameObject> root = GameObject::Create("BraskManager");
        root->AddComponent<UpdateManager>();
        const Handle<GameManager> manager = root->AddComponent<GameManager>();
        const RoutineHandle reading = StartDetachedRoutine(manager->GetPackageVersionType());
        // On Android the file comes by a request, which finishes on a thread of its own.
        test::RunRealFramesUntil([&] { return !reading.IsRunning(); });
        EXPECT_EQ(GameState::CurVersionType, row.versionType) << (row.file ? row.file : "no file");
        // Both messages are looked for in every row: the one the row names must be there and the
        // other must not. An empty expected error equals neither, so those rows demand that both
        // are absent.
        for (const char* error : {"not find CurVersionType ", "not find file "}) {
            const std::string line = Concat(error, Define::AppContentPath(), "VersionType.txt");
            EXPECT_EQ(log.Contains(line), row.error == std::string_view(error)) << line;
        }
        DestroyImmediate(root);
    }
}

TEST(AwakeScene, AsksForTheStartSceneOnceByWhicheverPathComesFirst) {
    const test::FreshScene fresh;
    // Forty frames of 0.1 seconds make 4 seconds of game time, in which the ordinary path asks for
    // the scene. At 20 seconds a frame, time leaps so far that the fallback gets there first.
    const struct {
        double frameSeconds;
        bool byFallback;
    } cases[] = {{0.1, false}, {20, true}};
    for (const auto& row : cases) {
        const test::TestApplication application(RuntimePlatform::IPhonePlayer);
        application.WriteStreamingAsset("VersionType.txt", "st\n");
        GameState::CurVersionType.clear();
        const test::GameLog log;
        const test::LogCapture engineLog;
        const Handle<GameObject> logo = GameObject::Create("AwakeManager");
        logo->AddComponent<AwakeScene>();
        for (int frame = 0; frame < 40; ++frame) {
            FrameLoop::RunFrame(row.frameSeconds);
        }
        // No scene called "Start" can be loaded in the test, so each request leaves this complaint
        // in the engine's log. A count of one proves that the path which comes second does not ask
        // again.
        EXPECT_EQ(engineLog.Count("The scene \"Start\" cannot be loaded"), 1) << row.frameSeconds;
        // This line is written by the fallback only, which tells the two paths apart.
        EXPECT_EQ(log.Contains("----AutoTurn-------"), row.byFallback) << row.frameSeconds;
        // The text as it stands, line end and all.
        EXPECT_EQ(GameState::CurVersionType, "st\n");
        EXPECT_EQ(GameEvent::GameLog["reserved_29"], "st\n");
        DestroyImmediate(logo);
    }
}

TEST(AwakeScene, WindowHelpersReachOnlyTheOwnWindowAndTheEmbeddedEditionIsExact) {
    const test::FreshScene fresh;
    const test::TestApplication application;
    const test::LuaHost lua;
    // Handle 1 is the own window and 7 is a foreign one. GetParent and the two GetWindowLong calls
    // fail even for the own window; the others are tried with the foreign one.
    for (const char* call : {"GetParent(1)", "GetWindowLong(1, -16)", "GetWindowLongPtr(1, -16)", "IsWindow(7)",
                             "ShowWindow(7, 3)", "SetWindowTextW(7, 'Brask')", "GetWindowThreadProcessId(7, 0)"}) {
        // The part before the bracket is the function's name, which the error must mention:
        // "IsWindow(7)" gives "IsWindow".
        const std::string_view name(call, std::string_view(call).find('('));
        EXPECT_THAT(lua.ErrorOf(std::string("AwakeScene.") + call), testing::HasSubstr(std::string(name))) << call;
    }
    // The process comes back as the out parameter, after the thread.
    EXPECT_EQ(lua.Eval<int>("select(2, AwakeScene.GetWindowThreadProcessId(1, 0))"), getpid());
    // The search goes on past a window of another process, and stops at the own one, which it keeps.
    lua.SetGlobal("pid", static_cast<int>(getpid()));
    EXPECT_TRUE(lua.Eval<bool>("AwakeScene.EnumWindCallback(1, pid + 1)"));
    EXPECT_EQ(lua.Eval<int>("AwakeScene.myWindowHandle"), 0);
    EXPECT_FALSE(lua.Eval<bool>("AwakeScene.EnumWindCallback(1, pid)"));
    EXPECT_EQ(lua.Eval<int>("AwakeScene.myWindowHandle"), 1);
    // The text must match exactly once a UTF-8 byte order mark is dropped from its front; a line
    // end or other capitals make it differ. The answer follows the file as it is rewritten between
    // calls, so it is read again each time.
    for (const auto& [text, isEmbedded] :
         {std::pair("sn_one", true), {"\xEF\xBB\xBFsn_one", true}, {"sn_one\n", false}, {"SN_ONE", false}}) {
        application.WriteStreamingAsset("VersionType.txt", text);
        EXPECT_EQ(lua.Eval<bool>("AwakeScene.IsWindowEmbedded(7)"), isEmbedded) << text;
    }
}

}  // namespace

namespace {

TEST(GameManager, PassesThePlatformsMessagesToTheScripts) {
    const test::FreshScene fresh;
    const test::LuaHost lua;
    // Calls to these script functions are noted as text, such as "PhotoModel.saveResult(true)",
    // for the test to take out and compare.
    lua.Record({"PhotoModel.saveResult", "ZUVazaViv.KQLiveLogout", "NexoraManager.lebianReport",
                "DWPModel.onGetLebianProgress", "NexoraManager.openUrl", "LoginDataMgr.onGetNoticeType",
                "BraskManager.ApplicationPauseNotify"});
    // Must be defined before the manager is added, because the manager takes the brightness when
    // it is created.
    Host::DefineActivity().Define("GetBrightness", [] { return 0.25f; });
    const Handle<GameObject> root = GameObject::Create("BraskManager");
    root->AddComponent<UpdateManager>();
    root->AddComponent<GameManager>();
    // A null call means that none of the recorded functions may run: an empty report is dropped,
    // and "CallBack" reaches none of them. The word for a saved picture is matched letter by
    // letter, so "sucess" gives true and "success" gives false.
    const struct {
        const char* message;
        const char* text;
        const char* call;
    } cases[] = {
        {"OnSaveImage", "sucess", "PhotoModel.saveResult(true)"},
        {"OnSaveImage", "success", "PhotoModel.saveResult(false)"},
        {"LebianReport", "", nullptr},
        {"LebianReport", "x", "NexoraManager.lebianReport(x)"},
        {"OnLebianProgress", "42", "DWPModel.onGetLebianProgress(42)"},
        {"KQLiveLogout", nullptr, "ZUVazaViv.KQLiveLogout()"},
        {"NoticeOpenUrl", "https://a", "NexoraManager.openUrl(https://a)"},
        {"NoticePopTips", "2", "LoginDataMgr.onGetNoticeType(2)"},
        {"CallBack", "{}", nullptr},
    };
    for (const auto& row : cases) {
        // A null text is sent as an empty Value, which is not the same as a Value that holds an
        // empty string.
        root->SendMessage(row.message, row.text ? Value(std::string(row.text)) : Value());
        const std::vector<std::string> calls = lua.TakeCalls();
        EXPECT_EQ(calls, row.call ? std::vector<std::string>{row.call} : std::vector<std::string>{})
            << row.message << " " << (row.text ? row.text : "");
    }
    // The loop has taken out the calls of every row, so only the two pause notices, in order, are
    // left to compare.
    Application::SetPaused(true);
    Application::SetPaused(false);
    EXPECT_THAT(lua.TakeCalls(), testing::ElementsAre("BraskManager.ApplicationPauseNotify(true)",
                                                      "BraskManager.ApplicationPauseNotify(false)"));
    // The brightness at creation, which the scripts restore later.
    for (const char* field : {"GameManager.CurBrightnessValue", "GameManager.LocalBrightnessValue"}) {
        EXPECT_FLOAT_EQ(lua.Eval<float>(std::string("BraskClient.") + field), 0.25f) << field;
    }
    DestroyImmediate(root);
}

TEST(GameManager, OpensAPictureThePlatformSendsAsAnOutsidePhoto) {
    const test::FreshScene fresh;
    const test::LuaHost lua;
    lua.Record({"PhotoModel.OpenPhotoShare"});
    const Handle<GameObject> root = GameObject::Create("BraskManager");
    root->AddComponent<UpdateManager>();
    root->AddComponent<GameManager>();
    const Handle<GameObject> photos = GameObject::Create("Photos");
    photos->AddComponent<ScreenShot>();
    // The manager is given its ScreenShot by a script, through the same property the game's
    // scripts can set.
    lua.Run(
        "BraskClient.GameManager.Instance.ScreenShot = "
        "Engine.GameObject.Find('Photos'):GetComponent(BraskClient.ScreenShot)");
    // One path leads to a file that exists but cannot be decoded as a picture, the other to no
    // file at all.
    const std::string notes = Define::InUserData("notes.txt");
    Files::Write(notes, "not a picture");
    const test::GameLog log;
    // An outside photo that is no picture, or is missing, is passed over in silence; the share of a screenshot would
    // fail on it.
    for (const std::string& path : {notes, Define::InUserData("missing.png")}) {
        root->SendMessage("OpenPhotoShare", Value(path));
    }
    EXPECT_FALSE(log.HasErrors()) << log.Text();
    EXPECT_THAT(lua.TakeCalls(), testing::IsEmpty());
    DestroyImmediate(photos);
    DestroyImmediate(root);
}

TEST(GameManager, TurnsTheEnginesTextureStreamingOnWithItsBudget) {
    const test::FreshScene fresh;
    const test::LuaHost lua;
    const Handle<GameObject> root = GameObject::Create("BraskManager");
    root->AddComponent<UpdateManager>();
    root->AddComponent<GameManager>();
    // Checked before the call, so that the switch below is known to be the work of
    // setTextureStreaming.
    EXPECT_FALSE(TextureStreaming::GetSettings().enabled);
    lua.Run("BraskClient.GameManager.Instance:setTextureStreaming()");
    const TextureStreaming::Settings& settings = TextureStreaming::GetSettings();
    EXPECT_TRUE(settings.enabled);
    // 128 * 1024 * 1024 is 134217728 bytes, which still fits an int.
    EXPECT_EQ(settings.budgetBytes, 128 * 1024 * 1024);
    EXPECT_EQ(settings.maxLevelReduction, 2);
    EXPECT_EQ(settings.maxFileRequests, 512);
    EXPECT_TRUE(settings.discardUnusedLevels);
    DestroyImmediate(root);
}

TEST(GameManager, KeepsTheFirstLoginTimeAndLooksForThePlotCameraUntilThereIsOne) {
    const test::FreshScene fresh;
    const test::LuaHost lua;
    const Handle<GameObject> root = GameObject::Create("BraskManager");
    root->AddComponent<UpdateManager>();
    root->AddComponent<GameManager>();
    lua.Run(R"lua(
        local manager = BraskClient.GameManager.Instance
        manager:SetReLoginTime(10)
        manager:SetLoginTime(12)
        manager:SetLoginTime(20)
    )lua");
    // The relogin time of 10 does not count as a login time, so 12 is the first one and the later
    // 20 is ignored.
    EXPECT_FLOAT_EQ(lua.Eval<float>("BraskClient.GameManager.Instance.m_loginTime"), 12);
    EXPECT_FALSE(lua.Eval<bool>("BraskClient.GameManager.Instance:IsSimulator()"));
    // Without a plot camera the search gives something that is not alive. The miss is not
    // remembered: the same call finds the camera once it has been created.
    EXPECT_FALSE(lua.Eval<bool>("Engine.IsAlive(BraskClient.GameManager.Instance:GetPlotCamera())"));

    const Handle<GameObject> program = GameObject::Create("Program");
    const Handle<GameObject> plot = GameObject::Create("CameraForPlot");
    plot->GetTransform()->SetParent(program->GetTransform());
    plot->AddComponent<Camera>();
    EXPECT_EQ(lua.Eval<std::string>("BraskClient.GameManager.Instance:GetPlotCamera().name"), "CameraForPlot");
    // Takes the camera's object with it, since that is its child.
    DestroyImmediate(program);
    DestroyImmediate(root);
}

}  // namespace

namespace {

// The probe runs in a state of its own, so that it can look on while the game manager's host comes and goes.
TEST(GameManager, ShowsTheScriptsItsLuaHostAsOneValueUntilTheHostIsGone) {
    const test::FreshScene fresh;
    // The platform matters for the end of the test, where starting the update has to take the host
    // down.
    const test::TestApplication application(RuntimePlatform::WindowsPlayer);
    // The probe keeps its Lua state through every change of host, so values it stored earlier can
    // be compared with what the manager shows later.
    const test::LuaHost probe;
    // Each host's own state keeps it too, until the state is freed.
    probe.AddScript("Logic/BraskManager.lua", "Kept = BraskClient.GameManager.Instance.m_ScriptMgr");
    const Handle<GameObject> root = GameObject::Create("BraskManager");
    root->AddComponent<UpdateManager>();
    const Handle<GameManager> manager = root->AddComponent<GameManager>();
    probe.Run("manager = BraskClient.GameManager.Instance");
    EXPECT_TRUE(probe.Eval<bool>("manager.m_ScriptMgr == nil"));

    manager->UseBraskManager();
    probe.Run("first = manager.m_ScriptMgr");
    // rawequal compares identity without calling metamethods, so two reads must give the very same
    // value and not merely two that claim to be equal.
    EXPECT_TRUE(probe.Eval<bool>("first ~= nil and rawequal(first, manager.m_ScriptMgr)"));
    EXPECT_THAT(probe.Eval<std::string>("tostring(first)"), testing::HasSubstr("BraskClient.LuaScriptMgr"));
    // The same check from inside the host's own state: what its script kept during the start is
    // still what the manager returns now.
    EXPECT_TRUE(LuaScriptMgr::Instance()
                    ->lua()
                    ->DoString("return rawequal(Kept, BraskClient.GameManager.Instance.m_ScriptMgr)")
                    .As<bool>());
    // Writing back what was read changes nothing; anything else would replace the host.
    probe.Run("manager.m_ScriptMgr = manager.m_ScriptMgr");
    EXPECT_THAT(probe.ErrorOf("manager.m_ScriptMgr = nil"), testing::HasSubstr("cannot be set by a script"));
    EXPECT_TRUE(probe.Eval<bool>("rawequal(first, manager.m_ScriptMgr)"));

    // A second call replaces the host. The field then shows a new value, and the one held in
    // "first" belongs to a host that is gone.
    manager->UseBraskManager();
    EXPECT_TRUE(probe.Eval<bool>("manager.m_ScriptMgr ~= nil and not rawequal(first, manager.m_ScriptMgr)"));
    // Even a value of the right type is refused when it is not the current host.
    EXPECT_THAT(probe.ErrorOf("manager.m_ScriptMgr = first"), testing::HasSubstr("cannot be set by a script"));

    // On Windows the update takes the host down. The update itself finds no package here, and says so.
    const test::LogCapture updateLog;
    manager->StartUpdateGame();
    EXPECT_EQ(LuaScriptMgr::Instance(), nullptr);
    EXPECT_TRUE(probe.Eval<bool>("manager.m_ScriptMgr == nil"));
    // The field is nil by now, so writing nil is writing back what was read; the same line was an
    // error while a host existed.
    probe.Run("manager.m_ScriptMgr = nil");
    // What the probe kept of the old hosts is still a value that it can use once their states are freed.
    LuaState::FreeClosedStates();
    EXPECT_THAT(probe.Eval<std::string>("tostring(first)"), testing::HasSubstr("BraskClient.LuaScriptMgr"));
    EXPECT_TRUE(probe.Eval<bool>("first == first and first ~= manager.m_ScriptMgr"));
    DestroyImmediate(root);
}

}  // namespace
