/*
 * Holds the sampling settings common to all textures, and one limit on mip levels that all of them
 * share. Each setter stores its value first and then advances the change stamp, even if the value
 * is the same as before, so that textures already prepared for sampling are looked at again.
 */
#include "engine/graphics/Texture.h"

#include "engine/graphics/shader/ChangeStamp.h"
#include "engine/object/ClassBuilder.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kHighestAnisoLevel = 16;

int s_masterTextureLimit = 0;

}  // namespace

Vector2 Texture::TexelSize() const {
    return {1.0f / static_cast<float>(Width()), 1.0f / static_cast<float>(Height())};
}

void Texture::SetFilterMode(FilterMode mode) {
    m_filterMode = mode;
    ChangeStamp::Advance();
}

void Texture::SetWrapMode(TextureWrapMode mode) {
    // Sets both axes; the stamp is advanced once, by SetWrapModeV, after both are stored.
    m_wrapU = mode;
    SetWrapModeV(mode);
}

void Texture::SetWrapModeV(TextureWrapMode mode) {
    m_wrapV = mode;
    ChangeStamp::Advance();
}

void Texture::SetAnisoLevel(int level) {
    // Out-of-range levels are brought to the nearest end rather than refused: 20 becomes 16 and -1
    // becomes 0.
    m_anisoLevel = std::clamp(level, 0, kHighestAnisoLevel);
    ChangeStamp::Advance();
}

int Texture::MasterTextureLimit() {
    return s_masterTextureLimit;
}

void Texture::SetMasterTextureLimit(int levels) {
    // Negative limits count as 0, but there is no upper bound here.
    s_masterTextureLimit = std::max(levels, 0);
    ChangeStamp::Advance();
}

void Texture::Describe(ClassBuilder<Texture>& type) {
    BRASK_ENUM(FilterMode, Point, Bilinear, Trilinear);
    BRASK_ENUM(TextureWrapMode, Repeat, Clamp, Mirror);
    BRASK_ENUM(TextureDimension, Tex2D, Tex3D, Cube, Tex2DArray);
    BRASK_ENUM(CubemapFace, Unknown, PositiveX, NegativeX, PositiveY, NegativeY, PositiveZ, NegativeZ);
    // Setting wrapMode overwrites the V axis as well, so wrapModeV has to be applied after it for
    // the two axes to differ.
    type.Property("width", &Texture::Width, Scripted)
        .Property("height", &Texture::Height, Scripted)
        .Property("dimension", &Texture::Dimension, Scripted)
        .Property("texelSize", &Texture::TexelSize, Scripted)
        .Property("filterMode", &Texture::GetFilterMode, &Texture::SetFilterMode, Saved | Scripted)
        .Property("wrapMode", &Texture::WrapMode, &Texture::SetWrapMode, Saved | Scripted)
        .Property("wrapModeV", &Texture::WrapModeV, &Texture::SetWrapModeV, Saved | Scripted)
        .Property("anisoLevel", &Texture::AnisoLevel, &Texture::SetAnisoLevel, Saved | Scripted);
}

}  // namespace engine
