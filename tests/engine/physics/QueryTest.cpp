/*
 * Checks casts, overlap tests and closest-point queries against numbers worked out by hand or by
 * brute force. A test builds a small scene of colliders, queries it with no simulation step in
 * between, and compares the distance, point, normal or collider that comes back. Every test opens
 * with a FreshPhysics, before the first collider is added. Many expected values follow from the
 * default sizes, a radius of 0.5 and a cube side of 1, multiplied by the transform's scale.
 */
#include "engine/graphics/MeshFilter.h"
#include "engine/math/Random.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/math/support/Near.h"
#include "tests/engine/physics/support/FreshPhysics.h"
#include "tests/engine/physics/support/Props.h"

namespace engine {
namespace {

using test::AddBox;
using test::AddCollider;
using testing::ElementsAre;
using testing::IsEmpty;

// Loose enough for expected values rounded to five decimals, such as 9.58579, and for float error
// at coordinates up to about 80.
constexpr float kExact = 2e-4f;

// The scale is set after the mesh, so the collider has to take up a transform change made once it
// already has its shape.
Handle<MeshCollider> AddMesh(PrimitiveType type, const Vector3& position, const Vector3& scale = Vector3::One()) {
    const auto collider = AddCollider<MeshCollider>(position);
    collider->SetSharedMesh(&Mesh::Primitive(type));
    collider->GetTransform()->SetLocalScale(scale);
    return collider;
}

// Distances are expected in world units whatever the length of `direction`. A failed ASSERT_TRUE
// leaves this helper but not the calling test, so a miss skips the three comparisons below and the
// test goes on.
void ExpectHit(const Shape& shape, const Vector3& direction, float distance, const Vector3& point,
               const Vector3& normal) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Cast(shape, direction, hit));
    EXPECT_NEAR(hit.distance, distance, kExact);
    EXPECT_THAT(hit.point, IsNear(point, kExact));
    EXPECT_THAT(hit.normal, IsNear(normal, kExact));
}

TEST(PhysicsQueries, RaysMeetEachShapeWhereGeometrySays) {
    const test::FreshPhysics fresh;
    // A sphere takes the largest absolute scale, here 10, giving a radius of 5. The ray passes 3
    // beside the centre, so it enters 4 before it, at z = 6, with normal (3, 0, -4) / 5. The
    // direction's length of 7 must not alter the distance.
    AddCollider<SphereCollider>({0, 0, 10})->GetTransform()->SetLocalScale({1, -10, 2});
    ExpectHit(Shape::Point({3, 0, 0}), {0, 0, 7}, 6, {3, 0, 6}, {0.6f, 0, -0.8f});

    // Turned by 45 degrees, the box points an edge at the ray, 1.41421 before its centre. One unit
    // to the side the slanted face has receded by 1, so it is met at 10 - 0.41421. A height of
    // 0.999 is just under the top at 1.
    AddBox({20, 0, 10}, {2, 2, 2})->GetTransform()->SetEulerAngles({0, 45, 0});
    ExpectHit(Shape::Point({21, 0.999f, 0}), {0, 0, 1}, 9.58579f, {21, 0.999f, 9.58579f}, {0.70711f, 0, -0.70711f});

    // Direction 0 lays the capsule along x. It is 2 long with a radius of 0.5, so the centre of
    // its right cap is at x = 40.5. The ray is 0.3 beside that and meets the cap 0.4 before the
    // axis, at z = 9.6.
    const auto capsule = AddCollider<CapsuleCollider>({40, 0, 10});
    capsule->SetDirection(0);
    capsule->SetCenter({0, 1, 0});
    ExpectHit(Shape::Point({40.8f, 1, 0}), {0, 0, 1}, 9.6f, {40.8f, 1, 9.6f}, {0.6f, 0, -0.8f});
    EXPECT_EQ(capsule->GetBounds(), Bounds({40, 1, 10}, {2, 1, 1}));

    // The negative scale mirrors the mesh and with it the winding of its triangles, yet the outer
    // face at z = 10 - 3 must still be the one that is hit. A direction as short as 1e-9 still
    // counts as a direction.
    AddMesh(PrimitiveType::Cube, {60, 0, 10}, {-4, 2, 6});
    ExpectHit(Shape::Point({61.9f, 0, 0}), {0, 0, 1e-9f}, 7, {61.9f, 0, 7}, Vector3::Back());

    // The convex form of the same mirrored cube has to give the same answer as its triangles.
    AddMesh(PrimitiveType::Cube, {80, 0, 10}, {-4, 2, 6})->SetConvex(true);
    ExpectHit(Shape::Point({81.9f, 0, 0}), {0, 0, 1}, 7, {81.9f, 0, 7}, Vector3::Back());
}

