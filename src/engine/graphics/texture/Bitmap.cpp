/*
 * Keeps uncompressed pixels in one byte vector and passes them in and out as `Color`, whatever the
 * format. `GetPixel` and `SetPixel` find the bytes with `OffsetOf`, which checks the bounds, and
 * leave the layout of a pixel to `Load` and `Store`. `Converted` runs every pixel through that
 * same pair, while `Halved` fills the next mip level from `MeanOfBlock`. The constructor refuses
 * an unsuitable size before it allocates.
 */
#include "engine/graphics/texture/Bitmap.h"

#include "engine/base/Error.h"
#include "engine/graphics/GraphicsDevice.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace engine {
namespace {

constexpr int kMostLayers = 2048;
constexpr size_t kMostBytes = size_t{1} << 30;

using HalfPixel = std::array<_Float16, 4>;

// Copies the bytes, because a pixel in the byte vector need not be aligned for `T`.
template <class T>
T LoadAs(const std::uint8_t* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

Color Load(TextureFormat format, const std::uint8_t* pixel) {
    switch (format) {
        case TextureFormat::Alpha8:
            return Color32(255, 255, 255, pixel[0]);
        case TextureFormat::R8:
            return Color32(pixel[0], 0, 0);
        case TextureFormat::RGB24:
            return Color32(pixel[0], pixel[1], pixel[2]);
        case TextureFormat::RGBAHalf: {
            const HalfPixel half = LoadAs<HalfPixel>(pixel);
            return {half[0], half[1], half[2], half[3]};
        }
        case TextureFormat::RGBAFloat:
            return LoadAs<Color>(pixel);
        default:
            return LoadAs<Color32>(pixel);
    }
}

// Narrow formats keep what they have room for. The last branch copies the first one, three or four
// bytes of a `Color32`, so R8 keeps red alone and RGB24 loses its alpha.
void Store(TextureFormat format, const Color& color, std::uint8_t* pixel) {
    if (format == TextureFormat::RGBAFloat) {
        std::memcpy(pixel, &color, sizeof(color));
    } else if (format == TextureFormat::RGBAHalf) {
        const HalfPixel half = {_Float16(color.r), _Float16(color.g), _Float16(color.b), _Float16(color.a)};
        std::memcpy(pixel, &half, sizeof(half));
    } else if (format == TextureFormat::Alpha8) {
        *pixel = Color32::ToByte(color.a);
    } else {
        const Color32 bytes = color;
        std::memcpy(pixel, &bytes, BytesPerPixel(format));
    }
}

/// As `Color::Linear`, by table.
Color Decoded(Color32 color) {
    // Built on the first call, while other threads that arrive wait for it. A byte has 256 values,
    // so the table covers each of them. Alpha is not gamma coded and is merely scaled.
    static const std::array<float, 256> s_linear = [] {
        std::array<float, 256> table;
        for (size_t i = 0; i < table.size(); ++i) {
            table[i] = Mathf::GammaToLinearSpace(static_cast<float>(i) / 255);
        }
        return table;
    }();
    return {s_linear[color.r], s_linear[color.g], s_linear[color.b], color.a / 255.0f};
}

/// The mean of the pixels of `source` that one pixel of its next mip level covers.
Color MeanOfBlock(const Bitmap& source, int x, int y, int firstLayer, int layerCount, bool isSrgb) {
    Color sum;
    // `corner` encodes the pixel: bit 0 is the column, bit 1 the row, and the rest the layer.
    // Corner 6 is thus column 2x, row 2y + 1 of the second layer. The clamp takes effect where a
    // side is 1: the same pixel then counts twice and the mean stays right.
    for (int corner = 0; corner < 4 * layerCount; ++corner) {
        const Color color =
            source.GetPixel(std::min(2 * x + corner % 2, source.Width() - 1),
                            std::min(2 * y + corner / 2 % 2, source.Height() - 1), firstLayer + corner / 4);
        // `Decoded` takes bytes, so `isSrgb` must be set just for formats that store bytes, or
        // precision is lost. `Halved` sees to that.
        sum += isSrgb ? Decoded(color) : color;
    }
    const Color mean = sum / static_cast<float>(4 * layerCount);
    return isSrgb ? mean.Gamma() : mean;
}

}  // namespace

int BytesPerPixel(TextureFormat format) {
    switch (format) {
        case TextureFormat::Alpha8:
        case TextureFormat::R8:
            return 1;
        case TextureFormat::RGB24:
            return 3;
        case TextureFormat::RGBA32:
            return 4;
        case TextureFormat::RGBAHalf:
            return sizeof(HalfPixel);
        case TextureFormat::RGBAFloat:
            return sizeof(Color);
    }
    throw Error("{} is not a texture format.", static_cast<int>(format));
}

Bitmap::Bitmap(int width, int height, TextureFormat format, int layers)
    : m_width(width), m_height(height), m_layers(layers), m_format(format) {
    // The sides and the layer count are checked before `LayerSize` multiplies them. The byte limit
    // is inclusive: 8192 x 8192 pixels in RGBA32 take 2^28 bytes, so four such layers meet it
    // exactly and a fifth is too much.
    if (std::min({width, height, layers}) < 1 || std::max(width, height) > GraphicsDevice::kLargestTexture ||
        layers > kMostLayers || LayerSize() * layers > kMostBytes) {
        throw Error("A texture cannot be {} x {} pixels with {} layer(s).", width, height, layers);
    }
    m_bytes.resize(LayerSize() * layers);
}

// An empty bitmap has no pixel (0, 0), so this throws for every layer of one.
std::span<std::uint8_t> Bitmap::LayerBytes(int layer) {
    return Bytes().subspan(OffsetOf(0, 0, layer), LayerSize());
}

std::span<const std::uint8_t> Bitmap::LayerBytes(int layer) const {
    return Bytes().subspan(OffsetOf(0, 0, layer), LayerSize());
}

Color Bitmap::GetPixel(int x, int y, int layer) const {
    return Load(m_format, &m_bytes[OffsetOf(x, y, layer)]);
}

void Bitmap::SetPixel(int x, int y, const Color& color, int layer) {
    Store(m_format, color, &m_bytes[OffsetOf(x, y, layer)]);
}

// Goes by way of `Color`, so what the target lacks is gone for good: Alpha8 turned into R8 is 255
// everywhere. The loop ignores rows and layers, which works because the pixels are packed without
// padding.
Bitmap Bitmap::Converted(TextureFormat format) const {
    if (format == m_format) {
        return *this;
    }
    Bitmap result(m_width, m_height, format, m_layers);
    const size_t from = BytesPerPixel(m_format);
    const size_t to = BytesPerPixel(format);
    for (size_t i = 0; i < m_bytes.size() / from; ++i) {
        Store(format, Load(m_format, &m_bytes[i * from]), &result.m_bytes[i * to]);
    }
    return result;
}

Bitmap Bitmap::Halved(bool isSrgb, bool halveLayers) const {
    const bool decodes = isSrgb && (m_format == TextureFormat::RGB24 || m_format == TextureFormat::RGBA32);
    // A volume merges layers in pairs until one is left: 4 become 2, then 1. From there the step
    // is 1, and `MeanOfBlock` averages within that layer.
    const int layerStep = halveLayers && m_layers > 1 ? 2 : 1;
    Bitmap result(std::max(m_width / 2, 1), std::max(m_height / 2, 1), m_format, m_layers / layerStep);
    for (int layer = 0; layer < result.m_layers; ++layer) {
        for (int y = 0; y < result.m_height; ++y) {
            for (int x = 0; x < result.m_width; ++x) {
                result.SetPixel(x, y, MeanOfBlock(*this, x, y, layer * layerStep, layerStep, decodes), layer);
            }
        }
    }
    return result;
}

size_t Bitmap::LayerSize() const {
    return static_cast<size_t>(m_width) * m_height * BytesPerPixel(m_format);
}

size_t Bitmap::OffsetOf(int x, int y, int layer) const {
    if (x < 0 || x >= m_width || y < 0 || y >= m_height || layer < 0 || layer >= m_layers) {
        throw Error("Pixel ({}, {}) of layer {} lies outside {} x {} pixels with {} layer(s).", x, y, layer, m_width,
                    m_height, m_layers);
    }
    // In a 4 x 3 RGBA32 bitmap, pixel (1, 2) of layer 1 starts at ((1 * 3 + 2) * 4 + 1) * 4 = 84.
    // The cast comes first so that the whole product is computed in `size_t`.
    return ((static_cast<size_t>(layer) * m_height + y) * m_width + x) * BytesPerPixel(m_format);
}

}  // namespace engine
