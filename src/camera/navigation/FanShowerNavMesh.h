#pragma once

#include <vector>

#include "camera/navigation/FanMesh.h"
#include "camera/navigation/FanShower.h"

namespace BraskClient {

/// Shows a range as a fan cut out of the walkable ground, on the child "Cube_Dynamic", and as a small plain fan on its
/// own object. Both are built once at the start. Angles are degrees.
class FanShowerNavMesh : public FanBehaviour {
    BRASK_CLASS(FanShowerNavMesh, FanBehaviour)

public:
    float fanDegree = 1.7f;

protected:
    void Start() override;

private:
    FanMesh Fan() const;
    void CollectGround();
    void UpdateTestCube();
    std::vector<engine::Vector3> GroundInSegment(int segment) const;
    engine::Vector2 ToFanUV(const engine::Vector3& point, int segment) const;

    std::vector<engine::Vector3> m_triangles;  ///< Of the ground nearby, in the world.
};

}  // namespace BraskClient
