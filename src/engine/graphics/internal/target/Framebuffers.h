#pragma once

#include "engine/graphics/internal/GlState.h"

namespace engine::gl {

/// One image of a texture, or a renderbuffer. The default is none.
struct Attachment {
    GLenum point = GL_NONE;
    GLenum target = GL_NONE;  ///< `GL_RENDERBUFFER`, a texture's target, or a cube face.
    GLuint name = 0;
    int level = 0;
    int layer = 0;

    bool operator==(const Attachment&) const = default;
};

/// The framebuffer with these images, made when first asked for. Throws when the device cannot draw into them.
GLuint FramebufferFor(const Attachment& first, const Attachment& second = {});
/// Deletes the framebuffers that hold this texture or renderbuffer.
void DeleteFramebuffersOf(Kind kind, GLuint name);

/// Binds a framebuffer without a scissor for a while, and then puts back what was there.
class FramebufferDetour {
public:
    explicit FramebufferDetour(GLuint framebuffer);
    ~FramebufferDetour();
    FramebufferDetour(const FramebufferDetour&) = delete;
    FramebufferDetour& operator=(const FramebufferDetour&) = delete;

private:
    GLuint m_framebuffer;
    std::optional<PixelRect> m_scissor;
};

}  // namespace engine::gl
