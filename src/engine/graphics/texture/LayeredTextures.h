#pragma once

#include "engine/graphics/texture/PixelTexture.h"

namespace engine {

/// Pictures of one size, of which a shader picks one by number.
class Texture2DArray : public PixelTexture {
    BRASK_CLASS(Texture2DArray, PixelTexture)

public:
    explicit Texture2DArray(int width = 1, int height = 1, int depth = 1, TextureFormat format = TextureFormat::RGBA32,
                            bool mipChain = true, bool linear = false);

    TextureDimension Dimension() const override { return TextureDimension::Tex2DArray; }
    int Depth() const { return Level(0).Layers(); }
    std::vector<Color> GetPixels(int slice, int mipLevel = 0) const;
    void SetPixels(std::span<const Color> colors, int slice, int mipLevel = 0);
};

/// A volume, filtered in all three directions. It holds data, so it is linear.
class Texture3D : public PixelTexture {
    BRASK_CLASS(Texture3D, PixelTexture)

public:
    explicit Texture3D(int width = 1, int height = 1, int depth = 1, TextureFormat format = TextureFormat::RGBA32,
                       bool mipChain = false);

    TextureDimension Dimension() const override { return TextureDimension::Tex3D; }
    int Depth() const { return Level(0).Layers(); }
    /// One slice after the other.
    std::vector<Color> GetPixels() const;
    void SetPixels(std::span<const Color> colors);
};

/// Six square faces, sampled by direction. A face's first row is its top, as seen from the centre.
class Cubemap : public PixelTexture {
    BRASK_CLASS(Cubemap, PixelTexture)

public:
    static constexpr int kFaceCount = 6;

    explicit Cubemap(int size = 1, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true,
                     bool linear = false);

    TextureDimension Dimension() const override { return TextureDimension::Cube; }
    std::vector<Color> GetPixels(CubemapFace face, int mipLevel = 0) const;
    void SetPixels(std::span<const Color> colors, CubemapFace face, int mipLevel = 0);
};

}  // namespace engine
