#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/object/Handle.h"
#include "engine/physics/internal/Bullet.h"

namespace engine {
class Mesh;
}

namespace engine::physics {

/// A copy of a mesh's triangles with a tree over them, shared by all colliders of that mesh whatever their scale.
/// The mesh must have triangles.
class TriangleMesh {
public:
    static std::shared_ptr<TriangleMesh> Of(const Mesh& mesh);

    explicit TriangleMesh(const Mesh& mesh);
    ~TriangleMesh();

    btBvhTriangleMeshShape& Tree() { return m_tree; }

private:
    using Key = std::pair<ObjectId, uint64_t>;  ///< The mesh and its version.

    static std::map<Key, std::weak_ptr<TriangleMesh>>& InUse();
    btStridingMeshInterface* ListArrays();

    Key m_key;
    std::vector<Vector3> m_vertices;
    std::vector<int> m_indices;
    btTriangleIndexVertexArray m_arrays;
    btBvhTriangleMeshShape m_tree;
};

}  // namespace engine::physics
