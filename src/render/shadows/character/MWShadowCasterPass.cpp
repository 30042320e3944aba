/*
 * Draws a character's casters into one square depth map, using the matrices of the light camera
 * being rendered, and hands the result to shaders as global properties. Setup decides whether
 * there is anything to draw and computes the slice, Configure takes a temporary map of the slice's
 * resolution, and Execute fills and publishes it. They must run in that order, because each reads
 * what the step before left in m_CascadeSlice or m_shadowMap. The end-of-frame callback resets
 * that state.
 */
#include "render/shadows/character/MWShadowCasterPass.h"

#include "render/pipeline/HVPipeline.h"

using namespace engine;

namespace Halvar::SRP {
namespace {

// Shaders find a property by the string, not by the member's name: _WorldToShadow is published as
// "_WorldToShadowUnique".
struct ShadowCasterConstantBuffer {
    static inline const ShaderName _ShadowCasterMap = "_ShadowCasterMap";
    static inline const ShaderName _WorldToShadow = "_WorldToShadowUnique";
    static inline const ShaderName _ShadowData = "_ShadowData";
    static inline const ShaderName _ShadowOffset0 = "_ShadowOffset0";
    static inline const ShaderName _ShadowOffset1 = "_ShadowOffset1";
    static inline const ShaderName _ShadowOffset2 = "_ShadowOffset2";
    static inline const ShaderName _ShadowOffset3 = "_ShadowOffset3";
    static inline const ShaderName _ShadowmapSize = "_ShadowmapSize";
};
using Constants = ShadowCasterConstantBuffer;

const ShaderName kShadowMapName = "_UniqShadowMapRT";

}  // namespace

// The depth format is chosen once, with plain depth as the fallback. The callback is only built
// here; Setup joins it to the pipeline's event.
MWShadowCasterPass::MWShadowCasterPass()
    : m_ShadowmapFormat(RenderTexture::SupportsFormat(RenderTextureFormat::Shadowmap) ? RenderTextureFormat::Shadowmap
                                                                                      : RenderTextureFormat::Depth),
      m_onEndFrameRendering(Bind(m_lifetime, [this] { OnEndFrameRendering(); })) {
    RegisterShaderPassName("ShadowCaster");
}

MWShadowCasterPass::~MWShadowCasterPass() {
    Clear();
}

void MWShadowCasterPass::Clear() {
    // The member is nulled as the map is handed over, so a second Clear, from the destructor or
    // the next Setup, cannot release the same map twice.
    RenderTexture::ReleaseTemporary(std::exchange(m_shadowMap, nullptr));
    m_DirectionalShadowMatrice = Matrix4x4::Identity();
    m_CascadeSlice.Clear();
}

bool MWShadowCasterPass::Setup(int shadowResolution, const RenderingData& renderingData, const CullResults& cullResults,
                               const ShadowData&) {
    // Clearing first means that a refused Setup leaves no slice behind, and
    // DirectionalShadowMatrice() then reads as identity.
    Clear();
    // A size of none, from a script or a quality scale of 0, has no map to draw, and the character keeps the cascades.
    if (shadowResolution < 1 || HVShadowUtils::GetShadowCastingMainLight(renderingData, cullResults) < 0) {
        return false;
    }
    // The camera being rendered is itself the light's eye, so its view and projection serve
    // unchanged as the slice's.
    const Camera& lightCamera = *renderingData.cameraData.camera;
    m_CascadeSlice = HVShadowUtils::ExtractDirectionalLightMatrixSimple(
        shadowResolution, lightCamera.WorldToCameraMatrix(), lightCamera.ProjectionMatrix());
    // Reached only when a map will be drawn; a refused Setup has nothing to release at the end of
    // the frame.
    HVPipeline::EndFrameRendering += m_onEndFrameRendering;
    return true;
}

void MWShadowCasterPass::Configure(CommandBuffer&, const RenderTextureDescriptor&) {
    // Both sides come from the slice, not from the camera's descriptor, so the map matches the
    // resolution that the matrices were made for.
    m_shadowMap = RenderTexture::GetTemporary(m_CascadeSlice.resolution, m_CascadeSlice.resolution,
                                              k_ShadowmapBufferBits, m_ShadowmapFormat);
    if (m_shadowMap->Name() != kShadowMapName.Text()) {
        m_shadowMap->SetName(kShadowMapName.Text());
    }
    m_shadowMap->SetFilterMode(FilterMode::Bilinear);
    m_shadowMap->SetWrapMode(TextureWrapMode::Clamp);
    ConfigureTarget(m_shadowMap);
    ConfigureClear(ClearFlag::All, Color::Black());
}

void MWShadowCasterPass::Execute(ScriptableRenderer&, RenderContext& context, CullResults& cullResults,
                                 RenderingData& renderingData) {
    const int lightIndex = renderingData.lightData.mainLightIndex;
    // Leaves before any command is recorded, since a negative index cannot address visibleLights.
    if (lightIndex < 0) {
        return;
    }
    const VisibleLight& mainLight = renderingData.lightData.visibleLights[lightIndex];
    const ProfilingSample sample(context, k_RenderDirectionalShadowmapTag);
    const PooledCommands cmd(context, k_RenderDirectionalShadowmapTag);
    const DrawShadowsSettings settings = {cullResults, lightIndex};
    HVShadowUtils::SetupShadowCasterConstants(*cmd, mainLight, m_CascadeSlice.projectionMatrix,
                                              static_cast<float>(m_CascadeSlice.resolution));
    HVShadowUtils::RenderShadowSlice(*cmd, context, m_CascadeSlice, settings, m_CascadeSlice.projectionMatrix,
                                     m_CascadeSlice.viewMatrix);
    // Recorded after the draw, so that receivers are given the map once its casters are in it.
    SetupDirectionalShadowReceiverConstants(*cmd, renderingData.shadowData, *mainLight.light);
    cmd.Flush();
}

void MWShadowCasterPass::SetupDirectionalShadowReceiverConstants(CommandBuffer& cmd, const ShadowData&,
                                                                 const Light& shadowLight) {
    const auto resolution = static_cast<float>(m_CascadeSlice.resolution);
    // With a resolution of 1024, texel is about 0.00098 and half about 0.00049. A resolution of 0
    // gives a texel of 1 instead of a division by zero.
    const float texel = resolution != 0 ? 1 / resolution : 1;
    const float half = texel / 2;
    m_DirectionalShadowMatrice = m_CascadeSlice.shadowTransform;
    cmd.SetGlobalTexture(Constants::_ShadowCasterMap, m_shadowMap);
    cmd.SetGlobalMatrix(Constants::_WorldToShadow, m_DirectionalShadowMatrice);
    cmd.SetGlobalVector(Constants::_ShadowData, {shadowLight.ShadowStrength(), 0, 0, 0});
    // The four offsets are the corners of a square one texel wide, centred on the sampled point.
    cmd.SetGlobalVector(Constants::_ShadowOffset0, {-half, -half, 0, 0});
    cmd.SetGlobalVector(Constants::_ShadowOffset1, {half, -half, 0, 0});
    cmd.SetGlobalVector(Constants::_ShadowOffset2, {-half, half, 0, 0});
    cmd.SetGlobalVector(Constants::_ShadowOffset3, {half, half, 0, 0});
    cmd.SetGlobalVector(Constants::_ShadowmapSize, {texel, texel, resolution, resolution});
}

}  // namespace Halvar::SRP