TEST(PhysicsQueries, SweptShapesStopAtFacesAndEdges) {
    const test::FreshPhysics fresh;
    const Handle<Collider> steps[] = {AddBox({0, 0, 6}, {8, 2, 2}), AddMesh(PrimitiveType::Cube, {0, 0, 6}, {8, 2, 2})};
    // The box and the mesh fill the same space, z from 5 to 7 and y from -1 to 1. One is enabled
    // at a time, so that a hit can't come from the other.
    for (const Handle<Collider> step : steps) {
        for (const Handle<Collider> other : steps) {
            other->SetEnabled(other == step);
        }
        ExpectHit(Shape::Sphere({1, 0, 0}, 0.5f), {0, 0, 1}, 4.5f, {1, 0, 5}, Vector3::Back());
        // The capsule's lower end is centred 0.3 above the top edge. With a radius of 0.5 it
        // touches that edge when 0.4 short of it, at 5 - 0.4, and the normal points from the edge
        // to that centre.
        ExpectHit(Shape::Capsule({1, 1.3f, 0}, {1, 3, 0}, 0.5f), {0, 0, 1}, 4.6f, {1, 1, 5}, {0, 0.6f, -0.8f});

        RaycastHit hit;
        // The turned box leads with an edge, which reaches the square root of 2 ahead of its
        // centre.
        ASSERT_TRUE(Physics::BoxCast({}, {1, 1, 1}, {0, 0, 1}, hit, Quaternion::Euler(0, 45, 0)));
        EXPECT_NEAR(hit.distance, 5 - 1.41421f, kExact);
        // The sphere's lowest point is at 1.001, so it clears the top by a thousandth. Testing
        // against bounds grown by the radius would wrongly report a hit at this edge.
        EXPECT_FALSE(Physics::SphereCast({1, 1.501f, 0}, 0.5f, {0, 0, 1}, hit));
    }
}

TEST(PhysicsQueries, SmallCastsStayExactOnLargeGround) {
    const test::FreshPhysics fresh;
    // Both grounds lie at height 3 but on different layers, so the mask in the loop picks which
    // one a round tests.
    const Handle<Collider> grounds[] = {test::AddFloor(3, 8), AddMesh(PrimitiveType::Plane, {0, 3, 0}, {100, 1, 100})};
    RandomGenerator random(5);
    for (int round = 0; round < 2000; ++round) {
        // Every third round starts 10000 up, where neighbouring floats are about 0.001 apart. The
        // 1e-5 allowed for the point below is finer than that, so adding a rounded distance to the
        // origin is not enough.
        const Vector3 origin(random.Range(-400.0f, 400.0f), round % 3 == 0 ? 10000 : 5, random.Range(-400.0f, 400.0f));
        // High casts go straight down, as a slope would carry them off the ground. Low ones may
        // lean, but the factor 0.9 keeps their y below zero, so they do come down.
        const Vector3 direction = Vector3::Down() + random.InsideUnitSphere() * (origin.y > 5 ? 0 : 0.9f);
        const int mask = Layers::Bit(grounds[round % 2]->GetGameObject()->Layer());
        RaycastHit hit;
        // Every fifth round has a radius of zero, which makes the sphere a plain ray.
        ASSERT_TRUE(Physics::SphereCast(origin, round % 5 == 0 ? 0 : 0.15f, direction, hit, Mathf::kInfinity, mask));
        ASSERT_NEAR(hit.point.y, 3, 1e-5) << round;
        ASSERT_THAT(hit.normal, IsNear(Vector3::Up())) << round;
    }
}

