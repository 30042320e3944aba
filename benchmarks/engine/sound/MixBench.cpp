/*
 * Times one second of mixing sixty-four looping, spatial voices with two reverb sends, once
 * through SoundMixer and once with plain loops around Convolver. Both sides build the same Scene
 * and ask it for new settings for each voice in each frame, so that cost falls on both. The mixer
 * takes the settings through Update and mixes as Advance moves its clock. The plain side adds each
 * sample to a dry stereo pair and two mono busses, then convolves the busses and adds the result
 * to the dry pair.
 */
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "benchmarks/support/Comparison.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/sound/AudioListener.h"
#include "engine/sound/AudioSource.h"
#include "engine/sound/SoundMixer.h"
#include "engine/sound/internal/Convolver.h"

using namespace engine;

namespace {

constexpr int kVoices = 64;
constexpr int kFrameRate = 60;
// Integer division: a rate of 48000 would give 800 frames a step, while a rate that 60 does not
// divide would lose the remainder.
constexpr int kFramesPerStep = SoundMixer::kRate / kFrameRate;
// Both sides read these, which keeps the reverb load equal.
constexpr float kSends[2] = {0.3f, 0.15f};

/// A second of decaying noise, stereo, as a room's impulse response.
std::shared_ptr<const SampleData> Impulse(unsigned seed) {
    auto impulse = std::make_shared<SampleData>();
    impulse->channels = 2;
    // The generator is seeded by the caller, so the same seed yields the same room on both sides
    // of the comparison.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> noise(-1, 1);
    for (int i = 0; i < SoundMixer::kRate; ++i) {
        // The envelope falls from 1 to e^-6, about 0.0025, over the second; halfway through it is
        // e^-3, about 0.05.
        const float decay = std::exp(-6.0f * static_cast<float>(i) / SoundMixer::kRate);
        // Samples are interleaved, left then right. Each side draws its own noise but shares the
        // decay of its frame.
        impulse->samples.push_back(noise(random) * decay * 0.1f);
        impulse->samples.push_back(noise(random) * decay * 0.1f);
    }
    return impulse;
}

/// Two seconds of a tone of its own per voice.
std::shared_ptr<const SampleData> Tone(int voice) {
    auto data = std::make_shared<SampleData>();
    for (int i = 0; i < 2 * SoundMixer::kRate; ++i) {
        // Voice 0 sounds at 200 Hz and voice 63 at 830 Hz. Whole frequencies fit whole cycles into
        // two seconds, 400 for voice 0, so the loop closes without a jump.
        const double phase = 2 * std::numbers::pi * (200 + 10 * voice) * i / SoundMixer::kRate;
        data->samples.push_back(static_cast<float>(0.1 * std::sin(phase)));
    }
    return data;
}

/// The sources stand round the listener at distances from 1 to 33 units.
Vector3 PlaceOf(int voice) {
    // Voice 16, for example, stands a quarter turn round at distance 9, so at about (0, 0, 9).
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(voice) / kVoices;
    const float distance = 1 + static_cast<float>(voice) / 2;
    return {distance * std::cos(angle), 0, distance * std::sin(angle)};
}

struct Scene {
    Handle<AudioListener> listener = GameObject::Create("Ears")->AddComponent<AudioListener>();
    std::vector<Handle<AudioSource>> sources;

    Scene() {
        for (int voice = 0; voice < kVoices; ++voice) {
            const Handle<GameObject> object = GameObject::Create("Speaker");
            object->GetTransform()->SetPosition(PlaceOf(voice));
            const Handle<AudioSource> source = object->AddComponent<AudioSource>();
            source->spatialBlend = 1;
            source->loop = true;
            sources.push_back(source);
        }
    }

