#include "engine/graphics/internal/Submit.h"

#include "engine/base/Error.h"
#include "engine/graphics/GraphicsBuffer.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/internal/CompiledPass.h"
#include "engine/graphics/internal/GlState.h"
#include "engine/graphics/internal/MeshBuffers.h"
#include "engine/graphics/shader/ChangeStamp.h"

#include <algorithm>

namespace engine::gl {
namespace {

/// All that the outcome of `BindPass` depends on.
struct BindingKey {
    std::uint64_t changes = 0;
    ObjectId material;
    int pass = 0;
    std::uint64_t block = 0;
    std::uint64_t engineValues = 0;
    std::uint64_t engineKeywords = 0;
    StateOverride state;

    bool operator==(const BindingKey&) const = default;
};

BindingKey s_boundKey;
Program* s_boundProgram = nullptr;

template <class T>
std::uint64_t StampOf(const T* values) {
    return values ? values->Stamp() : 0;
}

BindingKey KeyOf(const PassBinding& binding) {
    return {ChangeStamp::Current(),        binding.material->Id(),          binding.pass, StampOf(binding.block),
            StampOf(binding.engineValues), StampOf(binding.engineKeywords), binding.state};
}

Program* ChooseVariant(CompiledPass& pass, const PassBinding& binding) {
    return pass.Variant(pass.KeyOf(Shader::GlobalKeywords()) | pass.KeyOf(binding.material->Keywords()) |
                        (binding.engineKeywords ? pass.KeyOf(*binding.engineKeywords) : 0));
}

RenderState ResolveState(const PassDefinition& pass, const ValueSources& sources, const StateOverride& changes) {
    RenderState state = pass.state;
    for (const StateProperty& property : pass.stateProperties) {
        const auto owner = std::ranges::find_if(
            sources, [&](const MaterialPropertyBlock* source) { return source && source->Has(property.name); });
        property.set(state, owner == sources.end() ? 0 : (*owner)->GetFloat(property.name));
    }
    state.depth = changes.depth.value_or(state.depth);
    state.stencil = changes.stencil.value_or(state.stencil);
    state.cull = changes.cull.value_or(state.cull);
    return state;
}

Program* BindAnew(const PassBinding& binding) {
    const Shader& shader = binding.material->DrawingShader();
    if (binding.pass < 0 || binding.pass >= shader.PassCount()) {
        return nullptr;
    }
    CompiledPass* pass = &shader.Pass(binding.pass);
    Program* program = ChooseVariant(*pass, binding);
    if (!program) {
        pass = &Shader::ErrorShader().Pass(0);
        program = ChooseVariant(*pass, binding);
    }
    const ValueSources sources = {binding.engineValues, binding.block, &binding.material->Values(), &shader.Defaults(),
                                  &Shader::Globals()};
    if (!program || !program->Bind(sources)) {
        return nullptr;
    }
    SetRenderState(ResolveState(pass->Definition(), sources, binding.state));
    return program;
}

}  // namespace

Program* BindPass(const PassBinding& binding) {
    if (KeyOf(binding) != s_boundKey) {
        s_boundProgram = BindAnew(binding);
        s_boundKey = KeyOf(binding);
    }
    return s_boundProgram;
}

void DrawSubMesh(const Mesh& mesh, int subMesh, int instanceCount) {
    const std::vector<SubMesh>& all = mesh.Data().subMeshes;
    const SubMesh& range = all[std::min(static_cast<size_t>(subMesh), all.size() - 1)];
    if (range.indexCount == 0 || instanceCount < 1) {
        return;
    }
    BindVertexArray(mesh.Buffers().VertexArray());
    const void* offset = reinterpret_cast<const void*>(range.firstIndex * sizeof(GLuint));
    if (instanceCount == 1) {
        glDrawElements(GL_TRIANGLES, range.indexCount, GL_UNSIGNED_INT, offset);
    } else {
        glDrawElementsInstanced(GL_TRIANGLES, range.indexCount, GL_UNSIGNED_INT, offset, instanceCount);
    }
}

void DrawIndirect(const Mesh& mesh, const GraphicsBuffer& arguments, int byteOffset) {
    constexpr size_t kArgumentsSize = 5 * sizeof(GLuint);
    if (byteOffset < 0 || byteOffset % sizeof(GLuint) != 0 || byteOffset + kArgumentsSize > arguments.ByteSize()) {
        throw Error("A buffer of {} bytes holds no draw arguments at offset {}.", arguments.ByteSize(), byteOffset);
    }
    if (!arguments.IsValid() || mesh.Triangles().empty()) {
        return;
    }
    BindVertexArray(mesh.Buffers().VertexArray());
    BindIndirectBuffer(arguments.NativeName());
    glDrawElementsIndirect(GL_TRIANGLES, GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<size_t>(byteOffset)));
}

}  // namespace engine::gl
