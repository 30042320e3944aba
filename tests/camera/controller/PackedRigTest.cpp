/*
 * Builds the camera rig and the zoom surface from JSON prefabs instead of code and checks that the
 * packed values arrive, that the parts find one another and that the camera ends up where those
 * values put it. The prefabs are loaded and instantiated first, then the zoom and the hero are
 * handed to the player camera, and a second of frames lets it settle. The expected position
 * follows from the numbers in the two JSON texts, so a change there has to be carried into the
 * checks.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "camera/controller/CameraCollider.h"
#include "camera/controller/CameraZoom.h"
#include "camera/controller/PlayerCameraController.h"
#include "camera/controller/RideCloseUp.h"
#include "camera/input/TargetSelecter.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Instantiate.h"
#include "tests/engine/canvas/support/Gestures.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/math/support/Near.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace test {
namespace {

using namespace engine;
using BraskEngine::PlayerCameraController;

// The "@" refers to the object itself, so m_CameraCollider becomes the collider on this same rig.
// The lens sits on a child object and is found from there.
constexpr std::string_view kRig = R"({
    "name": "CameraRig",
    "components": {
        "PlayerCamearParameter": {"cameraSpeedTrack": 0.5},
        "CameraCollider": {"m_cameraModel": 1, "hideDistance": 0.5},
        "BraskEngine.PlayerCameraController": {"m_CameraCollider": "@", "forward": -1, "cameraOffsetY": 2,
            "m_closeUpDataList": [{"closeOneDistance": -3}]},
        "BraskEngine.RideCloseUp": {"closeOneDistance": -2.8}
    },
    "children": [{"name": "Camera", "tag": "MainCamera", "components": {"Camera": {"fieldOfView": 50}}}]
})";

// The base distance of -6 is what the zoom adds to the camera's distance at the end of the test.
constexpr std::string_view kZoom = R"({
    "name": "Img_ZoomScene",
    "components": {"BraskEngine.CameraZoom": {"m_BaseDist": -6, "m_Factor": 2, "stepDistance": 0.5}}
})";

TEST(PackedRig, ARigFromContentBindsItsPartsAndPlacesTheCamera) {
    const test::FreshScene fresh;
    AddEventSystem();  // for the aim reports that the tuning brings
    PackedContent content({{"CameraRig.prefab", std::string(kRig)}, {"Zoom.prefab", std::string(kZoom)}});
    const Handle<GameObject> rig = Instantiate(&content.Load<GameObject>("CameraRig.prefab"));
    const Handle<GameObject> surface = Instantiate(&content.Load<GameObject>("Zoom.prefab"));
    const Handle<PlayerCameraController> player = rig->GetComponent<PlayerCameraController>();
    const Handle<BraskEngine::CameraZoom> zoom = surface->GetComponent<BraskEngine::CameraZoom>();
    // Both handles are used without further checks below, so the test stops here if a component
    // did not load.
    ASSERT_TRUE(player && zoom);
    EXPECT_EQ(player->m_CameraCollider, rig->GetComponent<CameraCollider>());
    EXPECT_EQ(player->GetCamera(), rig->GetComponentInChildren<Camera>());
    ASSERT_EQ(player->m_closeUpDataList.size(), 1u);
    EXPECT_FLOAT_EQ(player->m_closeUpDataList[0].closeOneDistance, -3);
    // The record in the prefab sets only closeOneDistance; this field keeps its default.
    EXPECT_FLOAT_EQ(player->m_closeUpDataList[0].closeTwoDistance, -0.85f);
    EXPECT_FLOAT_EQ(rig->GetComponent<BraskEngine::RideCloseUp>()->closeOneDistance, -2.8f);
    EXPECT_EQ(zoom->m_Factor, 2);
    // The prefab lists no TargetSelecter, so one is added while the rig is set up, and only one.
    EXPECT_EQ(rig->GetComponents<TargetSelecter>().size(), 1u);

    const Handle<GameObject> hero = GameObject::Create("Hero");
    // There is no player controller here to bind the zoom, so the test does it before it sets the
    // hero.
    player->SetCameraZoom(zoom);
    player->SetSelfGO(hero, hero, true);
    for (int frame = 0; frame < 60; ++frame) {
        FrameLoop::RunFrame(1.0 / 60);
    }
    // The field of view comes from the prefab's lens.
    EXPECT_FLOAT_EQ(player->fov, 50);
    // Three behind the point 2 above the hero, and the zoom's own six more.
    const float pitch = 19 * Mathf::kDeg2Rad;
    // The bracket is the view direction, 19 degrees down. Going back 9 along it from height 2
    // gives about (0, 4.93, -8.51).
    const Vector3 expected = Vector3(0, 2, 0) - Vector3(0, -std::sin(pitch), std::cos(pitch)) * 9;
    EXPECT_THAT(player->GetCamera()->GetTransform()->Position(), IsNear(expected, 0.01f));
    Destroy(rig);
    Destroy(surface);
    // Destroy takes effect at the end of a frame, so one more runs while the content is still
    // alive.
    FrameLoop::RunFrame(0);
}

}  // namespace
}  // namespace test
