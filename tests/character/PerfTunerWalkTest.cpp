/*
 * Checks PerfTuner against small scenes whose geometry is simple enough to work out the expected
 * points by hand. One group loads a navigation yard and asks for paths, samples and straight
 * walks, partly by direct calls and partly through Lua, whose tables are read back into vectors.
 * The other group places box colliders before a camera and looks at what screen rays return, then
 * runs frames to see registered objects put down on the terrain. The second group installs
 * functions in the static members of GameState, which outlive a test and so have to be cleared
 * again.
 */
#include <gmock/gmock.h>

#include "character/PerfTuner.h"
#include "core/GameState.h"
#include "engine/base/Format.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/math/support/Near.h"
#include "tests/engine/navigation/support/Yard.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/lua/support/LuaHost.h"

namespace {

using namespace engine;
using BraskClient::GameState;

/// The yard: a floor x -10..20, z -10..10, a wall along z = 0 from x -10 to 8, and an island x 25..31.
class PerfTunerNavigationTest : public test::FreshSceneTest {
protected:
    // The members, among them the log, are built before this body runs, so messages written while
    // the yard loads and the component starts are captured too.
    PerfTunerNavigationTest() {
        test::LoadYard();
        GameObject::Create("Tuner")->AddComponent<PerfTuner>();
    }

    // Stores the result in the Lua global `points` and copies it out by index, from 1 as Lua
    // counts. The global stays behind, so a test can still read `points.status` afterwards; the
    // next call replaces it.
    std::vector<Vector3> Points(std::string_view call) const {
        lua.Run(Concat("points = ", call));
        std::vector<Vector3> points;
        for (int i = 1; i <= lua.Eval<int>("#points"); ++i) {
            points.push_back(lua.Eval<Vector3>(Concat("points[", i, "]")));
        }
        return points;
    }

