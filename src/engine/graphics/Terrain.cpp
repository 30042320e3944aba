/*
 * Turns a shared height grid into a mesh and supplies it for bounds and drawing. GridMesh is the
 * one place that builds the mesh, and the bounds and draw methods go through it, so changed data
 * shows at their next call. Mesh, bounds and height queries must agree on one placement: the
 * object's position, without its rotation or scale.
 */
#include "engine/graphics/Terrain.h"

#include "engine/graphics/Mesh.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Transform.h"

#include <vector>

namespace engine {

namespace {

void BuildGrid(const TerrainData& data, Mesh& mesh) {
    const int width = data.Width();
    const int depth = data.Height();
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    vertices.reserve(static_cast<size_t>(width) * static_cast<size_t>(depth));
    uvs.reserve(vertices.capacity());
    for (int row = 0; row < depth; ++row) {
        for (int column = 0; column < width; ++column) {
            // Dividing by one less than the count puts the last sample exactly on the far edge:
            // with 5 columns and a size.x of 100, column 1 lies at x 25 and column 4 at x 100.
            const Vector2 uv(static_cast<float>(column) / static_cast<float>(width - 1),
                             static_cast<float>(row) / static_cast<float>(depth - 1));
            vertices.emplace_back(uv.x * data.size.x, data.GetHeight(row, column) * data.size.y, uv.y * data.size.z);
            uvs.push_back(uv);
        }
    }
    // Clockwise seen from above, so that the ground faces up.
    std::vector<int> triangles;
    triangles.reserve(static_cast<size_t>(width - 1) * static_cast<size_t>(depth - 1) * 6);
    for (int row = 0; row + 1 < depth; ++row) {
        for (int column = 0; column + 1 < width; ++column) {
            // With a width of 3, the first cell has near 0 and far 3, which gives the triangles 0,
            // 3, 1 and 1, 3, 4.
            const int near = row * width + column;
            const int far = near + width;
            triangles.insert(triangles.end(), {near, far, near + 1, near + 1, far, far + 1});
        }
    }
    // The mesh is reused between builds, so the old grid goes first; normals come last because
    // they follow from the vertices and triangles.
    mesh.Clear();
    mesh.SetVertices(vertices);
    mesh.SetUVs(0, uvs);
    mesh.SetUVs(1, uvs);
    mesh.SetTriangles(triangles);
    mesh.RecalculateNormals();
}

}  // namespace

float Terrain::SampleHeight(const Vector3& worldPosition) const {
    const Vector3 origin = GetTransform()->Position();
    if (!terrainData) {
        return origin.y;
    }
    return origin.y + terrainData->GetInterpolatedHeight(worldPosition.x - origin.x, worldPosition.z - origin.z);
}

const Mesh* Terrain::GridMesh() const {
    if (!terrainData) {
        return nullptr;
    }
    const TerrainData& data = *terrainData;
    // The size is compared by itself because it is a public field, and setting it does not advance
    // the data's version.
    if (!m_mesh || m_meshData != terrainData || m_meshVersion != data.Version() || m_meshSize != data.size) {
        if (!m_mesh) {
            m_mesh = CreateObject<Mesh>();
        }
        BuildGrid(data, *m_mesh);
        m_meshData = terrainData;
        m_meshVersion = data.Version();
        m_meshSize = data.size;
    }
    return m_mesh.Get();
}

Matrix4x4 Terrain::GridToWorld() const {
    return Matrix4x4::Translate(GetTransform()->Position());
}

Handle<Mesh> Terrain::BoundingMesh() const {
    // Called to bring m_mesh up to date. The mesh of earlier data may still be held after the data
    // is taken away, hence the test below.
    GridMesh();
    return terrainData ? m_mesh : Handle<Mesh>();
}

Bounds Terrain::MeasureBounds() {
    const Mesh* mesh = GridMesh();
    return mesh ? mesh->GetBounds().Transformed(GridToWorld()) : Bounds(GetTransform()->Position(), {});
}

void Terrain::CollectDraws(const Camera&, DrawCalls& draws) {
    if (const Mesh* mesh = GridMesh()) {
        AddMeshDraws(*mesh, GridToWorld(), draws);
    }
}

void Terrain::OnDestroy() {
    DestroyImmediate(m_mesh);
}

void Terrain::Describe(ClassBuilder<Terrain>& type) {
    type.Field("terrainData", &Terrain::terrainData, Saved | Scripted)
        .Property("materialTemplate", &Terrain::MaterialTemplate, &Terrain::SetMaterialTemplate, Saved | Scripted)
        .Field("detailObjectDistance", &Terrain::detailObjectDistance, Saved | Scripted)
        .Field("basemapDistance", &Terrain::basemapDistance, Saved | Scripted)
        .Method("SampleHeight", &Terrain::SampleHeight, Scripted);
}

}  // namespace engine
