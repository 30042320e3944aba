/*
 * Records drawing commands in a list and carries none of them out itself. Each method appends one
 * small command, or calls another method that does. Data of varying length goes into arrays shared
 * by the whole list: numbers for global values, text for sample names and blocks for material
 * properties. Commands refer to it by position, which stays right when an array grows and moves,
 * as a pointer would not. Clear has to empty the commands and these arrays together.
 */
#include "engine/graphics/CommandBuffer.h"

#include "engine/graphics/internal/draw/Commands.h"

#include <algorithm>

namespace engine {
namespace {

/// GL takes no longer name everywhere.
constexpr size_t kLongestSampleName = 128;

}  // namespace

CommandBuffer::CommandBuffer(std::string_view name) : m_name(name), m_commands(std::make_unique<CommandList>()) {}

// Defined here, where CommandList is a complete type, because unique_ptr needs that to delete it.
CommandBuffer::~CommandBuffer() = default;

bool CommandBuffer::IsEmpty() const {
    return m_commands->commands.empty();
}

void CommandBuffer::Clear() {
    m_commands->commands.clear();
    m_commands->numbers.clear();
    m_commands->text.clear();
    // Used blocks are emptied but stay in the vector for reuse. After two draws with properties,
    // blockCount goes back to 0 while two blocks remain, and the next such draw takes block 0
    // without growing the vector.
    while (m_commands->blockCount > 0) {
        m_commands->blocks[--m_commands->blockCount].Clear();
    }
}

void CommandBuffer::GetTemporaryRT(ShaderName name, const RenderTextureDescriptor& descriptor, FilterMode filter) {
    m_commands->Add(command::TakeTemporary{name, descriptor, filter});
}

void CommandBuffer::GetTemporaryRT(ShaderName name, int width, int height, int depthBits, FilterMode filter,
                                   RenderTextureFormat format) {
    GetTemporaryRT(name, {.width = width, .height = height, .colorFormat = format, .depthBufferBits = depthBits},
                   filter);
}

void CommandBuffer::ReleaseTemporaryRT(ShaderName name) {
    m_commands->Add(command::ReleaseTemporary{name});
}

void CommandBuffer::SetRenderTarget(RenderTarget color, RenderTarget depth, int mipLevel, CubemapFace face, int slice) {
    // A given face takes precedence over the slice. Without one, a negative slice counts as layer
    // 0.
    const int layer = face != CubemapFace::Unknown ? static_cast<int>(face) : std::max(slice, 0);
    m_commands->Add(command::SetTarget{color, depth, mipLevel, layer});
}

void CommandBuffer::ClearRenderTarget(bool depth, bool color, const Color& background) {
    m_commands->Add(command::Clear{depth, color, background});
}

void CommandBuffer::Blit(RenderTarget source, RenderTarget destination, Handle<Material> material, int pass) {
    m_commands->Add(command::Blit{source, destination, material, pass});
}

void CommandBuffer::DrawMesh(Handle<Mesh> mesh, const Matrix4x4& objectToWorld, Handle<Material> material, int subMesh,
                             int pass, const MaterialPropertyBlock* properties) {
    // Stays empty for a draw without properties. Otherwise the properties are copied, so the
    // caller may change or destroy its own block right after the call.
    std::optional<size_t> block;
    if (properties) {
        block = m_commands->blockCount++;
        // Grows when needed but never shrinks: with three blocks kept from earlier and one in use,
        // the size stays 3.
        m_commands->blocks.resize(std::max(m_commands->blocks.size(), m_commands->blockCount));
        m_commands->blocks[*block] = *properties;
    }
    m_commands->Add(command::DrawMesh{mesh, objectToWorld, material, subMesh, pass, block});
}

void CommandBuffer::SetViewport(const Rect& viewport) {
    m_commands->Add(command::SetViewport{viewport});
}

void CommandBuffer::EnableScissorRect(const Rect& scissor) {
    m_commands->Add(command::SetScissor{scissor});
}

void CommandBuffer::DisableScissorRect() {
    // An empty SetScissor means no scissor, so turning it on and off is one kind of command.
    m_commands->Add(command::SetScissor{});
}

void CommandBuffer::SetViewMatrix(const Matrix4x4& view) {
    m_commands->Add(command::SetView{view});
}

void CommandBuffer::SetProjectionMatrix(const Matrix4x4& projection) {
    m_commands->Add(command::SetProjection{projection});
}

void CommandBuffer::SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection) {
    SetViewMatrix(view);
    SetProjectionMatrix(projection);
}