TEST(PhysicsQueries, ACapsuleSlidesAlongTheFloorThatItStandsOn) {
    const test::FreshPhysics fresh;
    test::AddFloor(0.3f);
    AddMesh(PrimitiveType::Plane, {0, 0.3f, 0});
    const auto wall = AddBox({0, 1, 4.5f}, {9, 2, 1});
    RaycastHit hit;
    // The lower sphere's centre is exactly one radius above both floors, so the capsule touches
    // them all the way. That contact must not count as a hit. The wall's face is at z = 4, hence 8
    // - 0.15 = 7.85.
    ASSERT_TRUE(Physics::CapsuleCast({0.3f, 0.3f + 0.15f, -4}, {0.3f, 1.75f, -4}, 0.15f, {0, 0, 1}, hit, 10));
    EXPECT_EQ(hit.collider, wall);
    EXPECT_NEAR(hit.distance, 7.85f, kExact);
    // A ray that begins on the wall's face and heads into it counts as starting inside, so it
    // misses the wall.
    EXPECT_FALSE(Physics::Raycast(hit.point, {1, 0, 1}));
}

TEST(PhysicsQueries, CastsMissWhatTheyStartIn) {
    const test::FreshPhysics fresh;
    AddBox({}, {2, 2, 2});
    AddCollider<SphereCollider>({});
    AddMesh(PrimitiveType::Cube, {}, {2, 2, 2});
    const auto beyond = AddBox({0, 0, 5}, {1, 1, 1});
    // All three shapes overlap the box, the sphere and the mesh round the origin before they move.
    // The ball, for instance, reaches from z = -2 to -0.4, through the faces at -1 and into the
    // sphere that begins at -0.5. What they start in is left out, and the cast goes on to the box
    // behind.
    for (const Shape& shape :
         {Shape::Point({0, 0, -0.4f}), Shape::Sphere({0, 0, -1.2f}, 0.8f), Shape::Box({0, 0, -1}, {1, 1, 1})}) {
        const std::vector<RaycastHit> hits = Physics::CastAll(shape, Vector3::Forward());
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].collider, beyond);
    }
}

TEST(PhysicsQueries, MasksTriggersAndLengthsChooseTheHit) {
    const test::FreshPhysics fresh;
    // The front faces are at z = 7, 5 and 3, so the nearest box is the one that filters remove
    // first. Layer 31 takes the top bit of a 32-bit mask, where a signed comparison would go
    // wrong.
    const auto solid = AddBox({0, 0, 7.5f}, {1, 1, 1}, 31);
    const auto trigger = AddBox({0, 0, 5.5f}, {1, 1, 1}, 9);
    const auto ignored = AddBox({0, 0, 3.5f}, {1, 1, 1}, Layers::kIgnoreRaycast);
    trigger->SetTrigger(true);
    // The result of Raycast is dropped on purpose: a miss leaves the collider of the fresh hit
    // empty, which the checks below read as false.
    const auto first = [](float distance, int mask, Physics::Triggers triggers = Physics::Triggers::UseGlobal) {
        RaycastHit hit;
        Physics::Raycast({}, Vector3::Forward(), hit, distance, mask, triggers);
        return hit.collider;
    };
    EXPECT_EQ(first(99, Physics::kAllLayers), ignored);
    EXPECT_EQ(first(99, Physics::kDefaultRaycastLayers), trigger);
    EXPECT_EQ(first(99, Physics::kDefaultRaycastLayers, Physics::Triggers::Ignore), solid);
    EXPECT_EQ(first(7, Layers::Bit(31)), solid);
    // The reach ends 0.01 before the face at z = 7.
    EXPECT_FALSE(first(6.99f, Layers::Bit(31)));
    EXPECT_FALSE(first(99, 0));
    Physics::SetQueriesHitTriggers(false);
    // The line crosses the trigger at z = 5 and ends before the solid box at 7, so with triggers
    // switched off globally nothing is left to hit.
    EXPECT_FALSE(Physics::Linecast({}, {0, 0, 6.9f}));

    std::vector<RaycastHit> buffer(2);
    // Asking for Collide overrides the global setting switched off above. Three boxes lie on the
    // ray but the buffer holds two, which must be the nearest two in order.
    EXPECT_EQ(Physics::RaycastNonAlloc({{}, {0, 0, 1}}, buffer, 99, Physics::kAllLayers, Physics::Triggers::Collide),
              2);
    EXPECT_EQ(buffer[0].collider, ignored);
    EXPECT_EQ(buffer[1].collider, trigger);
}

