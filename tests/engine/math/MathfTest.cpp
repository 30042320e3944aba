/*
 * Tests the scalar helpers, random numbers and noise, mostly where plain arithmetic goes wrong:
 * halves, NaN, overflow, angles that wrap and squares that leave the range of a float. The random
 * tests use fixed seeds, so a run repeats exactly, and their bounds are wide enough for the spread
 * of the draws.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "engine/math/Lengths.h"
#include "engine/math/Noise.h"
#include "engine/math/Random.h"

namespace engine {
namespace {

// RoundToInt takes a half to the even neighbour, so 0.5 gives 0 and 1.5 gives 2. NaN becomes 0,
// and values out of range stop at the nearest int, where a plain cast would be undefined.
TEST(Mathf, ConversionsRoundHalvesToEvenAndSaturate) {
    const struct {
        float value;
        int truncated, floor, ceil, round;
    } cases[] = {
        {0.5f, 0, 0, 1, 0},
        {1.5f, 1, 1, 2, 2},
        {-2.5f, -2, -3, -2, -2},
        {Mathf::kNaN, 0, 0, 0, 0},
        {2147483648.0f, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {-Mathf::kInfinity, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(Mathf::ToInt(row.value), row.truncated);
        EXPECT_EQ(Mathf::FloorToInt(row.value), row.floor);
        EXPECT_EQ(Mathf::CeilToInt(row.value), row.ceil);
        EXPECT_EQ(Mathf::RoundToInt(row.value), row.round);
    }
    EXPECT_EQ(Mathf::ToInt64(0x1p63), INT64_MAX);
    EXPECT_EQ(Mathf::SaturateTo<uint8_t>(-3), 0);
}

TEST(Mathf, AnglesTakeTheShortWayRound) {
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, -370), -20);
    // A half turn is equally long both ways and counts as positive.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(180, 0), 180);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.25f), 355);
    // The result is not wrapped: 10 - 15 stays -5 rather than 345. Once the step covers the 20
    // degrees that are left, the target comes back as it was given, 350.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10, 350, 15), -5);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10, 350, 25), 350);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2);
    EXPECT_FLOAT_EQ(Mathf::PingPong(4, 3), 2);
}

TEST(Mathf, SmoothDampFollowsTheSamePathAtAnyFrameRate) {
    for (const int steps : {1, 10, 240}) {
        float position = 0;
        float velocity = 0;
        for (int step = 0; step < steps; ++step) {
            position = Mathf::SmoothDamp(position, 10, velocity, 1, Mathf::kInfinity, 1.0f / steps);
        }
        // This is the exact path of a critically damped spring with rate 2 / smoothTime: 10 - (10
        // + 20t) * exp(-2t) at t = 1. One step has to land there just as 240 do.
        EXPECT_NEAR(position, 10 - 30 * std::exp(-2.0), 1e-3) << steps;
    }
}

TEST(Mathf, SmoothDampKeepsItsSpeedLimitAndNeverOvershoots) {
    float velocity = 0;
    EXPECT_LT(Mathf::SmoothDamp(0, 1000, velocity, 0.1f, 2, 1), 2);
    velocity = 1000;
    // A speed of 1000 would carry it far past 1, so it stops on the target and its speed is
    // cleared. The call after it has no smoothing time and no time step, and must neither move nor
    // divide by zero.
    EXPECT_EQ(Mathf::SmoothDamp(0, 1, velocity, 1, Mathf::kInfinity, 0.1f), 1);
    EXPECT_EQ(velocity, 0);
    EXPECT_EQ(Mathf::SmoothDamp(3, 5, velocity, 0, Mathf::kInfinity, 0), 3);
    EXPECT_EQ(velocity, 0);
}

TEST(Mathf, FindsPowersOfTwo) {
    EXPECT_EQ(Mathf::NextPowerOfTwo(129), 256);
    // 1 << 30 is the largest power of two an int can hold, so larger numbers get that.
    EXPECT_EQ(Mathf::NextPowerOfTwo(INT_MAX), 1 << 30);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(191), 128);
    // 192 is as far from 128 as from 256, and the tie goes up.
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(192), 256);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(INT_MIN), 0);
}

// SquareReaching gives the least square whose root reaches a length, so that callers can compare
// squares without taking roots. Both comparisons must agree exactly, even where the square
// overflows, as for 3e19, or vanishes, as for 1e-30.
TEST(Mathf, SquaresTellWhatTheirRootsReach) {
    RandomGenerator random(11);
    std::vector<float> lengths = {0, -1, 1, 2, 20, 1000, 1e-30f, 3e19f, 1e30f, Mathf::kMaxValue, Mathf::kEpsilon};
    for (int index = 0; index < 2000; ++index) {
        lengths.push_back(std::ldexp(random.Range(1.0f, 2.0f), random.Range(-60, 60)));
    }
    for (const float length : lengths) {
        const float reaching = Mathf::SquareReaching(length);
        // The squares about the answer and about the length's own square, where rounding decides.
        std::vector<float> squares = {0, Mathf::kInfinity, Mathf::kNaN, length * length};
        // Walks four floats down from the answer and also tries the next float above each, since
        // an answer off by one rounding step would only show there.
        for (float near = reaching, count = 0; count < 4; ++count, near = std::nextafter(near, 0.0f)) {
            squares.push_back(near);
            squares.push_back(std::nextafter(near, Mathf::kInfinity));
        }
        for (const float square : squares) {
            ASSERT_EQ(square >= reaching, Mathf::Sqrt(square) >= length) << length << " against " << square;
        }
    }
    EXPECT_EQ(Mathf::SquareReaching(Mathf::kInfinity), Mathf::kInfinity);
    EXPECT_TRUE(std::isnan(Mathf::SquareReaching(Mathf::kNaN)));
    EXPECT_FALSE(Mathf::kInfinity >= Mathf::SquareReaching(Mathf::kNaN));
}

TEST(Random, IntegerRangesExcludeTheirEnd) {
    RandomGenerator random(7);
    const auto draws = [&](int min, int max) {
        std::set<int> seen;
        for (int draw = 0; draw < 200; ++draw) {
            seen.insert(random.Range(min, max));
        }
        return seen;
    };
    EXPECT_EQ(draws(-1, 2), (std::set{-1, 0, 1}));
    // The first bound is included and the second is not, even when they descend: from 3 towards 1
    // gives 3 and 2. Equal bounds give that number.
    EXPECT_EQ(draws(3, 1), (std::set{2, 3}));
    EXPECT_EQ(draws(4, 4), (std::set{4}));
    // The width of this range does not fit an int, and an overflow in computing it would spoil the
    // draws.
    EXPECT_EQ(draws(INT_MIN, INT_MAX).size(), 200u);
}

TEST(Random, FillsTheSphereEvenly) {
    Random::InitState(3);
    int inner = 0;
    Vector3 sum;
    for (int draw = 0; draw < 8000; ++draw) {
        const Vector3 point = Random::InsideUnitSphere();
        ASSERT_LE(point.Magnitude(), 1.0001f);
        inner += point.Magnitude() < 0.5f;
        sum += point;
    }
    // A ball of half the radius has an eighth of the volume, so 8000 even draws put about 1000 in
    // it. Choosing the radius evenly would put 4000 there.
    EXPECT_NEAR(inner, 1000, 100);
    EXPECT_LT(sum.Magnitude() / 8000, 0.02f);
}

TEST(Noise, IsSmoothAndVaried) {
    float low = 1;
    float high = 0;
    for (float x = -20; x < 20; x += 0.01f) {
        const float value = Noise::Perlin(x, 0.37f);
        ASSERT_NEAR(value, Noise::Perlin(x + 0.01f, 0.37f), 0.03f);
        low = Mathf::Min(low, value);
        high = Mathf::Max(high, value);
    }
    EXPECT_LT(low, 0.3f);
    EXPECT_GT(high, 0.7f);
}

}  // namespace
}  // namespace engine
