/*
 * Implements textures that can be drawn into, keeping the description apart from the storage. The
 * descriptor is checked and stored at once, while the surface is made by Create() or on the first
 * call of GetSurface(), and dropped when the descriptor changes. Sampling is the exception: it
 * makes no storage and uses a substitute until there is some. Temporaries come from and go back to
 * a shared pool, and the active target is state kept by `ActiveTarget`, not by a texture.
 */
#include "engine/graphics/RenderTexture.h"

#include "engine/base/Error.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/internal/target/ActiveTarget.h"
#include "engine/graphics/internal/target/Surface.h"
#include "engine/graphics/internal/target/Temporaries.h"
#include "engine/graphics/shader/ChangeStamp.h"

namespace engine {
namespace {

constexpr int kMostSlices = 256;

// `Default` and `sRGB` both turn sRGB on; just `Linear` turns it off. What is not named here, such
// as the sample count, keeps the descriptor's own default.
RenderTextureDescriptor MakeDescriptor(int width, int height, int depthBits, RenderTextureFormat format,
                                       RenderTextureReadWrite readWrite) {
    return {.width = width,
            .height = height,
            .colorFormat = format,
            .depthBufferBits = depthBits,
            .sRGB = readWrite != RenderTextureReadWrite::Linear};
}

// Throws before anything has been changed. The slice count is checked for all dimensions, so even
// a 2D texture needs a `volumeDepth` from 1 to 256.
void Validate(const RenderTextureDescriptor& wanted) {
    const auto fits = [](int size, int most) { return size >= 1 && size <= most; };
    if (!fits(wanted.width, GraphicsDevice::kLargestTexture) || !fits(wanted.height, GraphicsDevice::kLargestTexture) ||
        !fits(wanted.volumeDepth, kMostSlices)) {
        throw Error("A render texture cannot be {} x {} x {}.", wanted.width, wanted.height, wanted.volumeDepth);
    }
    if (wanted.dimension == TextureDimension::Cube && wanted.width != wanted.height) {
        throw Error("A cube render texture must be square, not {} x {}.", wanted.width, wanted.height);
    }
    if (wanted.IsDepthOnly() && wanted.dimension != TextureDimension::Tex2D) {
        throw Error("A render texture of a depth format must be 2D.");
    }
}

}  // namespace

RenderTexture::RenderTexture() : RenderTexture(RenderTextureDescriptor()) {}

RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor) {
    SetDescriptor(descriptor);
    SetWrapMode(TextureWrapMode::Clamp);
}

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format,
                             RenderTextureReadWrite readWrite)
    : RenderTexture(MakeDescriptor(width, height, depthBits, format, readWrite)) {}

// Defined here because the header merely declares `gl::Surface`, and the `unique_ptr` needs the
// complete type to delete it.
RenderTexture::~RenderTexture() = default;

bool RenderTexture::SupportsFormat(RenderTextureFormat format) {
    return gl::Surface::Supports(format);
}

Handle<RenderTexture> RenderTexture::GetTemporary(const RenderTextureDescriptor& descriptor) {
    return &Temporaries::Instance().Take(descriptor, FilterMode::Bilinear);
}

Handle<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits, RenderTextureFormat format,
                                                  RenderTextureReadWrite readWrite) {
    return GetTemporary(MakeDescriptor(width, height, depthBits, format, readWrite));
}

void RenderTexture::ReleaseTemporary(Handle<RenderTexture> texture) {
    Temporaries::Instance().Return(texture);
}

Handle<RenderTexture> RenderTexture::Active() {
    // The window has no texture object, so null stands for it, here as in SetActive(). A caller
    // can save the result and pass it back later to restore the target.
    return ActiveTarget::IsWindow() ? nullptr : &ActiveTarget::ColorTexture();
}

void RenderTexture::SetActive(Handle<RenderTexture> texture) {
    if (texture) {
        ActiveTarget::Bind(*texture);
    } else {
        ActiveTarget::BindWindow();
    }
}

void RenderTexture::SetDescriptor(const RenderTextureDescriptor& descriptor) {
    // An equal descriptor keeps storage and content. Otherwise the check comes before the release,
    // so a descriptor that throws leaves the texture as it was. New storage waits for the next
    // need.
    if (descriptor != m_descriptor) {
        Validate(descriptor);
        Release();
        m_descriptor = descriptor;
    }
}

void RenderTexture::SetAntiAliasing(int samples) {
    // Goes by way of SetDescriptor(), so a new sample count drops the content and the same count
    // does nothing.
    RenderTextureDescriptor descriptor = m_descriptor;
    descriptor.msaaSamples = samples;
    SetDescriptor(descriptor);
}

void RenderTexture::Create() {
    // Repeated calls do nothing. The stamp advances after the surface exists, as from then on
    // PrepareForSampling() gives a different answer; if making the surface throws, the texture
    // stays without one.
    if (!m_surface) {
        m_surface = std::make_unique<gl::Surface>(m_descriptor);
        ChangeStamp::Advance();
    }
}

