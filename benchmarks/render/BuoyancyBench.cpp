/*
 * Times one fixed physics step of floating props in two ways and pairs them in a Comparison. Ours
 * builds water and props from engine components, runs a few frames untimed, then times the three
 * physics phases. PlainArrays does the buoyancy by hand on a bare Bullet world, asking PlainWater
 * for the triangle under each voxel, and then steps that world. Both sides take their surface from
 * Height, their starting places from PropPlace and their step from kStep, so a change to any of
 * these moves both together.
 */
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <vector>

#include "benchmarks/support/Comparison.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "render/lighting/water/MWFloatingObj.h"
#include "render/lighting/water/MWWaterVolume.h"
#include "tests/engine/content/support/PackedContent.h"

namespace {

using namespace engine;

// Quads along each side, so there are kCells + 1 vertices along it. The prefab text in AddWater
// repeats this 64 as rows, columns and box size, and its half as the box centre; change them
// together.
constexpr int kCells = 64;
constexpr int kProps = 200;
constexpr float kStep = 0.02f;
constexpr float kPropDensity = 0.75f;  // The floating prop's default.
constexpr float kDragInWater = 1;
constexpr float kAngularDragInWater = 1;

/// A gently rolling surface, so that the triangles and normals differ.
float Height(int row, int column) {
    // Stays within 0.2 of zero, so a unit box centred at -0.2 cuts the surface wherever it stands.
    return 0.2f * std::sin(0.3f * static_cast<float>(row)) * std::cos(0.2f * static_cast<float>(column));
}

// Twenty props to a row, 3 apart. The last, index 199, stands at x 59.5 and z 29.5, still inside
// the 64 by 64 grid.
Vector3 PropPlace(int index) {
    return {2.5f + static_cast<float>(index % 20) * 3, -0.2f, 2.5f + static_cast<float>(index / 20) * 3};
}

Handle<GameObject> AddWater() {
    std::vector<Vector3> vertices;
    for (int row = 0; row <= kCells; ++row) {
        for (int column = 0; column <= kCells; ++column) {
            vertices.emplace_back(static_cast<float>(column), Height(row, column), static_cast<float>(row));
        }
    }
    std::vector<int> triangles;
    for (int row = 0; row < kCells; ++row) {
        for (int column = 0; column < kCells; ++column) {
            // Vertices lie row by row, 65 to a row. For row 1, column 2, a is 67 and c is 132,
            // which gives the triangles 67, 132, 68 and 68, 132, 133; they share the diagonal from
            // a + 1 to c, and PlainWater::Triangle splits its cells along the same one.
            const int a = column + row * (kCells + 1);
            const int c = a + kCells + 1;
            triangles.insert(triangles.end(), {a, c, a + 1, a + 1, c, c + 1});
        }
    }
    const Handle<Mesh> mesh = CreateObject<Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    // Static, so the content is set up once however often the harness calls Ours. The prefab is
    // inactive, which lets the mesh be assigned before the water is activated.
    static test::PackedContent content({{"Water.prefab", R"({"active": false, "tag": "Water Volume", "components": {
        "MeshFilter": {}, "BoxCollider": {"center": [32, -1.5, 32], "size": [64, 3, 64], "isTrigger": true},
        "MWWaterVolume": {"rows": 64, "columns": 64}}})"}});
    const Handle<GameObject> water = Instantiate(&content.Load<GameObject>("Water.prefab"));
    water->GetComponent<MeshFilter>()->SetSharedMesh(mesh);
    water->SetActive(true);
    return water;
}

/// One physics step of the game: the props' fixed updates, the world's step and its contacts.
void Ours(benchmark::State& state) {
    // The harness calls this several times, each on a scene of its own.
    std::vector<Handle<GameObject>> scene = {AddWater()};
    for (int index = 0; index < kProps; ++index) {
        // A copy of the handle, not a reference to the element: the next emplace_back may move the
        // vector's storage.
        const Handle<GameObject> prop = scene.emplace_back(GameObject::Create("Prop"));
        prop->GetTransform()->SetPosition(PropPlace(index));
        prop->AddComponent<BoxCollider>();
        prop->AddComponent<Rigidbody>();
        prop->AddComponent<MWFloatingObj>();
    }
    // In the trigger, cut and floating.
    for (int frame = 0; frame < 5; ++frame) {
        FrameLoop::RunFrame(kStep);
    }
    for (auto _ : state) {
        // Only these phases are timed, in this order; RunFrame would add the rest of a frame.
        FrameLoop::RunPhase(Phase::FixedUpdate);
        FrameLoop::RunPhase(Phase::Physics);
        FrameLoop::RunPhase(Phase::Contacts);
    }
    // Without this the water and props would still be there when the harness calls again and
    // builds its next scene.
    for (const Handle<GameObject> object : scene) {
        DestroyImmediate(object.Get());
    }
}

btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}

/// The water's world vertices in a plain array, and the same triangle lookup.
struct PlainWater {
    // Row-major like the mesh in AddWater: the vertex at row, column has the index column + row *
    // (kCells + 1).
    std::vector<btVector3> vertices;

    PlainWater() {
        for (int row = 0; row <= kCells; ++row) {
            for (int column = 0; column <= kCells; ++column) {
                vertices.emplace_back(static_cast<float>(column), Height(row, column), static_cast<float>(row));
            }
        }
    }

