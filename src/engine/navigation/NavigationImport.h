#pragma once

namespace engine {

class Import;

/// The packer's scene step: bakes a map for each `NavMeshSurface` that has no data.
void BakeSurfaces(Import& import);

/// Turns a ".navmap" file into a text asset that holds a map's bytes, for loading by hand. The file names a scene or a
/// template, and may change the settings and mirror the map: {"scene": "Town.scene", "mirrorX": true, "settings": {}}.
void ImportNavigationMap(Import& import);

}  // namespace engine
