/*
 * Checks small services of the client by what a player, a script or the log gets to see: clock
 * texts, name checks, zip files, lunisolar dates, tweens and the relay of log entries to Lua. Each
 * test begins with a FreshScene. Tests of time move it with FrameLoop::RunFrame, which takes the
 * seconds of the frame, so delays need no waiting. In the script tests Note and Record collect
 * calls, and TakeCalls hands over those since it was last asked. Static switches and pointers
 * outlive a scene, so a test that changes one has to put it back.
 */
#include <gmock/gmock.h>

#include <functional>

#include "boot/GameManager.h"
#include "boot/log/ClientLog.h"
#include "boot/status/Timer.h"
#include "boot/util/BKUtil.h"
#include "boot/util/ChineseDateTime.h"
#include "camera/input/PlayerController.h"
#include "core/Debugger.h"
#include "core/GameState.h"
#include "core/LocalSave.h"
#include "core/Storage.h"
#include "engine/base/Error.h"
#include "engine/base/WorkerPool.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/scene/FrameLoop.h"
#include "engine/tween/Tweens.h"
#include "net/NetSwitches.h"
#include "net/SceneServerTimesManager.h"
#include "platform/ReportEvent.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/lua/support/LuaHost.h"
#include "tests/support/Folders.h"
#include "tests/support/LogCapture.h"
#include "ui/widgets/MatchRecord.h"
#include "update/UpdateManager.h"

namespace {

using namespace BraskClient;
using namespace engine;

TEST(Timer, FormatRoundsTheSecondsAndCarriesThemOn) {
    const test::FreshScene fresh;
    // A half goes to the even neighbour: 62.5 becomes 62 and 63.5 becomes 64. Parts larger than
    // the type shows are dropped when minutes or seconds are split off, so 3725 s, which is 1 h 2
    // min 5 s, reads "02:05" in minutes and 75 s reads "15" in seconds. Times below zero show as
    // zero.
    const struct {
        double seconds;
        ShowType showType;
        std::string_view text;
    } cases[] = {
        {3725, ShowType::Hours, "01:02:05"},
        {3725, ShowType::Minutes, "02:05"},
        {75, ShowType::Seconds, "15"},
        {62.5, ShowType::Minutes, "01:02"},
        {63.5, ShowType::Minutes, "01:04"},
        {0, ShowType::Minutes, "00:00"},
        {-5, ShowType::Hours, "00:00:00"},
        {-5, ShowType::Seconds, "0"},
        // A rest that rounds up to a whole minute goes on into the minutes, and into the hours where they show.
        {119.6, ShowType::Minutes, "02:00"},
        {119.6, ShowType::Hours, "00:02:00"},
        {3599.6, ShowType::Minutes, "60:00"},
        {3599.6, ShowType::Hours, "01:00:00"},
        {59.6, ShowType::Seconds, "60"},
    };
    for (const auto& [seconds, showType, text] : cases) {
        EXPECT_EQ(Timer::Format(seconds, showType), text) << seconds << " as " << static_cast<int>(showType);
    }

    // The log is captured from here on, for a number that is no known type: the text comes back
    // empty and the number is named in the log.
    const test::GameLog log;
    EXPECT_EQ(Timer::Format(12, ShowType{4}), "");
    EXPECT_TRUE(log.Contains("The showtype not define4")) << log.Text();
}

TEST(BKUtil, UrlEncodeWritesEachCharactersUtf8Bytes) {
    const test::FreshScene fresh;
    // The space stays as it is while the tilde is encoded, which differs from common URL encoders.
    // The last emoji is a pair of 16-bit units and must come out as the four bytes of one
    // character; encoding each half by itself would give something else.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"a b~", "a b%7E"},
        {"Az09!()*-._", "Az09!()*-._"},
        {"\xC3\xA9", "%C3%A9"},                // U+00E9
        {"\xE4\xBD\xA0", "%E4%BD%A0"},         // U+4F60
        {"\xF0\x9F\x98\x80", "%F0%9F%98%80"},  // U+1F600, beyond the 16-bit units
        {"/?&=", "%2F%3F%26%3D"},
    };
    for (const auto& [text, encoded] : cases) {
        EXPECT_EQ(BKUtil::UrlEncode(text), encoded) << text;
    }
}

