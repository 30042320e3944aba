/*
 * Drives a VideoPlayer with small generated videos whose pictures show their own number, so that a
 * test can read from the pixels which frame is on screen. Playing writes the file, gathers events
 * as words in one string and steps the engine by hand: a positive RunFrame moves the video's
 * clock, while RunFrame(0) only lets decoded results arrive. Tests therefore move time first and
 * then settle on the state that must follow. The sound test has its own set-up, with a file that
 * also holds a tone and a mixer that steps as far as the frames do.
 */
#include <gtest/gtest.h>

#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/sound/SoundMixer.h"
#include "engine/video/VideoPlayer.h"
#include "tests/engine/script/support/LuaFixture.h"
#include "tests/engine/sound/support/Signals.h"
#include "tests/engine/video/support/VideoFile.h"
#include "tests/support/Folders.h"

#include <chrono>
#include <cmath>
#include <functional>

namespace {

using namespace engine;

// Each handler appends a word and a space to `m_events`, so one string comparison checks which
// events came, how often and in what order.
class Playing : public testing::Test {
protected:
    Playing() {
        // The default file has 10 pictures at 10 a second, so picture n is due from n/10 s on and
        // the video lasts 1 s. The frame numbers expected below all follow from this.
        test::VideoFile{}.Write(m_folder / "count.mp4");
        m_player = GameObject::Create("Screen")->AddComponent<VideoPlayer>();
        m_player->SetUrl("file://" + (m_folder / "count.mp4"));
        m_player->prepareCompleted += [this](VideoPlayer&) { m_events += "prepared "; };
        m_player->started += [this](VideoPlayer&) { m_events += "started "; };
        m_player->loopPointReached += [this](VideoPlayer&) { m_events += "end "; };
        m_player->seekCompleted += [this](VideoPlayer&) { m_events += "sought "; };
        m_player->errorReceived += [this](VideoPlayer&, const std::string& message) { m_error = message; };
    }

    // This body runs before the members are destroyed, so the player goes while the strings that
    // its handlers write to, and the folder with its file, still exist.
    ~Playing() override { DestroyImmediate(m_player->GetGameObject()); }

    /// Runs frames that do not move the clock until `done` holds, as the decoder catches up. Fails after a minute,
    /// which a busy machine's decoder thread needs far less than.
    void Settle(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            // A failed ASSERT returns from Settle alone. The calling test goes on to its next
            // line, so further failures may follow this one.
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "The player never got there.";
            FrameLoop::RunFrame(0);
        }
    }

    void Prepare() {
        m_player->Prepare();
        Settle([this] { return m_player->IsPrepared(); });
    }

    /// The number in the picture that the player's texture holds.
    int Shown() const { return test::ReadFrameNumber(*m_player->GetTexture().As<Texture2D>()); }

    test::TempFolder m_folder;
    Handle<VideoPlayer> m_player;
    std::string m_events;
    std::string m_error;
};

TEST_F(Playing, ShowsEachFrameWhenItIsDueAndStopsAtTheEnd) {
    Prepare();
    EXPECT_EQ(m_events, "prepared ");
    EXPECT_EQ(m_player->Width(), 64);
    EXPECT_EQ(m_player->Height(), 48);
    EXPECT_EQ(m_player->FrameCount(), 10);
    EXPECT_DOUBLE_EQ(m_player->Length(), 1.0);
    // Preparing alone already puts the first picture into the texture, before anything is played.
    EXPECT_EQ(m_player->GetFrame(), 0);
    EXPECT_EQ(Shown(), 0);

    m_player->Play();
    EXPECT_EQ(m_events, "prepared started ");
    // A picture lasts two steps of 0.05 s, hence step / 2: step 7 stands at 0.35 s, where picture
    // 3 is due. The 19 steps end at 0.95 s, just before the end.
    for (int step = 1; step <= 19; ++step) {
        FrameLoop::RunFrame(0.05);
        const int due = step / 2;
        // Checked before settling, because the decoder may lag behind the clock but must not run
        // ahead of it. Settle would hide a picture that came too early.
        ASSERT_LE(m_player->GetFrame(), due) << "A picture was shown before its time, at step " << step;
        Settle([&] { return m_player->GetFrame() == due; });
        ASSERT_EQ(Shown(), due);
    }
    EXPECT_TRUE(m_player->IsPlaying());
    // The twentieth step reaches 1.0 s, the length of the video. The player stops by itself and
    // leaves the last picture standing.
    FrameLoop::RunFrame(0.05);
    Settle([this] { return !m_player->IsPlaying(); });
    EXPECT_EQ(m_events, "prepared started end ");
    EXPECT_EQ(Shown(), 9);
    EXPECT_TRUE(m_error.empty()) << m_error;
}

