#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Mesh;
class Terrain;
class Transform;
}  // namespace engine

namespace LevelExport {

/// Writes meshes and terrains as Wavefront OBJ text for outside tools. Meshes go to a left-handed file (x negated,
/// faces turned), terrains as they are. The editing side chooses the objects and the file.
class Exporter : public engine::Behaviour {
    BRASK_CLASS(Exporter, engine::Behaviour)

public:
    /// The objects that go into one part of an export.
    struct LayerData {
        BRASK_RECORD(LayerData)

        bool Contains(const engine::Handle<engine::GameObject>& object) const;

        std::string layerName = "YourObjHere";
        std::vector<engine::Handle<engine::GameObject>> selection;
        std::vector<engine::Handle<engine::GameObject>> allowedObjects;
        bool recursive = true;
        bool staticOnly = true;
        bool enabled = true;
    };

    /// Appends one mesh as a group of its own. `offset` counts the vertices written before it; returns its vertex
    /// count.
    int ExportObj(std::string& writer, const engine::Mesh& mesh, const engine::Transform& transform,
                  const std::string& name, int offset);
    /// Appends a terrain's grid, and returns `offset` plus its vertex count, also when the terrain cannot be written.
    int ExportTerrain(std::string& writer, const engine::Terrain& terrain, const engine::Transform& transform,
                      const std::string& name, int offset);

    /// The index three times, joined by "/".
    static std::string ConstructOBJString(int index);
    static engine::Vector3 RotateAroundPoint(const engine::Vector3& point, const engine::Vector3& pivot,
                                             const engine::Quaternion& rotation);
    static engine::Vector3 MultiplyVec3s(const engine::Vector3& a, const engine::Vector3& b);
    /// The layers of that name, in any case.
    int ExistingName(const std::string& name) const;

    int exportNumber = 0;
    bool applyPosition = true;
    bool applyRotation = true;
    bool applyScale = true;
    std::string dotSceneExporterPath;
    std::vector<LayerData> layers;
};

}  // namespace LevelExport
