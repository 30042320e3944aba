#pragma once

#include "engine/graphics/RenderState.h"
#include "engine/math/Matrix4x4.h"

#include <optional>
#include <vector>

namespace engine {

class Material;
class MaterialPropertyBlock;
class Mesh;

/// One sub-mesh with one material. What it points at must last until the camera has been drawn.
struct DrawCall {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    Matrix4x4 objectToWorld;
    const MaterialPropertyBlock* properties = nullptr;
    /// In place of the material's queue.
    std::optional<int> queue;
    /// In place of the passes' stencil state.
    std::optional<StencilState> stencil;
    /// For a mesh that is to be skinned: holds "_Bones", which place it in the world.
    const MaterialPropertyBlock* skin = nullptr;
};

using DrawCalls = std::vector<DrawCall>;

}  // namespace engine
