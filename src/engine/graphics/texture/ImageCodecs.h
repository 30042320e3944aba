#pragma once

#include "engine/graphics/texture/Bitmap.h"

#include <string>
#include <string_view>

namespace engine {

inline constexpr int kDefaultJpegQuality = 75;

/// Reads a PNG or JPEG file's bytes into an `RGBA32` bitmap. Throws for anything else.
Bitmap DecodeImage(std::string_view file);
std::string EncodePng(const Bitmap& bitmap);
/// `quality` runs from 1 to 100.
std::string EncodeJpeg(const Bitmap& bitmap, int quality = kDefaultJpegQuality);

}  // namespace engine
