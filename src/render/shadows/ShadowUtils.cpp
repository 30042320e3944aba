/*
 * Builds the matrices and culling data with which a spot light, one cube face of a point light or
 * one cascade of a directional light sees its shadow map. Each extractor starts from StartFor,
 * then stores the view, and only then the projection, because the combined matrix and the inverse
 * are computed from the stored view. The inverses are written out for each kind of projection
 * rather than found by a general matrix inverse.
 */
#include "render/shadows/ShadowUtils.h"

#include "core/Debugger.h"

#include <algorithm>
#include <limits>
#include <numbers>

using namespace engine;

namespace {

using Constants = ShadowUtilsConstants;
using LightMatrices = ShadowUtils::LightMatrices;

constexpr float kDiagonal = Constants::oneOverSqr2;
constexpr Vector4 kOrigin = {0, 0, 0, 1};
constexpr float kCubeFaceAngle = 90;

// The direction is the light's local z axis, with w at 0 because it is not a point. The spot and
// point paths keep this culling sphere; a fitted cascade replaces the whole split data.
LightMatrices StartFor(const VisibleLight& light) {
    return {.lightDir = Vector4(light.localToWorld.GetColumn(2).XYZ(), 0),
            .splitData = {.cullingSphere = {0, 0, 0, -std::numeric_limits<float>::infinity()}}};
}

void SetProjection(LightMatrices& matrices, const Matrix4x4& projection) {
    matrices.proj = projection;
    matrices.deviceProj = projection;
    matrices.viewProjection = projection * matrices.view;
}

void SetPerspective(LightMatrices& matrices, const VisibleLight& light, float fieldOfView) {
    // The floor under the light's near plane is a hundredth of the range, at most 0.1: 0.05 for a
    // range of 5, 0.1 for a range of 50. A near plane of 0 would make proj(2, 3) zero, and
    // InvertPerspective divides by it.
    const float nearest = std::min(light.range * 0.01f, 0.1f);
    const float near = std::max(light.light->ShadowNearPlane(), nearest);
    SetProjection(matrices, Matrix4x4::Perspective(fieldOfView, 1, near, light.range));
    matrices.vpinverse = ShadowUtils::InvertPerspective(matrices.deviceProj, matrices.view);
}

}  // namespace

// Indexed by CubemapEdge, so the rows must keep the enum's order. ExtractPointLightMatrix uses
// them as unit plane normals.
const std::array<Vector3, Constants::kCubeEdge_Count> Constants::kCubemapEdgeDirections = {{
    {kDiagonal, kDiagonal, 0},
    {kDiagonal, -kDiagonal, 0},
    {kDiagonal, 0, kDiagonal},
    {kDiagonal, 0, -kDiagonal},
    {-kDiagonal, kDiagonal, 0},
    {-kDiagonal, -kDiagonal, 0},
    {-kDiagonal, 0, kDiagonal},
    {-kDiagonal, 0, -kDiagonal},
    {0, kDiagonal, kDiagonal},
    {0, kDiagonal, -kDiagonal},
    {0, -kDiagonal, kDiagonal},
    {0, -kDiagonal, -kDiagonal},
}};

// The normals point into the face's pyramid. For +x they require x + y, x - y, x + z and x - z not
// to be negative, which (2, 1, 0) meets and (1, 2, 0) does not.
const std::array<std::array<Constants::CubemapEdge, 4>, Constants::kFaceCount> Constants::kCubemapEdgesPerFace = {{
    {kCubeEdgePX_PY, kCubeEdgePX_NY, kCubeEdgePX_PZ, kCubeEdgePX_NZ},
    {kCubeEdgeNX_PY, kCubeEdgeNX_NY, kCubeEdgeNX_PZ, kCubeEdgeNX_NZ},
    {kCubeEdgePX_PY, kCubeEdgeNX_PY, kCubeEdgePY_PZ, kCubeEdgePY_NZ},
    {kCubeEdgePX_NY, kCubeEdgeNX_NY, kCubeEdgeNY_PZ, kCubeEdgeNY_NZ},
    {kCubeEdgePX_PZ, kCubeEdgeNX_PZ, kCubeEdgePY_PZ, kCubeEdgeNY_PZ},
    {kCubeEdgePX_NZ, kCubeEdgeNX_NZ, kCubeEdgePY_NZ, kCubeEdgeNY_NZ},
}};

