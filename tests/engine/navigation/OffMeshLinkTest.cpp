/*
 * Checks that an OffMeshLink joins the yard's floor to its island only while its holder is active.
 * ToIsland asks for the same path each time, and the status tells whether the link counts: partial
 * without it, complete with it. Point makes the transforms that serve as the link's ends.
 */
#include <gtest/gtest.h>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/OffMeshLink.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/navigation/support/Yard.h"

namespace test {
namespace {

using namespace engine;

Handle<Transform> Point(const char* name, const Vector3& position) {
    const Handle<GameObject> object = GameObject::Create(name);
    object->GetTransform()->SetPosition(position);
    return object->GetTransform();
}

NavMeshPathStatus ToIsland() {
    NavMeshPath path;
    NavMesh::CalculatePath({0, 0, -5}, {28, 0, 0}, NavMesh::kAllAreas, path);
    return path.status;
}

TEST(OffMeshLink, PathsCrossTheGapWhileItIsOnAndFollowItsEndsWhenTold) {
    LoadYard();
    ASSERT_EQ(ToIsland(), NavMeshPathStatus::PathPartial);

    const Handle<Transform> start = Point("Start", {19, 0, 0});
    const Handle<Transform> end = Point("End", {26, 0, 0});
    const Handle<GameObject> holder = GameObject::Create("Link");
    // The holder stays inactive until both ends are set, so the link turns on with them in place.
    holder->SetActive(false);
    const Handle<OffMeshLink> link = holder->AddComponent<OffMeshLink>();
    link->startTransform = start;
    link->endTransform = end;
    holder->SetActive(true);
    EXPECT_TRUE(link->IsActivated());
    EXPECT_EQ(ToIsland(), NavMeshPathStatus::PathComplete);

    // An end moved off the island takes effect only once the link reads it again.
    end->SetPosition({23, 0, 0});
    // At x 23 the end lies in the gap between the floor, which stops at 20, and the island, which
    // begins at 25.
    EXPECT_EQ(ToIsland(), NavMeshPathStatus::PathComplete);
    link->UpdatePositions();
    EXPECT_EQ(ToIsland(), NavMeshPathStatus::PathPartial);

    end->SetPosition({26, 0, 0});
    link->UpdatePositions();
    EXPECT_EQ(ToIsland(), NavMeshPathStatus::PathComplete);
    holder->SetActive(false);
    EXPECT_EQ(ToIsland(), NavMeshPathStatus::PathPartial);
}

}  // namespace
}  // namespace test
