#pragma once

#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/internal/Gl.h"
#include "engine/graphics/mesh/MeshData.h"

#include <array>
#include <span>

namespace engine::gl {

/// A mesh on the GPU: a buffer for each stream, so that one can be rewritten alone. The vertex streams' numbers are
/// their attribute locations (shaders/engine/Attributes.glsl). A stream goes up in the smallest form that holds it
/// exactly: colours that are all whole steps of 1/255 as bytes, texture coordinates that were given as pairs as pairs.
class MeshBuffers {
public:
    enum Stream { Vertices, Normals, Tangents, Colors, FirstUv, Skin = FirstUv + MeshData::kUvChannels, Indices };

    static constexpr unsigned Bit(int stream) { return 1u << stream; }
    static constexpr unsigned kAllStreams = ~0u;

    /// A new context holds GL's own values for the streams that a mesh lacks, until a draw first reads one.
    static void ForgetAbsentStreamValues();
    /// Before a draw by a program that reads the attribute locations in `inputs`: sets what shaders read for the
    /// streams that a mesh lacks, once a context, when this mesh lacks one of them. Setting the first makes the driver
    /// ready its immediate mode, which costs more than a whole frame of the start's draws.
    void PrepareAbsentStreams(unsigned inputs) const;

    /// `pairChannels` has a bit for each UV channel whose z and w are no part of the mesh; a shader reads them as 0, 1.
    void Upload(const MeshData& data, unsigned streamBits, unsigned pairChannels);
    GLuint VertexArray() const { return m_vertexArray.Name(); }
    /// The GL objects made for the mesh so far.
    GpuObjectCounts ObjectCounts() const;

private:
    /// A bit for each attribute location that a buffer of the mesh feeds.
    unsigned FedLocations() const;

    template <class T>
    bool Fill(int stream, GLenum target, const std::vector<T>& values);
    template <class T>
    bool Fill(int stream, GLenum target, std::span<const T> values);
    template <class T>
    void UploadFloats(int stream, const std::vector<T>& values);
    void UploadColors(const std::vector<Color>& colors);
    void UploadPairs(int stream, const std::vector<Vector4>& uvs);
    void UploadSkin(const std::vector<BoneWeight>& weights);

    OwnedVertexArray m_vertexArray = OwnedVertexArray::Make();
    std::array<OwnedBuffer, Indices + 1> m_buffers;
};

}  // namespace engine::gl
