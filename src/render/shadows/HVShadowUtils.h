#pragma once

#include "engine/graphics/CommandBuffer.h"
#include "engine/graphics/pipeline/RenderContext.h"
#include "render/pipeline/RenderingData.h"

namespace Halvar::SRP {

/// One square tile of a shadow map.
struct ShadowSliceData {
    /// The view and the projection stay.
    void Clear();

    engine::Matrix4x4 viewMatrix;
    engine::Matrix4x4 projectionMatrix;
    engine::Matrix4x4 shadowTransform;  ///< From the world to the map's coordinates and depth.
    int offsetX = 0;
    int offsetY = 0;
    int resolution = 0;
};

/// Whose casters to draw, and which of them.
struct DrawShadowsSettings {
    const engine::CullResults& cullResults;
    int lightIndex = 0;
    engine::ShadowSplitData splitData;
};

/// Lays out and draws the tiles of shadow maps.
struct HVShadowUtils {
    /// The main light's index when it casts shadows and `cullResults` hold casters for it, else -1. Warns when it is
    /// not a directional light, which is all that the shadow passes draw.
    static int GetShadowCastingMainLight(const RenderingData& renderingData, const engine::CullResults& cullResults);
    /// One cascade of an atlas. False when the engine cannot fit it.
    static bool ExtractDirectionalLightMatrix(const engine::CullResults& cullResults, const ShadowData& shadowData,
                                              int shadowLightIndex, int cascadeIndex, int shadowmapWidth,
                                              int shadowmapHeight, int shadowResolution, float shadowNearPlane,
                                              engine::Vector4& cascadeSplitDistance, ShadowSliceData& slice);
    /// A map that is one tile.
    static ShadowSliceData ExtractDirectionalLightMatrixSimple(int shadowResolution, const engine::Matrix4x4& view,
                                                               const engine::Matrix4x4& projection);
    static bool ExtractSpotLightMatrix(const engine::CullResults& cullResults, int shadowLightIndex,
                                       engine::Matrix4x4& shadowMatrix, engine::Matrix4x4& view,
                                       engine::Matrix4x4& projection);

    /// Flushes `cmd` and draws the casters into the tile, all but a border that keeps filtering inside it.
    static void RenderShadowSlice(engine::CommandBuffer& cmd, engine::RenderContext& context,
                                  const ShadowSliceData& slice, const DrawShadowsSettings& settings,
                                  const engine::Matrix4x4& projection, const engine::Matrix4x4& view);
    /// Logs an error and gives 0 when the atlas is too small.
    static int GetMaxTileResolutionInAtlas(int atlasWidth, int atlasHeight, int tileCount);
    /// Narrows the slice's transform to its tile.
    static void ApplySliceTransform(ShadowSliceData& slice, int atlasWidth, int atlasHeight);
    /// "_ShadowBias" and "_LightDirection", for the "ShadowCaster" shader passes.
    static void SetupShadowCasterConstants(engine::CommandBuffer& cmd, const engine::VisibleLight& visibleLight,
                                           const engine::Matrix4x4& projection, float shadowResolution);
    static engine::Matrix4x4 GetShadowTransform(const engine::Matrix4x4& projection, const engine::Matrix4x4& view);
};

}  // namespace Halvar::SRP
