#pragma once

#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/internal/Gl.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {
enum class DefaultTexture;
struct ShaderCode;
struct ShaderProperty;
}  // namespace engine

namespace engine::gl {

class ValueFinder;

/// The uniforms that change with every object (shaders/engine/Object.glsl). They are set on the bound program and
/// never looked up in a block.
enum class ObjectUniform { ObjectToWorld, WorldToObject, LightmapScaleOffset, LightIndices, Params, Count };

/// Where a program's values come from, the first that has a name winning. Any may be null. The last are the
/// globals, which a declared texture never falls back to.
using ValueSources = std::array<const MaterialPropertyBlock*, 5>;

/// One linked variant of a pass or a kernel. It remembers what its uniforms hold, and uploads only what differs.
class Program {
public:
    struct Stage {
        GLenum type;
        std::string defines;
    };

    /// Throws the driver's complaints, each with its file and line.
    Program(const ShaderCode& code, std::span<const Stage> stages, std::span<const ShaderProperty> properties);

    /// Makes the program current, with its uniforms, textures and buffers. False when a buffer is missing.
    bool Bind(const ValueSources& sources);
    /// As `Bind` after a `Bind` with the same sources but for the values of these names, which alone are bound again.
    bool Rebind(std::span<const ShaderName> names, const ValueSources& sources);

    bool Uses(ObjectUniform uniform) const { return m_objectUniforms[static_cast<int>(uniform)].location >= 0; }
    /// Whether it reads any of these numbers, which the linker keeps only where the code uses them.
    bool ReadsAny(std::span<const ShaderName> names) const;
    /// `value` is made of floats: a matrix, a vector, an array of them. The program must be bound.
    template <class T>
    void Set(ObjectUniform uniform, const T& value) {
        if (Uses(uniform)) {
            Upload(m_objectUniforms[static_cast<int>(uniform)],
                   {reinterpret_cast<const float*>(&value), sizeof(T) / sizeof(float)});
        }
    }

    GLuint Name() const { return m_program.Name(); }
    /// A bit for each attribute location that the vertex stage reads.
    unsigned VertexInputs() const { return m_vertexInputs; }

private:
    struct Uniform {
        ShaderName name;
        GLint location = -1;
        GLenum type = 0;
        int components = 0;  ///< Numbers in one element.
        int elements = 0;
        size_t heldAt = 0;     ///< Where in `m_held` its present value lies.
        size_t heldCount = 0;  ///< How many floats that value had. The rest are zero.
        bool isColor = false;
        bool isScaleOffset = false;
    };
    struct Sampler {
        ShaderName name;
        int unit = 0;
        GLenum type = 0;
        std::optional<DefaultTexture> declaredDefault;
        Uniform texelSize;
    };
    /// A block that a buffer backs: a storage buffer, or a uniform block.
    struct BufferBlock {
        ShaderName name;
        int binding = 0;
        /// For a uniform block, the bytes it declares, which its buffer must hold; 0 for a storage buffer.
        GLsizeiptr uniformBytes = 0;
    };

    void ReadUniforms(std::span<const ShaderProperty> properties);
    void AddSampler(ShaderName name, GLint location, GLenum type, const ShaderProperty* property);
    void AddUniform(Uniform uniform);
    void ReadBufferBlocks();
    void ReadVertexInputs();
    void BindUniforms(const ValueSources& sources);
    void BindUniform(Uniform& uniform, ValueFinder& finder);
    void BindSamplers(const ValueSources& sources);
    void BindSampler(Sampler& sampler, ValueFinder& finder);
    bool BindBufferBlocks(const ValueSources& sources) const;
    static bool BindBufferBlock(const BufferBlock& block, ValueFinder& finder);
    void Upload(Uniform& uniform, std::span<const float> value);
    void Send(const Uniform& uniform, int elements) const;

    OwnedProgram m_program;
    std::vector<Uniform> m_uniforms;
    std::vector<Sampler> m_samplers;
    std::vector<BufferBlock> m_bufferBlocks;
    std::array<Uniform, static_cast<int>(ObjectUniform::Count)> m_objectUniforms;
    std::vector<float> m_held;
    unsigned m_vertexInputs = 0;
};

}  // namespace engine::gl
