/*
 * Keeps a world-space copy of the grid's vertices and answers surface queries from it. Awake and
 * Update refresh the copy together with the matrix that leads back to local space. A query takes
 * its point through that matrix to find the grid cell, picks one of the cell's two triangles and
 * solves the triangle's plane for height and normal. Where no triangle serves, the object's own
 * position and up direction answer. Queries between two refreshes see the vertices as they were at
 * the last one.
 */
#include "render/lighting/water/MWWaterVolume.h"

#include <cmath>

#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

/// The smaller of a triangle's two candidate corners: the corner of the cell nearest the point.
bool IsNearer(const Vector3& point, const Vector3& candidate, const Vector3& other) {
    // Squared lengths order the same way as lengths and save the roots. On a tie the answer is
    // false.
    return (point - candidate).SqrMagnitude() < (point - other).SqrMagnitude();
}

// The flip is needed because the two halves of a cell wind in opposite ways in the order
// FindTriangle lists their corners: on level water the raw normal points down for the half at the
// low corner and up for the other.
Vector3 UpwardNormal(const std::array<Vector3, 3>& triangle) {
    Vector3 normal = Vector3::Cross(triangle[1] - triangle[0], triangle[2] - triangle[0]).Normalized();
    return normal.y < 0 ? -normal : normal;
}

}  // namespace

// The reference point keeps its height, which adds the same square to both sides and leaves the
// order alone. For the reference (0, 5, 0), the points (1, 9, 0) and (2, 0, 0) give 26 and 29, so
// the first comes first.
int MWWaterVolume::Vector3HorizontalDistanceComparer::Compare(const Vector3& a, const Vector3& b) const {
    const float da = (Vector3(a.x, 0, a.z) - distanceToVector).SqrMagnitude();
    const float db = (Vector3(b.x, 0, b.z) - distanceToVector).SqrMagnitude();
    if (da < db) {
        return -1;
    }
    return da > db ? 1 : 0;
}

// Fills the copies before the first Update, so that earlier queries find vertices.
void MWWaterVolume::Awake() {
    CacheMeshVertices();
}

void MWWaterVolume::Update() {
    CacheMeshVertices();
}

Handle<Mesh> MWWaterVolume::Mesh() {
    // Without a mesh filter the handle stays empty and the next call looks again. Once set, it is
    // kept, and the filter is not asked again.
    if (!mesh) {
        if (const auto filter = GetComponent<MeshFilter>()) {
            mesh = filter->GetMesh();
        }
    }
    return mesh;
}

void MWWaterVolume::CacheMeshVertices() {
    m_worldToLocal = GetTransform()->WorldToLocalMatrix();
    // Qualified, because inside this class the plain name Mesh means the method.
    const Handle<engine::Mesh> grid = Mesh();
    if (!grid) {
        // Old vertices must not go on answering. With the lists empty, a look-up inside the grid
        // throws in WorldVertex.
        meshLocalVertices.clear();
        meshWorldVertices.clear();
        return;
    }
    meshLocalVertices = grid->Vertices();
    meshWorldVertices = ConvertPointsToWorldSpace(meshLocalVertices);
}

// The output keeps the order of the input, so GetIndex finds the same vertex in the local and the
// world list.
std::vector<Vector3> MWWaterVolume::ConvertPointsToWorldSpace(std::span<const Vector3> points) const {
    const Matrix4x4& toWorld = GetTransform()->LocalToWorldMatrix();
    std::vector<Vector3> world;
    world.reserve(points.size());
    for (const Vector3& point : points) {
        world.push_back(toWorld.MultiplyPoint3x4(point));
    }
    return world;
}

const Vector3& MWWaterVolume::WorldVertex(int row, int column) const {
    // Only the index asked for is checked, so a mesh that is too small throws once a query reaches
    // a missing vertex. With 10 rows and 10 columns the last vertex is 10 + 10 x 11 = 120, so 121
    // are needed.
    const int index = GetIndex(row, column);
    if (index < 0 || index >= std::ssize(meshWorldVertices)) {
        throw Error("The water '{}' has {} vertices, which are fewer than its grid of {} x {} needs.", Name(),
                    meshWorldVertices.size(), columns + 1, rows + 1);
    }
    return meshWorldVertices[index];
}

bool MWWaterVolume::FindTriangle(const Vector3& point, std::array<Vector3, 3>& corners) const {
    // Written as a negation so that a size that is not a number is turned away along with zero and
    // negative ones, before the divisions.
    if (!(quadSegmentSize > 0)) {
        return false;
    }
    const Vector3 local = m_worldToLocal.MultiplyPoint3x4(point);
    // Rounding up gives the cell's far column and row. With a size of 1, local (2.3, 0.6) gives x
    // = 3 and z = 1, the cell between columns 2 and 3 and rows 0 and 1. A point exactly on the
    // edge at 0 counts as outside, one exactly on the far edge as inside.
    const int x = Mathf::CeilToInt(local.x / quadSegmentSize);
    const int z = Mathf::CeilToInt(local.z / quadSegmentSize);
    if (x < 1 || z < 1 || x >= columns + 1 || z >= rows + 1) {
        return false;
    }
    const Vector3& a = WorldVertex(z - 1, x - 1);
    const Vector3& d = WorldVertex(z, x);
    // The cell is split along the diagonal between the last two corners, which both halves share;
    // the nearer of a and d tells which half the point is in.
    corners = {IsNearer(point, d, a) ? d : a, WorldVertex(z - 1, x), WorldVertex(z, x - 1)};
    return true;
}

