/*
 * Turns world positions into integer grid cells and cells into 32-bit hashes, on a full-size and a
 * subdivided grid. A cell's coordinates do not tell which grid they came from, so a cell filled by
 * SetSubdivided must be read back with the Subdivided methods, and one filled by Set with the
 * plain ones. The two Iterate methods walk a block of cells and pass the callback only each cell's
 * hash.
 */
#include "render/lighting/foliage/FoliageCell.h"

#include <cmath>

#include "engine/base/Format.h"
#include "engine/math/Mathf.h"
#include "engine/object/Delegate.h"
#include "render/lighting/foliage/FoliageGlobals.h"

using namespace engine;

namespace MWFoliage {
namespace {

// Rounds down, not toward zero. With a size of 10, 5 falls in cell 0 and -5 in cell -1; cutting
// off the fraction would put both in cell 0 and make it twice as wide.
int32_t CellOf(float coordinate, float size) {
    return Mathf::FloorToInt(coordinate / size);
}

/// Wraps as 32-bit arithmetic does, without signed overflow.
int32_t Wrapped(uint32_t value) {
    // The conversion is modulo 2^32, so 0xFFFFFFFF becomes -1.
    return static_cast<int32_t>(value);
}

}  // namespace

FoliageCell::FoliageCell(const Vector3& position, bool subdivided) {
    if (subdivided) {
        SetSubdivided(position);
    } else {
        Set(position);
    }
}

void FoliageCell::Set(const Vector3& position) {
    constexpr float size = FoliageGlobals::CELL_SIZE;
    x = CellOf(position.x, size);
    y = CellOf(position.y, size);
    z = CellOf(position.z, size);
}

void FoliageCell::SetSubdivided(const Vector3& position) {
    constexpr float size = FoliageGlobals::CELL_SUBDIVIDED_SIZE;
    x = CellOf(position.x, size);
    y = CellOf(position.y, size);
    z = CellOf(position.z, size);
}

// Cell n starts at n * size, and half a cell more reaches its middle. With a size of 10, cell -1
// spans -10 to 0 and its centre is -5.
Vector3 FoliageCell::GetCenter() const {
    constexpr float size = FoliageGlobals::CELL_SIZE;
    constexpr float half = FoliageGlobals::CELL_SIZE_HALF;
    return {x * size + half, y * size + half, z * size + half};
}

Vector3 FoliageCell::GetCenterSubdivided() const {
    constexpr float size = FoliageGlobals::CELL_SUBDIVIDED_SIZE;
    constexpr float half = FoliageGlobals::CELL_SUBDIVIDED_SIZE_HALF;
    return {x * size + half, y * size + half, z * size + half};
}

Bounds FoliageCell::GetBounds() const {
    return {GetCenter(), FoliageGlobals::CELL_SIZE3};
}

Bounds FoliageCell::GetBoundsSubdivided() const {
    return {GetCenterSubdivided(), FoliageGlobals::CELL_SUBDIVIDED_SIZE3};
}

std::string FoliageCell::ToString() const {
    return Format("({0}, {1}, {2})", x, y, z);
}

// Different cells can share a hash, so a match does not prove that the cells are the same.
// Negative coordinates work through the wrap: (-1, 0, 0) gives prime1 negated.
int32_t FoliageCell::MakeHash(int32_t x, int32_t y, int32_t z) {
    const auto term = [](int32_t coordinate, int32_t prime) {
        // Both factors become unsigned before multiplying, because overflow in signed arithmetic
        // is undefined.
        return static_cast<uint32_t>(coordinate) * static_cast<uint32_t>(prime);
    };
    return Wrapped(term(x, prime1) + term(y, prime2) + term(z, prime3));
}

// The position is first reduced to its cell, so all points within one cell give the same hash.
int32_t FoliageCell::MakeHash(const Vector3& position) {
    return FoliageCell(position, false).GetHashCode();
}

int32_t FoliageCell::MakeHashSubdivided(const Vector3& position) {
    return FoliageCell(position, true).GetHashCode();
}

// Both end cells are included: with a size of 10, x from 5 to 20 visits cells 0, 1 and 2. If max
// falls in a lower cell than min on some axis, the action is not called. Equal coordinates hash
// alike on either grid, so keys of the two would mix in one table.
void FoliageCell::IterateMinMax(const Vector3& min, const Vector3& max, bool subdivided,
                                const FoliageIterationAction& action) {
    const FoliageCell from(min, subdivided);
    const FoliageCell to(max, subdivided);
    // 64-bit counters let the loop end when to.x is the largest int32_t, where a 32-bit one would
    // overflow.
    for (int64_t i = from.x; i <= to.x; ++i) {
        for (int64_t j = from.y; j <= to.y; ++j) {
            for (int64_t k = from.z; k <= to.z; ++k) {
                action(MakeHash(static_cast<int32_t>(i), static_cast<int32_t>(j), static_cast<int32_t>(k)));
            }
        }
    }
}

// Visits the cell itself too, (2 * depth + 1) cubed calls in all: 1 for depth 0, 27 for depth 1,
// none for a negative depth.
void FoliageCell::IterateNeighboring(const FoliageCell& cell, int depth, const FoliageIterationAction& action) {
    // Widened before depth is applied, so cells at the edge of the int32_t range do not overflow
    // here; the cast before hashing wraps them round.
    for (int64_t i = int64_t{cell.x} - depth; i <= int64_t{cell.x} + depth; ++i) {
        for (int64_t j = int64_t{cell.y} - depth; j <= int64_t{cell.y} + depth; ++j) {
            for (int64_t k = int64_t{cell.z} - depth; k <= int64_t{cell.z} + depth; ++k) {
                action(MakeHash(static_cast<int32_t>(i), static_cast<int32_t>(j), static_cast<int32_t>(k)));
            }
        }
    }
}

void FoliageCell::Describe(ClassBuilder<FoliageCell>& type) {
    using Action = Delegate<void(int32_t)>;
    type.Constructor<int32_t, int32_t, int32_t>()
        .Constructor<Vector3, bool>()
        .Field("x", &FoliageCell::x, Saved | Scripted)
        .Field("y", &FoliageCell::y, Saved | Scripted)
        .Field("z", &FoliageCell::z, Saved | Scripted)
        .Field("prime1", &FoliageCell::prime1, Scripted)
        .Field("prime2", &FoliageCell::prime2, Scripted)
        .Field("prime3", &FoliageCell::prime3, Scripted)
        .Method("Set", &FoliageCell::Set, Scripted)
        .Method("SetSubdivided", &FoliageCell::SetSubdivided, Scripted)
        .Method("GetCenter", &FoliageCell::GetCenter, Scripted)
        .Method("GetCenterSubdivided", &FoliageCell::GetCenterSubdivided, Scripted)
        .Method("GetBounds", &FoliageCell::GetBounds, Scripted)
        .Method("GetBoundsSubdivided", &FoliageCell::GetBoundsSubdivided, Scripted)
        .Method("GetHashCode", &FoliageCell::GetHashCode, Scripted)
        .Method("Equals", &FoliageCell::Equals, Scripted)
        .Method("ToString", &FoliageCell::ToString, Scripted)
        .Method("MakeHash", Overload<int32_t, int32_t, int32_t>(&FoliageCell::MakeHash), Scripted)
        .Method("MakeHash", Overload<const Vector3&>(&FoliageCell::MakeHash), Scripted)
        .Method("MakeHashSubdivided", &FoliageCell::MakeHashSubdivided, Scripted)
        .Method(
            "IterateMinMax",
            +[](const Vector3& min, const Vector3& max, bool subdivided, Action action) {
                // Adapts the script delegate to the native callback type. Capturing by reference
                // works because the walk makes its calls before it returns and does not keep the
                // callback.
                IterateMinMax(min, max, subdivided, [&action](int32_t hash) { action(hash); });
            },
            Scripted)
        .Method(
            "IterateNeighboring",
            +[](const FoliageCell& cell, int depth, Action action) {
                IterateNeighboring(cell, depth, [&action](int32_t hash) { action(hash); });
            },
            Scripted);
}

}  // namespace MWFoliage
