/*
 * Finds the fixtures that a swept solid or a box may meet, by way of a tree of bounding boxes.
 * Changed fixtures wait in a stale list, and each query settles that list before it walks the
 * tree. On the way down `Sweep` tests only boxes; a fixture's solid is asked at the leaves, and a
 * search for the nearest hit shortens the sweep as it goes. Casts over an unchanged tree are
 * counted, and after enough of them the walk goes over to a flat copy, which lasts until the tree
 * changes.
 */
#include "engine/physics/internal/ColliderTree.h"

#include "engine/scene/Layers.h"

namespace engine::physics {
namespace {

/// Room that a moving collider gets in the tree, so that not every small step moves its leaf.
constexpr double kMovingRoom = 0.1;
/// Leaves of the tree laid out flat for the time of one cast over the library's.
constexpr int kLeavesPerCast = 8;

// Only a leaf may be passed: the library keeps an inner node's child pointers in the same storage
// as `data`.
Fixture& FixtureAt(const btDbvtNode& leaf) {
    return *static_cast<Fixture*>(leaf.data);
}

/// Takes the nearer branch first, so that a visitor that shortens the sweep cuts off most of the other.
template <class Visitor>
void Walk(const btDbvtNode* node, const Sweep& sweep, const Visitor& visit) {
    if (node->isleaf()) {
        visit(FixtureAt(*node));
        return;
    }
    const Spans spans = sweep.Across(node->childs[0]->volume, node->childs[1]->volume);
    const auto descend = [&](int branch) {
        // The spans date from before either branch was walked, so a hit at 5 in the first rules
        // out a second that starts at 7.
        if (spans.IsHit(branch) && spans.from[branch] <= sweep.Reach()) {
            Walk(node->childs[branch], sweep, visit);
        }
    };
    if (spans.IsHit(1) && (!spans.IsHit(0) || spans.from[1] < spans.from[0])) {
        descend(1);
        descend(0);
    } else {
        descend(0);
        descend(1);
    }
}

/// `Walk`, over the tree laid out flat: the same boxes, tested in the same order, lead to the same leaves. A branch
/// that the cast meets is within its reach when the node is tested, so only the one taken second is asked again.
/// The walk goes on down in a loop, with the cast's numbers at hand, and calls itself only for the nearer of two
/// branches that it both takes; the reach is read again after each call, which may have shortened it.
template <class Node, class Visitor>
void WalkFlat(const Node* nodes, const Fixture* const* leaves, int32_t index, const Sweep& sweep,
              const Visitor& visit) {
    const Lanes lanes = sweep.GetLanes();
    double reach = sweep.Reach();
    while (true) {
        const Node& node = nodes[index];
        const Spans spans = lanes.Across(reach, node.mins, node.maxs);
        int32_t next;
        if (spans.IsHit(0) && spans.IsHit(1)) {
            // On a tie child 0 goes first, as in `Walk`.
            const int first = spans.from[1] < spans.from[0] ? 1 : 0;
            if (const int32_t child = node.child[first]; child < 0) {
                visit(*leaves[~child]);
            } else {
                WalkFlat(nodes, leaves, child, sweep, visit);
            }
            reach = sweep.Reach();
            if (!(spans.from[1 - first] <= reach)) {
                return;
            }
            next = node.child[1 - first];
        } else if (spans.IsHit(0)) {
            next = node.child[0];
        } else if (spans.IsHit(1)) {
            next = node.child[1];
        } else {
            return;
        }
        if (next < 0) {
            visit(*leaves[~next]);
            return;
        }
        index = next;
    }
}

}  // namespace

bool Filter::Accepts(const Fixture& fixture) const {
    return (layerMask & Layers::Bit(fixture.Layer())) != 0 && (hitsTriggers || !fixture.IsTrigger());
}

// Asking for the bounds builds the mover straight away, so `m_shape` must already be set.
void Sweep::PlaceBounds() {
    const Aabb& bounds = Mover().Bounds();
    const btVector3 center = bounds.Center();
    const btVector3 extents = Widened(bounds, kPadding).Extents();
    for (int axis = 0; axis < 3; ++axis) {
        m_lanes.center[axis] = center[axis];
        m_lanes.extents[axis] = extents[axis];
    }
}

// Grows the box by the mover's extents and follows the mover's centre as a point, clipping its way
// axis by axis. With extents of 0.5, a centre at 0 and a reach of 10 along +x, a box from 3 to 4
// gives 2.5 to 4.5. Moving the other way swaps `low` and `high`, hence the inner min and max.
std::optional<Path> Sweep::Through(const Aabb& box) const {
    double from = 0;
    double to = m_reach;
    for (int axis = 0; axis < 3; ++axis) {
        const double extents = m_lanes.extents[axis][0];
        const double center = m_lanes.center[axis][0];
        const double low = (box.Mins()[axis] - extents - center) * m_lanes.inverseDirection[axis][0];
        const double high = (box.Maxs()[axis] + extents - center) * m_lanes.inverseDirection[axis][0];
        from = std::max(from, std::min(low, high));
        to = std::min(to, std::max(low, high));
    }
    return from <= to ? std::optional(Path{m_direction, from, to}) : std::nullopt;
}

Spans Sweep::Across(const Aabb& first, const Aabb& second) const {
    Twin mins[3];
    Twin maxs[3];
    for (int axis = 0; axis < 3; ++axis) {
        mins[axis] = Twin{first.Mins()[axis], second.Mins()[axis]};
        maxs[axis] = Twin{first.Maxs()[axis], second.Maxs()[axis]};
    }
    return Across(mins, maxs);
}

Spans Sweep::Across(const Twin (&mins)[3], const Twin (&maxs)[3]) const {
    return m_lanes.Across(m_reach, mins, maxs);
}

Spans Lanes::Across(double reach, const Twin (&mins)[3], const Twin (&maxs)[3]) const {
    // Each lane does what `Sweep::Through` does for its box, step by step, so that both give the same numbers.
    const auto min = [](Twin a, Twin b) { return b < a ? b : a; };
    // Like `std::min` and `std::max`, both lambdas keep `a` when the two compare equal.
    const auto max = [](Twin a, Twin b) { return a < b ? b : a; };
    Spans spans = {.from = {0, 0}, .to = {reach, reach}};
    for (int axis = 0; axis < 3; ++axis) {
        const Twin low = (mins[axis] - extents[axis] - center[axis]) * inverseDirection[axis];
        const Twin high = (maxs[axis] + extents[axis] - center[axis]) * inverseDirection[axis];
        spans.from = max(spans.from, min(low, high));
        spans.to = min(spans.to, max(low, high));
    }
    return spans;
}

const Solid& Sweep::Mover() const {
    if (!m_mover) {
        m_mover.emplace(m_shape);
    }
    return *m_mover;
}

std::optional<RaycastHit> Sweep::Against(const Fixture& fixture) const {
    const std::optional<Path> path = Through(fixture.GetSolid()->Bounds());
    const std::optional<SurfacePoint> hit = path ? fixture.GetSolid()->Cast(Mover(), *path) : std::nullopt;
    if (!hit) {
        return std::nullopt;
    }
    // Capped, so that no hit is reported beyond a reach that earlier hits have shortened.
    const auto distance = static_cast<float>(std::min(hit->distance, m_reach));
    return RaycastHit{FromBullet(hit->point), FromBullet(hit->normal), distance, &fixture.GetCollider()};
}

// `m_staleIndex` is the fixture's place in `m_stale`, or below zero when it is not there, so
// marking twice adds it once.
void ColliderTree::MarkStale(Fixture& fixture) {
    if (fixture.m_staleIndex < 0) {
        fixture.m_staleIndex = static_cast<int>(m_stale.size());
        m_stale.push_back(&fixture);
    }
}

// Fills the gap with the last entry: taking A out of A, B, C leaves C, B. The index is cleared
// last because the fixture may itself be the last entry, whose index the first line writes.
void ColliderTree::Unmark(Fixture& fixture) {
    if (fixture.m_staleIndex >= 0) {
        m_stale.back()->m_staleIndex = fixture.m_staleIndex;
        m_stale[fixture.m_staleIndex] = m_stale.back();
        m_stale.pop_back();
        fixture.m_staleIndex = -1;
    }
}

void ColliderTree::Remove(Fixture& fixture) {
    Unmark(fixture);
    RemoveLeaf(fixture);
}

void ColliderTree::RemoveLeaf(Fixture& fixture) {
    if (fixture.m_leaf) {
        m_tree.remove(std::exchange(fixture.m_leaf, nullptr));
        Changed();
    }
}

// Each fixture is unmarked before it catches up, so that a mark set meanwhile puts it back in the
// list instead of being wiped. Placing comes after, as it reads the solid's new bounds.
void ColliderTree::CatchUpWithChanges() {
    while (!m_stale.empty()) {
        Fixture& fixture = *m_stale.back();
        Unmark(fixture);
        fixture.CatchUp();
        Place(fixture);
    }
    // With 100 leaves the 51st insert since the last balancing sets this off, with 64 or fewer the
    // 33rd. The rebuild replaces inner nodes but keeps the leaves, so each `m_leaf` stays valid.
    if (IsLopsided()) {
        m_tree.optimizeTopDown(/*bu_treshold=*/4);
        m_insertsSinceBalancing = 0;
        Changed();
    }
}

void ColliderTree::Place(Fixture& fixture) {
    if (!fixture.GetSolid()) {
        RemoveLeaf(fixture);
        return;
    }
    // A copy, because `update` widens it in place. A leaf goes in tight and gets its room at the
    // first move: a box from 0 to 1 that shifts by 0.05 is stored as -0.05 to 1.15, and a further
    // 0.05 changes nothing.
    Aabb bounds = fixture.GetSolid()->Bounds();
    if (fixture.m_leaf) {
        if (m_tree.update(fixture.m_leaf, bounds, kMovingRoom)) {
            Changed();
        }
    } else {
        fixture.m_leaf = m_tree.insert(bounds, &fixture);
        ++m_insertsSinceBalancing;
        Changed();
    }
}

void ColliderTree::Flatten() {
    m_flat.clear();
    m_leafFixtures.clear();
    // A binary tree with n leaves has n - 1 inner nodes.
    m_flat.reserve(static_cast<size_t>(std::max(m_tree.m_leaves - 1, 0)));
    m_leafFixtures.reserve(static_cast<size_t>(m_tree.m_leaves));
    if (!m_tree.empty() && !m_tree.m_root->isleaf()) {
        FlattenFrom(*m_tree.m_root);
    }
    m_isFlat = true;
}

// For a root over an inner node (A, B) and a leaf C, the root is node 0 with children 1 and -3,
// and node 1 has children -1 and -2.
int32_t ColliderTree::FlattenFrom(const btDbvtNode& node) {
    if (node.isleaf()) {
        m_leafFixtures.push_back(&FixtureAt(node));
        return ~static_cast<int32_t>(m_leafFixtures.size() - 1);
    }
    const auto index = static_cast<int32_t>(m_flat.size());
    Flat& flat = m_flat.emplace_back();
    for (int axis = 0; axis < 3; ++axis) {
        flat.mins[axis] = Twin{node.childs[0]->volume.Mins()[axis], node.childs[1]->volume.Mins()[axis]};
        flat.maxs[axis] = Twin{node.childs[0]->volume.Maxs()[axis], node.childs[1]->volume.Maxs()[axis]};
    }
    const int32_t first = FlattenFrom(*node.childs[0]);
    const int32_t second = FlattenFrom(*node.childs[1]);
    // Reached by index, since the calls above append to `m_flat` and a reference need not outlive
    // that.
    m_flat[static_cast<size_t>(index)].child[0] = first;
    m_flat[static_cast<size_t>(index)].child[1] = second;
    return index;
}

template <class Visitor>
void ColliderTree::WalkTree(const Sweep& sweep, const Visitor& visit) {
    if (m_tree.empty()) {
        return;
    }
    // With 80 leaves the tenth cast since the last change lays the tree out; with 8 or fewer, the
    // first does.
    if (!m_isFlat && ++m_castsUnchanged * kLeavesPerCast >= m_tree.m_leaves) {
        Flatten();
    }
    if (!m_isFlat) {
        Walk(m_tree.m_root, sweep, visit);
    } else if (m_flat.empty()) {
        // A lone leaf as root has no inner node to copy; its box is tested in `Against`.
        visit(FixtureAt(*m_tree.m_root));
    } else {
        WalkFlat(m_flat.data(), m_leafFixtures.data(), 0, sweep, visit);
    }
}

// Leaves `sweep` shortened to the distance of the hit it returns.
std::optional<RaycastHit> ColliderTree::Cast(Sweep& sweep, const Filter& filter) {
    CatchUp();
    std::optional<RaycastHit> nearest;
    // Leaves are few against the nodes passed on the way; out of line, their test leaves the walk its registers.
    WalkTree(sweep, [&](const Fixture& fixture) __attribute__((noinline)) {
        if (const auto hit = filter.Accepts(fixture) ? sweep.Against(fixture) : std::nullopt) {
            // Needs no comparison, as `Against` caps the distance at that of the nearest hit so
            // far. Of two equally near, the one visited later stays.
            nearest = hit;
            sweep.Shorten(hit->distance);
        }
    });
    return nearest;
}

std::vector<RaycastHit> ColliderTree::CastAll(const Sweep& sweep, const Filter& filter) {
    CatchUp();
    std::vector<RaycastHit> hits;
    // The sweep keeps its full reach here, so a near hit hides none behind it.
    WalkTree(sweep, [&](const Fixture& fixture) __attribute__((noinline)) {
        if (const auto hit = filter.Accepts(fixture) ? sweep.Against(fixture) : std::nullopt) {
            hits.push_back(*hit);
        }
    });
    return hits;
}

std::vector<Fixture*> ColliderTree::Near(const Aabb& box) {
    struct Collector : btDbvt::ICollide {
        using ICollide::Process;
        void Process(const btDbvtNode* leaf) override { found.push_back(&FixtureAt(*leaf)); }

        std::vector<Fixture*> found;
    };

    CatchUp();
    Collector collector;
    // Compares boxes only, and a leaf's may have room to spare, so fixtures that do not touch
    // `box` can be among the results.
    m_tree.collideTV(m_tree.m_root, Widened(box, kPadding), collector);
    // A member of a local is not moved on return by itself; without this the vector would be
    // copied.
    return std::move(collector.found);
}

}  // namespace engine::physics
