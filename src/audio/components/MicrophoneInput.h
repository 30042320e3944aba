#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "audio/orvane/AudioInputSource.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class AudioSource;
}

namespace GameAudio::Components {

/// Feeds the device microphone into the sound engine: an audio source on the object plays the microphone's clip,
/// its filter keeps the first channel of what it plays in a buffer, and the event "Voice_Record_Start" drains the
/// buffer through the sound engine's audio input. The buffer is shared with the mixer thread and the sound engine's
/// callbacks, which outlive no one: they hold it, not the component.
class MicrophoneInput : public engine::Behaviour {
    BRASK_CLASS(MicrophoneInput, engine::Behaviour)

public:
    MicrophoneInput();
    ~MicrophoneInput() override;

    /// The last one created.
    static inline engine::Handle<MicrophoneInput> Instance;

    /// Capture into a looping one-second clip, play it once its first sample has come (waiting at most a second),
    /// then post "Voice_Record_Start" through the audio input. Only once audio has started.
    void StartRecording();
    /// Stops the source and the capture and posts "Voice_Record_End". Only once audio has started.
    void EndRecording();

    /// The sound engine's format callback: mono at `SampleRate`.
    void FormatDelegate(Orvane::PlayingID playingID, Orvane::AudioFormat& format) const;
    /// The sound engine's sample callback: moves the oldest buffered samples to the front of `samples`, as many as
    /// are buffered and fit, leaving the rest as they were. Always true.
    bool OnInputBuffer(Orvane::PlayingID playingID, uint32_t channelIndex, std::vector<float>& samples);

    /// The rate of the sound engine's start-up settings.
    uint32_t SampleRate() const;

    class FrameBuffer;

protected:
    void Awake() override;

private:
    engine::Routine Record();

    engine::Handle<engine::AudioSource> _source;
    std::shared_ptr<FrameBuffer> m_frames;  ///< `_mutex` and `_frameBuffer`.
};

}  // namespace GameAudio::Components
