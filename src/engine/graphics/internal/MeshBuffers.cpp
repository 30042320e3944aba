#include "engine/graphics/internal/MeshBuffers.h"

#include "engine/graphics/internal/GlState.h"

#include <cstddef>

namespace engine::gl {
namespace {

constexpr GLuint kWeightsLocation = MeshBuffers::Skin;
constexpr GLuint kBonesLocation = MeshBuffers::Skin + 1;

}  // namespace

void MeshBuffers::SetAbsentStreamValues() {
    glVertexAttrib4f(Normals, 0, 0, 1, 0);
    glVertexAttrib4f(Tangents, 1, 0, 0, 1);
    glVertexAttrib4f(Colors, 1, 1, 1, 1);
    for (int channel = 0; channel < MeshData::kUvChannels; ++channel) {
        glVertexAttrib4f(FirstUv + channel, 0, 0, 0, 0);
    }
    glVertexAttrib4f(kWeightsLocation, 1, 0, 0, 0);
    glVertexAttribI4i(kBonesLocation, 0, 0, 0, 0);
}

/// False, and the buffer is given up, when there is nothing to put in it.
template <class T>
bool MeshBuffers::Fill(int stream, GLenum target, const std::vector<T>& values) {
    OwnedBuffer& buffer = m_buffers[stream];
    if (values.empty()) {
        buffer.Reset();
        return false;
    }
    const GLenum usage = buffer ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    if (!buffer) {
        buffer = OwnedBuffer::Make();
    }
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
    glVertexAttribPointer(stream, sizeof(T) / sizeof(float), GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(stream);
}

void MeshBuffers::UploadSkin(const std::vector<BoneWeight>& weights) {
    if (!Fill(Skin, GL_ARRAY_BUFFER, weights)) {
        glDisableVertexAttribArray(kWeightsLocation);
        glDisableVertexAttribArray(kBonesLocation);
        return;
    }
    glVertexAttribPointer(kWeightsLocation, 4, GL_FLOAT, GL_FALSE, sizeof(BoneWeight), nullptr);
    glVertexAttribIPointer(kBonesLocation, 4, GL_INT, sizeof(BoneWeight),
                           reinterpret_cast<const void*>(offsetof(BoneWeight, bones)));
    glEnableVertexAttribArray(kWeightsLocation);
    glEnableVertexAttribArray(kBonesLocation);
}

void MeshBuffers::Upload(const MeshData& data, unsigned streamBits) {
    BindVertexArray(m_vertexArray.Name());
    const auto uploadIfStale = [&](int stream, const auto& values) {
        if (streamBits & Bit(stream)) {
            UploadFloats(stream, values);
        }
    };
    uploadIfStale(Vertices, data.vertices);
    uploadIfStale(Normals, data.normals);
    uploadIfStale(Tangents, data.tangents);
    uploadIfStale(Colors, data.colors);
    for (int channel = 0; channel < MeshData::kUvChannels; ++channel) {
        uploadIfStale(FirstUv + channel, data.uvs[channel]);
    }
    if (streamBits & Bit(Skin)) {
        UploadSkin(data.boneWeights);
    }
    if (streamBits & Bit(Indices)) {
        Fill(Indices, GL_ELEMENT_ARRAY_BUFFER, data.indices);
    }
}

}  // namespace engine::gl
