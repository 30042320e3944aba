#pragma once

#include "engine/graphics/RenderState.h"
#include "engine/graphics/internal/Gl.h"

#include <optional>

/// The cache of GL state: a call that would change nothing never reaches the driver. Whatever is set here must not be
/// set around it.
namespace engine::gl {

inline constexpr int kTextureUnits = 24;
inline constexpr int kStorageBindings = 8;
inline constexpr int kUniformBlockBindings = 8;

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};

void SetRenderState(const RenderState& state);
const RenderState& BoundRenderState();
/// Opens the colour, depth and stencil write masks, which also restrict clears.
void AllowAllWrites();
/// Front faces are clockwise; while mirrored, anticlockwise.
void SetMirrored(bool mirrored);
void SetViewport(const PixelRect& viewport);
void SetScissor(const std::optional<PixelRect>& scissor);
std::optional<PixelRect> Scissor();

void BindDrawFramebuffer(GLuint framebuffer);
void BindReadFramebuffer(GLuint framebuffer);
GLuint DrawFramebuffer();

void UseProgram(GLuint program);
void BindVertexArray(GLuint vertexArray);
void BindStorageBuffer(int binding, GLuint buffer);
/// Its first `bytes`.
void BindUniformBuffer(int binding, GLuint buffer, GLsizeiptr bytes);
void BindIndirectBuffer(GLuint buffer);
void BindTexture(int unit, GLenum target, GLuint texture, GLuint sampler);
/// Binds a texture for allocation or upload, on a unit that no shader reads.
void BindTextureForEditing(GLenum target, GLuint texture);

/// For `Delete`: the driver has unbound this object, and will hand its name out again.
void Forget(Kind kind, GLuint name);
/// Puts the context into the state that the cache starts from. For a new context, and after raw GL calls.
void ResetState();

}  // namespace engine::gl