    /// False outside the grid.
    bool Triangle(const btVector3& p, std::array<btVector3, 3>& corners) const {
        // Rounding up gives the far corner of the cell: x = 2.25 gives 3, the cell from 2 to 3. A
        // point at exactly 0 therefore counts as outside, and one at exactly 64 as inside.
        const int x = static_cast<int>(std::ceil(p.x()));
        const int z = static_cast<int>(std::ceil(p.z()));
        if (x < 1 || z < 1 || x >= kCells + 1 || z >= kCells + 1) {
            return false;
        }
        const auto at = [&](int row, int column) { return vertices[column + row * (kCells + 1)]; };
        const btVector3 a = at(z - 1, x - 1);
        const btVector3 d = at(z, x);
        // The diagonal's two ends belong to both triangles, so only the third corner is chosen:
        // the nearer of the two opposite ones. At x and z of 2.25 on level water that is the
        // corner at 2, 2. The winding differs between the two choices, so the caller has to turn
        // the normal upwards.
        corners = {(p - d).length2() < (p - a).length2() ? d : a, at(z - 1, x), at(z, x - 1)};
        return true;
    }
};

/// The same voxels, levels, normals, tilts and forces, straight on a Bullet world of boxes.
void PlainArrays(benchmark::State& state) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity({0, -9.81f, 0});
    btBoxShape box({0.5f, 0.5f, 0.5f});
    btVector3 inertia;
    box.calculateLocalInertia(1, inertia);
    // Deques, because Bullet keeps the addresses of the motion states and bodies, and emplace_back
    // on a deque leaves the existing elements where they are.
    std::deque<btDefaultMotionState> motions;
    std::deque<btRigidBody> bodies;
    for (int index = 0; index < kProps; ++index) {
        btDefaultMotionState& motion =
            motions.emplace_back(btTransform(btQuaternion::getIdentity(), ToBullet(PropPlace(index))));
        btRigidBody& body = bodies.emplace_back(1, &motion, &box, inertia);
        world.addRigidBody(&body);
    }
    std::vector<btVector3> voxels;
    // Centres of the eight half-size cubes that fill the unit box; voxelHeight below is their
    // edge.
    for (const float x : {-0.25f, 0.25f}) {
        for (const float y : {-0.25f, 0.25f}) {
            for (const float z : {-0.25f, 0.25f}) {
                voxels.emplace_back(x, y, z);
            }
        }
    }
    const PlainWater water;
    const btVector3 up(0, 1, 0);
    const btScalar voxelHeight = 0.5;
    // Each voxel lifts with 9.81 / 0.75 / 8 = 1.635 when fully under. All eight give 13.08 against
    // a weight of 9.81, so the box balances with three quarters of it in the water.
    const btVector3 voxelForce = btVector3(0, 9.81f, 0) * (1 / kPropDensity) / static_cast<float>(voxels.size());
    for (auto _ : state) {
        for (btRigidBody& body : bodies) {
            const btTransform& pose = body.getWorldTransform();
            btScalar submerged = 0;
            for (const btVector3& voxel : voxels) {
                const btVector3 point = pose * voxel;
                std::array<btVector3, 3> t;
                btVector3 normal = up;
                // Off the grid the water counts as flat at height 0, with its normal straight up.
                btScalar level = 0;
                if (water.Triangle(point, t)) {
                    normal = (t[1] - t[0]).cross(t[2] - t[0]).normalized();
                    normal = normal.y() < 0 ? -normal : normal;
                    // Solves the triangle's plane for its height at the point's x and z. The
                    // division needs normal.y above zero, which the flip ensures, as no triangle
                    // of a height field is vertical.
                    level = (normal.dot(t[0]) - point.x() * normal.x() - point.z() * normal.z()) / normal.y();
                }
                // The part of the voxel below the surface, from 0 to 1. With level 0, a centre at
                // 0.05 gives (0.25 - 0.05) / 0.5 = 0.4, and one at -0.45 gives 1.4, clamped to 1.
                const btScalar share =
                    std::clamp((voxelHeight / 2 + (level - point.y())) / voxelHeight, btScalar{0}, btScalar{1});
                const btQuaternion toSurface = shortestArcQuat(up, normal);
                // A barely wet voxel is pushed along the surface normal, a fully submerged one
                // straight up, and those between are blended by share.
                const btQuaternion tilt = toSurface.slerp(btQuaternion::getIdentity(), share);
                // Bullet wants the point relative to the centre of mass; the offset is what turns
                // the box.
                body.applyForce(quatRotate(tilt, voxelForce * share), point - body.getCenterOfMassPosition());
                submerged += share;
            }
            const btScalar wet = submerged / static_cast<btScalar>(voxels.size());
            // Bullet scales velocity by (1 - damping) to the power of the step, so 1 - exp(-k)
            // makes it decay at rate k. Fully wet, k is 1 and the damping about 0.632; dry, the
            // angular rate is 0.05.
            body.setDamping(-std::expm1(-(wet * kDragInWater)),
                            -std::expm1(-(0.05f + wet * (kAngularDragInWater - 0.05f))));
            // Bullet puts resting bodies to sleep, and sleeping ones would drop out of the work
            // being timed.
            body.activate();
        }
        // With zero substeps Bullet takes one step of exactly kStep, without accumulating or
        // interpolating time.
        world.stepSimulation(kStep, 0);
    }
}

const bench::Comparison kBuoyancy("render/buoyancy", 2, Ours, PlainArrays);

}  // namespace
