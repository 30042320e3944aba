/*
 * Checks that Physics::Cast, Linecast and CastAll return, bit for bit, the hits that a simple
 * reference search returns. Yard fills the world with colliders, RandomProbe makes the casts, and
 * PlainCast answers each one again by a recursive walk over the same tree. The cast under test
 * runs first; the tests then call CatchUp, so that the reference reads a tree that is up to date.
 * The second test also builds hit lists collider by collider, without the tree. The generators
 * have fixed seeds, so adding, dropping or reordering a random draw changes everything drawn after
 * it.
 */
#include "engine/physics/internal/ColliderTree.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>

#include "engine/graphics/Mesh.h"
#include "engine/math/Random.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/internal/World.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/physics/support/FreshPhysics.h"
#include "tests/engine/physics/support/Props.h"

namespace engine::physics {
namespace {

using test::AddBox;
using test::AddCollider;

/// The plain walk over the library's nodes: nearer branch first, every box tested in full, each leaf's collider cast
/// against exactly. Whatever the tree does to be quicker must find the same hits, and among equally near ones the
/// same collider.
class PlainCast {
public:
    // maxDistance may be infinite; Through then takes the far end of the path from the box alone.
    // The direction need not be of unit length, but must not be zero, as it is normalized here.
    PlainCast(const Shape& shape, const Vector3& direction, float maxDistance)
        : m_mover(shape), m_direction(ToBullet(direction).normalized()), m_reach(maxDistance) {
        // The padding only makes the box test more generous. A box let through by it costs an
        // exact cast and adds no hit of its own.
        constexpr double kPadding = 1e-3;
        // Stands in for 1 / 0. An infinite inverse would turn a distance of exactly 0 into NaN,
        // while 0 * 1e200 stays 0. Beside a box at 1 to 3 along such an axis, the path would begin
        // at 1e200, beyond what another axis allows, and so it misses.
        constexpr double kHuge = 1e200;
        // The moving shape is reduced to its centre, and every box is grown by its extents
        // instead, so one ray test serves all shapes.
        m_center = m_mover.Bounds().Center();
        m_extents = Widened(m_mover.Bounds(), kPadding).Extents();
        for (int axis = 0; axis < 3; ++axis) {
            m_inverseDirection[axis] = m_direction[axis] == 0 ? kHuge : 1 / m_direction[axis];
        }
    }

    // Good for one call per object, since m_reach shrinks with each hit and is not set back. No
    // distances are compared: a later hit replaces an earlier one because Against searches only as
    // far as the current reach.
    std::optional<RaycastHit> Nearest(const btDbvtNode* root, const Filter& filter) {
        std::optional<RaycastHit> nearest;
        Walk(root, [&](const Fixture& fixture) {
            // The filter comes first, so a collider it refuses can neither become the hit nor
            // shorten the reach.
            if (const auto hit = filter.Accepts(fixture) ? Against(fixture) : std::nullopt) {
                nearest = hit;
                // The distance has been rounded to float and may lie above the reach it was
                // clamped to: 0.1 becomes 0.1000000015. The minimum keeps the reach from growing.
                m_reach = std::min(m_reach, static_cast<double>(hit->distance));
            }
        });
        return nearest;
    }

    // Leaves m_reach alone, so that each branch the whole cast touches is visited. The hits come
    // in the order of the walk, and callers sort them before comparing.
    std::vector<RaycastHit> All(const btDbvtNode* root, const Filter& filter) {
        std::vector<RaycastHit> hits;
        Walk(root, [&](const Fixture& fixture) {
            if (const auto hit = filter.Accepts(fixture) ? Against(fixture) : std::nullopt) {
                hits.push_back(*hit);
            }
        });
        return hits;
    }

private:
    // Clips the path against the three pairs of planes of the grown box. Padding aside, a point
    // moving along +x from 0 enters a box at x = 4 to 6 at 4 and leaves at 6; a reach of 5 cuts
    // that to 4 to 5, and a reach of 3 gives no path.
    std::optional<Path> Through(const Aabb& box) const {
        const btVector3 low = (box.Mins() - m_extents - m_center) * m_inverseDirection;
        const btVector3 high = (box.Maxs() + m_extents - m_center) * m_inverseDirection;
        // Starting at 0 drops boxes that lie behind, whose exit is negative, and makes a cast that
        // begins inside a box enter it at 0.
        double from = 0;
        double to = m_reach;
        for (int axis = 0; axis < 3; ++axis) {
            // A negative direction swaps the near and far planes, hence the minimum for the entry
            // and the maximum for the exit.
            from = std::max(from, std::min(low[axis], high[axis]));
            to = std::min(to, std::max(low[axis], high[axis]));
        }
        return from <= to ? std::optional(Path{m_direction, from, to}) : std::nullopt;
    }

