/*
 * Holds a mesh's vertex streams, triangles and blend shapes on the CPU and uploads them to the GPU
 * on demand. Setters check their input, write into m_data and call Changed, which raises the
 * version and marks the streams that Buffers will upload when next asked. A mesh that is not
 * readable may drop its CPU streams after that upload; from then on Streams throws, until Clear or
 * SetData brings new contents. Methods that need the CPU data therefore go through Streams first.
 * Bounds and the blend shape buffer are likewise worked out when asked for.
 */
#include "engine/graphics/Mesh.h"

#include "engine/base/Error.h"
#include "engine/graphics/GraphicsBuffer.h"
#include "engine/graphics/internal/MeshBuffers.h"
#include "engine/graphics/mesh/Deformation.h"
#include "engine/object/ClassBuilder.h"

#include <algorithm>

namespace engine {
namespace {

using gl::MeshBuffers;

// Bounds what SetSubMeshCount will allocate for a count coming from a script.
constexpr int kMostSubMeshes = 65536;

// Pairs get zeros for z and w, as UV channels are kept as Vector4. Other sources rely on their own
// conversion to T, as Color32 to Color.
template <class T, class Source>
T Widened(const Source& value) {
    if constexpr (std::is_same_v<Source, Vector2>) {
        return {value.x, value.y, 0, 0};
    } else {
        return value;
    }
}

/// Unlike `assign`, also when `values` lies in `list`.
template <class T, class Source>
void Assign(std::vector<T>& list, std::span<const Source> values) {
    // Grows first and shrinks last. If the values lie in the list they cannot outnumber it, so
    // nothing is reallocated or cut off before it is read, and copying forwards never overwrites a
    // value still to come.
    list.resize(std::max(list.size(), values.size()));
    std::ranges::transform(values, list.begin(), Widened<T, Source>);
    list.resize(values.size());
}

void CheckUvChannel(int channel) {
    if (channel < 0 || channel >= MeshData::kUvChannels) {
        throw Error("A mesh has UV channels 0 to {}, and no channel {}.", MeshData::kUvChannels - 1, channel);
    }
}

// Scripts get and give copies, as a live view would go round the checks.
template <class T, const std::vector<T>& (Mesh::*kGet)() const, void (Mesh::*kSet)(std::span<const T>)>
void DescribeList(ClassBuilder<Mesh>& type, const char* name) {
    type.ExtensionProperty(
        name, +[](Mesh& self) -> std::vector<T> { return (self.*kGet)(); },
        +[](Mesh& self, const std::vector<T>& values) { (self.*kSet)(values); }, Scripted);
}

// Scripts see pairs: reading drops z and w, and writing goes through the Vector2 overload, which
// marks the channel as pairs. Reading a channel of four components and writing it back thus loses
// the last two.
template <int kChannel>
void DescribeUvs(ClassBuilder<Mesh>& type, const char* name) {
    const auto get = +[](Mesh& self) {
        std::vector<Vector2> uvs;
        for (const Vector4& uv : self.UVs(kChannel)) {
            uvs.emplace_back(uv.x, uv.y);
        }
        return uvs;
    };
    type.ExtensionProperty(
        name, get, +[](Mesh& self, const std::vector<Vector2>& uvs) { self.SetUVs(kChannel, uvs); }, Scripted);
}

}  // namespace

Mesh::Mesh() = default;

// Defined here, where MeshBuffers is a complete type, as deleting the owned buffers requires.
Mesh::~Mesh() = default;

// Validates before anything is replaced. Does not ask Streams, since new data is a way out for a
// mesh that gave up its own.
void Mesh::SetData(MeshData data) {
    data.Validate();
    m_data = std::move(data);
    m_hasGivenUpStreams = false;
    m_pairUvChannels = 0;
    Changed(MeshBuffers::kAllStreams);
}

// Works on a mesh without CPU streams too, and so does not call Streams. One empty sub-mesh
// remains, as the count is never allowed below 1.
void Mesh::Clear() {
    m_hasGivenUpStreams = false;
    m_pairUvChannels = 0;
    m_data.blendShapes.clear();
    m_data.bindPoses.clear();
    m_data.ResizeStreams(0);
    m_data.indices.clear();
    m_data.subMeshes.assign(1, {});
    Changed(MeshBuffers::kAllStreams);
}

const std::vector<Vector4>& Mesh::UVs(int channel) const {
    // Comes before the channel is used, so a mesh that gave up its streams throws instead of
    // showing an empty list.
    Streams();
    CheckUvChannel(channel);
    return m_data.uvs[channel];
}

// With a new count, the other streams are resized to match and all are uploaded again. Triangles
// that point past the new end make it throw before anything changes: with index 3 in use, 3
// vertices are refused and 4 are accepted. To replace a mesh by a smaller one, clear it, then set
// vertices before triangles.
void Mesh::SetVertices(std::span<const Vector3> vertices) {
    Streams();
    const bool isResized = vertices.size() != m_data.vertices.size();
    const auto isCutOff = [&](int index) { return index >= std::ssize(vertices); };
    if (isResized && std::ranges::any_of(m_data.indices, isCutOff)) {
        throw Error("The triangles of \"{}\" need more than {} vertices. Clear the mesh first.", Name(),
                    vertices.size());
    }
    Assign(m_data.vertices, vertices);
    if (isResized) {
        m_data.ResizeStreams(vertices.size());
    }
    Changed(isResized ? MeshBuffers::kAllStreams : MeshBuffers::Bit(MeshBuffers::Vertices));
}

// An empty list removes the stream; otherwise there must be one value per vertex. This is why
// vertices have to be set before the other streams.
template <class T, class Source>
void Mesh::SetStream(std::vector<T>& stream, std::span<const Source> values, unsigned streamBit) {
    Streams();
    if (!values.empty() && values.size() != m_data.vertices.size()) {
        throw Error("\"{}\" has {} vertices, and was given values for {}.", Name(), VertexCount(), values.size());
    }
    Assign(stream, values);
    Changed(streamBit);
}

void Mesh::SetNormals(std::span<const Vector3> normals) {
    SetStream(m_data.normals, normals, MeshBuffers::Bit(MeshBuffers::Normals));
}

void Mesh::SetTangents(std::span<const Vector4> tangents) {
    SetStream(m_data.tangents, tangents, MeshBuffers::Bit(MeshBuffers::Tangents));
}

void Mesh::SetColors(std::span<const Color> colors) {
    SetStream(m_data.colors, colors, MeshBuffers::Bit(MeshBuffers::Colors));
}

void Mesh::SetColors(std::span<const Color32> colors) {
    SetStream(m_data.colors, colors, MeshBuffers::Bit(MeshBuffers::Colors));
}

void Mesh::SetUVs(int channel, std::span<const Vector2> uvs) {
    Streams();
    CheckUvChannel(channel);
    SetStream(m_data.uvs[channel], uvs, MeshBuffers::Bit(MeshBuffers::FirstUv + channel));
    // Set after SetStream, so that a refused list leaves the mark as it was. Buffers passes these
    // marks to the upload, which happens later.
    m_pairUvChannels |= 1u << channel;
}

// Clears the channel's pair mark, so that z and w count from now on.
void Mesh::SetUVs(int channel, std::span<const Vector4> uvs) {
    Streams();
    CheckUvChannel(channel);
    SetStream(m_data.uvs[channel], uvs, MeshBuffers::Bit(MeshBuffers::FirstUv + channel));
    m_pairUvChannels &= ~(1u << channel);
}

void Mesh::SetBoneWeights(std::span<const BoneWeight> weights) {
    SetStream(m_data.boneWeights, weights, MeshBuffers::Bit(MeshBuffers::Skin));
}

// Bind poses are in none of the GPU streams, so the version goes up without anything being marked
// for upload.
void Mesh::SetBindPoses(std::span<const Matrix4x4> poses) {
    Streams();
    Assign(m_data.bindPoses, poses);
    ++m_version;
}

void Mesh::SetSubMeshCount(int count) {
    Streams();
    if (count < 1 || count > kMostSubMeshes) {
        throw Error("A mesh has from 1 to {} sub-meshes, not {}.", kMostSubMeshes, count);
    }
    // New sub-meshes are empty and start at the end of the indices. With ranges {0, 6} and {6, 3},
    // a count of 3 adds {9, 0}.
    m_data.subMeshes.resize(count, {static_cast<int>(m_data.indices.size()), 0});
    // Cuts off the indices of removed sub-meshes. From ranges {0, 6} and {6, 3}, a count of 1
    // leaves 6 indices; when growing, the size does not change.
    m_data.indices.resize(m_data.subMeshes.back().firstIndex + m_data.subMeshes.back().indexCount);
    Changed(MeshBuffers::Bit(MeshBuffers::Indices));
}

// Does not need the streams: the ranges are kept even when those are given up.
const SubMesh& Mesh::GetSubMesh(int subMesh) const {
    if (subMesh < 0 || subMesh >= SubMeshCount()) {
        throw Error("\"{}\" has {} sub-mesh(es), and no number {}.", Name(), SubMeshCount(), subMesh);
    }
    return m_data.subMeshes[subMesh];
}

// Replaces all triangles and folds the mesh back into one sub-mesh.
void Mesh::SetTriangles(std::span<const int> indices) {
    Streams();
    CheckIndices(indices);
    Assign(m_data.indices, indices);
    m_data.subMeshes.assign(1, {0, static_cast<int>(indices.size())});
    Changed(MeshBuffers::Bit(MeshBuffers::Indices));
}

std::span<const int> Mesh::GetTriangles(int subMesh) const {
    // The sub-mesh ranges outlive given-up indices, so without this check the span below would
    // reach into an empty list.
    Streams();
    const SubMesh& range = GetSubMesh(subMesh);
    return std::span(m_data.indices).subspan(range.firstIndex, range.indexCount);
}

// Replaces the indices of one sub-mesh and moves the later ones along. Both checks come before any
// change, so bad input leaves the mesh as it was.
void Mesh::SetTriangles(std::span<const int> indices, int subMesh) {
    Streams();
    CheckIndices(indices);
    const SubMesh old = GetSubMesh(subMesh);
    // Through a second list, as `indices` may be this mesh's own.
    static std::vector<int> s_joined;
    s_joined.assign(m_data.indices.begin(), m_data.indices.begin() + old.firstIndex);
    s_joined.insert(s_joined.end(), indices.begin(), indices.end());
    s_joined.insert(s_joined.end(), m_data.indices.begin() + old.firstIndex + old.indexCount, m_data.indices.end());
    // Copied and not moved, so that the static list keeps its memory for the next call.
    m_data.indices = s_joined;

    // May be negative. With sub-meshes of 6, 3 and 3 indices, giving the middle one 9 makes the
    // growth 6, and the last then starts at 15 instead of 9.
    const int growth = static_cast<int>(indices.size()) - old.indexCount;
    m_data.subMeshes[subMesh].indexCount += growth;
    for (SubMesh& later : std::span(m_data.subMeshes).subspan(subMesh + 1)) {
        later.firstIndex += growth;
    }
    Changed(MeshBuffers::Bit(MeshBuffers::Indices));
}

void Mesh::CheckIndices(std::span<const int> indices) const {
    unsigned highest = 0;
    for (const int index : indices) {
        // As unsigned, a negative index becomes huge, -1 turning into 4294967295, so the one
        // comparison with the vertex count refuses both ends.
        highest = std::max(highest, static_cast<unsigned>(index));
    }
    if (indices.size() % 3 != 0 || (!indices.empty() && highest >= m_data.vertices.size())) {
        throw Error("The triangles of \"{}\" must be threes of indices from 0 to {}.", Name(), VertexCount() - 1);
    }
}

// Measures at most once after the vertices change. The flag is cleared in the same step that tests
// it.
const Bounds& Mesh::GetBounds() const {
    if (std::exchange(m_areBoundsStale, false)) {
        m_bounds = m_data.MeasureBounds();
    }
    return m_bounds;
}

// Bounds set by hand hold until the vertex stream next changes, which makes them stale again.
void Mesh::SetBounds(const Bounds& bounds) {
    m_bounds = bounds;
    m_areBoundsStale = false;
    ++m_version;
}

// Measures at once, also when the present bounds were set by hand and are not stale.
void Mesh::RecalculateBounds() {
    Streams();
    SetBounds(m_data.MeasureBounds());
}

void Mesh::RecalculateNormals() {
    Streams();
    m_data.RecalculateNormals();
    Changed(MeshBuffers::Bit(MeshBuffers::Normals));
}

void Mesh::RecalculateTangents() {
    Streams();
    m_data.RecalculateTangents();
    Changed(MeshBuffers::Bit(MeshBuffers::Normals) | MeshBuffers::Bit(MeshBuffers::Tangents));
}

const BlendShape& Mesh::GetBlendShape(int index) const {
    if (index < 0 || index >= BlendShapeCount()) {
        throw Error("\"{}\" has {} blend shape(s), and no number {}.", Name(), BlendShapeCount(), index);
    }
    return m_data.blendShapes[index];
}

// The first shape of that name, or -1 without one.
int Mesh::GetBlendShapeIndex(std::string_view name) const {
    const auto found = std::ranges::find(m_data.blendShapes, name, &BlendShape::name);
    return found == m_data.blendShapes.end() ? -1 : static_cast<int>(found - m_data.blendShapes.begin());
}

void Mesh::AddBlendShapeFrame(std::string_view name, BlendShapeFrame frame) {
    Streams();
    const int index = GetBlendShapeIndex(name);
    // Works on a copy, which is stored after it has passed validation. A bad frame thus leaves an
    // existing shape intact and adds no empty one.
    BlendShape shape = index < 0 ? BlendShape{std::string(name)} : m_data.blendShapes[index];
    shape.frames.push_back(std::move(frame));
    shape.Validate(m_data.vertices.size());
    (index < 0 ? m_data.blendShapes.emplace_back() : m_data.blendShapes[index]) = std::move(shape);
    // Frames are not part of the uploaded streams; the new version is what makes BlendShapeBuffer
    // rebuild.
    ++m_version;
}

// Const, though it may upload and even drop the CPU data. New buffers hold nothing yet, so all
// streams count as stale; afterwards just the marked ones are sent.
MeshBuffers& Mesh::Buffers() const {
    if (!m_buffers) {
        m_buffers = std::make_unique<MeshBuffers>();
        m_staleStreams = MeshBuffers::kAllStreams;
    }
    if (m_staleStreams != 0) {
        m_buffers->Upload(m_data, std::exchange(m_staleStreams, 0), m_pairUvChannels);
        // Reached only after an upload, so the GPU has the current data before the CPU copy goes.
        if (!m_isReadable) {
            GiveUpStreams();
        }
    }
    return *m_buffers;
}

// Takes effect at the next upload. A mesh whose buffers are up to date keeps its CPU streams until
// something changes and Buffers is called again.
void Mesh::SetReadable(bool readable) {
    m_isReadable = readable;
}

const MeshData& Mesh::Streams() const {
    if (m_hasGivenUpStreams) {
        throw Error("\"{}\" is not readable, and its streams are on the GPU alone. Clear it or give it new data first.",
                    Name());
    }
    return m_data;
}

// Drops the CPU data except the sub-mesh ranges. Meshes with blend shapes or bone weights keep
// everything, and an empty mesh has nothing to give up.
void Mesh::GiveUpStreams() const {
    if (m_data.vertices.empty() || !m_data.blendShapes.empty() || !m_data.boneWeights.empty()) {
        return;
    }
    // The bounds are measured from the vertices, so any stale ones must be brought up to date
    // while those exist. The vertex count is noted for the same reason.
    GetBounds();
    m_givenUpVertexCount = static_cast<int>(m_data.vertices.size());
    MeshData kept;
    kept.subMeshes = std::move(m_data.subMeshes);
    m_data = std::move(kept);
    m_hasGivenUpStreams = true;
}

// Null without blend shapes or vertices. Rebuilt when the version has moved on for whatever
// reason, as a new buffer, so that whoever shares the old one keeps its contents.
const std::shared_ptr<GraphicsBuffer>& Mesh::BlendShapeBuffer() const {
    if (m_data.blendShapes.empty() || m_data.vertices.empty()) {
        m_blendShapeBuffer.reset();
    } else if (!m_blendShapeBuffer || m_blendShapeVersion != m_version) {
        const std::vector<Vector4> deltas = BlendFrameDeltas(m_data);
        m_blendShapeBuffer = std::make_shared<GraphicsBuffer>(static_cast<int>(deltas.size()), sizeof(Vector4));
        m_blendShapeBuffer->SetData(deltas);
        m_blendShapeVersion = m_version;
    }
    return m_blendShapeBuffer;
}

// Marks add up until the next upload. Bounds depend on positions alone, so other streams leave
// them as they are, and bounds that were already stale stay so.
void Mesh::Changed(unsigned streamBits) {
    ++m_version;
    m_staleStreams |= streamBits;
    m_areBoundsStale = m_areBoundsStale || (streamBits & MeshBuffers::Bit(MeshBuffers::Vertices)) != 0;
}

void Mesh::OnCopied(const Object& source) {
    const Mesh& original = static_cast<const Mesh&>(source);
    // Throws if the original has given up its streams. The pair marks and bounds must follow,
    // since SetData resets the marks and makes the bounds stale.
    SetData(original.Streams());
    m_isReadable = original.m_isReadable;
    m_pairUvChannels = original.m_pairUvChannels;
    SetBounds(original.GetBounds());
}

void Mesh::OnDestroy() {
    m_buffers.reset();
    if (m_blendShapeBuffer) {
        // Renderers may still hold it.
        m_blendShapeBuffer->Release();
        m_blendShapeBuffer.reset();
    }
}

void Mesh::Describe(ClassBuilder<Mesh>& type) {
    BRASK_ENUM(PrimitiveType, Sphere, Capsule, Cylinder, Cube, Plane, Quad);
    // SetTriangles is overloaded, and the lambda picks the version for one sub-mesh; the one for
    // the whole mesh is the "triangles" property below.
    const auto setTriangles =
        +[](Mesh& self, const std::vector<int>& indices, int subMesh) { self.SetTriangles(indices, subMesh); };
    const auto combine = +[](Mesh& self, const std::vector<CombineInstance>& inputs, bool merge, bool useMatrices) {
        self.CombineMeshes(inputs, merge, useMatrices);
    };
    type.Constructor<>()
        .Property("vertexCount", &Mesh::VertexCount, Scripted)
        .Property("subMeshCount", &Mesh::SubMeshCount, &Mesh::SetSubMeshCount, Scripted)
        .Property("bounds", &Mesh::GetBounds, &Mesh::SetBounds, Scripted)
        .Property("blendShapeCount", &Mesh::BlendShapeCount, Scripted)
        .Method("Clear", &Mesh::Clear, Scripted)
        .Method("RecalculateBounds", &Mesh::RecalculateBounds, Scripted)
        .Method("RecalculateNormals", &Mesh::RecalculateNormals, Scripted)
        .Method("RecalculateTangents", &Mesh::RecalculateTangents, Scripted)
        .Method("GetBlendShapeIndex", &Mesh::GetBlendShapeIndex, Scripted)
        .Extension(
            "GetBlendShapeName", +[](Mesh& self, int index) { return self.GetBlendShape(index).name; }, Scripted)
        .Extension("SetTriangles", setTriangles, Scripted)
        .Extension("CombineMeshes", combine, Scripted)
        .Defaults({true, true});
    // The element type given to DescribeList also picks the overload: Color and not Color32 for
    // the colours, and the setter of all indices for the triangles.
    DescribeList<Vector3, &Mesh::Vertices, &Mesh::SetVertices>(type, "vertices");
    DescribeList<Vector3, &Mesh::Normals, &Mesh::SetNormals>(type, "normals");
    DescribeList<Vector4, &Mesh::Tangents, &Mesh::SetTangents>(type, "tangents");
    DescribeList<Color, &Mesh::Colors, &Mesh::SetColors>(type, "colors");
    DescribeList<int, &Mesh::Triangles, &Mesh::SetTriangles>(type, "triangles");
    DescribeUvs<0>(type, "uv");
    DescribeUvs<1>(type, "uv2");
}

}  // namespace engine
