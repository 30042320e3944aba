#pragma once

#include "engine/graphics/texture/Bitmap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
struct SampleData;
}

namespace engine::video {

/// What a file says of its picture track.
struct VideoInfo {
    int width = 0;
    int height = 0;
    double frameRate = 0;
    int64_t frameCount = 0;
    double Length() const { return frameRate > 0 ? static_cast<double>(frameCount) / frameRate : 0; }
};

/// One picture, RGBA32 rows from the bottom up, or the end of the file when `isEnd`.
struct DecodedFrame {
    Bitmap pixels;
    int64_t index = 0;
    double time = 0;  ///< When it is due, from the start of its lap.
    int lap = 0;      ///< How often a looping file had come round before it.
    int generation = 0;
    bool isEnd = false;
};

/// Decodes a file on a thread of its own, a few frames ahead of the one that is shown, and converts each to RGBA.
/// Any thread may call it; the player owns it. The thread stops and is joined when the decoder is destroyed.
class VideoDecoder {
public:
    /// `spare` is memory for pictures, left by an earlier decoder.
    VideoDecoder(std::string path, bool loop, std::vector<Bitmap> spare = {});
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    /// Empty while the file is being opened, and after a failure.
    std::optional<VideoInfo> Info() const;
    /// The file's sound at the mixer's rate, once `Info` is there; null when it has none.
    std::shared_ptr<const SampleData> SoundTrack() const;
    /// Why the file cannot be played, or empty.
    std::string Failure() const;

    /// The oldest frame not yet taken, if it belongs to the latest seek. Older ones are dropped.
    const DecodedFrame* Front();
    DecodedFrame PopFront();
    /// Gives back the memory of a frame that has been shown.
    void Recycle(Bitmap pixels);
    /// The memory of every picture not shown, for the next decoder. Stops the thread first.
    std::vector<Bitmap> TakeSpare();

    /// Drops what is queued and goes on from the frame that is due at `time`, tagging frames with `generation`.
    void Seek(double time, int generation);
    void SetLooping(bool loop);

private:
    void Halt();

    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace engine::video
