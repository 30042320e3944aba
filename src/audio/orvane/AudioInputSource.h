#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "audio/orvane/OrvaneTypes.h"
#include "engine/sound/VoiceFilter.h"

namespace engine {
struct SampleData;
}

namespace Orvane {

/// The format in which an audio-input source hands out its samples, as its format callback fills it.
struct AudioFormat {
    BRASK_RECORD(AudioFormat)

    uint32_t sampleRate = 48000;
    uint32_t channels = 1;
};

/// Fills `samples` (zeroed) with the next samples of one channel of the post; false gives nothing for this block.
/// Called on the mixer thread.
using AudioInputSampleCallback =
    std::function<bool(PlayingID playingID, uint32_t channelIndex, std::span<float> samples)>;
/// Sets the format of the post's input, once, when it is posted.
using AudioInputFormatCallback = std::function<void(PlayingID playingID, AudioFormat& format)>;

/// The samples of a post's sounds, taken from callbacks in place of their media: a silent looping voice whose every
/// block the sample callback fills, channel by channel. Shared between the sound engine and the mixer thread; the
/// callbacks are called only on the mixer thread once it is made.
class AudioInputSource final : public engine::VoiceFilter {
public:
    /// Asks `format` once. Null, with a warning, when a callback is missing or the format is not mono or stereo at
    /// the mixer's rate.
    static std::shared_ptr<AudioInputSource> Create(PlayingID playingID, AudioInputSampleCallback samples,
                                                    const AudioInputFormatCallback& format);

    AudioInputSource(PlayingID playingID, AudioInputSampleCallback samples, AudioFormat format);

    /// Silence in the input's format, for the voice to loop while the callback fills it.
    std::shared_ptr<const engine::SampleData> Media() const { return m_media; }
    const AudioFormat& Format() const { return m_format; }

    void Process(float* samples, int frames, int channels) override;

private:
    PlayingID m_playingID;
    AudioInputSampleCallback m_samples;
    AudioFormat m_format;
    std::shared_ptr<const engine::SampleData> m_media;
    std::vector<float> m_channel;  ///< One channel of a block; the mixer thread's alone.
};

}  // namespace Orvane
