/*
 * Puts the player camera through its special modes: scripted turns and look-ats, locking on a
 * target, 2D panning, first person and the first-person lock. Some tests drive it from Lua, which
 * also covers the script bindings, others through direct calls. Each binds the scene and runs at
 * least one frame before it switches mode. NaN stands for "no value" in several of the fields and
 * arguments used here, so those are tested with isnan and not by comparison.
 */
#include <gmock/gmock.h>

#include "tests/camera/controller/CameraScene.h"

namespace test {
namespace {

using namespace engine;

TEST_F(CameraScene, ScriptsTurnTheCameraAndHearWhenItIsOver) {
    Bind();
    RunFrames(1);
    lua.Run(R"(
        local camera = BraskEngine.PlayerCameraController.Instance
        camera.closeOneDistance = -2.5
        assert(camera.closeOneDistance == -2.5 and camera.closeUpToNPC == false)
        camera.m_changeAutoRotateSpeedV = 2
        camera.OnRotateOver = function() Over = (Over or 0) + 1 end
        camera:SetTargetRotateY(90, function(ok) Arrived = ok end)
    )");
    RunFrames(40);
    EXPECT_TRUE(lua.Eval<bool>("Arrived"));
    // The general callback counts its calls, so a turn that reported its end twice would show as
    // 2.
    EXPECT_EQ(lua.Eval<int>("Over"), 1);
    EXPECT_NEAR(player->ry, 90, 0.01f);
    EXPECT_NEAR(lua.Eval<float>("BraskEngine.PlayerCameraController.Instance.m_lactTargetPos.y"), 0, 1e-4f);

    // A look-at asked for in a paused frame still moves the camera once time runs.
    FrameLoop::RunFrame(0);
    lua.Run("BraskEngine.PlayerCameraController.Instance:SetLookAt(Engine.Vector3.New(0, 1, 4), 0.05, -2, 0)");
    // Read while the last frame still had zero length: the speed must already be a usable 3, not
    // the result of a division by that length.
    EXPECT_FLOAT_EQ(player->m_lookMoveCamSpeed, 3);
    RunFrames(200);
    EXPECT_NEAR(player->cameraDistance, -2, 0.1f);
}

TEST_F(CameraScene, ALookAtStartsFromWhereTheCameraLooksNowAfterOneWasCutShort) {
    Bind();
    RunFrames(2);
    player->SetLookAt({0, 1, 3}, 0.5f, -3, 1);
    RunFrames(5);
    // Cuts the look-at short after five frames. The hero then moves 20 away, so a start point left
    // over from the first look-at would lie far from the one expected below.
    player->SetLookAt(false);
    hero->GetTransform()->SetPosition({20, 0, 0});
    RunFrames(60);
    player->SetLookAt({20, 1, 3}, 0.5f, -3, 1);
    RunFrames(1);
    // One frame into the new look-at the point is still near its start, 1.6 above the hero's
    // present place.
    EXPECT_THAT(player->m_LookAtPos, IsNear(Vector3(20, 1.6f, 0), 0.1f));
}

TEST_F(CameraScene, ScriptsDriveTheZoomAndTheColliderOffset) {
    Bind();
    RunFrames(1);
    // In Lua 0 / 0 is NaN, which asks the collider for its own far distance, m_FarZ, instead of a
    // given one. The zoom leaves its base of -7 for -5 and returns, so IsInitDist is false first
    // and true at the end.
    lua.Run(R"(
        local camera = BraskEngine.PlayerCameraController.Instance
        local zoom, collider = camera.m_CameraZoom, camera.m_CameraCollider
        zoom.Distance = -5
        assert(zoom.Distance == -5 and not zoom:IsInitDist())
        zoom:SetToTargetDist(-7, function() ZoomDone = true end)
        collider.m_FarZ = -1
        collider:SetToTargetDist(0 / 0, function() ColliderDone = true end)
        assert(collider:IsInitDist())
    )");
    RunFrames(70);
    EXPECT_TRUE(lua.Eval<bool>("ZoomDone and ColliderDone"));
    EXPECT_TRUE(zoom->IsInitDist());
    EXPECT_FLOAT_EQ(collider->m_posZ, -1);
}

TEST_F(CameraScene, ALockSwitchClosesATenthOfTheGapEachUpdate) {
    Bind();
    RunFrames(30);
    // The target is 10 in front of the look-at point and equally high, so the camera's place is 3
    // behind at height 1.6 and the final pitch is 0. The last argument is the share of the gap
    // closed per update.
    player->SetLockTarget(0, 1.6f, 10, -3, 0.1f);
    RunFrames(1);
    // Three behind the player on the line from the target, looking at the player.
    const Vector3 place(0, 1.6f, -3);
    EXPECT_THAT(player->m_LockTargetCameraPos, IsNear(place));
    float gap = Vector3::Distance(CameraPosition(), place);
    for (int frame = 0; frame < 5; ++frame) {
        RunFrames(1);
        const float next = Vector3::Distance(CameraPosition(), place);
        // A tenth closed leaves nine tenths, so the ratio of successive gaps is constant, whatever
        // the first gap was.
        EXPECT_NEAR(next / gap, 0.9f, 0.001f);
        gap = next;
    }
    // Closing a share of the gap never quite reaches the place, so the end is read from the flag.
    EXPECT_TRUE(RunUntil([&] { return !player->m_LockTargetSwitching; }));
    EXPECT_NEAR(player->rx, 0, 0.01f);
    player->ChangeRotateY(50);
    // While locked, a drag leaves no yaw waiting to be applied.
    EXPECT_TRUE(std::isnan(player->m_moveRy));
}

TEST_F(CameraScene, TwoDPansWithinItsBoxAndFirstPersonTakesTheZoomDistance) {
    Bind();
    RunFrames(2);
    player->Set2DMode(true);
    RunFrames(1);
    const Vector3 anchor = player->m_2DLookAtPos;
    player->m_Delta2DOffsetX = 9.9f;
    // 0.125 degrees a pixel on a phone, and a twentieth of that as pan: 32 pixels make 0.2.
    player->ChangeRotateY(32);
    RunFrames(1);
    EXPECT_FLOAT_EQ(player->m_Delta2DOffsetX, 9.9f);
    EXPECT_THAT(player->m_2DLookAtPos, IsNear(anchor));
    player->ChangeRotateY(-32);
    RunFrames(1);
    EXPECT_NEAR(player->m_Delta2DOffsetX, 9.7f, 1e-4f);
    player->Set2DMode(false);

    // Set away from the zoom's distance, so that the check after the next frame proves it was
    // taken over.
    player->cameraDistance = -1;
    player->SetFirst(true, 1);
    RunFrames(1);
    EXPECT_FLOAT_EQ(player->cameraDistance, zoom->GetDistance());
    EXPECT_TRUE(player->CanNotRotateX());
    player->SetFirst(false, 1);
    EXPECT_FLOAT_EQ(player->cameraDistance, -2);
}

TEST_F(CameraScene, TheFirstPersonLockTurnsItsObjectAndKeepsItsRoll) {
    Bind();
    RunFrames(2);
    const Handle<GameObject> eye = GameObject::Create("Eye");
    eye->GetTransform()->SetPosition({0, 1.7f, 0});
    const Handle<GameObject> gun = GameObject::Create("Gun");
    gun->GetTransform()->SetEulerAngles({0, 30, 10});
    player->SetLockFirstValue(true, eye, gun, 5, -20, 20, 60, 0.5f);
    // A second call while the lock is on changes nothing: the zeros replace neither the pitch of 5
    // nor the yaw limits.
    player->SetLockFirstValue(true, eye, gun, 0, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(player->rx, 5);
    EXPECT_NEAR(player->min_ry, 0, 1e-4f);
    EXPECT_FLOAT_EQ(player->GetCamera()->NearClipPlane(), 0.1f);
    EXPECT_FALSE(player->CanNotRotateX());

    player->ChangeRotateX(40);
    // Far more than the range allows. The limits lie 30 to either side of the gun's own yaw of 30,
    // from 0 to 60, so the yaw stops at 60.
    player->ChangeRotateY(1000);
    EXPECT_FLOAT_EQ(player->rx, 10);
    EXPECT_NEAR(player->ry, 60, 1e-4f);
    // The gun takes pitch and yaw from the camera at once and keeps its own roll of 10.
    EXPECT_THAT(gun->GetTransform()->Rotation(), IsNear(Quaternion::Euler(10, 60, 10), 0.01f));

    player->SetLockFirstValue(false, nullptr, nullptr, 0, 0, 0, 0, 0);
    // Unlocking removes the yaw limit, which NaN expresses, and the pitch limit is 30 again.
    EXPECT_TRUE(std::isnan(player->min_ry));
    EXPECT_FLOAT_EQ(player->max_rx, 30);
}

}  // namespace
}  // namespace test
