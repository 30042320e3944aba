#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/object/ClassBuilder.h"

namespace engine {

/// Who is to walk on a map, and how finely it is made. Lengths are in world units.
struct NavigationSettings {
    BRASK_RECORD(NavigationSettings)

    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float stepHeight = 0.4f;
    float maxSlope = 45;  ///< Degrees.
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    /// Colliders on other layers are left out.
    int layerMask = -1;
};

/// Gathers the shapes of a world, and turns them into the bytes of a `NavigationMap`.
class NavigationBake {
public:
    /// Every three indices make a triangle, of either winding.
    void AddMesh(std::span<const Vector3> vertices, std::span<const int> indices, const Matrix4x4& toWorld,
                 int area = 0);
    /// A cube 1 across, and an upright cylinder inside it.
    void AddBox(const Matrix4x4& toWorld, int area = 0);
    void AddCylinder(const Matrix4x4& toWorld, int area = 0);

    /// Throws when the settings make no sense, or the world is too large for them.
    std::string Bake(const NavigationSettings& settings) const;

private:
    void AddPrism(std::span<const Vector2> outline, const Matrix4x4& toWorld, int area);

    std::vector<Vector3> m_corners;  ///< Three for each triangle.
    std::vector<int> m_areas;        ///< One for each triangle.
};

}  // namespace engine
