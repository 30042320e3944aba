#pragma once

#include "engine/object/ClassBuilder.h"
#include "render/pipeline/HVPipeline.h"
#include "render/pipeline/passes/SetupForwardRenderingPass.h"

#include <map>
#include <memory>
#include <string_view>

namespace Halvar::SRP {

/// Draws every visible object with an overdraw material in place of its own, opaque things first. The first camera of a
/// frame clears its target; the cameras after it add their count on top.
class OverdrawPass : public ScriptableRenderPass {
public:
    static constexpr std::string_view m_normalUsedShaderPassName[] = {
        "HVForward",   "HVForward1",  "HVForward2", "HVForward3",   "SRPDefaultUnlit", "Always",
        "ForwardBase", "PrepassBase", "Vertex",     "VertexLMRGBM", "VertexLM"};

    OverdrawPass();

    void Configure(engine::CommandBuffer& cmd, const engine::RenderTextureDescriptor& cameraTextureDescriptor) override;
    void Execute(ScriptableRenderer& renderer, engine::RenderContext& context, engine::CullResults& cullResults,
                 RenderingData& renderingData) override;

    void OnEndFrameRendering() { Clear(); }
    void Clear() { m_isFirstExecute = false; }

    bool isFirstExecute() const { return m_isFirstExecute; }

private:
    void CreateMaterials();

    engine::Handle<engine::Material> m_overdrawOpaque;
    engine::Handle<engine::Material> m_overdrawTransparent;
    bool m_isFirstExecute = false;
    engine::Action<> m_onEndFrameRendering;
};

/// While `enableOverdrawRenderMode` is on, every camera is drawn by this setup: each frame it takes over the cameras
/// of that frame, and switching it off gives them back the setups they had.
class OverdrawRendererSetup : public IRendererSetup {
    BRASK_CLASS(OverdrawRendererSetup)

public:
    static OverdrawRendererSetup& Instance();

    bool enableOverdrawRenderMode() const { return m_enableOverdrawRenderMode; }
    void enableOverdrawRenderMode(bool value);

    void Setup(ScriptableRenderer& renderer, RenderingData& renderingData) override;

    OverdrawPass& overdrawPass() { return m_overdrawPass; }

private:
    /// A setup that a component owns is given back only while the component lives.
    struct Backup {
        IRendererSetup* setup = nullptr;
        engine::Handle<engine::Object> owner;
        bool owned = false;

        bool Alive() const { return setup && (!owned || owner); }
    };

    OverdrawRendererSetup() = default;

    /// The single setup as scripts hold it: it lives for the process, so they do not own it.
    static std::shared_ptr<OverdrawRendererSetup> ScriptedInstance() {
        return std::shared_ptr<OverdrawRendererSetup>(std::shared_ptr<void>(), &Instance());
    }

    void OnBeginFrameRendering(engine::RenderContext& context, HVPipeline::Cameras cameras);
    void ResumeCameraRenderSetup();

    bool m_enableOverdrawRenderMode = false;
    SetupForwardRenderingPass m_SetupForwardRenderingPass;
    OverdrawPass m_overdrawPass;
    std::map<engine::Handle<engine::Camera>, Backup> m_backupCameraRenderSetupDic;
    engine::Action<engine::RenderContext&, HVPipeline::Cameras> m_onBeginFrameRendering;
};

}  // namespace Halvar::SRP
