#pragma once

#include "engine/graphics/Texture.h"
#include "engine/graphics/texture/Bitmap.h"
#include "engine/object/Handle.h"

#include <memory>

namespace engine {

namespace gl {
class Surface;
}

/// `Depth` and `Shadowmap` have no colour, and are sampled as depth; `Shadowmap` also with comparison.
enum class RenderTextureFormat {
    ARGB32 = 0,
    Depth = 1,
    ARGBHalf = 2,
    Shadowmap = 3,
    RGB565 = 4,
    Default = 7,  ///< As `ARGB32`.
    ARGB2101010 = 8,
    DefaultHDR = 9,  ///< As `ARGBHalf`.
    R8 = 16,
    RGB111110Float = 22,
};

enum class RenderTextureReadWrite { Default, Linear, sRGB };

/// All that decides a render texture's storage.
struct RenderTextureDescriptor {
    BRASK_RECORD(RenderTextureDescriptor)

    int width = 1;
    int height = 1;
    RenderTextureFormat colorFormat = RenderTextureFormat::Default;
    int depthBufferBits = 0;  ///< 0, 16, or more for 24 with a stencil.
    int msaaSamples = 1;      ///< More than 1 gives 4, on 2D textures.
    bool sRGB = true;         ///< Whether `ARGB32` encodes what is drawn and decodes what is sampled.
    bool useMipMap = false;   ///< The smaller levels are made when the texture is sampled.
    TextureDimension dimension = TextureDimension::Tex2D;
    int volumeDepth = 1;  ///< The slices of an array or a volume.

    bool IsDepthOnly() const {
        return colorFormat == RenderTextureFormat::Depth || colorFormat == RenderTextureFormat::Shadowmap;
    }
    bool operator==(const RenderTextureDescriptor&) const = default;
};

/// A texture that can be drawn into. Its storage is made when first needed, and starts transparent black.
/// Multisampled content is resolved when it is sampled, and depth may be sampled while it is attached.
class RenderTexture : public Texture {
    BRASK_CLASS(RenderTexture, Texture)

public:
    RenderTexture();
    explicit RenderTexture(const RenderTextureDescriptor& descriptor);
    RenderTexture(int width, int height, int depthBits, RenderTextureFormat format = RenderTextureFormat::Default,
                  RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default);
    ~RenderTexture() override;

    static bool SupportsFormat(RenderTextureFormat format);

    /// From a pool, bilinear and clamped, with any content. It is the caller's until released.
    static Handle<RenderTexture> GetTemporary(const RenderTextureDescriptor& descriptor);
    static Handle<RenderTexture> GetTemporary(int width, int height, int depthBits = 0,
                                              RenderTextureFormat format = RenderTextureFormat::Default,
                                              RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default);
    /// Ignores a texture that is not out of the pool.
    static void ReleaseTemporary(Handle<RenderTexture> texture);

    /// What is drawn into and read from. Null is the window.
    static Handle<RenderTexture> Active();
    static void SetActive(Handle<RenderTexture> texture);

    int Width() const override { return m_descriptor.width; }
    int Height() const override { return m_descriptor.height; }
    TextureDimension Dimension() const override { return m_descriptor.dimension; }
    RenderTextureFormat Format() const { return m_descriptor.colorFormat; }
    const RenderTextureDescriptor& Descriptor() const { return m_descriptor; }
    /// A change loses the content. Throws for a size that no texture can have.
    void SetDescriptor(const RenderTextureDescriptor& descriptor);
    int AntiAliasing() const { return m_descriptor.msaaSamples; }
    void SetAntiAliasing(int samples);

    bool IsCreated() const { return m_surface != nullptr; }
    void Create();
    /// Frees the storage. The texture can still be used, and starts anew.
    void Release();

    /// The colours as they are stored: `RGBA32`, or `RGBAFloat` for the float formats. Waits for the GPU.
    /// Throws for a depth format, and for an area that is empty or not inside the texture.
    Bitmap ReadPixels(int x, int y, int width, int height);

    Native PrepareForSampling() override;
    /// For the drawing code.
    gl::Surface& GetSurface();

protected:
    void OnDestroy() override { Release(); }

private:
    RenderTextureDescriptor m_descriptor;
    std::unique_ptr<gl::Surface> m_surface;
};

}  // namespace engine
