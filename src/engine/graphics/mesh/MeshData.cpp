/*
 * Checks, measures, joins and stores mesh data. ForEachStream is the one list of the optional
 * vertex streams, and Validate, Append, ResizeStreams, Encode and Decode all go through it, so a
 * stream added there is handled by each of them. Validate sets the rules that the other methods
 * rely on when they index without checks: streams that match the vertices, sub-meshes without gaps
 * and indices in range. Decode ends with it, while Append and the Recalculate methods expect data
 * that already passes.
 */
#include "engine/graphics/mesh/MeshData.h"

#include "engine/base/ByteReader.h"
#include "engine/base/ByteWriter.h"
#include "engine/base/Error.h"

#include <algorithm>
#include <span>

namespace engine {
namespace {

/// Calls `visit(name, filler, stream...)` for each stream that goes with the vertices, of one mesh or of several.
/// The filler is what shaders read where the stream is absent.
template <class Visitor, class... Meshes>
void ForEachStream(Visitor visit, Meshes&... meshes) {
    // The order of these calls is also the order of the streams in the payload, so changing it
    // makes payloads encoded before unreadable.
    visit("normals", Vector3::Forward(), meshes.normals...);
    visit("tangents", Vector4(1, 0, 0, 1), meshes.tangents...);
    visit("colours", Color::White(), meshes.colors...);
    for (int channel = 0; channel < MeshData::kUvChannels; ++channel) {
        visit("texture coordinates", Vector4(), meshes.uvs[channel]...);
    }
    // The filler binds a vertex fully to bone 0, as its other weights and its bone indices are 0.
    visit("bone weights", BoneWeight{{1}}, meshes.boneWeights...);
}

template <class Frame>
auto DeltasOf(Frame& frame) {
    // Pointers let one list serve both for writing and for reading. Encode and Decode rely on its
    // order, and BlendShape::Validate on the addresses.
    return std::array{&frame.deltaVertices, &frame.deltaNormals, &frame.deltaTangents};
}

void ValidateSubMeshes(const MeshData& mesh) {
    // The sum is 64 bits wide so that int counts cannot overflow it. For 9 indices, {0, 6} and {6,
    // 3} pass, while {0, 6} and {9, 3} leave a gap and throw.
    std::int64_t next = 0;
    for (const SubMesh& subMesh : mesh.subMeshes) {
        if (subMesh.firstIndex != next || subMesh.indexCount < 0 || subMesh.indexCount % 3 != 0) {
            throw Error("A sub-mesh must be whole triangles, and start where the one before it ends.");
        }
        next += subMesh.indexCount;
    }
    // A mesh without triangles still needs one sub-mesh, of 0 indices, as a new MeshData has.
    if (mesh.subMeshes.empty() || next != std::ssize(mesh.indices)) {
        throw Error("The sub-meshes cover {} of {} indices.", next, mesh.indices.size());
    }
}

/// Unlike `Normalized`, also for the tiny vectors that tiny triangles give.
Vector3 DirectionOr(const Vector3& vector, const Vector3& fallback) {
    const float length = vector.Magnitude();
    // A length of zero, infinity or NaN leads to the fallback, so no NaN gets into a stream.
    return length > 0 && std::isfinite(length) ? vector / length : fallback;
}

template <class Visitor>
void ForEachTriangle(const MeshData& mesh, Visitor visit) {
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        visit(mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]);
    }
}

}  // namespace

void BlendShape::Validate(size_t vertexCount) const {
    if (frames.empty()) {
        throw Error("The blend shape \"{}\" has no frame.", name);
    }
    float weight = 0;
    for (const BlendShapeFrame& frame : frames) {
        const auto fits = [&](const std::vector<Vector3>* deltas) {
            // Only the position deltas are required; the address tells them from the two lists
            // that may be empty.
            return deltas->size() == vertexCount || (deltas->empty() && deltas != &frame.deltaVertices);
        };
        // Written as a negation, the test also refuses a NaN weight. As the weights rise from
        // above 0, UpperFrame finds two different weights to divide between.
        if (!(frame.weight > weight) || !std::ranges::all_of(DeltasOf(frame), fits)) {
            throw Error("The frames of the blend shape \"{}\" need rising positive weights, and {} deltas each.", name,
                        vertexCount);
        }
        weight = frame.weight;
    }
}

void MeshData::Validate() const {
    const auto checkLength = [this](const char* name, const auto&, const auto& stream) {
        if (!stream.empty() && stream.size() != vertices.size()) {
            throw Error("There are {} {} for {} vertices.", stream.size(), name, vertices.size());
        }
    };
    ForEachStream(checkLength, *this);
    ValidateSubMeshes(*this);
    for (const int index : indices) {
        // The cast turns a negative index into a huge one, so one comparison checks both ends.
        if (static_cast<size_t>(index) >= vertices.size()) {
            throw Error("A triangle names vertex {}, and there are {}.", index, vertices.size());
        }
    }
    for (const BlendShape& shape : blendShapes) {
        shape.Validate(vertices.size());
    }
}

