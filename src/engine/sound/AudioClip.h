#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/object/Object.h"

namespace engine {

struct SampleData;

/// Sound as content: packed from WAV (or any file that libsndfile reads) and decoded when loaded, resampled to the
/// mixer's rate. Its data are shared with the voices that play it, so a clip destroyed while it sounds plays on to
/// the end of those voices. Main thread only.
class AudioClip final : public Object {
    BRASK_CLASS(AudioClip, Object)

public:
    /// An empty clip for code to fill, as the microphone does. Throws for a length, channel count or rate below 1.
    static Handle<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency, bool stream);
    /// Decodes a sound file's bytes. Throws with the file's name when they are no sound that can be read.
    static Handle<AudioClip> Decode(std::string name, std::span<const uint8_t> bytes);

    /// Seconds.
    float Length() const;
    /// Frames at `Frequency`.
    int Samples() const { return m_samples; }
    int Channels() const { return m_channels; }
    /// The rate of the source, as authored; the mixer plays it at its own.
    int Frequency() const { return m_frequency; }

    /// Copies frames from `offsetSamples` into `data` (channels interleaved), as many as fit, wrapping round the
    /// clip's end. False for a clip that holds no data.
    bool GetData(std::vector<float>& data, int offsetSamples) const;
    /// Writes frames from `offsetSamples`, wrapping round the end. Voices that already play it keep what they had.
    bool SetData(const std::vector<float>& data, int offsetSamples);

    /// For the mixer: the data at its rate.
    std::shared_ptr<const SampleData> GetSampleData() const { return m_data; }
    /// For the loader: samples as authored (interleaved, at `frequency`) and the same at the mixer's rate.
    void SetSamples(std::vector<float> source, int channels, int frequency, std::shared_ptr<const SampleData> data);

private:
    std::shared_ptr<const SampleData> m_data;
    std::vector<float> m_source;  ///< At `m_frequency`, for `GetData` and `SetData`.
    int m_samples = 0;
    int m_channels = 1;
    int m_frequency = 48000;
};

}  // namespace engine