TEST(BKUtil, CatchMsgStartsFromThePlayersPreference) {
    const test::FreshScene fresh;
    const test::TestApplication application;
    // Of the stored numbers just 1 turns the switch on; 2 does not count as true.
    for (const auto& [stored, on] : {std::pair(1, true), {2, false}, {0, false}}) {
        BraskEngine::LocalSave::SetInt("BKUtil_CatchMsg", stored);
        BKUtil::LoadSwitches();
        EXPECT_EQ(Net::NetSwitches::CatchMsg, on) << stored;
    }
    // Without a stored preference the switch is off.
    BraskEngine::LocalSave::DeleteKey("BKUtil_CatchMsg");
    BKUtil::LoadSwitches();
    EXPECT_FALSE(Net::NetSwitches::CatchMsg);
}

TEST(BKUtil, ChecksNamesByLengthThenDigitsThenSymbols) {
    const test::FreshScene fresh;
    // The verdict is 0 for a good name, 20006 for too short, 20003 for too long, 20004 for digits
    // alone and 20005 for a symbol. "1234567" with a maximum of 6 breaks two rules and gets 20003,
    // since the length is looked at first. Length is not counted in UTF-8 bytes: the emoji has
    // four of them and would get past the minimum of 3.
    const struct {
        std::string_view text;
        int min, max, verdict;
    } cases[] = {
        {"12345", 2, 10, 20004},  {"ab_c", 2, 10, 20005},
        {"ab12", 2, 10, 0},       {"\u4f60\u597d\u4e16\u754c", 2, 10, 0},  // four CJK characters
        {"a", 2, 10, 20006},      {"abcdefghijk", 2, 10, 20003},
        {"1234567", 2, 6, 20003}, {"\U0001F600", 3, 10, 20006},  // one character, but two units
    };
    for (const auto& [text, min, max, verdict] : cases) {
        EXPECT_EQ(BKUtil::CheckName(text, min, max), verdict) << text;
    }
    // An empty text is no number, leading zeros are fine, and one newline at the end is let
    // through.
    const std::pair<std::string_view, bool> numbers[] = {{"", false}, {"12a", false}, {"007", true}, {"42\n", true}};
    for (const auto& [text, isNumber] : numbers) {
        EXPECT_EQ(BKUtil::IsOnlyNumber(text), isNumber) << text;
    }
    // The two checks draw their lines at different places. U+9FBB still counts as Chinese and
    // U+9FBC does not, yet U+9FA6, which lies below both, already counts as a symbol.
    EXPECT_TRUE(BKUtil::ContainChinese("a\u9fbb"));
    EXPECT_FALSE(BKUtil::ContainChinese("a\u9fbc"));
    EXPECT_TRUE(BKUtil::ContainSymbol("\u9fa6"));
}

