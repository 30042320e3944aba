/*
 * Binds a material's pass for drawing and issues the draw calls, keeping one pass bound at a time
 * in file-level statics. BindPass compares a key of its inputs with the last one and does as
 * little as it can: nothing, a rebind of the engine's values, or a full bind with a fresh choice
 * of variant and render state. The draw functions then read the bound program from those statics,
 * so BindPass comes before them. EffectOf works out the same variant and state without binding, to
 * tell what a draw would change.
 */
#include "engine/graphics/internal/Submit.h"

#include "engine/base/Error.h"
#include "engine/graphics/GraphicsBuffer.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/internal/CompiledPass.h"
#include "engine/graphics/internal/GlState.h"
#include "engine/graphics/internal/MeshBuffers.h"
#include "engine/graphics/internal/target/Surface.h"
#include "engine/graphics/shader/ChangeStamp.h"

#include <algorithm>

namespace engine::gl {
namespace {

/// All that the outcome of `BindPass` depends on.
struct BindingKey {
    // The key knows the material by its id alone, so a change to the values inside it can show
    // only through this stamp.
    std::uint64_t changes = 0;
    ObjectId material;
    int pass = 0;
    std::uint64_t block = 0;
    std::uint64_t engineValues = 0;
    std::uint64_t engineKeywords = 0;
    StateOverride state;

