/*
 * Generates the built-in shapes and keeps one shared mesh of each type. Flat shapes are grids from
 * AddSquare; round ones are rings that AddRevolution turns about the vertical axis. Both add their
 * vertices row by row and then call AddCells, which finds them by counting back from the end of
 * the list, so nothing may be added in between. Mesh::Primitive builds a shape when it is first
 * asked for.
 */
#include "engine/base/Error.h"
#include "engine/graphics/Mesh.h"
#include "engine/object/Enum.h"

#include <array>

namespace engine {
namespace {

constexpr float kRadius = 0.5f;
constexpr int kSegments = 24;
constexpr int kQuarterRings = 8;
constexpr int kPlaneCells = 10;

/// A ring of a surface of revolution.
struct Ring {
    Vector2 place;   ///< Radius and height.
    Vector2 normal;  ///< Outward and upward.
};

void AddVertex(MeshData& mesh, const Vector3& position, const Vector3& normal, float u, float v) {
    mesh.vertices.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uvs[0].emplace_back(u, v, 0, 0);
}

void AddTriangleWithArea(MeshData& mesh, int a, int b, int c) {
    // A cell shrinks to one triangle at the centre of a cylinder's cap, and to none between two
    // rings at the same place, such as the two at the equator of the sphere.
    if (Vector3::Cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]) != Vector3::Zero()) {
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
}

/// Joins the latest vertices, which run left to right and then upward as seen from the front, into cells.
void AddCells(MeshData& mesh, int columns, int rows) {
    const int stride = columns + 1;
    const int first = static_cast<int>(mesh.vertices.size()) - stride * (rows + 1);
    for (int cell = 0; cell < columns * rows; ++cell) {
        // Division gives the row and the remainder the column: with 10 columns the stride is 11,
        // so cell 23 is row 2, column 3, and its corner is first + 25.
        const int corner = first + cell / columns * stride + cell % columns;
        AddTriangleWithArea(mesh, corner, corner + stride, corner + stride + 1);
        AddTriangleWithArea(mesh, corner, corner + stride + 1, corner + 1);
    }
}

/// A square of `cells` unit cells each way.
void AddSquare(MeshData& mesh, const Vector3& centre, const Vector3& normal, int cells = 1) {
    // The up direction must not be parallel to the normal, or the cross product below would be
    // zero. For a normal of Back it gives Right, as seen by someone who faces the square.
    const Vector3 up = normal.y == 0 ? Vector3::Up() : Vector3::Forward();
    const Vector3 right = Vector3::Cross(normal, up);
    const float size = static_cast<float>(cells);
    for (int row = 0; row <= cells; ++row) {
        for (int column = 0; column <= cells; ++column) {
            const float u = static_cast<float>(column) / size;
            const float v = static_cast<float>(row) / size;
            AddVertex(mesh, centre + (right * (u - 0.5f) + up * (v - 0.5f)) * size, normal, u, v);
        }
    }
    AddCells(mesh, cells, cells);
}

/// The rings run from the bottom up. The texture is laid on by length along them.
void AddRevolution(MeshData& mesh, const std::vector<Ring>& rings) {
    // For the cylinder the lengths are 0, 0.5, 0.5, 2.5, 2.5 and 3, so its side takes the texture
    // from 1/6 to 5/6 of its height.
    std::vector<float> lengths = {0};
    for (size_t i = 1; i < rings.size(); ++i) {
        lengths.push_back(lengths.back() + Vector2::Distance(rings[i - 1].place, rings[i].place));
    }
    for (size_t i = 0; i < rings.size(); ++i) {
        // One vertex more than there are segments closes the ring: the first and the last share a
        // place but have u of 0 and 1. The remainder in the angle makes their positions exactly
        // equal, so no crack opens at the seam.
        for (int segment = 0; segment <= kSegments; ++segment) {
            const float angle = 2 * Mathf::kPi * static_cast<float>(segment % kSegments) / kSegments;
            const Vector3 outward(Mathf::Sin(angle), 0, -Mathf::Cos(angle));
            const auto turned = [&](Vector2 flat) { return (outward * flat.x).WithY(flat.y); };
            AddVertex(mesh, turned(rings[i].place), turned(rings[i].normal), static_cast<float>(segment) / kSegments,
                      lengths[i] / lengths.back());
        }
    }
    AddCells(mesh, kSegments, static_cast<int>(rings.size()) - 1);
}

/// Two half spheres, each `offset` from the centre.
std::vector<Ring> CapsuleRings(float offset) {
    std::vector<Ring> rings;
    for (const int half : {-1, 1}) {
        for (int step = 0; step <= kQuarterRings; ++step) {
            // The lower half runs from -8 to 0 and the upper from 0 to 8, so the equator comes
            // twice. In a capsule the cells between those two rings form the straight side.
            const int latitude = half < 0 ? step - kQuarterRings : step;
            const float angle = Mathf::kPi / 2 * static_cast<float>(latitude) / kQuarterRings;
            const Vector2 normal(Mathf::Cos(angle), Mathf::Sin(angle));
            rings.push_back({normal * kRadius + Vector2(0, offset * static_cast<float>(half)), normal});
        }
    }
    return rings;
}

std::vector<Ring> CylinderRings() {
    // The rings at each rim are doubled, once with the normal of the cap and once with that of the
    // side, which keeps the edge sharp in the lighting.
    return {{{0, -1}, Vector2::Down()},       {{kRadius, -1}, Vector2::Down()}, {{kRadius, -1}, Vector2::Right()},
            {{kRadius, 1}, Vector2::Right()}, {{kRadius, 1}, Vector2::Up()},    {{0, 1}, Vector2::Up()}};
}

MeshData Build(PrimitiveType type) {
    MeshData mesh;
    switch (type) {
        case PrimitiveType::Sphere:
            AddRevolution(mesh, CapsuleRings(0));
            break;
        case PrimitiveType::Capsule:
            // The half spheres sit 0.5 from the centre, so the capsule reaches from -1 to 1, as
            // the cylinder does.
            AddRevolution(mesh, CapsuleRings(1 - kRadius));
            break;
        case PrimitiveType::Cylinder:
            AddRevolution(mesh, CylinderRings());
            break;
        case PrimitiveType::Cube:
            for (const Vector3& axis : {Vector3::Right(), Vector3::Up(), Vector3::Forward()}) {
                // Each face has its own four vertices, 24 in all, so that normals are not shared
                // across edges.
                AddSquare(mesh, axis / 2, axis);
                AddSquare(mesh, -axis / 2, -axis);
            }
            break;
        case PrimitiveType::Plane:
            AddSquare(mesh, {}, Vector3::Up(), kPlaneCells);
            break;
        case PrimitiveType::Quad:
            AddSquare(mesh, {}, Vector3::Back());
            break;
    }
    // The count has to wait until all the triangles are in.
    mesh.subMeshes[0].indexCount = static_cast<int>(mesh.indices.size());
    mesh.RecalculateTangents();
    return mesh;
}

}  // namespace

Mesh& Mesh::Primitive(PrimitiveType type) {
    // The size depends on Quad being the last type. Callers share the mesh, so a change that one
    // makes to it shows for all.
    static std::array<Handle<Mesh>, static_cast<int>(PrimitiveType::Quad) + 1> s_meshes;
    if (static_cast<size_t>(type) >= s_meshes.size()) {
        throw Error("{} is not a type of primitive.", static_cast<int>(type));
    }
    Handle<Mesh>& mesh = s_meshes[static_cast<size_t>(type)];
    if (!mesh) {
        mesh = CreateObject<Mesh>();
        mesh->SetName(EnumName(type));
        mesh->SetData(Build(type));
    }
    return *mesh;
}

}  // namespace engine