TEST(BKUtil, ScriptsSeeEveryMemberButThoseForTheClientAlone) {
    const test::FreshScene fresh;
    test::LuaHost lua;
    // The lists are kept by hand. Functions and switches must be present with the right type,
    // whatever value a switch has at the moment. The names in clientOnly must read as nil, so
    // binding one of them to Lua fails here.
    lua.Run(R"(
        local functions = {
            "CallMethod", "Log", "LogWarning", "LogError", "LogUser", "ClearUserLog", "ClearMemory",
            "ReadFileWithLuaLoader", "LuaPath", "Test", "ReadFile", "WriteFile", "ReadIP", "WriteIP", "ReadServers",
            "WriteServers", "FileExists", "FileDelete", "FileDeleteByPath", "FileCopy", "WriteFileInfo",
            "DeleteDirectory", "DelDataDir", "SystemPathToAsset", "SystemPathToRelative", "AssetPathToSystem", "UnZip",
            "Zip", "ZipByDir", "MD5", "GetMD5HashFromFile", "GetMD5HashFromFileShort", "Xor", "Base64Encode",
            "UrlEncode", "HttpBuildQuery", "GetHttpQueryStr", "CheckName", "IsChina", "GetNonBreakingSpaceText",
            "GetChineseDateTimeStr", "GetGUID", "NumberToUInt64", "FindCommandLineArgValue", "RepairGame",
            "RepairGameTwo", "GoPath", "FindInHierarchy", "TraceTop", "TraceTopLevel", "IsSelfSlow", "IsHaveState",
            "IsHaveParam", "AddOcclusionCollider", "SetImage", "SetImageByRawFile", "GetTextPosition",
            "CameraRTToTex", "SaveTex", "Is64Bit", "GetPlatformName", "IsCurVersionFormal", "GetAvailableSpace",
            "IsEnoughSpace", "Vibrate", "ForceQuit", "ForceQuitAndroid", "ForceQuitIOS", "AddErrorToLunaConsole",
            "CopyAssetsFile", "SetCrashUserData", "SetCrashUserID", "TestCrash", "SetReportValue",
            "OpenGameFloatWindow", "CloseGameFloatWindow", "EnableNotifySetting", "IsNotifyEnabled", "InitNotice",
            "ShowPreNoticeAuto", "ShowPreNoticeByUser", "ShowImageNotice", "CopyToClipboard", "CreateBucket",
            "PutObject", "GetObject", "DoesBucketExist", "DoScreenShot", "LoadPhoto", "LoadSmallPhoto",
            "SetScreenShotSmallRatio", "LoadRecord", "SaveImageToAlbum", "UpLoadFile", "SendOSSObject",
            "DownLoadFile"}
        local switches = {"CatchMsg", "ShowLuaLog", "TestDebugLog", "TestSDK", "IsEnterScene", "IsYunGame",
                          "IsApplePlatform", "IsMacEditorMode"}
        local clientOnly = {"ContainChinese", "ContainSymbol", "DeleteDir", "DirectoryCopy", "GetDescription",
                            "IsFloatEqual", "IsOnlyNumber", "ReadFiles", "ShufflePro"}
        local BKUtil = BraskClient.BKUtil
        for _, name in ipairs(functions) do
            assert(type(BKUtil[name]) == "function", name .. " is missing")
        end
        for _, name in ipairs(switches) do
            assert(type(BKUtil[name]) == "boolean", name .. " is missing")
        end
        for _, name in ipairs(clientOnly) do
            assert(BKUtil[name] == nil, name .. " is seen")
        end)");
}

TEST(BKUtil, AReportEventGivesItsDescriptionAndAnotherNumberFails) {
    const test::FreshScene fresh;
    EXPECT_EQ(BKUtil::GetDescription(ReportEvent::Behavior), "行为日志");
    EXPECT_EQ(BKUtil::GetDescription(ReportEvent{1}), "游戏启动");
    // A number without a description throws; it does not give an empty text.
    EXPECT_THROW(BKUtil::GetDescription(ReportEvent{4}), Error);
}

TEST(BKUtil, AZippedFolderUnzipsWhereItBelongsAndNowhereElse) {
    const test::FreshScene fresh;
    const test::TempFolder folder;
    folder.Write("from/a.txt", "one");
    folder.Write("from/sub/b.txt", "two");
    // Neither "out" nor "to" exists yet, so both the zipping and the unzipping have to create the
    // folders they write to.
    BKUtil::ZipByDir(folder / "out/all.zip", folder / "from");
    Storage::UnZip(folder / "out/all.zip", folder / "to");
    EXPECT_EQ(folder.Read("to/a.txt"), "one");
    EXPECT_EQ(folder.Read("to/sub/b.txt"), "two");

    // Unpacked into "to", the first entry would land one level up, beside "to", which is where the
    // check looks for it. It stands before kept.txt, so the test also shows that a refused entry
    // does not end the unpacking.
    BKUtil::Zip(folder / "bad.zip", {{"../escaped.txt", "x"}, {"kept.txt", "y"}}, 5);
    Storage::UnZip(folder / "bad.zip", folder / "to");
    EXPECT_FALSE(folder.Has("escaped.txt"));
    EXPECT_EQ(folder.Read("to/kept.txt"), "y");
}

