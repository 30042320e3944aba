#pragma once

#include "engine/object/Event.h"
#include "engine/object/Object.h"

#include <memory>
#include <span>

namespace engine {

class Camera;
class RenderContext;

/// Decides how cameras are drawn. The engine makes it from its asset, and destroys it before it makes the next.
class RenderPipeline {
public:
    // A pipeline raises these itself.
    static inline Event<std::span<const Handle<Camera>>> beginFrameRendering;
    static inline Event<Handle<Camera>> beginCameraRendering;
    /// After all that the camera draws, into its target.
    static inline Event<Handle<Camera>> endCameraRendering;

    virtual ~RenderPipeline() = default;

    /// Once a frame with the enabled cameras, if there are any, by ascending depth.
    virtual void Render(RenderContext& context, std::span<Handle<Camera>> cameras) = 0;
    /// For `Camera::Render`: that one camera, inside or outside a frame. Unless a pipeline knows better, as a frame of
    /// its own.
    virtual void RenderOnDemand(RenderContext& context, Camera& camera);
};

/// A pipeline's settings, as content.
class RenderPipelineAsset : public Object {
    BRASK_CLASS(RenderPipelineAsset, Object)

public:
    virtual std::unique_ptr<RenderPipeline> CreatePipeline() = 0;
};

/// Which pipeline draws. Without an asset, a basic one does.
class GraphicsSettings {
    BRASK_CLASS(GraphicsSettings)

public:
    static Handle<RenderPipelineAsset> PipelineAsset();
    /// The pipeline is made anew before anything more is drawn, even from the same asset.
    static void SetPipelineAsset(Handle<RenderPipelineAsset> asset);
    /// Takes the package's, "Resources/RenderPipeline.asset", if it has one.
    static void LoadPipelineAsset();

    /// Whether a light's intensity scales its linear colour, and not its sRGB one.
    static inline bool lightsUseLinearIntensity = false;
};

}  // namespace engine
