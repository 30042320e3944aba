/*
 * Tests how a UI tool drives a video player and reports to Lua scripts: picture size, start and
 * end calls, refusals, downloads and a device-specific render target. VideoTool puts a video file
 * in the package folder and steers the platform through MediaHooks. MakeTool wakes a configured
 * object and registers the two Lua callbacks, whose calls are recorded; tests then run frames and
 * compare those calls, the log and the player's state. Hooks, settings and files that the tool
 * reads on waking must be in place before MakeTool.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <functional>

#include "core/Define.h"
#include "engine/base/Files.h"
#include "engine/base/Settings.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/video/VideoPlayer.h"
#include "platform/media/VideoPlayerTool.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/video/support/VideoFile.h"
#include "tests/platform/media/MediaFixture.h"
#include "tests/support/LogCapture.h"

namespace test {
namespace {

using namespace BraskClient;
using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(VideoImageSize, FollowsTheFitRule) {
    const test::FreshScene fresh;
    Screen::SetDisplaySize(400, 300);
    const Vector2 video(1200, 540);
    const Vector2 root(1920, 1080);
    // The scale is the smaller of the two side ratios for HasBlack and the larger for NoBlack. For
    // 1200 by 540 in 1920 by 1080 the ratios are 1.6 and 2, so HasBlack gives 1920 by 864 and
    // NoBlack 2400 by 1080. The last two rows pass unusable sizes and expect the same results as
    // for 1200 by 540.
    const std::tuple<AdaptType, Vector2, Vector2, Vector2> cases[] = {
        {AdaptType::Strech, video, root, root},
        {AdaptType::HasBlack, video, root, {1920, 864}},
        {AdaptType::NoBlack, video, root, {2400, 1080}},
        {AdaptType::HasBlack, {1000, 1000}, root, {1080, 1080}},
        {AdaptType::NoBlack, {1000, 1000}, root, {1920, 1920}},
        {AdaptType::AutoAdapt, video, {1440, 1080}, {2400, 1080}},
        {AdaptType::HasBlack, {NAN, NAN}, root, {1920, 864}},
        {AdaptType::NoBlack, {0, -1}, root, {2400, 1080}},
    };
    for (const auto& [adapt, size, area, expected] : cases) {
        EXPECT_EQ(VideoImageSize(adapt, size, area), expected) << EnumName(adapt) << " " << size.x;
    }
    // With this display and area the ratios are 1.6 and 900 / 540 = 1.667. The larger one wins
    // again, so the picture is wider than its area.
    Screen::SetDisplaySize(1920, 1080);
    EXPECT_EQ(VideoImageSize(AdaptType::AutoAdapt, video, {1920, 900}), Vector2(2000, 900));
}

class VideoTool : public MediaFixture {
protected:
    VideoTool() {
        MediaHooks::IsCanPlayVideo = [this] { return canPlay; };
        Files::MakeFolders(PackageVideo(""));
        test::VideoFile{}.Write(PackageVideo("count.mp4"));
        lua.Run("screen = {name = 'screen'}");
    }

    ~VideoTool() override {
        // The hooks outlive the fixture and the first one holds this, so they are emptied here; a
        // later test would otherwise call into a destroyed object.
        MediaHooks::IsCanPlayVideo = {};
        MediaHooks::IsLebianSmallPackage = {};
        MediaHooks::SingleFileDownload = {};
    }

    static std::string PackageVideo(std::string_view name) {
        return Application::StreamingAssetsPath() + "/Video/" + std::string(name);
    }

    /// Made inactive, so that the fields are in place when it wakes.
    VideoPlayerTool& MakeTool(std::string_view videoName, const std::function<void(VideoPlayerTool&)>& setUp = {}) {
        GameObject& object = *GameObject::Create("Intro");
        object.SetActive(false);
        object.AddComponent<RectTransform>()->SetParent(canvas->GetTransform(), false);
        object.AddComponent<VideoPlayer>();
        VideoPlayerTool& tool = *object.AddComponent<VideoPlayerTool>();
        tool.mVideoName = videoName;
        tool.adapt = AdaptType::HasBlack;
        if (setUp) {
            setUp(tool);
        }
        object.SetActive(true);
        // The callbacks are registered after the tool has woken. An end that came during waking
        // still has to reach them, which the test with playing forbidden relies on.
        lua.SetGlobal("tool", &tool);
        lua.Run(R"(
            tool:SetPlayFunc(screen, function(t, tool) Note("started", t, tool) end)
            tool:SetCompleteFunc(screen, function(t) Note("ended", t) end))");
        return tool;
    }

    /// Runs frames until the scripts have been called, for at most a minute of wall time, as a busy machine may hold up
    /// the decoder's thread for long.
    std::vector<std::string> CallsAfterFrames() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            RunFrame();
            // TakeCalls empties the record, so a second use of this method waits for the next
            // call: first the start, then the end. A timeout returns an empty list, which fails
            // the caller's ElementsAre instead of hanging.
            if (std::vector<std::string> calls = lua.TakeCalls(); !calls.empty()) {
                return calls;
            }
        }
        return {};
    }

    bool canPlay = true;
};

TEST_F(VideoTool, PlaysThePackagedVideoAndTellsTheScreen) {
    VideoPlayerTool& tool = MakeTool("count.mp4");
    EXPECT_EQ(tool.m_rawImage->GetColor(), Color::Clear());
    // The image has its size before a frame has run: HasBlack fits the width, and the height is
    // 540 / 1200 = 0.45 of it.
    EXPECT_EQ(tool.m_rawImage->GetRectTransform()->SizeDelta(), Vector2(kWidth, kWidth * 540.0f / 1200));
    EXPECT_THAT(CallsAfterFrames(), ElementsAre("started(screen, Intro)"));
    EXPECT_EQ(tool.m_rawImage->GetColor(), Color::White());
    EXPECT_EQ(tool.m_rawImage->GetTexture(), tool.m_videoPlayer->GetTexture());
    EXPECT_TRUE(tool.m_videoPlayer->IsPlaying());
    EXPECT_THAT(CallsAfterFrames(), ElementsAre("ended(screen)"));
    EXPECT_TRUE(log.Contains("DStream:" + Define::DownLoadStreamAssetsPath() + "/Video/count.mp4"));
}

TEST_F(VideoTool, APlayAskedForBeforeThePreparationStartsFromTheBeginning) {
    VideoPlayerTool& tool = MakeTool("count.mp4", [](VideoPlayerTool& tool) {
        tool.m_playType = PlayType::Manual;
        // Play comes before the object has woken, thus before the player is prepared. The request
        // is kept and starts playback later even with the Manual type, but the 0.5 does not move
        // the start.
        tool.Play(0.5f);
    });
    EXPECT_THAT(CallsAfterFrames(), ElementsAre("started(screen, Intro)"));
    EXPECT_LE(tool.m_videoPlayer->GetFrame(), 1);
}

TEST_F(VideoTool, WhereVideosMayNotPlayTheScreenMovesOnAtOnce) {
    canPlay = false;
    VideoPlayerTool& tool = MakeTool("count.mp4");
    EXPECT_THAT(lua.TakeCalls(), ElementsAre("ended(screen)"));
    for (int frame = 0; frame < 10; ++frame) {
        RunFrame();
    }
    EXPECT_FALSE(tool.m_videoPlayer->IsPrepared());
    EXPECT_THAT(lua.TakeCalls(), IsEmpty());
}

TEST_F(VideoTool, ABrokenVideoIsReportedAndEndsTheVideo) {
    // The file exists but cannot be opened as a video. The script gets the end without a start, so
    // a screen waiting for the video can go on.
    Files::Write(PackageVideo("broken.mp4"), std::string(2000, 'x'));
    MakeTool("broken.mp4");
    EXPECT_THAT(CallsAfterFrames(), ElementsAre("ended(screen)"));
    EXPECT_TRUE(log.Contains("Error\t")) << log.Text();
    EXPECT_TRUE(log.Contains("Video errorReceived message:Cannot open the video"));
}

TEST_F(VideoTool, RefusesWhatItCannotPlay) {
    const std::pair<std::string, std::function<void(VideoPlayerTool&)>> cases[] = {
        {"VideoName is null or empty", {}},
        {"VideoPlayer does not work with android assetbundle!",
         [](VideoPlayerTool& tool) {
             tool.GetGameObject()->GetComponent<VideoPlayer>()->SetSource(VideoSource::VideoClip);
         }},
    };
    for (const auto& [message, setUp] : cases) {
        // An empty setUp marks the case without a name. The other case keeps a good file, so that
        // its source alone causes the refusal.
        MakeTool(setUp ? "count.mp4" : "", setUp);
        RunFrame();
        EXPECT_TRUE(log.Contains(message)) << message;
    }
}

TEST_F(VideoTool, OnASmallPackageAPlaceholderIsDownloadedAndThenPlayed) {
    std::vector<std::string> requests;
    MediaHooks::IsLebianSmallPackage = [] { return true; };
    MediaHooks::SingleFileDownload = [&requests](const std::string& path) {
        requests.push_back(path);
        return false;
    };
    Files::Write(PackageVideo("later.mp4"), "abc");
    VideoPlayerTool& tool = MakeTool("later.mp4", [](VideoPlayerTool& tool) { tool.m_isMaybeWebFile = true; });
    RunFrame();
    tool.GetPackageVideo();
    for (int frame = 0; frame < 5; ++frame) {
        RunFrame();
    }
    EXPECT_THAT(requests, ElementsAre("Video/later.mp4")) << "Asked once, however often it is looked up";
    EXPECT_FALSE(tool.m_videoPlayer->IsPrepared());

    const std::string downloaded = Define::DownLoadStreamAssetsPath() + "/Video/later.mp4";
    Files::MakeFolders(Files::FolderOf(downloaded));
    test::VideoFile{}.Write(downloaded);
    // Nothing tells the tool that the file has arrived; it finds it while frames run.
    EXPECT_THAT(CallsAfterFrames(), ElementsAre("started(screen, Intro)"));
    EXPECT_EQ(tool.m_videoPlayer->GetUrl(), downloaded);
    Files::Remove(downloaded);
}

TEST_F(VideoTool, OnAMeizuDeviceItDrawsThroughItsOwnTargetAndGivesItBack) {
    // Set before MakeTool, since the tool has already decided about the device when MakeTool
    // returns.
    Settings::Set("device.name", "MEIZU 16th");
    VideoPlayerTool& tool = MakeTool("count.mp4");
    ASSERT_TRUE(tool.isMeiZuDevice);
    RunFrame();
    const Handle<RenderTexture> target = tool.m_videoPlayer->TargetTexture();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->Width(), 1200);
    EXPECT_EQ(tool.m_rawImage->GetTexture(), Handle<Texture>(target));
    EXPECT_THAT(CallsAfterFrames(), ElementsAre("started(screen, Intro)"));
    DestroyImmediate(tool.GetGameObject());
    EXPECT_EQ(RenderTexture::GetTemporary(1200, 540), target) << "The pool has it back";
    Settings::Set("device.name", nullptr);
}

}  // namespace
}  // namespace test
