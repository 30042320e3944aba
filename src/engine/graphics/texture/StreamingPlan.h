#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

/// What the plan knows of one streamed texture.
struct StreamingNeed {
    /// Bytes of each mip level, largest first.
    std::span<const std::int64_t> levelBytes;
    /// The finest level that its largest use on screen needs; none when nothing drew it in the frame.
    int neededLevel = kNotInUse;
    /// How much of it shows: the larger, the later it loses levels to the budget. 0 when not in use.
    float view = 0;
    /// The finest level that it holds now.
    int loadedLevel = 0;

    static constexpr int kNotInUse = -1;
};

struct StreamingLimits {
    std::int64_t budgetBytes = 0;
    int maxLevelReduction = 0;
    bool discardUnusedLevels = true;
    /// `Texture::MasterTextureLimit`: the levels skipped for every texture, before any reduction.
    int masterLimit = 0;
};

/// The finest level that each texture should hold, in the order given.
///
/// Each one holds the levels its use needs, and never more than `maxLevelReduction` levels coarser than what the master
/// limit leaves it: a texture not in use drops to that coarsest level when unused levels are discarded, and keeps what
/// it has otherwise. While the levels add up to more than the budget, the texture least in view loses its finest level,
/// down to that coarsest level, before the next one loses any. When even that does not fit, the plan exceeds the
/// budget rather than the reduction.
std::vector<int> PlanStreamedLevels(std::span<const StreamingNeed> needs, const StreamingLimits& limits);

/// The bytes of the levels from `first` down.
std::int64_t BytesFrom(std::span<const std::int64_t> levelBytes, int first);

}  // namespace engine
