/*
 * Mirrors the context's bindings and render state in one static cache and calls the driver where a
 * wanted value differs from the cached one. The setters go through Update, or through
 * UpdatePassState, which also advances ChangeStamp on a change. Render state is compared piece by
 * piece, so a new cull mode does not send the blend state again. ResetState must run before the
 * setters, to bring driver and cache to the same start, and Forget must follow each deletion,
 * since GL reuses names.
 */
#include "engine/graphics/internal/GlState.h"

#include "engine/graphics/internal/MeshBuffers.h"
#include "engine/graphics/shader/ChangeStamp.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine::gl {
namespace {

// One past the last unit for shaders: those are 0 to 23, this is 24. Hence the extra entry in
// Cache::units.
constexpr int kEditingUnit = kTextureUnits;

struct TextureUnit {
    GLuint texture = 0;
    GLuint sampler = 0;
};

struct Cache {
    RenderState state;
    bool mirrored = false;
    // ResetState sends no viewport, so this starts with a size that no ordinary rectangle has, and
    // the next SetViewport reaches the driver.
    PixelRect viewport = {0, 0, -1, -1};
    std::optional<PixelRect> scissor;
    GLuint drawFramebuffer = 0;
    GLuint readFramebuffer = 0;
    GLuint program = 0;
    GLuint vertexArray = 0;
    GLuint indirectBuffer = 0;
    int activeUnit = 0;
    std::array<GLuint, kStorageBindings> storageBuffers{};
    // Buffer and bound size together: the same buffer with another size must be bound again.
    std::array<std::pair<GLuint, GLsizeiptr>, kUniformBlockBindings> uniformBuffers{};
    std::array<TextureUnit, kTextureUnits + 1> units{};
};

Cache s_cache;

template <class T>
bool Update(T& cached, const T& wanted) {
    if (cached == wanted) {
        return false;
    }
    cached = wanted;
    return true;
}

/// For the state that binding a pass sets or depends on.
template <class T>
bool UpdatePassState(T& cached, const T& wanted) {
    const bool changed = Update(cached, wanted);
    if (changed) {
        ChangeStamp::Advance();
    }
    return changed;
}

/// A value without an entry, which a script can produce, reads as the last.
template <class Enum, size_t kSize>
GLenum Translate(const GLenum (&table)[kSize], Enum value) {
    // A negative value becomes a huge size_t and so ends at the last entry too. For a table of 5,
    // both 9 and -1 read entry 4.
    return table[std::min(static_cast<size_t>(value), kSize - 1)];
}

GLenum ToGl(BlendMode mode) {
    // The value of the enum is the index, so the order here must be that of BlendMode. The same
    // holds for the tables below.
    return Translate(
        {GL_ZERO, GL_ONE, GL_DST_COLOR, GL_SRC_COLOR, GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR,
         GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_SRC_ALPHA_SATURATE, GL_ONE_MINUS_SRC_ALPHA},
        mode);
}

GLenum ToGl(BlendOp operation) {
    return Translate({GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX}, operation);
}

GLenum ToGl(CompareFunction compare) {
    // Value 0 compares like the last entry, as GL_ALWAYS.
    return Translate({GL_ALWAYS, GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS},
                     compare);
}

GLenum ToGl(StencilOp operation) {
    return Translate({GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP},
                     operation);
}

void Switch(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

void Apply(const BlendState& blend) {
    // The default state stands for no blending; any other turns it on.
    Switch(GL_BLEND, blend != BlendState());
    glBlendFuncSeparate(ToGl(blend.sourceColor), ToGl(blend.destinationColor), ToGl(blend.sourceAlpha),
                        ToGl(blend.destinationAlpha));
    glBlendEquation(ToGl(blend.operation));
}

void Apply(const DepthState& depth) {
    // GL writes depth only while the depth test is enabled. A pass that writes with GL_ALWAYS
    // therefore keeps the test on, and it goes off only when the pass neither writes nor compares.
    Switch(GL_DEPTH_TEST, depth.write || ToGl(depth.compare) != GL_ALWAYS);
    glDepthFunc(ToGl(depth.compare));
    glDepthMask(depth.write);
}

void Apply(const DepthOffset& offset) {
    Switch(GL_POLYGON_OFFSET_FILL, offset != DepthOffset());
    glPolygonOffset(offset.slopeFactor, offset.units);
}

void Apply(const StencilState& stencil) {
    Switch(GL_STENCIL_TEST, IsStencilTested(stencil));
    glStencilFunc(ToGl(stencil.compare), stencil.reference, stencil.readMask);
    glStencilOp(ToGl(stencil.fail), ToGl(stencil.depthFail), ToGl(stencil.pass));
    // Set even when the test is off, because the mask also limits clears.
    glStencilMask(stencil.writeMask);
}

void Apply(CullMode cull) {
    Switch(GL_CULL_FACE, cull != CullMode::Off);
    glCullFace(cull == CullMode::Front ? GL_FRONT : GL_BACK);
}

void Apply(ColorWriteMask mask) {
    const auto has = [mask](ColorWriteMask channel) {
        return (static_cast<int>(mask) & static_cast<int>(channel)) != 0;
    };
    glColorMask(has(ColorWriteMask::Red), has(ColorWriteMask::Green), has(ColorWriteMask::Blue),
                has(ColorWriteMask::Alpha));
}

void ApplyChanges(const RenderState& wanted, bool everything) {
    const auto piece = [&]<class T>(T RenderState::* member) {
        // The update must stand before `everything`: `||` skips its right side, and the cache has
        // to take the wanted value in either case.
        if (UpdatePassState(s_cache.state.*member, wanted.*member) || everything) {
            Apply(wanted.*member);
        }
    };
    piece(&RenderState::blend);
    piece(&RenderState::depth);
    piece(&RenderState::offset);
    piece(&RenderState::stencil);
    piece(&RenderState::cull);
    piece(&RenderState::colorMask);
}

void ActivateUnit(int unit) {
    if (Update(s_cache.activeUnit, unit)) {
        glActiveTexture(GL_TEXTURE0 + unit);
    }
}

void ForgetIn(GLuint& cached, GLuint name) {
    if (cached == name) {
        cached = 0;
    }
}

}  // namespace

void SetRenderState(const RenderState& state) {
    ApplyChanges(state, false);
}

const RenderState& BoundRenderState() {
    return s_cache.state;
}

// Goes through SetRenderState, so the cache knows of the open masks and the next pass state that
// differs closes them again.
void AllowAllWrites() {
    RenderState state = s_cache.state;
    state.depth.write = true;
    state.stencil.writeMask = StencilState().writeMask;
    state.colorMask = ColorWriteMask::All;
    SetRenderState(state);
}

void SetMirrored(bool mirrored) {
    if (Update(s_cache.mirrored, mirrored)) {
        glFrontFace(mirrored ? GL_CCW : GL_CW);
    }
}

void SetViewport(const PixelRect& viewport) {
    if (Update(s_cache.viewport, viewport)) {
        // GL rejects negative sizes, so they are sent as 0; the cache keeps the rectangle as it
        // was given.
        glViewport(viewport.x, viewport.y, std::max(viewport.width, 0), std::max(viewport.height, 0));
    }
}

void SetScissor(const std::optional<PixelRect>& scissor) {
    if (!Update(s_cache.scissor, scissor)) {
        return;
    }
    // Without a rectangle the test is just switched off. Going back to one is a change from empty,
    // so its box is sent again even if it is the box used before.
    Switch(GL_SCISSOR_TEST, scissor.has_value());
    if (scissor) {
        glScissor(scissor->x, scissor->y, std::max(scissor->width, 0), std::max(scissor->height, 0));
    }
}

std::optional<PixelRect> Scissor() {
    return s_cache.scissor;
}

void BindDrawFramebuffer(GLuint framebuffer) {
    if (UpdatePassState(s_cache.drawFramebuffer, framebuffer)) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    }
}

