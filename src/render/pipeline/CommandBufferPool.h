#pragma once

#include "engine/graphics/CommandBuffer.h"
#include "engine/graphics/pipeline/RenderContext.h"

#include <string_view>

namespace Halvar::SRP {

/// Command buffers that keep their memory from frame to frame. Passes borrow them through `PooledCommands`.
struct CommandBufferPool {
    static engine::CommandBuffer& Get(std::string_view name = "Unnamed Command Buffer");
    static void Release(engine::CommandBuffer& buffer);
};

/// A buffer from the pool, for one scope. What has not been flushed by its end is dropped.
class PooledCommands {
public:
    PooledCommands(engine::RenderContext& context, std::string_view name)
        : m_context(context), m_buffer(CommandBufferPool::Get(name)) {}
    ~PooledCommands() { CommandBufferPool::Release(m_buffer); }
    PooledCommands(const PooledCommands&) = delete;
    PooledCommands& operator=(const PooledCommands&) = delete;

    engine::CommandBuffer& operator*() const { return m_buffer; }
    engine::CommandBuffer* operator->() const { return &m_buffer; }

    /// Executes what has been recorded, and empties the buffer.
    void Flush() const;

private:
    engine::RenderContext& m_context;
    engine::CommandBuffer& m_buffer;
};

/// Groups all that is executed during its life under a name, for profilers.
class ProfilingSample {
public:
    ProfilingSample(engine::RenderContext& context, std::string_view name);
    ~ProfilingSample();

private:
    PooledCommands m_commands;
};

}  // namespace Halvar::SRP
