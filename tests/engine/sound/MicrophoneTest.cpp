/*
 * Tests microphone capture without hardware, by letting SDL read a raw file as if it were the
 * input device. The fixture writes a known pattern to the file and selects the driver through
 * environment variables before a test starts a capture. The tests then wait in real time for the
 * capture position to advance, and compare the clip, or what a voice filter sees while a source
 * plays it, with the same pattern.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "engine/base/Error.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/AudioSource.h"
#include "engine/sound/Microphone.h"
#include "engine/sound/SoundMixer.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/script/support/LuaFixture.h"
#include "tests/engine/sound/support/Signals.h"
#include "tests/support/Folders.h"

namespace {

using namespace engine;

constexpr int kRate = 16000;
// Half a second at 16 kHz, so the pattern fills the first half of the one-second clips captured
// below.
constexpr int kFileSamples = 8000;

/// A pattern that no stretch of silence or shift matches: a chirp under a slow ramp.
std::vector<float> Pattern() {
    std::vector<float> samples(kFileSamples);
    for (int i = 0; i < kFileSamples; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The phase (200 + 2000 t) t has the slope 200 + 4000 t, so the tone climbs from 200 Hz to
        // 2200 Hz over the half second. The sum stays within 0.5 + 0.3 = 0.8, short of full scale.
        samples[static_cast<size_t>(i)] =
            static_cast<float>(0.5 * std::sin(2 * 3.141592653589793 * (200 + 2000 * t) * t) + 0.3 * i / kFileSamples);
    }
    return samples;
}

/// SDL's disk driver reads the microphone from a raw file of the device's format.
class Recording : public test::FreshSceneTest {
protected:
    Recording() {
        const std::vector<float> samples = Pattern();
        m_input = m_folder.Write(
            "in.raw", std::string_view(reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(float)));
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILEIN", m_input.c_str(), 1);
        // The same driver also serves playback, so its output is sent to the temporary folder too.
        setenv("SDL_DISKAUDIOFILE", (m_folder / "out.raw").c_str(), 1);
        SoundMixer::SetFixedStep(1.0 / 60);
    }
    ~Recording() override {
        // The capture ends here, before the members go, so the input file outlives it. Some tests
        // have ended it already, so a second End must do no harm.
        Microphone::End("");
        FrameLoop::Shutdown();
        SoundMixer::Close();
        // Later tests in the process open the device headless, which the environment's driver would override.
        for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILEIN", "SDL_DISKAUDIOFILE"}) {
            unsetenv(name);
        }
    }

    /// Waits on the wall clock, as the device delivers in real time.
    static bool WaitForPosition(int atLeast) {
        // The deadline turns a stalled device into a failed assertion in the caller instead of a
        // test that hangs.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (Microphone::GetPosition("") < atLeast) {
            if (std::chrono::steady_clock::now() > until) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    test::TempFolder m_folder;
    std::string m_input;
};

TEST_F(Recording, TheCaptureFillsItsClipWithTheDevicesSamples) {
    const Handle<AudioClip> clip = Microphone::Start("", true, 1, kRate);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Samples(), kRate);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frequency(), kRate);
    ASSERT_TRUE(WaitForPosition(kFileSamples));

    std::vector<float> held(kFileSamples);
    ASSERT_TRUE(clip->GetData(held, 0));
    // Compared exactly, since the file already holds floats at the capture's rate: any resampling
    // or shift by a sample would show.
    EXPECT_EQ(held, Pattern());

    Microphone::End("");
    EXPECT_EQ(Microphone::GetPosition(""), 0);
}

TEST_F(Recording, AnAudioSourcePlaysTheCapturedClipThroughItsFilter) {
    const Handle<AudioClip> clip = Microphone::Start("", true, 1, kRate);
    ASSERT_TRUE(WaitForPosition(kFileSamples));
    Microphone::End("");

    class Collect : public VoiceFilter {
    public:
        void Process(float* samples, int frames, int channels) override {
            const std::scoped_lock lock(mutex);
            for (int i = 0; i < frames; ++i) {
                // The samples are interleaved, so this picks the first channel: with two channels,
                // frame 2 starts at index 4.
                seen.push_back(samples[i * channels]);
            }
        }
        std::mutex mutex;
        std::vector<float> seen;
    };
    auto filter = std::make_shared<Collect>();
    const Handle<AudioSource> source = GameObject::Create("Voice")->AddComponent<AudioSource>();
    source->clip = clip;
    source->loop = true;
    source->SetAudioFilter(filter);
    source->Play();
    // Twenty frames render 16000 mixer frames, more than the 12000 needed below.
    for (int frame = 0; frame < 20; ++frame) {
        FrameLoop::RunFrame(1.0f / 60);
    }
    // The clip plays at the mixer's 48 kHz, three frames to each captured sample.
    const std::vector<float> pattern = Pattern();
    // No frame may run while this is held, as Process takes the same mutex.
    const std::scoped_lock lock(filter->mutex);
    ASSERT_GE(filter->seen.size(), 3u * 4000);
    // Captured sample 17 is heard at frame 51 and sample 3999 at frame 11997. Reading every third
    // frame meets the captured values themselves, not points between them.
    for (const size_t i : {size_t{0}, size_t{17}, size_t{1000}, size_t{3999}}) {
        EXPECT_NEAR(filter->seen[3 * i], pattern[i], 1e-4) << i;
    }
}

TEST_F(Recording, ANonLoopingCaptureStopsAtTheClipsEnd) {
    ASSERT_TRUE(Microphone::Start("", false, 1, kRate));
    ASSERT_TRUE(WaitForPosition(kRate));
    // A capture still running would gather about 1600 more samples in this time, and the position
    // would no longer be the clip's length.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(Microphone::GetPosition(""), kRate);
}

TEST_F(Recording, ScriptsRecordByTheSameNames) {
    const test::LuaSnippets lua;
    // How much has arrived right after the start depends on the device, so the script can only ask
    // for a position of at least 0.
    lua.Run(R"(
        local clip = Engine.Microphone.Start("", true, 1, 16000)
        assert(clip.frequency == 16000 and clip.samples == 16000)
        assert(Engine.Microphone.GetPosition("") >= 0)
        Engine.Microphone.End("")
        assert(Engine.Microphone.GetPosition("") == 0)
    )");
}

TEST_F(Recording, BadArgumentsAreRefused) {
    // A length of zero and a rate of 10 Hz each throw, whereas a device name that is not known
    // reads as position 0 and can be ended without error.
    EXPECT_THROW(Microphone::Start("", true, 0, kRate), Error);
    EXPECT_THROW(Microphone::Start("", true, 1, 10), Error);
    EXPECT_EQ(Microphone::GetPosition("none"), 0);
    Microphone::End("none");
}

}  // namespace
