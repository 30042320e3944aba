#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/object/ClassBuilder.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The four bones that move a vertex, strongest first.
struct BoneWeight {
    BRASK_RECORD(BoneWeight)

    std::array<float, 4> weights{};
    std::array<int, 4> bones{};
};

/// What a blend shape adds to each vertex at `weight` (100 is the full shape). Normals and tangents may be empty.
struct BlendShapeFrame {
    float weight = 100;
    std::vector<Vector3> deltaVertices;
    std::vector<Vector3> deltaNormals;
    std::vector<Vector3> deltaTangents;
};

struct BlendShape {
    std::string name;
    std::vector<BlendShapeFrame> frames;  ///< By ascending weight; never empty.

    void Validate(size_t vertexCount) const;
};

/// A run of the index list: the triangles that one material draws.
struct SubMesh {
    int firstIndex = 0;
    int indexCount = 0;
};

/// A mesh as a plain value, which any thread may use. Each vertex stream is empty or as long as `vertices`.
/// Triangles are clockwise.
struct MeshData {
    static constexpr int kUvChannels = 4;

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;  ///< The bitangent is cross(normal, tangent) * w.
    std::vector<Color> colors;
    std::array<std::vector<Vector4>, kUvChannels> uvs;
    std::vector<BoneWeight> boneWeights;
    std::vector<int> indices;
    std::vector<SubMesh> subMeshes = {SubMesh{}};  ///< They follow each other without gaps.
    std::vector<Matrix4x4> bindPoses;
    std::vector<BlendShape> blendShapes;

    /// Throws unless all of the above holds and every index names a vertex.
    void Validate() const;
    Bounds MeasureBounds() const;
    void RecalculateNormals();
    /// From the normals and a UV channel, by default the first.
    void RecalculateTangents(int uvChannel = 0);
    /// Adds the other's vertices, sub-meshes and bind poses. A stream that only one of the two has is filled up.
    void Append(const MeshData& other);
    /// Lengthens or cuts every stream that is in use.
    void ResizeStreams(size_t vertexCount);

    /// The payload of an imported mesh. `Decode` validates.
    std::string Encode() const;
    static MeshData Decode(std::string_view payload);
};

}  // namespace engine