// Each turns its face's axis to -z, where the projection looks: the first takes (1, 0, 0) to (0,
// 0, -1).
const std::array<Matrix4x4, Constants::kFaceCount> Constants::kCubemapFaces = {{
    {{0, 0, -1, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}, kOrigin},
    {{0, 0, 1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, kOrigin},
    {{1, 0, 0, 0}, {0, 0, -1, 0}, {0, -1, 0, 0}, kOrigin},
    {{1, 0, 0, 0}, {0, 0, 1, 0}, {0, 1, 0, 0}, kOrigin},
    {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -1, 0}, kOrigin},
    {{-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, kOrigin},
}};

Matrix4x4 ShadowUtils::InvertView(const Matrix4x4& view) {
    // The inverse of a rotation is its transpose, which also holds with a mirrored axis, as in the
    // spot view, but not with scale.
    Matrix4x4 inverse(Vector4(view.GetRow(0).XYZ(), 0), Vector4(view.GetRow(1).XYZ(), 0),
                      Vector4(view.GetRow(2).XYZ(), 0), kOrigin);
    inverse.SetColumn(3, Vector4(-inverse.MultiplyVector(view.Position()), 1));
    return inverse;
}

Matrix4x4 ShadowUtils::InvertOrthographic(const Matrix4x4& proj, const Matrix4x4& view) {
    // Every offset is taken back, x and y as well as z, or an off-centre box would not be undone.
    const Vector3 scale(1 / proj(0, 0), 1 / proj(1, 1), 1 / proj(2, 2));
    // Undoes each axis as (p - offset) / scale: with scale 0.5 and offset 0.25, 0.75 becomes 1.5 -
    // 0.5 = 1.
    return InvertView(view) * Matrix4x4::TRS(-Vector3::Scale(proj.Position(), scale), {}, scale);
}

Matrix4x4 ShadowUtils::InvertPerspective(const Matrix4x4& proj, const Matrix4x4& view) {
    // Clip w is -z, which gives z back at once; x, y and w are then solved from it. This needs a
    // projection whose last row is (0, 0, -1, 0).
    Matrix4x4 inverse = Matrix4x4::Zero();
    inverse(0, 0) = 1 / proj(0, 0);
    inverse(1, 1) = 1 / proj(1, 1);
    inverse(0, 3) = proj(0, 2) / proj(0, 0);
    inverse(1, 3) = proj(1, 2) / proj(1, 1);
    inverse(2, 3) = -1;
    inverse(3, 2) = 1 / proj(2, 3);
    inverse(3, 3) = proj(2, 2) / proj(2, 3);
    return InvertView(view) * inverse;
}

LightMatrices ShadowUtils::ExtractSpotLightMatrix(const VisibleLight& visibleLight, float guardAngle) {
    LightMatrices matrices = StartFor(visibleLight);
    // The light shines along its +z while the projection looks along -z, hence the flip.
    matrices.view = Matrix4x4::Scale({1, 1, -1}) * visibleLight.localToWorld.Inverse();
    SetPerspective(matrices, visibleLight, visibleLight.spotAngle + guardAngle);
    return matrices;
}

LightMatrices ShadowUtils::ExtractPointLightMatrix(const VisibleLight& visibleLight, unsigned faceIdx,
                                                   float guardAngle) {
    LightMatrices matrices = StartFor(visibleLight);
    // The index is unsigned, so a negative value converted to it is caught here too.
    if (faceIdx >= Constants::kFaceCount) {
        Debugger::LogError(Concat("Tried to extract cubemap face ", faceIdx, "."));
        return matrices;
    }
    const Vector3 position = visibleLight.localToWorld.Position();
    matrices.view = Constants::kCubemapFaces[faceIdx] * Matrix4x4::Translate(-position);
    for (const Constants::CubemapEdge edge : Constants::kCubemapEdgesPerFace[faceIdx]) {
        matrices.splitData.planes.Add(Plane(Constants::kCubemapEdgeDirections[edge], position));
    }
    SetPerspective(matrices, visibleLight, kCubeFaceAngle + guardAngle);
    return matrices;
}

LightMatrices ShadowUtils::ExtractDirectionalLightMatrix(const VisibleLight& visibleLight, int cascadeIdx,
                                                         int cascadeCount, std::span<const float> splitRatio,
                                                         float nearPlaneOffset, int width,
                                                         const CullResults& cullResults, int lightIndex) {
    // Ratios that the caller leaves out count as 0, so a short span is never read past its end.
    const auto ratio = [splitRatio](size_t index) { return index < splitRatio.size() ? splitRatio[index] : 0; };
    LightMatrices matrices = StartFor(visibleLight);
    if (const std::optional<ShadowView> cascade = cullResults.DirectionalShadowView(
            lightIndex, cascadeIdx, cascadeCount, {ratio(0), ratio(1), ratio(2)}, width, nearPlaneOffset)) {
        matrices.view = cascade->view;
        matrices.splitData = cascade->split;
        SetProjection(matrices, cascade->projection);
        matrices.vpinverse = InvertOrthographic(matrices.deviceProj, matrices.view);
    }
    return matrices;
}

float ShadowUtils::CalcGuardAnglePerspective(float angleInDeg, float resolution, float filterWidth, float normalBiasMax,
                                             float guardAngleMaxInDeg) {
    const float halfAngle = angleInDeg / 2 * Mathf::kDeg2Rad;
    const float texel = 2 / resolution;
    const float beta = normalBiasMax * texel * std::cos(halfAngle) * std::numbers::sqrt2_v<float>;
    // Without filter and bias this is tan(halfAngle) and the guard angle is 0. For 90 degrees,
    // resolution 512, filter width 5 and no bias it is 517 / 512, which widens the view by about
    // 0.56 degrees, doubled below to about 1.11.
    const float halfWidth = (resolution + std::ceil(filterWidth)) / 2 * texel * std::tan(halfAngle + std::atan(beta));
    const float guardAngle = (2 * std::atan(halfWidth) * Mathf::kRad2Deg - angleInDeg) * 2;
    return guardAngle < guardAngleMaxInDeg ? guardAngle : guardAngleMaxInDeg;
}