TEST(ChineseDateTime, NamesTheLunisolarYearMonthAndDay) {
    const test::FreshScene fresh;
    // The wording changes after the 10th and the 20th, and the round days have forms of their own,
    // so the table takes days on both sides of each change.
    const std::pair<int, std::string_view> days[] = {{1, "初一"},  {10, "初十"}, {11, "十一"}, {20, "二十"},
                                                     {21, "廿一"}, {29, "廿九"}, {30, "三十"}};
    for (const auto& [day, text] : days) {
        EXPECT_EQ(ChineseDateTime::GetLunisolarDay(day), text) << day;
    }
    // The sixty-year cycle can be counted from the year 4. For 2024 that is 2020 years: 2020 mod
    // 10 is 0, the first stem 甲, and 2020 mod 12 is 4, the fifth branch 辰, the dragon. The year 3,
    // before that start, is refused below.
    EXPECT_EQ(ChineseDateTime::GetLunisolarYear(2024), "甲辰[龙]");
    EXPECT_EQ(ChineseDateTime::GetLunisolarMonth(12), "十二(腊)");
    // Each lambda has a type of its own, and std::function gives them a common one so that they
    // fit in a single list.
    for (const auto& invalid : {std::function([] { ChineseDateTime::GetLunisolarYear(3); }),
                                std::function([] { ChineseDateTime::GetLunisolarMonth(13); }),
                                std::function([] { ChineseDateTime::GetLunisolarDay(32); })}) {
        EXPECT_ANY_THROW(invalid());
    }
    // 2020 has a leap month after the fourth, from the 23rd of May; the Spring Festival of 2024 is on the 10th of
    // February.
    EXPECT_EQ(ChineseDateTime::GetChineseDateTime(DateTime(2020, 6, 1)), "庚子[鼠]年闰四月初十");
    // The leap month repeats the number four and begins on the 23rd of May, which makes the 1st of
    // June its tenth day. It has 29 days, so the fifth month begins on the 21st of June and the
    // 1st of July is its eleventh.
    EXPECT_EQ(ChineseDateTime::GetChineseDateTime(DateTime(2020, 7, 1)), "庚子[鼠]年五月十一");
    EXPECT_EQ(ChineseDateTime::GetChineseDateTime(DateTime(2024, 2, 10)), "甲辰[龙]年正月初一");
    // One day before the festival the old year still holds, although the calendar already says
    // 2024.
    EXPECT_EQ(ChineseDateTime::GetChineseDateTime(DateTime(2024, 2, 9)), "癸卯[兔]年十二(腊)月三十");
}

