/*
 * Chooses for each streamed texture the finest mip level to hold, so that the bytes of all of them
 * fit a budget where possible. PlanStreamedLevels first gives each texture the level its use asks
 * for, then takes levels from the textures with the smallest view until the sum fits. It only
 * computes: no state is kept between calls.
 */
#include "engine/graphics/texture/StreamingPlan.h"

#include <algorithm>
#include <numeric>

namespace engine {
namespace {

int LastLevel(const StreamingNeed& need) {
    return std::max(static_cast<int>(need.levelBytes.size()) - 1, 0);
}

int FinestAllowed(const StreamingNeed& need, const StreamingLimits& limits) {
    return std::clamp(limits.masterLimit, 0, LastLevel(need));
}

// With seven levels, a master limit of 1 and a reduction of 2, levels 1 to 3 are allowed. With
// only two levels, both bounds become 1.
int CoarsestAllowed(const StreamingNeed& need, const StreamingLimits& limits) {
    return std::min(FinestAllowed(need, limits) + std::max(limits.maxLevelReduction, 0), LastLevel(need));
}

int WantedLevel(const StreamingNeed& need, const StreamingLimits& limits) {
    const int finest = FinestAllowed(need, limits);
    const int coarsest = CoarsestAllowed(need, limits);
    if (need.neededLevel != StreamingNeed::kNotInUse) {
        return std::clamp(need.neededLevel, finest, coarsest);
    }
    return limits.discardUnusedLevels ? coarsest : std::clamp(need.loadedLevel, finest, coarsest);
}

}  // namespace

std::int64_t BytesFrom(std::span<const std::int64_t> levelBytes, int first) {
    if (first >= std::ssize(levelBytes)) {
        return 0;
    }
    return std::accumulate(levelBytes.begin() + std::max(first, 0), levelBytes.end(), std::int64_t{0});
}

std::vector<int> PlanStreamedLevels(std::span<const StreamingNeed> needs, const StreamingLimits& limits) {
    std::vector<int> levels(needs.size());
    std::int64_t total = 0;
    for (size_t i = 0; i < needs.size(); ++i) {
        levels[i] = WantedLevel(needs[i], limits);
        total += BytesFrom(needs[i].levelBytes, levels[i]);
    }
    if (total <= limits.budgetBytes) {
        return levels;
    }
    std::vector<size_t> leastInView(needs.size());
    std::iota(leastInView.begin(), leastInView.end(), size_t{0});
    std::ranges::stable_sort(leastInView, {}, [&](size_t i) { return needs[i].view; });
    for (const size_t i : leastInView) {
        const int coarsest = CoarsestAllowed(needs[i], limits);
        // Each step saves the bytes of the level given up: with levels of 64, 16 and 4 bytes,
        // going from 0 to 1 takes 64 off. The bound also keeps the index inside levelBytes.
        for (; total > limits.budgetBytes && levels[i] < coarsest; ++levels[i]) {
            total -= needs[i].levelBytes[levels[i]];
        }
        if (total <= limits.budgetBytes) {
            break;
        }
    }
    return levels;
}

}  // namespace engine