void RenderTexture::Release() {
    m_surface.reset();
    ChangeStamp::Advance();
}

// The reference holds until Release(), which a changed descriptor also triggers.
gl::Surface& RenderTexture::GetSurface() {
    Create();
    return *m_surface;
}

Texture::Native RenderTexture::PrepareForSampling() {
    if (m_surface) {
        return m_surface->PrepareForSampling();
    }
    // Making the storage now would disturb the pass that is being bound.
    const bool isPlainPicture = Dimension() == TextureDimension::Tex2D && !m_descriptor.IsDepthOnly();
    // The black texture is 2D and has colours, so it can stand in for a 2D colour target alone.
    // Cubes, arrays, volumes and depth formats get an empty `Native`.
    return isPlainPicture ? Texture2D::BlackTexture().PrepareForSampling() : Native{};
}

Bitmap RenderTexture::ReadPixels(int x, int y, int width, int height) {
    if (m_descriptor.IsDepthOnly()) {
        throw Error("The render texture '{}' has no colours to read.", Name());
    }
    // Comparing with `Width() - x` avoids the sum `x + width`, which could overflow. With a width
    // of 64 and x = 60, a width of 4 passes (4 > 4 is false) and 5 throws.
    if (x < 0 || y < 0 || width < 1 || height < 1 || width > Width() - x || height > Height() - y) {
        throw Error("Cannot read {} x {} pixels at ({}, {}) from a picture of {} x {}.", width, height, x, y, Width(),
                    Height());
    }
    // GetSurface() makes the storage if there is none, so `m_surface` can be used directly below.
    const bool holdsFloats = GetSurface().HoldsFloats();
    Bitmap pixels(width, height, holdsFloats ? TextureFormat::RGBAFloat : TextureFormat::RGBA32);
    m_surface->BindForReading();
    // A pixel takes 4 or 16 bytes, so under GL's default pack alignment of 4 the rows follow one
    // another without padding, as the bitmap needs.
    glReadPixels(x, y, width, height, GL_RGBA, holdsFloats ? GL_FLOAT : GL_UNSIGNED_BYTE, pixels.Bytes().data());
    return pixels;
}

void RenderTextureDescriptor::Describe(ClassBuilder<RenderTextureDescriptor>& type) {
    using Self = RenderTextureDescriptor;
    type.Constructor<>()
        .Field("width", &Self::width, Saved | Scripted)
        .Field("height", &Self::height, Saved | Scripted)
        .Field("colorFormat", &Self::colorFormat, Saved | Scripted)
        .Field("depthBufferBits", &Self::depthBufferBits, Saved | Scripted)
        .Field("msaaSamples", &Self::msaaSamples, Saved | Scripted)
        .Field("sRGB", &Self::sRGB, Saved | Scripted)
        .Field("useMipMap", &Self::useMipMap, Saved | Scripted)
        .Field("dimension", &Self::dimension, Saved | Scripted)
        .Field("volumeDepth", &Self::volumeDepth, Saved | Scripted);
}

void RenderTexture::Describe(ClassBuilder<RenderTexture>& type) {
    BRASK_ENUM(RenderTextureFormat, ARGB32, Depth, ARGBHalf, Shadowmap, RGB565, Default, ARGB2101010, DefaultHDR, R8,
               RGB111110Float);
    BRASK_ENUM(RenderTextureReadWrite, Default, Linear, sRGB);
    using Descriptor = const RenderTextureDescriptor&;
    // Function pointers carry no default arguments, so `Defaults` repeats those of the header for
    // the trailing parameters and must be kept in step with it. The descriptor is the saved
    // property; `format` and `antiAliasing` are views of it and are not saved again.
    type.Constructor<Descriptor>()
        .Constructor<int, int, int, RenderTextureFormat, RenderTextureReadWrite>()
        .Defaults({RenderTextureFormat::Default, RenderTextureReadWrite::Default})
        .Property("descriptor", &RenderTexture::Descriptor, &RenderTexture::SetDescriptor, Saved | Scripted)
        .Property("format", &RenderTexture::Format, Scripted)
        .Property("antiAliasing", &RenderTexture::AntiAliasing, &RenderTexture::SetAntiAliasing, Scripted)
        .Property("active", &RenderTexture::Active, &RenderTexture::SetActive, Scripted)
        .Method("IsCreated", &RenderTexture::IsCreated, Scripted)
        .Method("Create", &RenderTexture::Create, Scripted)
        .Method("Release", &RenderTexture::Release, Scripted)
        .Method("SupportsFormat", &RenderTexture::SupportsFormat, Scripted)
        .Method("GetTemporary", Overload<Descriptor>(&RenderTexture::GetTemporary), Scripted)
        .Method("GetTemporary",
                Overload<int, int, int, RenderTextureFormat, RenderTextureReadWrite>(&RenderTexture::GetTemporary),
                Scripted)
        .Defaults({0, RenderTextureFormat::Default, RenderTextureReadWrite::Default})
        .Method("ReleaseTemporary", &RenderTexture::ReleaseTemporary, Scripted);
}

}  // namespace engine
