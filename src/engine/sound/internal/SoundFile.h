#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/sound/SoundMixer.h"

namespace engine::sound {

/// A sound file's samples as authored, and as the mixer plays them.
struct DecodedSound {
    int channels = 1;
    int frequency = SoundMixer::kRate;
    std::vector<float> source;  ///< Interleaved, at `frequency`.
    std::shared_ptr<const SampleData> data;
};

/// The most samples, all channels counted, that a sound may hold, as authored or at the mixer's rate: some eleven
/// minutes of stereo. Longer ones are refused before anything is allocated for them.
inline constexpr int64_t kMostSamples = int64_t{1} << 26;

/// Any thread. Throws, with `name`, for bytes that hold no mono or stereo sound of a sane length.
DecodedSound DecodeSound(std::string_view name, std::span<const uint8_t> bytes);
/// Any thread. Gives `source` at the mixer's rate.
std::shared_ptr<const SampleData> Resample(const std::vector<float>& source, int channels, int frequency);

}  // namespace engine::sound