TEST(PhysicsQueries, SeeEveryChangeAtOnce) {
    const test::FreshPhysics fresh;
    const Handle<GameObject> parent = GameObject::Create();
    const auto box = AddBox({0, 0, 5}, {1, 1, 1});
    box->GetTransform()->SetParent(parent->GetTransform());
    // Gives -1 for a miss, which no real distance can be.
    const auto distance = [] {
        RaycastHit hit;
        return Physics::Raycast({}, Vector3::Forward(), hit) ? hit.distance : -1;
    };
    EXPECT_FLOAT_EQ(distance(), 4.5f);
    parent->GetTransform()->SetPosition({0, 0, 100});
    EXPECT_FLOAT_EQ(distance(), 104.5f);
    parent->GetTransform()->SetLocalScale({1, 1, 2});
    // The parent's z scale of 2 moves the box to 100 + 5 * 2 = 110 and stretches its size of 3 to
    // 6, so its face is at 110 - 3 = 107.
    box->SetSize({1, 1, 3});
    EXPECT_FLOAT_EQ(distance(), 107);
    box->GetGameObject()->SetLayer(Layers::kIgnoreRaycast);
    EXPECT_EQ(distance(), -1);
    box->GetGameObject()->SetLayer(0);
    parent->SetActive(false);
    EXPECT_EQ(distance(), -1);
    parent->SetActive(true);
    EXPECT_FLOAT_EQ(distance(), 107);
    // No query sees this change before the parent is destroyed and takes the box with it, so a
    // pending update must not bring the box back.
    box->SetCenter({0, 0, 1});
    DestroyImmediate(parent);
    EXPECT_EQ(distance(), -1);
}

TEST(PhysicsQueries, TheNearestOfManyIsFound) {
    const test::FreshPhysics fresh;
    RandomGenerator random(2);
    std::vector<Vector3> centers;
    for (int index = 0; index < 300; ++index) {
        AddCollider<SphereCollider>(centers.emplace_back(random.InsideUnitSphere() * 10));
    }
    for (int round = 0; round < 300; ++round) {
        // Spheres reach at most 10.5 from the origin, so a ray from 12 out starts outside all of
        // them. Aiming within 5 of the middle sends it through the crowd.
        const Vector3 origin = random.OnUnitSphere() * 12;
        const Ray ray(origin, random.InsideUnitSphere() * 5 - origin);
        float nearest = 99;
        for (const Vector3& center : centers) {
            // A plain search over all the spheres gives the reference answer. `along` is the
            // distance to the point nearest a centre, which needs the ray's direction to have
            // length 1.
            const float along = Vector3::Dot(center - origin, ray.direction);
            const float aside = (center - ray.GetPoint(along)).SqrMagnitude();
            // `aside` is squared, as is the radius in 0.25. With `along` 8 and `aside` 0.09 the
            // ray enters at 8 - 0.4 = 7.6.
            nearest = aside < 0.25f ? Mathf::Min(nearest, along - Mathf::Sqrt(0.25f - aside)) : nearest;
        }
        // A miss leaves the hit as it was, so 99 here matches the 99 that `nearest` keeps when no
        // sphere is in the way.
        RaycastHit hit = {.distance = 99};
        Physics::Raycast(ray, hit);
        ASSERT_NEAR(hit.distance, nearest, 1e-3);
    }
}

