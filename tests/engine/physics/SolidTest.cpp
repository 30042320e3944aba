#include "engine/physics/internal/Solid.h"

#include <gtest/gtest.h>

#include "engine/graphics/Mesh.h"
#include "engine/math/Random.h"
#include "tests/engine/physics/support/FreshPhysics.h"

namespace engine::physics {
namespace {

Vector3 RandomHalf(RandomGenerator& random) {
    return {random.Range(0.1f, 4.0f), random.Range(0.1f, 2.0f), random.Range(0.1f, 4.0f)};
}

// Boxes take shortcuts, a trigger volume round many bodies among them; the same solids as hulls take the general
// search, and the two must agree on every pair.
TEST(Solids, BoxesOverlapWhereTheirHullsDo) {
    const test::FreshPhysics fresh;
    RandomGenerator random(7);
    const Handle<Mesh> cube = &Mesh::Primitive(PrimitiveType::Cube);
    int overlaps = 0;
    for (int round = 0; round < 3000; ++round) {
        const Vector3 half[] = {RandomHalf(random), RandomHalf(random)};
        const Vector3 center[] = {Vector3::Zero(),
                                  {random.Range(-5.0f, 5.0f), random.Range(-3.0f, 3.0f), random.Range(-5.0f, 5.0f)}};
        // Every fourth pair is square with the axes, as volumes placed by hand often are.
        const bool isSquare = round % 4 == 0;
        const Quaternion rotation[] = {isSquare ? Quaternion() : random.Rotation(),
                                       isSquare ? Quaternion() : random.Rotation()};
        bool isOverlap[2];
        for (int asHull = 0; asHull < 2; ++asHull) {
            const auto shape = [&](int side) {
                return asHull ? Shape{Shape::Kind::Hull, center[side], rotation[side], half[side] * 2, cube}
                              : Shape{Shape::Kind::Box, center[side], rotation[side], half[side]};
            };
            const Solid first(shape(0));
            const Solid second(shape(1));
            isOverlap[asHull] = first.Overlaps(second);
            ASSERT_EQ(second.Overlaps(first), isOverlap[asHull]) << round;
        }
        ASSERT_EQ(isOverlap[0], isOverlap[1]) << "pair " << round;
        overlaps += isOverlap[0];
    }
    // Both answers are common.
    EXPECT_GT(overlaps, 500);
    EXPECT_LT(overlaps, 2500);
}

TEST(Solids, BoxesThatOnlyTouchOverlap) {
    const test::FreshPhysics fresh;
    const Solid floor(Shape{Shape::Kind::Box, {0, -1, 0}, {}, {5, 1, 5}});
    EXPECT_TRUE(floor.Overlaps(Solid(Shape{Shape::Kind::Box, {2, 0.5f, 0}, {}, {0.5f, 0.5f, 0.5f}})));
    EXPECT_FALSE(floor.Overlaps(Solid(Shape{Shape::Kind::Box, {2, 0.501f, 0}, {}, {0.5f, 0.5f, 0.5f}})));
    // Edge on edge, parted only across both edges.
    const Quaternion onEdge = Quaternion::Euler(0, 0, 45);
    const Quaternion onOtherEdge = Quaternion::Euler(45, 0, 0);
    const float reach = std::sqrt(0.5f);
    EXPECT_FALSE(
        Solid(Shape{Shape::Kind::Box, {}, onEdge, {0.5f, 0.5f, 0.5f}})
            .Overlaps(Solid(Shape{Shape::Kind::Box, {0, 2 * reach + 0.01f, 0}, onOtherEdge, {0.5f, 0.5f, 0.5f}})));
    EXPECT_TRUE(
        Solid(Shape{Shape::Kind::Box, {}, onEdge, {0.5f, 0.5f, 0.5f}})
            .Overlaps(Solid(Shape{Shape::Kind::Box, {0, 2 * reach - 0.01f, 0}, onOtherEdge, {0.5f, 0.5f, 0.5f}})));
}

}  // namespace
}  // namespace engine::physics