Bounds MeshData::MeasureBounds() const {
    // Starting from a vertex rather than from zero keeps the origin out of the box of a mesh that
    // lies elsewhere. Without vertices the box is a point at the origin.
    Vector3 min = vertices.empty() ? Vector3() : vertices.front();
    Vector3 max = min;
    for (const Vector3& vertex : vertices) {
        min = Vector3::Min(min, vertex);
        max = Vector3::Max(max, vertex);
    }
    return Bounds::FromMinMax(min, max);
}

void MeshData::RecalculateNormals() {
    normals.assign(vertices.size(), {});
    ForEachTriangle(*this, [this](int a, int b, int c) {
        // The length of the cross product is twice the triangle's area, so large triangles count
        // for more at a shared vertex. Clockwise corners give the side they are seen from:
        // (0,0,0), (0,0,1), (1,0,0) give (0,1,0).
        const Vector3 areaNormal = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        for (const int corner : {a, b, c}) {
            normals[corner] += areaNormal;
        }
    });
    for (Vector3& normal : normals) {
        // A vertex that no triangle with an area uses gets the up direction.
        normal = DirectionOr(normal, Vector3::Up());
    }
}

void MeshData::RecalculateTangents(int uvChannel) {
    if (uvChannel < 0 || uvChannel >= kUvChannels) {
        throw Error("There is no UV channel {}: a mesh has {}.", uvChannel, kUvChannels);
    }
    const std::vector<Vector4>& uv = uvs[uvChannel];
    // The tangents are built on the normals, so missing ones are made here and stay in the mesh.
    if (normals.empty()) {
        RecalculateNormals();
    }
    std::vector<Vector3> alongU(vertices.size());
    std::vector<Vector3> alongV(vertices.size());
    const auto addTriangle = [&](int a, int b, int c) {
        const Vector3 toB = vertices[b] - vertices[a];
        const Vector3 toC = vertices[c] - vertices[a];
        const Vector4 uvB = uv[b] - uv[a];
        const Vector4 uvC = uv[c] - uv[a];
        // Solving for the directions in which u and v grow would divide by this determinant; its
        // sign is enough, since only directions matter later. With uvB (0, 1) and uvC (1, 0) it is
        // -1, so alongU gains toC and alongV gains toB.
        const float side = Mathf::Sign(uvB.x * uvC.y - uvC.x * uvB.y);
        for (const int corner : {a, b, c}) {
            alongU[corner] += (toB * uvC.y - toC * uvB.y) * side;
            alongV[corner] += (toC * uvB.x - toB * uvC.x) * side;
        }
    };
    if (!uv.empty()) {
        ForEachTriangle(*this, addTriangle);
    }
    tangents.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        // The projection puts the tangent at right angles to the normal. Without texture
        // coordinates the sum is zero, and a perpendicular of the normal takes its place.
        const Vector3 tangent =
            DirectionOr(Vector3::ProjectOnPlane(alongU[i], normals[i]), Vector3::AnyPerpendicular(normals[i]));
        // The sign makes cross(normal, tangent) * w point the way v grows, also where the texture
        // is mirrored.
        tangents[i] = Vector4(tangent, Mathf::Sign(Vector3::Dot(Vector3::Cross(normals[i], tangent), alongV[i])));
    }
}

void MeshData::Append(const MeshData& other) {
    const int firstVertex = static_cast<int>(vertices.size());
    const int firstIndex = static_cast<int>(indices.size());
    const auto appendStream = [&](const char*, const auto& filler, auto& own, const auto& added) {
        if (!own.empty() || !added.empty()) {
            // This lengthens the stream only if it was empty here, and the resize after the
            // insertion only if the other mesh lacks it.
            own.resize(firstVertex, filler);
            own.insert(own.end(), added.begin(), added.end());
            own.resize(firstVertex + other.vertices.size(), filler);
        }
    };
    ForEachStream(appendStream, *this, other);
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    // Bones of the other mesh count from its own first bind pose, so they move up by the poses
    // already here, which must happen before the new poses are added: with 3 poses, bone 2 becomes
    // 5. Filled-in weights are not in this span when the other mesh has none, and stay on bone 0.
    for (BoneWeight& weight : std::span(boneWeights).last(other.boneWeights.size())) {
        for (int& bone : weight.bones) {
            bone = Mathf::ToInt(static_cast<double>(bone) + static_cast<double>(bindPoses.size()));
        }
    }
    bindPoses.insert(bindPoses.end(), other.bindPoses.begin(), other.bindPoses.end());
    for (const int index : other.indices) {
        indices.push_back(firstVertex + index);
    }
    for (const SubMesh& subMesh : other.subMeshes) {
        subMeshes.push_back({firstIndex + subMesh.firstIndex, subMesh.indexCount});
    }
    // The streams have their length by now, but the blend shapes of this mesh do not cover the new
    // vertices yet; this lengthens their deltas.
    ResizeStreams(vertices.size());
}

