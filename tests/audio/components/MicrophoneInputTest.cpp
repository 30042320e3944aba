#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <thread>

#include "audio/AudioInitSettings.h"
#include "audio/GlobalAudioEmitter.h"
#include "audio/components/MicrophoneInput.h"
#include "audio/orvane/SoundEngine.h"
#include "engine/base/Stopwatch.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/AudioSource.h"
#include "engine/sound/Microphone.h"
#include "engine/sound/SoundMixer.h"
#include "tests/audio/support/AudioFixture.h"
#include "tests/engine/sound/support/Signals.h"

namespace {

using namespace GameAudio;
using Components::MicrophoneInput;
using Orvane::SoundEngine;

constexpr double kStep = 1.0 / 60;
constexpr double kTone = 700;

/// The microphone, as SDL's disk driver reads it: two seconds of a 700 Hz tone at 48 kHz, mono float.
class MicrophoneInputTest : public test::AudioFixture {
protected:
    MicrophoneInputTest() {
        std::vector<float> samples(2 * 48000);
        for (size_t i = 0; i < samples.size(); ++i) {
            samples[i] =
                static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * kTone * static_cast<double>(i) / 48000));
        }
        const std::string input = m_package.Write(
            "mic.raw", std::string_view(reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(float)));
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILEIN", input.c_str(), 1);
        setenv("SDL_DISKAUDIOFILE", (m_package / "out.raw").c_str(), 1);

        Orvane::BankData bank;
        bank.sounds = {{"Voice_Input", test::Tone(100, 0.25)}};
        bank.events = {{"Voice_Record_Start", {{Orvane::ActionType::Play, "Voice_Input"}}},
                       {"Voice_Record_End", {{Orvane::ActionType::Stop, "Voice_Input"}}}};
        m_data.Write(BankFolder() + "/Voice_Input.bnk", Orvane::BankFormat::WriteBank(bank));
        Orvane::BankID id = 0;
        EXPECT_EQ(SoundEngine::LoadBank("Voice_Input", id), Orvane::Result::Success);

        m_input = GlobalAudioEmitter::GameObject->AddComponent<MicrophoneInput>();
        // Heard only through the sound engine, so that what comes out is what it took from the buffer.
        GlobalAudioEmitter::GameObject->GetComponent<engine::AudioSource>()->mute = true;
    }

    ~MicrophoneInputTest() override { engine::Microphone::End(""); }

    /// Frames at about the pace of the capture, which SDL's thread delivers in real time.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::FrameLoop::RunFrame(static_cast<float>(kStep));
            std::this_thread::sleep_for(std::chrono::microseconds(16000));
        }
    }

    static int Posts(std::string_view event) {
        int count = 0;
        for (const Orvane::PlayingInfo& playing : SoundEngine::PlayingEvents()) {
            count += playing.eventID == SoundEngine::GetIDFromString(event) ? 1 : 0;
        }
        return count;
    }

    /// The median over 25 ms windows of the amplitude at the tone's frequency, which a sample spliced in where the
    /// mixer ran ahead of the capture disturbs only in its window.
    static double ToneAmplitude(const std::vector<float>& samples) {
        constexpr size_t kWindow = 1200;
        std::vector<double> amplitudes;
        for (size_t start = 0; start + kWindow <= samples.size(); start += kWindow) {
            double re = 0;
            double im = 0;
            for (size_t i = 0; i < kWindow; ++i) {
                const double phase = 2 * std::numbers::pi * kTone * static_cast<double>(i) / 48000;
                re += samples[start + i] * std::cos(phase);
                im += samples[start + i] * std::sin(phase);
            }
            amplitudes.push_back(2 * std::hypot(re, im) / kWindow);
        }
        std::ranges::sort(amplitudes);
        return amplitudes.empty() ? 0 : amplitudes[amplitudes.size() / 2];
    }

    engine::Handle<MicrophoneInput> m_input;
};

