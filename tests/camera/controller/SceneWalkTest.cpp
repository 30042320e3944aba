/*
 * Walks a hero through a navigation yard by keys and clicks, and tests the camera that the walk
 * steers itself. The fixture wires the walk to a player camera, a zoom, a lens and the hero, then
 * activates it. The first test goes through real input and frames, with the player camera
 * following. The others call the walk's UpdateCamera directly with a step of 0.1 seconds, so that
 * each call moves its distance or angles by a known amount. They share the walk's state across
 * their cases, so each case first lets the camera return to its free distance of 8.5.
 */
#include <gmock/gmock.h>

#include "camera/controller/BaseCameraZoom.h"
#include "camera/controller/CameraCollider.h"
#include "camera/controller/OcclusionCollider.h"
#include "camera/controller/PlayerCameraController.h"
#include "camera/controller/SceneWalk.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Layers.h"
#include "tests/engine/math/support/Near.h"
#include "tests/engine/navigation/support/Yard.h"
#include "tests/engine/physics/support/Props.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace test {
namespace {

using namespace engine;

// A fixed step of a sixtieth of a second makes 60 frames one second of game time, whatever the
// machine's speed.
void RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        FrameLoop::RunFrame(1.0 / 60);
    }
}

/// A hero walking the yard right of its wall, followed by the player camera in its scene-walk setting.
class SceneWalkTest : public test::FreshSceneTest {
protected:
    SceneWalkTest() {
        Layers::SetLayerName(8, "Terrain");
        Layers::SetLayerName(9, "Floor");
        // The click test relies on this size: the middle of the screen is (48, 48).
        Screen::SetDisplaySize(96, 96);
        LoadYard();
        // The box is 1 high and centred at -0.5, so its top is the ground at height 0. It gives
        // the click's ray a collider on layer 8 to hit.
        AddBox({5, -0.5f, 0}, {30, 1, 20}, 8);

        const Handle<GameObject> rig = GameObject::Create("CameraRig");
        const Handle<GameObject> lens = GameObject::Create("Camera");
        lens->GetTransform()->SetParent(rig->GetTransform());
        lens->SetTag("MainCamera");
        camera = lens->AddComponent<Camera>();
        rig->AddComponent<CameraCollider>();
        player = rig->AddComponent<BraskEngine::PlayerCameraController>();
        player->forward = -1;
        zoom = GameObject::Create("Zoom")->AddComponent<BraskEngine::BaseCameraZoom>();

        hero = GameObject::Create("Hero");
        hero->GetTransform()->SetPosition({12, 0, -6});
        hero->AddComponent<NavMeshAgent>();
        // Inactive while the walk's references are filled in, so that they are there when it first
        // becomes active.
        hero->SetActive(false);
        walk = hero->AddComponent<SceneWalk>();
        walk->mCameraZoom = zoom;
        walk->mCameraController = player;
        walk->mCamera = camera;
        walk->mHero = hero;
        hero->SetActive(true);
        RunFrames(2);
    }

    Handle<GameObject> hero;
    Handle<Camera> camera;
    Handle<BraskEngine::PlayerCameraController> player;
    Handle<BraskEngine::BaseCameraZoom> zoom;
    Handle<SceneWalk> walk;
};