    test::LuaHost lua;
    const test::GameLog log;
};

TEST_F(PerfTunerNavigationTest, APathGoesRoundTheWallAndAStartOffTheMeshIsRepairedOnce) {
    // Start and end face each other across the wall, whose only open end is at x 8. A path
    // therefore needs at least one corner between them, and that corner must lie beyond 8.
    const std::vector<Vector3> round = PerfTuner::GetNavPathList({-5, 0, -5}, {-5, 0, 5}, false);
    ASSERT_GE(round.size(), 3u);
    EXPECT_THAT(round.front(), IsNear(Vector3(-5, 0, -5), 0.05f));
    EXPECT_THAT(round.back(), IsNear(Vector3(-5, 0, 5), 0.05f));
    EXPECT_GT(round[1].x, 8) << "round the wall's end";

    // 2 beyond the floor's edge, within the 5 of the search: the repaired start comes first.
    const std::vector<Vector3> repaired = PerfTuner::GetNavPathList({-5, 0, -12}, {-5, 0, -5}, false);
    ASSERT_GE(repaired.size(), 2u);
    // The floor ends at z -10 but the mesh already at about -9.5, so the start at -12 is moved by
    // some 2.5.
    EXPECT_NEAR(repaired.front().z, -9.5f, 0.2f);
    EXPECT_THAT(repaired.back(), IsNear(Vector3(-5, 0, -5), 0.05f));
    EXPECT_TRUE(PerfTuner::GetNavPathList({-5, 0, -40}, {-5, 0, -5}, false).empty()) << "too far from the mesh";
    EXPECT_TRUE(PerfTuner::GetNavPathList({-5, 0, -5}, {-5, 0, 40}, false).empty());
    // The last argument permits the repair of a start off the mesh: the same two points are
    // reachable with it and unreachable without it.
    EXPECT_TRUE(PerfTuner::LuaCheckIfCanReachPos({-5, 0, -12}, {-5, 0, -5}, true));
    EXPECT_FALSE(PerfTuner::LuaCheckIfCanReachPos({-5, 0, -12}, {-5, 0, -5}, false)) << "no repair";
    EXPECT_TRUE(PerfTuner::CheckInMesh({0, 0, -5}));
    // With no mesh near, the answer is the zero vector, which a caller can't tell from a real edge
    // point at the origin.
    EXPECT_THAT(PerfTuner::FindEdgePoint({0, 0, -40}), IsNear(Vector3()));

    // The repaired start and the path's own start see the end: the shortened table skips the second.
    const std::vector<Vector3> shortened = Points(
        "PerfTuner.LuaGetNavigationListShort(Engine.Vector3.New(-5, 0, -12), Engine.Vector3.New(-5, 0, -5), "
        "false)");
    // The unshortened list would hold the repaired start, the path's own start and the end.
    // Dropping the middle one leaves two.
    ASSERT_EQ(shortened.size(), 2u);
    EXPECT_NEAR(shortened[0].z, -9.5f, 0.2f);
    EXPECT_THAT(shortened[1], IsNear(Vector3(-5, 0, -5), 0.05f));
    EXPECT_TRUE(lua.Eval<bool>("points.status == nil"));
}

TEST_F(PerfTunerNavigationTest, APartialPathIsAcceptedOnlyByTheShortListAndMarkedAsSuch) {
    // The floor stops at x 20 and the island begins at 25, so a path can only lead to the floor's
    // edge, short of the target.
    const std::vector<Vector3> partial = Points(
        "PerfTuner.LuaGetNavigationListShort(Engine.Vector3.New(15, 0, -5), Engine.Vector3.New(28, 0, 0), "
        "true)");
    ASSERT_FALSE(partial.empty());
    // Read from the table that the call above left in `points`; a complete path has no such field,
    // as the test before shows.
    EXPECT_EQ(lua.Eval<int>("points.status"), 1);
    EXPECT_THAT(partial.back(), IsNear(Vector3(28, 0, 0))) << "the target in place of the last";
    EXPECT_TRUE(log.Contains("GetNavPathList PathPartial   startPos (15, 0, -5) endPos (28, 0, 0)"));
    // The same two points through the plain list give an empty table, not the part that can be
    // walked.
    EXPECT_TRUE(Points("PerfTuner.LuaGetNavigationList(Engine.Vector3.New(15, 0, -5), "
                       "Engine.Vector3.New(28, 0, 0), false)")
                    .empty());
    const std::vector<Vector3> full =
        Points("PerfTuner.LuaGetNavigationList(Engine.Vector3.New(-5, 0, -5), Engine.Vector3.New(-5, 0, 5), true)");
    ASSERT_GE(full.size(), 2u) << "the corners after the first";
    // The first entry is already the corner beyond the wall's end at x 8, so the path's own start
    // at x -5 has been left out.
    EXPECT_GT(full.front().x, 8);
    EXPECT_EQ(PerfTuner::GetNavigationList({-5, 0, -5}, {-5, 0, 5}, false).size(), full.size());
}

TEST_F(PerfTunerNavigationTest, SamplingStraightWalksAreasAndAPointNearATarget) {
    lua.Run("ok, x, y, z = PerfTuner.SamplePosition(0, 0, -12, 5)");
    EXPECT_TRUE(lua.Eval<bool>("ok"));
    EXPECT_NEAR(lua.Eval<float>("z"), -9.5f, 0.2f);
    lua.Run("ok, x, y, z = PerfTuner.SamplePosition(0, 0, -50, 5)");
    // A failed sample still returns three numbers, each -1, so Lua code has to test `ok` before it
    // uses them.
    EXPECT_TRUE(lua.Eval<bool>("not ok and x == -1 and y == -1 and z == -1"));
    lua.Run("blocked, x, y, z = PerfTuner.IsMeshRaycast(-5, 0, -5, -5, 0, 5, -1)");
    EXPECT_TRUE(lua.Eval<bool>("blocked"));
    EXPECT_NEAR(lua.Eval<float>("z"), -0.75f, 0.15f) << "short of the wall by the walker's radius";
    lua.Run("blocked, x, y, z = PerfTuner.IsMeshRaycast(-5, 0, -5, -5, 0, -2, -1)");
    // The walk ends at z -2, before the wall, so nothing blocks it and the point returned is the
    // requested end itself.
    EXPECT_TRUE(lua.Eval<bool>("not blocked and x == -5 and z == -2"));
    EXPECT_EQ(PerfTuner::GetNavAreaMask("Walkable"), 1);
    EXPECT_EQ(PerfTuner::GetNavAreaMask("Water"), 1 << 3);
    // The mask is one bit shifted by the area's index, as with Water at index 3, which gives 8.
    // Here the top bit is set, which makes the int negative, hence the cast before comparing.
    EXPECT_EQ(static_cast<uint32_t>(PerfTuner::GetNavAreaMask("Lava")), 1u << 31);

    const Handle<GameObject> self = GameObject::Create("Self");
    const Handle<GameObject> target = GameObject::Create("Target");
    self->GetTransform()->SetPosition({10, 0, 0});
    target->GetTransform()->SetPosition({2, 0, 2});
    // The destination is drawn at random, so twenty draws are held to the rules instead of to one
    // value: 3 from the target, and on self's side of it. The vector (8, 0, -2) runs from the
    // target to self; a dot product of zero means exactly sideways.
    for (int draw = 0; draw < 20; ++draw) {
        const Vector3 point = PerfTuner::GetRandomNavigationSkillDestination(*self, *target, 3);
        EXPECT_NEAR(Vector3::Distance(point, {2, 0, 2}), 3, 1e-4);
        EXPECT_GE(Vector3::Dot(point - Vector3(2, 0, 2), {8, 0, -2}), -1e-3) << "within a quarter turn toward self";
    }
}

constexpr int kTerrainLayer = 8;
constexpr int kTargetLayer = 11;

/// A camera at the origin looking along z over a terrain slab whose top is at 0.
class PerfTunerSelectionTest : public test::FreshSceneTest {
protected:
    PerfTunerSelectionTest() {
        Layers::SetLayerName(kTerrainLayer, "Terrain");
        // Centred at -0.5 and 1 high, the slab has its top at y 0, the height that snapped objects
        // are expected to reach.
        Box({0, -0.5f, 0}, {100, 1, 100}, kTerrainLayer);
        camera->GetTransform()->SetPosition({0, 1, 0});
        // The function captures this fixture, so it must not be called once the fixture is gone;
        // the destructor clears it for that reason.
        GameState::GetGameCamera = [this] { return camera; };
        tuner = GameObject::Create("Tuner")->AddComponent<PerfTuner>();
    }
    ~PerfTunerSelectionTest() override { GameState::GetGameCamera = {}; }

