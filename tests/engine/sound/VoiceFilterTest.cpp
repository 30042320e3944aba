/*
 * Tests the hook that lets code see and change a voice's samples while they are mixed. One filter
 * here scales the samples and remembers what it was given, another throws. They are attached
 * either straight to a mixer voice through its settings or to an audio source, and the recording
 * shows what is heard while the filter's copy shows what it was fed. Both filters and mixer
 * advance by a fixed step, so the levels are repeatable.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/AudioSource.h"
#include "engine/sound/SoundMixer.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/sound/support/Signals.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace engine;

constexpr double kStep = 1.0 / 60;
const double kHalfRoot = 1 / std::sqrt(2.0);

/// Scales what it sees and keeps a copy of its first channel, as a capture would.
class Scaler : public VoiceFilter {
public:
    explicit Scaler(float scale) : m_scale(scale) {}

    void Process(float* samples, int frames, int channels) override {
        // Locked because mixing may happen on another thread than the one that reads the copy.
        const std::scoped_lock lock(m_mutex);
        m_channels = channels;
        for (int i = 0; i < frames; ++i) {
            // The copy is made before the scaling below, so it holds the input and not the
            // filter's own output.
            m_seen.push_back(samples[i * channels]);
        }
        for (int i = 0; i < frames * channels; ++i) {
            samples[i] *= m_scale;
        }
    }

    // Returns a copy made under the lock, so the caller can examine it while Process goes on
    // adding samples.
    std::vector<float> Seen() {
        const std::scoped_lock lock(m_mutex);
        return m_seen;
    }
    int Channels() {
        const std::scoped_lock lock(m_mutex);
        return m_channels;
    }

private:
    std::mutex m_mutex;
    // Set once by the constructor and only read afterwards.
    float m_scale;
    std::vector<float> m_seen;
    int m_channels = 0;
};

class Throws : public VoiceFilter {
public:
    void Process(float* /*samples*/, int /*frames*/, int /*channels*/) override {
        throw std::runtime_error("broken filter");
    }
};

class Filters : public test::FreshSceneTest {
protected:
    Filters() { SoundMixer::SetFixedStep(kStep); }
    ~Filters() override {
        FrameLoop::Shutdown();
        SoundMixer::Close();
    }
};

TEST_F(Filters, AFilterSeesTheVoicesOwnChannelsBeforeItsGainsAndIsHeard) {
    for (const int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        auto filter = std::make_shared<Scaler>(0.5f);
        VoiceSettings settings;
        // The filter's 0.5 multiplies with the gains that follow it: left 0.5 * 1 = 0.5, right 0.5
        // * 0.5 = 0.25.
        settings.gainLeft = 1;
        settings.gainRight = 0.5f;
        settings.filter = filter;
        SoundMixer::Play(test::Sine(1000, 1, channels), settings);
        const auto recording = test::Capture(0.25);
        EXPECT_NEAR(test::Rms(recording->left), 0.5 * kHalfRoot, 1e-3);
        EXPECT_NEAR(test::Rms(recording->right), 0.25 * kHalfRoot, 1e-3);
        // A mono voice must reach the filter as one channel, not already spread to the stereo
        // output.
        EXPECT_EQ(filter->Channels(), channels);
        // Before the gains: the filter saw the sine at its full amplitude.
        const std::vector<float> seen = filter->Seen();
        ASSERT_GE(seen.size(), 12000u);
        // Exactly 12000 frames are taken, since they hold 250 whole periods of the tone.
        EXPECT_NEAR(test::Rms(std::span(seen).first(12000)), kHalfRoot, 1e-3);
        test::Run(1);
    }
}

TEST_F(Filters, AFilterThatThrowsLeavesTheVoicePlayingUnfiltered) {
    const test::LogCapture log;
    VoiceSettings settings;
    settings.filter = std::make_shared<Throws>();
    SoundMixer::Play(test::Sine(1000, 1), settings);
    const auto recording = test::Capture(0.25);
    // The first 256 frames are left out, as the filter throws while that first block is mixed.
    EXPECT_NEAR(test::Rms(std::span(recording->left).subspan(256)), kHalfRoot, 1e-3);
    // The recording spans more than forty blocks, so a single entry shows that the failure is not
    // logged again for each one.
    EXPECT_EQ(log.Count("broken filter"), 1);
}

TEST_F(Filters, AnAudioSourcesFilterReachesItsVoiceAndGoesWhenRemoved) {
    const Handle<AudioClip> clip = AudioClip::Create("tone", 48000, 1, 48000, false);
    // A constant level has an RMS equal to itself, so 0.5 is expected at the end without the
    // factor of a sine.
    std::vector<float> samples(48000, 0.5f);
    clip->SetData(samples, 0);
    const Handle<AudioSource> source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->clip = clip;
    source->loop = true;
    // A scale of 0 silences the voice, which makes it plain whether the filter is in the path.
    auto filter = std::make_shared<Scaler>(0);
    source->SetAudioFilter(filter);
    source->Play();
    auto recording = SoundMixer::Record(0.1);
    while (!recording->IsDone()) {
        FrameLoop::RunFrame(static_cast<float>(kStep));
    }
    EXPECT_EQ(test::FirstAbove(recording->left, 1e-6f), -1);
    ASSERT_FALSE(filter->Seen().empty());
    // Silence alone could also mean that nothing played. The unscaled 0.5 shows that the clip did
    // reach the filter.
    EXPECT_FLOAT_EQ(filter->Seen().front(), 0.5f);

    source->SetAudioFilter(nullptr);
    // One frame passes before the next recording, so the source can hand the removal on to its
    // voice, which is already playing.
    FrameLoop::RunFrame(static_cast<float>(kStep));
    recording = SoundMixer::Record(0.1);
    while (!recording->IsDone()) {
        FrameLoop::RunFrame(static_cast<float>(kStep));
    }
    EXPECT_NEAR(test::Rms(recording->left), 0.5, 1e-3);
}

}  // namespace
