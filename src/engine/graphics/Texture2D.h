#pragma once

#include "engine/graphics/texture/ImageCodecs.h"
#include "engine/graphics/texture/PixelTexture.h"
#include "engine/math/Rect.h"

#include <string>
#include <string_view>

namespace engine {

/// A picture. A new one is transparent black.
class Texture2D : public PixelTexture {
    BRASK_CLASS(Texture2D, PixelTexture)

public:
    explicit Texture2D(int width = 1, int height = 1, TextureFormat format = TextureFormat::RGBA32,
                       bool mipChain = true, bool linear = false);

    /// Shared, and made again if destroyed.
    static Texture2D& WhiteTexture();
    static Texture2D& BlackTexture();

    /// Places outside the texture follow its wrap mode.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    Color GetPixelBilinear(float u, float v) const;

    /// Row by row from the bottom. A block must lie inside the texture.
    std::vector<Color> GetPixels(int mipLevel = 0) const;
    std::vector<Color> GetPixels(int x, int y, int width, int height) const;
    std::vector<Color32> GetPixels32(int mipLevel = 0) const;
    void SetPixels(std::span<const Color> colors, int mipLevel = 0);
    void SetPixels(int x, int y, int width, int height, std::span<const Color> colors);
    void SetPixels32(std::span<const Color32> colors, int mipLevel = 0);

    /// Takes every level in the texture's own format, largest first.
    void LoadRawTextureData(std::string_view bytes);
    std::string GetRawTextureData() const;
    /// Copies from the active render target to (`x`, `y`). What falls outside either is left out.
    void ReadPixels(const Rect& source, int x, int y);

    using PixelTexture::ApplyRows;
    /// The content is lost.
    void Resize(int width, int height);

    /// Takes the size and pixels of a PNG or JPEG file. False, and no change, when the bytes are neither.
    bool LoadImage(std::string_view file);
    std::string EncodeToPNG() const;
    std::string EncodeToJPG(int quality = kDefaultJpegQuality) const;

private:
    void CheckBlock(int x, int y, int width, int height) const;
};

}  // namespace engine
