/*
 * Checks the pieces that run while the game starts: the boot string table, event reports,
 * progress, resource folders, the shuffle, saved files and name searches in a transform tree. Much
 * of what is tested is reached through static functions and shared instances, so each test builds
 * a FreshScene before it touches them. Coroutine work goes through RunToEnd, which leaves the
 * results ready for the checks that follow. Expected values are literal, and failures are read
 * back from the captured log.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Define.h"
#include "core/EngineExtends.h"
#include "core/GameState.h"
#include "core/LocalSave.h"
#include "core/ShufflePro.h"
#include "core/startup/GameEvent.h"
#include "core/startup/KVconfig.h"
#include "core/startup/StartUpProcess.h"
#include "engine/base/Error.h"
#include "engine/base/Md5.h"
#include "engine/base/Settings.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/device/support/TestApplication.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/web/support/HttpServer.h"
#include "tests/engine/web/support/RealTime.h"

namespace test {
namespace {

using namespace engine;
using namespace BraskClient;
using BraskEngine::LocalSave;

// Pumps real frames until the handle turns false, which happens when the routine has finished.
// Statements after the call can therefore rely on its results.
void RunToEnd(Routine routine) {
    const RoutineHandle running = StartDetachedRoutine(std::move(routine));
    RunRealFramesUntil([&] { return !running; });
}

TEST(KVconfig, FallsBackToAWebRequestAndSkipsBadLines) {
    const test::FreshScene fresh;
    const TestApplication application;
    const GameLog log;
    // The comment line is skipped silently, while "=broken", the second line counted from 1, is
    // logged for its empty key. Key 5 appears twice and the later line wins. Its key is trimmed,
    // and its value runs from the first equals sign to the line end, so "a=b " keeps the trailing
    // space.
    application.WriteStreamingAsset("local.conf", ";1=note\r\n=broken\n5=old\n 5 =a=b \n6={0}%\n7={\n8=\n");
    EXPECT_EQ(KVconfig::GetStrById(5), "No Load Conf");
    RunToEnd(KVconfig::LoadBootStringConf());

    EXPECT_EQ(KVconfig::GetStrById(5), "a=b ");
    EXPECT_EQ(KVconfig::GetStrById(6, {"37"}), "37%");
    // Text whose placeholder gets no argument, or whose brace is never closed as in 7, comes back
    // as Unknown with the id. An empty value as in 8 has its own answer.
    EXPECT_EQ(KVconfig::GetStrById(6), "Unknown:6");
    EXPECT_EQ(KVconfig::GetStrById(7), "Unknown:7");
    EXPECT_EQ(KVconfig::GetStrById(8), "No KVConfig");
    EXPECT_EQ(log.Count("int local.conf line = "), 1);
    EXPECT_TRUE(log.Contains("int local.conf line = 2\n"));

    // The persistent table is laid over the packaged one: 6 is replaced, while 5, absent here,
    // keeps its earlier text.
    application.persistent.Write("local.conf", "6=new");
    KVconfig::ReloadData();
    EXPECT_EQ(KVconfig::GetStrById(5) + KVconfig::GetStrById(6), "a=b new");
}

TEST(KVconfig, APackageWithoutTheTableLogsAndRecordsTheFailedRead) {
    const test::FreshScene fresh;
    const TestApplication application;
    const GameLog log;
    // No local.conf was written, so both the file read and the web request fail, yet the routine
    // still ends.
    RunToEnd(KVconfig::LoadBootStringConf());
    EXPECT_EQ(KVconfig::GetStrById(10016), "No Load Conf");
    EXPECT_TRUE(log.Contains("The web request for local.conf failed as well"));
    EXPECT_EQ(GameEvent::GameLog["reserved_30"], "8");
    EXPECT_NE(GameEvent::GameLog["step"].find("local.conf"), std::string::npos);
}

TEST(GameEvent, ReportsFiftyFieldsInOrder) {
    const test::FreshScene fresh;
    Settings::Override("gameEvent.gameId=77");
    // Line breaks and tabs in the step become commas. The 25 bars expected at the start and the 24
    // in the ending add up to 49, the number of separators fifty fields need.
    GameEvent::Instance().SetStep("a\nb\tc", 8);
    const std::string& message = GameEvent::GameLog1["msg"];
    EXPECT_TRUE(message.starts_with("77" + std::string(25, '|') + "1"));
    EXPECT_TRUE(message.ends_with("||a,b,c||8" + std::string(20, '|'))) << message;
}

TEST(GameEvent, PostsASignedStepAndRetriesOnlyErrors) {
    const test::FreshScene fresh;
    HttpServer server;
    server.Serve("/refusing", {"1"});
    Settings::Override("device.id=id");
    Settings::Override("device.model=m");
    Settings::Override("gameEvent.md5Key=salt");
    const GameLog log;

    Settings::Override("gameEvent.url=" + server.Url("/refusing"));
    RunToEnd(GameEvent::SendGE("20"));
    ASSERT_EQ(server.Requests().size(), 1u);
    // The signature hashes the parameters with the key appended, while the body itself never
    // carries "salt".
    EXPECT_EQ(server.Requests()[0].body, "device_id=id&device_model=m&operation=20&sign=" +
                                             Md5::Hex("device_id=id&device_model=m&operation=20salt"));
    EXPECT_TRUE(log.Contains("SendGameEvent Failure code is : 1"));

    Settings::Override("gameEvent.url=" + server.Url("/missing"));
    RunToEnd(GameEvent::SendGE("21"));
    // An answer with a refusing code was final after one request. A path the server does not serve
    // is tried three times, which brings the total from 1 to 4.
    EXPECT_EQ(server.Requests().size(), 4u);
}

TEST(StartUpProcess, AveragesTheMaskedStepsAndCapsAtOne) {
    const test::FreshScene fresh;
    using enum StartUpProcess::FUNC_PROC_ID;
    StartUpProcess& process = StartUpProcess::Instance();
    process.PushProcess(CheckUpdate, 1.5f);
    process.PushProcess(LoadShader, 1);
    process.Init();
    EXPECT_FLOAT_EQ(process.GetTotalProcess(All), 1.0f / 3);
    // A mask without steps gives 0 and not the NaN of a division by zero.
    EXPECT_EQ(process.GetTotalProcess(None), 0);
}

TEST(Define, FoldersFollowTheResourceVersionType) {
    const test::FreshScene fresh;
    const TestApplication application;
    GameState::GetCurResVersionType = [] { return std::string("st"); };
    EXPECT_EQ(Define::DownLoadLuaPath(), application.persistent / "brask/st/AllResources/Luas/");
    Define::ResetDataPath("sn");
    EXPECT_EQ(Define::DownLoadPath(), application.persistent / "brask/sn/AllResources/");
    // The version type becomes a folder name, so one that climbs upwards is refused.
    EXPECT_THROW(Define::ResetDataPath("../.."), Error);
}

TEST(ShufflePro, SwapsEachPlaceWithOneDrawnAsASignedNumber) {
    const test::FreshScene fresh;
    // The words 0x01010101, 0xFFFFFFFD (-3), 0x02020202 and 0x80808080 (a multiple of 4) pick 1, 3, 2 and 0 of four
    // places, so 0123 becomes 1023, 1320, 1320 and 0321. Read unsigned, the second word would pick 1.
    const std::vector<uint8_t> bytes = {1, 1, 1, 1, 0xFF, 0xFF, 0xFF, 0xFD, 2, 2, 2, 2, 0x80, 0x80, 0x80, 0x80};
    size_t next = 0;
    // Each place takes four bytes, high byte first. Drawing a seventeenth byte would make at()
    // throw, and the check below catches drawing fewer.
    EXPECT_EQ(ShufflePro(4, [&] { return bytes.at(next++); }), (std::vector<int>{0, 3, 2, 1}));
    EXPECT_EQ(next, bytes.size());

    EXPECT_EQ(ShufflePro(0), std::vector<int>());
    EXPECT_EQ(ShufflePro(1), std::vector<int>{0});
    std::vector<int> many = ShufflePro(50);
    std::ranges::sort(many);
    EXPECT_EQ(many.front(), 0);
    // After sorting, the search looks for a neighbour that is not exactly one larger, so finding
    // none rules out gaps and repeats.
    EXPECT_EQ(std::ranges::adjacent_find(many, [](int a, int b) { return b != a + 1; }), many.end());
}

TEST(LocalSave, KeepsNamesInsideThePersistentFolder) {
    const test::FreshScene fresh;
    const TestApplication application;
    const LogCapture log;
    EXPECT_TRUE(LocalSave::SaveFilePersist("/a/b/c.txt", "text"));
    EXPECT_EQ(application.persistent.Read("a/b/c.txt"), "text");
    EXPECT_EQ(LocalSave::GetFileByBytesPersist("missing"), std::nullopt);
    EXPECT_EQ(log.Text(), "");

    // A name that leads out of the folder is refused and logged. A missing file is logged by
    // GetFilePersist but not by GetFileByBytesPersist.
    EXPECT_FALSE(LocalSave::SaveFilePersist("../escaped.txt", "text"));
    EXPECT_EQ(LocalSave::GetFilePersist("missing"), "");
    EXPECT_EQ(log.Count("saveFile fail") + log.Count("GetFile fail"), 2);
}

TEST(EngineExtends, SearchesDifferInWhetherTheyCountTheOrigin) {
    const test::FreshScene fresh;
    const auto add = [](std::string name, Handle<Transform> parent) {
        Transform* node = GameObject::Create(std::move(name))->GetTransform();
        node->SetParent(parent);
        return node;
    };
    Transform* root = add("Arm", nullptr);
    // The chain is Arm, Body, Arm, Arm, with the origin sharing its name with two descendants.
    Transform* inner = add("Arm", add("Body", root));
    Transform* innermost = add("Arm", inner);

    EXPECT_EQ(EngineExtends::GetChildByName(*root, "Arm"), root);
    EXPECT_EQ(EngineExtends::GetChildWithName(*root, "Arm"), inner);
    // "rm" occurs in the origin and in deeper nodes but not in Body, the one direct child, and
    // neither counts here.
    EXPECT_FALSE(EngineExtends::FindChildContains(*root, "rm", false));
    EngineExtends::Transforms found;
    // Matches come deepest first and leave the origin out.
    EXPECT_EQ(EngineExtends::GetAllChildrenWithName(*root, "Arm", found),
              (EngineExtends::Transforms{innermost, inner}));
    EXPECT_EQ(EngineExtends::GetPath(*innermost, "Body"), "Body/Arm/Arm");
}

}  // namespace
}  // namespace test
