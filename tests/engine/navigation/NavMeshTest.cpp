/*
 * Checks path finding, edge queries, agents, triangulation and baking, mostly against the yard
 * scene, whose measurements give the expected numbers. The scene tests call LoadYard first, then
 * question the static NavMesh functions or run frames for an agent. Walkable ground stops 0.4, the
 * agent's radius, short of edges and walls, so expected positions are scene coordinates shifted by
 * about that much. The last two tests make a map of their own instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/base/Error.h"
#include "engine/content/TextAsset.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationBake.h"
#include "engine/scene/FrameLoop.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/navigation/support/Yard.h"

namespace test {
namespace {

using namespace engine;

constexpr int kAll = NavMesh::kAllAreas;

TEST(NavMesh, APathGoesRoundTheWallAndStopsShortOfTheIsland) {
    LoadYard();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, kAll, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_LT(Vector3::Distance(path.corners.back(), {0, 0, 5}), 0.06f);
    // The wall ends at x 8, so the path must swing out to 8 + 0.4 = 8.4 to get round it.
    EXPECT_NEAR(std::ranges::max(path.corners, {}, &Vector3::x).x, 8.4f, 0.45f);

    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {28, 0, 0}, kAll, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    // Nothing joins the floor to the island, so the path stops at the floor's walkable edge, 20 -
    // 0.4 = 19.6.
    EXPECT_NEAR(path.corners.back().x, 19.5f, 0.3f);

    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 50}, kAll, path));
    EXPECT_FALSE(NavMesh::CalculatePath({NAN, 0, 0}, {0, 0, 5}, kAll, path));
    // The path still held an earlier result, so this shows that a failed call overwrites the
    // status.
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
}

TEST(NavMesh, FindsEdgesAndHonoursAreas) {
    LoadYard();
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::Raycast({0, 0, -5}, {0, 0, 5}, hit, kAll));
    // Half the wall's thickness and the radius: 0.25 + 0.4 = 0.65 in front of z 0.
    EXPECT_NEAR(hit.position.z, -0.65f, 0.25f);
    ASSERT_TRUE(NavMesh::FindClosestEdge({0, 0, -8}, hit, kAll));
    EXPECT_NEAR(hit.position.z, -9.5f, 0.25f);
    // The nearest ground is at z -9.6, 3.4 away, which is beyond a reach of 3 but within 4.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, -13}, hit, 3, kAll));
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, -13}, hit, 4, kAll));

    // Water is area 3, so this mask has every bit but 1 << 3. The ray along x 15 passes the end of
    // the wall, which leaves only the puddle, z 4 to 8, to stop it.
    const int dry = ~(1 << NavMesh::GetAreaFromName("Water"));
    EXPECT_FALSE(NavMesh::Raycast({15, 0, -5}, {15, 0, 9}, hit, kAll));
    ASSERT_TRUE(NavMesh::Raycast({15, 0, -5}, {15, 0, 9}, hit, dry));
    EXPECT_NEAR(hit.position.z, 4, 0.25f);
}

TEST(NavMeshAgent, WalksToItsDestinationAndCannotBePushedThroughAWall) {
    LoadYard();
    const Handle<NavMeshAgent> agent = GameObject::Create()->AddComponent<NavMeshAgent>();
    Transform& body = *agent->GetTransform();
    ASSERT_TRUE(agent->Warp({0, 0, -1}));
    // This puts the body at z 1, on good ground beyond the wall. The next frame must bring it back
    // to the side the agent stood on.
    body.Translate({0, 0, 2});
    FrameLoop::RunFrame(0.05);
    EXPECT_LT(body.Position().z, -0.5f);

    agent->speed = 4;
    ASSERT_TRUE(agent->SetDestination({0, 0, 1}));
    const float start = Time::Now();
    while (agent->HasPath() && Time::Now() < 20) {
        FrameLoop::RunFrame(0.05);
    }
    EXPECT_LT(Vector3::Distance(body.Position(), {0, 0, 1}), 0.06f);
    // The way is about 18.5 long: 8.4 out, a little over 1.3 past the wall's end and 8.4 back. At
    // speed 4 that takes some 4.6 seconds.
    EXPECT_NEAR(Time::Now() - start, 18.5f / 4 + 0.25f, 0.4f);
    // The last leg runs from the wall's end towards negative x, and the body must have turned to
    // face along it.
    EXPECT_LT(body.Forward().x, -0.9f);

    // The last leg, from the end of the wall, is straight and longer than the stopping distance.
    agent->stoppingDistance = 1;
    ASSERT_TRUE(agent->SetDestination({0, 0, -1}));
    // The goal is across the wall again, so the distance counts the way out and back along it, not
    // the straight 2.
    EXPECT_GT(agent->RemainingDistance(), 2 * 8.4f);
    while (agent->HasPath() && Time::Now() < 40) {
        FrameLoop::RunFrame(0.05);
    }
    EXPECT_NEAR(Vector3::Distance(body.Position(), {0, 0, -1}), 1, 0.06f);
    EXPECT_EQ(agent->RemainingDistance(), 0);
}

TEST(NavMesh, TheTriangulationCoversTheWalkableGroundByArea) {
    LoadYard();
    const NavMeshTriangulation mesh = NavMesh::CalculateTriangulation();
    ASSERT_EQ(mesh.areas.size() * 3, mesh.indices.size());
    std::map<int, float> areaOf;
    for (size_t triangle = 0; triangle < mesh.areas.size(); ++triangle) {
        const Vector3& a = mesh.vertices.at(mesh.indices[3 * triangle]);
        const Vector3& b = mesh.vertices.at(mesh.indices[3 * triangle + 1]);
        const Vector3& c = mesh.vertices.at(mesh.indices[3 * triangle + 2]);
        EXPECT_NEAR(a.y, 0, 0.3f);
        // Half the length of the cross product of two edges is the area of the triangle.
        areaOf[mesh.areas[triangle]] += Vector3::Cross(b - a, c - a).Magnitude() / 2;
    }
    // The ground, 0.4 in from its edges, less the wall with 0.4 on each side; the island likewise; 4 by 4 of water.
    // Along the 153.6 of edges, up to a cell of 0.2 more may be lost to the grid.
    const float dry = 29.2f * 19.2f - 18 * 1.3f + 5.2f * 5.2f - 16;
    EXPECT_LT(areaOf[0], dry + 1);
    EXPECT_GT(areaOf[0], dry - 153.6f * 0.2f);
    EXPECT_NEAR(areaOf[NavMesh::GetAreaFromName("Water")], 16, 16 * 0.1f);
    // Indexing adds missing keys, but the checks above already fail unless areas 0 and Water both
    // have ground. A size of 2 therefore means that no third area turned up.
    EXPECT_EQ(areaOf.size(), 2u);
}

TEST(NavigationBake, RefusesAgentsThatMakeNoSense) {
    NavigationBake bake;
    bake.AddBox(Matrix4x4::TRS({0, -0.5f, 0}, {}, {10, 1, 10}));
    // Fields not named keep their defaults, so each case is refused for a single value.
    const NavigationSettings cases[] = {
        {.agentRadius = -1},  {.agentRadius = 60}, {.agentHeight = 0}, {.agentHeight = 820}, {.stepHeight = -0.1f},
        {.stepHeight = 1e9f}, {.maxSlope = 91},    {.maxSlope = -1},   {.cellSize = 0.001f},
    };
    for (const NavigationSettings& settings : cases) {
        EXPECT_THROW(bake.Bake(settings), Error);
    }
    // These sit just inside the limits: 819 passes where 820 fails, and a slope of 90 where 91
    // fails.
    EXPECT_NO_THROW(bake.Bake({.agentHeight = 819, .stepHeight = 819, .maxSlope = 90}));
}

TEST(NavigationMap, LoadsAMirroredBakeAndRefusesDamagedBytes) {
    PackedContent content({{"Yard.navmap", R"({"scene": "Yard.scene", "mirrorX": true})"}});
    content.Add("Yard.scene", kYardScene, "scenes.ab");
    std::string bytes(content.Load<TextAsset>("Yard.navmap").Bytes());
    const NavigationMap map(bytes);
    // Mirroring takes the island from x 28 to -28 and the floor to x -20..10, so nothing is left
    // near 28.
    EXPECT_TRUE(map.Nearest({-28, 0, 0}, Vector3::One(), {}));
    EXPECT_FALSE(map.Nearest({28, 0, 0}, Vector3::One(), {}));

    EXPECT_THROW(NavigationMap(bytes.substr(0, bytes.size() / 2)), Error);
    bytes[100] ^= 1;
    // The braces are needed: NavigationMap(bytes) as a statement would declare a new variable
    // called bytes.
    EXPECT_THROW(NavigationMap{bytes}, Error);
}

}  // namespace
}  // namespace test