TEST(TweenHelper, CompletionCallsLuaOnlyWhileTheObjectLivesAndOnlyTheLastCallback) {
    const test::FreshScene fresh;
    test::LuaHost lua(R"(
        Tween, Vector3 = BraskClient.TweenHelper, Engine.Vector3.New
        function Done(name) return function(...) Note(name, ...) end end)");
    const Handle<GameObject> kept = GameObject::Create("Kept");
    const Handle<GameObject> gone = GameObject::Create("Gone");
    lua.SetGlobal("kept", kept->GetTransform());
    lua.SetGlobal("gone", gone->GetTransform());
    // The first two calls have nothing to work on, a nil transform and an object without anything
    // to fade, and return nil without calling back. Kill drops the callback of its tween, and
    // OnComplete puts "replaced" in the place of "rotated". DoMoveEase returns two tweens but
    // reports its end once.
    lua.Run(R"(
        assert(Tween.DoMove(nil, Vector3(1, 0, 0), 0.5, false, Done("nil")) == nil)
        assert(Tween.DoFade(kept, 0, 0.5, Done("fade")) == nil)
        Tween.DoMoveWithParams(kept, Vector3(1, 0, 0), 0.5, false, Done("moved"), {name = "extra"})
        Tween.DoScale(gone, Vector3(2, 2, 2), 0.5, Done("scaled"))
        Tween.Kill(Tween.DoLocalMoveY(kept, 3, 0.5, false, Done("killed")))
        Tween.OnComplete(Tween.DoLocalRotate(kept, Vector3(0, 90, 0), 0.5, Done("rotated")), Done("replaced"))
        local both = Tween.DoMoveEase(kept, Vector3(0, 2, 0), 0.5, false, 0, 5, Done("eased"))
        assert(#both == 2))");
    // Destroyed while its scale tween is still under way, so "scaled" must not be called. The ten
    // frames make up one second, twice the length of the tweens.
    Destroy(gone);
    for (int frame = 0; frame < 10; ++frame) {
        FrameLoop::RunFrame(0.1);
    }
    // Tweens of equal length end in the same frame, and the test does not depend on their order
    // within it.
    EXPECT_THAT(lua.TakeCalls(),
                testing::UnorderedElementsAre("moved(Kept, extra)", testing::StartsWith("replaced("), "eased(Kept)"));
    // The height comes from DoMoveEase; the killed tween would have taken it towards 3.
    EXPECT_FLOAT_EQ(kept->GetTransform()->Position().y, 2);
}

TEST(BKUtil, AReturnToLoginKillsTweensWithoutTheirCallbacksThenTellsTheScriptsOnce) {
    const test::FreshScene fresh;
    test::LuaHost lua(R"(
        Tween, Vector3 = BraskClient.TweenHelper, Engine.Vector3.New
        function Done(name) return function(...) Note(name, ...) end end)");
    lua.Record({"BraskManager.logout"});
    lua.SetGlobal("node", GameObject::Create("Node")->GetTransform());
    lua.Run(R"(
        Tween.DoMove(node, Vector3(1, 0, 0), 0.5, false, Done("moved"))
        Tween.ValueTo(0, 1, function(value) Note("stepped") end, 0.5, 1)
        BraskClient.BKUtil.TurnToLogin())");
    // Asked before any frame has run, so the tweens must be gone as soon as TurnToLogin returns.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // This frame is longer than both tweens. One that had survived would note "moved" or "stepped"
    // and break the exact list below.
    FrameLoop::RunFrame(1);
    EXPECT_THAT(lua.TakeCalls(), testing::ElementsAre("BraskManager.logout()"));
}

TEST(BKUtil, IsSelfSlowAsksTheFirstActivePlayerController) {
    const test::FreshScene fresh;
    const test::TestApplication application;
    const Handle<GameObject> player = GameObject::Create("Player");
    const Handle<GameObject> body = GameObject::Create("Body");
    // The controller goes on a child, so the search has to look below the object it is given. A
    // disabled component and an inactive object each take the controller out of the search, and
    // enabling it again brings it back.
    body->GetTransform()->SetParent(player->GetTransform());
    EXPECT_FALSE(BKUtil::IsSelfSlow(*player));
    const Handle<BraskEngine::PlayerController> controller = body->AddComponent<BraskEngine::PlayerController>();
    EXPECT_TRUE(BKUtil::IsSelfSlow(*player));
    controller->SetEnabled(false);
    EXPECT_FALSE(BKUtil::IsSelfSlow(*player));
    controller->SetEnabled(true);
    body->SetActive(false);
    EXPECT_FALSE(BKUtil::IsSelfSlow(*player));
}

TEST(BKUtil, AForwardWhoseComponentIsMissingFailsToTheScript) {
    const test::FreshScene fresh;
    test::LuaHost lua;
    const char* calls[] = {
        "U.DoScreenShot('7')",
        "U.LoadPhoto(1, 'a.png')",
        "U.LoadSmallPhoto(1, 'a.png')",
        "U.SetScreenShotSmallRatio(0.5)",
        "U.LoadRecord('r')",
        "U.Vibrate(1)",
    };
    // The scene has none of the components that these calls are passed on to. The failure must
    // reach the script as a LuaError, so that the script can catch it.
    for (const char* call : calls) {
        EXPECT_THROW(lua.Run(std::string("local U = BraskClient.BKUtil ") + call), LuaError) << call;
    }
}

TEST(BKUtil, ARecordNameThatLeavesThePersistentFolderIsRefusedInTheLogAlone) {
    const test::FreshScene fresh;
    const test::LuaHost lua;
    const test::GameLog log;
    lua.Record({"MatchReplayData.OnLocalRecordData"});
    const Handle<GameObject> root = GameObject::Create("BraskManager");
    root->AddComponent<UpdateManager>();
    const Handle<GameManager> manager = root->AddComponent<GameManager>();
    // The manager is wired by hand, so the call gets as far as the check of the name and does not
    // fail for want of a component.
    manager->matchRecord = root->AddComponent<MatchRecord>();

    // Unlike the calls of the test before, a refused name raises no error in the script. It ends
    // in the log, and OnLocalRecordData is not called, not even after a frame has passed.
    EXPECT_NO_THROW(lua.Run("BraskClient.BKUtil.LoadRecord('../outside.rec')"));
    FrameLoop::RunFrame(0.1);
    EXPECT_TRUE(log.Contains(R"(下载失败The name "../outside.rec" is refused)")) << log.Text();
    EXPECT_THAT(lua.TakeCalls(), testing::IsEmpty());
}

TEST(Timer, ACountdownWaitsForItsDelayThenCountsToZero) {
    const test::FreshScene fresh;
    const test::TestApplication application;
    GameObject::Create("Timers")->AddComponent<TimerManager>();
    const Handle<GameObject> holder = GameObject::Create("Clock");
    const Handle<TextGraphic> label = holder->AddComponent<TextGraphic>();
    const Handle<Timer> timer = holder->AddComponent<Timer>();
    // The frame that ends the delay does not count, and 9.4 s left show as 9.
    timer->InitData(label, TimerType::CountDown, 10, 2, ShowType::Minutes);
    // Set after InitData, so that the first two steps show whether the timer leaves the label
    // alone during its delay.
    label->SetText("before");

    // After 0.6 and 3.0 seconds of counting 6.4 are left, which show as 6. The last step is longer
    // than that, and the clock stops at zero.
    const std::pair<double, std::string_view> steps[] = {
        {1.5, "before"}, {1.0, "before"}, {0.6, "00:09"}, {3.0, "00:06"}, {7.0, "00:00"}};
    for (const auto& [seconds, shown] : steps) {
        FrameLoop::RunFrame(seconds);
        EXPECT_EQ(label->GetText(), shown) << seconds;
    }
    EXPECT_TRUE(timer->IsFinish());

    // A total of 0 is an endless clock.
    timer->InitData(label, TimerType::Count, 0, 0, ShowType::Hours);
    EXPECT_EQ(timer->CurTime(), 0);
    EXPECT_FALSE(timer->IsFinish());
    // There is no delay this time, so the whole frame counts, and 61 seconds show as one minute
    // and one second.
    FrameLoop::RunFrame(61);
    EXPECT_EQ(label->GetText(), "00:01:01");
}

TEST(SceneServerTimesManager, FramesOfALateServerTimeStartBeforeNow) {
    const test::FreshScene fresh;
    const test::TestApplication application;
    const Handle<SceneServerTimesManager> clock = GameObject::Create("Clock")->AddComponent<SceneServerTimesManager>();
    // 16,777,217.99 frames, which a single-precision quotient would round up to 16,777,218.
    clock->SetSyncServerTime(1'677'721'799);
    // A frame lasts 100 ms, and its start is the time rounded down to a multiple of that. A
    // quotient rounded up to 16,777,218 would give 1,677,721,800, which is one millisecond after
    // now.
    EXPECT_EQ(clock->GetNextFrameTime(0), 1'677'721'700u);
    FrameLoop::RunFrame(0.05);
    // The clock has moved on with the frame, so the checks state the rule itself: the start is not
    // after now, lies less than one frame back and is a multiple of 100.
    const uint32_t start = clock->GetNextFrameTime(0);
    EXPECT_LE(start, clock->CSTime());
    EXPECT_LT(clock->CSTime() - start, 100u);
    EXPECT_EQ(start % 100, 0u);
}

TEST(Debugger, ScriptsSeeTheSwitchesAndTheBoundFunctionsOnly) {
    const test::FreshScene fresh;
    test::LuaHost lua;
    const test::GameLog log;
    // With UseLog off, LogForce still gets through because UseForceLog is on, and errors do
    // because ForceUseError is on, while LogWithStackTrace is dropped. The script turns UseLog on
    // again itself.
    lua.Run(R"(
        assert(Debugger.Log == nil and Debugger.LogError == nil)
        Debugger.UseLog = false
        assert(Debugger.UseLog == false and Debugger.ForceUseError and Debugger.UseForceLog)
        Debugger.LogForce("forced")
        Debugger.LogWithStackTrace("dropped")
        Debugger.ErrorWithStackTrace("kept")
        Debugger.UseLog = true
        Debugger.UseBaLog = true
        assert(Debugger.UseBaLog))");
    EXPECT_EQ(log.Count("forced"), 1);
    EXPECT_FALSE(log.Contains("dropped"));
    EXPECT_EQ(log.Count("Error\t"), 2) << log.Text();
    // The switch is static and would otherwise stay on for tests that run later in the same
    // process.
    Debugger::UseBaLog = false;
}

TEST(ClientLog, RelaysFiveEntriesASecondAndGoesOnAfterALuaError) {
    const test::FreshScene fresh;
    test::LuaHost lua(R"(
        ClientLog = {}
        function ClientLog.reveiveLog(text)
            Note("log", text)
            if text == "second" then error("the script broke") end
        end
        function ClientLog.reveiveException(text) Note("exception", text) end)");
    const Handle<GameObject> manager = GameObject::Create("GameManager");
    GameState::GameManager = manager->AddComponent<Behaviour>();
    // Logged before Init and therefore not relayed: the first call expected below is the one for
    // "first".
    Log::Warning("before the relay");
    ClientLog::Init();
    ASSERT_TRUE(ClientLog::IsInitialized());

    const test::GameLog log;
    const std::vector<std::string> texts = {"first", "second", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
    for (const std::string& text : texts) {
        Log::Warning(text);
    }
    Log::Info("not relayed");

    std::vector<size_t> batches;
    size_t relayed = 0;
    // Twelve warnings at five a second come as 5, 5 and 2, and the fourth second brings nothing.
    // The calls must keep the order of the log, and the Info line is not among them.
    for (int second = 0; second < 4; ++second) {
        FrameLoop::RunFrame(1.0);
        const std::vector<std::string> calls = lua.TakeCalls();
        batches.push_back(calls.size());
        for (const std::string& call : calls) {
            ASSERT_LT(relayed, texts.size());
            EXPECT_EQ(call, "log(" + texts[relayed++] + ")");
        }
    }
    EXPECT_THAT(batches, testing::ElementsAre(5, 5, 2, 0));
    // The script notes "second" before it fails, so that entry still counts in its batch. The
    // error is logged once and not relayed in turn, which could otherwise feed itself.
    EXPECT_EQ(log.Count("the script broke"), 1) << log.Text();

    // Of what escapes a worker's job, only errors of the general kind are relayed.
    {
        const test::LogCapture console;
        WorkerPool::Shared().Run([] { throw Error("escaped"); });
        WorkerPool::Shared().Run([] { throw std::out_of_range("too specific"); });
        // Both jobs have to be over before the console is checked and the next frame relays what
        // they left.
        WorkerPool::Shared().WaitUntilIdle();
        EXPECT_TRUE(console.Contains("too specific"));
    }
    FrameLoop::RunFrame(1.0);
    EXPECT_THAT(lua.TakeCalls(), testing::ElementsAre("exception(escaped)"));
    // The object behind this static pointer belongs to the scene of this test, so the pointer must
    // not outlast it.
    GameState::GameManager = nullptr;
}

}  // namespace
