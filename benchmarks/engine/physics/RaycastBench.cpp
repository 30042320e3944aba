/*
 * Times raycasts through Physics::Raycast against Bullet's own btCollisionWorld::rayTest. Both
 * sides call Scatter with seed 1 for the colliders and seed 2 for the rays, so they work on the
 * same places and the same rays, and both cycle through box, sphere and capsule. Each fills its
 * world and builds its tree before the timed loop.
 */
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <deque>

#include "benchmarks/support/Comparison.h"
#include "engine/math/Random.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/support/Props.h"

namespace {

using namespace engine;

constexpr int kColliders = 5000;
constexpr int kRays = 1000;
constexpr float kRayLength = 50;

/// Scattered over a field 200 wide and 4 high.
std::vector<Ray> Scatter(int count, int seed) {
    RandomGenerator random(seed);
    std::vector<Ray> rays;
    for (int index = 0; index < count; ++index) {
        const Vector3 origin = {random.Range(-100.0f, 100.0f), random.Range(0.0f, 4.0f), random.Range(-100.0f, 100.0f)};
        // Cutting y to a tenth turns most rays close to level, so they tend to run along the low
        // field instead of leaving it at once: (0.6, 0.8, 0) becomes (0.6, 0.08, 0).
        rays.emplace_back(origin, Vector3::Scale(random.OnUnitSphere(), {1, 0.1f, 1}));
    }
    return rays;
}

void Ours(benchmark::State& state) {
    std::vector<Handle<Collider>> colliders;
    for (const Ray& place : Scatter(kColliders, 1)) {
        // The size before the push picks the kind, so colliders 0, 1, 2 and 3 are a box, a sphere,
        // a capsule and a box again.
        const size_t kind = colliders.size() % 3;
        colliders.push_back(kind == 0   ? Handle<Collider>(test::AddCollider<BoxCollider>(place.origin))
                            : kind == 1 ? Handle<Collider>(test::AddCollider<SphereCollider>(place.origin))
                                        : Handle<Collider>(test::AddCollider<CapsuleCollider>(place.origin)));
    }
    const std::vector<Ray> rays = Scatter(kRays, 2);
    Physics::Raycast(rays.front());  // Builds the tree, as the baseline does before it is timed.
    for (auto _ : state) {
        for (const Ray& ray : rays) {
            RaycastHit hit;
            benchmark::DoNotOptimize(Physics::Raycast(ray, hit, kRayLength));
        }
    }
    for (const Handle<Collider> collider : colliders) {
        DestroyImmediate(collider->GetGameObject());
    }
}

btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}

void Baseline(benchmark::State& state) {
    btBoxShape box({0.5, 0.5, 0.5});
    btSphereShape sphere(0.5);
    btCapsuleShape capsule(0.5, 1);
    btCollisionShape* const shapes[] = {&box, &sphere, &capsule};
    // A deque, since the world keeps the address of each object and emplace_back on a deque leaves
    // earlier elements where they are. Declared before the world, so that the objects are still
    // there when the world's destructor goes through them.
    std::deque<btCollisionObject> objects;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    for (const Ray& place : Scatter(kColliders, 1)) {
        btCollisionShape* shape = shapes[objects.size() % 3];
        btCollisionObject& object = objects.emplace_back();
        object.setCollisionShape(shape);
        object.getWorldTransform().setOrigin(ToBullet(place.origin));
        world.addCollisionObject(&object);
    }
    broadphase.optimize();

    const std::vector<Ray> rays = Scatter(kRays, 2);
    for (auto _ : state) {
        for (const Ray& ray : rays) {
            btCollisionWorld::ClosestRayResultCallback hit(ToBullet(ray.origin), ToBullet(ray.GetPoint(kRayLength)));
            // Picks Bullet's GJK convex cast for the ray test in place of its default, the
            // sub-simplex one.
            hit.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
            world.rayTest(hit.m_rayFromWorld, hit.m_rayToWorld, hit);
            benchmark::DoNotOptimize(hit.hasHit());
        }
    }
}

const bench::Comparison kRaycast("physics/raycast", 1.2, Ours, Baseline);

}  // namespace
