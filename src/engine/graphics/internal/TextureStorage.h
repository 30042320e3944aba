#pragma once

#include "engine/graphics/internal/Gl.h"
#include "engine/graphics/texture/PixelTexture.h"

#include <cstdint>
#include <span>

namespace engine::gl {

GLenum TargetOf(TextureDimension dimension);

/// A GL texture of a fixed shape, filled from bitmaps.
class TextureStorage {
public:
    /// Allocates room for these mip levels, without filling it.
    TextureStorage(TextureDimension dimension, std::span<const Bitmap> levels, bool isSrgb);
    /// The levels of `larger` from `skipped` on, copied on the GPU. 2D only, as is `CopyLevels`.
    TextureStorage(const TextureStorage& larger, int skipped);
    TextureStorage(TextureStorage&& other) noexcept;
    TextureStorage& operator=(TextureStorage&&) = delete;
    ~TextureStorage();

    GLuint Name() const { return m_texture.Name(); }
    int LevelCount() const { return m_levelCount; }
    std::int64_t Bytes() const { return m_bytes; }
    /// Of all storages that exist.
    static std::int64_t TotalBytes();
    /// Of every upload so far.
    static std::int64_t UploadedBytes();

    void Upload(std::span<const Bitmap> levels) const;
    /// Rows of every layer of one level.
    void UploadRows(const Bitmap& bitmap, int level, int firstRow, int rowCount) const;
    /// Copies the other's levels from `sourceLevel` into this one's from `level`, on the GPU, for as long as both have
    /// levels of one size.
    void CopyLevels(const TextureStorage& source, int sourceLevel, int level) const;

private:
    void Allocate() const;

    OwnedTexture m_texture = OwnedTexture::Make();
    GLenum m_target;
    int m_levelCount;
    GLenum m_format = 0;
    int m_width = 0;
    int m_height = 0;
    int m_layers = 1;
    std::int64_t m_texelBytes = 4;  ///< Of one texel of every layer.
    bool m_readsRedAsAlpha = false;
    std::int64_t m_bytes = 0;
};

}  // namespace engine::gl