void CommandBuffer::SetGlobalFloat(ShaderName name, float value) {
    // A single value is recorded as an array of one. Pointing at the parameter is fine, because
    // SetGlobalNumbers copies it before returning.
    SetGlobalFloatArray(name, {&value, 1});
}

void CommandBuffer::SetGlobalVector(ShaderName name, const Vector4& value) {
    SetGlobalVectorArray(name, {&value, 1});
}

void CommandBuffer::SetGlobalColor(ShaderName name, const Color& value) {
    SetGlobalVector(name, value.ToVector4());
}

void CommandBuffer::SetGlobalMatrix(ShaderName name, const Matrix4x4& value) {
    SetGlobalMatrixArray(name, {&value, 1});
}

void CommandBuffer::SetGlobalFloatArray(ShaderName name, std::span<const float> values) {
    SetGlobalNumbers(name, std::as_bytes(values));
}

void CommandBuffer::SetGlobalVectorArray(ShaderName name, std::span<const Vector4> values) {
    SetGlobalNumbers(name, std::as_bytes(values));
}

void CommandBuffer::SetGlobalMatrixArray(ShaderName name, std::span<const Matrix4x4> values) {
    SetGlobalNumbers(name, std::as_bytes(values));
}

void CommandBuffer::SetGlobalNumbers(ShaderName name, std::span<const std::byte> floats) {
    std::vector<float>& numbers = m_commands->numbers;
    // The start is the size before the array grows. If it holds 6 floats, a Vector4 of 16 bytes
    // gets first 6 and count 4, and the array grows to 10.
    const command::SetNumbers set = {name, numbers.size(), floats.size() / sizeof(float)};
    numbers.resize(set.first + set.count);
    // Copying bytes lets one method serve floats, vectors and matrices. It relies on those types
    // being made up of floats and nothing else.
    std::copy(floats.begin(), floats.end(), std::as_writable_bytes(std::span(numbers).last(set.count)).begin());
    m_commands->Add(set);
}

void CommandBuffer::SetGlobalTexture(ShaderName name, RenderTarget texture) {
    m_commands->Add(command::SetTexture{name, texture});
}

void CommandBuffer::SetGlobalBuffer(ShaderName name, std::shared_ptr<GraphicsBuffer> buffer) {
    // The command shares ownership, so the buffer lives at least until the command is cleared.
    m_commands->Add(command::SetBuffer{name, std::move(buffer)});
}

void CommandBuffer::EnableShaderKeyword(ShaderName keyword) {
    m_commands->Add(command::SetKeyword{keyword, true});
}

void CommandBuffer::DisableShaderKeyword(ShaderName keyword) {
    m_commands->Add(command::SetKeyword{keyword, false});
}

void CommandBuffer::BeginSample(std::string_view name) {
    name = name.substr(0, kLongestSampleName);
    // Names are stored back to back without terminators, so both start and length are needed, and
    // the start must be read before the name is appended. After "Shadows", the name "Sky" gets
    // start 7 and length 3.
    m_commands->Add(command::BeginSample{m_commands->text.size(), name.size()});
    m_commands->text += name;
}

void CommandBuffer::EndSample() {
    m_commands->Add(command::EndSample{});
}

}  // namespace engine
