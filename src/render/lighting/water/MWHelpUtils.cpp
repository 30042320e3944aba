/*
 * Computes areas, volumes and containment from its arguments and keeps no state between calls. The
 * overloads that take a list or ignore flags first check or flatten their input, then hand over to
 * the one that takes separate points, so each formula stands in one place. The triangle test is
 * built on the triangle area, and the mesh volume on the tetrahedron volume, so a change to either
 * formula carries over. The collider test is the one that asks the physics scene, and its answer
 * depends on what else stands there.
 */
#include "render/lighting/water/MWHelpUtils.h"

#include "core/GameState.h"
#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/graphics/Mesh.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/DebugLines.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

/// Absolute, in squared length units.
constexpr float kTriangleTolerance = 0.01f;
// A mark reaches this far to both sides of its point, so each of its lines is 0.2 units long.
constexpr float kPointMarkHalfLength = 0.1f;

// Flattens a point onto the plane of the coordinates that are kept. Ignoring y turns the triangle
// test into a look straight down: (0.2, 50, 0.2) counts as inside the triangle (0, 0, 0), (1, 0,
// 0), (0, 0, 1), however high it is. The point and the corners must be flattened with the same
// flags, or their areas can't be compared.
Vector3 Projected(Vector3 point, bool ignoreX, bool ignoreY, bool ignoreZ) {
    if (ignoreX) {
        point.x = 0;
    }
    if (ignoreY) {
        point.y = 0;
    }
    if (ignoreZ) {
        point.z = 0;
    }
    return point;
}

// Runs before the list is indexed, since a span's operator[] does not promise a bounds check. More
// points than needed are accepted, and the extra ones are ignored.
void CheckCount(std::span<const Vector3> points, size_t needed) {
    if (points.size() < needed) {
        throw Error("{} points are needed, and {} were given.", needed, points.size());
    }
}

}  // namespace

float MWHelpUtils::GetAverageValue(std::span<const float> values) {
    float sum = 0;
    for (const float value : values) {
        sum += value;
    }
    return sum / static_cast<float>(values.size());
}

// Each entry weighs the same, so a point listed twice pulls the average toward itself twice.
Vector3 MWHelpUtils::GetAveratePoint(std::span<const Vector3> points) {
    Vector3 sum;
    for (const Vector3& point : points) {
        sum += point;
    }
    return sum / static_cast<float>(points.size());
}

float MWHelpUtils::CalculateArea_Triangle(const Vector3& p1, const Vector3& p2, const Vector3& p3) {
    const float a = (p1 - p2).Magnitude();
    const float b = (p1 - p3).Magnitude();
    const float c = (p2 - p3).Magnitude();
    // Half the perimeter. Sides of 3, 4 and 5 give s = 6, and the product below is 1 x (2 x (6 x
    // 3)) = 36, so the area is 6.
    const float s = (a + b + c) * 0.5f;
    return std::sqrt((s - c) * ((s - b) * (s * (s - a))));
}

float MWHelpUtils::CalculateArea_Triangle(std::span<const Vector3> points) {
    CheckCount(points, 3);
    return CalculateArea_Triangle(points[0], points[1], points[2]);
}

float MWHelpUtils::CalculateVolume_Tetrahedron(const Vector3& p1, const Vector3& p2, const Vector3& p3,
                                               const Vector3& p4) {
    // A sixth of the scalar triple product of the edges from p1. Swapping two corners flips the
    // sign, and four points in one plane give zero. The origin followed by the unit points on x, y
    // and z gives -1/6.
    return Vector3::Dot(p1 - p2, Vector3::Cross(p1 - p3, p1 - p4)) / 6;
}

float MWHelpUtils::CalculateVolume_Tetrahedron(std::span<const Vector3> points) {
    CheckCount(points, 4);
    return CalculateVolume_Tetrahedron(points[0], points[1], points[2], points[3]);
}

float MWHelpUtils::CalculateVolume_Mesh(const Mesh& mesh, const Transform& transform) {
    const std::vector<Vector3>& vertices = mesh.Vertices();
    const std::vector<int>& indices = mesh.Triangles();
    float sum = 0;
    // Each triangle forms a tetrahedron with the mesh's local origin. The signed volumes of
    // triangles facing toward and away from the origin cancel outside the mesh, which leaves what
    // it encloses, even when the origin lies outside. The sign must therefore stay on until the
    // sum is complete. One or two indices left over at the end are ignored, and an index beyond
    // the vertices throws from at().
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        sum += CalculateVolume_Tetrahedron(vertices.at(indices[i]), vertices.at(indices[i + 1]),
                                           vertices.at(indices[i + 2]), Vector3());
    }
    // The vertices are in local space, so the scale comes in here: 2 on every axis makes the
    // volume 8 times as large. Scales of parent objects are not counted.
    const Vector3 scale = transform.LocalScale();
    return Mathf::Abs(sum) * scale.x * scale.y * scale.z;
}

bool MWHelpUtils::IsPointInsideTriangle(const Vector3& point, const Vector3& tp1, const Vector3& tp2,
                                        const Vector3& tp3) {
    const float total = CalculateArea_Triangle(tp1, tp2, tp3);
    // Inside the triangle the three parts fill it exactly; outside it, or off its plane, they add
    // up to more. For the corners (0, 0, 0), (1, 0, 0), (0, 1, 0) the whole is 0.5. The point (1,
    // 1, 0) makes three parts of 0.5, so the sum is 1.5 and the answer is false.
    const float parts = (CalculateArea_Triangle(point, tp1, tp2) + CalculateArea_Triangle(point, tp2, tp3)) +
                        CalculateArea_Triangle(point, tp3, tp1);
    return Mathf::Abs(total - parts) < kTriangleTolerance;
}

