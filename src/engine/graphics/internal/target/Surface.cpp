/*
 * Holds the images behind one render texture and tracks which of them is newest. Draws go into the
 * attachments that ColorAttachment and DepthAttachment give; the Note methods then record what has
 * fallen behind, and PrepareForSampling brings the sampled texture up to date only when it is
 * needed. Single-sampled and multisampled depth are made on first use, each with its own record of
 * stencil bits. One static pointer, shared by all surfaces, says whose depth the current draws go
 * into.
 */
#include "engine/graphics/internal/target/Surface.h"

#include "engine/base/Error.h"
#include "engine/graphics/internal/GlState.h"
#include "engine/graphics/shader/ChangeStamp.h"

#include <algorithm>
#include <bit>

namespace engine::gl {
namespace {

constexpr int kSamples = 4;
constexpr int kCubeFaces = 6;
// epoxy_gl_version gives ten times the major version plus the minor, so 3.2 is 32.
constexpr int kVersion32 = 32;

/// `GL_NONE` for the depth formats, and for a number that is no format.
GLenum ColorFormat(RenderTextureFormat format, bool sRGB = false) {
    switch (format) {
        case RenderTextureFormat::ARGB32:
        case RenderTextureFormat::Default:
            return sRGB ? GL_SRGB8_ALPHA8 : GL_RGBA8;
        case RenderTextureFormat::ARGBHalf:
        case RenderTextureFormat::DefaultHDR:
            return GL_RGBA16F;
        case RenderTextureFormat::RGB565:
            return GL_RGB565;
        case RenderTextureFormat::ARGB2101010:
            return GL_RGB10_A2;
        case RenderTextureFormat::R8:
            return GL_R8;
        case RenderTextureFormat::RGB111110Float:
            return GL_R11F_G11F_B10F;
        default:
            return GL_NONE;
    }
}

bool IsFloatFormat(RenderTextureFormat format) {
    return ColorFormat(format) == GL_RGBA16F || ColorFormat(format) == GL_R11F_G11F_B10F;
}

GLenum TextureTarget(TextureDimension dimension) {
    switch (dimension) {
        case TextureDimension::Cube:
            return GL_TEXTURE_CUBE_MAP;
        case TextureDimension::Tex2DArray:
            return GL_TEXTURE_2D_ARRAY;
        case TextureDimension::Tex3D:
            return GL_TEXTURE_3D;
        default:
            return GL_TEXTURE_2D;
    }
}

int LevelCount(const RenderTextureDescriptor& descriptor) {
    const auto longest = static_cast<unsigned>(std::max(descriptor.width, descriptor.height));
    // A full chain down to one pixel: for 300 by 100 the longest side needs 9 bits, and its levels
    // are 300, 150, 75, 37, 18, 9, 4, 2 and 1.
    return descriptor.useMipMap && !descriptor.IsDepthOnly() ? static_cast<int>(std::bit_width(longest)) : 1;
}

/// The depth that draws go into: its surface, and whether multisampled.
Surface* s_drawnDepth = nullptr;
bool s_isDrawnDepthMultisampled = false;

/// New storage holds whatever the memory held.
void Wipe(const Attachment& image) {
    // The detour also lifts the scissor, so that the clear covers the whole image. Buffers that
    // the framebuffer lacks are ignored by glClear.
    const FramebufferDetour detour(FramebufferFor(image));
    AllowAllWrites();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

}  // namespace

// Any sample count above 1 turns multisampling on, and the renderbuffers then get kSamples, so a
// request for 2 or 8 gives 4. An unsupported format throws before any GL object is made.
Surface::Surface(const RenderTextureDescriptor& descriptor)
    : m_descriptor(descriptor),
      m_isMultisampled(descriptor.msaaSamples > 1 && descriptor.dimension == TextureDimension::Tex2D &&
                       descriptor.colorFormat != RenderTextureFormat::Shadowmap),
      m_levels(LevelCount(descriptor)) {
    if (!Supports(descriptor.colorFormat)) {
        throw Error("The device has no render textures of format {}.", EnumName(descriptor.colorFormat));
    }
    AllocateTexture();
    if (m_isMultisampled && !descriptor.IsDepthOnly()) {
        m_multisampledColor = AllocateRenderbuffer(ColorFormat(descriptor.colorFormat, descriptor.sRGB), true);
        Wipe(ColorAttachment(0, 0));
    }
    // Only level 0 has been wiped, so the smaller levels hold leftover memory until the first
    // sampling generates them.
    m_isTextureStale = m_levels > 1;
}

Surface::~Surface() {
    // NoteStencilDrawn writes through this pointer, so it must not outlive the surface.
    if (s_drawnDepth == this) {
        s_drawnDepth = nullptr;
    }
    // Runs while the names still belong to this surface, as the members are released only after
    // this body.
    DeleteFramebuffersOf(Kind::Texture, m_texture.Name());
    for (const OwnedRenderbuffer* buffer : {&m_multisampledColor, &m_multisampledDepth, &m_singleDepth}) {
        DeleteFramebuffersOf(Kind::Renderbuffer, buffer->Name());
    }
}

bool Surface::Supports(RenderTextureFormat format) {
    if (IsFloatFormat(format)) {
        // The version and the extensions can be asked for only with a context. The answer is then
        // kept for the rest of the run.
        EnsureContext();
        static const bool drawsFloats =
            epoxy_gl_version() >= kVersion32 || epoxy_has_gl_extension("GL_EXT_color_buffer_float");
        return drawsFloats;
    }
    return ColorFormat(format) != GL_NONE || RenderTextureDescriptor{.colorFormat = format}.IsDepthOnly();
}

bool Surface::HoldsFloats() const {
    return IsFloatFormat(m_descriptor.colorFormat);
}

void Surface::AllocateTexture() {
    const GLenum target = TextureTarget(m_descriptor.dimension);
    const GLenum format =
        m_descriptor.IsDepthOnly() ? DepthFormat() : ColorFormat(m_descriptor.colorFormat, m_descriptor.sRGB);
    m_texture = OwnedTexture::Make();
    BindTextureForEditing(target, m_texture.Name());
    if (target == GL_TEXTURE_2D || target == GL_TEXTURE_CUBE_MAP) {
        // For a cube this one call allocates all six faces; arrays and 3D textures need their
        // layer count as well.
        glTexStorage2D(target, m_levels, format, m_descriptor.width, m_descriptor.height);
    } else {
        glTexStorage3D(target, m_levels, format, m_descriptor.width, m_descriptor.height, LayerCount());
    }
    for (int layer = 0; layer < LayerCount(); ++layer) {
        Wipe(TextureImage(0, layer));
    }
}

OwnedRenderbuffer Surface::AllocateRenderbuffer(GLenum format, bool multisampled) const {
    OwnedRenderbuffer buffer = OwnedRenderbuffer::Make();
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.Name());
    // With 0 samples this makes an ordinary renderbuffer.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, multisampled ? kSamples : 0, format, m_descriptor.width,
                                     m_descriptor.height);
    return buffer;
}

