/*
 * Helpers that turn a light's culling data into shadow matrices, place them as tiles in an atlas
 * and draw the casters of a tile. A slice is first computed as if it owned the whole map, then
 * given its corner, and then its transform is squeezed into its tile. The functions keep no state;
 * results go back through return values, output parameters and shader globals.
 */
#include "render/shadows/HVShadowUtils.h"

#include "core/Debugger.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace Halvar::SRP {
namespace {

constexpr int kDefaultSliceResolution = 1024;
/// The pixels on each side of a tile that are never drawn into.
constexpr float kTileBorder = 4;
/// The reach of the widest filter, in texels.
constexpr float kKernelRadius = 3.65f;

/// Along the light in clip space, and along the normal in world space.
Vector2 CasterBias(const VisibleLight& visibleLight, const Matrix4x4& projection, float resolution) {
    const Light& light = *visibleLight.light;
    switch (visibleLight.lightType) {
        case LightType::Directional: {
            // An orthographic projection has 2 / width on its diagonal, so 2 / projection(0, 0) is
            // the width in world units, and dividing by the resolution gives a texel. With 0.1 and
            // 1024 that is 20 / 1024 = 0.0195. The larger of the two directions counts.
            const double texelSize = std::max(2.0 / projection(0, 0), 2.0 / projection(1, 1)) / resolution;
            // projection(2, 2) scales a world depth to clip space. The normal bias grows with the
            // filter's reach: a bias of 1 and a texel of 0.0195 give -0.0713.
            return {-light.ShadowBias() * projection(2, 2),
                    -light.ShadowNormalBias() * static_cast<float>(texelSize) * kKernelRadius};
        }
        case LightType::Spot:
            return {light.ShadowBias(), 0};
        default:
            Debugger::LogWarning("Only spot and directional lights are supported as shadow casters.");
            return {};
    }
}

}  // namespace

// The view and projection matrices stay as they were; `ExtractDirectionalLightMatrixSimple` sets
// them together with the rest.
void ShadowSliceData::Clear() {
    shadowTransform = Matrix4x4::Identity();
    offsetX = 0;
    offsetY = 0;
    resolution = kDefaultSliceResolution;
}

int HVShadowUtils::GetShadowCastingMainLight(const RenderingData& renderingData, const CullResults& cullResults) {
    const int lightIndex = renderingData.lightData.mainLightIndex;
    if (lightIndex < 0) {
        return -1;
    }
    const VisibleLight& mainLight = renderingData.lightData.visibleLights[lightIndex];
    if (mainLight.shadows == LightShadows::None) {
        return -1;
    }
    if (mainLight.lightType != LightType::Directional) {
        Debugger::LogWarning("Only directional lights are supported as main light.");
    }
    // Without bounds no caster matters to this light, so there is nothing to draw.
    return cullResults.ShadowCasterBounds(lightIndex) ? lightIndex : -1;
}

bool HVShadowUtils::ExtractDirectionalLightMatrix(const CullResults& cullResults, const ShadowData& shadowData,
                                                  int shadowLightIndex, int cascadeIndex, int shadowmapWidth,
                                                  int shadowmapHeight, int shadowResolution, float shadowNearPlane,
                                                  Vector4& cascadeSplitDistance, ShadowSliceData& slice) {
    const std::optional<ShadowView> cascade =
        cullResults.DirectionalShadowView(shadowLightIndex, cascadeIndex, shadowData.directionalLightCascadeCount,
                                          shadowData.directionalLightCascades, shadowResolution, shadowNearPlane);
    if (!cascade) {
        // The output parameters have not been touched at this point.
        return false;
    }
    cascadeSplitDistance = cascade->split.cullingSphere;
    // Overwrites the whole slice, so the offsets have to be set after it.
    slice = ExtractDirectionalLightMatrixSimple(shadowResolution, cascade->view, cascade->projection);
    // Two tiles to a row: with tiles of 1024, cascade 1 starts at (1024, 0), cascade 2 at (0,
    // 1024) and cascade 3 at (1024, 1024).
    slice.offsetX = cascadeIndex % 2 * shadowResolution;
    slice.offsetY = cascadeIndex / 2 * shadowResolution;
    // A single cascade keeps the transform that spans the whole map.
    if (shadowData.directionalLightCascadeCount > 1) {
        ApplySliceTransform(slice, shadowmapWidth, shadowmapHeight);
    }
    return true;
}

ShadowSliceData HVShadowUtils::ExtractDirectionalLightMatrixSimple(int shadowResolution, const Matrix4x4& view,
                                                                   const Matrix4x4& projection) {
    return {.viewMatrix = view,
            .projectionMatrix = projection,
            .shadowTransform = GetShadowTransform(projection, view),
            .resolution = shadowResolution};
}