TEST_F(Playing, LoopsFasterAndPauses) {
    m_player->SetLooping(true);
    m_player->SetPlaybackSpeed(2);
    m_player->Play();
    // Nothing called Prepare here, so Play has to prepare first. The clock stays still until the
    // player runs, or part of the next step could pass before playback begins.
    Settle([this] { return m_player->IsPlaying(); });
    // At double speed 0.3 s covers 0.6 s of video, which is picture 6.
    FrameLoop::RunFrame(0.3);
    Settle([this] { return m_player->GetFrame() == 6; });
    // Another 0.5 s of video leads to 1.1 s, which wraps to 0.1 s and picture 1. Passing the end
    // is reported although the player goes on.
    FrameLoop::RunFrame(0.25);
    Settle([this] { return m_player->GetFrame() == 1; });
    EXPECT_EQ(m_events, "prepared started end ");
    EXPECT_TRUE(m_player->IsPlaying());
    EXPECT_EQ(Shown(), 1);

    m_player->Pause();
    FrameLoop::RunFrame(0.3);
    // A picture that was wrongly requested during the pause would get one more frame in which to
    // appear.
    FrameLoop::RunFrame(0);
    EXPECT_EQ(m_player->GetFrame(), 1);
    EXPECT_TRUE(m_player->IsPaused());
}

TEST_F(Playing, SeeksToTheFrameThatIsDueThen) {
    Prepare();
    // A time within a picture's span gives that picture: 0.55 s lies between 0.5 and 0.6, so 5.
    // The order makes the seeks go both forward and back.
    const std::pair<double, int> cases[] = {{0.55, 5}, {0.1, 1}, {0.99, 9}, {0, 0}};
    for (const auto& [time, frame] : cases) {
        // Emptied each round, so that the wait below cannot be met by the event of an earlier
        // seek.
        m_events.clear();
        m_player->SetTime(time);
        Settle([this] { return m_events == "sought "; });
        EXPECT_EQ(m_player->GetFrame(), frame) << time;
        EXPECT_EQ(Shown(), frame) << time;
    }
    m_player->SetFrame(7);
    Settle([this] { return m_player->GetFrame() == 7; });
    EXPECT_EQ(Shown(), 7);
}

TEST_F(Playing, CopiesEachPictureIntoItsTarget) {
    const Handle<RenderTexture> target = CreateObject<RenderTexture>(64, 48, 0);
    m_player->SetRenderMode(VideoRenderMode::RenderTexture);
    m_player->SetTargetTexture(target);
    Prepare();
    m_player->SetFrame(3);
    Settle([this] { return m_player->GetFrame() == 3; });
    // In this mode the player hands out the target itself as its texture.
    EXPECT_EQ(m_player->GetTexture(), Handle<Texture>(target));
    const Bitmap pixels = target->ReadPixels(0, 0, 64, 48);
    EXPECT_EQ(test::ReadFrameNumber(pixels.Bytes().data(), 64, 48), 3);
    DestroyImmediate(target.Get());
}

TEST_F(Playing, CoversWhatItsTargetCameraDraws) {
    const Handle<RenderTexture> target = CreateObject<RenderTexture>(64, 48, 24);
    const Handle<Camera> camera = GameObject::Create("UICamera")->AddComponent<Camera>();
    camera->SetTargetTexture(target);
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    // Magenta cannot pass for a picture: ReadFrameNumber wants little red in the bottom half, and
    // here red is 255, so an uncovered target reads as -1.
    camera->SetBackgroundColor(Color(1, 0, 1, 1));
    m_player->SetRenderMode(VideoRenderMode::CameraNearPlane);
    m_player->SetTargetCamera(camera);
    Prepare();
    m_player->SetFrame(3);
    Settle([this] { return m_player->GetFrame() == 3; });
    camera->Render();
    const Bitmap pixels = target->ReadPixels(0, 0, 64, 48);
    EXPECT_EQ(test::ReadFrameNumber(pixels.Bytes().data(), 64, 48), 3);

    // Another camera's target is left alone.
    m_player->SetTargetCamera(nullptr);
    camera->Render();
    const Bitmap cleared = target->ReadPixels(0, 0, 64, 48);
    // The first pixel is in the bottom left corner, where the video would be blue with hardly any
    // red. Red 255 and green 0 show the bare background.
    EXPECT_EQ(cleared.Bytes()[0], 255);
    EXPECT_EQ(cleared.Bytes()[1], 0);
    DestroyImmediate(camera->GetGameObject());
    DestroyImmediate(target.Get());
}