GLenum Surface::DepthFormat() const {
    // At most 16 bits gives a depth without stencil, anything above gives 24 bits with 8 of
    // stencil. The depth texture and both renderbuffers share this format, which blits between
    // them rely on.
    return m_descriptor.depthBufferBits > 16 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16;
}

GLenum Surface::DepthPoint() const {
    return DepthFormat() == GL_DEPTH24_STENCIL8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
}

int Surface::LayerCount() const {
    switch (m_descriptor.dimension) {
        case TextureDimension::Tex2D:
            return 1;
        case TextureDimension::Cube:
            return kCubeFaces;
        default:
            return m_descriptor.volumeDepth;
    }
}

// Checks the level and layer, then describes the image in the way that Attach expects. A cube's
// face goes into the target, as the six face constants follow one another: layer 2 is
// GL_TEXTURE_CUBE_MAP_POSITIVE_X + 2. For other shapes the layer is passed on as it is.
Attachment Surface::TextureImage(int level, int layer) const {
    if (level < 0 || level >= m_levels || layer < 0 || layer >= LayerCount()) {
        throw Error("The render texture has no mip level {} in face or slice {}.", level, layer);
    }
    const GLenum point = m_descriptor.IsDepthOnly() ? DepthPoint() : GL_COLOR_ATTACHMENT0;
    if (m_descriptor.dimension == TextureDimension::Cube) {
        return {point, static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + layer), m_texture.Name(), level};
    }
    return {point, TextureTarget(m_descriptor.dimension), m_texture.Name(), level, layer};
}

Attachment Surface::ColorAttachment(int level, int layer) const {
    if (m_descriptor.IsDepthOnly()) {
        // The empty attachment has name 0, by which ActiveTarget::Drawing recognises a target
        // without colour.
        return {};
    }
    if (m_multisampledColor) {
        return {GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_multisampledColor.Name()};
    }
    return TextureImage(level, layer);
}

// Makes the renderbuffer on first use and wipes it, which agrees with the stencil bits starting at
// 0. Surfaces whose depth is never drawn into this way pay nothing for it.
Attachment Surface::DepthBuffer(bool multisampled) {
    OwnedRenderbuffer& buffer = multisampled ? m_multisampledDepth : m_singleDepth;
    const bool isNew = !buffer;
    if (isNew) {
        buffer = AllocateRenderbuffer(DepthFormat(), multisampled);
    }
    const Attachment image = {DepthPoint(), GL_RENDERBUFFER, buffer.Name()};
    if (isNew) {
        Wipe(image);
    }
    return image;
}

