#pragma once

#include "engine/graphics/import/internal/GltfFile.h"
#include "engine/graphics/mesh/MeshData.h"

namespace engine {

/// A renderer's blend-shape weight for glTF's 1.
inline constexpr float kFullBlendWeight = 100;

/// A sub-mesh for each primitive. Bone weights are read only with a skin. `name` is the mesh's asset, for warnings.
MeshData ReadGltfMesh(const GltfFile& file, const tinygltf::Mesh& mesh, const tinygltf::Skin* skin,
                      std::string_view name);
std::vector<std::string> BlendShapeNames(const tinygltf::Mesh& mesh);

}  // namespace engine
