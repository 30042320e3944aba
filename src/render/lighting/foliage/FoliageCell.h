#pragma once

#include <cstdint>
#include <string>

#include <functional>
#include "engine/math/Bounds.h"
#include "engine/object/ClassBuilder.h"

namespace MWFoliage {

/// What is done for each cell that an iteration visits, given the cell's hash.
using FoliageIterationAction = std::function<void(int32_t hash)>;

/// The key of a 100 m cell, or of a 20 m sub-cell, of the grass's spatial hash.
struct FoliageCell {
    BRASK_RECORD(FoliageCell)

    static constexpr int32_t prime1 = 179425889;
    static constexpr int32_t prime2 = 373587157;
    static constexpr int32_t prime3 = 79425917;

    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    FoliageCell() = default;
    FoliageCell(int32_t x, int32_t y, int32_t z) : x(x), y(y), z(z) {}
    FoliageCell(const engine::Vector3& position, bool subdivided);

    void Set(const engine::Vector3& position);
    void SetSubdivided(const engine::Vector3& position);
    engine::Vector3 GetCenter() const;
    engine::Vector3 GetCenterSubdivided() const;
    engine::Bounds GetBounds() const;
    engine::Bounds GetBoundsSubdivided() const;

    /// Wraps around in 32 bits.
    int32_t GetHashCode() const { return MakeHash(x, y, z); }
    bool Equals(const FoliageCell& other) const { return x == other.x && y == other.y && z == other.z; }
    bool operator==(const FoliageCell& other) const { return Equals(other); }
    std::string ToString() const;

    static int32_t MakeHash(int32_t x, int32_t y, int32_t z);
    static int32_t MakeHash(const engine::Vector3& position);
    static int32_t MakeHashSubdivided(const engine::Vector3& position);

    /// Every cell from that of `min` to that of `max`, inclusive; x outermost, z innermost.
    static void IterateMinMax(const engine::Vector3& min, const engine::Vector3& max, bool subdivided,
                              const FoliageIterationAction& action);
    /// Every cell within `depth` of `cell` in each axis, in the same order.
    static void IterateNeighboring(const FoliageCell& cell, int depth, const FoliageIterationAction& action);
};

}  // namespace MWFoliage
