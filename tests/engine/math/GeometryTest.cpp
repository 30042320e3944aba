/*
 * Tests matrices, the view frustum, boxes, planes and rectangles against values that can be worked
 * out by hand. The projection and frustum tests share one camera, WorldToClip, so a point's
 * distance from the eye is its x.
 */
#include "engine/math/Frustum.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "tests/engine/math/support/Near.h"

namespace engine {
namespace {

/// An eye at (0, 0, 5) that looks along x and sees from 1 to 100.
Matrix4x4 WorldToClip() {
    // With a vertical angle of 90 degrees and an aspect of 2, the view at distance d reaches d up
    // and down and 2d to each side.
    return Matrix4x4::Perspective(90, 2, 1, 100) * Matrix4x4::View({0, 0, 5}, Quaternion::Euler(0, 90, 0));
}

TEST(Matrix4x4, ScalesThenRotatesThenTranslates) {
    const Matrix4x4 matrix = Matrix4x4::TRS({10, 20, 30}, Quaternion::Euler(0, 90, 0), {-2, 3, 4});
    // Scaling gives (-2, 3, 4), the quarter turn about y makes it (4, 3, 2), and the translation
    // ends at (14, 23, 32).
    EXPECT_THAT(matrix.MultiplyPoint3x4({1, 1, 1}), IsNear(Vector3(14, 23, 32)));
    EXPECT_THAT(matrix.Inverse().MultiplyPoint3x4({14, 23, 32}), IsNear(Vector3::One()));
    EXPECT_THAT(matrix.LossyScale(), IsNear(Vector3(-2, 3, 4)));
    EXPECT_EQ(matrix(1, 3), 20);
    // A matrix that flattens an axis has no inverse, and the answer is then zero.
    EXPECT_TRUE(Matrix4x4::Scale({1, 0, 1}).Inverse().Equals(Matrix4x4::Zero()));
}

TEST(Matrix4x4, ProjectsIntoTheClipCube) {
    EXPECT_THAT(WorldToClip().MultiplyPoint({1, 1, 3}), IsNear(Vector3(1, 1, -1)));
    EXPECT_THAT(WorldToClip().MultiplyPoint({100, -50, 5}), IsNear(Vector3(0, -0.5f, 1)));
    EXPECT_THAT(Matrix4x4::Ortho(0, 4, 0, 2, 1, 3).MultiplyPoint({1, 2, -3}), IsNear(Vector3(-0.5f, 1, 1)));
}

TEST(Frustum, KeepsWhatIsPartlyInView) {
    const Frustum frustum = Frustum::FromMatrix(WorldToClip());
    // The boxes reach 1 to each side of their centre. The upper plane is y = x, so the box at y =
    // 11.5 is still seen by its corner (11, 10.5), while at 12.5 the corner (11, 11.5) is out.
    const std::pair<Vector3, bool> cases[] = {{{10, 0, 5}, true},  {{10, 11.5f, 5}, true}, {{10, 12.5f, 5}, false},
                                              {{-1, 0, 5}, false}, {{100.5f, 0, 5}, true}, {{101.5f, 0, 5}, false}};
    for (const auto& [center, seen] : cases) {
        EXPECT_EQ(frustum.Intersects({center, {2, 2, 2}}), seen) << testing::PrintToString(center);
    }
    EXPECT_FALSE(frustum.Contains({10, 11, 5}));
    EXPECT_TRUE(frustum.IntersectsSphere({10, 11, 5}, 0.8f));
}

TEST(Bounds, RaysEnterAtTheNearFace) {
    const Bounds box({0, 0, 5}, {2, 2, 2});
    const struct {
        Ray ray;
        bool hits;
        float distance;
    } cases[] = {
        {{{0, 0, 0}, {0, 0, 9}}, true, 4},     {{{0, 0, 5}, {1, 0, 0}}, true, -1}, {{{0, 0, 0}, {0, 0, -1}}, false, 0},
        {{{1.1f, 0, 0}, {0, 0, 1}}, false, 0}, {{{0, 0, 0}, {1, 0, 1}}, false, 0}, {{{0, 0, 5}, {}}, false, 0},
    };
    for (const auto& row : cases) {
        // The start value shows that a miss writes 0. Distances are in world units whatever the
        // ray's length, and from inside the box the near face lies behind, at -1.
        float distance = 99;
        EXPECT_EQ(box.IntersectRay(row.ray, distance), row.hits);
        EXPECT_FLOAT_EQ(distance, row.distance);
    }
}

TEST(Bounds, GrowsToHoldATurnedBox) {
    const Bounds turned =
        Bounds({1, 0, 0}, {2, 2, 2}).Transformed(Matrix4x4::TRS({0, 7, 0}, Quaternion::Euler(0, 45, 0), {1, -3, 1}));
    EXPECT_THAT(turned.center, IsNear(Vector3(0.7071f, 7, -0.7071f)));
    EXPECT_THAT(turned.extents, IsNear(Vector3(1.4142f, 3, 1.4142f)));
}

TEST(Plane, FacesTheSideFromWhichItsPointsGoClockwise) {
    const Plane floor({0, 2, 0}, {0, 2, 1}, {1, 2, 0});
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint({4, 5, 6}), 3);
    float enter = 0;
    // The direction has length 5, so the ray sinks 0.8 per unit and needs 5 units to fall from 6
    // to 2. Rays that lead away or run parallel never hit.
    EXPECT_TRUE(floor.Raycast({{0, 6, 0}, {3, -4, 0}}, enter));
    EXPECT_FLOAT_EQ(enter, 5);
    EXPECT_FALSE(floor.Raycast({{0, 6, 0}, Vector3::Up()}, enter));
    EXPECT_FALSE(floor.Raycast({{0, 6, 0}, Vector3::Right()}, enter));
}

TEST(Rect, HoldsItsLowEdgesOnly) {
    Rect rect(1, 2, 3, 4);
    EXPECT_TRUE(rect.Contains({1, 2}));
    EXPECT_FALSE(rect.Contains({4, 3}));
    EXPECT_FALSE(rect.Overlaps({4, 2, 1, 1}));
    EXPECT_EQ(Rect::Intersection(rect, {3, 0, 9, 3}), Rect(3, 2, 1, 1));
    // Moving the low edge keeps the high one at 4, so the width becomes -2 until Ordered swaps the
    // edges.
    rect.SetXMin(6);
    EXPECT_EQ(rect.Ordered(), Rect(4, 2, 2, 4));
}

}  // namespace
}  // namespace engine
