/*
 * Carries microphone samples to the sound engine across threads. The microphone records into a
 * looping clip, an audio source plays it, the source's filter appends the first channel to a
 * shared buffer, and the input callbacks of a posted event empty that buffer. Awake builds the
 * source and the buffer, which the other methods use unchecked, so it has to run first.
 * StartRecording opens the capture and leaves the rest to the Record routine; EndRecording stops
 * both.
 */
#include "audio/components/MicrophoneInput.h"

#include <fmt/core.h>

#include <algorithm>
#include <deque>
#include <mutex>

#include "audio/AudioInitSettings.h"
#include "audio/SndEngineHelper.h"
#include "audio/orvane/SoundEngine.h"
#include "engine/base/Log.h"
#include "engine/content/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/AudioMixerGroup.h"
#include "engine/sound/AudioSource.h"
#include "engine/sound/Microphone.h"

namespace GameAudio::Components {
namespace {

// Starting, polling and ending must all name the same device, hence one constant.
constexpr const char* kDefaultDevice = "";
constexpr double kMostWaitSeconds = 1;
constexpr int kClipSeconds = 1;

}  // namespace

/// The samples between the audio source's filter, on the mixer thread, and the sound engine's input callback. Holds
/// at most a second at the sound engine's rate, dropping the oldest, for a sound engine that does not drain it.
class MicrophoneInput::FrameBuffer final : public engine::VoiceFilter {
public:
    // The rate doubles as the capacity, since one second of mono holds that many samples: 48000 at
    // 48000 Hz. A rate of 0 still gives a capacity of 1.
    explicit FrameBuffer(uint32_t sampleRate) : m_sampleRate(sampleRate), m_most(std::max<size_t>(sampleRate, 1)) {}

    /// The input's format: mono at the sound engine's rate.
    void Format(Orvane::AudioFormat& format) const {
        // Needs no lock, as the rate does not change after construction.
        format.sampleRate = m_sampleRate;
        format.channels = 1;
    }

    // Samples are interleaved, so frame 3 of a stereo block is read at index 6. They are only
    // read, and the source's own output passes on unaltered.
    void Process(float* samples, int frames, int channels) override {
        const std::scoped_lock lock(_mutex);
        for (int frame = 0; frame < frames; ++frame) {
            _frameBuffer.push_back(samples[static_cast<size_t>(frame) * static_cast<size_t>(channels)]);
        }
        // Trimmed after the whole block is in, so the newest samples survive: with a capacity of
        // 48000 and 48500 held, the oldest 500 go.
        if (_frameBuffer.size() > m_most) {
            _frameBuffer.erase(_frameBuffer.begin(),
                               _frameBuffer.begin() + static_cast<std::ptrdiff_t>(_frameBuffer.size() - m_most));
        }
    }