TEST_F(Playing, ReportsWhatCannotBePlayed) {
    // This file exists but holds no video, unlike the missing one, and both must give the same
    // message.
    const std::string garbage = m_folder.Write("broken.mp4", std::string(4096, '\x5a'));
    const std::pair<std::string, std::string> cases[] = {
        {"file://" + garbage, "Cannot open the video"},
        {m_folder / "missing.mp4", "Cannot open the video"},
        {"http://127.0.0.1/count.mp4", "local files only"},
        {"", "no URL"},
    };
    for (const auto& [url, message] : cases) {
        m_error.clear();
        m_player->SetUrl(url);
        // Play is called without Prepare, so the failure arises while the player prepares itself,
        // and must leave it neither prepared nor playing.
        m_player->Play();
        Settle([this] { return !m_error.empty(); });
        EXPECT_NE(m_error.find(message), std::string::npos) << url << ": " << m_error;
        EXPECT_FALSE(m_player->IsPrepared());
        EXPECT_FALSE(m_player->IsPlaying());
    }
    m_error.clear();
    m_player->SetSource(VideoSource::VideoClip);
    m_player->Prepare();
    // There is no Settle before this check: a wrong source is reported within the call to Prepare.
    EXPECT_NE(m_error.find("set its source to Url"), std::string::npos) << m_error;
}

TEST_F(Playing, ScriptsDriveIt) {
    const test::LuaSnippets lua;
    lua.SetGlobal("player", m_player);
    lua.Run(R"(
        events = ""
        player.prepareCompleted:Add(function(p) events = events .. "prepared " .. p.frameCount .. " " end)
        player.loopPointReached:Add(function() events = events .. "end" end)
        player.isLooping = false
        player.playbackSpeed = 4
        player:Play())");
    Settle([&] { return lua.Eval<bool>("player.isPlaying"); });
    // At speed 4 this covers 1.2 s of video, past its end at 1 s, so without looping the player
    // stops.
    FrameLoop::RunFrame(0.3);
    Settle([&] { return lua.Eval<std::string>("events") == "prepared 10 end"; });
    EXPECT_FALSE(lua.Eval<bool>("player.isPlaying"));
    EXPECT_EQ(lua.Eval<int>("player.texture.width"), 64);
}

}  // namespace

namespace {

using namespace engine;

TEST(PlayingSound, TheSoundTrackFollowsThePictures) {
    constexpr double kStep = 0.02;
    test::TempFolder folder;
    test::VideoFile file;
    // 30 pictures last 3 s. The parts played below add up to about 1 s, so the track does not run
    // out before the last check.
    file.frames = 30;
    file.toneFrequency = 440;
    file.Write(folder / "tone.mov");
    SoundMixer::SetFixedStep(kStep);
    const Handle<VideoPlayer> player = GameObject::Create("Screen")->AddComponent<VideoPlayer>();
    player->SetUrl(folder / "tone.mov");
    player->Play();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!player->IsPlaying()) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "The player never started.";
        FrameLoop::RunFrame(0);
    }
    // A recording fills only as frames run, so half a second takes about 25 frames of `kStep`.
    const auto record = [&](double seconds) {
        auto recording = SoundMixer::Record(seconds);
        while (!recording->IsDone()) {
            FrameLoop::RunFrame(kStep);
        }
        return recording;
    };
    const auto playing = record(0.5);
    EXPECT_NEAR(test::ToneFrequency(playing->left), 440, 1);
    // A sine of amplitude 1/2 has an RMS of 0.5 / sqrt(2), about 0.354. Checking the right channel
    // here and the left one above shows that the mono track reaches both.
    EXPECT_NEAR(test::Rms(playing->right), 0.5 / std::sqrt(2.0), 0.01);

    player->Pause();
    // One frame passes between a change and the recording, so that sound from before the change
    // does not get into it.
    FrameLoop::RunFrame(kStep);
    EXPECT_EQ(test::FirstAbove(record(0.2)->left, 1e-3f), -1) << "a paused player is silent";
    player->SetAudioOutputMode(VideoAudioOutputMode::None);
    player->Play();
    FrameLoop::RunFrame(kStep);
    EXPECT_EQ(test::FirstAbove(record(0.2)->left, 1e-3f), -1) << "without an output mode there is no sound";
    player->SetAudioOutputMode(VideoAudioOutputMode::Direct);
    // The sound gets two frames to come back, since silence at the start of the recording would
    // lower the RMS.
    FrameLoop::RunFrame(kStep);
    FrameLoop::RunFrame(kStep);
    EXPECT_NEAR(test::Rms(record(0.2)->left), 0.5 / std::sqrt(2.0), 0.01) << "it sounds again from where it stands";
    player->Stop();
    FrameLoop::RunFrame(kStep);
    FrameLoop::RunFrame(kStep);
    EXPECT_EQ(test::FirstAbove(record(0.2)->left, 1e-3f), -1) << "a stopped player is silent";
    DestroyImmediate(player->GetGameObject());
}

}  // namespace
