/*
 * Keeps each sound in two forms: the source samples at the clip's own rate, which scripts read and
 * write, and the SampleData made from them. Create and Decode prepare both and hand them to
 * SetSamples, and SetData rebuilds the second whenever the first changes. Samples are interleaved,
 * and positions given by callers count frames, not single floats.
 */
#include "engine/sound/AudioClip.h"

#include "engine/base/Error.h"
#include "engine/object/ClassBuilder.h"
#include "engine/sound/SoundMixer.h"
#include "engine/sound/internal/SoundFile.h"

namespace engine {

Handle<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency, bool /*stream*/) {
    if (lengthSamples < 1 || channels < 1 || frequency < 1) {
        throw Error("An audio clip needs a length, channels and a frequency of 1 or more, not {}, {} and {}.",
                    lengthSamples, channels, frequency);
    }
    // Widened to 64 bits before multiplying, as the product can exceed an int. The factor allows
    // for growth in resampling: a clip at half the mixer's rate counts double, one at or above
    // that rate counts once.
    if (static_cast<int64_t>(lengthSamples) * channels * std::max(1, SoundMixer::kRate / frequency) >
        sound::kMostSamples) {
        throw Error("An audio clip of {} samples is longer than a sound may be.", lengthSamples);
    }
    if (channels > 2) {
        throw Error("An audio clip is mono or stereo, not of {} channels.", channels);
    }
    // Value-initialised to zeros, so a new clip is silent until SetData fills it.
    std::vector<float> source(static_cast<size_t>(lengthSamples) * static_cast<size_t>(channels));
    std::shared_ptr<const SampleData> data = sound::Resample(source, channels, frequency);
    const Handle<AudioClip> clip = CreateObject<AudioClip>();
    clip->SetName(std::move(name));
    clip->SetSamples(std::move(source), channels, frequency, std::move(data));
    return clip;
}

Handle<AudioClip> AudioClip::Decode(std::string name, std::span<const uint8_t> bytes) {
    sound::DecodedSound sound = sound::DecodeSound(name, bytes);
    const Handle<AudioClip> clip = CreateObject<AudioClip>();
    clip->SetName(std::move(name));
    clip->SetSamples(std::move(sound.source), sound.channels, sound.frequency, std::move(sound.data));
    return clip;
}

void AudioClip::SetSamples(std::vector<float> source, int channels, int frequency,
                           std::shared_ptr<const SampleData> data) {
    m_channels = channels;
    m_frequency = frequency;
    // Counts frames: 8820 floats in stereo are 4410 samples. It must be worked out before the
    // source is moved away.
    m_samples = static_cast<int>(source.size() / static_cast<size_t>(std::max(channels, 1)));
    m_source = std::move(source);
    m_data = std::move(data);
}

// In seconds: 22050 samples at 44100 Hz last 0.5. A clip with no frequency set yet has length 0.
float AudioClip::Length() const {
    return m_frequency > 0 ? static_cast<float>(m_samples) / static_cast<float>(m_frequency) : 0;
}

bool AudioClip::GetData(std::vector<float>& data, int offsetSamples) const {
    if (m_source.empty()) {
        return false;
    }
    // A capture writes its data as they play, at the clip's own rate; those are what it holds now.
    std::unique_lock<std::mutex> captureLock;
    const bool captured = m_data && m_data->guard && m_data->rate == m_frequency;
    if (captured) {
        // Held until the function returns, so the capture cannot write while the samples are
        // copied.
        captureLock = std::unique_lock(*m_data->guard);
    }
    const std::vector<float>& source = captured ? m_data->samples : m_source;
    const size_t length = source.size();
    // Copies whole frames only, and at most one pass over the clip. Floats of the caller's buffer
    // beyond that keep their values.
    const size_t frames = std::min(data.size() / static_cast<size_t>(m_channels), static_cast<size_t>(m_samples));
    // A negative offset counts as 0, and a large one wraps: offset 5 in a stereo clip of 4 samples
    // becomes frame 1, so reading starts at float 2.
    size_t at = (static_cast<size_t>(std::max(offsetSamples, 0)) % static_cast<size_t>(m_samples)) *
                static_cast<size_t>(m_channels);
    for (size_t i = 0; i < frames * static_cast<size_t>(m_channels); ++i) {
        data[i] = source[at];
        at = at + 1 < length ? at + 1 : 0;
    }
    return true;
}

bool AudioClip::SetData(const std::vector<float>& data, int offsetSamples) {
    if (m_source.empty() || offsetSamples < 0) {
        return false;
    }
    const size_t length = m_source.size();
    size_t at = (static_cast<size_t>(offsetSamples) % static_cast<size_t>(m_samples)) * static_cast<size_t>(m_channels);
    // Drops an incomplete last frame: 5 floats for a stereo clip count as 4. Data longer than the
    // clip is cut, so nothing is written twice.
    const size_t count = std::min(data.size() - data.size() % static_cast<size_t>(m_channels), length);
    for (size_t i = 0; i < count; ++i) {
        m_source[at] = data[i];
        at = at + 1 < length ? at + 1 : 0;
    }
    // Makes a new SampleData instead of altering the shared one, so anyone still holding the old
    // pointer keeps the old samples.
    m_data = sound::Resample(m_source, m_channels, m_frequency);
    return true;
}

void AudioClip::Describe(ClassBuilder<AudioClip>& type) {
    // Decode is not listed, so scripts get Create alone for making clips through this description.
    type.Property("length", &AudioClip::Length, Scripted)
        .Property("samples", &AudioClip::Samples, Scripted)
        .Property("channels", &AudioClip::Channels, Scripted)
        .Property("frequency", &AudioClip::Frequency, Scripted)
        .Method("GetData", &AudioClip::GetData, Scripted)
        .Method("SetData", &AudioClip::SetData, Scripted)
        .Method("Create", &AudioClip::Create, Scripted);
}

}  // namespace engine
