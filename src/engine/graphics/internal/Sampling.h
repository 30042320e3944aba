#pragma once

#include "engine/graphics/internal/Gl.h"
#include "engine/graphics/shader/ShaderDefinition.h"

namespace engine {
class Texture;
}

namespace engine::gl {

/// Whether `type`, a uniform's, is that of a sampler which textures can be bound to.
bool IsSamplerType(GLenum type);

/// Binds the texture, with its filter and wrap modes, for a sampler of that type. When it is null or does not suit the
/// sampler, one pixel of `fallback` is bound instead, and the result is false.
bool BindForSampling(int unit, GLenum samplerType, Texture* texture, DefaultTexture fallback);

}  // namespace engine::gl
