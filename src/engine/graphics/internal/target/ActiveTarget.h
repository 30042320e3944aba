#pragma once

#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/internal/GlState.h"
#include "engine/math/Rect.h"

namespace engine {

/// Where drawing goes. The GPU hears of a change only when something is drawn, so a target may be released, resized or
/// destroyed while it is bound; in place of a destroyed one the window is drawn into.
class ActiveTarget {
public:
    /// Binds the target for the draws made while it lives, and then tells the textures that they have changed.
    class Drawing {
    public:
        Drawing();
        ~Drawing();
        Drawing(const Drawing&) = delete;
        Drawing& operator=(const Drawing&) = delete;

    private:
        gl::Surface& m_color;
        gl::Surface& m_depth;
    };

    /// Without `depth` the colour target's own is used. The viewport becomes all of it, without a scissor.
    static void Bind(RenderTexture& color, RenderTexture* depth = nullptr, int mipLevel = 0, int layer = 0);
    static void BindWindow();
    static RenderTexture& ColorTexture();
    static bool IsWindow();

    static void SetViewport(const Rect& pixels);
    static void SetScissor(const std::optional<Rect>& pixels);
    /// The stencil bits that may be 1 somewhere in the bound depth; the others are 0 all over.
    static std::uint8_t StencilBits();
    /// Within the viewport and the scissor. `background` is linear.
    static void Clear(bool depth, bool color, const Color& background);
};

}  // namespace engine
