#pragma once

#include "engine/graphics/CommandBuffer.h"
#include "engine/graphics/pipeline/CullResults.h"
#include "engine/graphics/pipeline/RenderPipeline.h"

namespace engine {

/// Draws while no pipeline asset is set: for each camera a clear, the opaque untagged passes, the sky, and the
/// transparent ones, straight into its target. There is no lighting.
class BasicPipeline : public RenderPipeline {
public:
    void Render(RenderContext& context, std::span<Handle<Camera>> cameras) override;

private:
    void RenderCamera(RenderContext& context, Camera& camera);

    CullResults m_results;
    CommandBuffer m_commands;
};

}  // namespace engine
