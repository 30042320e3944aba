#include <gmock/gmock.h>

#include "camera/input/InputManager.h"
#include "camera/input/PlayerController.h"
#include "engine/device/Input.h"
#include "engine/physics/BoxCollider.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/shadows/character/MWShadowCaster.h"
#include "tests/camera/controller/CameraScene.h"
#include "tests/engine/physics/support/Props.h"

namespace test {
namespace {

using namespace engine;
using BraskEngine::InputManager;
using BraskEngine::OnCloseUpState;
using Halvar::SRP::CustomGraphicsSettings;
using testing::ElementsAre;

/// The scene placement puts the camera 3 behind the look-at point, and the collider 7 more, the zoom's base distance.
constexpr float kGameDistance = 10;

TEST_F(CameraScene, FollowsALuaDrivenHeroFetchingItOnceAFrame) {
    Bind();
    lua.Run(R"(
        Walking = true
        UpdateBeat:Add(function(_, step)
            if Walking then
                local at = hero.transform.position
                hero.transform.position = Engine.Vector3.New(at.x + 3 * step, at.y, at.z)
            end
        end)
    )");
    RunFrames(30);
    const float heroX = hero->GetTransform()->Position().x;
    EXPECT_NEAR(heroX, 1.5f, 0.06f);
    EXPECT_GT(CameraPosition().x, 0.5f);
    EXPECT_LT(CameraPosition().x, heroX);

    const int calls = lua.Eval<int>("PosCalls");
    RunFrames(1);
    player->UpdateCamera(0);
    player->LookAtPos();
    EXPECT_EQ(lua.Eval<int>("PosCalls"), calls + 1);

    lua.Run("Walking = false");
    RunFrames(90);
    const Vector3 heroAt = hero->GetTransform()->Position();
    EXPECT_THAT(CameraPosition(), IsNear(Behind(heroAt, kGameDistance), 0.01f));
    EXPECT_THAT(camera->GetTransform()->Rotation(), IsNear(Quaternion::Euler(19, 0, 0), 0.1f));
    Stage::Screenshot("camera-follow");
    EXPECT_THAT(Stage::Pixel(kScreen / 2, kScreen / 2), LooksLike(Color::Red()));
    EXPECT_THAT(Stage::Pixel(4, kScreen / 2), LooksLike(Color::Black()));
}

TEST_F(CameraScene, AWallPullsTheCameraInAndItEasesOutATenthAFrame) {
    const Handle<BoxCollider> wall = AddBox({0, 0, -5}, {20, 20, 0.2f}, kTerrain);
    Bind();
    RunFrames(40);
    // The ray from the look-at point leaves at 19 degrees below the horizontal and meets the wall's face at z -4.9.
    const Vector3 lookAt(0, 1.6f, 0);
    const float hit = 4.9f / std::cos(19 * Mathf::kDeg2Rad);
    EXPECT_NEAR(Vector3::Distance(CameraPosition(), lookAt), hit - 0.05f, 0.01f);
    EXPECT_NEAR(collider->targetDiffDistance, kGameDistance - hit, 0.01f);
    const int nearPixels = Stage::CountPixels(Color::Red());
    Stage::Screenshot("camera-wall");

    // It goes at the end of the frame.
    Destroy(wall->GetGameObject());
    RunFrames(1);
    for (int frame = 1; frame <= 20; ++frame) {
        RunFrames(1);
        ASSERT_NEAR(Vector3::Distance(player->m_LastPos, lookAt), hit + 0.1f * frame, 0.01f) << frame;
    }
    RunFrames(60);
    EXPECT_THAT(CameraPosition(), IsNear(Behind(Vector3::Zero(), kGameDistance), 0.01f));
    EXPECT_GT(nearPixels, 2 * Stage::CountPixels(Color::Red()));
    Stage::Screenshot("camera-wall-gone");
}

TEST_F(CameraScene, APlayerReadyBeforeTheCameraStartsGetsTheZoomAtItsBaseDistance) {
    // The player's controller is found before the camera's first update, which binds the zoom before the zoom's own.
    const Handle<BraskEngine::PlayerController> ready = hero->AddComponent<BraskEngine::PlayerController>();
    ready->HasReady = true;
    RunFrames(1);
    ASSERT_EQ(player->m_CameraZoom, zoom);
    EXPECT_FLOAT_EQ(zoom->GetDistance(), -7);
    RunFrames(60);
    EXPECT_FALSE(player->m_is_CloseUp);
    EXPECT_EQ(player->curCloseUpState, OnCloseUpState::NONE);
    EXPECT_THAT(CameraPosition(), IsNear(Behind(Vector3::Zero(), kGameDistance), 0.01f));
}

TEST_F(CameraScene, TheShadowCasterHandsTheZoomItsAutomaticShadowSwitch) {
    const Handle<BraskEngine::MWShadowCaster> caster =
        GameObject::Create("Caster")->AddComponent<BraskEngine::MWShadowCaster>();
    caster->SetGameAutoShadowDistance(false);
    Bind();
    EXPECT_TRUE(zoom->autoUpdateShadow);
    caster->SetGameAutoShadowDistance(false);
    EXPECT_FALSE(zoom->autoUpdateShadow);
    caster->SetGameAutoShadowDistance(true);
    EXPECT_TRUE(zoom->autoUpdateShadow);
    Destroy(player->GetGameObject());
    RunFrames(1);
    caster->SetGameAutoShadowDistance(false);
    EXPECT_TRUE(zoom->autoUpdateShadow);
}

/// Pinches with one finger resting at the left and the other moving by `step` pixels a frame, until `done`.
class Pinch : public CameraScene {
protected:
    Pinch() {
        lua.Run("CameraManager.openUIShare = function(state) Note('openUIShare', state) end");
        Bind();
        RunFrames(2);
        Input::Post(TouchEvent{0, TouchPhase::Began, m_rest});
        Input::Post(TouchEvent{1, TouchPhase::Began, m_moving});
        RunFrames(1);
    }