TEST_F(SceneWalkTest, TheKeysWalkTheHeroAlongTheCameraAndAClickSendsItThere) {
    // Nothing in the fixture sets these; the walk itself has switched the player camera, its
    // collider and the zoom to their scene-walk settings.
    EXPECT_TRUE(player->isSceneWalk);
    EXPECT_EQ(player->m_CameraCollider->m_cameraModel, 1);
    EXPECT_TRUE(zoom->isSceneWalk);

    // The key counts as held from this event until the one with false, 60 frames later.
    Input::Post(KeyEvent{KeyCode::W, true});
    RunFrames(60);
    Input::Post(KeyEvent{KeyCode::W, false});
    // Lets the hero come to rest before its position is read.
    RunFrames(30);
    const Vector3 walked = hero->GetTransform()->Position();
    // With the camera looking along z, W leaves x at 12 and carries the hero from z -6 to beyond
    // -3.5.
    EXPECT_NEAR(walked.x, 12, 0.05f);
    EXPECT_GT(walked.z, -3.5f);
    // The camera follows, the zoom's distance and three more behind.
    RunFrames(60);
    const Vector3 seen = hero->GetTransform()->Position() + Vector3(0, 1.6f, 0);
    EXPECT_NEAR(Vector3::Distance(camera->GetTransform()->Position(), seen), 10, 0.05f);

    // A click on the ground in the middle of the screen.
    RaycastHit ground;
    // Finds the expected destination before the click, while the camera is still in the same
    // place. Only the ground's layer is asked for, so the hero in the middle of the view is not
    // hit.
    ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay({48, 48, 0}), ground, 1000, Layers::Bit(8)));
    // The pointer moves there in a frame of its own. Press and release then happen at one point,
    // which makes them a click and not a drag.
    Input::Post(MouseMoveEvent{{48, 48}});
    RunFrames(1);
    Input::Post(KeyEvent{KeyCode::Mouse0, true});
    RunFrames(1);
    Input::Post(KeyEvent{KeyCode::Mouse0, false});
    RunFrames(1);
    EXPECT_THAT(hero->GetComponent<NavMeshAgent>()->Destination(), IsNear(ground.point, 0.1f));

    // A drag turns the walk's own angles instead.
    const float yaw = walk->ry;
    Input::Post(MouseMoveEvent{{20, 48}});
    RunFrames(1);
    Input::Post(KeyEvent{KeyCode::Mouse0, true});
    RunFrames(1);
    // Forty pixels between press and release make this a drag, so the destination stays and the
    // yaw grows.
    Input::Post(MouseMoveEvent{{60, 48}});
    RunFrames(1);
    Input::Post(KeyEvent{KeyCode::Mouse0, false});
    RunFrames(1);
    EXPECT_THAT(hero->GetComponent<NavMeshAgent>()->Destination(), IsNear(ground.point, 0.1f));
    EXPECT_GT(walk->ry, yaw);

    // A new hero takes neither.
    walk->ChangeHero(hero);
    const Vector3 before = hero->GetComponent<NavMeshAgent>()->Destination();
    Input::Post(KeyEvent{KeyCode::D, true});
    RunFrames(10);
    EXPECT_THAT(hero->GetComponent<NavMeshAgent>()->Destination(), IsNear(before, 0.01f));
}

/// A wall across the walk camera's view, at `z`, on `layer`, with a marker of `type` (0 for none) or the given name.
Handle<BoxCollider> AddWall(float z, int layer, int type, const char* name = "Prop") {
    // The wall is 0.2 thick, so the face towards the hero is 0.1 in front of its centre: a wall at
    // -8 is met at -7.9, 1.9 behind the hero.
    const Handle<BoxCollider> wall = AddBox({12, 0, z}, {20, 20, 0.2f}, layer);
    wall->GetGameObject()->SetName(name);
    // Type 0 adds no marker at all, which is a different case from a marker of some type.
    if (type != 0) {
        wall->GetGameObject()->AddComponent<OcclusionCollider>()->type = static_cast<OcclusionColliderType>(type);
    }
    return wall;
}

TEST_F(SceneWalkTest, ItsOwnCameraStopsInFrontOfWhatItMayNotLookThrough) {
    // From the look-at point 1 above the hero, pitched 19 degrees, the view runs back by cos 19 a unit and climbs by
    // sin 19: a wall whose face is at z -9.9, 3.9 behind, is met after 3.9 / cos 19, and the camera stops 0.05 short.
    walk->CameraLookAtOffset = {0, 1, 0};
    const Vector3 lookAt(12, 1, -6);
    // About 4.07 for the wall at z -10, and 1.96 below for the one at z -8.
    const float farWall = 3.9f / std::cos(19 * Mathf::kDeg2Rad) - 0.05f;
    const float nearWall = 1.9f / std::cos(19 * Mathf::kDeg2Rad) - 0.05f;
    constexpr int kTerrain = 8;
    constexpr int kFloor = 9;
    constexpr int kPull = 1;
    constexpr int kNotModel = 2;
    constexpr int kNotPull = 3;
    struct Case {
        const char* what;
        int layer;
        int type;
        const char* name;
        bool terrainFirst;  ///< A terrain wall behind already holds the camera in.
        // Distance from the look-at point, counted as positive; the walk's own cameraDistance
        // holds the same length with a minus sign.
        float expected;
    };
    // An expected 8.5 means that the wall is ignored. The last three rows show that floors are
    // judged differently once terrain holds the camera in: unmarked floors and those marked not to
    // pull then stop it too, while one marked to look through still lets it back to the terrain
    // wall.
    const Case cases[] = {
        {"terrain", kTerrain, 0, "Prop", false, nearWall},
        {"terrain marked to look through", kTerrain, kNotModel, "Prop", false, nearWall},
        {"the player's view collider", kTerrain, 0, "PlayerViewCollider", false, 8.5f},
        {"an unmarked floor", kFloor, 0, "Prop", false, 8.5f},
        {"a floor marked to pull", kFloor, kPull, "Prop", false, nearWall},
        {"a floor marked not to pull", kFloor, kNotPull, "Prop", false, 8.5f},
        {"an unmarked floor, already pulled in", kFloor, 0, "Prop", true, nearWall},
        {"a floor not to pull, already pulled in", kFloor, kNotPull, "Prop", true, nearWall},
        {"a floor to look through, already pulled in", kFloor, kNotModel, "Prop", true, farWall},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        Handle<BoxCollider> behind;
        // One update with only the terrain wall in place puts the walk into its pulled-in state,
        // on which the rows below depend.
        if (row.terrainFirst) {
            behind = AddWall(-10, kTerrain, 0);
            RunFrames(1);
            walk->UpdateCamera(0.1f);
            ASSERT_TRUE(walk->isInAutoPull());
        }
        const Handle<BoxCollider> wall = AddWall(-8, row.layer, row.type, row.name);
        RunFrames(1);
        // A single update is enough, since the camera goes in at once and only comes out
        // gradually.
        walk->UpdateCamera(0.1f);
        EXPECT_NEAR(Vector3::Distance(camera->GetTransform()->Position(), lookAt), row.expected, 0.01f);
        EXPECT_NEAR(walk->cameraDistance, -row.expected, 0.01f);
        DestroyImmediate(wall->GetGameObject());
        if (behind) {
            DestroyImmediate(behind->GetGameObject());
        }
        RunFrames(1);
        // Ten seconds of updates without walls bring the camera all the way out.
        for (int call = 0; call < 100; ++call) {
            walk->UpdateCamera(0.1f);
        }
        // Stops the whole test, because the next row would otherwise start from a camera that is
        // still pulled in.
        ASSERT_FLOAT_EQ(walk->cameraDistance, -8.5f);
    }
}

