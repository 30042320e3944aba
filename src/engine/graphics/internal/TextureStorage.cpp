/*
 * Allocates GL textures of fixed size and format, fills them from bitmaps or from one another on
 * the GPU, and counts their bytes. Both constructors work out the shape and the size first and
 * then call Allocate, which reads those fields and adds the bytes to a running total; the
 * destructor takes them off again. Uploads come separately, whole or by rows, and add to a second
 * count that is not reduced when a texture goes.
 */
#include "engine/graphics/internal/TextureStorage.h"

#include "engine/graphics/internal/GlState.h"

#include <algorithm>
#include <utility>

namespace engine::gl {
namespace {

std::int64_t s_totalBytes = 0;
std::int64_t s_uploadedBytes = 0;

struct GlFormat {
    GLenum linear;
    GLenum srgb;
    GLenum layout;
    GLenum type;
};

// The first two members are the texture's own storage, the last two describe the bitmap's bytes to
// GL. Alpha8 and R8 share one format and differ in the swizzle that Allocate sets. Where both
// storage formats are the same, isSrgb changes nothing.
GlFormat GlFormatOf(TextureFormat format) {
    switch (format) {
        case TextureFormat::Alpha8:
        case TextureFormat::R8:
            return {GL_R8, GL_R8, GL_RED, GL_UNSIGNED_BYTE};
        case TextureFormat::RGB24:
            return {GL_RGB8, GL_SRGB8, GL_RGB, GL_UNSIGNED_BYTE};
        case TextureFormat::RGBAHalf:
            return {GL_RGBA16F, GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
        case TextureFormat::RGBAFloat:
            return {GL_RGBA32F, GL_RGBA32F, GL_RGBA, GL_FLOAT};
        default:
            return {GL_RGBA8, GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE};
    }
}

bool HasDepth(GLenum target) {
    return target == GL_TEXTURE_3D || target == GL_TEXTURE_2D_ARRAY;
}

// Makes a one-channel texture sample as white with its red as alpha: a stored 0.5 reads as (1, 1,
// 1, 0.5). The swizzle belongs to whichever texture is bound to the target, so bind first.
void ReadRedAsAlpha(GLenum target) {
    glTexParameteri(target, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(target, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(target, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(target, GL_TEXTURE_SWIZZLE_A, GL_RED);
}

}  // namespace

GLenum TargetOf(TextureDimension dimension) {
    switch (dimension) {
        case TextureDimension::Tex3D:
            return GL_TEXTURE_3D;
        case TextureDimension::Cube:
            return GL_TEXTURE_CUBE_MAP;
        case TextureDimension::Tex2DArray:
            return GL_TEXTURE_2D_ARRAY;
        default:
            return GL_TEXTURE_2D;
    }
}

// The shape comes from the first level, so the span must not be empty and must start with the
// largest.
TextureStorage::TextureStorage(TextureDimension dimension, std::span<const Bitmap> levels, bool isSrgb)
    : m_target(TargetOf(dimension)), m_levelCount(static_cast<int>(levels.size())) {
    const Bitmap& largest = levels.front();
    const GlFormat formats = GlFormatOf(largest.Format());
    m_format = isSrgb ? formats.srgb : formats.linear;
    m_width = largest.Width();
    m_height = largest.Height();
    m_layers = largest.Layers();
    m_readsRedAsAlpha = largest.Format() == TextureFormat::Alpha8;
    // Covers all layers: four bytes a pixel and six layers make 24.
    m_texelBytes = std::int64_t{BytesPerPixel(largest.Format())} * largest.Layers();
    for (const Bitmap& level : levels) {
        m_bytes += static_cast<std::int64_t>(level.Bytes().size());
    }
    Allocate();
}

// At least one level is kept. From 1024 x 512 with 11 levels, skipping 2 leaves 9 levels from 256
// x 128, and skipping 20 leaves just the last, 1 x 1. The sizes shift by the levels really
// dropped, which they read from m_levelCount, so that field must stay declared before them.
TextureStorage::TextureStorage(const TextureStorage& larger, int skipped)
    : m_target(larger.m_target),
      m_levelCount(std::max(larger.m_levelCount - skipped, 1)),
      m_format(larger.m_format),
      m_width(std::max(larger.m_width >> (larger.m_levelCount - m_levelCount), 1)),
      m_height(std::max(larger.m_height >> (larger.m_levelCount - m_levelCount), 1)),
      m_layers(larger.m_layers),
      m_texelBytes(larger.m_texelBytes),
      m_readsRedAsAlpha(larger.m_readsRedAsAlpha) {
    for (int level = 0; level < m_levelCount; ++level) {
        // Each side halves from level to level and stops at 1, as in GL. The 64-bit m_texelBytes
        // comes first, so the product is not worked out in int.
        m_bytes += m_texelBytes * std::max(m_width >> level, 1) * std::max(m_height >> level, 1);
    }
    Allocate();
    CopyLevels(larger, larger.m_levelCount - m_levelCount, 0);
}

// Stops at the first pair of levels that differ in size. From level 0 of a 256 x 256 texture into
// level 1 of a 512 x 512 one, the pairs match all the way down.
void TextureStorage::CopyLevels(const TextureStorage& source, int sourceLevel, int level) const {
    const int depth = m_target == GL_TEXTURE_CUBE_MAP || HasDepth(m_target) ? m_layers : 1;
    for (; sourceLevel < source.m_levelCount && level < m_levelCount; ++sourceLevel, ++level) {
        const int width = std::max(m_width >> level, 1);
        const int height = std::max(m_height >> level, 1);
        if (width != std::max(source.m_width >> sourceLevel, 1) ||
            height != std::max(source.m_height >> sourceLevel, 1)) {
            return;
        }
        // GL counts a cube map's faces as depth here, so one call copies them all.
        glCopyImageSubData(source.Name(), source.m_target, sourceLevel, 0, 0, 0, Name(), m_target, level, 0, 0, 0,
                           width, height, depth);
    }
}

// The bytes move with the texture. With its count at zero, the other's destructor takes nothing
// from the total, which would otherwise lose them twice.
TextureStorage::TextureStorage(TextureStorage&& other) noexcept
    : m_texture(std::move(other.m_texture)),
      m_target(other.m_target),
      m_levelCount(other.m_levelCount),
      m_format(other.m_format),
      m_width(other.m_width),
      m_height(other.m_height),
      m_layers(other.m_layers),
      m_texelBytes(other.m_texelBytes),
      m_readsRedAsAlpha(other.m_readsRedAsAlpha),
      m_bytes(std::exchange(other.m_bytes, 0)) {}

TextureStorage::~TextureStorage() {
    s_totalBytes -= m_bytes;
}

std::int64_t TextureStorage::TotalBytes() {
    return s_totalBytes;
}

std::int64_t TextureStorage::UploadedBytes() {
    return s_uploadedBytes;
}

// glTexStorage fixes size, format and level count for good, so a different shape needs a new
// storage.
void TextureStorage::Allocate() const {
    BindTextureForEditing(m_target, Name());
    if (HasDepth(m_target)) {
        glTexStorage3D(m_target, m_levelCount, m_format, m_width, m_height, m_layers);
    } else {
        glTexStorage2D(m_target, m_levelCount, m_format, m_width, m_height);
    }
    if (m_readsRedAsAlpha) {
        ReadRedAsAlpha(m_target);
    }
    s_totalBytes += m_bytes;
}

// The span must hold at least m_levelCount bitmaps, in level order.
void TextureStorage::Upload(std::span<const Bitmap> levels) const {
    for (int level = 0; level < m_levelCount; ++level) {
        UploadRows(levels[level], level, 0, levels[level].Height());
    }
}

void TextureStorage::UploadRows(const Bitmap& bitmap, int level, int firstRow, int rowCount) const {
    const GlFormat format = GlFormatOf(bitmap.Format());
    // Where the first row starts within each layer: row 2 of a bitmap 16 wide at 4 bytes a pixel
    // is at 128. The bitmap therefore holds the whole level, not just the rows to send.
    const size_t skipped = static_cast<size_t>(firstRow) * bitmap.Width() * BytesPerPixel(bitmap.Format());
    BindTextureForEditing(m_target, Name());
    s_uploadedBytes +=
        static_cast<std::int64_t>(rowCount) * bitmap.Width() * BytesPerPixel(bitmap.Format()) * bitmap.Layers();
    for (int layer = 0; layer < bitmap.Layers(); ++layer) {
        const void* rows = bitmap.LayerBytes(layer).data() + skipped;
        if (HasDepth(m_target)) {
            glTexSubImage3D(m_target, level, 0, firstRow, layer, bitmap.Width(), rowCount, 1, format.layout,
                            format.type, rows);
        } else {
            // The face targets have consecutive values, so a cube's layers must come in GL's
            // order: +X, -X, +Y, -Y, +Z, -Z.
            const GLenum face = m_target == GL_TEXTURE_CUBE_MAP ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + layer : m_target;
            glTexSubImage2D(face, level, 0, firstRow, bitmap.Width(), rowCount, format.layout, format.type, rows);
        }
    }
}

}  // namespace engine::gl
