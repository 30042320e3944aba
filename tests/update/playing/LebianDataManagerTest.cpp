#include "update/playing/LebianDataManager.h"

#include <gmock/gmock.h>

#include "engine/device/Host.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/device/support/TestApplication.h"
#include "tests/engine/script/support/LuaFixture.h"
#include "tests/engine/web/support/RealTime.h"

namespace {

using namespace engine;
using namespace testing;

class LebianDataManagerTest : public test::LuaFixture {
protected:
    LebianDataManagerTest() { Run("L = LebianDataManager"); }

    test::TestApplication application;
    test::GameLog log;
};

// No class is defined here, so each call has to do without an answer: progress is 0, the cache
// path is nil and a bundle counts as still to be downloaded. A single download also clears an
// error left from before.
TEST_F(LebianDataManagerTest, WithoutTheSdkEachCallLogsAndGivesItsNeutralValue) {
    Run(R"(
        assert(not L.IsLebianSmallPackage() and not L.IsDone() and L.GetProgress() == 0)
        assert(L.GetLebianCachePath() == nil and L.CheckLebianRootResExist("a") == "" and L.CheckNeedDownload("a.ab"))
        L.mDownloadError = true; L.SingleFileDownload("a"); assert(not L.mDownloadError)
        L.DownloadFullRes(); L.SetEnable(true)
        L.QueryStreamingResourcePatch(); L.GetDownloadProportion())");
    for (const char* call : {"IsDone", "GetCurrentDLSize", "GetTotalSize", "SingleFileDownload", "DownloadFullRes",
                             "SetEnable", "QueryStreamingResourcePatch:", "GetDownloadProportion"}) {
        EXPECT_TRUE(log.Contains(std::string("LebianError ") + call)) << call;
    }
    EXPECT_TRUE(log.Contains("totalSize=0"));
}

TEST_F(LebianDataManagerTest, TheSdksAnswersAndItsCacheAreUsed) {
    const test::TempFolder cache;
    cache.Write("assets/Android/AllResources/cached.ab", "");
    // Lies in the cache but outside its assets folder, so "../secret" would reach it if the name
    // were simply appended.
    cache.Write("secret", "");
    SetGlobal("video", cache.Write("assets/Video/a.mp4", ""));
    int64_t current = 300;
    int64_t total = 0;
    Host::DefineActivity();
    // The lambdas capture the sizes by reference, so later assignments show in the next call.
    // Value is qualified because gmock has a name Value too, and both namespaces are in use.
    Host::DefineClass("com.excelliance.lbsdk.LebianSdk")
        .Define("getResCachePath", [&](engine::Value) { return cache.Path() + "/"; })
        .Define("getCurrentDlSize", [&](engine::Value) { return current; })
        .Define("getTotalSize", [&](engine::Value) { return total; })
        .Define("singleFileDownload",
                [](engine::Value, std::string name) { return name == "assets/Video/b.mp4" ? 0 : -1; });
    // 300 * 100 divided by 1 in place of the unknown total. With 1200 as the total, the same 300
    // give 25.
    EXPECT_EQ(LebianDataManager::GetProgress(), 30000) << "an unknown total is asked for again";
    EXPECT_TRUE(log.Contains("totalSize=0"));
    total = 1200;
    Run(R"(
        assert(L.GetProgress() == 25)
        assert(not L.CheckNeedDownload("cached.ab") and L.CheckNeedDownload("other.ab"))
        assert(L.CheckLebianRootResExist("Video/a.mp4") == video and L.CheckLebianRootResExist("../secret") == "")
        L.SingleFileDownload("refused"); assert(L.mDownloadError)
        L.SingleFileDownload("Video/b.mp4"); assert(not L.mDownloadError))");
    current = -30;
    EXPECT_EQ(LebianDataManager::GetProgress(), -2) << "-3000 / 1200, cut toward zero";
}

TEST_F(LebianDataManagerTest, EachLineOfThePackageListIsOneName) {
    // "Video/a" stands twice but is listed once. The last line is taken whole, tabs included, so
    // "c.ab" alone is not found in the package.
    application.WriteStreamingAsset("P1.txt", "Video/a\nAudio/b\nVideo/a\nc.ab\t1\tm\n");
    const RoutineHandle reading = StartDetachedRoutine(LebianDataManager::InitCoroutine());
    test::RunRealFramesUntil([&] { return !reading; });
    Run(R"(
        assert(#L.mVideoList == 1 and L.mAudioList[1] == "Audio/b")
        assert(L.CheckInPackage("Video/a") and not L.CheckInPackage("c.ab")))");
}

}  // namespace
