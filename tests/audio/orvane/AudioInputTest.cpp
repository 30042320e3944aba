/*
 * Feeds generated samples into the sound engine in place of a sound's own media and listens to the
 * mixed result. The fixture writes two banks to a temporary folder, starts the engine and
 * registers one object as both emitter and listener. Time passes only through Frame, which Record
 * repeats until its recording is full, so a test decides exactly how much audio has been played.
 * The tests cover a playing input, refused inputs and the sample rates accepted at start.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <numbers>

#include "audio/orvane/SoundEngine.h"
#include "tests/audio/support/Banks.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/sound/support/Signals.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Orvane;
using engine::SoundMixer;

constexpr double kStep = 1.0 / 60;
constexpr GameObjectID kGlobal = 12;

class AudioInputTest : public test::FreshSceneTest {
protected:
    AudioInputTest() {
        // The order matters from here on: the bank files must exist and the base path must be set
        // before the banks are loaded by name, and the engine must be running before either bank
        // or object is given to it.
        SoundMixer::SetFixedStep(kStep);
        test::WriteBank(m_installed, "Init", test::InitBank());
        test::WriteBank(m_installed, "Tones", test::ToneBank());
        EXPECT_EQ(SoundEngine::Init(), Result::Success);
        SoundEngine::SetBasePath(m_installed.Path());
        BankID id = 0;
        SoundEngine::LoadBank("Init", id);
        SoundEngine::LoadBank("Tones", id);
        SoundEngine::RegisterGameObj(kGlobal, "Global");
        SoundEngine::AddDefaultListener(kGlobal);
    }

    // The destructor's body runs before the members are destroyed, so the engine is shut down
    // while the folder with its banks still exists.
    ~AudioInputTest() override { SoundEngine::Term(); }

    static void Frame() {
        SoundEngine::DeliverCallbacks();
        SoundEngine::RenderAudio();
        SoundMixer::Advance(kStep);
    }

    static std::shared_ptr<const engine::SoundRecording> Record(double seconds) {
        const auto recording = SoundMixer::Record(seconds);
        // The recording fills only as Frame advances the mixer, so waiting without calling it
        // would never end. A quarter second takes about 15 frames of 1/60 s.
        while (!recording->IsDone()) {
            Frame();
        }
        return recording;
    }

    test::TempFolder m_installed;
};

/// Sines of 1 kHz on channel 0 and 2 kHz on channel 1, continued from call to call on the mixer thread.
struct Generator {
    // Atomic because the mixer thread counts here while the test thread reads. There is one
    // position for each of the two channels, so a higher channel number would be out of bounds.
    std::atomic<int64_t> written[2] = {0, 0};
    std::atomic<int> calls = 0;

    bool Fill(uint32_t channel, std::span<float> samples) {
        ++calls;
        const double frequency = 1000.0 * (channel + 1);
        // fetch_add returns the count before this block, which is where the block's sine
        // continues. After a first block of 256 samples the next starts at 256, so no jump in
        // phase disturbs the measured frequency.
        int64_t at = written[channel].fetch_add(static_cast<int64_t>(samples.size()));
        for (float& sample : samples) {
            // The buffer must arrive zeroed, without the sound's own samples in it.
            EXPECT_EQ(sample, 0.0f);
            sample = static_cast<float>(
                0.5 * std::sin(2 * std::numbers::pi * frequency * static_cast<double>(at++) / SoundMixer::kRate));
        }
        return true;
    }
};

TEST_F(AudioInputTest, TheInputPlaysInPlaceOfTheSoundsMediaUntilStopped) {
    struct Row {
        uint32_t channels;
        double right;  ///< The tone heard on the right.
    };
    // One channel is heard on both sides, so the right side also carries 1000 Hz. With two
    // channels the right side carries the second one, at 2000 Hz.
    for (const Row row : {Row{1, 1000}, Row{2, 2000}}) {
        SCOPED_TRACE(row.channels);
        // The sample callback holds a reference to this local, so the playing has to be stopped
        // and run out before the loop body ends.
        Generator generator;
        int formats = 0;
        PlayingID asked = 0;
        const PlayingID id = SoundEngine::PostAudioInputEvent(
            "Play_Tone2D", kGlobal,
            [&generator](PlayingID, uint32_t channel, std::span<float> samples) {
                return generator.Fill(channel, samples);
            },
            [&](PlayingID playing, AudioFormat& format) {
                ++formats;
                asked = playing;
                format.channels = row.channels;
            });
        ASSERT_NE(id, 0u);
        // The format callback has already run when the post returns, and it was given the same
        // playing ID.
        EXPECT_EQ(asked, id);
        // Past the sound's own quarter second: the input loops.
        Record(0.5);
        const auto recording = Record(0.25);
        EXPECT_NEAR(test::ToneFrequency(recording->left), 1000, 5);
        EXPECT_NEAR(test::ToneFrequency(recording->right), row.right, 5);
        EXPECT_GT(test::Rms(recording->left), 0.1);
        EXPECT_EQ(formats, 1);
        EXPECT_GT(generator.calls.load(), 0);

        SoundEngine::StopPlayingID(id);
        // Gives the stop a tenth of a second to take effect, so that the next recording contains
        // only what comes after it.
        Record(0.1);
        EXPECT_TRUE(SoundEngine::Voices().empty());
        const auto after = Record(0.1);
        EXPECT_LT(test::Rms(after->left), 1e-6);
    }
}

TEST_F(AudioInputTest, AnInputThatCannotPlayPostsNothing) {
    const test::LogCapture log;
    const AudioInputSampleCallback silent = [](PlayingID, uint32_t, std::span<float>) { return true; };
    // The format comes with usable defaults, as the test above changes only the channels. Each of
    // the first two posts spoils one field, while the other two lack a sample callback or a known
    // event.
    EXPECT_EQ(SoundEngine::PostAudioInputEvent("Play_Tone2D", kGlobal, silent,
                                               [](PlayingID, AudioFormat& format) { format.sampleRate = 16000; }),
              0u);
    EXPECT_EQ(SoundEngine::PostAudioInputEvent("Play_Tone2D", kGlobal, silent,
                                               [](PlayingID, AudioFormat& format) { format.channels = 3; }),
              0u);
    EXPECT_EQ(SoundEngine::PostAudioInputEvent("Play_Tone2D", kGlobal, nullptr, [](PlayingID, AudioFormat&) {}), 0u);
    EXPECT_EQ(SoundEngine::PostAudioInputEvent("No_Such_Event", kGlobal, silent, [](PlayingID, AudioFormat&) {}), 0u);
    // Runs a frame before looking, so that a voice started late would show up too.
    Frame();
    EXPECT_TRUE(SoundEngine::Voices().empty());
    EXPECT_TRUE(SoundEngine::PlayingEvents().empty());
    EXPECT_EQ(log.Count("cannot play"), 2);
}

TEST_F(AudioInputTest, OnlyTheMixersRateStartsTheSoundEngine) {
    // The fixture has already started the engine, so it is shut down first to make the two starts
    // below real ones. The refused one leaves it uninitialized, and the second can follow
    // directly.
    SoundEngine::Term();
    InitSettings settings;
    settings.sampleRate = 44100;
    EXPECT_EQ(SoundEngine::Init(settings), Result::InvalidParameter);
    EXPECT_FALSE(SoundEngine::IsInitialized());
    settings.sampleRate = 48000;
    EXPECT_EQ(SoundEngine::Init(settings), Result::Success);
    EXPECT_EQ(SoundEngine::GetInitSettings().sampleRate, 48000u);
}

}  // namespace
