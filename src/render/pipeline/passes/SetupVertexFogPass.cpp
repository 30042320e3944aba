#include "render/pipeline/passes/SetupVertexFogPass.h"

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

void SetupVertexFogPass::FrameCleanup(CommandBuffer& cmd) {
    cmd.DisableShaderKeyword(kVertexFogKeyword);
}

void SetupVertexFogPass::SetupVertexFogConstants(CommandBuffer& cmd, const CameraData&) {
    // TODO(post): blend the layer's settings, and take the colour and the distances from its height fog
    SetDistances(cmd, kDistantStart, kDistantCutoff);
}

}  // namespace Halvar::SRP