bool HVShadowUtils::ExtractSpotLightMatrix(const CullResults& cullResults, int shadowLightIndex,
                                           Matrix4x4& shadowMatrix, Matrix4x4& view, Matrix4x4& projection) {
    const std::optional<ShadowView> spot = cullResults.SpotShadowView(shadowLightIndex);
    if (!spot) {
        // As with the directional light, failure leaves the outputs alone.
        return false;
    }
    view = spot->view;
    projection = spot->projection;
    shadowMatrix = GetShadowTransform(projection, view);
    return true;
}

void HVShadowUtils::RenderShadowSlice(CommandBuffer& cmd, RenderContext& context, const ShadowSliceData& slice,
                                      const DrawShadowsSettings& settings, const Matrix4x4& projection,
                                      const Matrix4x4& view) {
    // `DrawShadows` goes to the context and not into `cmd`, so what was recorded must be executed
    // before it. Clearing keeps the same commands from running a second time.
    const auto flush = [&] {
        context.ExecuteCommandBuffer(cmd);
        cmd.Clear();
    };
    const Vector2 corner(slice.offsetX, slice.offsetY);
    const Vector2 size(slice.resolution, slice.resolution);
    const Vector2 border(kTileBorder, kTileBorder);
    cmd.SetViewport({corner, size});
    // A tile of 1024 is drawn in its inner 1016 x 1016. The widest filter reaches 3.65 texels,
    // less than the border of 4, so from the drawn area it does not read the neighbouring tile.
    cmd.EnableScissorRect({corner + border, size - border * 2});
    cmd.SetViewProjectionMatrices(view, projection);
    flush();
    context.DrawShadows(settings.cullResults, settings.lightIndex, settings.splitData);
    // Flushed at once, so that the scissor does not cut what is drawn next.
    cmd.DisableScissorRect();
    flush();
}

int HVShadowUtils::GetMaxTileResolutionInAtlas(int atlasWidth, int atlasHeight, int tileCount) {
    int resolution = std::min(atlasWidth, atlasHeight);
    // The natural logarithm sets the least size: four tiles need a side of at least 55, as log(54)
    // is 3.99. It also ensures that the halving below finds enough tiles before it reaches 0.
    if (resolution < 1 || std::log(resolution) < tileCount) {
        Debugger::LogError(
            "Cannot fit {0} tiles into current shadowmap atlas of size ({1}, {2}). ShadowMap Resolution set to zero.",
            tileCount, atlasWidth, atlasHeight);
        return 0;
    }
    // Halves the side until enough tiles fit: for four tiles in 2048 x 2048, a side of 2048 gives
    // 1 and 1024 gives 4. The product is taken in 64 bits so that it cannot overflow.
    while (int64_t{atlasWidth / resolution} * atlasHeight / resolution < tileCount) {
        resolution /= 2;
    }
    return resolution;
}

void HVShadowUtils::ApplySliceTransform(ShadowSliceData& slice, int atlasWidth, int atlasHeight) {
    const Vector2 atlas(atlasWidth, atlasHeight);
    const Vector2 corner(slice.offsetX, slice.offsetY);
    const auto side = static_cast<float>(slice.resolution);
    const Matrix4x4 toTile =
        Matrix4x4::TRS({corner.x / atlas.x, corner.y / atlas.y, 0}, {}, {side / atlas.x, side / atlas.y, 1});
    // Multiplied from the left, so it acts on finished texture coordinates and must be applied
    // once. For a tile of 1024 at (1024, 0) in a 2048 x 1024 atlas, x = 0.25 becomes 0.25 * 0.5 +
    // 0.5 = 0.625; depth is unchanged.
    slice.shadowTransform = toTile * slice.shadowTransform;
}

void HVShadowUtils::SetupShadowCasterConstants(CommandBuffer& cmd, const VisibleLight& visibleLight,
                                               const Matrix4x4& projection, float shadowResolution) {
    static const ShaderName kShadowBias = "_ShadowBias";
    static const ShaderName kLightDirection = "_LightDirection";
    const Vector2 bias = CasterBias(visibleLight, projection, shadowResolution);
    cmd.SetGlobalVector(kShadowBias, {bias.x, bias.y, 0, 0});
    // The w of 0 marks a direction, not a position.
    cmd.SetGlobalVector(kLightDirection, Vector4(-visibleLight.localToWorld.GetColumn(2).XYZ(), 0));
}

Matrix4x4 HVShadowUtils::GetShadowTransform(const Matrix4x4& projection, const Matrix4x4& view) {
    constexpr Vector3 kHalf = {0.5f, 0.5f, 0.5f};
    constexpr Matrix4x4 kClipToTexture = Matrix4x4::TRS(kHalf, {}, kHalf);
    // Applied from right to left: view, projection, then the step from clip space to texture
    // space, which takes -1 to 0, 0 to 0.5 and 1 to 1 on each axis, depth included.
    return kClipToTexture * projection * view;
}

}  // namespace Halvar::SRP
