#pragma once

#include "engine/graphics/Camera.h"
#include "engine/graphics/pipeline/CullResults.h"
#include "engine/scene/Behaviour.h"
#include "engine/script/LuaFunction.h"
#include "render/pipeline/HVPipeline.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Material;
class Mesh;
class RawImage;
class RenderTexture;
}  // namespace engine

namespace Halvar::SRP {
class FetchRenderPass;
class HVUIRendererSetup;
}  // namespace Halvar::SRP

/// Gives a UI screen the game picture, with the UI over it, as a blurred backdrop: each enable arms a one-shot copy of
/// the scene and of the UI for the next frame, and at that frame's end composes them into "FetchRenderPassRT_final",
/// shows it on this object's raw image and tells Lua through `FUIManager.onBlurScreenshot`. The final texture and the
/// four material copies are this component's, until it is destroyed.
class MWFetchRenderBuffer : public engine::Behaviour, public Halvar::SRP::IBeforeCameraRender {
    BRASK_CLASS(MWFetchRenderBuffer, engine::Behaviour)

public:
    static inline const engine::ShaderName kFinalTexture = "FetchRenderPassRT_final";
    static inline const engine::ShaderName kEnableGamma = "_EnableGamma";
    static inline const engine::ShaderName kMainTex = "_MainTex";
    static constexpr int kFinalDepthBits = 24;

    /// Has no effect.
    static inline bool fetching = false;

    static engine::Handle<engine::RenderTexture> getRenderBuffer();
    /// Always none.
    engine::Handle<engine::Mesh> getQuad() const { return nullptr; }
    /// Frees the final texture and forgets the material copies. The engine calls it when the object is destroyed.
    void ReleaseAll();
    void ExecuteBeforeCameraRender(Halvar::SRP::HVPipeline& pipelineInstance, engine::RenderContext& context,
                                   engine::Camera& camera) override;
    static engine::Handle<engine::RenderTexture> createRT(int id, int width, int height);

    /// Draws `camera` once through the pipeline into `target`, as a grab does, and puts back what it changed.
    static void RenderIntoGrabTarget(Halvar::SRP::HVPipeline& pipeline, engine::RenderContext& context,
                                     engine::Camera& camera, engine::Handle<engine::RenderTexture> target,
                                     engine::CullResults& cullResults);

    bool imageCodeOpt = true;
    bool enableFetch = true;
    float RenderBufferScale = 0.5f;
    bool needBlur = true;
    std::vector<engine::Handle<engine::RenderTexture>> rt_tex;
    engine::Handle<engine::Material> blurRt;
    engine::Handle<engine::Material> copyRt;
    engine::Handle<engine::Material> copyRTui;
    engine::Handle<engine::Material> copyRawimg;
    engine::Handle<engine::Camera> uiCamera;
    bool bfetchStart = true;
    bool onlyScene = false;
    std::optional<std::string> currentPanelIndex;
    bool debugmode = false;
    bool mainCamEnabled = true;
    engine::Handle<engine::Camera> mainCamera;
    bool drawScene = true;
    bool loopdebug = true;
    bool removeluacb = false;

    engine::Handle<engine::RenderTexture> FinalTexture() const { return finalRT; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnEndFrameRendering(engine::RenderContext& context, Halvar::SRP::HVPipeline::Cameras cameras);
    void ExecuteForScript(engine::Handle<engine::Camera> camera);
    void MakeMaterialCopies();
    void FindUICamera();
    void ComposeFinal();
    void CallLua() const;
    void ShowRawImage(bool visible) const;

    engine::Handle<engine::Material> innercpy;
    engine::Handle<engine::Material> inercpyForUI;
    engine::Handle<engine::Material> innercpyForRawImg;
    engine::Handle<engine::Material> innerblurRT;
    engine::Handle<Halvar::SRP::HVUIRendererSetup> uiSetup;
    engine::Handle<engine::RawImage> rimage;
    engine::LuaFunction luaFunctionBack;
    std::shared_ptr<Halvar::SRP::FetchRenderPass> fpass;
    std::shared_ptr<Halvar::SRP::FetchRenderPass> upass;
    engine::Handle<engine::RenderTexture> finalRT;
    std::array<engine::Handle<engine::RenderTexture>, 2> rt_tmp;
    engine::CullResults m_cullResults;
};