    bool PinchUntil(float step, const std::function<bool()>& done) {
        for (int frame = 0; frame < 400 && !done(); ++frame) {
            m_moving.x += step;
            Input::Post(TouchEvent{1, TouchPhase::Moved, m_moving});
            RunFrames(1);
        }
        return done();
    }

    bool StateIs(OnCloseUpState state) const { return player->curCloseUpState == state; }

    Vector2 m_rest{10, 48};
    Vector2 m_moving{40, 48};
};

TEST_F(Pinch, GoesThroughBothCloseUpsAndBack) {
    // Each stage resets the zoom, so the fingers rest once the zoom's target has passed the stage's distance.
    const auto target = [&] { return zoom->m_scrollDistance; };
    ASSERT_TRUE(PinchUntil(1, [&] { return target() >= -2.4f; }));
    ASSERT_TRUE(RunUntil([&] { return player->m_is_CloseUp; }));
    EXPECT_FLOAT_EQ(zoom->GetDistance(), -1.25f);
    EXPECT_TRUE(InputManager::InCloseUp);
    ASSERT_TRUE(RunUntil([&] { return StateIs(OnCloseUpState::CLOSE_UP); }));
    EXPECT_FLOAT_EQ(zoom->m_MaxDistance, -0.75f);
    RunFrames(240);
    // In front of the hero, facing it, at the stage's distance and field of view.
    EXPECT_THAT(CameraPosition(), IsNear(Vector3(0, 1.42f, 1.25f), 0.02f));
    EXPECT_NEAR(camera->FieldOfView(), 40, 0.01f);
    EXPECT_FALSE(camera->UseOcclusionCulling());
    EXPECT_TRUE(CustomGraphicsSettings::isClosePlayer);
    Stage::Screenshot("camera-closeup-one");
    // Tilting the phone turns the camera by the rate times 0.2 degrees a frame; here with a reading every frame.
    Input::Gyro().SetUpdateInterval(0);
    RunFrames(1);
    const float yaw = player->ry;
    Input::Post(GyroscopeEvent{{0, 5, 0}});
    RunFrames(1);
    Input::Post(GyroscopeEvent{{0, 0, 0}});
    RunFrames(1);
    EXPECT_NEAR(player->ry, yaw + 1, 0.01f);

    ASSERT_TRUE(PinchUntil(1, [&] { return target() >= -0.85f; }));
    ASSERT_TRUE(RunUntil([&] { return StateIs(OnCloseUpState::VERY_NEAR); }));
    EXPECT_FLOAT_EQ(zoom->GetDistance(), -0.85f);
    EXPECT_FLOAT_EQ(zoom->m_MaxDistance, -0.85f);
    RunFrames(120);
    EXPECT_THAT(CameraPosition(), IsNear(Vector3(0, 1.6f, 0.85f), 0.02f));
    Stage::Screenshot("camera-closeup-two");
    EXPECT_THAT(Stage::Pixel(kScreen / 2, kScreen / 2), LooksLike(Color::Red()));

    // Together: back to the first stage below its distance, and out below its exit distance.
    ASSERT_TRUE(PinchUntil(-1, [&] { return target() < -1.25f; }));
    ASSERT_TRUE(RunUntil([&] { return StateIs(OnCloseUpState::VERYNEAR_TO_CLOSEUP); }));
    ASSERT_TRUE(RunUntil([&] { return StateIs(OnCloseUpState::CLOSE_UP); }));
    ASSERT_TRUE(PinchUntil(-1, [&] { return target() < -1.65f; }));
    ASSERT_TRUE(RunUntil([&] { return StateIs(OnCloseUpState::NONE); }));
    EXPECT_FALSE(InputManager::InCloseUp);
    EXPECT_FLOAT_EQ(zoom->m_MaxDistance, -2);
    EXPECT_TRUE(camera->UseOcclusionCulling());
    EXPECT_FALSE(CustomGraphicsSettings::isClosePlayer);
    Input::Post(TouchEvent{0, TouchPhase::Ended, m_rest});
    Input::Post(TouchEvent{1, TouchPhase::Ended, m_moving});
    RunFrames(180);
    // The zoom is back at its base, the pitch turned back; the yaw stays facing the hero.
    EXPECT_FLOAT_EQ(zoom->GetDistance(), -7);
    EXPECT_NEAR(camera->FieldOfView(), 60, 0.01f);
    EXPECT_NEAR(player->rx, 19, 0.01f);
    EXPECT_THAT(CameraPosition(), IsNear(Behind(Vector3::Zero(), kGameDistance, 19, 180), 0.05f));
    std::vector<std::string> shares;
    for (const std::string& call : lua.TakeCalls()) {
        if (call.starts_with("openUIShare")) {
            shares.push_back(call);
        }
    }
    EXPECT_THAT(shares, ElementsAre("openUIShare(1)", "openUIShare(2)", "openUIShare(2)", "openUIShare(0)"));
}

}  // namespace
}  // namespace test
