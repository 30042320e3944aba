/*
 * Keeps one GL framebuffer for each pair of images that has been asked for, and lets callers bind
 * one for a while. FramebufferFor searches the cache and builds what it lacks inside a detour, so
 * the caller's binding survives. Whoever deletes a texture or renderbuffer calls
 * DeleteFramebuffersOf, since GL may give its name to a new object.
 */
#include "engine/graphics/internal/target/Framebuffers.h"

#include "engine/base/Error.h"

#include <vector>

namespace engine::gl {
namespace {

struct Framebuffer {
    Attachment first;
    Attachment second;
    OwnedFramebuffer object;
};

std::vector<Framebuffer>& Cache() {
    static std::vector<Framebuffer> cache;
    return cache;
}

void Attach(const Attachment& image) {
    switch (image.target) {
        case GL_NONE:
            break;
        case GL_RENDERBUFFER:
            glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, image.point, GL_RENDERBUFFER, image.name);
            break;
        case GL_TEXTURE_2D_ARRAY:
        case GL_TEXTURE_3D:
            glFramebufferTextureLayer(GL_DRAW_FRAMEBUFFER, image.point, image.name, image.level, image.layer);
            break;
        default:
            glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, image.point, image.target, image.name, image.level);
    }
}

}  // namespace

GLuint FramebufferFor(const Attachment& first, const Attachment& second) {
    for (const Framebuffer& cached : Cache()) {
        if (cached.first == first && cached.second == second) {
            return cached.object.Name();
        }
    }
    OwnedFramebuffer object = OwnedFramebuffer::Make();
    const FramebufferDetour detour(object.Name());
    Attach(first);
    Attach(second);
    if (const GLenum status = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER); status != GL_FRAMEBUFFER_COMPLETE) {
        // Nothing is cached yet: the throw first ends the detour, which restores the binding, and
        // then the new object.
        throw Error("The device cannot draw into this render target (status {:#x}).", status);
    }
    Cache().push_back({first, second, std::move(object)});
    return Cache().back().object.Name();
}

void DeleteFramebuffersOf(Kind kind, GLuint name) {
    const auto holds = [=](const Attachment& image) {
        // Textures and renderbuffers are named separately, so texture 5 and renderbuffer 5 can
        // both exist, and the number alone does not decide.
        return image.name == name && (image.target == GL_RENDERBUFFER) == (kind == Kind::Renderbuffer);
    };
    // An absent second image has name 0, which would match every framebuffer with a single image.
    if (name != 0) {
        std::erase_if(Cache(), [&](const Framebuffer& cached) { return holds(cached.first) || holds(cached.second); });
    }
}

FramebufferDetour::FramebufferDetour(GLuint framebuffer) : m_framebuffer(DrawFramebuffer()), m_scissor(Scissor()) {
    BindDrawFramebuffer(framebuffer);
    // Clears and blits are both cut off by a scissor, so a leftover one would leave part of the
    // image untouched.
    SetScissor(std::nullopt);
}

FramebufferDetour::~FramebufferDetour() {
    BindDrawFramebuffer(m_framebuffer);
    SetScissor(m_scissor);
}

}  // namespace engine::gl
