/*
 * Loads a packed prefab, puts a copy in the scene and lets a Lua script query and push it, which
 * takes content loading, physics and the script bindings through one path. The C++ side builds the
 * scene, and the asserts inside the script check the results.
 */
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Instantiate.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/physics/support/FreshPhysics.h"
#include "tests/engine/script/support/LuaFixture.h"

namespace engine {
namespace {

using PhysicsScripts = test::LuaFixture;

TEST_F(PhysicsScripts, APackedPropIsFoundAndPushedFromLua) {
    const test::FreshPhysics fresh;
    // The crate is 4 deep round z = 5, so its front face is at 3. The lid is a trigger cube
    // centred 3 above it.
    test::PackedContent content({{"Crate.prefab", R"({
        "position": [0, 0, 5],
        "components": {"BoxCollider": {"size": [1, 1, 4]}, "Rigidbody": {"mass": 2, "useGravity": false}},
        "children": [{"name": "Lid", "position": [0, 3, 0],
                      "components": {"MeshCollider": {"sharedMesh": "builtin:Cube", "convex": true, "isTrigger": true}}}]
    })"}});
    GameObject& crate = content.Load<GameObject>("Crate.prefab");
    // Loading gives a template that queries can't see. The crate exists for physics after
    // Instantiate.
    EXPECT_FALSE(Physics::Raycast({}, Vector3::Forward()));
    Instantiate(&crate);

    // A reach of 2.9 stops short of the face at 3. The lid has no body of its own, so its hit
    // reports the crate's transform. An impulse of 4 on mass 2 gives speed 2, hence 1 unit in 0.5
    // seconds.
    Run(R"(
        local Physics, V = Engine.Physics, Engine.Vector3.New
        assert(not Physics.Raycast(V(0, 0, 0), V(0, 0, 1), 2.9))
        local found, hit = Physics.Raycast(V(0, 0, 0), V(0, 0, 1), nil, 10, Physics.AllLayers)
        assert(found and hit.distance == 3 and hit.normal.z == -1 and hit.collider.size.z == 4)

        local hits = Physics.RaycastAll(Engine.Ray.New(V(0, 9, 5), V(0, -2, 0)))
        assert(#hits == 2 and hits[1].collider.name == "Lid" and hits[1].transform == hit.transform)
        assert(#Physics.OverlapSphere(V(0, 3, 5), 0.1, -1, Engine.QueryTriggerInteraction.Ignore) == 0)

        hit.rigidbody:AddForce(V(4, 0, 0), Engine.ForceMode.Impulse)
        Physics.Simulate(0.5)
        assert(math.abs(hit.collider.bounds.center.x - 1) < 1e-4)
    )");
}

}  // namespace
}  // namespace engine
