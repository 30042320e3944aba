#pragma once

#include "engine/graphics/mesh/MeshData.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"

#include <memory>
#include <span>

namespace engine {

class GraphicsBuffer;
class Mesh;
namespace gl {
class MeshBuffers;
}

/// One input of `Mesh::CombineMeshes`.
struct CombineInstance {
    BRASK_RECORD(CombineInstance)

    Handle<Mesh> mesh;
    int subMeshIndex = 0;
    Matrix4x4 transform;
};

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

/// Triangles, always readable. Setters reuse memory, and only the streams that changed go to the GPU at the next draw,
/// so a mesh may be rewritten every frame: `Clear`, the vertices, the other streams, the triangles.
/// A stream must be empty or as long as the vertices, and an index must name a vertex; a setter throws otherwise.
class Mesh : public Object {
    BRASK_CLASS(Mesh, Object)

public:
    Mesh();
    ~Mesh() override;

    /// Shared, and made again if destroyed. Cube and sphere are 1 across; capsule and cylinder 1 across and 2 high; the
    /// plane is 10 across and faces up; the quad is 1 across and faces -z. In content: "builtin:Cube".
    static Mesh& Primitive(PrimitiveType type);

    const MeshData& Data() const { return m_data; }
    /// Replaces everything, and measures the bounds.
    void SetData(MeshData data);
    /// Leaves no vertices and one empty sub-mesh.
    void Clear();
    /// Differs after every change, for those who keep something made from the mesh.
    std::uint64_t Version() const { return m_version; }

    int VertexCount() const { return static_cast<int>(m_data.vertices.size()); }
    const std::vector<Vector3>& Vertices() const { return m_data.vertices; }
    const std::vector<Vector3>& Normals() const { return m_data.normals; }
    const std::vector<Vector4>& Tangents() const { return m_data.tangents; }
    const std::vector<Color>& Colors() const { return m_data.colors; }
    const std::vector<Vector4>& UVs(int channel) const;
    const std::vector<BoneWeight>& BoneWeights() const { return m_data.boneWeights; }
    const std::vector<Matrix4x4>& BindPoses() const { return m_data.bindPoses; }

    /// The other streams follow a change of count. The bounds are measured again when next asked for.
    void SetVertices(std::span<const Vector3> vertices);
    void SetNormals(std::span<const Vector3> normals);
    void SetTangents(std::span<const Vector4> tangents);
    void SetColors(std::span<const Color> colors);
    void SetColors(std::span<const Color32> colors);
    void SetUVs(int channel, std::span<const Vector2> uvs);
    void SetUVs(int channel, std::span<const Vector4> uvs);
    void SetBoneWeights(std::span<const BoneWeight> weights);
    void SetBindPoses(std::span<const Matrix4x4> poses);

    int SubMeshCount() const { return static_cast<int>(m_data.subMeshes.size()); }
    void SetSubMeshCount(int count);
    const SubMesh& GetSubMesh(int subMesh) const;
    /// Those of all sub-meshes. Setting them leaves one sub-mesh.
    const std::vector<int>& Triangles() const { return m_data.indices; }
    void SetTriangles(std::span<const int> indices);
    std::span<const int> GetTriangles(int subMesh) const;
    void SetTriangles(std::span<const int> indices, int subMesh);

    const Bounds& GetBounds() const;
    /// Holds until the vertices change.
    void SetBounds(const Bounds& bounds);
    void RecalculateBounds();
    void RecalculateNormals();
    void RecalculateTangents();

    int BlendShapeCount() const { return static_cast<int>(m_data.blendShapes.size()); }
    const BlendShape& GetBlendShape(int index) const;
    /// -1 when there is none.
    int GetBlendShapeIndex(std::string_view name) const;
    /// Starts a shape, or extends it with a frame of a greater weight.
    void AddBlendShapeFrame(std::string_view name, BlendShapeFrame frame);

    /// Replaces this mesh by the inputs' sub-meshes, each with all the vertices of its mesh. The bind poses follow
    /// each other and bone indices are shifted to match, so the inputs' bone lists are to be joined in the same order.
    void CombineMeshes(std::span<const CombineInstance> inputs, bool mergeSubMeshes = true, bool useMatrices = true);

    /// For the drawing code.
    gl::MeshBuffers& Buffers() const;
    /// For the drawing code: the deltas of the blend shapes for a vertex shader, laid out as `BlendFrameDeltas` does,
    /// made at the first call after a change. Null for a mesh without blend shapes.
    const std::shared_ptr<GraphicsBuffer>& BlendShapeBuffer() const;

protected:
    void OnCopied(const Object& source) override;
    void OnDestroy() override;

private:
    template <class T, class Source>
    void SetStream(std::vector<T>& stream, std::span<const Source> values, unsigned streamBit);
    void CheckIndices(std::span<const int> indices) const;
    void Changed(unsigned streamBits);

    MeshData m_data;
    std::uint64_t m_version = 0;
    mutable Bounds m_bounds;
    mutable bool m_areBoundsStale = false;
    mutable unsigned m_staleStreams = ~0u;
    mutable std::unique_ptr<gl::MeshBuffers> m_buffers;
    mutable std::shared_ptr<GraphicsBuffer> m_blendShapeBuffer;
    mutable std::uint64_t m_blendShapeVersion = 0;
};

}  // namespace engine