    static Handle<GameObject> Box(const Vector3& centre, const Vector3& size, int layer) {
        const Handle<GameObject> box = GameObject::Create("Box");
        box->SetLayer(layer);
        box->GetTransform()->SetPosition(centre);
        box->AddComponent<BoxCollider>()->SetSize(size);
        return box;
    }

    // Casts over a square of `width` pixels around the middle of the screen. The result is
    // optional and empty without a camera, in which case `value()` throws and the test fails.
    std::vector<RaycastGameObjectPtr> Scan(int width, int step, float showDistance = 10) const {
        const Vector2 centre(static_cast<float>(camera->PixelWidth()) / 2,
                             static_cast<float>(camera->PixelHeight()) / 2);
        return PerfTuner::RaycastByRect({0, 1, 0}, centre, width, width, step, 50, showDistance, kTargetLayer, -1)
            .value();
    }

    // Initialized before the constructor's body, which positions it and hands it out through
    // GameState.
    const Handle<Camera> camera = GameObject::Create("Eye")->AddComponent<Camera>();
    Handle<PerfTuner> tuner;
};

TEST_F(PerfTunerSelectionTest, TargetsUnderTheRectangleComeOncePerRayAndOncePerObjectFromTheFiveRectangles) {
    const Handle<GameObject> root = GameObject::Create("Monster");
    const Handle<GameObject> body = Box({0, 1, 20}, {30, 30, 1}, kTargetLayer);
    body->GetTransform()->SetParent(root->GetTransform());

    const std::vector<RaycastGameObjectPtr> one = Scan(0, 10);
    ASSERT_EQ(one.size(), 1u) << "a rectangle of no size casts the centre ray alone";
    EXPECT_TRUE(one[0]->IsTargetObj());
    EXPECT_EQ(one[0]->m_go, root) << "the root of what was hit";
    // The box is centred at z 20 and 1 deep, so its near face is at 19.5.
    EXPECT_NEAR(one[0]->m_lastPosition.z, 19.5f, 1e-3);
    // A width of 20 in steps of 10 gives offsets -10, 0 and 10 along both axes. The same object
    // comes back for each ray, without merging.
    EXPECT_EQ(Scan(20, 10).size(), 9u) << "three columns of three rays, each on the target";
    EXPECT_EQ(Scan(20, 0).size(), 1u) << "a step below 1 casts the centre ray alone";

    const auto merged = PerfTuner::RaycastBySpecialPoint({0, 1, 0}, 80, 80, 50, 10, kTargetLayer, -1).value();
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged[0]->m_go, root);
}