    // Tests the collider's own bounds before its exact shape, which also covers a root that is
    // itself a leaf, as Walk tests only the boxes of children. The fixture must have a solid;
    // there is no check here.
    std::optional<RaycastHit> Against(const Fixture& fixture) const {
        const std::optional<Path> path = Through(fixture.GetSolid()->Bounds());
        const std::optional<SurfacePoint> hit = path ? fixture.GetSolid()->Cast(m_mover, *path) : std::nullopt;
        if (!hit) {
            return std::nullopt;
        }
        // Clamped in double and only then rounded, so that the value can match the tree's result
        // to the last bit.
        const auto distance = static_cast<float>(std::min(hit->distance, m_reach));
        return RaycastHit{FromBullet(hit->point), FromBullet(hit->normal), distance, &fixture.GetCollider()};
    }

    // The node must not be null. Though the method is const, m_reach can shrink while it runs,
    // because the visitor that Nearest passes in writes to it.
    template <class Visitor>
    void Walk(const btDbvtNode* node, const Visitor& visit) const {
        if (node->isleaf()) {
            visit(*static_cast<const Fixture*>(node->data));
            return;
        }
        const std::optional<Path> paths[] = {Through(node->childs[0]->volume), Through(node->childs[1]->volume)};
        // Child 1 goes first only if it is strictly nearer: entries at 3 and 2 give 1, entries at
        // 2 and 2 give 0. This order decides which of two equally near colliders is reported, so
        // it has to agree with the tree's.
        const int nearer = paths[1] && (!paths[0] || paths[1]->from < paths[0]->from);
        for (const int branch : {nearer, 1 - nearer}) {
            // Both paths were computed before either branch was walked. A hit in the first may
            // have brought the reach below the second one's entry, so that is compared again.
            if (paths[branch] && paths[branch]->from <= m_reach) {
                Walk(node->childs[branch], visit);
            }
        }
    }

