#pragma once

#include <span>
#include <string>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/object/ClassBuilder.h"

namespace engine {
class Collider;
class Mesh;
class Transform;
}  // namespace engine

/// Small geometry for the buoyancy code: areas, volumes, containment and development-time drawing. Single precision,
/// main thread only.
class MWHelpUtils {
    BRASK_CLASS(MWHelpUtils)

public:
    /// Not a number for an empty list.
    static float GetAverageValue(std::span<const float> values);
    static engine::Vector3 GetAveratePoint(std::span<const engine::Vector3> points);

    /// By Heron's formula.
    static float CalculateArea_Triangle(const engine::Vector3& p1, const engine::Vector3& p2,
                                        const engine::Vector3& p3);
    /// Of entries 0 to 2.
    static float CalculateArea_Triangle(std::span<const engine::Vector3> points);
    /// Signed.
    static float CalculateVolume_Tetrahedron(const engine::Vector3& p1, const engine::Vector3& p2,
                                             const engine::Vector3& p3, const engine::Vector3& p4);
    static float CalculateVolume_Tetrahedron(std::span<const engine::Vector3> points);
    /// What a closed mesh encloses, scaled by the transform's local scale; whatever way its triangles wind.
    static float CalculateVolume_Mesh(const engine::Mesh& mesh, const engine::Transform& transform);

    /// True when the three triangles that the point makes with the edges add up to the whole, within 0.01.
    static bool IsPointInsideTriangle(const engine::Vector3& point, const engine::Vector3& tp1,
                                      const engine::Vector3& tp2, const engine::Vector3& tp3);
    /// The same after zeroing the ignored coordinates of all four points.
    static bool IsPointInsideTriangle(engine::Vector3 point, engine::Vector3 tp1, engine::Vector3 tp2,
                                      engine::Vector3 tp3, bool ignoreX, bool ignoreY, bool ignoreZ);
    static bool IsPointInsideTriangle(const engine::Vector3& point, std::span<const engine::Vector3> triangle);
    static bool IsPointInsideTriangle(const engine::Vector3& point, std::span<const engine::Vector3> triangle,
                                      bool ignoreX, bool ignoreY, bool ignoreZ);

    /// Casts from the point toward the collider's position, no further than the bounds' diagonal: the point is inside
    /// unless that ray first hits this collider. Another collider in the way therefore counts as inside.
    static bool IsPointInsideCollider(const engine::Vector3& point, const engine::Collider& collider,
                                      const engine::Bounds& bounds);

    /// Three short debug lines through the point, along the world axes.
    static void DrawPoint(const engine::Vector3& point, const engine::Color& color = engine::Color::White());
    static void DrawPoint(float x, float y, float z, const engine::Color& color = engine::Color::White());

    /// "(x, y, z)" with three decimals each.
    static std::string Vector3ToString(const engine::Vector3& vector);
};
