/*
 * Computes the photo filters' fallback textures from formulas. Get looks in a static cache and
 * calls Make for an empty slot; Make picks the formula for the kind and passes it to Strip for a
 * colour table or to Pattern for a single-valued image. The cache is indexed by the number of the
 * kind and has no lock, so calls to Get must not overlap on several threads.
 */
#include "render/post/filters/PhotoFilterTextures.h"

#include "engine/graphics/Texture2D.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

using namespace engine;

namespace PostProcessing {
namespace {

constexpr int kStripSize = 32;
constexpr int kPatternSize = 64;
// Must match the number of values in Kind, because it sizes the cache that Get indexes by kind.
constexpr int kKinds = 9;

// The weights add up to 1, so white stays 1 and a grey keeps its value.
float Luma(float r, float g, float b) {
    return 0.2126f * r + 0.7152f * g + 0.0722f * b;
}

float Saturate(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// Tables and vignettes ask for Clamp, so that filtering at an edge does not blend in the opposite
// side; grain and strokes ask for Repeat, so that they tile.
Handle<Texture2D> NewTexture(int width, int height, std::string name, TextureWrapMode wrap) {
    const Handle<Texture2D> texture = CreateObject<Texture2D>(width, height, TextureFormat::RGBA32, false, true);
    texture->SetName(std::move(name));
    texture->SetWrapMode(wrap);
    texture->SetFilterMode(FilterMode::Bilinear);
    return texture;
}

Handle<Texture2D> Strip(std::string name, const std::function<Color(float, float, float)>& grade) {
    const Handle<Texture2D> texture =
        NewTexture(kStripSize * kStripSize, kStripSize, std::move(name), TextureWrapMode::Clamp);
    // Dividing by 31, not 32, makes the first entry exactly 0 and the last exactly 1. It is a
    // float so that the divisions below are not integer ones.
    constexpr float kLast = kStripSize - 1;
    for (int slice = 0; slice < kStripSize; ++slice) {
        for (int y = 0; y < kStripSize; ++y) {
            for (int x = 0; x < kStripSize; ++x) {
                // Slice 2, x 5, y 31 lands on pixel (69, 31) and holds the grade of red 5/31,
                // green 1, blue 2/31.
                texture->SetPixel(slice * kStripSize + x, y, grade(x / kLast, y / kLast, slice / kLast));
            }
        }
    }
    texture->Apply();
    return texture;
}

Handle<Texture2D> Pattern(std::string name, TextureWrapMode wrap, const std::function<float(int, int)>& value) {
    const Handle<Texture2D> texture = NewTexture(kPatternSize, kPatternSize, std::move(name), wrap);
    for (int y = 0; y < kPatternSize; ++y) {
        for (int x = 0; x < kPatternSize; ++x) {
            const float v = value(x, y);
            texture->SetPixel(x, y, Color(v, v, v, 1));
        }
    }
    texture->Apply();
    return texture;
}

/// 1 in the middle, falling smoothly to `corner` at the corners.
Handle<Texture2D> Vignette(std::string name, float corner) {
    return Pattern(std::move(name), TextureWrapMode::Clamp, [corner](int x, int y) {
        // 31.5, so pixel 0 maps to -1 and pixel 63 to 1, with the centre between pixels 31 and 32.
        const float half = (kPatternSize - 1) / 2.0f;
        const float dx = (x - half) / half;
        const float dy = (y - half) / half;
        const float distance = std::sqrt(dx * dx + dy * dy) / std::sqrt(2.0f);
        // Up to distance 0.4 the mask stays at 1. The middle of an edge is at about 0.71, so t is
        // about 0.51, and a corner value of 0.6 gives about 0.79 there.
        const float t = Saturate((distance - 0.4f) / 0.6f);
        return 1 - (1 - corner) * t * t * (3 - 2 * t);
    });
}

/// Integer hash to 0..1, the same on every machine.
float Grain(int x, int y) {
    // Unsigned arithmetic wraps by definition; the same products in int could overflow, which is
    // undefined.
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

// The mean of the value and its smoothstep. 0, 0.5 and 1 stay put, while 0.25 goes to about 0.203,
// so contrast rises gently.
float SCurve(float value) {
    const float smooth = value * value * (3 - 2 * value);
    return 0.5f * (value + smooth);
}

Handle<Texture2D> Make(PhotoFilterTextures::Kind kind) {
    using Kind = PhotoFilterTextures::Kind;
    switch (kind) {
        case Kind::GrayscaleLutOverground:
            return Strip("Grayscale Lut Overground", [](float r, float g, float b) {
                const float l = Luma(r, g, b);
                return Color(l, l, l, 1);
            });
        case Kind::GrayscaleLutUnderground:
            return Strip("Grayscale Lut Underground", [](float r, float g, float b) {
                const float l = 0.8f * Luma(r, g, b);
                return Color(l, l, l, 1);
            });
        case Kind::GrayscaleNoiseTex:
            return Pattern("Grayscale Noise", TextureWrapMode::Repeat, Grain);
        case Kind::PencilSketchTex:
            // Two pixels in every eight along a row are dark. 64 is a multiple of 8, so the
            // strokes continue unbroken where the texture repeats.
            return Pattern("Pencil Sketch", TextureWrapMode::Repeat,
                           [](int x, int y) { return (x + y) % 8 < 2 ? 0.55f : 1.0f; });
        case Kind::FilmicFilterLUT:
            return Strip("Filmic Filter LUT",
                         [](float r, float g, float b) { return Color(SCurve(r), SCurve(g), SCurve(b), 1); });
        case Kind::FilmicEffectMask:
            return Vignette("Filmic Effect Mask", 0.6f);
        case Kind::WarmToneFilterLUT:
            // Full red would reach 1.12, hence the clamp; blue is only scaled down and needs none.
            // The offset also lifts red in black to 0.02.
            return Strip("Warm Tone Filter LUT",
                         [](float r, float g, float b) { return Color(Saturate(r * 1.1f + 0.02f), g, b * 0.85f, 1); });
        case Kind::WarmToneFilterVignette:
            return Vignette("Warm Tone Filter Vignette", 0.5f);
        case Kind::CoolToneFilterLut:
            return Strip("Cool Tone Filter Lut",
                         [](float r, float g, float b) { return Color(r * 0.85f, g, Saturate(b * 1.1f + 0.02f), 1); });
    }
    // Reached only by a value outside the enumeration, since each named kind returns above.
    throw std::invalid_argument("No such photo filter texture");
}

}  // namespace

Texture2D& PhotoFilterTextures::Get(Kind kind) {
    static std::array<Handle<Texture2D>, kKinds> s_textures;
    const auto index = static_cast<size_t>(kind);
    // A negative kind becomes a huge unsigned index, so this one comparison rejects both ends.
    if (index >= s_textures.size()) {
        throw std::invalid_argument("No such photo filter texture");
    }
    // If Make throws, the slot stays empty and the next call tries again.
    if (!s_textures[index]) {
        s_textures[index] = Make(kind);
    }
    return *s_textures[index];
}

}  // namespace PostProcessing