TEST_F(SceneWalkTest, ItsOwnCameraBacksOutAtTheSpeedOfWhatPulledItIn) {
    walk->CameraLookAtOffset = {0, 1, 0};
    // Speeds are in units a second, so a call of 0.1 seconds backs out 0.2, or 0.4 after terrain.
    walk->autoDistanceSpeed = 2;
    walk->autoDistanceTerrainSpeed = 4;
    const float pulled = 1.9f / std::cos(19 * Mathf::kDeg2Rad) - 0.05f;
    const struct {
        int layer;
        int type;
        float perCall;
    } cases[] = {{8, 0, 0.4f}, {9, 1, 0.2f}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.layer);
        const Handle<BoxCollider> wall = AddWall(-8, row.layer, row.type);
        RunFrames(1);
        walk->UpdateCamera(0.1f);
        ASSERT_NEAR(walk->cameraDistance, -pulled, 0.01f);
        DestroyImmediate(wall->GetGameObject());
        RunFrames(1);
        for (int call = 1; call <= 3; ++call) {
            walk->UpdateCamera(0.1f);
            // After terrain the distance goes from -1.96 to -2.36, -2.76 and -3.16; after the
            // marked floor to -2.16, -2.36 and -2.56.
            EXPECT_NEAR(walk->cameraDistance, -pulled - call * row.perCall, 0.001f) << call;
        }
        // The pulled-in state is over while the camera is still on its way out.
        EXPECT_FALSE(walk->isInAutoPull());
        for (int call = 0; call < 100; ++call) {
            walk->UpdateCamera(0.1f);
        }
        EXPECT_FLOAT_EQ(walk->cameraDistance, -8.5f);
        // NaN means that no distance is being approached any more.
        EXPECT_TRUE(std::isnan(walk->target_distance));
    }
}

TEST_F(SceneWalkTest, ItsOwnCameraTurnsTheShortWayAndLooksFromTheHeadInFirstPerson) {
    // From 350 to 10 is 20 degrees up: at 0.5 a second, a tenth of a second closes 5 % of the gap, 1 degree.
    walk->ry = 350;
    walk->target_ry = 10;
    walk->UpdateCamera(0.1f);
    EXPECT_NEAR(walk->ry, 351, 1e-3f);
    // Each call closes only a share of what is left, so the end is told by the target being
    // cleared. The limit of 200 calls keeps a failure from looping forever.
    for (int call = 0; call < 200 && !std::isnan(walk->target_ry); ++call) {
        walk->UpdateCamera(0.1f);
    }
    EXPECT_TRUE(std::isnan(walk->target_ry));
    // The yaw passed 360 on its way and still ends at 10, not at 370.
    EXPECT_FLOAT_EQ(walk->ry, 10);

    // In first person the camera keeps the walk's own angles, 8.5 back from 1.7 above the hero.
    walk->isFirst = true;
    walk->UpdateCamera(0.1f);
    const Quaternion view = Quaternion::Euler(19, 10, 0);
    EXPECT_THAT(camera->GetTransform()->Rotation(), IsNear(view, 1e-3f));
    const Vector3 head = hero->GetTransform()->Position() + Vector3(0, 1.7f, 0);
    // The view rotation turns the 8.5 along z into the looking direction, and subtracting it puts
    // the camera behind the head.
    EXPECT_THAT(camera->GetTransform()->Position(), IsNear(head - view * Vector3(0, 0, 8.5f), 1e-3f));
}

}  // namespace
}  // namespace test
