#pragma once

#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/internal/target/Framebuffers.h"

namespace engine::gl {

/// A render texture's GPU storage. Shaders sample one texture. Multisampled colour and all depth, a shadow map's aside,
/// are drawn into renderbuffers instead, and copied into that texture when it is sampled.
class Surface {
public:
    explicit Surface(const RenderTextureDescriptor& descriptor);
    ~Surface();

    static bool Supports(RenderTextureFormat format);

    bool IsMultisampled() const { return m_isMultisampled; }
    bool HasDepth() const { return m_descriptor.IsDepthOnly() || m_descriptor.depthBufferBits > 0; }
    bool HoldsFloats() const;

    /// `layer` is a cube face or a slice. Throws when there is no such image.
    Attachment ColorAttachment(int level, int layer) const;
    /// With the colour target's sampling, which need not be the surface's own. Multisampled depth carries over to a
    /// single-sampled target; GL has no way back.
    Attachment DepthAttachment(bool multisampled, int layer);

    void NoteColorDrawn();
    void NoteDepthDrawn(bool multisampled);

    /// The stencil bits that may be 1 somewhere in the depth that is drawn into with or without multisampling. Every
    /// draw and clear is counted, so a bit outside them is 0 all over.
    std::uint8_t StencilBits(bool multisampled) const;
    /// Draws go into this depth from now on, until another is bound for drawing.
    void NoteBoundForDrawing(bool multisampled);
    /// A clear of the whole depth.
    void NoteStencilCleared(bool multisampled);
    /// Bits that a draw in the bound state may have set in the depth last bound for drawing.
    static void NoteStencilDrawn();
    int Width() const { return m_descriptor.width; }
    int Height() const { return m_descriptor.height; }
    bool IsLayered() const { return LayerCount() > 1; }

    Texture::Native PrepareForSampling();
    /// Binds the first image of the sampled texture for reading.
    void BindForReading();

private:
    void AllocateTexture();
    OwnedRenderbuffer AllocateRenderbuffer(GLenum format, bool multisampled) const;
    GLenum DepthFormat() const;
    GLenum DepthPoint() const;
    int LayerCount() const;
    Attachment TextureImage(int level, int layer) const;
    Attachment DepthBuffer(bool multisampled);
    void Copy(const Attachment& from, const Attachment& to) const;
    void NoteTextureStale();

    RenderTextureDescriptor m_descriptor;
    bool m_isMultisampled;
    int m_levels;
    OwnedTexture m_texture;
    OwnedRenderbuffer m_multisampledColor;
    OwnedRenderbuffer m_multisampledDepth;
    OwnedRenderbuffer m_singleDepth;
    bool m_isMultisampledDepthNewer = false;
    bool m_isTextureStale = false;
    /// Of the single-sampled depth (or the shadow map) and the multisampled one. New storage is wiped.
    std::uint8_t m_stencilBits[2] = {};
};

}  // namespace engine::gl
