/*
 * Feeds the scene's shaders one camera's height fog settings as global constants, and switches on
 * the keyword that makes them count. Execute picks the constants and then enables the keyword;
 * FrameCleanup disables it again. The values come from the camera's post-process layer through the
 * context that Setup stored, so Setup must run before Execute.
 */
#include "render/pipeline/passes/SetupVertexFogPass.h"

#include "render/post/core/PostProcessLayer.h"
#include "render/post/effects/MWHeightFog.h"

using namespace engine;

namespace Halvar::SRP {
namespace {

struct VertexFogBuffer {
    static inline const ShaderName _VertexFogStartDistance = "_m_FogStartDistance";
    static inline const ShaderName _VertexFogCutoffDistance = "_m_FogCutoffDistance";
    static inline const ShaderName _VertexFogColor = "_m_FogColor";
};

/// The constants outlast the camera, so this says when they count.
const ShaderName kVertexFogKeyword = "_VERTEX_FOG";

// While the effect is off.
constexpr float kDistantStart = 500;
constexpr float kDistantCutoff = 2000;

void SetDistances(CommandBuffer& cmd, float start, float cutoff) {
    cmd.SetGlobalFloat(VertexFogBuffer::_VertexFogStartDistance, start);
    cmd.SetGlobalFloat(VertexFogBuffer::_VertexFogCutoffDistance, cutoff);
}

}  // namespace

void SetupVertexFogPass::Setup(PostProcessing::PostProcessRenderContext* postProcessRenderContext) {
    postContext = postProcessRenderContext;
    hasCameraTarget = false;
}

void SetupVertexFogPass::Execute(ScriptableRenderer&, RenderContext& context, CullResults&,
                                 RenderingData& renderingData) {
    const PooledCommands cmd(context, "SetupVertexFog");
    SetupVertexFogConstants(*cmd, renderingData.cameraData);
    cmd->EnableShaderKeyword(kVertexFogKeyword);
    cmd.Flush();
}

// The keyword is global, so without this a later camera that does not queue the pass would still
// draw with fog.
void SetupVertexFogPass::FrameCleanup(CommandBuffer& cmd) {
    cmd.DisableShaderKeyword(kVertexFogKeyword);
}

void SetupVertexFogPass::SetupVertexFogConstants(CommandBuffer& cmd, const CameraData& cameraData) {
    // Without a layer there is no fog to stand in for.
    if (!cameraData.postProcessLayer || !postContext) {
        // Only the distances are written, here and when the effect is off, so the colour keeps
        // whatever was last set.
        SetDistances(cmd, kDistantStart, kDistantCutoff);
        return;
    }
    // UpdateSettings is handed this context, so the camera has to be set on it first.
    postContext->SetCamera(cameraData.camera);
    cameraData.postProcessLayer->UpdateSettings(*postContext);
    const PostProcessing::MWHeightFog& fog = cameraData.postProcessLayer->GetBundle<PostProcessing::MWHeightFog>()
                                                 .CastSettings<PostProcessing::MWHeightFog>();
    if (!fog.enabled.value) {
        SetDistances(cmd, kDistantStart, kDistantCutoff);
        return;
    }
    // One flag picks the colour and both distances together, so the two sets never mix: with it
    // false, m_FogColor goes with m_FogStartDistance and m_FogCutoffDistance.
    const bool overrides = fog.m_OverrideVertexFog.value;
    const Color color = overrides ? fog.m_VertexFogColor.value : fog.m_FogColor.value;
    cmd.SetGlobalVector(VertexFogBuffer::_VertexFogColor, {color.r, color.g, color.b, color.a});
    SetDistances(cmd, overrides ? fog.m_VertexFogStartDistance.value : fog.m_FogStartDistance.value,
                 overrides ? fog.m_VertexFogCutoffDistance.value : fog.m_FogCutoffDistance.value);
}

}  // namespace Halvar::SRP
