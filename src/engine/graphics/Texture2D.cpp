/*
 * Gives access to the pixels of a 2D texture singly, in blocks, as whole mip levels, as raw bytes
 * and as image files. Single pixels go through Wrap, so any coordinate is valid, while blocks must
 * lie inside the texture and are checked by CheckBlock. Resize and LoadImage replace the whole mip
 * chain; the other writers change pixels within the present one.
 */
#include "engine/graphics/Texture2D.h"

#include "engine/base/Error.h"
#include "engine/object/ClassBuilder.h"

#include <algorithm>

namespace engine {
namespace {

int Wrap(int coordinate, int size, TextureWrapMode mode) {
    if (mode == TextureWrapMode::Clamp) {
        return std::clamp(coordinate, 0, size - 1);
    }
    // A mirrored axis repeats after two sizes, the second half running backwards. For a size of 4,
    // coordinate 5 mirrors to 8 - 1 - 5 = 2, whereas repeating gives 1.
    const int period = mode == TextureWrapMode::Mirror ? 2 * size : size;
    // The remainder of a negative number is negative or zero in C++, so the period is added and
    // the remainder taken again: for a size of 4, -1 repeats to 3 and mirrors to 0.
    const int place = (coordinate % period + period) % period;
    return place < size ? place : period - 1 - place;
}

Texture2D& SharedTexture(Handle<Texture2D>& texture, const char* name, const Color& color) {
    // The handle also tests empty once its texture has been destroyed, so the next request makes a
    // new one.
    if (!texture) {
        texture = CreateObject<Texture2D>();
        texture->SetName(name);
        texture->SetPixel(0, 0, color);
    }
    return *texture;
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, bool linear)
    : PixelTexture(width, height, 1, format, mipChain, linear) {}

Texture2D& Texture2D::WhiteTexture() {
    static Handle<Texture2D> s_texture;
    return SharedTexture(s_texture, "White", Color::White());
}

Texture2D& Texture2D::BlackTexture() {
    static Handle<Texture2D> s_texture;
    return SharedTexture(s_texture, "Black", Color::Clear());
}

Color Texture2D::GetPixel(int x, int y) const {
    return Level(0).GetPixel(Wrap(x, Width(), WrapMode()), Wrap(y, Height(), WrapModeV()));
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    Level(0).SetPixel(Wrap(x, Width(), WrapMode()), Wrap(y, Height(), WrapModeV()), color);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Pixel centres lie half a pixel in from the edges. In a width of 4, u 0.5 gives x 1.5, an
    // equal mix of columns 1 and 2; u 0 gives -0.5, which mixes columns -1 and 0, and the wrap
    // mode decides what column -1 is.
    const float x = u * static_cast<float>(Width()) - 0.5f;
    const float y = v * static_cast<float>(Height()) - 0.5f;
    const auto along = [&](int row) {
        // On a whole x, floor and ceiling name the same column and the weight is 0, so the pixel
        // comes back unmixed.
        return Color::Lerp(GetPixel(Mathf::FloorToInt(x), row), GetPixel(Mathf::CeilToInt(x), row),
                           x - Mathf::Floor(x));
    };
    return Color::Lerp(along(Mathf::FloorToInt(y)), along(Mathf::CeilToInt(y)), y - Mathf::Floor(y));
}

std::vector<Color> Texture2D::GetPixels(int mipLevel) const {
    return LayerPixels(0, mipLevel);
}

std::vector<Color> Texture2D::GetPixels(int x, int y, int width, int height) const {
    CheckBlock(x, y, width, height);
    std::vector<Color> colors(static_cast<size_t>(width) * height);
    // Rows follow one another from the block's y upwards: in a block 3 wide, i 4 is column 1 of
    // row 1. A block without width never enters the loop, so nothing is divided by zero.
    for (int i = 0; i < width * height; ++i) {
        colors[i] = Level(0).GetPixel(x + i % width, y + i / width);
    }
    return colors;
}

std::vector<Color32> Texture2D::GetPixels32(int mipLevel) const {
    const std::vector<Color> colors = GetPixels(mipLevel);
    return {colors.begin(), colors.end()};
}

void Texture2D::SetPixels(std::span<const Color> colors, int mipLevel) {
    SetLayerPixels(colors, 0, mipLevel);
}

void Texture2D::SetPixels(int x, int y, int width, int height, std::span<const Color> colors) {
    CheckBlock(x, y, width, height);
    // Checked before the first write, so a short list changes no pixel; colours beyond the block
    // are ignored.
    if (std::ssize(colors) < width * height) {
        throw Error("A block of {} x {} pixels cannot be filled from {} colours.", width, height, colors.size());
    }
    for (int i = 0; i < width * height; ++i) {
        Level(0).SetPixel(x + i % width, y + i / width, colors[i]);
    }
}

void Texture2D::SetPixels32(std::span<const Color32> colors, int mipLevel) {
    SetPixels(std::vector<Color>(colors.begin(), colors.end()), mipLevel);
}

void Texture2D::LoadRawTextureData(std::string_view bytes) {
    // The sizes of all levels are added up first, so that data that is too short leaves every
    // level untouched. For RGBA32 levels of 4 x 4, 2 x 2 and 1 x 1, that is 64 + 16 + 4 = 84
    // bytes.
    size_t needed = 0;
    for (int level = 0; level < MipmapCount(); ++level) {
        needed += Level(level).Bytes().size();
    }
    if (bytes.size() < needed) {
        throw Error("The texture \"{}\" needs {} bytes of raw data, and was given {}.", Name(), needed, bytes.size());
    }
    for (int level = 0; level < MipmapCount(); ++level) {
        const std::span<std::uint8_t> pixels = Level(level).Bytes();
        // Copying returns the number of bytes taken, and dropping them leaves the view at the
        // start of the next level. Bytes left after the last level are ignored.
        bytes.remove_prefix(bytes.copy(reinterpret_cast<char*>(pixels.data()), pixels.size()));
    }
}

std::string Texture2D::GetRawTextureData() const {
    // Levels are joined from the largest down without headers, the layout that LoadRawTextureData
    // reads. The string may contain zero bytes, so its size tells its length.
    std::string bytes;
    for (int level = 0; level < MipmapCount(); ++level) {
        bytes.append(Level(level).Bytes().begin(), Level(level).Bytes().end());
    }
    return bytes;
}

void Texture2D::Resize(int width, int height) {
    // Starts from a new bitmap, so the old pixels are not carried over; the format, the linear
    // setting and whether there are mips are kept.
    SetMipChain(MakeMipChain(Bitmap(width, height, Format()), MipmapCount() > 1, !IsLinear()));
}

bool Texture2D::LoadImage(std::string_view file) {
    Bitmap bitmap;
    try {
        // Decoding goes into a local bitmap, so a file that cannot be read leaves the texture as
        // it was. Errors from building the mip chain are not caught here.
        bitmap = DecodeImage(file);
    } catch (const Error&) {
        return false;
    }
    SetMipChain(MakeMipChain(std::move(bitmap), MipmapCount() > 1, !IsLinear()));
    return true;
}

std::string Texture2D::EncodeToPNG() const {
    // Only the largest level is encoded, here and for JPEG.
    return EncodePng(Level(0));
}

std::string Texture2D::EncodeToJPG(int quality) const {
    return EncodeJpeg(Level(0), quality);
}

void Texture2D::CheckBlock(int x, int y, int width, int height) const {
    // Comparing with the room left after x and y avoids the overflow that x + width could cause.
    // In a texture 8 wide, x 6 leaves room for 2, so a width of 3 throws, while an empty block at
    // x 8 passes.
    if (std::min({x, y, width, height}) < 0 || width > Width() - x || height > Height() - y) {
        throw Error("The block of {} x {} pixels at ({}, {}) leaves the texture \"{}\" of {} x {}.", width, height, x,
                    y, Name(), Width(), Height());
    }
}

void Texture2D::Describe(ClassBuilder<Texture2D>& type) {
    // Scripts pass a vector, while the method takes a span; the wrapper bridges the two and leaves
    // the mip level at its default.
    const auto setPixels = +[](Texture2D& self, const std::vector<Color>& colors) { self.SetPixels(colors); };
    type.Constructor<int, int, TextureFormat, bool, bool>()
        .Defaults({TextureFormat::RGBA32, true, false})
        .Property(
            "whiteTexture", +[] { return &WhiteTexture(); }, Scripted)
        .Property(
            "blackTexture", +[] { return &BlackTexture(); }, Scripted)
        .Method("GetPixel", &Texture2D::GetPixel, Scripted)
        .Method("SetPixel", &Texture2D::SetPixel, Scripted)
        .Method("GetPixelBilinear", &Texture2D::GetPixelBilinear, Scripted)
        .Method("GetPixels", Overload<int>(&Texture2D::GetPixels), Scripted)
        .Defaults({0})
        .Extension("SetPixels", setPixels, Scripted)
        .Method("LoadRawTextureData", &Texture2D::LoadRawTextureData, Scripted)
        .Method("GetRawTextureData", &Texture2D::GetRawTextureData, Scripted)
        .Method("Resize", &Texture2D::Resize, Scripted)
        .Method("LoadImage", &Texture2D::LoadImage, Scripted)
        .Method("EncodeToPNG", &Texture2D::EncodeToPNG, Scripted)
        .Method("EncodeToJPG", &Texture2D::EncodeToJPG, Scripted)
        .Defaults({kDefaultJpegQuality});
}

}  // namespace engine
