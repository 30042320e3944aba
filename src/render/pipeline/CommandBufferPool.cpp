/*
 * Lends cleared command buffers by name and takes them back into one pool shared by the process.
 * `ProfilingSample` flushes its begin and end markers at once, so that work executed between them
 * falls inside the sample.
 */
#include "render/pipeline/CommandBufferPool.h"

#include "render/pipeline/ObjectPool.h"

using namespace engine;

namespace Halvar::SRP {
namespace {

ObjectPool<CommandBuffer> s_BufferPool(nullptr, [](CommandBuffer& buffer) { buffer.Clear(); });

}  // namespace

CommandBuffer& CommandBufferPool::Get(std::string_view name) {
    CommandBuffer& buffer = s_BufferPool.Get();
    buffer.SetName(name);
    return buffer;
}

void CommandBufferPool::Release(CommandBuffer& buffer) {
    s_BufferPool.Release(buffer);
}

void PooledCommands::Flush() const {
    m_context.ExecuteCommandBuffer(m_buffer);
    m_buffer.Clear();
}

ProfilingSample::ProfilingSample(RenderContext& context, std::string_view name) : m_commands(context, name) {
    m_commands->BeginSample(name);
    m_commands.Flush();
}

ProfilingSample::~ProfilingSample() {
    m_commands->EndSample();
    // Must come before `m_commands` is destroyed, which returns the buffer and drops unflushed
    // commands.
    m_commands.Flush();
}

}  // namespace Halvar::SRP
