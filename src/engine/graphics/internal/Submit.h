#pragma once

#include "engine/graphics/RenderState.h"
#include "engine/graphics/internal/Program.h"

namespace engine {
class GraphicsBuffer;
class KeywordSet;
class Material;
class Mesh;
}  // namespace engine

/// Drawing, into whatever framebuffer is bound. Once a variant is compiled nothing here allocates.
namespace engine::gl {

struct PassBinding {
    const Material* material = nullptr;
    int pass = 0;
    /// The caller's overrides of the material.
    const MaterialPropertyBlock* block = nullptr;
    /// What the engine adds for this draw: "_Bones", "_Instances", "_Lightmap", a blit's "_MainTex".
    const MaterialPropertyBlock* engineValues = nullptr;
    /// On top of the material's and the global ones: "SKINNED", "INSTANCING", "LIGHTMAP_ON", "DIRLIGHTMAP_COMBINED".
    const KeywordSet* engineKeywords = nullptr;
    StateOverride state;
};

/// Binds the pass's variant, state and values, and returns the program for the per-object uniforms. Asking again for
/// the same costs a few comparisons. A variant that does not compile, or a missing shader, gives the error shader.
/// Null means that the draw must be skipped: there is no such pass, or a storage buffer is missing.
Program* BindPass(const PassBinding& binding);

/// What a draw with a binding may change. Where it writes no colour, no depth and nothing beyond the framebuffer, it
/// can change no more than the stencil.
struct PassEffect {
    bool writesBeyondStencil = false;
    StencilEffect stencil;
};

/// Of the variant and the state that `BindPass` would bind; nothing for a draw that it would skip.
PassEffect EffectOf(const PassBinding& binding);

/// Uploads the mesh if it has changed. A sub-mesh beyond the last draws the last.
void DrawSubMesh(const Mesh& mesh, int subMesh, int instanceCount = 1);
/// Throws unless `arguments` holds five numbers at `byteOffset`.
void DrawIndirect(const Mesh& mesh, const GraphicsBuffer& arguments, int byteOffset);

}  // namespace engine::gl
