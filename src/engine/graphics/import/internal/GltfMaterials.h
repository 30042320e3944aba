#pragma once

#include "engine/base/Json.h"
#include "engine/graphics/import/internal/GltfFile.h"

#include <map>
#include <string_view>
#include <vector>

namespace engine {

/// A texture that a glTF material names, as our materials read it.
struct GltfMap {
    std::string_view property;
    std::string_view keyword;     ///< On while the material has the map. Empty for the base colour, always read.
    std::string_view uv1Keyword;  ///< On while the map is read from the second UV set.
    int texture = -1;
    int uvSet = 0;
    bool isSrgb = false;
};

/// The maps that the material has. Throws for one on a UV set that our shaders cannot read, which is from 2 on.
std::vector<GltfMap> GltfMapsOf(const tinygltf::Material& material, int index);
/// Its name, or the name of its asset when it has none.
std::string GltfMaterialName(const tinygltf::Material& material, int index);

/// Turns a model's materials and their textures into sub-assets, each when it is first asked for.
class GltfMaterials {
public:
    GltfMaterials(Import& import, GltfFile& file) : m_import(import), m_file(file) {}

    /// A reference to the material, or to the one that the options put in its place. -1 is the default material.
    const std::string& Reference(int material);

private:
    std::string AddMaterial(int index);
    Json TexturesOf(const std::vector<GltfMap>& maps);
    std::string AddTexture(int index, bool isSrgb);

    Import& m_import;
    GltfFile& m_file;
    std::map<int, std::string> m_materials;
    std::map<std::pair<int, bool>, std::string> m_textures;
};

}  // namespace engine
