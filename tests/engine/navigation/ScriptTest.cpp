/*
 * Runs a Lua script against the yard to check that navigation can be used from scripts. The script
 * makes the queries and starts an agent walking, then C++ runs the frames and checks where the
 * agent ended up.
 */
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/FrameLoop.h"
#include "tests/engine/navigation/support/Yard.h"
#include "tests/engine/script/support/LuaFixture.h"

namespace test {
namespace {

using namespace engine;
using NavigationScripts = LuaFixture;

TEST_F(NavigationScripts, ScriptsAskTheMapAndSendAnAgent) {
    LoadYard();
    const Handle<GameObject> walker = GameObject::Create("Walker");
    walker->AddComponent<NavMeshAgent>();
    SetGlobal("walker", walker);
    // What C++ fills in through a reference comes back to Lua as a second result, with nil passed
    // in its place. An unknown area name gives -1.
    Run(R"(
        local NavMesh, V = Engine.NavMesh, Engine.Vector3.New
        local found, path = NavMesh.CalculatePath(V(0, 0, -5), V(28, 0, 0), NavMesh.AllAreas, nil)
        assert(found and path.status == Engine.NavMeshPathStatus.PathPartial and #path.corners >= 2)
        assert(math.abs(path.corners[#path.corners].x - 19.5) < 0.3)

        local near, hit = NavMesh.SamplePosition(V(0, 1, -13), nil, 4, NavMesh.AllAreas)
        assert(near and math.abs(hit.position.z + 9.5) < 0.25 and hit.hit)
        assert(NavMesh.GetAreaFromName("Water") == 3 and NavMesh.GetAreaFromName("Lava") == -1)
        assert(#NavMesh.CalculateTriangulation().indices % 3 == 0)

        local agent = walker:GetComponent(Engine.NavMeshAgent)
        assert(agent:Warp(V(0, 0, -5)) and agent.isOnNavMesh)
        agent.speed = 10
        assert(agent:SetDestination(V(0, 0, -8)) and agent.hasPath)
    )");
    // Twenty frames of 0.05 make one second, ample for 3 units at speed 10.
    for (int frame = 0; frame < 20; ++frame) {
        FrameLoop::RunFrame(0.05);
    }
    EXPECT_LT(Vector3::Distance(walker->GetTransform()->Position(), {0, 0, -8}), 0.06f);
}

}  // namespace
}  // namespace test