void MeshData::ResizeStreams(size_t vertexCount) {
    const auto resize = [vertexCount](const char*, const auto& filler, auto& stream) {
        // An empty stream stays empty, as that means it is absent. Indices are not touched, so
        // after a cut some may name vertices that are gone.
        stream.resize(stream.empty() ? 0 : vertexCount, filler);
    };
    ForEachStream(resize, *this);
    vertices.resize(vertexCount);
    for (BlendShape& shape : blendShapes) {
        for (BlendShapeFrame& frame : shape.frames) {
            frame.deltaVertices.resize(vertexCount);
            resize("", Vector3(), frame.deltaNormals);
            resize("", Vector3(), frame.deltaTangents);
        }
    }
}

// Decode reads back in exactly this order, so a change here needs the same change there.
std::string MeshData::Encode() const {
    ByteWriter writer;
    writer.WriteArray(vertices);
    ForEachStream([&](const char*, const auto&, const auto& stream) { writer.WriteArray(stream); }, *this);
    writer.WriteArray(indices);
    writer.WriteArray(subMeshes);
    writer.WriteArray(bindPoses);
    writer.WriteVarUInt(blendShapes.size());
    for (const BlendShape& shape : blendShapes) {
        writer.WriteString(shape.name);
        writer.WriteVarUInt(shape.frames.size());
        for (const BlendShapeFrame& frame : shape.frames) {
            writer.Write(frame.weight);
            for (const std::vector<Vector3>* deltas : DeltasOf(frame)) {
                writer.WriteArray(*deltas);
            }
        }
    }
    return writer.Take();
}

MeshData MeshData::Decode(std::string_view payload) {
    ByteReader reader(payload);
    const auto read = [&reader]<class T>(std::vector<T>& values) { values = reader.ReadArray<T>(); };
    MeshData mesh;
    read(mesh.vertices);
    ForEachStream([&](const char*, const auto&, auto& stream) { read(stream); }, mesh);
    read(mesh.indices);
    read(mesh.subMeshes);
    read(mesh.bindPoses);
    mesh.blendShapes.resize(reader.ReadCount());
    for (BlendShape& shape : mesh.blendShapes) {
        shape.name = reader.ReadString();
        shape.frames.resize(reader.ReadCount(sizeof(float)));
        for (BlendShapeFrame& frame : shape.frames) {
            frame.weight = reader.Read<float>();
            for (std::vector<Vector3>* deltas : DeltasOf(frame)) {
                read(*deltas);
            }
        }
    }
    // Streams can each be read without error and still not fit together, so the mesh is checked as
    // a whole before a caller gets it.
    mesh.Validate();
    return mesh;
}

namespace {

// The slot is a template argument so that each slot has a plain function of its own to register as
// a property below.
template <int K>
int BoneIndexOf(BoneWeight& weight) {
    return weight.bones[K];
}

template <int K>
void SetBoneIndex(BoneWeight& weight, int bone) {
    weight.bones[K] = bone;
}

template <int K>
float WeightOf(BoneWeight& weight) {
    return weight.weights[K];
}

template <int K>
void SetWeight(BoneWeight& weight, float value) {
    weight.weights[K] = value;
}

}  // namespace

void BoneWeight::Describe(ClassBuilder<BoneWeight>& type) {
    type.Constructor<>()
        .ExtensionProperty("boneIndex0", &BoneIndexOf<0>, &SetBoneIndex<0>, Scripted)
        .ExtensionProperty("boneIndex1", &BoneIndexOf<1>, &SetBoneIndex<1>, Scripted)
        .ExtensionProperty("boneIndex2", &BoneIndexOf<2>, &SetBoneIndex<2>, Scripted)
        .ExtensionProperty("boneIndex3", &BoneIndexOf<3>, &SetBoneIndex<3>, Scripted)
        .ExtensionProperty("weight0", &WeightOf<0>, &SetWeight<0>, Scripted)
        .ExtensionProperty("weight1", &WeightOf<1>, &SetWeight<1>, Scripted)
        .ExtensionProperty("weight2", &WeightOf<2>, &SetWeight<2>, Scripted)
        .ExtensionProperty("weight3", &WeightOf<3>, &SetWeight<3>, Scripted);
}

}  // namespace engine
