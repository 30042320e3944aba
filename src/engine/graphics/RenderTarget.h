#pragma once

#include "engine/graphics/ShaderName.h"
#include "engine/object/Handle.h"

#include <concepts>

namespace engine {

class Texture;

/// Names a texture for a command, which finds it when it runs. The default names nothing.
class RenderTarget {
public:
    enum class Kind { None, CameraTarget, CurrentActive, Named, Texture };

    constexpr RenderTarget() = default;
    /// The temporary of that name, or else the global texture.
    RenderTarget(ShaderName name) : m_kind(Kind::Named), m_name(name) {}
    RenderTarget(int nameId) : RenderTarget(ShaderName(nameId)) {}
    template <std::derived_from<Texture> T>
    RenderTarget(Handle<T> texture) : m_kind(Kind::Texture), m_texture(texture) {}
    template <std::derived_from<Texture> T>
    RenderTarget(T* texture) : RenderTarget(Handle<T>(texture)) {}

    /// The target texture of the camera last set up, or the window. As a depth target: the colour target's own depth.
    static RenderTarget CameraTarget() { return RenderTarget(Kind::CameraTarget); }
    /// Whatever is bound.
    static RenderTarget CurrentActive() { return RenderTarget(Kind::CurrentActive); }

    Kind GetKind() const { return m_kind; }
    ShaderName Name() const { return m_name; }
    Handle<Texture> GetTexture() const { return m_texture; }

    bool operator==(const RenderTarget&) const = default;

private:
    explicit RenderTarget(Kind kind) : m_kind(kind) {}

    Kind m_kind = Kind::None;
    ShaderName m_name;
    Handle<Texture> m_texture;
};

// What a caller needs of a target's content, before and after drawing. The engine always gives more: it keeps it.
enum class LoadAction { Load, DontCare };
enum class StoreAction { Store, DontCare };

}  // namespace engine
