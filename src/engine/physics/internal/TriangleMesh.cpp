/*
 * Shares one collision tree among the users of the same mesh version through a map of weak
 * pointers. The first request copies the mesh and builds the tree, later ones get the same object,
 * and the last owner to let go removes the entry.
 */
#include "engine/physics/internal/TriangleMesh.h"

#include "engine/graphics/Mesh.h"

namespace engine::physics {

// A changed mesh has a new version and so a new key. Holders of the old version keep their copy
// until they ask again.
std::shared_ptr<TriangleMesh> TriangleMesh::Of(const Mesh& mesh) {
    std::weak_ptr<TriangleMesh>& known = InUse()[{mesh.Id(), mesh.Version()}];
    std::shared_ptr<TriangleMesh> triangles = known.lock();
    if (!triangles) {
        known = triangles = std::make_shared<TriangleMesh>(mesh);
    }
    return triangles;
}

// The tree is built from the arrays in this list, so m_tree must stay the last member declared.
// Bullet keeps pointers to the vertices and indices rather than copies, so neither vector may
// change afterwards.
TriangleMesh::TriangleMesh(const Mesh& mesh)
    : m_key(mesh.Id(), mesh.Version()),
      m_vertices(mesh.Vertices()),
      m_indices(mesh.Triangles()),
      m_tree(ListArrays(), /*useQuantizedAabbCompression=*/true) {}

TriangleMesh::~TriangleMesh() {
    InUse().erase(m_key);
}

std::map<TriangleMesh::Key, std::weak_ptr<TriangleMesh>>& TriangleMesh::InUse() {
    // Never destroyed, since colliders may outlive the statics.
    static auto& s_inUse = *new std::map<Key, std::weak_ptr<TriangleMesh>>;
    return s_inUse;
}

// Three indices make a triangle, so 12 indices are listed as 4 triangles.
btStridingMeshInterface* TriangleMesh::ListArrays() {
    btIndexedMesh part;
    part.m_numVertices = static_cast<int>(m_vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(m_vertices.data());
    part.m_vertexStride = sizeof(Vector3);
    part.m_vertexType = PHY_FLOAT;
    part.m_numTriangles = static_cast<int>(m_indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m_indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    m_arrays.addIndexedMesh(part);
    return &m_arrays;
}

}  // namespace engine::physics