void BindReadFramebuffer(GLuint framebuffer) {
    if (Update(s_cache.readFramebuffer, framebuffer)) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    }
}

GLuint DrawFramebuffer() {
    return s_cache.drawFramebuffer;
}

void UseProgram(GLuint program) {
    if (UpdatePassState(s_cache.program, program)) {
        glUseProgram(program);
    }
}

void BindVertexArray(GLuint vertexArray) {
    if (Update(s_cache.vertexArray, vertexArray)) {
        glBindVertexArray(vertexArray);
    }
}

// `binding` indexes the cache unchecked and must be from 0 to 7.
void BindStorageBuffer(int binding, GLuint buffer) {
    if (UpdatePassState(s_cache.storageBuffers[binding], buffer)) {
        glBindBufferBase(GL_SHADER_STORAGE_BUFFER, binding, buffer);
    }
}

void BindUniformBuffer(int binding, GLuint buffer, GLsizeiptr bytes) {
    if (UpdatePassState(s_cache.uniformBuffers[binding], {buffer, bytes})) {
        glBindBufferRange(GL_UNIFORM_BUFFER, binding, buffer, 0, bytes);
    }
}

void BindIndirectBuffer(GLuint buffer) {
    if (Update(s_cache.indirectBuffer, buffer)) {
        glBindBuffer(GL_DRAW_INDIRECT_BUFFER, buffer);
    }
}

