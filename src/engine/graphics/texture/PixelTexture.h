#pragma once

#include "engine/graphics/Texture.h"
#include "engine/graphics/texture/Bitmap.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

namespace gl {
class TextureStorage;
}
struct StreamedPixels;

/// The pixels of a texture: each mip level with all its layers, largest first.
struct MipChain {
    std::vector<Bitmap> levels;
    bool isSrgb = true;
};

/// The smaller levels of a chain, from `first`, with the shape of the whole.
struct MipChainTail {
    MipChain chain;
    int first = 0;
    int width = 0;
    int height = 0;
    int layers = 1;
    TextureFormat format = TextureFormat::RGBA32;
    std::vector<std::int64_t> levelBytes;  ///< Of every level of the whole.
};

/// A texture whose pixels live in memory. The GPU gets them when they are first sampled, and again after `Apply`.
/// Colours are read and written as they are stored; unless the texture is linear, sampling decodes them from sRGB.
///
/// One loaded from a bundle may instead be streamed (engine/graphics/TextureStreaming.h): it then keeps no pixels in
/// memory, and asking for them reads them back and ends its streaming.
class PixelTexture : public Texture {
    BRASK_CLASS(PixelTexture, Texture)

public:
    ~PixelTexture() override;

    int Width() const override;
    int Height() const override;
    TextureFormat Format() const;
    int MipmapCount() const;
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

    bool IsStreamed() const { return m_streamed != nullptr; }
    /// The finest mip level on the GPU, or about to be; 0 for a texture that is not streamed.
    int StreamedLevel() const;
    /// What its pixels take in memory.
    std::int64_t HeldBytes() const;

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
    friend class TextureStreamer;

    int SkippedLevels() const;

    /// For `TextureStreaming`. Starting drops the pixels in memory; `read` gives the payload of `DecodeMipChain` again,
    /// and `origin` names it in messages. `levels` are those from `first` to the last.
    void StartStreaming(MipChainTail tail, std::function<std::string()> read, std::string origin);
    void ReceiveStreamedLevels(int first, std::vector<Bitmap> levels);
    void DropStreamedLevels(int first);
    /// Reads the pixels back, whole, and ends the streaming.
    void StopStreaming() const;
    MipChain ReadWhole() const;
    Native PrepareStreamed();

    mutable MipChain m_pixels;
    mutable std::unique_ptr<gl::TextureStorage> m_storage;
    mutable std::unique_ptr<StreamedPixels> m_streamed;
    int m_storageFirst = 0;  ///< The level that the storage's largest is, when streamed.
    bool m_isStale = true;
    int m_firstStaleRow = 0;
    int m_endStaleRow = 0;
};

/// `largest` followed, with `mipChain`, by ever smaller levels down to one pixel.
MipChain MakeMipChain(Bitmap largest, bool mipChain, bool isSrgb, bool isVolume = false);

}  // namespace engine
