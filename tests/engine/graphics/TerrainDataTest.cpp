#include <gtest/gtest.h>

#include "engine/base/Error.h"
#include "engine/graphics/TerrainData.h"
#include "tests/engine/scene/support/FreshScene.h"

#include <limits>

namespace engine {
namespace {

TEST(TerrainData, HeightsBetweenSamplesAreInterpolatedAndPointsOffTheGridClamped) {
    const test::FreshScene fresh;
    TerrainData& data = *CreateObject<TerrainData>();
    data.SetResolution(3, 3);
    data.size = {4, 2, 4};
    // The far row rises to a half, so to 1 m.
    data.SetHeights({0, 0, 0, 0, 0, 0, 0.5f, 0.5f, 0.5f});
    const struct {
        float x;
        float z;
        float height;
    } kPoints[] = {
        {1, 0, 0}, {1, 4, 1}, {3, 3, 0.5f}, {-5, 10, 1}, {9, -1, 0},
    };
    for (const auto& point : kPoints) {
        EXPECT_FLOAT_EQ(data.GetInterpolatedHeight(point.x, point.z), point.height) << point.x << ", " << point.z;
    }

    // A grid without depth has all its rows at the first, also at its own origin.
    data.size = {4, 2, 0};
    EXPECT_FLOAT_EQ(data.GetInterpolatedHeight(1, 0), 0);

    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    EXPECT_THROW(data.GetInterpolatedHeight(kNaN, 1), Error);
    EXPECT_THROW(data.GetInterpolatedHeight(1, kInfinity), Error);
}

}  // namespace
}  // namespace engine
