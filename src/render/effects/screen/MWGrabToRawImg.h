#pragma once

#include "engine/graphics/Camera.h"
#include "engine/graphics/pipeline/CullResults.h"
#include "engine/scene/Behaviour.h"
#include "engine/script/LuaFunction.h"
#include "render/pipeline/HVPipeline.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Mesh;
class RawImage;
class RenderTexture;
}  // namespace engine

namespace Halvar::SRP {
class HVUIRendererSetup;
}

/// A sharp copy of the frame for a UI raw image: once after each enable, at the frame's end, it draws every camera of
/// the frame again into a target, copies that into "FetchRenderBuffer_RT_", shows it and tells Lua through
/// `FUIManager.onBlurScreenshot`. The copy lives while the component is enabled. The cameras that it switched to
/// solid-colour clearing keep that until it is disabled.
class MWGrabToRawImg : public engine::Behaviour, public Halvar::SRP::IBeforeCameraRender {
    BRASK_CLASS(MWGrabToRawImg, engine::Behaviour)

public:
    static constexpr std::string_view kFinalName = "FetchRenderBuffer_RT_";
    static constexpr int kDepthBits = 24;

    engine::Handle<engine::RenderTexture> getRenderBuffer() const { return rt_final; }
    /// A unit quad, made once.
    engine::Handle<engine::Mesh> getQuad();
    static void processRt(engine::Handle<engine::RenderTexture> source,
                          engine::Handle<engine::RenderTexture> destination);
    void ExecuteBeforeCameraRender(Halvar::SRP::HVPipeline& pipelineInstance, engine::RenderContext& context,
                                   engine::Camera& camera) override;
    /// Hooks this component before the main camera for the frame.
    void OnBeginCameraRendering(engine::Handle<engine::Camera> camera);

    float RenderBufferScale = 1;
    bool onlyScene = false;
    std::optional<std::string> currentPanelIndex;
    bool removeluacb = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Grab(engine::RenderContext& context, Halvar::SRP::HVPipeline::Cameras cameras);
    engine::RenderTextureDescriptor GrabDescriptor() const;

    engine::Handle<engine::RenderTexture> rt_tex;
    engine::Handle<engine::Camera> uiCamera;
    engine::Handle<Halvar::SRP::HVUIRendererSetup> uiSetup;
    bool bfetchStart = true;
    engine::Handle<engine::RawImage> rimage;
    engine::LuaFunction luaFunctionBack;
    std::vector<std::pair<engine::Handle<engine::Camera>, engine::CameraClearFlags>> mResetCameraDic;
    engine::Handle<engine::Mesh> Quad;
    engine::Handle<engine::RenderTexture> rt_final;
    engine::CullResults m_cullResults;
};
