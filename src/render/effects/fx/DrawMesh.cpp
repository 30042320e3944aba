/*
 * Turns the stored ring parameters into a mesh and a tinted material, and hands them to the
 * object's filter and renderer. Draw stores new parameters and rebuilds, while Start and Excute
 * rebuild from what is already stored. A rebuild replaces the mesh and material left by the
 * previous one, and OnDestroy releases the last pair. CreateMesh touches no component state, so it
 * also serves callers that want a ring of their own.
 */
#include "render/effects/fx/DrawMesh.h"

#include "core/Debugger.h"
#include "engine/base/Error.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"

#include <cmath>
#include <vector>

using namespace engine;

// Lays down segments + 1 pairs of vertices, outer at the even index and inner right after it. With
// 90 degrees and 2 segments the pairs lie at 90, 45 and 0 degrees, which makes 6 vertices and 4
// triangles. In a full circle the first and last pair coincide but stay separate vertices.
Handle<Mesh> DrawMesh::CreateMesh(float radius, float innerradius, float angledegree, int segments) {
    if (segments < 1) {
        throw Error("A ring needs at least one segment, not {}.", segments);
    }
    const float angle = angledegree * Mathf::kDeg2Rad;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    vertices.reserve(2 * static_cast<size_t>(segments) + 2);
    for (int k = 0; k <= segments; ++k) {
        const float theta = angle - static_cast<float>(k) * angle / static_cast<float>(segments);
        vertices.emplace_back(std::cos(theta) * radius, 0, std::sin(theta) * radius);
        vertices.emplace_back(std::cos(theta) * innerradius, 0, std::sin(theta) * innerradius);
    }
    // With radii 6 and 3, the inner vertex at angle 0 gets u = 3 / 6 * 0.5 + 0.5 = 0.75, and the
    // outer one gets 1.
    for (const Vector3& vertex : vertices) {
        uvs.emplace_back(vertex.x / radius * 0.5f + 0.5f, vertex.z / radius * 0.5f + 0.5f);
    }
    std::vector<int> triangles;
    triangles.reserve(6 * static_cast<size_t>(segments));
    for (int s = 0; s < segments; ++s) {
        const int c = 2 * s;
        // For s = 0 the triangles are 0, 3, 1 and 2, 3, 0. They share the diagonal from outer
        // vertex 0 to inner vertex 3 and wind the same way, so the whole ring faces one side.
        triangles.insert(triangles.end(), {c, c + 3, c + 1, c + 2, c + 3, c});
    }
    const Handle<Mesh> mesh = CreateObject<Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetUVs(0, uvs);
    mesh->SetTriangles(triangles, 0);
    mesh->RecalculateBounds();
    return mesh;
}

void DrawMesh::Draw(float radius, float inner, float angle, int segments, const engine::Color& color) {
    Radius = radius;
    innerRadius = inner;
    angleDegree = angle;
    Segments = segments;
    Color = color;
    InternalDraw();
}

void DrawMesh::InternalDraw() {
    // Tested before the old mesh is destroyed, and ahead of CreateMesh, which would throw for the
    // same value.
    if (Segments < 1) {
        Debugger::LogError("DrawMesh {0}: a ring needs at least one segment, not {1}; the mesh is kept",
                           GetGameObject()->Name(), Segments);
        return;
    }
    if (!meshFilter) {
        meshFilter = GetComponent<MeshFilter>();
    }
    if (!meshFilter) {
        Debugger::LogError("DrawMesh {0}: no mesh filter to draw into", GetGameObject()->Name());
        return;
    }
    // Only a mesh of its own: the filter may hold a shared asset.
    if (m_mesh) {
        DestroyImmediate(m_mesh.Get());
    }
    m_mesh = CreateMesh(Radius, innerRadius, angleDegree, Segments);
    meshFilter->SetSharedMesh(m_mesh);
    // Without a renderer or a source material only the mesh is renewed.
    if (const Handle<MeshRenderer> renderer = GetComponent<MeshRenderer>(); renderer && mat) {
        if (m_material) {
            DestroyImmediate(m_material.Get());
        }
        m_material = CreateObject<Material>(mat->GetShader());
        m_material->CopyPropertiesFromMaterial(*mat);
        // Must follow the copy, which would otherwise replace the tint with the colour of `mat`.
        m_material->SetMainColor(Color);
        renderer->SetSharedMaterial(m_material);
    }
}

void DrawMesh::OnDestroy() {
    if (m_mesh) {
        DestroyImmediate(m_mesh.Get());
    }
    if (m_material) {
        DestroyImmediate(m_material.Get());
    }
}

void DrawMesh::Describe(ClassBuilder<DrawMesh>& type) {
    type.Field("Radius", &DrawMesh::Radius, Saved | Scripted)
        .Field("innerRadius", &DrawMesh::innerRadius, Saved | Scripted)
        .Field("angleDegree", &DrawMesh::angleDegree, Saved | Scripted)
        .Field("Segments", &DrawMesh::Segments, Saved | Scripted)
        .Field("Color", &DrawMesh::Color, Saved | Scripted)
        .Field("mat", &DrawMesh::mat, Saved | Scripted)
        .Field("meshFilter", &DrawMesh::meshFilter, Saved)
        .Method("Draw", &DrawMesh::Draw, Scripted)
        .Method("Excute", &DrawMesh::Excute, ByName);
}
