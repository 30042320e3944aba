#pragma once

#include "engine/graphics/texture/Bitmap.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// What a streamed texture keeps in place of its pixels: how to read them again, and which levels it has.
struct StreamedPixels {
    std::function<std::string()> read;  ///< The texture's payload, from its bundle.
    std::string origin;                 ///< Names the payload in messages.
    std::vector<std::int64_t> levelBytes;
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::RGBA32;

    /// The finest level that it has, on the GPU or in `pending`.
    int loadedLevel = 0;
    /// Levels read and not yet uploaded, from `loadedLevel` to the last.
    std::vector<Bitmap> pending;
    /// The first level of the read in flight, or -1.
    int requestedLevel = -1;

    /// The largest use on screen in the frame `notedFrame`, as screen pixels for each pixel of the largest level.
    int notedFrame = -1;
    float view = 0;
    /// The last frame that sampled it. Sampled in a frame that no renderer reported it in, by a canvas, a blit or a
    /// global, it needs all its levels.
    int sampledFrame = -1;
};

}  // namespace engine
