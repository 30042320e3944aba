/*
 * Keeps the requested target in s_binding and turns it into GL state only when a Drawing is
 * constructed. Bind and the setters just record; the Drawing picks the two surfaces, asks for a
 * framebuffer, sets viewport and scissor, and on destruction reports to both surfaces that they
 * were drawn into. Bind replaces the whole record, so a viewport or scissor has to be set after
 * it.
 */
#include "engine/graphics/internal/target/ActiveTarget.h"

#include "engine/graphics/BackBuffer.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/internal/target/Surface.h"

#include <algorithm>

namespace engine {
namespace {

struct Binding {
    Handle<RenderTexture> color;
    Handle<RenderTexture> depth;
    int mipLevel = 0;
    int layer = 0;
    std::optional<Rect> viewport;
    std::optional<Rect> scissor;
};

Binding s_binding;

gl::PixelRect ToPixels(const Rect& rect) {
    static constexpr int kLimit = GraphicsDevice::kLargestTexture;
    // An origin may lie outside the target and stay negative, but a size may not: a width of -3
    // becomes 0.
    const auto pixels = [](float value, int least) { return std::clamp(Mathf::RoundToInt(value), least, kLimit); };
    return {pixels(rect.x, -kLimit), pixels(rect.y, -kLimit), pixels(rect.width, 0), pixels(rect.height, 0)};
}

Rect Viewport() {
    // Has to come before s_binding is read, because ColorTexture resets the binding when its
    // texture has been destroyed. A width of 100 at mip level 3 gives 100 >> 3 = 12.
    const RenderTexture& color = ActiveTarget::ColorTexture();
    const Vector2 size(std::max(color.Width() >> s_binding.mipLevel, 1),
                       std::max(color.Height() >> s_binding.mipLevel, 1));
    return s_binding.viewport.value_or(Rect({}, size));
}

RenderTexture& DepthTexture() {
    RenderTexture& color = ActiveTarget::ColorTexture();
    // A depth texture that has been destroyed since Bind also falls back to the colour target's
    // own.
    return s_binding.depth && !color.Descriptor().IsDepthOnly() ? *s_binding.depth : color;
}

/// Whether a clear within the viewport and the scissor reaches every pixel of the depth. A framebuffer is as small as
/// its smallest image.
bool ReachesAllOfTheDepth() {
    gl::Surface& depth = DepthTexture().GetSurface();
    const gl::PixelRect reach = gl::Scissor().value_or(ToPixels(Viewport()));
    const RenderTexture& color = ActiveTarget::ColorTexture();
    // A depth 512 wide under a colour 512 wide at mip level 1 is not reached whole, as the
    // framebuffer is then only 256 wide.
    const bool isColorAsLarge =
        &color == &DepthTexture() || (std::max(color.Width() >> s_binding.mipLevel, 1) >= depth.Width() &&
                                      std::max(color.Height() >> s_binding.mipLevel, 1) >= depth.Height());
    return !depth.IsLayered() && isColorAsLarge && reach.x <= 0 && reach.y <= 0 &&
           reach.x + reach.width >= depth.Width() && reach.y + reach.height >= depth.Height();
}

void PublishWindowBound() {
    static const ShaderName kWindowBound = "_WindowBound";
    const float value = ActiveTarget::IsWindow() ? 1 : 0;
    if (Shader::Globals().GetFloat(kWindowBound) != value) {
        Shader::Globals().SetFloat(kWindowBound, value);
    }
}

}  // namespace

ActiveTarget::Drawing::Drawing() : m_color(ColorTexture().GetSurface()), m_depth(DepthTexture().GetSurface()) {
    const gl::Attachment color = m_color.ColorAttachment(s_binding.mipLevel, s_binding.layer);
    const gl::Attachment depth = m_depth.DepthAttachment(m_color.IsMultisampled(), s_binding.layer);
    // A depth-only target gives a colour attachment with name 0, and the depth is then the
    // framebuffer's only image.
    gl::BindDrawFramebuffer(color.name != 0 ? gl::FramebufferFor(color, depth) : gl::FramebufferFor(depth));
    m_depth.NoteBoundForDrawing(m_color.IsMultisampled());
    gl::SetViewport(ToPixels(Viewport()));
    gl::SetScissor(s_binding.scissor ? std::optional(ToPixels(*s_binding.scissor)) : std::nullopt);
    PublishWindowBound();
}

ActiveTarget::Drawing::~Drawing() {
    m_color.NoteColorDrawn();
    m_depth.NoteDepthDrawn(m_color.IsMultisampled());
}

void ActiveTarget::Bind(RenderTexture& color, RenderTexture* depth, int mipLevel, int layer) {
    constexpr int kMostLevels = 15;
    // The clamp keeps the shifts by mipLevel defined. The layer is taken as it is;
    // Surface::TextureImage throws for one that does not exist.
    s_binding = {.color = &color, .depth = depth, .mipLevel = std::clamp(mipLevel, 0, kMostLevels), .layer = layer};
}

void ActiveTarget::BindWindow() {
    s_binding = {};
}

RenderTexture& ActiveTarget::ColorTexture() {
    // IsSet tells a destroyed texture from the window, for which no handle was ever set.
    if (s_binding.color.IsSet() && !s_binding.color) {
        BindWindow();
    }
    return s_binding.color ? *s_binding.color : BackBuffer::GetTexture();
}

bool ActiveTarget::IsWindow() {
    return &ColorTexture() == &BackBuffer::GetTexture();
}

void ActiveTarget::SetViewport(const Rect& pixels) {
    s_binding.viewport = pixels;
}

void ActiveTarget::SetScissor(const std::optional<Rect>& pixels) {
    s_binding.scissor = pixels;
}

std::uint8_t ActiveTarget::StencilBits() {
    return DepthTexture().GetSurface().StencilBits(ColorTexture().GetSurface().IsMultisampled());
}

void ActiveTarget::Clear(bool depth, bool color, const Color& background) {
    const Drawing drawing;
    if (s_binding.viewport) {
        // glClear ignores the viewport, so it is imposed as a scissor. This must precede
        // ReachesAllOfTheDepth, which reads the scissor in force.
        gl::SetScissor(ToPixels(Rect::Intersection(Viewport(), s_binding.scissor.value_or(Viewport()))));
    }
    if (depth && ReachesAllOfTheDepth()) {
        // Only a clear of the whole depth proves the stencil bits to be 0; after a partial one the
        // old bits stay counted.
        DepthTexture().GetSurface().NoteStencilCleared(ColorTexture().GetSurface().IsMultisampled());
    }
    const Color stored = IsWindow() ? background.Gamma() : background;
    // glClear obeys the write masks, so a mask left by an earlier draw would hold back part of the
    // clear.
    gl::AllowAllWrites();
    glClearColor(stored.r, stored.g, stored.b, stored.a);
    glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
}

}  // namespace engine