Attachment Surface::DepthAttachment(bool multisampled, int layer) {
    if (!HasDepth()) {
        return {};
    }
    if (m_descriptor.colorFormat == RenderTextureFormat::Shadowmap) {
        return TextureImage(0, layer);
    }
    const Attachment image = DepthBuffer(multisampled);
    // The flag is dropped as it is read, so the copy happens once: after a multisampled draw the
    // first single-sampled use resolves the depth, and the next finds it current. When
    // multisampled depth is wanted the flag is left alone.
    if (!multisampled && std::exchange(m_isMultisampledDepthNewer, false)) {
        Copy(DepthBuffer(true), image);
        // The copy brought the stencil along, so its record has to follow.
        m_stencilBits[0] = m_stencilBits[1];
    }
    return image;
}

void Surface::Copy(const Attachment& from, const Attachment& to) const {
    // The read binding survives the next line, because making a framebuffer touches only the draw
    // binding. It is not put back afterwards.
    BindReadFramebuffer(FramebufferFor(from));
    const FramebufferDetour detour(FramebufferFor(to));
    const GLbitfield buffers =
        from.point == GL_COLOR_ATTACHMENT0 ? GL_COLOR_BUFFER_BIT : GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    const int width = m_descriptor.width;
    const int height = m_descriptor.height;
    // Both rectangles are the same, as resolving a multisampled image requires, and depth and
    // stencil may be blitted only with GL_NEAREST.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, buffers, GL_NEAREST);
}

void Surface::NoteTextureStale() {
    m_isTextureStale = true;
    ChangeStamp::Advance();
}

void Surface::NoteColorDrawn() {
    // Without a renderbuffer or further mip levels the draw went straight into the sampled
    // texture, and nothing has fallen behind.
    if (m_multisampledColor || m_levels > 1) {
        NoteTextureStale();
    }
}

void Surface::NoteDepthDrawn(bool multisampled) {
    // A single-sampled draw clears the flag, as its depth is now the newer one. A shadow map has
    // no multisampled renderbuffer, so the flag stays false for it.
    m_isMultisampledDepthNewer = multisampled && m_multisampledDepth;
    if (m_descriptor.colorFormat == RenderTextureFormat::Depth) {
        NoteTextureStale();
    }
}

std::uint8_t Surface::StencilBits(bool multisampled) const {
    // The single-sampled depth is out of date here, and DepthAttachment will fill it from the
    // multisampled one before it is used, so that one's bits are the true answer.
    if (!multisampled && m_isMultisampledDepthNewer) {
        return m_stencilBits[1];
    }
    return m_stencilBits[multisampled ? 1 : 0];
}

void Surface::NoteBoundForDrawing(bool multisampled) {
    // A surface without depth sets null, so that its draws are not counted against the depth bound
    // before it.
    s_drawnDepth = HasDepth() ? this : nullptr;
    s_isDrawnDepthMultisampled = multisampled;
}

void Surface::NoteStencilCleared(bool multisampled) {
    m_stencilBits[multisampled ? 1 : 0] = 0;
}

void Surface::NoteStencilDrawn() {
    const std::uint8_t raised = EffectOf(BoundRenderState().stencil).raised;
    if (s_drawnDepth && raised != 0) {
        // Bits only add up here: a record of 1 and a draw that may raise 4 give 5. They fall back
        // to 0 with a clear of the whole depth.
        s_drawnDepth->m_stencilBits[s_isDrawnDepthMultisampled ? 1 : 0] |= raised;
    }
}

Texture::Native Surface::PrepareForSampling() {
    if (std::exchange(m_isTextureStale, false)) {
        if (m_descriptor.IsDepthOnly()) {
            // Takes whichever depth was drawn last and leaves its flag alone, so a later
            // single-sampled draw still gets its copy. A shadow map is never marked stale, as it
            // is drawn straight into the texture.
            Copy(DepthBuffer(m_isMultisampledDepthNewer), TextureImage(0, 0));
        } else if (m_multisampledColor) {
            Copy(ColorAttachment(0, 0), TextureImage(0, 0));
        }
        // Has to follow the copy, because the smaller levels are computed from level 0.
        if (m_levels > 1) {
            BindTextureForEditing(TextureTarget(m_descriptor.dimension), m_texture.Name());
            glGenerateMipmap(TextureTarget(m_descriptor.dimension));
        }
    }
    return {.name = m_texture.Name(), .hasMips = m_levels > 1, .isDepth = m_descriptor.IsDepthOnly()};
}

void Surface::BindForReading() {
    // Multisampled colour has to be resolved first, since the framebuffer bound below holds the
    // plain texture.
    PrepareForSampling();
    BindReadFramebuffer(FramebufferFor(TextureImage(0, 0)));
}

}  // namespace engine::gl
