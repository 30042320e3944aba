#pragma once

#include "engine/graphics/pipeline/CullResults.h"

#include <array>
#include <span>

/// The faces of a cube map in the order +x -x +y -y +z -z, and the edges between them.
struct ShadowUtilsConstants {
    enum CubemapEdge {
        kCubeEdgePX_PY,
        kCubeEdgePX_NY,
        kCubeEdgePX_PZ,
        kCubeEdgePX_NZ,
        kCubeEdgeNX_PY,
        kCubeEdgeNX_NY,
        kCubeEdgeNX_PZ,
        kCubeEdgeNX_NZ,
        kCubeEdgePY_PZ,
        kCubeEdgePY_NZ,
        kCubeEdgeNY_PZ,
        kCubeEdgeNY_NZ,
        kCubeEdge_Count,
    };

    static constexpr size_t kFaceCount = 6;
    static constexpr float oneOverSqr2 = 0.70710677f;

    static const std::array<engine::Vector3, kCubeEdge_Count> kCubemapEdgeDirections;
    static const std::array<std::array<CubemapEdge, 4>, kFaceCount> kCubemapEdgesPerFace;
    /// The view matrices, from the origin.
    static const std::array<engine::Matrix4x4, kFaceCount> kCubemapFaces;
};

/// Shadow matrices for every type of light. The main light's cascades use `HVShadowUtils` instead.
struct ShadowUtils {
    /// How a light sees one shadow map.
    struct LightMatrices {
        engine::Matrix4x4 view;
        engine::Matrix4x4 proj;
        engine::Matrix4x4 deviceProj;  ///< The device takes projections as they are, so it equals `proj`.
        engine::Matrix4x4 viewProjection;
        engine::Matrix4x4 vpinverse;
        engine::Vector4 lightDir;
        engine::ShadowSplitData splitData;
    };

    /// `view` must be rigid.
    static engine::Matrix4x4 InvertView(const engine::Matrix4x4& view);
    // These invert proj * view.
    static engine::Matrix4x4 InvertOrthographic(const engine::Matrix4x4& proj, const engine::Matrix4x4& view);
    static engine::Matrix4x4 InvertPerspective(const engine::Matrix4x4& proj, const engine::Matrix4x4& view);

    // The guard angle, in degrees, widens the view.
    static LightMatrices ExtractSpotLightMatrix(const engine::VisibleLight& visibleLight, float guardAngle);
    /// For a face above 5 it logs an error and gives identities.
    static LightMatrices ExtractPointLightMatrix(const engine::VisibleLight& visibleLight, unsigned faceIdx,
                                                 float guardAngle);
    /// Identities where the engine cannot fit the cascade.
    static LightMatrices ExtractDirectionalLightMatrix(const engine::VisibleLight& visibleLight, int cascadeIdx,
                                                       int cascadeCount, std::span<const float> splitRatio,
                                                       float nearPlaneOffset, int width,
                                                       const engine::CullResults& cullResults, int lightIndex);

    /// How much wider a perspective map must be so that its filter and normal bias stay inside it. In degrees.
    static float CalcGuardAnglePerspective(float angleInDeg, float resolution, float filterWidth, float normalBiasMax,
                                           float guardAngleMaxInDeg);
};
