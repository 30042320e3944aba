#pragma once

#include "engine/graphics/pipeline/RenderPipeline.h"
#include "render/pipeline/HVPassEvents.h"
#include "render/pipeline/HVRendererSetup.h"
#include "render/pipeline/ScriptableRenderer.h"

#include <span>
#include <vector>

namespace Halvar::SRP {

class DefaultRendererSetup;
class HVPipeline;

/// For a component that has something to draw just before a camera does, usually through `RenderSingleCamera`.
class IBeforeCameraRender {
public:
    virtual ~IBeforeCameraRender() = default;

    virtual void ExecuteBeforeCameraRender(HVPipeline& pipelineInstance, engine::RenderContext& context,
                                           engine::Camera& camera) = 0;
};

/// Callbacks that run once. Adding a delegate that the caller keeps allocates nothing.
class OneShotCallbacks {
public:
    void operator+=(const engine::Action<>& callback) { m_callbacks.push_back(callback); }
    void RunAndClear();

private:
    std::vector<engine::Action<>> m_callbacks;
};

/// The client's forward pipeline. Its static half is how the rest of the client takes part in a frame, and outlives
/// any one pipeline.
class HVPipeline : public engine::RenderPipeline {
public:
    using PipelineSettings = SRP::PipelineSettings;
    using Cameras = std::span<const engine::Handle<engine::Camera>>;
    using HookList = std::vector<engine::Handle<engine::Component>>;

    static constexpr int k_DepthBufferBitsForSceneQualityLow = 16;
    static constexpr int k_DepthBufferBitsForSceneQualityNotLow = 24;

    explicit HVPipeline(const HVPipelineAsset& asset);
    ~HVPipeline() override;

    void Render(engine::RenderContext& context, std::span<engine::Handle<engine::Camera>> cameras) override;
    /// The camera's hooks run and its passes draw; the frame's hooks and injected passes stay, and no frame event is
    /// raised.
    void RenderOnDemand(engine::RenderContext& context, engine::Camera& camera) override;

    const PipelineSettings& settings() const { return _settings; }
    ScriptableRenderer& renderer() { return _renderer; }

    /// Culls into `cullResults` and draws. A null setup is the default one. Not from inside a setup or a pass.
    static void RenderSingleCamera(HVPipeline* pipelineInstance, engine::RenderContext& context, engine::Camera& camera,
                                   engine::CullResults& cullResults, IRendererSetup* setup = nullptr,
                                   bool needForceCloseShadowCaster = false);
    static DefaultRendererSetup& defaultRendererSetup();
    /// For the cameras of planar reflections.
    static IRendererSetup& ReflectionSetup();

    static void SetShadowDistance(float shadowDist) { shadowDistance = shadowDist; }
    /// While it is on, the main light's shadow bias is overwritten to suit the shadow distance.
    static void SetEnabaleAdjustBias(bool isEnable) { _enableAdjustBias = isEnable; }

    static engine::Handle<engine::Camera> mainCamera();
    static bool hasMainCamera() {
        const engine::Handle<engine::Camera> camera = mainCamera();
        return camera && camera->IsEnabled();
    }

    // These last until the end of the frame. `befr` is a component that implements `IBeforeCameraRender`.
    static void AddBeforeRenderEvent(engine::Handle<engine::Camera> camera, engine::Handle<engine::Component> befr);
    static void AddRenderEventPass(engine::Handle<engine::Camera> camera, RenderPassEvent passevt,
                                   std::shared_ptr<ScriptableRenderEventPass> pass);
    // Null when there are none. Good until something is added.
    static const HookList* GetBeforeRenderEvent(engine::Handle<engine::Camera> camera);
    static const HVPassEvents::PassList* GetRenderEventPass(engine::Handle<engine::Camera> camera,
                                                            RenderPassEvent passevt);

    // These last until they are removed, which their owners must do. A camera keeps the first that it was given.
    static void AddPostProcessLayer(PostProcessing::PostProcessLayer& processLayer);
    static void RemovePostProcessLayer(PostProcessing::PostProcessLayer& processLayer);
    static engine::Handle<PostProcessing::PostProcessLayer> GetPostProcessLayer(engine::Handle<engine::Camera> camera);
    static void AddRenderSetup(engine::Handle<engine::Camera> camera, IRendererSetup* rendererSetup);
    static void RemoveRenderSetup(engine::Handle<engine::Camera> camera);
    static IRendererSetup* GetRenderSetup(engine::Handle<engine::Camera> camera);

    /// Its positions are in clip space.
    static engine::Handle<engine::Mesh> fullscreenMesh();
    static void DrawFullScreen(engine::CommandBuffer& cmd, engine::Handle<engine::Material> material,
                               const engine::MaterialPropertyBlock* properties = nullptr, int shaderPassId = 0);
    /// Records the effects of the camera's post layer, if it has one.
    static void RenderPostProcess(engine::CommandBuffer& cmd, PostProcessing::PostProcessRenderContext& context,
                                  const CameraData& cameraData, engine::RenderTextureFormat colorFormat,
                                  engine::RenderTarget source, engine::RenderTarget depth,
                                  engine::RenderTarget destination, bool opaqueOnly, bool flip);

    /// From world space to the light's cookie.
    static engine::Matrix4x4 GetLightCookieMatrix(const engine::VisibleLight& light);
    static bool IsSupportedCookieType(engine::LightType lightType);

    /// The pipeline that is running, or null.
    static inline HVPipeline* _inst = nullptr;
    static inline float shadowDistance = 50.5f;
    // As the constants pass last found them.
    static inline engine::Handle<engine::Light> mainLight;
    static inline engine::Vector4 mainLightPos;

    static inline engine::Event<engine::RenderContext&, Cameras> HVBeginFrameRendering;
    static inline engine::Event<engine::RenderContext&, Cameras> HVEndFrameRendering;
    /// Run after the last camera of this frame.
    static inline OneShotCallbacks EndFrameRendering;

private:
    void RenderCamera(engine::RenderContext& context, engine::Handle<engine::Camera> camera, bool isFirst);
    void RunBeforeRenderHooks(engine::RenderContext& context, engine::Handle<engine::Camera> camera);
    static void ClearFrameRegistries();

    static CameraData InitializeCameraData(const PipelineSettings& settings, engine::Camera& camera);
    static RenderingData InitializeRenderingData(const PipelineSettings& settings, const CameraData& cameraData,
                                                 engine::CullResults& cullResults, bool needForceCloseShadowCaster);

    static inline bool _enableAdjustBias = false;

    PipelineSettings _settings;
    ScriptableRenderer _renderer;
    engine::CullResults _cullResults;
};

}  // namespace Halvar::SRP
