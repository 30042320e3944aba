#include "engine/graphics/texture/StreamingPlan.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace engine {
namespace {

constexpr std::int64_t kMegabyte = 1 << 20;

// Levels of 4, 1, 0.25 and 0.0625 MB, as those of a 1024 x 1024 RGBA picture to its 128 x 128 level.
constexpr std::array<std::int64_t, 4> kLevels = {4 * kMegabyte, kMegabyte, kMegabyte / 4, kMegabyte / 16};

StreamingNeed Need(int needed, float view, int loaded = 0) {
    return {.levelBytes = kLevels, .neededLevel = needed, .view = view, .loadedLevel = loaded};
}

TEST(StreamingPlan, HoldsTheBudgetByDroppingTheLevelsOfTheLeastInViewFirst) {
    const std::array needs = {Need(0, 0.5f), Need(0, 0.1f), Need(0, 1)};
    const struct {
        std::int64_t budget;
        std::vector<int> levels;
    } cases[] = {
        {16 * kMegabyte, {0, 0, 0}},
        // 15.94 MB wanted. The least in view, the second, goes first: one level frees 4 MB, two 5.
        {14 * kMegabyte, {0, 1, 0}},
        {11 * kMegabyte, {0, 2, 0}},
        // Then the first, which is less in view than the third.
        {9 * kMegabyte, {1, 2, 0}},
        // Nothing is ever more than two levels coarser: beyond that the budget gives.
        {1 * kMegabyte, {2, 2, 2}},
        {0, {2, 2, 2}},
    };
    for (const auto& [budget, levels] : cases) {
        const std::vector<int> plan = PlanStreamedLevels(needs, {.budgetBytes = budget, .maxLevelReduction = 2});
        EXPECT_EQ(plan, levels) << budget;
        std::int64_t total = 0;
        for (size_t i = 0; i < plan.size(); ++i) {
            total += BytesFrom(kLevels, plan[i]);
        }
        EXPECT_TRUE(total <= budget || plan == std::vector<int>(3, 2)) << budget;
    }
}

TEST(StreamingPlan, FollowsTheUsesWithinTheReductionAndTheMasterLimit) {
    const struct {
        StreamingNeed need;
        StreamingLimits limits;
        int level;
    } cases[] = {
        // A far use asks for a coarse level; the reduction bounds it.
        {Need(1, 0.2f), {.budgetBytes = INT64_MAX, .maxLevelReduction = 2}, 1},
        {Need(3, 0.01f), {.budgetBytes = INT64_MAX, .maxLevelReduction = 2}, 2},
        {Need(3, 0.01f), {.budgetBytes = INT64_MAX, .maxLevelReduction = 0}, 0},
        // The master limit skips levels of all, and the reduction counts from there.
        {Need(0, 1), {.budgetBytes = INT64_MAX, .maxLevelReduction = 2, .masterLimit = 1}, 1},
        {Need(3, 0.01f), {.budgetBytes = INT64_MAX, .maxLevelReduction = 1, .masterLimit = 1}, 2},
        {Need(0, 1), {.budgetBytes = 0, .maxLevelReduction = 2, .masterLimit = 1}, 3},
        {Need(0, 1), {.budgetBytes = 0, .maxLevelReduction = 2, .masterLimit = 9}, 3},
        // A texture that nothing drew drops to its coarsest level, or keeps what it has.
        {Need(StreamingNeed::kNotInUse, 0, 1), {.budgetBytes = INT64_MAX, .maxLevelReduction = 2}, 2},
        {Need(StreamingNeed::kNotInUse, 0, 1),
         {.budgetBytes = INT64_MAX, .maxLevelReduction = 2, .discardUnusedLevels = false},
         1},
    };
    for (const auto& [need, limits, level] : cases) {
        EXPECT_EQ(PlanStreamedLevels(std::array{need}, limits), std::vector{level})
            << need.neededLevel << " with reduction " << limits.maxLevelReduction << ", limit " << limits.masterLimit;
    }
}

}  // namespace
}  // namespace engine
