/*
 * Cuts the navigation mesh near the object into the shape of a fan and draws it on a child object,
 * with a small plain fan on the object itself. `CollectGround` fills `m_triangles` with world
 * positions; `UpdateTestCube` then has `GroundInSegment` clip them for one segment at a time, and
 * `ToFanUV` maps the resulting points onto the texture. The order in `Start` matters, because the
 * clipping has nothing to work on until the ground is collected.
 */
#include "camera/navigation/FanShowerNavMesh.h"

#include <numeric>

#include "core/EngineExtends.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/navigation/NavMesh.h"

using namespace engine;

namespace BraskClient {
namespace {

constexpr float kSmallFanScale = 0.3f;

}  // namespace

// `FanMesh` works in radians, so the conversion happens here and the fields stay in degrees.
FanMesh FanShowerNavMesh::Fan() const {
    return {fanDirection * Mathf::kDeg2Rad, fanDegree * Mathf::kDeg2Rad, fanSegments};
}

void FanShowerNavMesh::Start() {
    CollectGround();
    UpdateTestCube();
    Fan().BuildPlain(NewMeshFor(*this), insideRadius, outsideRadius, kSmallFanScale);
}

void FanShowerNavMesh::CollectGround() {
    const NavMeshTriangulation ground = NavMesh::CalculateTriangulation();
    const Vector3 center = GetTransform()->Position();
    const float reach = 2 * outsideRadius;
    for (size_t first = 0; first < ground.indices.size(); first += 3) {
        const Vector3& a = ground.vertices[ground.indices[first]];
        const Vector3& b = ground.vertices[ground.indices[first + 1]];
        const Vector3& c = ground.vertices[ground.indices[first + 2]];
        const Vector3 low = Vector3::Min(a, Vector3::Min(b, c)) - center;
        const Vector3 high = Vector3::Max(a, Vector3::Max(b, c)) - center;
        // Compares the triangle's bounding box with a square around the object, ignoring height.
        // With an outside radius of 5 the reach is 10: a triangle from x = 8 to 14 off the centre
        // may stay, one from 11 to 14 is dropped.
        if (low.x <= reach && low.z <= reach && high.x >= -reach && high.z >= -reach) {
            m_triangles.insert(m_triangles.end(), {a, b, c});
        }
    }
}

void FanShowerNavMesh::UpdateTestCube() {
    const Handle<Transform> holder = EngineExtends::GetChildByName(*GetTransform(), "Cube_Dynamic");
    if (!holder || !holder->GetComponentInChildren<MeshFilter>()) {
        return;
    }
    // Comes after the check above because `NewMeshFor` needs a filter. If a divisor is refused
    // below, the child shows this empty mesh.
    Mesh& mesh = NewMeshFor(*holder);
    if (!FanMesh::IsNonZero("UpdateTestCube", "fanSegments", static_cast<float>(fanSegments)) ||
        !FanMesh::IsNonZero("UpdateTestCube", "outsideRadius", outsideRadius)) {
        return;
    }
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    for (int segment = 0; segment < fanSegments; ++segment) {
        for (const Vector3& point : GroundInSegment(segment)) {
            // The ground is in world space, but the mesh is drawn under the child's transform.
            vertices.push_back(holder->InverseTransformPoint(point));
            uvs.push_back(ToFanUV(point, segment));
        }
    }
    std::vector<int> indices(vertices.size());
    // The clipped triangles share no vertices, so the indices simply count up.
    std::iota(indices.begin(), indices.end(), 0);
    mesh.SetVertices(vertices);
    mesh.SetUVs(0, uvs);
    mesh.SetTriangles(indices);
}

std::vector<Vector3> FanShowerNavMesh::GroundInSegment(int segment) const {
    const Vector3 center = GetTransform()->Position();
    const Vector3 first = Fan().Edge(segment);
    const Vector3 second = Fan().Edge(segment + 1);
    // Both normals point into the segment. For edges along x and z they are (0, 0, 1) and (1, 0,
    // 0), and their normalized sum is the segment's middle direction.
    const Vector3 insideOfFirst(-first.z, 0, first.x);
    const Vector3 insideOfSecond(second.z, 0, -second.x);
    const Vector3 outward = (insideOfFirst + insideOfSecond).Normalized();

    std::vector<Vector3> ground = ClipTriangles(m_triangles, center, insideOfFirst);
    ground = ClipTriangles(ground, center, insideOfSecond);
    // The inner and outer limits are straight cuts across the segment, at the given radii along
    // its middle, so more segments follow the circle more closely.
    ground = ClipTriangles(ground, center + outward * insideRadius, outward);
    return ClipTriangles(ground, center + outward * outsideRadius, -outward);
}

Vector2 FanShowerNavMesh::ToFanUV(const Vector3& point, int segment) const {
    const Vector3 offset = point - GetTransform()->Position();
    const float distance = offset.XZ().Magnitude();
    // The negated comparison also turns away a NaN distance. A point on the centre has no
    // direction to measure.
    if (!FanMesh::IsNonZero("ToFanUV", "outsideRadius", outsideRadius) || !(distance / outsideRadius > 0)) {
        return {};
    }
    const Vector3 first = Fan().Edge(segment);
    const float angleLR = Vector3::SignedAngle(first, Fan().Edge(segment + 1), Vector3::Up());
    if (!FanMesh::IsNonZero("ToFanUV", "angleLR", angleLR)) {
        return {};
    }
    // Both angles turn about the same axis, so their sign cancels out. A ratio of 0.5 in segment 3
    // becomes place 3.5.
    const float inSegment = Vector3::SignedAngle(first, offset, Vector3::Up()) / angleLR;
    return Fan().Uv(static_cast<float>(segment) + inSegment, distance / outsideRadius);
}

void FanShowerNavMesh::Describe(ClassBuilder<FanShowerNavMesh>& type) {
    type.Field("fanDegree", &FanShowerNavMesh::fanDegree, Saved);
}

}  // namespace BraskClient
