#pragma once

#include <algorithm>
#include <vector>

#include "engine/physics/internal/Fixture.h"

namespace engine::physics {

/// Which colliders a query may find.
struct Filter {
    int layerMask = -1;
    bool hitsTriggers = true;

    bool Accepts(const Fixture& fixture) const;
};

/// Bounds are this much too large, so that a surface on them is not lost to rounding.
constexpr double kPadding = 1e-3;

/// Two numbers worked on side by side, one for each child of a node of the tree.
using Twin = double __attribute__((ext_vector_type(2)));

/// Where a cast's bounds are inside the boxes of two children, in distances along its way. It misses child k's box
/// where `from[k]` > `to[k]`.
struct Spans {
    Twin from;
    Twin to;

    bool IsHit(int child) const { return from[child] <= to[child]; }
};

/// What a cast tests the tree's boxes with, each the same in both lanes.
struct Lanes {
    Twin inverseDirection[3];
    Twin center[3];
    Twin extents[3];

    /// Where the cast's bounds are inside two boxes laid out lane by lane, `mins[axis][k]` and `maxs[axis][k]` child
    /// k's, up to `reach`.
    Spans Across(double reach, const Twin (&mins)[3], const Twin (&maxs)[3]) const;
};

/// One cast of a convex solid.
class Sweep {
public:
    /// Whether these make a cast that could hit anything.
    static bool IsValid(const Shape& shape, const Vector3& direction, float maxDistance) {
        return shape.IsFinite() && direction.IsFinite() && !direction.Equals({}) && maxDistance >= 0;
    }

    // Inline, so that a ray's cast leaves out what applies to other shapes.
    [[gnu::always_inline]] Sweep(const Shape& shape, const Vector3& direction, float maxDistance)
        : m_shape(shape), m_direction(ToBullet(direction).normalized()), m_reach(maxDistance) {
        if (IsRound(shape)) {
            // The bounds that `Solid::MoveTo` gives them, widened, in the same steps as `PlaceBounds`.
            const double radius = shape.size.x;
            for (int axis = 0; axis < 3; ++axis) {
                const double low = static_cast<double>(shape.center[axis]) - radius;
                const double high = static_cast<double>(shape.center[axis]) + radius;
                m_lanes.center[axis] = (low + high) * 0.5;
                m_lanes.extents[axis] = ((high + kPadding) - (low - kPadding)) * 0.5;
            }
        } else {
            PlaceBounds();
        }
        // Infinity would give NaN for a ray that runs in one of a box's faces.
        constexpr double kHuge = 1e200;
        for (int axis = 0; axis < 3; ++axis) {
            m_lanes.inverseDirection[axis] = m_direction[axis] == 0 ? kHuge : 1 / m_direction[axis];
        }
    }

    /// The part of the way on which the mover's bounds meet `box`. It is always finite.
    std::optional<Path> Through(const Aabb& box) const;
    /// The same in plain numbers, for the two children of a node of the tree at once.
    Spans Across(const Aabb& first, const Aabb& second) const;
    /// The same, for boxes laid out lane by lane: `mins[axis][k]` and `maxs[axis][k]` are child k's.
    Spans Across(const Twin (&mins)[3], const Twin (&maxs)[3]) const;
    std::optional<RaycastHit> Against(const Fixture& fixture) const;

    const Lanes& GetLanes() const { return m_lanes; }
    double Reach() const { return m_reach; }
    /// What lies further is of no more interest.
    void Shorten(double distance) { m_reach = std::min(m_reach, distance); }

private:
    /// A sphere, or the point of a ray, whose bounds are its centre and radius.
    static bool IsRound(const Shape& shape) {
        return shape.kind == Shape::Kind::Capsule && !(shape.size.y > 0) && !shape.mesh;
    }

    /// The padded bounds of any other mover, from the library's.
    void PlaceBounds();
    /// The mover in the library's terms, made when a fixture is first tested: most casts end in the tree.
    const Solid& Mover() const;

    Shape m_shape;
    mutable std::optional<Solid> m_mover;
    btVector3 m_direction;
    Lanes m_lanes;
    double m_reach;
};

/// All fixtures, sorted by where they are. Every query first lets those that have changed catch up.
class ColliderTree {
public:
    void MarkStale(Fixture& fixture);
    void Remove(Fixture& fixture);
    void CatchUp() {
        if (!m_stale.empty() || IsLopsided()) {
            CatchUpWithChanges();
        }
    }

    std::optional<RaycastHit> Cast(Sweep& sweep, const Filter& filter);
    /// Both in no particular order.
    std::vector<RaycastHit> CastAll(const Sweep& sweep, const Filter& filter);
    std::vector<Fixture*> Near(const Aabb& box);
    /// The library's tree, as it stands since the last catching up. Null while empty.
    const btDbvtNode* Root() const { return m_tree.m_root; }

private:
    static constexpr int kFewestLeavesToBalance = 32;

    /// An inner node of the library's tree, copied: its children's boxes side by side in the lanes, child k in lane
    /// k, and where each child is. A child at or above zero is the node at that index, one below zero the leaf at
    /// `m_leafFixtures[~child]`.
    struct alignas(64) Flat {
        Twin mins[3];
        Twin maxs[3];
        int32_t child[2];
    };

    /// Walks the flat copy where there is one, the library's tree otherwise.
    template <class Visitor>
    void WalkTree(const Sweep& sweep, const Visitor& visit);
    /// The library's tree laid out in one array, the first child of each node after it. The walk then reads each
    /// node's boxes from one place, without going through its children. Laying it out costs about as much as a few
    /// walks per leaf, so it is done once the tree has stood unchanged for that many casts, and any change drops it.
    void Flatten();
    int32_t FlattenFrom(const btDbvtNode& node);
    void Changed() {
        m_isFlat = false;
        m_castsUnchanged = 0;
    }

    /// A scene arrives in rows and columns, which makes a tree that grows leaf by leaf lopsided.
    bool IsLopsided() const { return m_insertsSinceBalancing > std::max(m_tree.m_leaves / 2, kFewestLeavesToBalance); }
    void CatchUpWithChanges();
    void Unmark(Fixture& fixture);
    void Place(Fixture& fixture);
    void RemoveLeaf(Fixture& fixture);

    btDbvt m_tree;
    std::vector<Flat> m_flat;
    std::vector<const Fixture*> m_leafFixtures;
    bool m_isFlat = false;
    int m_castsUnchanged = 0;
    std::vector<Fixture*> m_stale;
    int m_insertsSinceBalancing = 0;
};

}  // namespace engine::physics
