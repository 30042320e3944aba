/*
 * Issues the GL draws for one pass of one object, one batch of instances or one merged mesh. The
 * object, instanced, merged and indirect draws go through BindObject, which binds the pass and
 * sets the object's uniforms; without a program nothing is drawn. Instanced and merged draws first
 * put their matrices in one shared buffer, then ask the bound program whether it reads a single
 * object's matrices, and if so fall back to a draw for each object. DrawPasses is the simple way
 * in, for a call drawn with its own material.
 */
#include "engine/graphics/internal/draw/ObjectDraw.h"

#include "engine/base/Error.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsBuffer.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/internal/GlState.h"
#include "engine/graphics/internal/scene/Geometry.h"

namespace engine::gl {
namespace {

// Counts draws issued, not objects: five instances in one draw add 1, while the same five in the
// fallback add up to 5. It is not reset, so the draws of a stretch of work are the difference of
// two readings.
int64_t s_drawCalls = 0;

/// Holds the matrices of one instanced draw at a time.
class InstanceStream {
public:
    // Made at first use. The bindings that Upload returns point into this object, so a binding
    // must be drawn before the next Upload replaces the matrices.
    static InstanceStream& Instance() {
        static InstanceStream instance;
        return instance;
    }

    /// `binding` with the buffer and the keyword added.
    PassBinding Upload(PassBinding binding, std::span<const Matrix4x4> instances) {
        static const ShaderName kInstances = "_Instances";
        // The buffer only grows, to a power of two: 5 matrices make room for 8, a later 6 reuse
        // it, and 9 replace it with one of 16. A new buffer has to be set in the values again, or
        // they would still name the old one.
        if (!m_buffer || m_buffer->Count() < std::ssize(instances)) {
            m_buffer = std::make_shared<GraphicsBuffer>(std::bit_ceil(instances.size()), sizeof(Matrix4x4));
            m_values.SetBuffer(kInstances, m_buffer);
        }
        m_buffer->SetData(instances);
        // These take the place of any engine values and keywords the binding came with.
        binding.engineValues = &m_values;
        binding.engineKeywords = &m_keywords;
        return binding;
    }

private:
    std::shared_ptr<GraphicsBuffer> m_buffer;
    MaterialPropertyBlock m_values;
    KeywordSet m_keywords = {"INSTANCING"};
};

// Returns null when the pass yields no program; no uniform is set then, and the caller must not
// draw.
Program* BindObject(const PassBinding& binding, const Matrix4x4& objectToWorld, const ObjectLighting& lighting) {
    Program* program = BindPass(binding);
    if (!program) {
        return nullptr;
    }
    // A mirroring matrix turns the triangles' winding round, and so does inverted culling;
    // together they cancel out, hence the comparison.
    SetMirrored(IsMirroring(objectToWorld) != Graphics::invertCulling);
    program->Set(ObjectUniform::ObjectToWorld, objectToWorld);
    // The inverse is worked out only for programs that read it.
    if (program->Uses(ObjectUniform::WorldToObject)) {
        program->Set(ObjectUniform::WorldToObject, objectToWorld.Inverse());
    }
    program->Set(ObjectUniform::LightIndices, lighting.lightIndices);
    program->Set(ObjectUniform::Params, lighting.params);
    program->Set(ObjectUniform::LightmapScaleOffset, lighting.lightmapScaleOffset);
    return program;
}

void DrawAt(const PassBinding& binding, const DrawCall& call, const Matrix4x4& objectToWorld,
            const ObjectLighting& lighting) {
    if (BindObject(binding, objectToWorld, lighting)) {
        DrawSubMesh(*call.mesh, call.subMesh);
        ++s_drawCalls;
    }
}

}  // namespace

void DrawObject(const PassBinding& binding, const DrawCall& call, const ObjectLighting& lighting) {
    DrawAt(binding, call, call.objectToWorld, lighting);
}

void DrawInstances(const PassBinding& binding, const DrawCall& call, const ObjectLighting& lighting,
                   std::span<const Matrix4x4> instances) {
    // The first instance decides the mirroring for the whole draw, so the span must not be empty.
    const Program* program = BindObject(InstanceStream::Instance().Upload(binding, instances), instances[0], lighting);
    if (program && !program->Uses(ObjectUniform::ObjectToWorld) && !program->Uses(ObjectUniform::WorldToObject)) {
        DrawSubMesh(*call.mesh, call.subMesh, static_cast<int>(instances.size()));
        ++s_drawCalls;
        return;
    }
    // Also reached when the instanced binding gave no program: the caller's binding, without the
    // added keyword, is tried for each instance.
    for (const Matrix4x4& instance : instances) {
        DrawAt(binding, call, instance, lighting);
    }
}

void DrawMerged(const PassBinding& binding, const DrawCall& merged, std::span<const DrawCall* const> parts,
                const ObjectLighting& lighting) {
    // As one instance, so that the shader's own reading of the object's matrices shows in the program.
    const Matrix4x4 once[] = {merged.objectToWorld};
    const Program* program = BindObject(InstanceStream::Instance().Upload(binding, once), once[0], lighting);
    if (program && !program->Uses(ObjectUniform::ObjectToWorld) && !program->Uses(ObjectUniform::WorldToObject)) {
        DrawSubMesh(*merged.mesh, merged.subMesh, 1);
        ++s_drawCalls;
        return;
    }
    // Here the merged mesh goes unused: each part draws its own mesh with its own matrix.
    for (const DrawCall* part : parts) {
        DrawAt(binding, *part, part->objectToWorld, lighting);
    }
}

void DrawObjectIndirect(const PassBinding& binding, const DrawCall& call, const ObjectLighting& lighting,
                        const GraphicsBuffer& arguments, int byteOffset) {
    // Counts as one draw, whatever the argument buffer asks for.
    if (BindObject(binding, call.objectToWorld, lighting)) {
        DrawIndirect(*call.mesh, arguments, byteOffset);
        ++s_drawCalls;
    }
}

void DrawPasses(const DrawCall& call, int pass, const MaterialPropertyBlock* engineValues) {
    const int count = call.material->PassCount();
    // A negative pass gets past this check and draws them all. With two passes, 2 throws, 1 draws
    // the second alone and -1 draws both.
    if (pass >= count) {
        throw Error("The material '{}' has {} passes, and no pass {}.", call.material->Name(), count, pass);
    }
    PassBinding binding = {.material = call.material, .block = call.properties, .engineValues = engineValues};
    binding.state.stencil = call.stencil;
    for (binding.pass = 0; binding.pass < count; ++binding.pass) {
        if (pass < 0 || pass == binding.pass) {
            DrawObject(binding, call);
        }
    }
}

int64_t DrawCallCount() {
    return s_drawCalls;
}

}  // namespace engine::gl