TEST_F(PerfTunerSelectionTest, WithoutATargetTheCentreRayGivesAHitPointOrThePointAtTheShowDistance) {
    // On layer 0, so it's an obstacle and not a target; its near face is at z 3.
    Box({0, 1, 3.5f}, {2, 2, 1}, 0);
    const std::vector<RaycastGameObjectPtr> wall = Scan(0, 10);
    ASSERT_EQ(wall.size(), 1u);
    EXPECT_EQ(wall[0]->m_type, RaycastGameObject::kHitPoint);
    EXPECT_THAT(wall[0]->m_lastPosition, IsNear(Vector3(0, 1, 3)));
    EXPECT_EQ(Scan(0, 10, 2)[0]->m_type, RaycastGameObject::kShowDistance) << "the wall lies beyond 2";
    EXPECT_THAT(Scan(0, 10, 2)[0]->m_lastPosition, IsNear(Vector3(0, 1, 2)));

    camera->GetTransform()->SetEulerAngles({-30, 0, 0});  // up, over everything
    const std::vector<RaycastGameObjectPtr> sky = Scan(0, 10);
    ASSERT_EQ(sky.size(), 1u);
    EXPECT_EQ(sky[0]->m_type, RaycastGameObject::kShowDistance);
    EXPECT_NEAR(Vector3::Distance(sky[0]->m_lastPosition, {0, 1, 0}), 10, 1e-3);

    // With no function to supply a camera, the result is an empty optional, which differs from a
    // list without entries.
    GameState::GetGameCamera = {};
    EXPECT_FALSE(PerfTuner::RaycastByRect({}, {}, 0, 0, 10, 50, 10, kTargetLayer, -1));
}

TEST_F(PerfTunerSelectionTest, RegisteredObjectsAreSnappedOneAFrameAndOnlyWhenTheyMovedAndStandAlone) {
    const Handle<GameObject> a = GameObject::Create("A");
    const Handle<GameObject> b = GameObject::Create("B");
    const Handle<GameObject> player = GameObject::Create("Player");
    for (const Handle<GameObject>& each : {a, b, player}) {
        each->GetTransform()->SetPosition({0, 5, 0});
    }
    // Must be set before the objects are added, because registering already asks whether an object
    // is the local player.
    GameState::IsLocalPlayer = [player](GameObject& object) { return &object == player.Get(); };
    for (const Handle<GameObject>& each : {a, b, player}) {
        PerfTuner::AddRaycastGameObject(each);
    }
    EXPECT_FLOAT_EQ(a->GetTransform()->Position().y, 0) << "snapped at once";
    EXPECT_FLOAT_EQ(player->GetTransform()->Position().y, 5) << "the local player only listed";
    // Lifts all three to height 5 at a new x, so that each counts as moved, then runs one frame
    // and returns the heights of a and b.
    const auto lift = [&](float x) {
        for (const Handle<GameObject>& each : {a, b, player}) {
            each->GetTransform()->SetPosition({x, 5, 0});
        }
        FrameLoop::RunFrame(1.0 / 30);
        return std::pair(a->GetTransform()->Position().y, b->GetTransform()->Position().y);
    };
    EXPECT_EQ(lift(1), std::pair(0.0f, 5.0f));
    EXPECT_EQ(lift(2), std::pair(5.0f, 0.0f));
    // The third frame is a's turn again, not the player's: being listed without being snapped
    // costs no frame.
    EXPECT_EQ(lift(3), std::pair(0.0f, 5.0f));
    EXPECT_FLOAT_EQ(player->GetTransform()->Position().y, 5);

    // The player stays at height 5, so moving it after its child leaves the child's height at 5 as
    // well.
    a->GetTransform()->SetParent(player->GetTransform());
    PerfTuner::RemoveRaycastGameObject(b);
    EXPECT_EQ(lift(4), std::pair(5.0f, 5.0f)) << "a child and an unregistered object stay";
    // Static, and holding a handle to this scene's player, so it's cleared for the tests that
    // follow.
    GameState::IsLocalPlayer = {};
}

}  // namespace
