/*
 * Tests how AnimationCurve evaluates between its keys and beyond them, and how it keeps the keys
 * sorted when they are edited.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include "engine/base/Error.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

TEST(AnimationCurve, FollowsTangentsWeightsAndSteps) {
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
    // Time 0.5 is a quarter of the way, and 3 * 0.25² - 2 * 0.25³ = 0.15625.
    EXPECT_FLOAT_EQ(AnimationCurve::EaseInOut(0, 0, 2, 1).Evaluate(0.5f), 0.15625f);
    EXPECT_FLOAT_EQ(AnimationCurve({{1, 1, 0, 2}, {3, 9, 6, 0}}).Evaluate(2), 4);  // The square.

    const AnimationCurve step({{0, 1, 0, Mathf::kInfinity}, {1, 5}});
    EXPECT_EQ(step.Evaluate(0.99f), 1);
    EXPECT_EQ(step.Evaluate(1), 5);

    // Handles at times 0.9 and 1 put the middle of the arc at time 0.8375.
    const AnimationCurve weighted({{0, 0, 0, 0, 0, 0.9f}, {1, 1, 0, 0, 0, 0}});
    EXPECT_NEAR(weighted.Evaluate(0.8375f), 0.5f, 1e-5);
}

TEST(AnimationCurve, WrapsEachSideByItsOwnMode) {
    AnimationCurve curve = AnimationCurve::Linear(1, 10, 3, 30);
    EXPECT_EQ(curve.Evaluate(0), 10);
    EXPECT_EQ(curve.Evaluate(9), 30);
    curve.preWrapMode = WrapMode::PingPong;
    curve.postWrapMode = WrapMode::Loop;
    // PingPong mirrors 0.5 about the first key to 1.5, which gives 15. Loop takes 5.5 back by the
    // length of 2 twice, also to 1.5. The last key's own time does not wrap.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 15);
    EXPECT_FLOAT_EQ(curve.Evaluate(3), 30);
    EXPECT_FLOAT_EQ(curve.Evaluate(5.5f), 15);
    EXPECT_TRUE(std::isfinite(curve.Evaluate(Mathf::kNaN)));
}

TEST(AnimationCurve, EditsKeepTheKeysInOrder) {
    AnimationCurve curve;
    curve.AddKey(2, 4);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1);
    // No two keys may share a time, so adding at 2 is refused with -1. Moving a key to 5 makes it
    // the last, at index 1. Moving it on to the taken time 2 changes only its value.
    EXPECT_EQ(curve.AddKey(2, 7), -1);
    EXPECT_EQ(curve.MoveKey(0, {5, 1}), 1);
    EXPECT_EQ(curve.MoveKey(1, {2, 8}), 1);
    EXPECT_EQ(curve.GetKey(1), Keyframe(5, 8));
    EXPECT_THROW(curve.RemoveKey(2), Error);
    EXPECT_THROW(curve.SetKeys({{Mathf::kNaN, 0}}), Error);
    EXPECT_EQ(curve.Length(), 2);
}

}  // namespace
}  // namespace engine
