/*
 * Feeds a looping voice with samples that callbacks supply. The factory settles the format first
 * and refuses what the mixer cannot play; the constructor then makes one silent block of that
 * shape for the voice to loop. From then on each block passes through the filter, which asks the
 * sample callback for one channel at a time and interleaves the answer over the silence.
 */
#include "audio/orvane/AudioInputSource.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/sound/SoundMixer.h"

namespace Orvane {

std::shared_ptr<AudioInputSource> AudioInputSource::Create(PlayingID playingID, AudioInputSampleCallback samples,
                                                           const AudioInputFormatCallback& format) {
    if (!samples || !format) {
        engine::Log::Warning("An audio-input post needs a sample callback and a format callback.");
        return nullptr;
    }
    AudioFormat chosen;
    // The callback is handed the default format, mono at 48000 Hz, so one that sets nothing leaves
    // that in force.
    format(playingID, chosen);
    if (chosen.channels < 1 || chosen.channels > 2 || chosen.sampleRate != engine::SoundMixer::kRate) {
        engine::Log::Warning(
            fmt::format("An audio input of {} channels at {} Hz cannot play: it must be mono or "
                        "stereo at {} Hz.",
                        chosen.channels, chosen.sampleRate, engine::SoundMixer::kRate));
        return nullptr;
    }
    return std::make_shared<AudioInputSource>(playingID, std::move(samples), chosen);
}

AudioInputSource::AudioInputSource(PlayingID playingID, AudioInputSampleCallback samples, AudioFormat format)
    : m_playingID(playingID),
      m_samples(std::move(samples)),
      m_format(format),
      m_channel(engine::SoundMixer::kBlockFrames) {
    auto media = std::make_shared<engine::SampleData>();
    media->channels = static_cast<int>(format.channels);
    media->rate = static_cast<int>(format.sampleRate);
    media->samples.assign(static_cast<size_t>(engine::SoundMixer::kBlockFrames) * format.channels, 0.0f);
    m_media = std::move(media);
}

void AudioInputSource::Process(float* samples, int frames, int channels) {
    // Keeps the block within m_channel, which holds kBlockFrames floats; a negative frame count
    // becomes 0.
    const auto count = static_cast<size_t>(std::clamp(frames, 0, engine::SoundMixer::kBlockFrames));
    for (int channel = 0; channel < channels; ++channel) {
        const std::span<float> block(m_channel.data(), count);
        std::ranges::fill(block, 0.0f);
        if (!m_samples(m_playingID, static_cast<uint32_t>(channel), block)) {
            // Cleared again, as the callback may have written part of the block before it gave
            // false.
            std::ranges::fill(block, 0.0f);
        }
        for (size_t i = 0; i < count; ++i) {
            // Samples are interleaved: in stereo, frame 3 of channel 1 lands at 3 * 2 + 1 = 7.
            samples[i * static_cast<size_t>(channels) + static_cast<size_t>(channel)] = block[i];
        }
    }
}

void AudioFormat::Describe(engine::ClassBuilder<AudioFormat>& type) {
    type.Field("sampleRate", &AudioFormat::sampleRate, engine::Scripted)
        .Field("channels", &AudioFormat::channels, engine::Scripted);
}

}  // namespace Orvane