TEST(PhysicsQueries, OverlapsAndClosestPointsFollowTheShapeNotItsBounds) {
    const test::FreshPhysics fresh;
    const auto sphere = AddCollider<SphereCollider>({});
    const auto box = AddBox({2, 0, 0}, {1, 1, 1});
    const auto shell = AddMesh(PrimitiveType::Cube, {}, {10, 10, 10});
    // The point is 0.566 from the sphere's centre: within its bounds but outside its radius of
    // 0.5. The mesh around it is a hollow surface, so being inside that is no overlap either.
    EXPECT_THAT(Physics::OverlapSphere({0.4f, 0.4f, 0}, 0), IsEmpty());
    EXPECT_THAT(Physics::OverlapSphere({2.4f, 0.4f, 0}, 0), ElementsAre(box));
    // The ball reaches x = 5.1, just past the shell's side at 5. Results are expected in the order
    // the colliders were added.
    EXPECT_THAT(Physics::OverlapSphere({1, 0, 0}, 4.1f), ElementsAre(sphere, box, shell));
    // The long side covers x from 0.4 to 1.6, enough to touch the sphere at 0.5 and the box at
    // 1.5. Turned by 90 degrees it covers 0.9 to 1.1 and fits between them.
    EXPECT_THAT(Physics::OverlapBox({1, 0, 0}, {0.6f, 0.1f, 0.1f}), ElementsAre(sphere, box));
    EXPECT_THAT(Physics::OverlapBox({1, 0, 0}, {0.6f, 0.1f, 0.1f}, Quaternion::Euler(0, 90, 0)), IsEmpty());

    EXPECT_THAT(sphere->ClosestPoint({3, 4, 0}), IsNear(Vector3(0.3f, 0.4f, 0)));
    // A point inside a solid is its own closest point. For the shell below the answer lies on the
    // surface instead, one unit up at y = 5.
    EXPECT_THAT(sphere->ClosestPoint({0.1f, 0, 0}), IsNear(Vector3(0.1f, 0, 0)));
    EXPECT_THAT(box->ClosestPoint({9, 9, 0.2f}), IsNear(Vector3(2.5f, 0.5f, 0.2f)));
    EXPECT_THAT(shell->ClosestPoint({1, 4, 2}), IsNear(Vector3(1, 5, 2)));

    RaycastHit hit;
    // Asking one collider ignores the others: the sphere in between would have been met at 2.5.
    EXPECT_TRUE(box->Raycast({{-3, 0, 0}, Vector3::Right()}, hit));
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
}

