#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/object/Handle.h"

#include <vector>

namespace engine {

class Mesh;
class VertexHelper;

/// Joins UI meshes into one that can be drawn, which it owns. The mesh is rewritten whole at each change and read
/// back by nobody, so it keeps its vertices on the GPU alone, in bytes for colours and pairs for texture coordinates.
class UIMesh {
public:
    UIMesh() = default;
    ~UIMesh();
    UIMesh(const UIMesh&) = delete;
    UIMesh& operator=(const UIMesh&) = delete;

    void Add(const VertexHelper& part, const Matrix4x4& placement = {}, const Color& tint = Color::White());
    /// Replaces the mesh by what has been added since the last time.
    Mesh& Finish();
    /// Null before the first `Finish`.
    Handle<Mesh> GetMesh() const { return m_mesh; }

private:
    std::vector<Vector3> m_positions;
    std::vector<Color32> m_colors;
    std::vector<Vector2> m_uvs;
    std::vector<int> m_indices;
    Handle<Mesh> m_mesh;
};

}  // namespace engine