bool MWHelpUtils::IsPointInsideTriangle(Vector3 point, Vector3 tp1, Vector3 tp2, Vector3 tp3, bool ignoreX,
                                        bool ignoreY, bool ignoreZ) {
    return IsPointInsideTriangle(Projected(point, ignoreX, ignoreY, ignoreZ), Projected(tp1, ignoreX, ignoreY, ignoreZ),
                                 Projected(tp2, ignoreX, ignoreY, ignoreZ), Projected(tp3, ignoreX, ignoreY, ignoreZ));
}

bool MWHelpUtils::IsPointInsideTriangle(const Vector3& point, std::span<const Vector3> triangle) {
    CheckCount(triangle, 3);
    return IsPointInsideTriangle(point, triangle[0], triangle[1], triangle[2]);
}

bool MWHelpUtils::IsPointInsideTriangle(const Vector3& point, std::span<const Vector3> triangle, bool ignoreX,
                                        bool ignoreY, bool ignoreZ) {
    CheckCount(triangle, 3);
    return IsPointInsideTriangle(point, triangle[0], triangle[1], triangle[2], ignoreX, ignoreY, ignoreZ);
}

// Relies on a ray that starts inside a collider not reporting that collider, and on the
// transform's position lying within the shape, so that a ray from outside must cross the surface.
// Only the size of the bounds is used, as the ray's length. The point should lie within them: from
// further away the ray can end before the surface, and the point then counts as inside.
bool MWHelpUtils::IsPointInsideCollider(const Vector3& point, const Collider& collider, const Bounds& bounds) {
    const Vector3 toCentre = collider.GetTransform()->Position() - point;
    if (toCentre.SqrMagnitude() == 0) {
        // The centre itself: there is no way to go, and no surface between.
        return true;
    }
    RaycastHit hit;
    if (!Physics::Raycast(point, toCentre.Normalized(), hit, bounds.Size().Magnitude())) {
        return true;
    }
    return hit.collider.Get() != &collider;
}

// Does nothing outside the editor, so calls may stay in game code.
void MWHelpUtils::DrawPoint(const Vector3& point, const Color& color) {
    if (!BraskClient::GameState::IsEditor) {
        return;
    }
    for (const Vector3& axis : {Vector3::Right(), Vector3::Up(), Vector3::Forward()}) {
        DebugLines::Add(point - axis * kPointMarkHalfLength, point + axis * kPointMarkHalfLength, color);
    }
}

void MWHelpUtils::DrawPoint(float x, float y, float z, const Color& color) {
    DrawPoint(Vector3(x, y, z), color);
}

std::string MWHelpUtils::Vector3ToString(const Vector3& vector) {
    return Format("({0:f3}, {1:f3}, {2:f3})", vector.x, vector.y, vector.z);
}

// The names in quotes are what the functions are registered under, apart from their C++ names. A
// lambda stands in where the C++ function takes a span, and receives a vector instead. Overload
// picks one signature, because the address of an overloaded function is ambiguous without it.
void MWHelpUtils::Describe(ClassBuilder<MWHelpUtils>& type) {
    using Points = const std::vector<Vector3>&;
    // Default arguments are not part of a function pointer, so DrawPoint without a color needs
    // entries of its own below.
    type.Method(
            "GetAverageValue", +[](const std::vector<float>& values) { return GetAverageValue(values); }, Scripted)
        .Method(
            "GetAveratePoint", +[](Points points) { return GetAveratePoint(points); }, Scripted)
        .Method("CalculateArea_Triangle",
                Overload<const Vector3&, const Vector3&, const Vector3&>(&CalculateArea_Triangle), Scripted)
        .Method(
            "CalculateArea_Triangle", +[](Points points) { return CalculateArea_Triangle(points); }, Scripted)
        .Method("CalculateVolume_Tetrahedron",
                Overload<const Vector3&, const Vector3&, const Vector3&, const Vector3&>(&CalculateVolume_Tetrahedron),
                Scripted)
        .Method(
            "CalculateVolume_Tetrahedron", +[](Points points) { return CalculateVolume_Tetrahedron(points); }, Scripted)
        .Method("CalculateVolume_Mesh", &CalculateVolume_Mesh, Scripted)
        .Method("IsPointInsideTriangle",
                Overload<const Vector3&, const Vector3&, const Vector3&, const Vector3&>(&IsPointInsideTriangle),
                Scripted)
        .Method("IsPointInsideTriangle",
                Overload<Vector3, Vector3, Vector3, Vector3, bool, bool, bool>(&IsPointInsideTriangle), Scripted)
        .Method(
            "IsPointInsideTriangle",
            +[](const Vector3& point, Points triangle) { return IsPointInsideTriangle(point, triangle); }, Scripted)
        .Method(
            "IsPointInsideTriangle",
            +[](const Vector3& point, Points triangle, bool ignoreX, bool ignoreY, bool ignoreZ) {
                return IsPointInsideTriangle(point, triangle, ignoreX, ignoreY, ignoreZ);
            },
            Scripted)
        .Method("IsPointInsideCollider", &IsPointInsideCollider, Scripted)
        .Method(
            "DrawPoint", +[](const Vector3& point) { DrawPoint(point); }, Scripted)
        .Method("DrawPoint", Overload<const Vector3&, const Color&>(&DrawPoint), Scripted)
        .Method(
            "DrawPoint", +[](float x, float y, float z) { DrawPoint(x, y, z); }, Scripted)
        .Method("DrawPoint", Overload<float, float, float, const Color&>(&DrawPoint), Scripted)
        .Method("Vector3ToString", &Vector3ToString, Scripted);
}
