/*
 * Plays short generated clips through the two video components and watches the Lua callbacks, the
 * fading and the log. For SequenceVideoPlayer a test appends clips, starts them with Begin and
 * lets RunChain run frames until the completion call arrives. The clips form a linked list that
 * starts at currentClip and ends at lastClip. For AVVideoPlayerTool the tests check how the
 * display is set up and that the end of the video is reported. Clips are opened on worker threads,
 * so the waits are limited by wall time and not by frames alone.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "engine/base/Files.h"
#include "engine/base/Settings.h"
#include "engine/video/VideoPlayer.h"
#include "platform/media/AVVideoPlayerTool.h"
#include "platform/media/SequenceVideoPlayer.h"
#include "platform/media/plugin/MediaPlayer.h"
#include "tests/engine/video/support/VideoFile.h"
#include "tests/platform/media/MediaFixture.h"
#include "tests/support/Folders.h"

namespace test {
namespace {

using namespace BraskClient;
using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

class Sequences : public MediaFixture {
protected:
    Sequences() {
        GameObject& object = *GameObject::Create("Clips");
        // The object gets its RectTransform and its place on the canvas before the player is added
        // to it.
        object.AddComponent<RectTransform>()->SetParent(canvas->GetTransform(), false);
        sequence = object.AddComponent<SequenceVideoPlayer>();
        lua.SetGlobal("sequence", sequence);
    }

    /// A clip of `frames` tenths of a second.
    std::string Clip(const std::string& name, int frames = 10) const {
        const std::string path = m_folder / name;
        VideoFile{.frames = frames}.Write(path);
        return path;
    }

    void Begin() const { lua.Run(R"(sequence:Begin(function() Note("complete") end))"); }

    /// Runs frames of a fiftieth of a second until the chain is complete, for at most `maxFrames` frames in which no
    /// clip waits to be opened, and a minute of wall time. Also gives the largest alpha that the first raw image
    /// reached, and the frame in which it first rose above 0.
    std::vector<std::string> RunChain(int maxFrames = 400) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Two counters run here: frame numbers every frame, while counted leaves out those spent
        // waiting for a clip to open. A slow machine therefore does not use up maxFrames.
        for (int frame = 0, counted = 0; counted < maxFrames && std::chrono::steady_clock::now() < deadline; ++frame) {
            RunFrame();
            if (sequence->currentClip && !sequence->currentClip->playing) {
                // Its clip is opened on a worker, which a busy machine may hold up for many quick frames.
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            } else {
                ++counted;
            }
            // A disabled image counts as invisible, whatever alpha its colour still has.
            const float alpha = sequence->currentRender->IsEnabled() ? sequence->currentRender->GetColor().a : 0;
            if (alpha > 0 && firstVisibleFrame < 0) {
                firstVisibleFrame = frame;
            }
            brightest = std::max(brightest, alpha);
            // Looked at last, so the alpha of the final frame is included. An empty result means
            // that the chain did not complete within the limits.
            if (std::vector<std::string> calls = lua.TakeCalls(); !calls.empty()) {
                return calls;
            }
        }
        return {};
    }

    TempFolder m_folder;
    Handle<SequenceVideoPlayer> sequence;
    float brightest = 0;
    // Stays -1 until something is visible, so a test for more than 5 also fails if nothing ever
    // showed.
    int firstVisibleFrame = -1;
};

TEST_F(Sequences, ClipsTakeTurnsOnTheTwoImages) {
    const std::string clip = Clip("a.mp4");
    sequence->Append(clip, false, 1)->Append(clip, false, 1)->Append(clip, true, 1);
    std::vector<std::string> names;
    // Follows the chain from its head. Neighbouring clips get different images, so one can be
    // prepared while the other is still showing.
    for (auto clip = sequence->currentClip; clip; clip = clip->nextClip) {
        names.push_back(clip->rawImage->GetGameObject()->Name());
    }
    EXPECT_THAT(names, ElementsAre("a", "b", "a"));
    EXPECT_TRUE(sequence->currentClip->isFirst);
    EXPECT_EQ(sequence->lastClip->loop, true);
    EXPECT_FLOAT_EQ(sequence->currentClip->fadetm, 0.1f);
    // With a fade time of 0 the clip gets half a second instead. The earlier clips took the
    // player's 0.1 when they were appended.
    sequence->fadeTm = 0;
    sequence->Append(clip, false, 1);
    EXPECT_FLOAT_EQ(sequence->lastClip->fadetm, 0.5f);
}

TEST_F(Sequences, ASingleClipFadesInPlaysFadesOutAndCompletes) {
    sequence->Append(Clip("createRoleGunMale.mp4"), false, 1);
    // Kept now because currentClip is empty once the chain has completed. The handle turns false
    // when the player is destroyed, which is checked below.
    const Handle<VideoPlayer> player = sequence->currentClip->render;
    Begin();
    EXPECT_THAT(RunChain(), ElementsAre("complete()"));
    EXPECT_GT(firstVisibleFrame, 5) << "It waits its jump frames before fading in";
    EXPECT_FLOAT_EQ(brightest, 1);
    EXPECT_TRUE(log.Contains("Clip Stop()"));
    EXPECT_FALSE(sequence->currentClip);
    EXPECT_FALSE(sequence->currentRender->IsEnabled());
    // The player's object goes only with the next frame, so the handle is tested after it.
    RunFrame();
    EXPECT_FALSE(player) << "Its player's object is gone";
    EXPECT_FALSE(log.Contains("This audio file does not exist"));
    EXPECT_TRUE(log.Contains("File name obtain: createRoleGunMale.mp4"));
}

TEST_F(Sequences, ALoopingClipRestsUntilCleared) {
    sequence->Append(Clip("createRoleGunMaleLoop.mp4"), true, 1);
    Begin();
    // 150 counted frames are 3 seconds, three times the length of the clip, so a clip that did not
    // loop would have completed by now.
    EXPECT_THAT(RunChain(150), IsEmpty());
    // The clip is opened on a worker, and fades in by the frames' time: a busy machine may hold either up past
    // those frames.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!(sequence->currentClip->playing && sequence->currentClip->fadeIn) &&
           std::chrono::steady_clock::now() < deadline) {
        RunFrame();
    }
    EXPECT_THAT(lua.TakeCalls(), IsEmpty());
    EXPECT_TRUE(sequence->currentClip->playing);
    EXPECT_TRUE(sequence->currentClip->fadeIn);
    EXPECT_TRUE(log.Contains("This audio file does not exist: createRoleGunMaleLoop.mp4"));
    // A looping clip does not end by itself; Clear empties both ends of the list.
    sequence->Clear();
    EXPECT_FALSE(sequence->currentClip);
    EXPECT_FALSE(sequence->lastClip);
}

TEST_F(Sequences, AClipThatEndsBeforeItHasFadedInStillHandsOn) {
    // The clip lasts 0.2 seconds and its fade 2, so it ends while still fading in. The chain must
    // go on from there instead of waiting for the fade. Each clip keeps the fade time that was set
    // when it was appended, so the change to 0.1 affects the second one only.
    sequence->fadeTm = 2;
    sequence->Append(Clip("short.mp4", 2), false, 1);
    sequence->fadeTm = 0.1f;
    sequence->Append(Clip("createRoleSword.mp4"), false, 1);
    Begin();
    // The callback belongs to the whole chain and comes once, not once for each clip.
    EXPECT_THAT(RunChain(), ElementsAre("complete()"));
}

TEST_F(Sequences, BeginWithoutClipsDoesNothing) {
    Begin();
    // With no clips, not even the completion callback is called, so a script must not wait for it.
    EXPECT_THAT(RunChain(20), IsEmpty());
    EXPECT_FALSE(sequence->currentRender->IsEnabled());
}

class PluginVideo : public MediaFixture {
protected:
    AVVideoPlayerTool& MakeTool() const {
        GameObject& object = *GameObject::Create("Intro");
        // The object stays inactive until the name is set, so that the tool finds its video when
        // activation starts it.
        object.SetActive(false);
        object.AddComponent<RectTransform>()->SetParent(canvas->GetTransform(), false);
        AVVideoPlayerTool& tool = *object.AddComponent<AVVideoPlayerTool>();
        tool.mVideoName = "intro.mp4";
        object.SetActive(true);
        return tool;
    }
};

TEST_F(PluginVideo, FitsOnTheListedModelsAndCropsElsewhere) {
    // The models are matched without regard to case, and the first one has more text after the
    // listed name. Sharing only "Xiaomi MIX" is not enough.
    const std::pair<const char*, ScaleMode> cases[] = {
        {"Xiaomi MIX FLIP 2", ScaleMode::ScaleToFit},
        {"xiaomi mix flip", ScaleMode::ScaleToFit},
        {"Xiaomi MIX 4", ScaleMode::ScaleAndCrop},
    };
    for (const auto& [model, mode] : cases) {
        // Set before the tool is made, because the scale mode is already checked right after
        // activation, without a frame in between.
        Settings::Set("device.model", model);
        const AVVideoPlayerTool& tool = MakeTool();
        const Handle<MediaDisplay> display = tool.GetGameObject()->GetComponent<MediaDisplay>();
        EXPECT_EQ(display->m_ScaleMode, mode) << model;
        EXPECT_TRUE(display->m_NoDefaultDisplay);
        EXPECT_EQ(display->m_MediaPlayer, tool.GetGameObject()->GetComponent<MediaPlayer>());
        // The tool puts the folder in front of the bare name that it was given.
        EXPECT_EQ(display->m_MediaPlayer->m_VideoPath, "Video/intro.mp4");
        EXPECT_EQ(tool.GetGameObject()->GetComponent<RectTransform>()->SizeDelta(), Vector2(kWidth, kHeight));
    }
    // Settings are not part of the fixture, so the model is taken back for the tests that follow.
    Settings::Set("device.model", nullptr);
}

TEST_F(PluginVideo, TellsTheScreenWhenTheVideoHasFinished) {
    Files::MakeFolders(Application::StreamingAssetsPath() + "/Video");
    // The video has to be in place before MakeTool activates the object that plays it.
    VideoFile{}.Write(Application::StreamingAssetsPath() + "/Video/intro.mp4");
    lua.SetGlobal("tool", &MakeTool());
    // The callback may be set after activation, since no frame runs in between. The table given
    // here comes back as its first argument, which the expected call shows by the table's name.
    lua.Run(R"(tool:SetCompleteFunc({name = "screen"}, function(t) Note("finished", t) end))");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::vector<std::string> calls;
    while (calls.empty() && std::chrono::steady_clock::now() < deadline) {
        RunFrame();
        calls = lua.TakeCalls();
    }
    EXPECT_THAT(calls, ElementsAre("finished(screen)"));
}

}  // namespace
}  // namespace test
