#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Behaviour.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class BoxCollider;
class Transform;
}  // namespace engine

namespace BraskClient {

enum class BoxType : int32_t { BOX = 5, LAND = 10 };

/// Marks a box collider for export, as a block or as land.
class ExportBox : public engine::Behaviour {
    BRASK_CLASS(ExportBox, engine::Behaviour)

public:
    /// The minimum and maximum corners of the collider's world bounds.
    std::array<engine::Vector3, 2> GetBounds() const;
    /// The four floor corners, and then (min x, height, min z).
    std::array<engine::Vector3, 5> GetVertexs() const;
    /// The editor's drawing, in red: the floor's outline and one upright edge.
    void DrawGizmos() const;

    int m_ID = 0;
    BoxType type = BoxType::BOX;

protected:
    void LateUpdate() override;
};

/// Marks a place for an export's tests.
class ExportTestPosition : public engine::Behaviour {
    BRASK_CLASS(ExportTestPosition, engine::Behaviour)

public:
    int m_ID = 0;
};

/// What the walking-area export takes from a scene.
class NavWalkSettings : public engine::Behaviour {
    BRASK_CLASS(NavWalkSettings, engine::Behaviour)

public:
    std::vector<engine::Vector3> m_WalkablePoint;
    float m_Height = 1;
    float m_Offset = 0;
    int m_MidLayerCount = 3;
};

/// Tests the edges of a small cube at the object each frame, and logs the first collider that one crosses.
class ScanWorldBox : public engine::Behaviour, public engine::ICollisionListener {
    BRASK_CLASS(ScanWorldBox, engine::Behaviour)

public:
    engine::Handle<engine::BoxCollider> _boxCollider;
    engine::Handle<engine::Transform> _transform;
    std::vector<std::string> masked_obstacles = {"Terrain", "MeshShadowReceiver"};
    int x = 0;
    int y = 0;
    int z = 0;

protected:
    void Awake() override;
    void Update() override;
    void OnCollisionStay(const engine::Collision& collision) override;
};

/// Shows the baked navigation mesh as a mesh under this object.
class NavmeshToMesh : public engine::Behaviour {
    BRASK_CLASS(NavmeshToMesh, engine::Behaviour)

public:
    void Excute();
    /// Destroys this object, and the mesh with it.
    void Clear();
};

/// Holds nothing in the client.
class ExcelToPrefabListTools : public engine::Behaviour {
    BRASK_CLASS(ExcelToPrefabListTools, engine::Behaviour)
};

}  // namespace BraskClient