TEST(PhysicsQueries, BuffersTakeWhatFitsAndKeepTheirSize) {
    const test::FreshPhysics fresh;
    const auto near = AddBox({0, 0, 3}, {1, 1, 1});
    const auto far = test::AddCollider<SphereCollider>({0, 0, 6});
    const Shape ball = Shape::Sphere({}, 0.25f);
    std::vector<RaycastHit> hits(3, RaycastHit{.distance = -1});
    // The ball stops 0.25 short of the faces at 2.5 and 5.5, whatever the direction's length. The
    // unused third entry keeps its -1, and the buffer is not shrunk to the count.
    EXPECT_EQ(Physics::CastNonAlloc(ball, {0, 0, 2}, hits), 2);
    EXPECT_EQ(hits[0].collider, near);
    EXPECT_FLOAT_EQ(hits[0].distance, 2.25f);
    EXPECT_EQ(hits[1].collider, far);
    EXPECT_FLOAT_EQ(hits[1].distance, 5.25f);
    EXPECT_EQ(hits[2].distance, -1);
    hits.resize(1);
    EXPECT_EQ(Physics::CastNonAlloc(ball, {0, 0, 1}, hits), 1);
    EXPECT_EQ(hits.size(), 1u);

    std::vector<Handle<Collider>> found(1);
    // The box covers z from 3 to 6 and so overlaps both colliders, but the single slot limits the
    // count to 1.
    EXPECT_EQ(Physics::OverlapNonAlloc(Shape::Box({0, 0, 4.5f}, {0.1f, 0.1f, 1.5f}), found), 1);
    EXPECT_EQ(found[0], near);
    // The far sphere begins at z = 5.5, half a unit from this centre, so the two radii fall on
    // either side of touching.
    EXPECT_TRUE(Physics::Check(Shape::Sphere({0, 0, 5}, 0.51f)));
    EXPECT_FALSE(Physics::Check(Shape::Sphere({0, 0, 5}, 0.49f)));
}

TEST(PhysicsQueries, AMeshColliderTakesTheFiltersMeshAndFollowsItWhenSetAgain) {
    const test::FreshPhysics fresh;
    const Handle<Mesh> mesh = CreateObject<Mesh>();
    // In the order 0, 1, 2 the triangle faces up. Meshes are hit from the front side, so a ray
    // from above finds it and one from below passes.
    mesh->SetVertices(std::vector<Vector3>{{-1, 0, -1}, {0, 0, 2}, {1, 0, -1}});
    mesh->SetTriangles(std::vector{0, 1, 2});
    const Handle<GameObject> object = GameObject::Create();
    // The filter has its mesh before the collider is added, and the collider is given none, so the
    // hit below shows where it got it.
    object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    const auto collider = object->AddComponent<MeshCollider>();
    EXPECT_TRUE(Physics::Raycast(Vector3::Up(), Vector3::Down()));
    EXPECT_FALSE(Physics::Raycast(Vector3::Down(), Vector3::Up()));

    mesh->SetTriangles(std::vector{0, 2, 1});
    // Same handle as before, but setting it again must make the collider read the reversed
    // triangles.
    collider->SetSharedMesh(mesh);
    EXPECT_TRUE(Physics::Raycast(Vector3::Down(), Vector3::Up()));
    // Null means no shape at all, not a return to the filter's mesh.
    collider->SetSharedMesh(nullptr);
    EXPECT_FALSE(Physics::Raycast(Vector3::Down(), Vector3::Up()));
}

TEST(PhysicsQueries, NonsenseHitsNothingAndSpoilsNothing) {
    const test::FreshPhysics fresh;
    AddBox({0, 0, 5}, {1, 1, 1});
    // This box with a NaN size stands in front of the good one. It must neither be hit nor hide
    // what lies behind it.
    AddBox({0, 0, 2}, {1, Mathf::kNaN, 1});
    // 42 is a marker: the rejected queries below must leave the hit unwritten.
    RaycastHit hit = {.distance = 42};
    EXPECT_FALSE(Physics::Raycast({}, {}, hit));
    EXPECT_FALSE(Physics::Raycast({Mathf::kNaN, 0, 0}, Vector3::Forward(), hit));
    EXPECT_FALSE(Physics::Raycast({}, Vector3::Forward(), hit, Mathf::kNaN));
    EXPECT_FALSE(Physics::SphereCast({}, Mathf::kInfinity, Vector3::Forward(), hit));
    EXPECT_EQ(hit.distance, 42);
    EXPECT_TRUE(Physics::Raycast({}, Vector3::Forward(), hit));
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
}

}  // namespace
}  // namespace engine
