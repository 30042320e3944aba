/*
 * Binds a texture to a unit together with a sampler object that matches its settings, or a
 * one-pixel fallback when the texture cannot serve. BindForSampling derives the dimension from the
 * shader's sampler type, asks the texture for its native object and chooses between the two. The
 * samplers and fallback textures are made on first use and kept in function statics, so later
 * binds only look them up.
 */
#include "engine/graphics/internal/Sampling.h"

#include "engine/graphics/internal/GlState.h"
#include "engine/graphics/internal/TextureStorage.h"
#include "engine/graphics/texture/LayeredTextures.h"

#include <algorithm>
#include <compare>
#include <map>

namespace engine::gl {
namespace {

// The defaulted comparison makes this a map key, so a field added here separates samplers by
// itself, but MakeSampler must also apply it. The defaults are what fallback textures are sampled
// with.
struct SamplerSettings {
    FilterMode filter = FilterMode::Point;
    TextureWrapMode wrapU = TextureWrapMode::Clamp;
    TextureWrapMode wrapV = TextureWrapMode::Clamp;
    int anisoLevel = 1;
    bool hasMips = false;
    bool compares = false;

    auto operator<=>(const SamplerSettings&) const = default;
};

std::optional<TextureDimension> DimensionOf(GLenum samplerType) {
    switch (samplerType) {
        case GL_SAMPLER_2D:
        case GL_SAMPLER_2D_SHADOW:
            return TextureDimension::Tex2D;
        case GL_SAMPLER_3D:
            return TextureDimension::Tex3D;
        case GL_SAMPLER_CUBE:
            return TextureDimension::Cube;
        case GL_SAMPLER_2D_ARRAY:
            return TextureDimension::Tex2DArray;
        // Other types, such as integer samplers, fail IsSamplerType as well, and Program then
        // refuses the uniform.
        default:
            return std::nullopt;
    }
}

GLint ToGl(TextureWrapMode mode) {
    if (mode == TextureWrapMode::Repeat) {
        return GL_REPEAT;
    }
    return mode == TextureWrapMode::Mirror ? GL_MIRRORED_REPEAT : GL_CLAMP_TO_EDGE;
}

// A mipmap filter would make a texture without mips incomplete, so trilinear without mips comes
// out as GL_LINEAR.
GLint MinFilterOf(const SamplerSettings& settings) {
    if (settings.filter == FilterMode::Point) {
        return settings.hasMips ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
    }
    if (!settings.hasMips) {
        return GL_LINEAR;
    }
    return settings.filter == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
}

GLuint MakeSampler(const SamplerSettings& settings) {
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, MinFilterOf(settings));
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, settings.filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, ToGl(settings.wrapU));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, ToGl(settings.wrapV));
    // The settings hold no third wrap mode, so the R axis follows U.
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_R, ToGl(settings.wrapU));
    // The comparison function stays at GL's default, GL_LEQUAL, which passes where the reference
    // is not beyond the stored depth.
    glSamplerParameteri(sampler, GL_TEXTURE_COMPARE_MODE, settings.compares ? GL_COMPARE_REF_TO_TEXTURE : GL_NONE);
    // Where the extension is absent, setting this parameter would be a GL error.
    if (settings.anisoLevel > 1 && settings.hasMips && epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic")) {
        glSamplerParameteri(sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT, settings.anisoLevel);
    }
    return sampler;
}

/// There are few combinations, so samplers are shared and kept for good.
GLuint SamplerFor(const SamplerSettings& settings) {
    static std::map<SamplerSettings, GLuint> s_samplers;
    // A new key starts at 0, which GL never hands out as a sampler's name, so 0 means that it has
    // yet to be made.
    GLuint& sampler = s_samplers[settings];
    if (sampler == 0) {
        sampler = MakeSampler(settings);
    }
    return sampler;
}

GLuint FallbackTexture(TextureDimension dimension, DefaultTexture color) {
    static std::map<std::pair<TextureDimension, DefaultTexture>, TextureStorage> s_textures;
    if (const auto found = s_textures.find({dimension, color}); found != s_textures.end()) {
        return found->second.Name();
    }
    // Indexed by the numeric value of DefaultTexture, so the order here must follow that enum.
    constexpr Color kColors[] = {Color::Clear(), Color::White(), {0.5f, 0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 1}};
    // A cube map is complete only with all its faces, so each of them gets the pixel.
    Bitmap pixel(1, 1, TextureFormat::RGBAHalf, dimension == TextureDimension::Cube ? Cubemap::kFaceCount : 1);
    for (int layer = 0; layer < pixel.Layers(); ++layer) {
        pixel.SetPixel(0, 0, kColors[static_cast<int>(color)], layer);
    }
    TextureStorage storage(dimension, {&pixel, 1}, false);
    storage.Upload({&pixel, 1});
    return s_textures.emplace(std::pair(dimension, color), std::move(storage)).first->second.Name();
}

GLuint EmptyShadowMap() {
    static OwnedTexture s_texture;
    if (!s_texture) {
        // The largest 16-bit depth reads as 1.0, and under GL_LEQUAL each reference up to that
        // passes, so nothing lies in shadow.
        constexpr GLushort kFarthest = 0xFFFF;
        s_texture = OwnedTexture::Make();
        BindTextureForEditing(GL_TEXTURE_2D, s_texture.Name());
        // One level is enough, because the sampler bound with this texture uses no mipmap filter.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, 1, 1, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                     &kFarthest);
    }
    return s_texture.Name();
}

}  // namespace

bool IsSamplerType(GLenum type) {
    return DimensionOf(type).has_value();
}

// `samplerType` must be one that IsSamplerType accepts, as the optional is read unchecked. False
// means that a fallback was bound, and Program then gives the shader a texel size of 1 by 1.
bool BindForSampling(int unit, GLenum samplerType, Texture* texture, DefaultTexture fallback) {
    const TextureDimension dimension = *DimensionOf(samplerType);
    const bool compares = samplerType == GL_SAMPLER_2D_SHADOW;
    const bool fits = texture && texture->Dimension() == dimension;
    const Texture::Native native = fits ? texture->PrepareForSampling() : Texture::Native();
    // A shadow sampler needs depth to compare with, so a texture without depth is replaced even if
    // it has the right dimension.
    if (native.name == 0 || (compares && !native.isDepth)) {
        const GLuint name = compares ? EmptyShadowMap() : FallbackTexture(dimension, fallback);
        BindTexture(unit, TargetOf(dimension), name, SamplerFor({.compares = compares}));
        return false;
    }
    // Depth can be filtered only as the results of comparisons.
    const FilterMode filter = native.isDepth && !compares ? FilterMode::Point : texture->GetFilterMode();
    BindTexture(unit, TargetOf(dimension), native.name,
                SamplerFor({filter, texture->WrapMode(), texture->WrapModeV(), texture->AnisoLevel(), native.hasMips,
                            compares}));
    return true;
}

}  // namespace engine::gl