    Solid m_mover;
    btVector3 m_direction;
    btVector3 m_inverseDirection;
    btVector3 m_center;
    btVector3 m_extents;
    double m_reach;
};

// Stricter than comparing floats: 0 and -0 count as different, and a NaN equals another of the
// same pattern.
bool SameBits(const RaycastHit& a, const RaycastHit& b) {
    const auto bits = [](const RaycastHit& hit) {
        return std::array{std::bit_cast<uint32_t>(hit.point.x),  std::bit_cast<uint32_t>(hit.point.y),
                          std::bit_cast<uint32_t>(hit.point.z),  std::bit_cast<uint32_t>(hit.normal.x),
                          std::bit_cast<uint32_t>(hit.normal.y), std::bit_cast<uint32_t>(hit.normal.z),
                          std::bit_cast<uint32_t>(hit.distance)};
    };
    return a.collider == b.collider && bits(a) == bits(b);
}

std::string Describe(const std::optional<RaycastHit>& hit) {
    if (!hit) {
        return "no hit";
    }
    // Hexadecimal floats show every bit, so two hits that differ only in the last place print
    // differently.
    return fmt::format("{} at ({:a}, {:a}, {:a}) facing ({:a}, {:a}, {:a}) after {:a}", hit->collider->Name(),
                       hit->point.x, hit->point.y, hit->point.z, hit->normal.x, hit->normal.y, hit->normal.z,
                       hit->distance);
}

// Heights span a quarter of the width, so an extent of 30 gives y from -7.5 to 7.5 and keeps the
// colliders dense enough to be hit. The braces guarantee that x, y and z are drawn in that order.
Vector3 RandomIn(RandomGenerator& random, float extent) {
    return {random.Range(-extent, extent), random.Range(-extent / 4, extent / 4), random.Range(-extent, extent)};
}

/// A scene of every kind of collider, turned and scaled, with ties built in: a wall of boxes whose seams rays run
/// along, boxes that share a face, colliders that are exact copies of each other, triggers and an ignored layer.
struct Yard {
    explicit Yard(RandomGenerator& random) {
        const Handle<Mesh> cube = &Mesh::Primitive(PrimitiveType::Cube);
        const Handle<Mesh> ball = &Mesh::Primitive(PrimitiveType::Sphere);
        for (int index = 0; index < 240; ++index) {
            const Vector3 place = RandomIn(random, 30);
            Handle<Collider> collider;
            switch (index % 6) {
                case 0:
                    collider = AddBox(place, {random.Range(0.2f, 3.0f), random.Range(0.2f, 3.0f), 1});
                    break;
                case 1:
                    collider = AddCollider<SphereCollider>(place);
                    break;
                case 2: {
                    const auto capsule = AddCollider<CapsuleCollider>(place);
                    capsule->SetHeight(random.Range(1.0f, 4.0f));
                    capsule->SetDirection(index % 3);
                    collider = capsule;
                    break;
                }
                // Takes remainders 3, 4 and 5. Odd indices get the cube and even ones the ball; as
                // index % 4 == 3 holds only for odd indices, only cubes are made convex: 3 and 11
                // are, 5 and 9 are not.
                default: {
                    const auto mesh = AddCollider<MeshCollider>(place);
                    mesh->SetSharedMesh(index % 2 ? cube : ball);
                    mesh->SetConvex(index % 4 == 3);
                    collider = mesh;
                }
            }
            // Multiples of 3, which are the boxes of case 0 and the cubes of remainder 3, keep the
            // rotation and scale they were made with, so some faces stay square with the axes.
            if (index % 3 != 0) {
                collider->GetTransform()->SetRotation(random.Rotation());
                collider->GetTransform()->SetLocalScale(
                    {random.Range(0.3f, 2.5f), random.Range(0.3f, 2.5f), random.Range(0.3f, 2.5f)});
            }
            // Triggers and the ignored layer follow different primes, so they mostly fall on
            // different colliders; index 0 has both.
            collider->SetTrigger(index % 17 == 0);
            collider->GetGameObject()->SetLayer(index % 23 == 0 ? Layers::kIgnoreRaycast : 0);
            colliders.push_back(collider);
        }
        // Seams: a row of unit boxes along x at z = 40, meeting at every half.
        for (int index = 0; index < 40; ++index) {
            colliders.push_back(AddBox({static_cast<float>(index) - 20, 0, 40}, {1, 1, 1}));
        }
        // Shared faces and exact copies.
        for (int index = 0; index < 20; ++index) {
            const Vector3 place(static_cast<float>(index) * 3 - 30, 4, -40);
            // The two copies reach from z = -41 to -39 and the thinner box from -40 to -39, so a
            // cast coming down from z = -30 meets three faces at the same distance.
            colliders.push_back(AddBox(place, {2, 2, 2}));
            colliders.push_back(AddBox(place, {2, 2, 2}));
            colliders.push_back(AddBox(place + Vector3(0, 0, 0.5f), {2, 2, 1}));
            colliders.push_back(AddCollider<SphereCollider>(place + Vector3(0, 2, 0)));
            colliders.push_back(AddCollider<SphereCollider>(place + Vector3(0, 2, 0)));
        }
    }

    // A copy would destroy the same objects a second time.
    Yard(const Yard&) = delete;
    Yard& operator=(const Yard&) = delete;
    // Handles may be empty by now, as a test can destroy colliders itself. The tests declare
    // FreshPhysics before the yard, so the yard's objects go first.
    ~Yard() {
        for (const Handle<Collider>& collider : colliders) {
            if (collider) {
                DestroyImmediate(collider->GetGameObject());
            }
        }
    }

