#pragma once

#include "engine/graphics/import/ImportedModel.h"
#include "engine/graphics/import/internal/GltfFile.h"

namespace engine {

/// `nodePaths` has the path of each node's object, and is empty for a node outside the scene, whose channels are
/// left out.
std::vector<ModelAnimation> ReadGltfAnimations(GltfFile& file, const std::vector<std::string>& nodePaths);

}  // namespace engine