    /// Gains and pans for this frame's positions.
    VoiceSettings SettingsOf(int voice, BusId first, BusId second) const {
        VoiceSettings settings = sources[voice]->SettingsFor(listener->GetTransform());
        // The sends are set after SettingsFor has filled in the rest, so they stay the same at
        // each distance.
        settings.sends[0] = {first, kSends[0]};
        settings.sends[1] = {second, kSends[1]};
        return settings;
    }
};

void MixOurs(benchmark::State& state) {
    SoundMixer::SetFixedStep(1.0 / kFrameRate);
    const Scene scene;
    const BusId first = SoundMixer::CreateBus("hall");
    const BusId second = SoundMixer::CreateBus("room");
    SoundMixer::SetBusReverb(first, Impulse(1));
    SoundMixer::SetBusReverb(second, Impulse(2));
    std::vector<VoiceId> voices;
    for (int voice = 0; voice < kVoices; ++voice) {
        // The ids are kept in voice order, so that voices[n] and sources[n] belong together in the
        // updates below.
        voices.push_back(SoundMixer::Play(Tone(voice), scene.SettingsOf(voice, first, second)));
    }
    // Run before the timed loop, so the cost of this first call with the new voices is not
    // measured.
    SoundMixer::Advance(0);
    for (auto _ : state) {
        for (int frame = 0; frame < kFrameRate; ++frame) {
            for (int voice = 0; voice < kVoices; ++voice) {
                SoundMixer::Update(voices[voice], scene.SettingsOf(voice, first, second));
            }
            SoundMixer::Advance(1.0 / kFrameRate);
        }
    }
    SoundMixer::Close();
    FrameLoop::Shutdown();
}

void MixPlain(benchmark::State& state) {
    const Scene scene;
    std::vector<std::shared_ptr<const SampleData>> tones;
    for (int voice = 0; voice < kVoices; ++voice) {
        tones.push_back(Tone(voice));
    }
    sound::Convolver firstReverb(*Impulse(1));
    sound::Convolver secondReverb(*Impulse(2));
    std::vector<float> left(kFramesPerStep);
    std::vector<float> right(kFramesPerStep);
    // One mono buffer per reverb; a send carries the sample before the left and right gains are
    // applied.
    std::vector<float> busses[2] = {std::vector<float>(kFramesPerStep), std::vector<float>(kFramesPerStep)};
    std::vector<float> wetLeft(kFramesPerStep);
    std::vector<float> wetRight(kFramesPerStep);
    int64_t played = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < kFrameRate; ++frame) {
            std::fill(left.begin(), left.end(), 0.0f);
            std::fill(right.begin(), right.end(), 0.0f);
            for (std::vector<float>& bus : busses) {
                std::fill(bus.begin(), bus.end(), 0.0f);
            }
            for (int voice = 0; voice < kVoices; ++voice) {
                // The bus ids 1 and 2 only fill the parameters here, as this side reads nothing
                // but gainLeft and gainRight from the settings.
                const VoiceSettings settings = scene.SettingsOf(voice, 1, 2);
                const std::vector<float>& samples = tones[voice]->samples;
                for (int i = 0; i < kFramesPerStep; ++i) {
                    // The position wraps at the end of the tone, as the looping sources do.
                    // `played` is 64 bits wide and simply keeps growing.
                    const float sample = samples[static_cast<size_t>((played + i) % std::ssize(samples))];
                    left[i] += sample * settings.gainLeft;
                    right[i] += sample * settings.gainRight;
                    busses[0][i] += sample * kSends[0];
                    busses[1][i] += sample * kSends[1];
                }
            }
            played += kFramesPerStep;
            // The same convolution, in the blocks it takes.
            for (int at = 0; at < kFramesPerStep; at += SoundMixer::kBlockFrames) {
                // The last block may be short: 800 frames in blocks of 256 would go as 256, 256,
                // 256 and 32.
                const int frames = std::min(SoundMixer::kBlockFrames, kFramesPerStep - at);
                for (int bus = 0; bus < 2; ++bus) {
                    sound::Convolver& reverb = bus == 0 ? firstReverb : secondReverb;
                    // The mono bus serves as both the left and the right input; the stereo comes
                    // from the impulse.
                    reverb.Process(&busses[bus][at], &busses[bus][at], &wetLeft[at], &wetRight[at], frames);
                    for (int i = at; i < at + frames; ++i) {
                        // The second bus reuses the wet buffers, so the first one's output has to
                        // be added before the next Process call.
                        left[i] += wetLeft[i];
                        right[i] += wetRight[i];
                    }
                }
            }
            benchmark::DoNotOptimize(left.data());
            benchmark::DoNotOptimize(right.data());
        }
    }
    FrameLoop::Shutdown();
}

const bench::Comparison kMix("sound/mix", 1.5, MixOurs, MixPlain, bench::Clock::Process);

}  // namespace