    // Never waits for more samples. With 700 buffered and 512 requested, 512 are moved and 188
    // stay for the next call.
    void Drain(std::span<float> samples) {
        const std::scoped_lock lock(_mutex);
        const size_t count = std::min(_frameBuffer.size(), samples.size());
        std::copy_n(_frameBuffer.begin(), count, samples.begin());
        _frameBuffer.erase(_frameBuffer.begin(), _frameBuffer.begin() + static_cast<std::ptrdiff_t>(count));
    }

private:
    // Guards `_frameBuffer`, which two threads change; the other two fields are fixed at
    // construction.
    std::mutex _mutex;
    std::deque<float> _frameBuffer;
    uint32_t m_sampleRate;
    size_t m_most;
};

MicrophoneInput::MicrophoneInput() = default;
MicrophoneInput::~MicrophoneInput() = default;

uint32_t MicrophoneInput::SampleRate() const {
    return Orvane::SoundEngine::GetInitSettings().sampleRate;
}

void MicrophoneInput::Awake() {
    // A later component overwrites this, so the handle refers to the latest one awakened.
    Instance = engine::Handle<MicrophoneInput>(this);
    // Created before the source receives it as its filter. The buffer keeps the rate read at this
    // moment.
    m_frames = std::make_shared<FrameBuffer>(SampleRate());
    _source = GetGameObject()->AddComponent<engine::AudioSource>();
    _source->loop = true;
    _source->spread = 1;
    _source->ignoreListenerVolume = true;
    _source->outputAudioMixerGroup = engine::Resources::Load<engine::AudioMixerGroup>("Audio/AudioMixer");
    _source->SetAudioFilter(m_frames);
}

void MicrophoneInput::StartRecording() {
    if (!AudioInitSettings::Initialized) {
        return;
    }
    // Ends an earlier Record that may still be waiting, which would otherwise also play and post.
    StopAllRoutines();
    engine::Handle<engine::AudioClip> clip;
    // Opening the microphone can throw. The failure is logged, the source keeps its former clip
    // and no routine starts.
    try {
        clip = engine::Microphone::Start(kDefaultDevice, true, kClipSeconds, static_cast<int>(SampleRate()));
    } catch (const std::exception& error) {
        engine::Log::Error(fmt::format("MicrophoneInput cannot record: {}", error.what()));
        return;
    }
    _source->clip = clip;
    StartRoutine(Record());
}

engine::Routine MicrophoneInput::Record() {
    // A microphone without permission or device never delivers; the main thread must not wait for it.
    const double since = engine::Time::PreciseUnscaledTime();
    // A position below 1 means no sample has arrived yet; it is polled once a frame.
    while (engine::Microphone::GetPosition(kDefaultDevice) < 1) {
        // Measured in unscaled time, so slowing or pausing the game does not stretch the limit.
        if (engine::Time::PreciseUnscaledTime() - since >= kMostWaitSeconds) {
            engine::Log::Error("MicrophoneInput: the microphone gave nothing within a second, so nothing records.");
            // Closes the capture before giving up, so it does not stay open with nothing reading
            // it.
            engine::Microphone::End(kDefaultDevice);
            co_return;
        }
        co_await engine::NextFrame();
    }
    // Playing is what drives the filter, so it starts before the event that drains the buffer.
    _source->Play();
    // The sound engine's thread calls these after the component may have gone, so they hold the buffer, which
    // answers for `OnInputBuffer` and `FormatDelegate`.
    const std::shared_ptr<FrameBuffer> frames = m_frames;
    // Both callbacks capture the shared pointer and not the component. The channel index is
    // ignored because the format announces a single channel.
    Orvane::SoundEngine::PostAudioInputEvent(
        "Voice_Record_Start", Tools::SndEngineHelper::IdOf(GetGameObject()),
        [frames](Orvane::PlayingID, uint32_t, std::span<float> samples) {
            frames->Drain(samples);
            return true;
        },
        [frames](Orvane::PlayingID, Orvane::AudioFormat& format) { frames->Format(format); });
}

void MicrophoneInput::EndRecording() {
    if (!AudioInitSettings::Initialized) {
        return;
    }
    // Comes first, so a Record still waiting for its first sample cannot start the source again
    // after the stop.
    StopAllRoutines();
    _source->Stop();
    engine::Microphone::End(kDefaultDevice);
    Orvane::SoundEngine::PostEvent("Voice_Record_End", Tools::SndEngineHelper::IdOf(GetGameObject()));
}

void MicrophoneInput::FormatDelegate(Orvane::PlayingID /*playingID*/, Orvane::AudioFormat& format) const {
    m_frames->Format(format);
}

// Takes from the same buffer as the posted event's callback, so samples drained here no longer
// reach that callback.
bool MicrophoneInput::OnInputBuffer(Orvane::PlayingID /*playingID*/, uint32_t /*channelIndex*/,
                                    std::vector<float>& samples) {
    m_frames->Drain(samples);
    return true;
}

void MicrophoneInput::Describe(engine::ClassBuilder<MicrophoneInput>& type) {
    using engine::Scripted;
    // Instance is static, so a plain address is given where the other entries use member pointers.
    type.Field("Instance", &Instance, Scripted)
        .Field("_source", &MicrophoneInput::_source, Scripted | engine::ReadOnly)
        .Property("SampleRate", &MicrophoneInput::SampleRate, Scripted)
        .Method("StartRecording", &MicrophoneInput::StartRecording, Scripted)
        .Method("EndRecording", &MicrophoneInput::EndRecording, Scripted)
        .Method("FormatDelegate", &MicrophoneInput::FormatDelegate, Scripted)
        .Method("OnInputBuffer", &MicrophoneInput::OnInputBuffer, Scripted);
}

}  // namespace GameAudio::Components