std::optional<std::vector<Vector3>> MWWaterVolume::GetSurroundingTrianglePolygon(const Vector3& point) const {
    std::array<Vector3, 3> corners;
    if (!FindTriangle(point, corners)) {
        return std::nullopt;
    }
    return std::vector<Vector3>(corners.begin(), corners.end());
}

MWWaterVolume::Surface MWWaterVolume::SampleSurface(const Vector3& point) const {
    std::array<Vector3, 3> corners;
    if (FindTriangle(point, corners)) {
        const Vector3 n = UpwardNormal(corners);
        // A triangle without area, or on its edge, as where the mesh does not follow the grid, gives no height.
        if (n.y > 0) {
            // The plane through the first corner, solved for y; the point's own height plays no
            // part. With the normal (-0.6, 0.8, 0) and a corner at the origin, a point at x = 1
            // gets the level 0.6 / 0.8 = 0.75.
            return {(Vector3::Dot(n, corners[0]) - point.x * n.x - point.z * n.z) / n.y, n};
        }
    }
    return {GetTransform()->Position().y, GetTransform()->Up()};
}

Vector3 MWWaterVolume::GetSurfaceNormal(const Vector3& point) const {
    return SampleSurface(point).normal;
}

float MWWaterVolume::GetWaterLevel(const Vector3& point) const {
    return SampleSurface(point).level;
}

bool MWWaterVolume::IsPointUnderWater(const Vector3& point) const {
    // A point exactly at the water level is not under water.
    return GetWaterLevel(point) - point.y > 0;
}

std::vector<Vector3> MWWaterVolume::GetClosestPointsOnWaterSurface(const Vector3& point, int pointsCount) const {
    const Vector3HorizontalDistanceComparer byDistance{point};
    MinHeap<Vector3> heap([byDistance](const Vector3& a, const Vector3& b) { return byDistance.Compare(a, b); });
    for (const Vector3& vertex : meshWorldVertices) {
        heap.Add(vertex);
    }
    std::vector<Vector3> nearest;
    // A negative count would turn into a huge size in the cast, so it is raised to zero; the loop
    // then adds nothing and the list comes back empty.
    nearest.reserve(static_cast<size_t>(Mathf::Max(pointsCount, 0)));
    for (int i = 0; i < pointsCount; ++i) {
        nearest.push_back(heap.Remove());
    }
    return nearest;
}

void MWWaterVolume::Describe(ClassBuilder<MWWaterVolume>& type) {
    // The grid's settings are saved, while the vertex lists are not, since CacheMeshVertices
    // rebuilds them from the mesh.
    type.Field("TAG", &MWWaterVolume::TAG, Scripted)
        .Field("density", &MWWaterVolume::density, Saved | Scripted)
        .Field("rows", &MWWaterVolume::rows, Saved | Scripted)
        .Field("columns", &MWWaterVolume::columns, Saved | Scripted)
        .Field("quadSegmentSize", &MWWaterVolume::quadSegmentSize, Saved | Scripted)
        .Field("meshLocalVertices", &MWWaterVolume::meshLocalVertices, Scripted)
        .Field("meshWorldVertices", &MWWaterVolume::meshWorldVertices, Scripted)
        .Property("Density", &MWWaterVolume::Density, Scripted)
        .Property("Rows", &MWWaterVolume::Rows, Scripted)
        .Property("Columns", &MWWaterVolume::Columns, Scripted)
        .Property("QuadSegmentSize", &MWWaterVolume::QuadSegmentSize, Scripted)
        .Property("Mesh", &MWWaterVolume::Mesh, Scripted)
        .Method("GetWaterLevel", &MWWaterVolume::GetWaterLevel, Scripted)
        .Method("GetSurfaceNormal", &MWWaterVolume::GetSurfaceNormal, Scripted)
        .Method("IsPointUnderWater", &MWWaterVolume::IsPointUnderWater, Scripted)
        .Method("GetSurroundingTrianglePolygon", &MWWaterVolume::GetSurroundingTrianglePolygon, Scripted)
        .Method("GetClosestPointsOnWaterSurface", &MWWaterVolume::GetClosestPointsOnWaterSurface, Scripted)
        .Method("GetIndex", &MWWaterVolume::GetIndex, Scripted)
        .Extension(
            "ConvertPointsToWorldSpace",
            +[](MWWaterVolume& water, const std::vector<Vector3>& points) {
                return water.ConvertPointsToWorldSpace(points);
            },
            Scripted)
        .Method("CacheMeshVertices", &MWWaterVolume::CacheMeshVertices, Scripted);
}
