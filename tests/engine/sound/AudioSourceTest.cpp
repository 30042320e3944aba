/*
 * Measures what audio sources make of distance, direction, listeners, pausing, mixer groups and
 * scripts, mostly from the sound that comes out. The fixture fixes the mixer's step at a sixtieth
 * of a second, so sound advances with the frames run and not with the wall clock. A typical test
 * puts a source on the shared one-second 1 kHz tone, starts it, runs a frame or two, then records
 * and compares each channel's RMS with the expected gain times 1/sqrt(2). The listener's volume
 * and pause are static, so a test that changes them puts them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/AudioListener.h"
#include "engine/sound/AudioMixerGroup.h"
#include "engine/sound/AudioSource.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/script/support/LuaFixture.h"
#include "tests/engine/sound/support/Signals.h"

namespace {

using namespace engine;

constexpr float kStep = 1.0f / 60;
const float kHalfRoot = 1 / std::sqrt(2.0f);

class Sources : public test::FreshSceneTest {
protected:
    // At 48 kHz a step of 1/60 s renders 800 samples per channel, so frame counts convert directly
    // to time: 6 frames are 0.1 s.
    Sources() {
        SoundMixer::SetFixedStep(kStep);
        m_tone = AudioClip::Create("tone", 48000, 1, 48000, false);
        std::vector<float> samples;
        for (int i = 0; i < 48000; ++i) {
            // A period takes 48 samples, with the first peak at sample 12. The clip holds 1000
            // whole periods, so a looping source has no jump at the seam.
            samples.push_back(std::sin(2 * std::numbers::pi_v<float> * 1000 * static_cast<float>(i) / 48000));
        }
        m_tone->SetData(samples, 0);
        m_listener = GameObject::Create("Ears")->AddComponent<AudioListener>();
    }

    // The frame loop goes down before the mixer that it advances.
    ~Sources() override {
        FrameLoop::Shutdown();
        SoundMixer::Close();
    }

    Handle<AudioSource> MakeSource(Vector3 position) {
        const Handle<GameObject> object = GameObject::Create("Speaker");
        object->GetTransform()->SetPosition(position);
        const Handle<AudioSource> source = object->AddComponent<AudioSource>();
        // Only a test's own call should start the sound, as the timings are counted from there.
        source->playOnAwake = false;
        source->clip = m_tone;
        return source;
    }

    /// Runs frames until the recording is whole.
    static std::shared_ptr<const SoundRecording> Capture(double seconds) {
        // The recording fills only as frames run, so the loop has to drive them. A capture of 0.25
        // s needs 12000 samples, which is 15 frames.
        auto recording = SoundMixer::Record(seconds);
        while (!recording->IsDone()) {
            FrameLoop::RunFrame(kStep);
        }
        return recording;
    }

    static void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            FrameLoop::RunFrame(kStep);
        }
    }

    Handle<AudioClip> m_tone;
    Handle<AudioListener> m_listener;
};

// Asks the source for its voice settings directly. No voice has to play, so the gains can be held
// to 1e-5 instead of being estimated from a recording.
TEST_F(Sources, GainAndPanFollowDistanceDirectionSpreadAndBlend) {
    struct Row {
        const char* what;
        Vector3 position;
        AudioRolloffMode rolloff;
        float blend;
        float spread;
        float left;
        float right;
    };
    // A sound straight ahead reaches both sides with equal power: about 0.707 each, whose squares
    // add up to 1.
    const float side = std::cos(std::numbers::pi_v<float> / 4);
    // With distances of 1 and 11, the linear rolloff at 5 units gives (11 - 5) / (11 - 1) = 0.6,
    // and the logarithmic one gives 1 / 5 = 0.2. A spread of 360 cancels the direction, so the
    // source on the right gets the gains of one ahead. The half blend mixes the 2D gain of 1 with
    // the 3D pair 0 and 0.6: left 0.5 + 0 = 0.5, right 0.5 + 0.3 = 0.8.
    const Row rows[] = {
        {"2D", {5, 0, 0}, AudioRolloffMode::Logarithmic, 0, 0, 1, 1},
        {"right, 1/d", {5, 0, 0}, AudioRolloffMode::Logarithmic, 1, 0, 0, 0.2f},
        {"left, inside the minimum", {-0.5f, 0, 0}, AudioRolloffMode::Logarithmic, 1, 0, 1, 0},
        {"ahead, linear", {0, 0, 5}, AudioRolloffMode::Linear, 1, 0, 0.6f * side, 0.6f * side},
        {"beyond the maximum, linear", {0, 0, 20}, AudioRolloffMode::Linear, 1, 0, 0, 0},
        {"right, spread all round", {5, 0, 0}, AudioRolloffMode::Linear, 1, 360, 0.6f * side, 0.6f * side},
        {"right, half 2D", {5, 0, 0}, AudioRolloffMode::Linear, 0.5f, 0, 0.5f, 0.5f + 0.5f * 0.6f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const Handle<AudioSource> source = MakeSource(row.position);
        source->rolloffMode = row.rolloff;
        source->minDistance = 1;
        source->maxDistance = 11;
        source->spatialBlend = row.blend;
        source->spread = row.spread;
        const VoiceSettings settings = source->SettingsFor(m_listener->GetTransform());
        EXPECT_NEAR(settings.gainLeft, row.left, 1e-5);
        EXPECT_NEAR(settings.gainRight, row.right, 1e-5);
        DestroyImmediate(source->GetGameObject());
    }
}

TEST_F(Sources, ASourceOnTheRightIsHeardOnTheRightAndFollowsItsObject) {
    const Handle<AudioSource> source = MakeSource({2, 0, 0});
    source->spatialBlend = 1;
    // The four captures and the frames between them last over 1.1 s, longer than the tone itself.
    source->loop = true;
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // Frames run unrecorded after each change keep the transition out of the measurement.
    Frames(2);
    const auto right = Capture(0.25);
    EXPECT_NEAR(test::Rms(right->right), 0.5f * kHalfRoot, 1e-3) << "1/d at 2 units";
    EXPECT_NEAR(test::Rms(right->left), 0, 1e-4);

    // The listener turns round: what was on its right is now on its left.
    m_listener->GetTransform()->SetRotation(Quaternion::Euler(0, 180, 0));
    Frames(2);
    const auto turned = Capture(0.25);
    EXPECT_NEAR(test::Rms(turned->left), 0.5f * kHalfRoot, 1e-3);
    EXPECT_NEAR(test::Rms(turned->right), 0, 1e-4);

    AudioListener::volume = 0.5f;
    Frames(2);
    EXPECT_NEAR(test::Rms(Capture(0.25)->left), 0.25f * kHalfRoot, 1e-3);
    // The listener's volume is still 0.5 here, so the level must double from 0.25 back to the 0.5
    // that distance alone gives.
    source->ignoreListenerVolume = true;
    Frames(2);
    EXPECT_NEAR(test::Rms(Capture(0.25)->left), 0.5f * kHalfRoot, 1e-3);
    AudioListener::volume = 1;
}

TEST_F(Sources, TheLatestEnabledListenerHearsAndItsPausePausesSources) {
    const Handle<AudioListener> second = GameObject::Create("Other ears")->AddComponent<AudioListener>();
    EXPECT_EQ(AudioListener::Current(), second.Get());
    second->SetEnabled(false);
    EXPECT_EQ(AudioListener::Current(), m_listener.Get());
    // Enabling it again makes it the latest once more, so destroying it must hand the hearing back
    // to the first listener.
    second->SetEnabled(true);
    DestroyImmediate(second->GetGameObject());
    EXPECT_EQ(AudioListener::Current(), m_listener.Get());

    const Handle<AudioSource> heedless = MakeSource({});
    heedless->ignoreListenerPause = true;
    heedless->loop = true;
    // Half volume tells the two sources apart: this one alone measures 0.5 and the other alone
    // measures 1, each times 1/sqrt(2).
    heedless->volume = 0.5f;
    heedless->Play();
    const Handle<AudioSource> obedient = MakeSource({});
    obedient->loop = true;
    obedient->Play();
    AudioListener::pause = true;
    Frames(2);
    EXPECT_NEAR(test::Rms(Capture(0.1)->left), 0.5f * kHalfRoot, 1e-3) << "only the source that ignores the pause";
    AudioListener::pause = false;
    heedless->Stop();
    Frames(2);
    EXPECT_NEAR(test::Rms(Capture(0.1)->left), kHalfRoot, 1e-3) << "the other plays on";
}

TEST_F(Sources, WithoutAListenerSoundIsTwoDimensional) {
    m_listener->SetEnabled(false);
    EXPECT_EQ(AudioListener::Current(), nullptr);
    // Fifty units to the right with a full 3D blend would be faint and one-sided to a listener.
    // Full level on both channels shows that neither distance nor direction was applied.
    const Handle<AudioSource> source = MakeSource({50, 0, 0});
    source->spatialBlend = 1;
    source->Play();
    Frames(1);
    const auto recording = Capture(0.1);
    EXPECT_NEAR(test::Rms(recording->left), kHalfRoot, 1e-3);
    EXPECT_NEAR(test::Rms(recording->right), kHalfRoot, 1e-3);
}

TEST_F(Sources, PlayPauseStopAndTimeWorkAsScriptsExpect) {
    const Handle<AudioSource> source = MakeSource({});
    // A time set before playing is where the sound starts: 0.5 s plus 6 frames of 1/60 s makes 0.6
    // s.
    source->SetTime(0.5f);
    source->Play();
    Frames(6);
    EXPECT_NEAR(source->GetTime(), 0.6f, 1e-3);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    Frames(1);
    EXPECT_EQ(test::FirstAbove(Capture(0.1)->left, 0), -1);
    // The tolerance is wider than above: it leaves room for one more frame, about 0.017 s.
    EXPECT_NEAR(source->GetTime(), 0.6f, 2e-2);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->GetTime(), 0);

    // The clip lasts a second, and ends by itself.
    source->PlayDelayed(0.5f);
    Frames(60);
    EXPECT_TRUE(source->IsPlaying());
    Frames(40);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(Sources, OneShotsPlayOverTheClipAndStopWithIt) {
    const Handle<AudioSource> source = MakeSource({});
    source->loop = true;
    source->Play();
    // Both start before the same frame, so their peaks coincide and the amplitudes add: 1 + 0.5 =
    // 1.5.
    source->PlayOneShot(m_tone, 0.5f);
    Frames(1);
    EXPECT_NEAR(test::Rms(Capture(0.1)->left), 1.5f * kHalfRoot, 1e-3) << "both in phase";
    source->Stop();
    Frames(2);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(test::FirstAbove(Capture(0.1)->left, 0), -1);
}

TEST_F(Sources, AClipPlayedAtAPointCleansItselfUp) {
    AudioSource::PlayClipAtPoint(m_tone, {3, 0, 0}, 0.5f);
    Frames(1);
    // This plain pointer is good only until the sound ends, as the object is then destroyed.
    const GameObject* shot = GameObject::Find("One shot audio");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->GetTransform()->Position(), Vector3(3, 0, 0));
    const auto recording = Capture(0.1);
    // The volume of 0.5 over 3 units of distance leaves a gain of about 0.167.
    EXPECT_NEAR(test::Rms(recording->right), 0.5f / 3 * kHalfRoot, 1e-3);
    // With the 7 frames already run this makes 67, past the 60 that the clip lasts.
    Frames(60);
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
}

TEST_F(Sources, AMixerGroupCarriesItsVolume) {
    const Handle<AudioMixerGroup> group = CreateObject<AudioMixerGroup>();
    const Handle<AudioMixerGroup> child = CreateObject<AudioMixerGroup>();
    // The source feeds only the child, yet the parent's volume must count as well: first 1 * 0.5 =
    // 0.5, then 0.5 * 0.5 = 0.25.
    child->parent = group;
    group->volume = 0.5f;
    const Handle<AudioSource> source = MakeSource({});
    source->outputAudioMixerGroup = child;
    source->loop = true;
    source->Play();
    Frames(2);
    EXPECT_NEAR(test::Rms(Capture(0.25)->left), 0.5f * kHalfRoot, 1e-3);
    child->volume = 0.5f;
    Frames(2);
    EXPECT_NEAR(test::Rms(Capture(0.25)->left), 0.25f * kHalfRoot, 1e-3);
}

TEST_F(Sources, ScriptsPlayAndControlSources) {
    const test::LuaSnippets lua;
    lua.SetGlobal("clip", m_tone);
    // Assigning the properties checks that scripts can set them; their effect is measured in the
    // tests above. The one-shot and the delayed start come before Stop, so the assert after it
    // also covers them. A group that was never set must read as nil.
    lua.Run(R"(
        local object = Engine.GameObject.New("Scripted")
        local source = object:AddComponent(Engine.AudioSource)
        source.clip = clip
        source.volume = 0.5
        source.loop = true
        source.spatialBlend = 1
        source.minDistance = 2
        source.maxDistance = 30
        source.spread = 90
        source.rolloffMode = Engine.AudioRolloffMode.Linear
        source.pitch = 1.5
        source.mute = false
        source.ignoreListenerVolume = true
        source:Play()
        assert(source.isPlaying)
        source:Pause()
        assert(not source.isPlaying)
        source:UnPause()
        source:PlayOneShot(clip)
        source:PlayDelayed(0.1)
        source.time = 0.25
        source:Stop()
        assert(not source.isPlaying)
        assert(source.outputAudioMixerGroup == nil)
        Engine.AudioSource.PlayClipAtPoint(clip, Engine.Vector3.New(1, 2, 3))
    )");
    Frames(1);
    EXPECT_NE(GameObject::Find("One shot audio"), nullptr);
}

}  // namespace
