#include "engine/graphics/internal/TextureStorage.h"

#include "engine/graphics/internal/GlState.h"

namespace engine::gl {
namespace {

struct GlFormat {
    GLenum linear;
    GLenum srgb;
    GLenum layout;
    GLenum type;
};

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

TextureStorage::TextureStorage(TextureDimension dimension, std::span<const Bitmap> levels, bool isSrgb)
    : m_target(TargetOf(dimension)), m_levelCount(static_cast<int>(levels.size())) {
    const Bitmap& largest = levels.front();
    const GlFormat formats = GlFormatOf(largest.Format());
    const GLenum format = isSrgb ? formats.srgb : formats.linear;
    BindTextureForEditing(m_target, Name());
    if (HasDepth(m_target)) {
        glTexStorage3D(m_target, m_levelCount, format, largest.Width(), largest.Height(), largest.Layers());
    } else {
        glTexStorage2D(m_target, m_levelCount, format, largest.Width(), largest.Height());
    }
    if (largest.Format() == TextureFormat::Alpha8) {
        ReadRedAsAlpha(m_target);
    }
}

void TextureStorage::Upload(std::span<const Bitmap> levels) const {
    for (int level = 0; level < m_levelCount; ++level) {
        UploadRows(levels[level], level, 0, levels[level].Height());
    }
}

void TextureStorage::UploadRows(const Bitmap& bitmap, int level, int firstRow, int rowCount) const {
    const GlFormat format = GlFormatOf(bitmap.Format());
    const size_t skipped = static_cast<size_t>(firstRow) * bitmap.Width() * BytesPerPixel(bitmap.Format());
    BindTextureForEditing(m_target, Name());
    for (int layer = 0; layer < bitmap.Layers(); ++layer) {
        const void* rows = bitmap.LayerBytes(layer).data() + skipped;
        if (HasDepth(m_target)) {
            glTexSubImage3D(m_target, level, 0, firstRow, layer, bitmap.Width(), rowCount, 1, format.layout,
                            format.type, rows);
        } else {
            const GLenum face = m_target == GL_TEXTURE_CUBE_MAP ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + layer : m_target;
            glTexSubImage2D(face, level, 0, firstRow, bitmap.Width(), rowCount, format.layout, format.type, rows);
        }
    }
}

}  // namespace engine::gl
