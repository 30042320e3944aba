/*
 * Fits the main light's cascades into one shadow map, draws them and hands the result to the
 * receiving shaders. `Setup` computes the slices and the map's size, `Configure` allocates a map
 * of that size, `Execute` draws into it and `FrameCleanup` returns it, so they must run in that
 * order. The cascade arrays filled in `Setup` are read again in `Execute`, first for drawing and
 * then for the receivers' constants.
 */
#include "render/shadows/DirectionalShadowsPass.h"

#include "engine/graphics/Shader.h"
#include "render/pipeline/CustomGraphicsSettings.h"

using namespace engine;

namespace Halvar::SRP {
namespace {

// The names the receiving shaders read, so they must match the shader source. The indexed ones
// take one vector per cascade or per soft tap.
struct DirectionalShadowConstantBuffer {
    static inline const ShaderName _WorldToShadow = "_WorldToShadow";
    static inline const ShaderName _ShadowData = "_ShadowData";
    static inline const ShaderName _DirShadowSplitSpheres[] = {"_DirShadowSplitSpheres0", "_DirShadowSplitSpheres1",
                                                               "_DirShadowSplitSpheres2", "_DirShadowSplitSpheres3"};
    static inline const ShaderName _DirShadowSplitSphereRadii = "_DirShadowSplitSphereRadii";
    static inline const ShaderName _ShadowOffset[] = {"_ShadowOffset0", "_ShadowOffset1", "_ShadowOffset2",
                                                      "_ShadowOffset3"};
    static inline const ShaderName _ShadowmapSize = "_ShadowmapSize";
    static inline const ShaderName _ShadowDistance = "_ShadowDistance";
};
using Constants = DirectionalShadowConstantBuffer;

/// In texels.
constexpr Vector2 kSoftTaps[] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};

}  // namespace

DirectionalShadowsPass::DirectionalShadowsPass() {
    RegisterShaderPassName("ShadowCaster");
    const bool compares = RenderTexture::SupportsFormat(RenderTextureFormat::Shadowmap);
    // Without a format that compares in hardware the map is plain depth. The keyword tells the
    // shaders which of the two they sample, so both must follow from the same test.
    m_ShadowmapFormat = compares ? RenderTextureFormat::Shadowmap : RenderTextureFormat::Depth;
    Shader::GlobalKeywords().Set("_SUPPORT_SHADOWMAP_FORMAT", compares);
}

void DirectionalShadowsPass::Clear() {
    // `SetupCascadeConstants` publishes all four cascades, even when fewer were fitted. The reset
    // keeps values of an earlier frame out of the unused ones.
    m_DirectionalShadowMatrices.fill(Matrix4x4::Identity());
    m_CascadeSplitDistances.fill({});
    for (ShadowSliceData& slice : m_CascadeSlices) {
        slice.Clear();
    }
}

bool DirectionalShadowsPass::Setup(RenderTargetHandle destinationHandle, const RenderingData& renderingData) {
    Clear();
    destination = destinationHandle;
    const int lightIndex = HVShadowUtils::GetShadowCastingMainLight(renderingData, renderingData.cullResults);
    // The index is tested first because -1 must not reach `visibleLights`.
    return lightIndex >= 0 && FitCascades(renderingData, *renderingData.lightData.visibleLights[lightIndex].light);
}

bool DirectionalShadowsPass::FitCascades(const RenderingData& renderingData, const Light& light) {
    const ShadowData& shadowData = renderingData.shadowData;
    m_ShadowCasterCascadesCount = CustomGraphicsSettings::enableCSM ? shadowData.directionalLightCascadeCount : 1;
    // The largest square tile of which enough fit: four cascades in a 2048 x 2048 atlas get 1024
    // each.
    const int resolution = HVShadowUtils::GetMaxTileResolutionInAtlas(
        shadowData.directionalShadowAtlasWidth, shadowData.directionalShadowAtlasHeight, m_ShadowCasterCascadesCount);
    // Tiles of no size would give the engine an empty viewport; the receivers are left lit instead.
    if (resolution == 0) {
        return false;
    }
    // Two tiles lie side by side.
    m_ShadowmapWidth = shadowData.directionalShadowAtlasWidth;
    // Two tiles fill one row, so the second row is dropped: 2048 x 2048 becomes 2048 x 1024 with
    // tiles of 1024. Three tiles still need the second row.
    m_ShadowmapHeight = shadowData.directionalShadowAtlasHeight / (m_ShadowCasterCascadesCount == 2 ? 2 : 1);

    for (int cascade = 0; cascade < m_ShadowCasterCascadesCount; ++cascade) {
        if (!HVShadowUtils::ExtractDirectionalLightMatrix(
                renderingData.cullResults, shadowData, renderingData.lightData.mainLightIndex, cascade,
                m_ShadowmapWidth, m_ShadowmapHeight, resolution, light.ShadowNearPlane(),
                m_CascadeSplitDistances[cascade], m_CascadeSlices[cascade])) {
            // One cascade that cannot be fitted gives up the whole map.
            return false;
        }
    }
    return true;
}

void DirectionalShadowsPass::Configure(CommandBuffer&, const RenderTextureDescriptor&) {
    // Takes the size found by `FitCascades`, so a successful `Setup` must come first.
    m_DirectionalShadowmapTexture =
        RenderTexture::GetTemporary(m_ShadowmapWidth, m_ShadowmapHeight, k_ShadowmapBufferBits, m_ShadowmapFormat);
    ConfigureTarget(m_DirectionalShadowmapTexture);
    ConfigureClear(ClearFlag::All, Color::Black());
}

