/*
 * Drives the player camera frame by frame and checks its turning limits, ground and obstacle
 * handling, tracks, zoom and two-stage close-up. Tests that follow the hero call Bind first, then
 * set a field or a zoom distance and run frames until the result shows. A close-up starts from the
 * zoom distance, counts as under way until the camera arrives, and ends through Close_closeUP or
 * an obstacle. Leaving takes frames too: m_isCloseup_closeing stays set until it is over, so tests
 * wait for it before they start another.
 */
#include <gmock/gmock.h>

#include "camera/controller/RideCloseUp.h"
#include "camera/input/InputManager.h"
#include "core/GameState.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/scene/Destroy.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/post/drivers/MWDepthForCamera.h"
#include "tests/camera/controller/CameraScene.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/physics/support/Props.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace test {
namespace {

using namespace engine;
using BraskEngine::PlayerCamearTrackDefault;
using BraskEngine::PlayerCamearTrackLockY;
using BraskEngine::PlayerCameraController;

TEST_F(CameraScene, RequestedTurnsTakeTheShortWayAndLandOnTheirTarget) {
    Bind();
    RunFrames(1);
    struct Case {
        float from, to, endsAt;
        bool pitch;
    };
    // Yaw keeps running past the full circle: 350 to 10 ends at 370 and 10 to 350 at -10, twenty
    // degrees each. Pitch instead has its start rewritten from 350 to -10 and ends on the 10 that
    // was asked for.
    for (const Case& row : {Case{350, 10, 370, false}, Case{10, 350, -10, false}, Case{350, 10, 10, true}}) {
        int arrived = 0;
        float& angle = row.pitch ? player->rx : player->ry;
        angle = row.from;
        // A success adds 1 and a refusal 100, so a total of 1 proves a single, successful
        // callback.
        const Action<bool> told = [&](bool ok) { arrived += ok ? 1 : 100; };
        row.pitch ? player->SetTargetRotateX(row.to, told) : player->SetTargetRotateY(row.to, told);
        RunFrames(1);
        if (row.pitch) {
            EXPECT_LT(player->rx, 0) << "pitch turns from -10";
        }
        // With the factor growing 0.5 a second, it lands within two seconds.
        EXPECT_TRUE(RunUntil([&] { return arrived > 0; }, 120)) << row.from << " to " << row.to;
        EXPECT_NEAR(angle, row.endsAt, 0.01f);
        EXPECT_EQ(arrived, 1);
    }
    player->disableRotate = true;
    bool answer = true;
    // With turning disabled the refusal comes inside the call, before any frame runs.
    player->SetTargetRotateY(90, [&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer);
}

TEST_F(CameraScene, YawInputIsClampedOnlyBetweenTwoLimits) {
    lua.Run("InputLuaManager.onRotationYChange = function(yaw) LastYaw = yaw end");
    Bind();
    RunFrames(1);
    struct Case {
        float minRy, maxRy, endsAt;
    };
    // The phone's speed: 0.225 degrees a pixel.
    for (const Case& row : {Case{Mathf::kNaN, 5, 22.5f}, Case{-5, 5, 5}}) {
        player->ry = 0;
        player->min_ry = row.minRy;
        player->max_ry = row.maxRy;
        player->ChangeRotateY(100);
        RunFrames(90);
        EXPECT_NEAR(player->ry, row.endsAt, 0.01f);
    }
    EXPECT_THAT(CameraPosition(), IsNear(Behind(Vector3::Zero(), 10, 19, 5), 0.02f));
    EXPECT_NEAR(lua.Eval<float>("LastYaw"), 5, 0.01f);

    player->ry = -30;
    // The yaw of -30 is rewritten as 330. The highest pitch of 40 set here becomes the value
    // ResetLimitAngle returns to; the later 50 does not, and ResetLimitAngleToInit goes back to
    // the original 30.
    player->SetLimitAngle(0, 40, -10, 10, true, false);
    EXPECT_FLOAT_EQ(player->ry, 330);
    player->ResetLimitAngle();
    EXPECT_FLOAT_EQ(player->max_rx, 40);
    player->SetLimitAngle(5, 50, Mathf::kNaN, Mathf::kNaN, false, true);
    player->ResetLimitAngle();
    EXPECT_FLOAT_EQ(player->max_rx, 40);
    player->ResetLimitAngleToInit();
    EXPECT_FLOAT_EQ(player->max_rx, 30);
}

TEST_F(CameraScene, PitchInputTakesTheLowerLimitOfTheCloseUpStage) {
    Bind();
    RunFrames(1);
    // Outside a close-up the lowest pitch is 1. Stage one uses its own limit, where NaN means none
    // and 0 means the camera's 1. A stage-one limit of 40 wins even over the highest pitch of 30,
    // and stage two stops at -30 whatever stage one says.
    struct Case {
        const char* name;
        bool stageOne, stageTwo;
        float oneMinRx, endsAt;
    };
    // From 19, a drag of -400 asks for 19 - 50 = -31 (the phone's 0.125 degrees a pixel).
    for (const Case& row : {
             Case{"outside a close-up", false, false, -20, 1},
             Case{"stage one without a limit", true, false, Mathf::kNaN, -31},
             Case{"stage one with 0, the camera's own", true, false, 0, 1},
             Case{"stage one with its own", true, false, -20, -20},
             Case{"stage one with its own above the highest pitch", true, false, 40, 40},
             Case{"stage two", true, true, -20, -30},
         }) {
        SCOPED_TRACE(row.name);
        player->rx = 19;
        // The rows share one camera, so the pending pitch has to start again from 19 and not from
        // where the last row left it.
        player->ResetMoveRx();
        player->m_is_CloseUp = row.stageOne;
        player->m_is_CloseUpTwo = row.stageTwo;
        player->SetTuning(&BraskEngine::CloseUpData::closeOneMinRx, row.oneMinRx);
        player->ChangeRotateX(-400);
        // The limit applies to the pending pitch at once, so no frame is needed.
        EXPECT_FLOAT_EQ(player->m_moveRx, row.endsAt);
    }
}

TEST_F(CameraScene, TheGroundCheckLiftsALowCameraHalfAUnitOverTheGround) {
    // A camera of its own, 5.5 behind a point 5 up along a view pitched 60 degrees up: it lies 4.76 lower.
    const Handle<GameObject> rig = GameObject::Create("LowRig");
    const Handle<BraskEngine::BaseCameraController> low = rig->AddComponent<BraskEngine::BaseCameraController>();
    low->forward = -1;
    rig->GetTransform()->SetRotation(Quaternion::Euler(-60, 0, 0));
    RunFrames(1);
    const Vector3 lookAt(0, 5, 0);
    // This is about 0.24, under the 0.5 that a camera lifted over ground at height 0 gets.
    const float unlifted = 5 - 5.5f * std::sin(60 * Mathf::kDeg2Rad);
    // The drop of 4.76 from the look-at point exceeds an offset of 0.6, so the ground is checked,
    // but not one of 5. Terrain lifts the camera even with a floor close overhead, while a floor
    // does not when another lies just above.
    struct Case {
        const char* name;
        int groundLayer;
        bool floorJustAbove;
        float terrainOffsetY, endsAt;
    };
    for (const Case& row : {
             Case{"terrain below", kTerrain, false, 0.6f, 0.5f},
             Case{"a floor below", kFloor, false, 0.6f, 0.5f},
             Case{"nothing that counts below", 0, false, 0.6f, unlifted},
             Case{"not low enough to check", kTerrain, false, 5, unlifted},
             Case{"terrain below, just under a floor", kTerrain, true, 0.6f, 0.5f},
             Case{"a floor below, just under another", kFloor, true, 0.6f, unlifted},
         }) {
        SCOPED_TRACE(row.name);
        const Handle<BoxCollider> ground = AddFloor(0, row.groundLayer);
        Handle<BoxCollider> above;
        if (row.floorJustAbove) {
            // The slab is centred over the camera, and its underside is 0.25 above the unlifted
            // height.
            above = AddBox({0, unlifted + 0.3f, -2.75f}, {2, 0.1f, 2}, kFloor);
        }
        RunFrames(1);
        low->terrainOffsetY = row.terrainOffsetY;
        const Vector3 placed = low->GetCamPos(lookAt);
        EXPECT_NEAR(placed.y, row.endsAt, 1e-4f);
        // The lift changes the height alone; the camera stays 2.75 behind.
        EXPECT_NEAR(placed.z, -5.5f * std::cos(60 * Mathf::kDeg2Rad), 1e-4f);
        // The boxes go at once, or the next row would still find them.
        DestroyImmediate(ground->GetGameObject());
        if (above) {
            DestroyImmediate(above->GetGameObject());
        }
    }
}

TEST(PlayerCameraTracks, TheDefaultTrackSmoothsSmallMovesAndLetsJumpsThrough) {
    const test::FreshScene fresh;
    PlayerCamearTrackDefault track;
    struct Case {
        Vector3 target, result;
    };
    // The track remembers its last result, so the order of rows matters. From the origin, a target
    // at 1 moves it a fifth of the way, to 0.2. A difference of 0.00005 is ignored, the jump of
    // 8.8 to 9 is taken whole, and the step of 5 in z is smoothed to 1.
    for (const Case& row : {Case{{1, 0, 0}, {0.2f, 0, 0}}, Case{{0.2f, 0, 0.00005f}, {0.2f, 0, 0}},
                            Case{{9, 0, 0}, {9, 0, 0}}, Case{{9, 0, 5}, {9, 0, 1}}}) {
        EXPECT_THAT(track.GetPos(row.target), IsNear(row.result)) << row.target.x << ", " << row.target.z;
    }
    PlayerCamearTrackLockY locked;
    // A locked track that has been given no height yet answers with 0, not the target's 7.
    EXPECT_THAT(locked.GetPos({3, 7, 4}), IsNear(Vector3(3, 0, 4)));
}

TEST_F(CameraScene, TracksAreSwitchedAndTheLockedOneKeepsItsHeight) {
    hero->GetTransform()->SetPosition({0, 2, 0});
    Bind();
    // The smoothed track needs these frames to reach height 2, which the locked track then holds.
    RunFrames(60);
    player->SetCameraTrack(1);
    lua.Run("hero.transform.position = Engine.Vector3.New(1, 5, 0)");
    RunFrames(30);
    EXPECT_THAT(player->lactTargetPos, IsNear(Vector3(1, 2, 0)));
    // There is no track 5, so the choice falls back to the default track 0, which follows the
    // height again.
    player->SetCameraTrack(5);
    EXPECT_EQ(player->currentCamearTrackIndex, 0);
    RunFrames(60);
    EXPECT_THAT(player->lactTargetPos, IsNear(Vector3(1, 5, 0), 0.01f));
}

TEST_F(CameraScene, TheZoomSetsTheShadowDistanceAndAnimatesToItsFarDistance) {
    QualitySettings::shadowDistance = 40;
    QualitySettings::shadowNearPlaneOffset = 3;
    const Handle<BraskEngine::BaseCameraZoom> fresh =
        GameObject::Create("Zoom")->AddComponent<BraskEngine::BaseCameraZoom>();
    // The shadow distance runs linearly from 9 at a distance of 2 to the configured 40 at 15. At
    // 8.5, halfway, it is 9 + 31 / 2 = 24.5.
    for (const auto [distance, shadow] : {std::pair{-15.0f, 40.0f}, {-2.0f, 9.0f}, {-8.5f, 24.5f}}) {
        fresh->SetDistance(distance);
        EXPECT_FLOAT_EQ(QualitySettings::shadowDistance, shadow) << distance;
    }
    int ended = 0;
    // NaN asks for the zoom's own far distance, -12 here. The move takes about a second: the
    // callback has not come after 59 frames and has after 62.
    fresh->SetToTargetDist(Mathf::kNaN, [&] { ++ended; });
    RunFrames(59);
    EXPECT_EQ(ended, 0);
    RunFrames(3);
    EXPECT_FLOAT_EQ(fresh->GetDistance(), -12);
    EXPECT_EQ(ended, 1);
}

TEST_F(CameraScene, TheModelHidesWhenAnObstacleComesTooNearAndTheCloseUpEnds) {
    // The wall stands between the hero and the camera, 0.7 behind the look-at point along the view.
    const float depth = 0.7f * std::cos(19 * Mathf::kDeg2Rad);
    // The centre is set back by half the thickness, so the near face lies exactly at the wanted
    // depth.
    const Handle<BoxCollider> wall = AddBox({0, 0, -depth - 0.1f}, {20, 20, 0.2f}, kFloor);
    Bind();
    RunFrames(3);
    EXPECT_FALSE(model->ActiveSelf());
    EXPECT_TRUE(collider->CheckObstacle(CameraPosition(), player->m_LookAtPos));

    wall->GetTransform()->SetPosition({0, 0, -4});
    RunFrames(3);
    EXPECT_TRUE(model->ActiveSelf());
    EXPECT_FALSE(collider->CheckObstacle(CameraPosition(), player->m_LookAtPos));

    // An obstacle near the camera ends a close-up when it is announced.
    wall->GetTransform()->SetPosition({0, 0, -1.5f});
    RunFrames(2);
    // The flag is set by hand, so the announcement alone is tested, without a zoom that would
    // start a close-up.
    player->m_is_CloseUp = true;
    player->OnCloseUpStateChange(BraskEngine::OnCloseUpState::CLOSE_UP);
    EXPECT_FALSE(player->m_is_CloseUp);
    EXPECT_EQ(player->curCloseUpState, BraskEngine::OnCloseUpState::NONE);
}

TEST_F(CameraScene, AnObstacleAtTheCameraKeepsACloseUpFromStartingAtAll) {
    AddBox({0, 0, -1.6f}, {20, 20, 0.2f}, kFloor);
    Bind();
    RunFrames(2);
    // Stage one begins at -2.4, so -2.3 would start a close-up if the wall were not there.
    zoom->SetDistance(-2.3f);
    RunFrames(1);
    EXPECT_FALSE(player->m_is_CloseUp);
    EXPECT_FALSE(player->isLooking);
    EXPECT_EQ(player->curCloseUpState, BraskEngine::OnCloseUpState::NONE);
    EXPECT_FALSE(BraskEngine::InputManager::InCloseUp);
    EXPECT_TRUE(camera->UseOcclusionCulling());
    EXPECT_FALSE(Halvar::SRP::CustomGraphicsSettings::isClosePlayer);
    RunFrames(90);
    // The refused close-up also sends the zoom back out to -7, the distance an ended one returns
    // to.
    EXPECT_FLOAT_EQ(zoom->GetDistance(), -7);
    EXPECT_FALSE(player->m_is_CloseUp);
}

TEST_F(CameraScene, TheColliderOffsetAnimatesToItsFarValueAndCallsBackOnce) {
    Bind();
    collider->m_FarZ = -2;
    collider->m_Speed = 2;
    int ended = 0;
    // NaN selects m_FarZ as the target.
    collider->SetToTargetDist(Mathf::kNaN, [&] { ++ended; });
    RunFrames(80);
    EXPECT_FLOAT_EQ(collider->m_posZ, -2);
    EXPECT_EQ(ended, 1);
    // The offset of 2 adds to the default distance of 10.
    EXPECT_THAT(CameraPosition(), IsNear(Behind(Vector3::Zero(), 12), 0.01f));
    player->Set2DMode(true);
    EXPECT_FALSE(collider->CheckObstacle(CameraPosition(), player->m_LookAtPos));
}

TEST_F(CameraScene, ABadCloseUpConfigurationIsReportedAndNeverStarts) {
    Bind();
    RunFrames(2);
    // The zoom's nearest distance is -2 as well, so stage one would have no room and the
    // configuration is rejected.
    player->SetTuning(&BraskEngine::CloseUpData::closeOneDistance, -2);
    zoom->SetDistance(-2);
    const LogCapture log;
    RunFrames(2);
    // The error is logged twice over the two frames, not just once.
    EXPECT_EQ(log.Count("第一阶段的距离必须比最近距离远"), 2);
    EXPECT_FALSE(player->m_is_CloseUp);
}

TEST_F(CameraScene, AnExitThatAnotherMoveReplacedStillLetsTheCloseUpStartAgain) {
    Bind();
    RunFrames(2);
    zoom->SetDistance(-2.3f);
    RunFrames(1);
    ASSERT_TRUE(player->m_is_CloseUp);
    player->Close_closeUP();
    // This move takes the place of the exit's own zoom, so the exit has to finish without that
    // zoom arriving. The distance is still within stage one, so the close-up then starts again.
    zoom->SetToTargetDist(-2.3f, nullptr);
    RunFrames(70);
    EXPECT_FALSE(player->m_isCloseup_closeing);
    EXPECT_TRUE(player->m_is_CloseUp);
}

TEST_F(CameraScene, AStageEndedBeforeItArrivedDoesNotActOnALaterLookAt) {
    Bind();
    RunFrames(2);
    zoom->SetDistance(-2.3f);
    RunFrames(1);
    ASSERT_TRUE(player->isLookingAnim);
    lua.Run("BraskEngine.PlayerCameraController.Instance:Close_closeUP()");
    ASSERT_TRUE(RunUntil([&] { return !player->m_isCloseup_closeing; }));
    // Earlier calls are dropped, so the last check sees only what the new look-at causes.
    lua.TakeCalls();
    // This look-at animates through the same isLookingAnim flag as the stage that was cut short.
    // Its arrival must not run that stage's arrival, which would show in the zoom limit, the state
    // or the share window.
    lua.Run("BraskEngine.PlayerCameraController.Instance:SetLookAt(Engine.Vector3.New(0, 1, 3), 1, -3, 0)");
    ASSERT_TRUE(RunUntil([&] { return !player->isLookingAnim; }));
    EXPECT_FLOAT_EQ(zoom->m_MaxDistance, -2);
    EXPECT_EQ(player->curCloseUpState, BraskEngine::OnCloseUpState::NONE);
    EXPECT_THAT(lua.TakeCalls(), testing::Not(testing::Contains("CameraManager.openUIShare(2)")));
}

TEST_F(CameraScene, AStageWhoseArrivalMeetsAnObstacleLeavesTheZoomsNearestLimitAlone) {
    Bind();
    RunFrames(2);
    // -2.3 enters stage one and -0.8 stage two.
    for (const float distance : {-2.3f, -0.8f}) {
        SCOPED_TRACE(distance);
        zoom->SetDistance(distance);
        RunFrames(1);
        ASSERT_TRUE(player->m_is_CloseUp);
        // Walls all round the look-at point come up while the camera is still on its way.
        std::vector<Handle<BoxCollider>> walls;
        // Each wall is thin along the axis that faces the point, so one blocks the camera from
        // whichever side it comes.
        for (const Vector3 side : {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, -1)}) {
            const Vector3 size = side.x != 0 ? Vector3(0.2f, 20, 20) : Vector3(20, 20, 0.2f);
            walls.push_back(AddBox(side * 1.2f, size, kFloor));
        }
        ASSERT_TRUE(RunUntil([&] { return !player->isLookingAnim; }));
        EXPECT_FALSE(player->m_is_CloseUp);
        EXPECT_FLOAT_EQ(zoom->m_MaxDistance, -2);
        // The walls must be gone before the second row, or its close-up would be refused at the
        // start.
        for (const Handle<BoxCollider>& wall : walls) {
            DestroyImmediate(wall->GetGameObject());
        }
        ASSERT_TRUE(RunUntil([&] { return !player->m_isCloseup_closeing; }));
        EXPECT_FLOAT_EQ(zoom->GetDistance(), -7);
    }
}

TEST_F(CameraScene, TheFieldOfViewComesBackAfterAStageTwoThatStageOneDidNotSave) {
    Bind();
    RunFrames(2);
    struct Case {
        const char* name;
        float oneFov, entry;
    };
    // A closeOneFov of 0 leaves the field of view alone. In both rows it is therefore stage two
    // that first changes it from 60 to 40, and leaving must still restore 60.
    for (const Case& row :
         {Case{"straight into stage two", 40, -0.8f}, Case{"after a stage one that kept it", 0, -2.3f}}) {
        SCOPED_TRACE(row.name);
        player->SetTuning(&BraskEngine::CloseUpData::closeOneFov, row.oneFov);
        zoom->SetDistance(row.entry);
        RunFrames(60);
        zoom->SetDistance(-0.8f);
        ASSERT_TRUE(RunUntil([&] { return player->curCloseUpState == BraskEngine::OnCloseUpState::VERY_NEAR; }));
        RunFrames(30);
        EXPECT_NEAR(camera->FieldOfView(), 40, 0.01f);
        player->Close_closeUP();
        ASSERT_TRUE(RunUntil([&] { return !player->m_isCloseup_closeing; }));
        EXPECT_FLOAT_EQ(camera->FieldOfView(), 60);
    }
}

TEST_F(CameraScene, RidingOverridesOnlyTheValuesItSetsAndGivesThemBack) {
    const Handle<BraskEngine::RideCloseUp> ride = player->GetGameObject()->AddComponent<BraskEngine::RideCloseUp>();
    // Only this value is set on the ride; the offsets checked below keep the camera's own 1.42 and
    // 1.6.
    ride->closeOneDistance = -3;
    Bind();
    RunFrames(2);
    player->SetRideCloseUp();
    EXPECT_FLOAT_EQ(player->Tuning(&BraskEngine::CloseUpData::closeOneDistance), -3);
    EXPECT_FLOAT_EQ(player->Tuning(&BraskEngine::CloseUpData::closeUp_OneOffset), 1.42f);
    EXPECT_FLOAT_EQ(player->Tuning(&BraskEngine::CloseUpData::closeUp_TwoOffset), 1.6f);
    EXPECT_TRUE(PlayerCamearParameter::Instance->isOld);
    player->ResetRideCloseUp();
    EXPECT_FLOAT_EQ(player->Tuning(&BraskEngine::CloseUpData::closeOneDistance), -2.4f);
    EXPECT_FALSE(PlayerCamearParameter::Instance->isOld);
}

TEST_F(CameraScene, AGoneHeroLeavesTheCameraWhereItLookedAndASecondCameraIsRefused) {
    // Without the Lua registry the position has to come from the hero object itself, and after its
    // destruction from the last place known.
    lua.Run("UnitManager = nil");
    hero->GetTransform()->SetPosition({2, 0, 0});
    Bind();
    RunFrames(2);
    DestroyImmediate(hero);
    RunFrames(60);
    EXPECT_THAT(CameraPosition(), IsNear(Behind({2, 0, 0}, 10), 0.01f));

    const GameLog log;
    const LogCapture capture;
    const Handle<GameObject> second = GameObject::Create("Second");
    second->AddComponent<PlayerCameraController>();
    EXPECT_TRUE(log.Contains("PlayerCameraCtrl has instance"));
    // Destroying the refused camera must not clear the shared instance or the game camera, which
    // still belong to the first.
    DestroyImmediate(second);
    EXPECT_EQ(PlayerCameraController::Instance, player);
    EXPECT_EQ(BraskClient::GameState::GetGameCamera(), camera);
}
}  // namespace
}  // namespace test

