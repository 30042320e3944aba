#pragma once

#include "engine/base/Json.h"
#include "engine/graphics/import/internal/GltfFile.h"

#include <map>

namespace engine {

/// Turns a model's materials and their textures into sub-assets, each when it is first asked for.
class GltfMaterials {
public:
    GltfMaterials(Import& import, GltfFile& file) : m_import(import), m_file(file) {}

    /// A reference to the material, or to the one that the options put in its place. -1 is the default material.
    const std::string& Reference(int material);

private:
    std::string AddMaterial(int index);
    Json TexturesOf(const tinygltf::Material& material);
    std::string AddTexture(int index, bool isSrgb);

    Import& m_import;
    GltfFile& m_file;
    std::map<int, std::string> m_materials;
    std::map<std::pair<int, bool>, std::string> m_textures;
};

}  // namespace engine
