/*
 * Checks the matrix helpers for shadow maps against points whose place in clip space can be worked
 * out by hand. The lamp helper builds a visible light away from the origin and turned along x, so
 * that a lost translation or rotation shows up as a wrong point. The tests cover projection
 * inverses, spot and point light matrices with their culling planes, and the extra angle that
 * leaves room for filtering.
 */
#include "render/shadows/ShadowUtils.h"

#include "tests/core/support/GameLog.h"
#include "tests/engine/math/support/Near.h"
#include "tests/engine/scene/support/FreshScene.h"

#include <gmock/gmock.h>

namespace {

using namespace engine;

constexpr Vector3 kPlace = {1, 2, 3};
constexpr float kTolerance = 1e-3f;

// Creates an object in the current scene, so the caller needs a FreshScene first.
VisibleLight LampAlongX() {
    return {.light = GameObject::Create()->AddComponent<Light>(),
            .localToWorld = Matrix4x4::TRS(kPlace, Quaternion::LookRotation(Vector3::Right()), Vector3::One()),
            .range = 10,
            .spotAngle = 80};
}

TEST(ShadowUtils, InversesUndoOffCentreProjections) {
    const test::FreshScene fresh;
    const Matrix4x4 view = Matrix4x4::View(kPlace, Quaternion::Euler({20, 30, 40}));
    // Uneven bounds put offset terms into the matrix, in x -(3 - 1) / 4 = -0.5, which an inverse
    // made for centred projections would lose.
    const Matrix4x4 box = Matrix4x4::Ortho(-1, 3, -2, 5, 1, 9);
    const Matrix4x4 frustum = Matrix4x4::Frustum(-1, 3, -2, 5, 1, 9);
    const Vector3 point = {2, 1, 7};
    EXPECT_THAT((ShadowUtils::InvertOrthographic(box, view) * box * view).MultiplyPoint(point),
                IsNear(point, kTolerance));
    EXPECT_THAT((ShadowUtils::InvertPerspective(frustum, view) * frustum * view).MultiplyPoint(point),
                IsNear(point, kTolerance));
}

TEST(ShadowUtils, ASpotLightSeesItsConeAndGuardAngleToItsRange) {
    const test::FreshScene fresh;
    const ShadowUtils::LightMatrices spot = ShadowUtils::ExtractSpotLightMatrix(LampAlongX(), 10);
    // The cone of 80 degrees and the guard of 10 make 90, so its edge rises 45 degrees: at 10
    // ahead it is 10 up, the top of the far plane.
    EXPECT_THAT(spot.viewProjection.MultiplyPoint(kPlace + Vector3(10, 10, 0)), IsNear(Vector3(0, 1, 1), kTolerance));
    // The middle of the near plane, which lies 0.2 in front of the lamp.
    EXPECT_THAT(spot.vpinverse.MultiplyPoint({0, 0, -1}), IsNear(kPlace + Vector3(0.2f, 0, 0), kTolerance));
    EXPECT_THAT(spot.lightDir, IsNear(Vector4(1, 0, 0, 0)));
}

TEST(ShadowUtils, EachCubeFaceLooksAlongItsAxis) {
    const test::FreshScene fresh;
    const Vector3 axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (unsigned face = 0; face < std::size(axes); ++face) {
        const ShadowUtils::LightMatrices matrices = ShadowUtils::ExtractPointLightMatrix(LampAlongX(), face, 0);
        const Vector3 ahead = kPlace + axes[face] * 10;
        EXPECT_THAT(matrices.viewProjection.MultiplyPoint(ahead), IsNear(Vector3(0, 0, 1), kTolerance)) << face;
        EXPECT_EQ(matrices.splitData.planes.Count(), 4);
        for (const Plane& plane : matrices.splitData.planes.All()) {
            // The four side planes pass through the lamp at 45 degrees to the axis, so a point 10
            // ahead is 10 * sin 45 = 7.071 inside each of them.
            EXPECT_NEAR(plane.GetDistanceToPoint(ahead), 7.071f, kTolerance) << face;
        }
    }
    const test::GameLog log;
    // Faces run from 0 to 5. A number past them logs an error and yields an identity matrix.
    EXPECT_TRUE(ShadowUtils::ExtractPointLightMatrix(LampAlongX(), 6, 0).viewProjection.IsIdentity());
    EXPECT_TRUE(log.Contains("Error\t"));
    EXPECT_TRUE(log.Contains("Tried to extract cubemap face 6."));
}

TEST(ShadowUtils, TheGuardAngleCoversTheFilterUpToItsLimit) {
    const test::FreshScene fresh;
    // Ten texels more than 100 make the half angle atan(1.1) = 47.726 degrees.
    EXPECT_NEAR(ShadowUtils::CalcGuardAnglePerspective(90, 100, 9.5f, 0, 20), 10.905f, 0.01f);
    // The same input needs 10.905 degrees, which the limit of 20 lets through and the limit of 5
    // cuts off.
    EXPECT_EQ(ShadowUtils::CalcGuardAnglePerspective(90, 100, 9.5f, 0, 5), 5);
}

}  // namespace
