#pragma once

#include "engine/math/Color.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

/// `Alpha8` reads as white with that alpha.
enum class TextureFormat { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, RGBAHalf = 17, RGBAFloat = 20, R8 = 63 };

/// Throws for a number that is no format.
int BytesPerPixel(TextureFormat format);

/// A block of pixels in memory: tightly packed rows from the bottom up, one layer after the other. Any thread may use
/// one. Colours pass in and out as they are stored, with no change of colour space.
class Bitmap {
public:
    Bitmap() = default;
    /// Filled with zeros. Throws for a size that no texture can have.
    Bitmap(int width, int height, TextureFormat format = TextureFormat::RGBA32, int layers = 1);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Layers() const { return m_layers; }
    TextureFormat Format() const { return m_format; }

    std::span<std::uint8_t> Bytes() { return m_bytes; }
    std::span<const std::uint8_t> Bytes() const { return m_bytes; }
    std::span<std::uint8_t> LayerBytes(int layer);
    std::span<const std::uint8_t> LayerBytes(int layer) const;

    /// Both throw outside the bitmap.
    Color GetPixel(int x, int y, int layer = 0) const;
    void SetPixel(int x, int y, const Color& color, int layer = 0);

    Bitmap Converted(TextureFormat format) const;
    /// The next mip level. With `isSrgb` the colours are averaged as light; with `halveLayers` it is that of a volume.
    Bitmap Halved(bool isSrgb, bool halveLayers = false) const;

private:
    std::size_t LayerSize() const;
    std::size_t OffsetOf(int x, int y, int layer) const;

    int m_width = 0;
    int m_height = 0;
    int m_layers = 0;
    TextureFormat m_format = TextureFormat::RGBA32;
    std::vector<std::uint8_t> m_bytes;
};

}  // namespace engine