void DirectionalShadowsPass::Execute(ScriptableRenderer&, RenderContext& context, CullResults& cullResults,
                                     RenderingData& renderingData) {
    if (renderingData.shadowData.renderDirectionalShadows) {
        RenderDirectionalCascadeShadowmap(context, cullResults, renderingData.lightData, renderingData.shadowData);
    }
}

void DirectionalShadowsPass::FrameCleanup(CommandBuffer&) {
    // The exchange empties the member, so that it does not go on pointing at a texture that was
    // given back.
    RenderTexture::ReleaseTemporary(std::exchange(m_DirectionalShadowmapTexture, nullptr));
}

void DirectionalShadowsPass::RenderDirectionalCascadeShadowmap(RenderContext& context, const CullResults& cullResults,
                                                               const LightData& lightData, ShadowData& shadowData) {
    if (lightData.mainLightIndex < 0) {
        return;
    }
    const VisibleLight& mainLight = lightData.visibleLights[lightData.mainLightIndex];
    const ProfilingSample sample(context, k_RenderDirectionalShadowmapTag);
    const PooledCommands cmd(context, k_RenderDirectionalShadowmapTag);
    DrawShadowsSettings settings = {cullResults, lightData.mainLightIndex};
    for (int cascade = 0; cascade < m_ShadowCasterCascadesCount; ++cascade) {
        const ShadowSliceData& slice = m_CascadeSlices[cascade];
        settings.splitData.cullingSphere = m_CascadeSplitDistances[cascade];
        // Set anew per cascade, as the bias depends on the size of a texel, which differs with
        // each projection. `RenderShadowSlice` sends these commands off before it draws.
        HVShadowUtils::SetupShadowCasterConstants(*cmd, mainLight, slice.projectionMatrix,
                                                  static_cast<float>(slice.resolution));
        HVShadowUtils::RenderShadowSlice(*cmd, context, slice, settings, slice.projectionMatrix, slice.viewMatrix);
    }
    // Recorded after the last slice, so the receivers get the map once it is complete.
    SetupDirectionalShadowReceiverConstants(*cmd, shadowData, *mainLight.light);
    cmd->SetGlobalFloat(Constants::_ShadowDistance, cullResults.Parameters().shadowDistance);
    cmd.Flush();
    // Tells later readers of `shadowData` what was really drawn. The light's own setting counts if
    // soft shadows are supported; otherwise it is hard. An early return leaves the value as it
    // was.
    shadowData.renderedDirectionalShadowQuality =
        shadowData.supportSoftShadows ? mainLight.shadows : LightShadows::Hard;
}

void DirectionalShadowsPass::SetupDirectionalShadowReceiverConstants(CommandBuffer& cmd, const ShadowData& shadowData,
                                                                     const Light& light) {
    const Vector2 size(m_ShadowmapWidth, m_ShadowmapHeight);
    cmd.SetGlobalTexture(destination.id, m_DirectionalShadowmapTexture);
    cmd.SetGlobalVector(Constants::_ShadowData, {light.ShadowStrength(), 0, 0, 0});
    // Texel size first, then the size in texels: a map of 2048 x 1024 gives (0.000488, 0.000977,
    // 2048, 1024). `FitCascades` has refused a resolution of 0, so the divisions hold.
    cmd.SetGlobalVector(Constants::_ShadowmapSize, {1 / size.x, 1 / size.y, size.x, size.y});
    for (size_t tap = 0; tap < std::size(kSoftTaps); ++tap) {
        // Turns texels into texture coordinates: half a texel is 0.5 / 2048 = 0.000244 across a
        // map 2048 wide.
        cmd.SetGlobalVector(Constants::_ShadowOffset[tap],
                            {kSoftTaps[tap].x / size.x, kSoftTaps[tap].y / size.y, 0, 0});
    }
    SetupCascadeConstants(cmd, shadowData);
}

void DirectionalShadowsPass::SetupCascadeConstants(CommandBuffer& cmd, const ShadowData& shadowData) {
    Vector4 radiiSquared;
    for (int cascade = 0; cascade < k_MaxCascades; ++cascade) {
        const Vector4& sphere = m_CascadeSplitDistances[cascade];
        m_DirectionalShadowMatrices[cascade] = m_CascadeSlices[cascade].shadowTransform;
        // Squared, so that it can be compared with a squared distance without taking a root. One
        // vector holds a radius per cascade, which limits `k_MaxCascades` to 4.
        radiiSquared[cascade] = sphere.w * sphere.w;
        cmd.SetGlobalVector(Constants::_DirShadowSplitSpheres[cascade], sphere);
    }
    // Sends every position to zero, so a lookup with index 4 gives the same result wherever the
    // point lies.
    m_DirectionalShadowMatrices.back() = Matrix4x4::Zero();
    // With several cascades all five matrices go out, the zero one included; a single cascade
    // needs just the first.
    const size_t matrixCount = shadowData.directionalLightCascadeCount > 1 ? m_DirectionalShadowMatrices.size() : 1;
    cmd.SetGlobalMatrixArray(Constants::_WorldToShadow, std::span(m_DirectionalShadowMatrices).first(matrixCount));
    cmd.SetGlobalVector(Constants::_DirShadowSplitSphereRadii, radiiSquared);
}

}  // namespace Halvar::SRP
