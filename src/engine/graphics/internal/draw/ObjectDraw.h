#pragma once

#include "engine/graphics/DrawCall.h"
#include "engine/graphics/internal/Submit.h"

#include <cstdint>
#include <span>

/// Draws one pass of one `DrawCall`, with the values of shaders/engine/Object.glsl. The caller keeps an
/// `ActiveTarget::Drawing` alive meanwhile.
namespace engine::gl {

/// How an object is lit. The default is without lights or a lightmap.
struct ObjectLighting {
    Vector4 lightIndices = {-1, -1, -1, -1};
    Vector4 params;
    Vector4 lightmapScaleOffset = {1, 1, 0, 0};
};

void DrawObject(const PassBinding& binding, const DrawCall& call, const ObjectLighting& lighting = {});
/// In one draw, unless the shader reads the single object's matrices. The instances must all be mirrored, or none.
void DrawInstances(const PassBinding& binding, const DrawCall& call, const ObjectLighting& lighting,
                   std::span<const Matrix4x4> instances);
void DrawObjectIndirect(const PassBinding& binding, const DrawCall& call, const ObjectLighting& lighting,
                        const GraphicsBuffer& arguments, int byteOffset);
/// `merged` holds the parts' meshes in world space: one draw, unless the shader reads the single object's matrices,
/// when each part is drawn alone.
void DrawMerged(const PassBinding& binding, const DrawCall& merged, std::span<const DrawCall* const> parts,
                const ObjectLighting& lighting);

/// One pass of the call's own material, or each for a negative `pass`. Throws when there is no such pass.
void DrawPasses(const DrawCall& call, int pass, const MaterialPropertyBlock* engineValues = nullptr);

int64_t DrawCallCount();

}  // namespace engine::gl
