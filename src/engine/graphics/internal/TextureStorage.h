#pragma once

#include "engine/graphics/internal/Gl.h"
#include "engine/graphics/texture/PixelTexture.h"

#include <span>

namespace engine::gl {

GLenum TargetOf(TextureDimension dimension);

/// A GL texture of a fixed shape, filled from bitmaps.
class TextureStorage {
public:
    /// Allocates room for these mip levels, without filling it.
    TextureStorage(TextureDimension dimension, std::span<const Bitmap> levels, bool isSrgb);

    GLuint Name() const { return m_texture.Name(); }
    int LevelCount() const { return m_levelCount; }

    void Upload(std::span<const Bitmap> levels) const;
    /// Rows of every layer of one level.
    void UploadRows(const Bitmap& bitmap, int level, int firstRow, int rowCount) const;

private:
    OwnedTexture m_texture = OwnedTexture::Make();
    GLenum m_target;
    int m_levelCount;
};

}  // namespace engine::gl
