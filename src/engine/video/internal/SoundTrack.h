#pragma once

#include <memory>
#include <string>

namespace engine {
struct SampleData;
}

namespace engine::video {

/// The sound track of a video file, decoded whole and at the mixer's rate, mono or stereo (further channels are left
/// out); null when the file has none. Any thread. Throws when a track is there but cannot be decoded.
std::shared_ptr<const SampleData> DecodeSoundTrack(const std::string& path);

}  // namespace engine::video
