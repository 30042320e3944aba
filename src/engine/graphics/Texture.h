#pragma once

#include "engine/math/Vector2.h"
#include "engine/object/Object.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror };
enum class TextureDimension { Tex2D = 2, Tex3D = 3, Cube = 4, Tex2DArray = 5 };
enum class CubemapFace { Unknown = -1, PositiveX, NegativeX, PositiveY, NegativeY, PositiveZ, NegativeZ };

/// Anything that a shader can sample. The origin is at the bottom left.
class Texture : public Object {
    BRASK_CLASS(Texture, Object)

public:
    /// What the GPU reads when the texture is sampled.
    struct Native {
        unsigned name = 0;  ///< 0 when there is nothing to sample.
        bool hasMips = false;
        bool isDepth = false;
    };

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual TextureDimension Dimension() const { return TextureDimension::Tex2D; }
    Vector2 TexelSize() const;

    FilterMode GetFilterMode() const { return m_filterMode; }
    void SetFilterMode(FilterMode mode);
    TextureWrapMode WrapMode() const { return m_wrapU; }
    TextureWrapMode WrapModeV() const { return m_wrapV; }
    void SetWrapMode(TextureWrapMode mode);
    void SetWrapModeV(TextureWrapMode mode);
    int AnisoLevel() const { return m_anisoLevel; }
    void SetAnisoLevel(int level);

    /// How many of the largest mip levels of every 2D texture and array stay off the GPU.
    static int MasterTextureLimit();
    static void SetMasterTextureLimit(int levels);

    /// Brings the GPU's copy up to date, leaving the bound framebuffer as it was. Called when a pass is bound; a
    /// texture for which it has new work must say so through `ChangeStamp::Advance`.
    virtual Native PrepareForSampling() = 0;

private:
    FilterMode m_filterMode = FilterMode::Bilinear;
    TextureWrapMode m_wrapU = TextureWrapMode::Repeat;
    TextureWrapMode m_wrapV = TextureWrapMode::Repeat;
    int m_anisoLevel = 1;
};

}  // namespace engine
