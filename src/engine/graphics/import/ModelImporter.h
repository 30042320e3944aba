#pragma once

namespace engine {

class Import;

/// For glTF 2 files: makes a template with meshes, materials and textures (docs/shaders.md), and leaves an
/// `ImportedModel` for the importers that follow.
void ImportModel(Import& import);

}  // namespace engine
