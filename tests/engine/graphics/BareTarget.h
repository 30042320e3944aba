#pragma once

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/internal/GlState.h"
#include "engine/graphics/internal/Submit.h"
#include "tests/engine/math/support/Near.h"

#include <gmock/gmock.h>

#include <string>

namespace test {

/// A small linear framebuffer that materials are drawn into directly, with no camera or renderer between.
class BareTarget {
public:
    static constexpr int kSize = 8;

    BareTarget() {
        engine::gl::BindDrawFramebuffer(m_framebuffer.Name());
        engine::gl::BindReadFramebuffer(m_framebuffer.Name());
        Attach(m_color, GL_RGBA8, GL_COLOR_ATTACHMENT0);
        Attach(m_depth, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT);
        engine::gl::SetViewport({0, 0, kSize, kSize});
        // The unit quad fills the target, and z is the depth.
        engine::Shader::Globals().SetMatrix("_ViewProjectionMatrix", engine::Matrix4x4::Scale({2, 2, 1}));
        Clear();
    }

    /// To transparent black, whatever colour the engine cleared its last target to.
    void Clear() {
        engine::gl::AllowAllWrites();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }

    /// False when the pass could not be bound.
    bool Draw(const engine::gl::PassBinding& binding, const engine::Matrix4x4& toWorld = {},
              const engine::Mesh& mesh = engine::Mesh::Primitive(engine::PrimitiveType::Quad), int subMesh = 0) {
        engine::gl::Program* program = engine::gl::BindPass(binding);
        if (program) {
            program->Set(engine::gl::ObjectUniform::ObjectToWorld, toWorld);
            engine::gl::DrawSubMesh(mesh, subMesh);
        }
        return program != nullptr;
    }

    engine::Color Pixel(int x = kSize / 2, int y = kSize / 2) const {
        engine::Color32 color;
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &color);
        return color;
    }

    /// Draws the quad, and reads its middle.
    engine::Color Shade(const engine::Material& material, const engine::MaterialPropertyBlock* block = nullptr) {
        Draw({.material = &material, .block = block});
        return Pixel();
    }

private:
    static void Attach(const engine::gl::OwnedRenderbuffer& buffer, GLenum format, GLenum attachment) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer.Name());
        glRenderbufferStorage(GL_RENDERBUFFER, format, kSize, kSize);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Name());
    }

    engine::gl::OwnedFramebuffer m_framebuffer = engine::gl::OwnedFramebuffer::Make();
    engine::gl::OwnedRenderbuffer m_color = engine::gl::OwnedRenderbuffer::Make();
    engine::gl::OwnedRenderbuffer m_depth = engine::gl::OwnedRenderbuffer::Make();
};

/// The text of a one-pass shader whose pixels are `color`, an expression that may use `v_uv` and `v_color`.
inline std::string ShaderText(const std::string& declarations, const std::string& color) {
    return declarations + R"(
#include "engine/Object.glsl"
#pragma pass Main
VARYING vec2 v_uv;
VARYING vec4 v_color;
#ifdef VERTEX
void main() {
    v_uv = a_uv0.xy;
    v_color = a_color;
    gl_Position = WorldToClip(WorldPosition(ObjectToWorld()));
}
#else
out vec4 o_color;
void main() { o_color = )" +
           color + "; }\n#endif\n";
}

inline engine::Material& MaterialShowing(const std::string& declarations, const std::string& color) {
    return *engine::CreateObject<engine::Material>(&engine::Shader::FromText(ShaderText(declarations, color)));
}

/// Within the rounding of an 8-bit target.
inline auto Shows(const engine::Color& color) {
    return IsNear(color, 0.01f);
}

}  // namespace test
