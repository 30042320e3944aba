#include <gmock/gmock.h>

#include "camera/controller/BaseCameraZoom.h"
#include "camera/controller/CameraCollider.h"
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

namespace test {
namespace {

using namespace engine;

void RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        FrameLoop::RunFrame(1.0 / 60);
    }
}

/// A hero walking the yard right of its wall, followed by the player camera in its scene-walk setting.
class SceneWalkTest : public testing::Test {
protected:
    SceneWalkTest() {
        Layers::SetLayerName(8, "Terrain");
        Screen::SetDisplaySize(96, 96);
        LoadYard();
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
    EXPECT_TRUE(player->isSceneWalk);
    EXPECT_EQ(player->m_CameraCollider->m_cameraModel, 1);
    EXPECT_TRUE(zoom->isSceneWalk);

    Input::Post(KeyEvent{KeyCode::W, true});
    RunFrames(60);
    Input::Post(KeyEvent{KeyCode::W, false});
    RunFrames(30);
    const Vector3 walked = hero->GetTransform()->Position();
    EXPECT_NEAR(walked.x, 12, 0.05f);
    EXPECT_GT(walked.z, -3.5f);
    // The camera follows, the zoom's distance and three more behind.
    RunFrames(60);
    const Vector3 seen = hero->GetTransform()->Position() + Vector3(0, 1.6f, 0);
    EXPECT_NEAR(Vector3::Distance(camera->GetTransform()->Position(), seen), 10, 0.05f);

    // A click on the ground in the middle of the screen.
    RaycastHit ground;
    ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay({48, 48, 0}), ground, 1000, Layers::Bit(8)));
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

}  // namespace
}  // namespace test
