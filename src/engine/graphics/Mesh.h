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

    /// Throws, like every reader of a stream, once a mesh that is not readable has given its streams to the GPU.
    const MeshData& Data() const { return Streams(); }
    /// Replaces everything, and measures the bounds.
    void SetData(MeshData data);
    /// Leaves no vertices and one empty sub-mesh.
    void Clear();
    /// Differs after every change, for those who keep something made from the mesh.
    std::uint64_t Version() const { return m_version; }

    /// Whether the streams stay in memory once the GPU has them; true unless set otherwise. A mesh that nobody reads
    /// back, such as one rewritten whole at each change, frees them at its next draw and keeps its counts, sub-meshes
    /// and bounds. Reading or changing a stream then throws, until `Clear` or `SetData` fills it anew. Skinning reads
    /// the streams, so a mesh with bone weights or blend shapes keeps them.
    bool IsReadable() const { return m_isReadable; }
    void SetReadable(bool readable);

    int VertexCount() const {
        return m_hasGivenUpStreams ? m_givenUpVertexCount : static_cast<int>(m_data.vertices.size());
    }
    int IndexCount() const { return m_data.subMeshes.back().firstIndex + m_data.subMeshes.back().indexCount; }
    const std::vector<Vector3>& Vertices() const { return Streams().vertices; }
    const std::vector<Vector3>& Normals() const { return Streams().normals; }
    const std::vector<Vector4>& Tangents() const { return Streams().tangents; }
    const std::vector<Color>& Colors() const { return Streams().colors; }
    const std::vector<Vector4>& UVs(int channel) const;
    const std::vector<BoneWeight>& BoneWeights() const { return Streams().boneWeights; }
    const std::vector<Matrix4x4>& BindPoses() const { return Streams().bindPoses; }

    /// The other streams follow a change of count. The bounds are measured again when next asked for.
    void SetVertices(std::span<const Vector3> vertices);
    void SetNormals(std::span<const Vector3> normals);
    void SetTangents(std::span<const Vector4> tangents);
    void SetColors(std::span<const Color> colors);
    void SetColors(std::span<const Color32> colors);
    /// Coordinates given as pairs go to the GPU as pairs, and a shader reads their z and w as 0 and 1.
    void SetUVs(int channel, std::span<const Vector2> uvs);
    void SetUVs(int channel, std::span<const Vector4> uvs);
    void SetBoneWeights(std::span<const BoneWeight> weights);
    void SetBindPoses(std::span<const Matrix4x4> poses);

    int SubMeshCount() const { return static_cast<int>(m_data.subMeshes.size()); }
    void SetSubMeshCount(int count);
    const SubMesh& GetSubMesh(int subMesh) const;
    std::span<const SubMesh> SubMeshes() const { return m_data.subMeshes; }
    /// Those of all sub-meshes. Setting them leaves one sub-mesh.
    const std::vector<int>& Triangles() const { return Streams().indices; }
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
    /// For the drawing code: what `Buffers` has made so far, none if it was never called.
    const gl::MeshBuffers* MadeBuffers() const { return m_buffers.get(); }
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
    const MeshData& Streams() const;
    void GiveUpStreams() const;
    void Changed(unsigned streamBits);

    /// Emptied but for the sub-meshes when a mesh that is not readable has been uploaded.
    mutable MeshData m_data;
    bool m_isReadable = true;
    unsigned m_pairUvChannels = 0;  ///< A bit for each UV channel that was given as pairs.
    mutable bool m_hasGivenUpStreams = false;
    mutable int m_givenUpVertexCount = 0;
    std::uint64_t m_version = 0;
    mutable Bounds m_bounds;
    mutable bool m_areBoundsStale = false;
    mutable unsigned m_staleStreams = ~0u;
    mutable std::unique_ptr<gl::MeshBuffers> m_buffers;
    mutable std::shared_ptr<GraphicsBuffer> m_blendShapeBuffer;
    mutable std::uint64_t m_blendShapeVersion = 0;
};

}  // namespace engine
