#pragma once

#include "engine/graphics/Texture.h"
#include "engine/graphics/texture/Bitmap.h"

#include <memory>
#include <span>
#include <vector>

namespace engine {

namespace gl {
class TextureStorage;
}

/// The pixels of a texture: each mip level with all its layers, largest first.
struct MipChain {
    std::vector<Bitmap> levels;
    bool isSrgb = true;
};

/// A texture whose pixels live in memory. The GPU gets them when they are first sampled, and again after `Apply`.
/// Colours are read and written as they are stored; unless the texture is linear, sampling decodes them from sRGB.
class PixelTexture : public Texture {
    BRASK_CLASS(PixelTexture, Texture)

public:
    ~PixelTexture() override;

    int Width() const override { return Level(0).Width(); }
    int Height() const override { return Level(0).Height(); }
    TextureFormat Format() const { return Level(0).Format(); }
    int MipmapCount() const { return static_cast<int>(m_pixels.levels.size()); }
    bool IsLinear() const { return !m_pixels.isSrgb; }

    /// The pixels themselves. Changes show after `Apply`.
    const Bitmap& Level(int mipLevel) const;
    Bitmap& Level(int mipLevel);
    /// Shows what was written, first making the smaller levels from the largest unless told not to.
    void Apply(bool updateMipmaps = true);
    /// Replaces everything. Throws unless each level is half the one before.
    void SetMipChain(MipChain pixels);

    /// Copies one layer with all the mip levels that both have. The sizes must agree. It shows without `Apply`.
    void CopyLayer(const PixelTexture& source, int sourceLayer, int layer);

    Native PrepareForSampling() override;

protected:
    PixelTexture(int width, int height, int layers, TextureFormat format, bool mipChain, bool linear,
                 bool isVolume = false);

    void OnCopied(const Object& source) override;
    void OnDestroy() override;

    std::vector<Color> LayerPixels(int layer, int mipLevel) const;
    void SetLayerPixels(std::span<const Color> colors, int layer, int mipLevel);
    /// As `Apply`, when only these rows of the largest level have changed.
    void ApplyRows(int first, int count);

private:
    int SkippedLevels() const;

    MipChain m_pixels;
    std::unique_ptr<gl::TextureStorage> m_storage;
    bool m_isStale = true;
    int m_firstStaleRow = 0;
    int m_endStaleRow = 0;
};

/// `largest` followed, with `mipChain`, by ever smaller levels down to one pixel.
MipChain MakeMipChain(Bitmap largest, bool mipChain, bool isSrgb, bool isVolume = false);

}  // namespace engine