    // Makes 6 switches on or off and 24 moves, half of them of at most 0.05 an axis and half of up
    // to 4. A collider may be drawn more than once. Each handle must still be alive, since none is
    // checked.
    void Stir(RandomGenerator& random) {
        for (int index = 0; index < 30; ++index) {
            const Handle<Collider> collider =
                colliders[static_cast<size_t>(random.Range(0, static_cast<int>(colliders.size())))];
            if (index % 5 == 0) {
                collider->SetEnabled(!collider->IsEnabled());
            } else {
                const Handle<Transform> transform = collider->GetTransform();
                transform->SetPosition(transform->Position() + RandomIn(random, index % 2 ? 0.05f : 4));
            }
        }
    }

    // Tests may add to this list or empty a handle in place; whatever it still holds at the end is
    // destroyed with the yard.
    std::vector<Handle<Collider>> colliders;
};

/// Shapes of every kind, along every kind of way: at random, square with the axes, along the seams and into the
/// shared faces, some starting inside a collider, some too short to reach anything.
struct Probe {
    Shape shape;
    Vector3 direction;
    float maxDistance;
};

// The way is chosen by index % 5 and the shape by index % 4, so all 20 pairs come up in any 20
// casts in a row. Start and direction are drawn even where a case replaces them.
Probe RandomProbe(RandomGenerator& random, int index) {
    Vector3 start = RandomIn(random, 45);
    Vector3 direction = random.OnUnitSphere() * random.Range(0.5f, 3.0f);
    switch (index % 5) {
        case 1:
            direction = Vector3::Zero();
            // Index 1 goes along +y, 6 along -x and 11 along +z. The two zero components exercise
            // the parallel case of the box test.
            direction[index % 3] = index % 2 ? 1.0f : -1.0f;
            break;
        case 2:
            // Adding a half to a whole number puts x on a plane where two boxes of the wall meet,
            // and y stays within their half height of 0.5. The wall's face at z = 39.5 is 19.5
            // away.
            start = {static_cast<float>(random.Range(-20, 20)) + 0.5f, random.Range(-0.4f, 0.4f), 20};
            direction = Vector3::Forward();
            break;
        case 3:
            start = {static_cast<float>(random.Range(0, 20)) * 3 - 30, 4 + random.Range(-0.9f, 0.9f), -30};
            // Points, the shape for index % 4 == 3, go exactly square to the faces. Other shapes
            // get a slope of 1e-9, too small to matter over the distance but no longer a zero
            // component.
            direction = {0, index % 4 == 3 ? 0.0f : 1e-9f, -1};
            break;
        default:
            break;
    }
    const float maxDistance = index % 7 == 0 ? Mathf::kInfinity : random.Range(0.5f, 90.0f);
    switch (index % 4) {
        case 0:
            return {Shape::Sphere(start, random.Range(0.1f, 1.0f)), direction, maxDistance};
        case 1:
            return {Shape::Capsule(start, start + random.OnUnitSphere(), 0.3f), direction, maxDistance};
        case 2:
            return {Shape::Box(start, {0.2f, 0.5f, 0.3f}, random.Rotation()), direction, maxDistance};
        default:
            return {Shape::Point(start), direction, maxDistance};
    }
}

TEST(ColliderTree, CastsFindWhatThePlainWalkFinds) {
    // Runs 6 rounds of 1500 casts, the yard standing still within a round and stirred after it.
    const test::FreshPhysics fresh;
    RandomGenerator random(49);
    Yard yard(random);
    ColliderTree& tree = World::Get().Colliders();
    int hits = 0;
    int ties = 0;
    for (int round = 0; round < 6; ++round) {
        for (int index = 0; index < 1500; ++index) {
            const auto [shape, direction, maxDistance] = RandomProbe(random, index);
            // Index 11 sees all layers and triggers, 13 the default layers without triggers, and 0
            // all layers without triggers.
            const Filter filter = {index % 11 == 0 ? Physics::kAllLayers : Physics::kDefaultRaycastLayers,
                                   index % 13 != 0};
            const Physics::Triggers triggers =
                filter.hitsTriggers ? Physics::Triggers::Collide : Physics::Triggers::Ignore;
            RaycastHit found;
            // Rays as the bullets cast them, from one point to another.
            const bool isLine = shape.size.Equals({}) && std::isfinite(maxDistance);
            // With an infinite distance this may hold NaN, but isLine is false then and the value
            // is not used.
            const Vector3 end = shape.center + direction.Normalized() * maxDistance;
            const bool isHit = isLine ? Physics::Linecast(shape.center, end, found, filter.layerMask, triggers)
                                      : Physics::Cast(shape, direction, found, maxDistance, filter.layerMask, triggers);
            // Comes after the cast, so that the cast has to cope with pending changes by itself.
            tree.CatchUp();
            const std::optional<RaycastHit> expected =
                isLine ? PlainCast(shape, end - shape.center, Vector3::Distance(shape.center, end))
                             .Nearest(tree.Root(), filter)
                       : PlainCast(shape, direction, maxDistance).Nearest(tree.Root(), filter);
            ASSERT_EQ(isHit, expected.has_value()) << "round " << round << ", cast " << index;
            if (!isHit) {
                continue;
            }
            ASSERT_TRUE(SameBits(found, *expected)) << "round " << round << ", cast " << index << ": "
                                                    << Describe(found) << " against " << Describe(expected);
            ++hits;

            std::vector<RaycastHit> all = Physics::CastAll(shape, direction, maxDistance, filter.layerMask, triggers);
            std::vector<RaycastHit> allExpected = PlainCast(shape, direction, maxDistance).All(tree.Root(), filter);
            // Equal distances are common here, so the instance id settles their order; CastAll has
            // to sort the same way for the lists to match.
            std::ranges::sort(allExpected, {}, [](const RaycastHit& hit) {
                return std::pair(hit.distance, hit.collider->InstanceId());
            });
            ASSERT_EQ(all.size(), allExpected.size()) << "round " << round << ", cast " << index;
            for (size_t k = 0; k < all.size(); ++k) {
                ASSERT_TRUE(SameBits(all[k], allExpected[k])) << "round " << round << ", cast " << index;
            }
            // Adds 1 when the two nearest hits are equally far away.
            ties += all.size() > 1 && all[0].distance == all[1].distance;
        }
        yard.Stir(random);
    }
    // Both hits and ties between equally near colliders are common.
    EXPECT_GT(hits, 2000);
    EXPECT_GT(ties, 200);
}

/// Every hit of a cast, found by testing each enabled collider's own bounds without the tree, in the order that
/// `Physics::CastAll` gives them.
std::vector<RaycastHit> AllWithoutTree(const std::vector<Handle<Collider>>& colliders, const Probe& probe,
                                       const Filter& filter) {
    std::vector<RaycastHit> hits;
    for (const Handle<Collider>& collider : colliders) {
        // Skips emptied handles and colliders without a fixture or a solid, which Against would
        // otherwise dereference.
        const Fixture* fixture = collider ? Fixture::Of(*collider) : nullptr;
        if (fixture && fixture->GetSolid()) {
            // A leaf of its own, outside any tree.
            btDbvtNode leaf{};
            // In Bullet's node the data pointer shares storage with the first child, and the
            // second child, left null by the braces, is what marks a leaf. The bounds stay unset,
            // as Walk does not read the box of a root.
            leaf.data = const_cast<Fixture*>(fixture);
            std::vector<RaycastHit> found =
                PlainCast(probe.shape, probe.direction, probe.maxDistance).All(&leaf, filter);
            hits.insert(hits.end(), found.begin(), found.end());
        }
    }
    std::ranges::sort(hits, {},
                      [](const RaycastHit& hit) { return std::pair(hit.distance, hit.collider->InstanceId()); });
    return hits;
}

// Changes of every kind come between casts a few at a time, so that casts meet the flat copy just laid out, the
// library's tree just changed, and a flat copy that a change that moves no leaf has left standing.
TEST(ColliderTree, CastsBetweenChangesFindWhatEveryColliderFinds) {
    const test::FreshPhysics fresh;
    RandomGenerator random(7);
    Yard yard(random);
    ColliderTree& tree = World::Get().Colliders();
    int hits = 0;
    for (int index = 0; index < 6000; ++index) {
        // About one cast in 30 is preceded by a few changes, so long runs of casts meet an
        // unchanged scene.
        if (random.Range(0, 30) == 0) {
            for (int change = random.Range(1, 4); change > 0; --change) {
                // A reference, so that a slot can be emptied and refilled in place. The push_back
                // in the last case may invalidate it, so nothing may use it after the switch.
                auto& collider =
                    yard.colliders[static_cast<size_t>(random.Range(0, static_cast<int>(yard.colliders.size())))];
                if (!collider) {
                    collider = AddBox(RandomIn(random, 30), {1, 2, 1});
                    continue;
                }
                const Handle<Transform> transform = collider->GetTransform();
                switch (random.Range(0, 9)) {
                    case 0:
                        transform->SetPosition(transform->Position() + RandomIn(random, 0.02f));
                        break;
                    case 1:
                        transform->SetPosition(transform->Position() + RandomIn(random, 6));
                        break;
                    case 2:
                        transform->SetLocalScale(transform->LocalScale() * random.Range(0.5f, 1.8f));
                        break;
                    case 3:
                        collider->SetEnabled(!collider->IsEnabled());
                        break;
                    case 4:
                        // This and the layer change below alter what the filter accepts, not where
                        // the collider is.
                        collider->SetTrigger(!collider->IsTrigger());
                        break;
                    case 5:
                        collider->GetGameObject()->SetLayer(
                            collider->GetGameObject()->Layer() == 0 ? Layers::kIgnoreRaycast : 0);
                        break;
                    case 6:
                        if (const auto box = collider.As<BoxCollider>()) {
                            box->SetSize(box->Size() * random.Range(0.3f, 2.5f));
                        } else {
                            transform->SetRotation(random.Rotation());
                        }
                        break;
                    case 7:
                        DestroyImmediate(collider->GetGameObject());
                        // Emptying the slot lets a later draw put a new box there and makes the
                        // yard's destructor pass over it.
                        collider = {};
                        break;
                    default:
                        yard.colliders.push_back(AddBox(RandomIn(random, 30), {2, 1, 2}));
                }
            }
        }
        const Probe probe = RandomProbe(random, index);
        const Filter filter = {index % 11 == 0 ? Physics::kAllLayers : Physics::kDefaultRaycastLayers, index % 13 != 0};
        const Physics::Triggers triggers = filter.hitsTriggers ? Physics::Triggers::Collide : Physics::Triggers::Ignore;
        RaycastHit found;
        const bool isHit =
            Physics::Cast(probe.shape, probe.direction, found, probe.maxDistance, filter.layerMask, triggers);
        tree.CatchUp();
        // Goes through the tree, since the winner among equally near colliders depends on the
        // order of the walk.
        const std::optional<RaycastHit> expected =
            PlainCast(probe.shape, probe.direction, probe.maxDistance).Nearest(tree.Root(), filter);
        ASSERT_EQ(isHit, expected.has_value()) << "cast " << index;
        if (isHit) {
            ASSERT_TRUE(SameBits(found, *expected))
                << "cast " << index << ": " << Describe(found) << " against " << Describe(expected);
            ++hits;
        }
        const std::vector<RaycastHit> all =
            Physics::CastAll(probe.shape, probe.direction, probe.maxDistance, filter.layerMask, triggers);
        // Compared after misses too. Going around the tree reveals a collider that is absent from
        // it or filed under an outdated box, which a walk over the same tree would miss as well.
        const std::vector<RaycastHit> allExpected = AllWithoutTree(yard.colliders, probe, filter);
        ASSERT_EQ(all.size(), allExpected.size()) << "cast " << index;
        for (size_t k = 0; k < all.size(); ++k) {
            ASSERT_TRUE(SameBits(all[k], allExpected[k])) << "cast " << index << ", hit " << k;
        }
    }
    // Keeps the test from passing on casts that mostly hit nothing: at least a quarter of the 6000
    // must hit.
    EXPECT_GT(hits, 1500);
}

}  // namespace
}  // namespace engine::physics