TEST_F(MicrophoneInputTest, TheMicrophoneIsHeardThroughTheSoundEngineUntilTheRecordingEnds) {
    EXPECT_EQ(MicrophoneInput::Instance, m_input);
    m_input->StartRecording();
    // The component gives the device a second of the game's clock to deliver; a busy machine may start SDL's thread
    // late, so the clock waits for the device's first samples.
    for (const engine::Stopwatch watch; engine::Microphone::GetPosition("") < 1;) {
        ASSERT_LT(watch.Seconds(), 60) << "the device never delivered";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (int frame = 0; frame < 60 && Posts("Voice_Record_Start") == 0; ++frame) {
        Frames(1);
    }
    ASSERT_EQ(Posts("Voice_Record_Start"), 1);
    // The mixer's fixed step can run ahead of the capture at first, which splices a few samples in; later on the
    // capture leads.
    Frames(30);
    auto recording = engine::SoundMixer::Record(0.25);
    while (!recording->IsDone()) {
        Frames(1);
    }
    EXPECT_GT(ToneAmplitude(recording->left), 0.3) << "the microphone's tone of amplitude 0.5 at a gain of 1";

    m_input->EndRecording();
    EXPECT_EQ(engine::Microphone::GetPosition(""), 0);
    Frames(10);
    EXPECT_EQ(Posts("Voice_Record_Start"), 0) << "\"Voice_Record_End\" stopped it";
    recording = engine::SoundMixer::Record(0.1);
    while (!recording->IsDone()) {
        Frames(1);
    }
    EXPECT_LT(test::Rms(recording->left), 1e-4);
}

TEST_F(MicrophoneInputTest, BeforeAudioHasStartedRecordingDoesNothing) {
    AudioInitSettings::Initialized = false;
    m_input->StartRecording();
    Frames(10);
    EXPECT_EQ(engine::Microphone::GetPosition(""), 0);
    EXPECT_EQ(Posts("Voice_Record_Start"), 0);
    m_input->EndRecording();
    Frames(2);
    EXPECT_EQ(Posts("Voice_Record_End"), 0);
    AudioInitSettings::Initialized = true;
}

TEST_F(MicrophoneInputTest, TheBufferGivesWhatItHoldsAndKeepsTheFirstChannel) {
    const auto source = GlobalAudioEmitter::GameObject->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->loop);
    EXPECT_TRUE(source->ignoreListenerVolume);
    EXPECT_EQ(source->spread, 1);
    // The filter that the source hands its voices, fed as the mixer would with a stereo block.
    const auto clip = engine::AudioClip::Create("stereo", 4, 2, 48000, false);
    clip->SetData({1, -1, 2, -2, 3, -3, 4, -4}, 0);
    source->clip = clip;
    source->loop = false;
    source->mute = true;
    source->Play();
    Frames(2);
    std::vector<float> samples(6, 9.0f);
    EXPECT_TRUE(m_input->OnInputBuffer(1, 0, samples));
    EXPECT_EQ(samples, (std::vector<float>{1, 2, 3, 4, 9, 9}));
    samples.assign(2, 9.0f);
    EXPECT_TRUE(m_input->OnInputBuffer(1, 0, samples));
    EXPECT_EQ(samples, (std::vector<float>{9, 9})) << "the buffer is empty";

    Orvane::AudioFormat format;
    format.sampleRate = 1;
    format.channels = 2;
    m_input->FormatDelegate(1, format);
    EXPECT_EQ(format.sampleRate, 48000u);
    EXPECT_EQ(format.channels, 1u);
    EXPECT_EQ(m_input->SampleRate(), 48000u);
    Run(R"(
        local input = GameAudio.Components.MicrophoneInput.Instance
        assert(input.SampleRate == 48000)
        local samples = {5, 5}
        assert(input:OnInputBuffer(1, 0, samples))
        assert(samples[1] == 5)
        input:StartRecording()
        input:EndRecording()
    )");
}

}  // namespace

namespace {

/// The start-up settings ask for the microphone before audio starts.
class MicrophoneStartUp : public test::AudioFixture {
public:
    static void SetUpTestSuite() { GameAudio::AudioInitSettings::Instance()->UseMicrophone = true; }
};

TEST_F(MicrophoneStartUp, TheGlobalEmitterGetsTheMicrophoneInput) {
    ASSERT_TRUE(GameAudio::GlobalAudioEmitter::GameObject);
    const auto input =
        GameAudio::GlobalAudioEmitter::GameObject->GetComponent<GameAudio::Components::MicrophoneInput>();
    ASSERT_TRUE(input);
    EXPECT_EQ(GameAudio::Components::MicrophoneInput::Instance, input);
}

TEST_F(MicrophoneStartUp, AMicrophoneThatCannotOpenIsLoggedAndPostsNothing) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    GameAudio::Components::MicrophoneInput::Instance->StartRecording();
    engine::FrameLoop::RunFrame(1.0f / 60);
    EXPECT_TRUE(m_log.Contains("MicrophoneInput cannot record"));
    EXPECT_TRUE(Orvane::SoundEngine::PlayingEvents().empty());
}

}  // namespace