void BindTexture(int unit, GLenum target, GLuint texture, GLuint sampler) {
    if (UpdatePassState(s_cache.units[unit].texture, texture)) {
        ActivateUnit(unit);
        glBindTexture(target, texture);
    }
    // glBindSampler names its unit itself, so a change of sampler alone leaves the active unit as
    // it is.
    if (UpdatePassState(s_cache.units[unit].sampler, sampler)) {
        glBindSampler(unit, sampler);
    }
}

void BindTextureForEditing(GLenum target, GLuint texture) {
    // BindTexture activates the unit only if the texture changes. When it is already bound here,
    // the caller's upload would otherwise go to whatever unit was active last.
    ActivateUnit(kEditingUnit);
    BindTexture(kEditingUnit, target, texture, 0);
}

// Suppose texture 7 is deleted while on unit 2 and GL gives the name 7 to a new texture. If the
// cache still held 7, BindTexture would skip the call and unit 2 would stay empty. The stamp
// advances even for an object that was not bound.
void Forget(Kind kind, GLuint name) {
    ChangeStamp::Advance();
    if (kind == Kind::Texture) {
        for (TextureUnit& unit : s_cache.units) {
            ForgetIn(unit.texture, name);
        }
    } else if (kind == Kind::Buffer) {
        ForgetIn(s_cache.indirectBuffer, name);
        for (GLuint& buffer : s_cache.storageBuffers) {
            ForgetIn(buffer, name);
        }
        for (auto& binding : s_cache.uniformBuffers) {
            ForgetIn(binding.first, name);
        }
    } else if (kind == Kind::VertexArray) {
        ForgetIn(s_cache.vertexArray, name);
    } else if (kind == Kind::Framebuffer) {
        ForgetIn(s_cache.drawFramebuffer, name);
        ForgetIn(s_cache.readFramebuffer, name);
    } else if (kind == Kind::Program && s_cache.program == name) {
        // Unlike the others, a deleted program stays in use, and in memory, until it is replaced.
        UseProgram(0);
    }
}

void ResetState() {
    s_cache = {};
    ChangeStamp::Advance();
    // The cache was just set to these same defaults, so a comparison would find no change;
    // `everything` sends them regardless. The calls below are raw for the same reason: the setters
    // would skip them.
    ApplyChanges({}, true);
    glFrontFace(GL_CW);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DITHER);
    // Rows of pixels are read and written without padding: 5 pixels of 3 bytes take 15 bytes,
    // where GL's default alignment of 4 would make it 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // This target binds both the draw and the read framebuffer, which the cache holds apart.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glUseProgram(0);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
    MeshBuffers::ForgetAbsentStreamValues();
}

}  // namespace engine::gl
