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

/// Two numbers worked on side by side, one for each child of a node of the tree.
using Twin = double __attribute__((ext_vector_type(2)));

/// Where a cast's bounds are inside the boxes of two children, in distances along its way. It misses child k's box
/// where `from[k]` > `to[k]`.
struct Spans {
    Twin from;
    Twin to;

    bool IsHit(int child) const { return from[child] <= to[child]; }
};

/// One cast of a convex solid.
class Sweep {
public:
    /// Whether these make a cast that could hit anything.
    static bool IsValid(const Shape& shape, const Vector3& direction, float maxDistance) {
        return shape.IsFinite() && direction.IsFinite() && !direction.Equals({}) && maxDistance >= 0;
    }

    Sweep(const Shape& shape, const Vector3& direction, float maxDistance);

    /// The part of the way on which the mover's bounds meet `box`. It is always finite.
    std::optional<Path> Through(const Aabb& box) const;
    /// The same in plain numbers, for the two children of a node of the tree at once.
    Spans Across(const Aabb& first, const Aabb& second) const;
    std::optional<RaycastHit> Against(const Fixture& fixture) const;

    double Reach() const { return m_reach; }
    /// What lies further is of no more interest.
    void Shorten(double distance) { m_reach = std::min(m_reach, distance); }

private:
    /// The mover in the library's terms, made when a fixture is first tested: most casts end in the tree.
    const Solid& Mover() const;

    Shape m_shape;
    mutable std::optional<Solid> m_mover;
    btVector3 m_direction;
    // Each the same in both lanes.
    Twin m_inverseDirection[3];
    Twin m_center[3];
    Twin m_extents[3];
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

    /// A scene arrives in rows and columns, which makes a tree that grows leaf by leaf lopsided.
    bool IsLopsided() const { return m_insertsSinceBalancing > std::max(m_tree.m_leaves / 2, kFewestLeavesToBalance); }
    void CatchUpWithChanges();
    void Unmark(Fixture& fixture);
    void Place(Fixture& fixture);
    void RemoveLeaf(Fixture& fixture);

    btDbvt m_tree;
    std::vector<Fixture*> m_stale;
    int m_insertsSinceBalancing = 0;
};

}  // namespace engine::physics
