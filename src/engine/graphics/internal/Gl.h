#pragma once

#include <epoxy/gl.h>

#include <utility>

namespace engine::gl {

/// Makes the context on first use. Creating an object and binding a pass both do this.
void EnsureContext();
/// Whether the context belongs to a window, so that framebuffer 0 exists.
bool HasWindowSurface();

enum class Kind { Texture, Buffer, VertexArray, Program, Framebuffer, Renderbuffer };

/// All GL objects come and go through these two, which count them and keep the state cache true.
GLuint Create(Kind kind);
void Delete(Kind kind, GLuint name);

/// Owns one GL object, or none.
template <Kind kKind>
class Owned {
public:
    Owned() = default;
    Owned(Owned&& other) noexcept : m_name(std::exchange(other.m_name, 0)) {}
    Owned& operator=(Owned&& other) noexcept {
        std::swap(m_name, other.m_name);
        return *this;
    }
    ~Owned() { Reset(); }

    static Owned Make() {
        Owned owned;
        owned.m_name = Create(kKind);
        return owned;
    }
    void Reset() { Delete(kKind, std::exchange(m_name, 0)); }
    GLuint Name() const { return m_name; }
    explicit operator bool() const { return m_name != 0; }

private:
    GLuint m_name = 0;
};

using OwnedTexture = Owned<Kind::Texture>;
using OwnedBuffer = Owned<Kind::Buffer>;
using OwnedVertexArray = Owned<Kind::VertexArray>;
using OwnedProgram = Owned<Kind::Program>;
using OwnedFramebuffer = Owned<Kind::Framebuffer>;
using OwnedRenderbuffer = Owned<Kind::Renderbuffer>;

}  // namespace engine::gl
