#include <gtest/gtest.h>

#include <cmath>

#include "cutscene/clips/PlayableAssetCameraShake.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/cutscene/Stage.h"

namespace test {
namespace {

using namespace engine;

/// The roll of the camera's view, in degrees: the turn of its right axis within the view plane.
float RollOf(const Camera& camera) {
    const Matrix4x4 view = camera.WorldToCameraMatrix();
    const Transform& transform = *camera.GetTransform();
    const Vector3 right =
        view.MultiplyPoint(transform.Position() + transform.Right()) - view.MultiplyPoint(transform.Position());
    return std::atan2(right.y, right.x) * Mathf::kRad2Deg;
}

TEST_F(Stage, TheShakeClipRollsTheBoundCameraWhileItPlaysAndPutsTheViewBack) {
    const Handle<GameObject> lens = Make("ShakeCamera");
    lens->GetTransform()->SetPosition({0, 2, -6});
    const Handle<Camera> camera = lens->AddComponent<Camera>();
    director->SetReferenceValue("shakeCamera", lens);
    const auto shake = AddClip<PlayableAssetCameraShake>(*AddTrack(), 0.1, 0.3);
    shake->cObj.exposedName = "shakeCamera";
    shake->m_rotationAmount = {0, 0, 4};
    shake->m_speed = 0;  // cos 0: the full roll all through the clip
    // A later clip keeps the timeline going past the shake's end.
    AddClip<PlayableAssetCameraShake>(*AddTrack("Later"), 2, 0.1)->cObj.exposedName = "shakeCamera";
    Play();
    RunFrames(6);
    EXPECT_NEAR(std::abs(RollOf(*camera)), 4, 1e-3);
    EXPECT_FLOAT_EQ(camera->NearClipPlane(), 1);
    EXPECT_EQ(lens->GetTransform()->Position(), Vector3(0, 2, -6)) << "only the view shakes";
    RunFrames(10);
    EXPECT_NEAR(RollOf(*camera), 0, 1e-4) << "at rest after the clip";
    EXPECT_FLOAT_EQ(camera->NearClipPlane(), 0.1f);
    lens->GetTransform()->SetPosition({1, 2, -6});
    EXPECT_NEAR(camera->WorldToCameraMatrix().MultiplyPoint({1, 2, 0}).z, -6, 1e-4) << "following its transform";
}

}  // namespace
}  // namespace test