namespace test {
namespace {

TEST_F(CameraScene, TheRoofAndNoPullTestsFindWhatLiesAboveAndBehind) {
    Bind();
    RunFrames(2);
    // The roof's underside is at 3.7: 0.7 above the first point, which counts, and 2.7 above the
    // second, which does not. A collider named PlayerViewCollider is passed over.
    const Handle<BoxCollider> roof = AddBox({0, 4.2f, -5}, {4, 1, 4}, kFloor);
    EXPECT_TRUE(player->isTop({0, 3, -5}));
    EXPECT_FALSE(player->isTop({0, 1, -5}));
    roof->GetGameObject()->SetName("PlayerViewCollider");
    EXPECT_FALSE(player->isTop({0, 3, -5}));

    // Behind a "NoPull" obstacle 1.9 from the camera, a wall 3 from the camera: the place is half a unit before it.
    const Handle<BoxCollider> screen = AddBox({0, 1.6f, -4}, {4, 4, 0.2f}, 10);
    screen->GetGameObject()->SetTag("NoPull");
    AddBox({0, 1.6f, -5}, {4, 4, 0.2f}, kTerrain);
    RunFrames(1);
    RaycastHit stand;
    stand.collider = screen;
    Vector3 pulled;
    EXPECT_TRUE(player->isJustPull({0, 1.6f, -2}, {0, 0, -1}, stand, pulled));
    // The wall's near face is at -4.9, and half a unit before it is -4.4.
    EXPECT_THAT(pulled, IsNear(Vector3(0, 1.6f, -4.4f)));
    screen->GetGameObject()->SetTag("Untagged");
    EXPECT_FALSE(player->isJustPull({0, 1.6f, -2}, {0, 0, -1}, stand, pulled));
    // A refusal also resets the output to zero, so it holds no usable place.
    EXPECT_THAT(pulled, IsNear(Vector3::Zero()));
}

TEST_F(CameraScene, TheCameraRequestsDepthOfFieldOnlyWhileACloseUpHasArrived) {
    const Handle<BraskEngine::MWDepthForCamera> request =
        camera->GetGameObject()->AddComponent<BraskEngine::MWDepthForCamera>();
    const Handle<BraskEngine::RideCloseUp> ride = player->GetGameObject()->AddComponent<BraskEngine::RideCloseUp>();
    ride->m_focusRange = 4;
    Bind();
    RunFrames(2);
    EXPECT_FALSE(request->IsEnabled());
    zoom->SetDistance(-2.3f);
    RunFrames(1);
    ASSERT_TRUE(player->m_is_CloseUp);
    // Being in a close-up is not enough; the request is enabled once the entering phase is over.
    ASSERT_TRUE(RunUntil([&] { return !player->m_is_CloseEntering; }));
    EXPECT_TRUE(request->IsEnabled());

    player->SetRideCloseUp();
    // Riding puts its focus range of 4 on the request and keeps the replaced 9 in cachefocusRange,
    // from where the reset restores it.
    EXPECT_FLOAT_EQ(request->m_focusRange, 4);
    EXPECT_FLOAT_EQ(ride->cachefocusRange, 9);
    player->ResetRideCloseUp();
    EXPECT_FLOAT_EQ(request->m_focusRange, 9);

    player->Close_closeUP();
    // The request ends with the call itself, without waiting for the camera to move back.
    EXPECT_FALSE(request->IsEnabled());
}
}  // namespace
}  // namespace test
