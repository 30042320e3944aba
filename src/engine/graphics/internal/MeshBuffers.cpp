/*
 * Turns a mesh's arrays into GL buffers and records in one vertex array how shaders read them.
 * Upload binds the vertex array, then sends each stale stream through Fill, which writes the
 * buffer and leaves it bound for the attribute pointer call that follows. An empty stream loses
 * its buffer and its attribute is switched off, so shaders then read the context's constant
 * attribute value instead. PrepareAbsentStreams sets those constants, guarded by one flag that the
 * meshes share.
 */
#include "engine/graphics/internal/MeshBuffers.h"

#include "engine/graphics/internal/GlState.h"
#include "engine/math/Vector2.h"

#include <algorithm>
#include <cstddef>

namespace engine::gl {
namespace {

constexpr GLuint kWeightsLocation = MeshBuffers::Skin;
constexpr GLuint kBonesLocation = MeshBuffers::Skin + 1;
/// The packing buffer is kept between uploads, but not with the room that a very large mesh took.
constexpr size_t kKeptPackingBytes = 1 << 20;

bool IsWholeStep(float channel) {
    return static_cast<float>(Color32::ToByte(channel)) / 255.0f == channel;
}

bool IsInBytes(const Color& color) {
    return IsWholeStep(color.r) && IsWholeStep(color.g) && IsWholeStep(color.b) && IsWholeStep(color.a);
}

/// Whether this context's shaders read the values below where a stream is missing, rather than GL's own.
bool s_areAbsentValuesSet = false;

void SetAbsentStreamValues() {
    glVertexAttrib4f(MeshBuffers::Normals, 0, 0, 1, 0);
    glVertexAttrib4f(MeshBuffers::Tangents, 1, 0, 0, 1);
    glVertexAttrib4f(MeshBuffers::Colors, 1, 1, 1, 1);
    for (int channel = 0; channel < MeshData::kUvChannels; ++channel) {
        glVertexAttrib4f(MeshBuffers::FirstUv + channel, 0, 0, 0, 0);
    }
    // A vertex without skin data hangs wholly on bone 0. The bones take the integer call because
    // their attribute is fed as integers.
    glVertexAttrib4f(kWeightsLocation, 1, 0, 0, 0);
    glVertexAttribI4i(kBonesLocation, 0, 0, 0, 0);
}

template <class T>
std::vector<T>& PackingBuffer() {
    // There is one vector for each T, so a second call with the same T empties what the first
    // caller put in.
    static std::vector<T> s_packed;
    if (s_packed.capacity() * sizeof(T) > kKeptPackingBytes) {
        s_packed = {};
    }
    s_packed.clear();
    return s_packed;
}

}  // namespace

GpuObjectCounts MeshBuffers::ObjectCounts() const {
    GpuObjectCounts counts;
    counts.vertexArrays = m_vertexArray.Name() != 0 ? 1 : 0;
    counts.buffers = static_cast<int>(
        std::ranges::count_if(m_buffers, [](const OwnedBuffer& buffer) { return buffer.Name() != 0; }));
    return counts;
}

void MeshBuffers::ForgetAbsentStreamValues() {
    s_areAbsentValuesSet = false;
}

void MeshBuffers::PrepareAbsentStreams(unsigned inputs) const {
    // With inputs 0b1001 and buffers at locations 0 and 1, 0b1000 is left over and the constants
    // are needed. They belong to the context, not to a vertex array, so setting them once serves
    // other meshes too.
    if (!s_areAbsentValuesSet && (inputs & ~FedLocations()) != 0) {
        SetAbsentStreamValues();
        s_areAbsentValuesSet = true;
    }
}

unsigned MeshBuffers::FedLocations() const {
    unsigned fed = 0;
    // Stops before Indices, whose bit is the same as that of the bones' location.
    for (int stream = Vertices; stream <= Skin; ++stream) {
        fed |= m_buffers[stream] ? Bit(stream) : 0;
    }
    // The skin's buffer holds the bones beside the weights.
    return fed | (m_buffers[Skin] ? Bit(kBonesLocation) : 0);
}

template <class T>
bool MeshBuffers::Fill(int stream, GLenum target, const std::vector<T>& values) {
    return Fill(stream, target, std::span<const T>(values));
}

/// False, and the buffer is given up, when there is nothing to put in it.
template <class T>
bool MeshBuffers::Fill(int stream, GLenum target, std::span<const T> values) {
    OwnedBuffer& buffer = m_buffers[stream];
    if (values.empty()) {
        buffer.Reset();
        return false;
    }
    // The first upload is hinted as static. A stream that is written again while it has a buffer
    // is taken to change often.
    const GLenum usage = buffer ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    if (!buffer) {
        buffer = OwnedBuffer::Make();
    }
    // The buffer stays bound afterwards: glVertexAttribPointer takes its source from
    // GL_ARRAY_BUFFER, and the element array binding is itself part of the bound vertex array.
    glBindBuffer(target, buffer.Name());
    glBufferData(target, static_cast<GLsizeiptr>(values.size() * sizeof(T)), values.data(), usage);
    return true;
}

template <class T>
void MeshBuffers::UploadFloats(int stream, const std::vector<T>& values) {
    if (!Fill(stream, GL_ARRAY_BUFFER, values)) {
        glDisableVertexAttribArray(stream);
        return;
    }
    // T must consist of one to four floats, since its size gives the component count: 12 bytes
    // make 3.
    glVertexAttribPointer(stream, sizeof(T) / sizeof(float), GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(stream);
}

void MeshBuffers::UploadColors(const std::vector<Color>& colors) {
    // An empty list passes this test too, and Fill gives its buffer up below.
    if (!std::ranges::all_of(colors, IsInBytes)) {
        UploadFloats(Colors, colors);
        return;
    }
    std::vector<Color32>& packed = PackingBuffer<Color32>();
    packed.assign(colors.begin(), colors.end());
    if (!Fill(Colors, GL_ARRAY_BUFFER, std::span<const Color32>(packed))) {
        glDisableVertexAttribArray(Colors);
        return;
    }
    glVertexAttribPointer(Colors, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, nullptr);
    glEnableVertexAttribArray(Colors);
}

// Drops z and w without looking at them, so the caller must know that they carry nothing.
void MeshBuffers::UploadPairs(int stream, const std::vector<Vector4>& uvs) {
    std::vector<Vector2>& packed = PackingBuffer<Vector2>();
    packed.reserve(uvs.size());
    for (const Vector4& uv : uvs) {
        packed.emplace_back(uv.x, uv.y);
    }
    if (!Fill(stream, GL_ARRAY_BUFFER, std::span<const Vector2>(packed))) {
        glDisableVertexAttribArray(stream);
        return;
    }
    glVertexAttribPointer(stream, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(stream);
}

void MeshBuffers::UploadSkin(const std::vector<BoneWeight>& weights) {
    if (!Fill(Skin, GL_ARRAY_BUFFER, weights)) {
        glDisableVertexAttribArray(kWeightsLocation);
        glDisableVertexAttribArray(kBonesLocation);
        return;
    }
    glVertexAttribPointer(kWeightsLocation, 4, GL_FLOAT, GL_FALSE, sizeof(BoneWeight), nullptr);
    // The integer variant hands the indices over unchanged, where the plain call would turn them
    // into floats.
    glVertexAttribIPointer(kBonesLocation, 4, GL_INT, sizeof(BoneWeight),
                           reinterpret_cast<const void*>(offsetof(BoneWeight, bones)));
    glEnableVertexAttribArray(kWeightsLocation);
    glEnableVertexAttribArray(kBonesLocation);
}

void MeshBuffers::Upload(const MeshData& data, unsigned streamBits, unsigned pairChannels) {
    // Comes first, because the attribute pointers, the enabled arrays and the index binding go
    // into whichever vertex array is bound.
    BindVertexArray(m_vertexArray.Name());
    const auto uploadIfStale = [&](int stream, const auto& values) {
        if (streamBits & Bit(stream)) {
            UploadFloats(stream, values);
        }
    };
    uploadIfStale(Vertices, data.vertices);
    uploadIfStale(Normals, data.normals);
    uploadIfStale(Tangents, data.tangents);
    if (streamBits & Bit(Colors)) {
        UploadColors(data.colors);
    }
    for (int channel = 0; channel < MeshData::kUvChannels; ++channel) {
        if ((streamBits & Bit(FirstUv + channel)) == 0) {
            continue;
        }
        // This mask counts channels, not streams: channel 1 is bit 1 here but bit 5 in streamBits.
        if (pairChannels & 1u << channel) {
            UploadPairs(FirstUv + channel, data.uvs[channel]);
        } else {
            UploadFloats(FirstUv + channel, data.uvs[channel]);
        }
    }
    if (streamBits & Bit(Skin)) {
        UploadSkin(data.boneWeights);
    }
    if (streamBits & Bit(Indices)) {
        Fill(Indices, GL_ELEMENT_ARRAY_BUFFER, data.indices);
    }
}

}  // namespace engine::gl
