#pragma once

#include "render/pipeline/ScriptableRenderPass.h"

#include <memory>
#include <string>

namespace Halvar::SRP {

/// Copies the scene's or the UI's picture, once, for a screen grab. The copy can be read by its name until the frame
/// ends.
class FetchRenderPass : public ScriptableRenderPass {
public:
    static constexpr int kSceneMode = 0;
    static constexpr int kUIMode = 1;  ///< As does any other value.
    static inline const engine::ShaderName kSceneCopy = "FetchRenderPassRT_temp_scene";
    static inline const engine::ShaderName kUICopy = "FetchRenderPassRT_temp_ui";

    void Setup(ScriptableRenderer& sr, RenderTargetHandle sourceHandle, int mode);
    void Setup(ScriptableRenderer& sr, RenderTargetHandle sourceHandle, RenderTargetHandle depth_, int mode);

    void Execute(ScriptableRenderer& renderer, engine::RenderContext& context, engine::CullResults& cullResults,
                 RenderingData& renderingData) override;
    void FrameCleanup(engine::CommandBuffer&) override { destination = RenderTargetHandle::CameraTarget; }

    static void BuiltinBlit(engine::CommandBuffer& cmd, engine::RenderTarget from, engine::RenderTarget dest,
                            engine::Handle<engine::Material> mat, int pass);
    /// The pass holds nothing that its owner must free.
    void release() {}

    // For the owner, which fills the materials and works on the copies afterwards.
    RenderTargetHandle source;
    RenderTargetHandle destination;
    RenderTargetHandle depth;
    engine::Handle<engine::Material> fetchMat;
    engine::Handle<engine::Material> fetchMat_UI;
    engine::Handle<engine::Material> fetchblurMat;
    float scale = 1;
    bool enableBlur = false;
    std::shared_ptr<FetchRenderPass> prevousPass;  ///< The scene's fetch, on the UI's.
    int mPassMode = kSceneMode;
    ScriptableRenderer* renderer = nullptr;

private:
    static constexpr std::string_view k_FetchRendererTag = "FetchRender";
};

/// A fetch that waits for a camera with its tag.
class PendingFetch {
public:
    /// Ignored while another waits.
    void Arm(std::shared_ptr<FetchRenderPass> pass, std::string fetchCamTag);
    bool IsArmed() const { return m_FetchRenderPass != nullptr; }
    /// Null unless it waits for this camera. The pass lives until the next one is taken.
    FetchRenderPass* TakeFor(const engine::Camera& camera);

private:
    std::shared_ptr<FetchRenderPass> m_FetchRenderPass;
    std::shared_ptr<FetchRenderPass> m_taken;
    std::string mfetchCamTag;
};

}  // namespace Halvar::SRP