    // Defaulted, so a field added to the key takes part in the comparison without more code.
    bool operator==(const BindingKey&) const = default;
};

using Entry = MaterialPropertyBlock::Entry;

// Set together by BindPass. The program may be null for a valid key: a draw that must be skipped
// is remembered too, and refused at once when asked for again.
BindingKey s_boundKey;
Program* s_boundProgram = nullptr;
/// The names of the engine's values in the bound pass. Each skinned renderer has values of its own, and a pass that
/// differs only in them is bound again for those names alone.
std::vector<ShaderName> s_boundEngineNames;

template <class T>
std::uint64_t StampOf(const T* values) {
    return values ? values->Stamp() : 0;
}

BindingKey KeyOf(const PassBinding& binding) {
    return {ChangeStamp::Current(),        binding.material->Id(),          binding.pass, StampOf(binding.block),
            StampOf(binding.engineValues), StampOf(binding.engineKeywords), binding.state};
}

// Each KeyOf turns a set of keywords into bits of this pass, and their union picks the variant:
// bits 01 from the globals and 10 from the material give 11. A source can add a keyword but not
// take away another's. The pass itself works out the bits, so another pass needs a call of its
// own.
Program* ChooseVariant(CompiledPass& pass, const PassBinding& binding) {
    return pass.Variant(pass.KeyOf(Shader::GlobalKeywords()) | pass.KeyOf(binding.material->Keywords()) |
                        (binding.block ? pass.KeyOf(binding.block->Keywords()) : 0) |
                        (binding.engineKeywords ? pass.KeyOf(*binding.engineKeywords) : 0));
}

// Three layers, the later winning: the state written in the pass, then its properties, then the
// caller's overrides.
RenderState ResolveState(const PassDefinition& pass, const ValueSources& sources, const StateOverride& changes) {
    RenderState state = pass.state;
    for (const StateProperty& property : pass.stateProperties) {
        // The first source that has the property decides, so a block's value hides the material's.
        // Null sources are passed over, and a property that no source has counts as 0.
        const auto owner = std::ranges::find_if(
            sources, [&](const MaterialPropertyBlock* source) { return source && source->Has(property.name); });
        property.set(state, owner == sources.end() ? 0 : (*owner)->GetFloat(property.name));
    }
    state.depth = changes.depth.value_or(state.depth);
    state.stencil = changes.stencil.value_or(state.stencil);
    state.cull = changes.cull.value_or(state.cull);
    return state;
}

// The order is the precedence, since ResolveState takes the first owner of a name. The first two
// may be null.
ValueSources SourcesOf(const PassBinding& binding, const Shader& shader) {
    return {binding.engineValues, binding.block, &binding.material->Values(), &shader.Defaults(), &Shader::Globals()};
}

// Copies the names, since the block itself may hold others by the next call. Clearing keeps the
// vector's capacity, so it grows only for a longer list than before.
void KeepEngineNames(const MaterialPropertyBlock* values) {
    s_boundEngineNames.clear();
    for (const Entry& entry : values ? values->Entries() : std::span<const Entry>()) {
        s_boundEngineNames.push_back(entry.name);
    }
}

/// Whether `key` differs from the bound pass's only in the engine's values, which have the same names.
bool DiffersInEngineValuesAlone(const BindingKey& key, const PassBinding& binding) {
    // Borrowing the bound stamp takes the engine's values out of the comparison. The names are
    // compared in order, so the same names in another order count as different.
    BindingKey same = key;
    same.engineValues = s_boundKey.engineValues;
    const std::span<const Entry> entries =
        binding.engineValues ? binding.engineValues->Entries() : std::span<const Entry>();
    return s_boundProgram && same == s_boundKey && std::ranges::equal(entries, s_boundEngineNames, {}, &Entry::name);
}

/// The render state of a pass is never taken from the engine's values, so it stays as bound.
Program* BindEngineValues(const PassBinding& binding) {
    const Shader& shader = binding.material->DrawingShader();
    // A pass may draw its state from a property that the engine also sets. Rebinding the values
    // alone would leave that state stale, so null sends BindPass on to a full bind.
    const bool setsState =
        std::ranges::any_of(shader.Pass(binding.pass).Definition().stateProperties, [](const StateProperty& property) {
            return std::ranges::find(s_boundEngineNames, property.name) != s_boundEngineNames.end();
        });
    if (setsState) {
        return nullptr;
    }
    return s_boundProgram->Rebind(s_boundEngineNames, SourcesOf(binding, shader)) ? s_boundProgram : nullptr;
}

Program* BindAnew(const PassBinding& binding) {
    const Shader& shader = binding.material->DrawingShader();
    if (binding.pass < 0 || binding.pass >= shader.PassCount()) {
        return nullptr;
    }
    CompiledPass* pass = &shader.Pass(binding.pass);
    Program* program = ChooseVariant(*pass, binding);
    // Keyword bits belong to a pass, so the variant is chosen afresh for the error pass. The
    // render state then comes from that pass too, while the value sources stay those of the
    // material's shader.
    if (!program) {
        pass = &Shader::ErrorShader().Pass(0);
        program = ChooseVariant(*pass, binding);
    }
    const ValueSources sources = SourcesOf(binding, shader);
    if (!program || !program->Bind(sources)) {
        return nullptr;
    }
    SetRenderState(ResolveState(pass->Definition(), sources, binding.state));
    return program;
}

/// Binds the mesh's buffers for a draw by the bound program.
void BindMesh(const Mesh& mesh) {
    const MeshBuffers& buffers = mesh.Buffers();
    BindVertexArray(buffers.VertexArray());
    // Without a program known, as if it read every stream.
    buffers.PrepareAbsentStreams(s_boundProgram ? s_boundProgram->VertexInputs() : ~0u);
}

}  // namespace

PassEffect EffectOf(const PassBinding& binding) {
    const Shader& shader = binding.material->DrawingShader();
    if (binding.pass < 0 || binding.pass >= shader.PassCount()) {
        return {};
    }
    CompiledPass& pass = shader.Pass(binding.pass);
    // The error shader shows where a variant does not compile.
    if (!ChooseVariant(pass, binding)) {
        return {.writesBeyondStencil = true};
    }
    // Resolved as in BindAnew, so a property or an override that turns off depth writes counts
    // here too.
    const RenderState state = ResolveState(pass.Definition(), SourcesOf(binding, shader), binding.state);
    return {.writesBeyondStencil =
                state.colorMask != ColorWriteMask::None || state.depth.write || pass.WritesBeyondTarget(),
            .stencil = EffectOf(state.stencil)};
}

Program* BindPass(const PassBinding& binding) {
    const BindingKey key = KeyOf(binding);
    if (key == s_boundKey) {
        return s_boundProgram;
    }
    Program* bound = DiffersInEngineValuesAlone(key, binding) ? BindEngineValues(binding) : nullptr;
    if (!bound) {
        bound = BindAnew(binding);
        KeepEngineNames(binding.engineValues);
    }
    s_boundProgram = bound;
    s_boundKey = key;
    return s_boundProgram;
}

void DrawSubMesh(const Mesh& mesh, int subMesh, int instanceCount) {
    const std::span<const SubMesh> all = mesh.SubMeshes();
    // A negative index becomes huge as size_t and is cut down as well: with three sub-meshes, both
    // 5 and -1 give 2.
    const SubMesh& range = all[std::min(static_cast<size_t>(subMesh), all.size() - 1)];
    if (range.indexCount == 0 || instanceCount < 1) {
        return;
    }
    BindMesh(mesh);
    if (!GraphicsDevice::DrawsSkipped()) {
        // GL wants bytes where the sub-mesh counts indices: a first index of 6 becomes 24.
        const void* offset = reinterpret_cast<const void*>(range.firstIndex * sizeof(GLuint));
        if (instanceCount == 1) {
            glDrawElements(GL_TRIANGLES, range.indexCount, GL_UNSIGNED_INT, offset);
        } else {
            glDrawElementsInstanced(GL_TRIANGLES, range.indexCount, GL_UNSIGNED_INT, offset, instanceCount);
        }
    }
    Surface::NoteStencilDrawn();
}

void DrawIndirect(const Mesh& mesh, const GraphicsBuffer& arguments, int byteOffset) {
    constexpr size_t kArgumentsSize = 5 * sizeof(GLuint);
    // The sign is tested first, since the arithmetic with sizeof is unsigned. The five numbers
    // take 20 bytes, so offset 4 needs a buffer of at least 24.
    if (byteOffset < 0 || byteOffset % sizeof(GLuint) != 0 || byteOffset + kArgumentsSize > arguments.ByteSize()) {
        throw Error("A buffer of {} bytes holds no draw arguments at offset {}.", arguments.ByteSize(), byteOffset);
    }
    if (!arguments.IsValid() || mesh.IndexCount() == 0) {
        return;
    }
    BindMesh(mesh);
    // With a buffer bound here, GL reads the last argument of the draw as an offset into it, not
    // as an address.
    BindIndirectBuffer(arguments.NativeName());
    if (!GraphicsDevice::DrawsSkipped()) {
        glDrawElementsIndirect(GL_TRIANGLES, GL_UNSIGNED_INT,
                               reinterpret_cast<const void*>(static_cast<size_t>(byteOffset)));
    }
    Surface::NoteStencilDrawn();
}

}  // namespace engine::gl
