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
    return (point - candidate).SqrMagnitude() < (point - other).SqrMagnitude();
}

Vector3 UpwardNormal(const std::vector<Vector3>& triangle) {
    Vector3 normal = Vector3::Cross(triangle[1] - triangle[0], triangle[2] - triangle[0]).Normalized();
    return normal.y < 0 ? -normal : normal;
}

}  // namespace

int MWWaterVolume::Vector3HorizontalDistanceComparer::Compare(const Vector3& a, const Vector3& b) const {
    const float da = (Vector3(a.x, 0, a.z) - distanceToVector).SqrMagnitude();
    const float db = (Vector3(b.x, 0, b.z) - distanceToVector).SqrMagnitude();
    if (da < db) {
        return -1;
    }
    return da > db ? 1 : 0;
}

void MWWaterVolume::Awake() {
    CacheMeshVertices();
}

void MWWaterVolume::Update() {
    CacheMeshVertices();
}

Handle<Mesh> MWWaterVolume::Mesh() {
    if (!mesh) {
        if (const auto filter = GetComponent<MeshFilter>()) {
            mesh = filter->GetMesh();
        }
    }
    return mesh;
}

void MWWaterVolume::CacheMeshVertices() {
    const Handle<engine::Mesh> grid = Mesh();
    if (!grid) {
        meshLocalVertices.clear();
        meshWorldVertices.clear();
        return;
    }
    meshLocalVertices = grid->Vertices();
    meshWorldVertices = ConvertPointsToWorldSpace(meshLocalVertices);
}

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
    const int index = GetIndex(row, column);
    if (index < 0 || index >= std::ssize(meshWorldVertices)) {
        throw Error("The water '{}' has {} vertices, which are fewer than its grid of {} x {} needs.", Name(),
                    meshWorldVertices.size(), columns + 1, rows + 1);
    }
    return meshWorldVertices[index];
}

std::optional<std::vector<Vector3>> MWWaterVolume::GetSurroundingTrianglePolygon(const Vector3& point) const {
    if (!(quadSegmentSize > 0)) {
        return std::nullopt;
    }
    const Vector3 local = GetTransform()->InverseTransformPoint(point);
    const int x = Mathf::CeilToInt(local.x / quadSegmentSize);
    const int z = Mathf::CeilToInt(local.z / quadSegmentSize);
    if (x < 1 || z < 1 || x >= columns + 1 || z >= rows + 1) {
        return std::nullopt;
    }
    const Vector3& a = WorldVertex(z - 1, x - 1);
    const Vector3& b = WorldVertex(z - 1, x);
    const Vector3& c = WorldVertex(z, x - 1);
    const Vector3& d = WorldVertex(z, x);
    return std::vector<Vector3>{IsNearer(point, d, a) ? d : a, b, c};
}

Vector3 MWWaterVolume::GetSurfaceNormal(const Vector3& point) const {
    const auto triangle = GetSurroundingTrianglePolygon(point);
    return triangle ? UpwardNormal(*triangle) : GetTransform()->Up();
}

float MWWaterVolume::GetWaterLevel(const Vector3& point) const {
    const auto triangle = GetSurroundingTrianglePolygon(point);
    if (!triangle) {
        return GetTransform()->Position().y;
    }
    const Vector3 n = UpwardNormal(*triangle);
    return (Vector3::Dot(n, (*triangle)[0]) - point.x * n.x - point.z * n.z) / n.y;
}

bool MWWaterVolume::IsPointUnderWater(const Vector3& point) const {
    return GetWaterLevel(point) - point.y > 0;
}

std::vector<Vector3> MWWaterVolume::GetClosestPointsOnWaterSurface(const Vector3& point, int pointsCount) const {
    const Vector3HorizontalDistanceComparer byDistance{point};
    MinHeap<Vector3> heap([byDistance](const Vector3& a, const Vector3& b) { return byDistance.Compare(a, b); });
    for (const Vector3& vertex : meshWorldVertices) {
        heap.Add(vertex);
    }
    std::vector<Vector3> nearest;
    nearest.reserve(static_cast<size_t>(Mathf::Max(pointsCount, 0)));
    for (int i = 0; i < pointsCount; ++i) {
        nearest.push_back(heap.Remove());
    }
    return nearest;
}

void MWWaterVolume::Describe(ClassBuilder<MWWaterVolume>& type) {
    type.Field("density", &MWWaterVolume::density, Saved)
        .Field("rows", &MWWaterVolume::rows, Saved)
        .Field("columns", &MWWaterVolume::columns, Saved)
        .Field("quadSegmentSize", &MWWaterVolume::quadSegmentSize, Saved)
        .Property("Density", &MWWaterVolume::Density, Scripted)
        .Method("GetWaterLevel", &MWWaterVolume::GetWaterLevel, Scripted)
        .Method("GetSurfaceNormal", &MWWaterVolume::GetSurfaceNormal, Scripted)
        .Method("IsPointUnderWater", &MWWaterVolume::IsPointUnderWater, Scripted);
}
