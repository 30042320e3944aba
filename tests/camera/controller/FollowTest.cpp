/*
 * Changes one setting of the player camera or its zoom at a time and checks where the camera
 * settles, or which value it hands on to the fog, the shadows or the lens. Most tests bind the
 * scene and run a frame or two first, so that the change starts from a placed camera. Position
 * checks run further frames before comparing, because the camera eases to its place. Fog and
 * shadow distances live in global render state and are read back after a frame.
 */
#include <gmock/gmock.h>

#include "engine/graphics/RenderSettings.h"
#include "render/pipeline/HVPipeline.h"
#include "tests/camera/controller/CameraScene.h"

namespace test {
namespace {

using namespace engine;

TEST_F(CameraScene, WithoutAZoomTheCameraStandsNineBehindAndLooksAtTheHero) {
    // Sets the hero directly instead of calling Bind, which leaves the camera without a zoom
    // distance to add.
    player->SetSelfGO(hero, model, true);
    RunFrames(2);
    EXPECT_THAT(CameraPosition(), IsNear(Behind(Vector3::Zero(), 9), 0.01f));
    EXPECT_TRUE(player->GetEaseClose());
}

TEST_F(CameraScene, AFrozenFollowPointBlendsBackAndAnObjectCanBeFollowedInstead) {
    lua.Run("InputLuaManager.onRotationYChange = function(yaw) Yaws = Yaws + 1 end; Yaws = 0");
    Bind();
    RunFrames(2);
    player->SetCameraFollow(false, 0);
    lua.Run("hero.transform.position = Engine.Vector3.New(4, 0, 0)");
    RunFrames(30);
    // The look-at point stays at the origin although the hero now stands at x 4.
    EXPECT_THAT(player->LookAtPos(), IsNear(Vector3::Zero()));
    player->SetCameraFollow(true, 6);
    // The flag turns true only when the blend back to the hero is over, so the wait is bounded by
    // frames and the camera then gets 60 more to settle.
    EXPECT_TRUE(RunUntil([&] { return player->m_followCamera; }, 120));
    RunFrames(60);
    EXPECT_THAT(CameraPosition(), IsNear(Behind({4, 0, 0}, 10), 0.01f));

    // Another object, and then a point from the scripts; the yaw is not reported meanwhile.
    const Handle<GameObject> other = GameObject::Create("Other");
    other->GetTransform()->SetPosition({0, 0, 20});
    player->SetFollow(true, other);
    // Read before the turn: the count must be the same afterwards, although the yaw does change by
    // 10 * 0.225 = 2.25 degrees.
    const int yaws = lua.Eval<int>("Yaws");
    player->ChangeRotateY(10);
    RunFrames(60);
    EXPECT_THAT(CameraPosition(), IsNear(Behind({0, 0, 20}, 10, 19, 2.25f), 0.02f));
    EXPECT_EQ(lua.Eval<int>("Yaws"), yaws);
    lua.Run("CameraManager.getFollowPos = function() return Engine.Vector3.New(-3, 0, 0) end");
    // Following with no object takes the point from the Lua function instead, and LookAtPos gives
    // it without a frame in between.
    player->SetFollow(true, nullptr);
    EXPECT_THAT(player->LookAtPos(), IsNear(Vector3(-3, 0, 0)));
}

TEST_F(CameraScene, TheZoomMovesTheFogAndSetsThePipelineShadowByTheCameraDistance) {
    RenderSettings& settings = RenderSettings::Active();
    settings.fog = true;
    settings.fogStartDistance = 10;
    settings.fogEndDistance = 50;
    zoom->m_isUpdateFog = true;
    Bind();
    RunFrames(2);
    // Going from the base of -7 to -10 puts the camera 3 further away, and both fog distances move
    // by the same 3: 10 to 13 and 50 to 53.
    zoom->SetDistance(-10);
    RunFrames(1);
    EXPECT_FLOAT_EQ(settings.fogStartDistance, 13);
    EXPECT_FLOAT_EQ(settings.fogEndDistance, 53);

    RunFrames(60);
    // From the camera to one above the hero's feet, times 1.6.
    const float distance = Vector3::Distance(CameraPosition(), Vector3(0, 1, 0));
    EXPECT_NEAR(Halvar::SRP::HVPipeline::shadowDistance, distance * 1.6f, 0.01f);
    // A fixed distance replaces the one derived from the camera from the next frame on.
    zoom->SetFixedNormalShadowDistance(5);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Halvar::SRP::HVPipeline::shadowDistance, 5);
}

TEST_F(CameraScene, TheSelectedRecordTunesTheCloseUpAndLooksTurnTheShortestWay) {
    BraskEngine::CloseUpData record;
    record.closeOneDistance = -3;
    player->m_closeUpDataList = {record};
    // Records are numbered from 1. With one in the list, 5 selects nothing and 1 selects the
    // first.
    player->SetCurCloseUpData(5);
    EXPECT_FALSE(player->HaveCloseUpData());
    player->SetCurCloseUpData(1);
    EXPECT_EQ(player->GetPlayerBody(), 1);
    EXPECT_FLOAT_EQ(player->Tuning(&BraskEngine::CloseUpData::closeOneDistance), -3);
    // The record's -3 is seen through Tuning only; this field of the controller still reads -2.4.
    EXPECT_FLOAT_EQ(player->_closeOneDistance, -2.4f);

    // Yaw is measured from +z, so -x is a quarter turn to the left, given as -90 and not as 270.
    player->LookToDirection({-1, 0, 0}, true, true);
    EXPECT_FLOAT_EQ(player->target_rx, 0);
    EXPECT_FLOAT_EQ(player->target_ry, -90);
    // With the last argument false only the pitch is taken: one down for one forward is 45
    // degrees, and the yaw stays at -90 instead of going to 0.
    player->LookToDirection({0, -1, 1}, true, false);
    EXPECT_NEAR(player->target_rx, 45, 1e-4f);
    EXPECT_FLOAT_EQ(player->target_ry, -90);
}

TEST_F(CameraScene, RidingRaisesTheLookAtPointOverHalfASecond) {
    Bind();
    RunFrames(2);
    player->ChangeRideHeight(2);
    // Fifteen frames are a quarter of a second, half of the rise, so the height must lie clearly
    // between its two ends.
    RunFrames(15);
    EXPECT_GT(player->rideHeight, 0.2f);
    EXPECT_LT(player->rideHeight, 1.8f);
    RunFrames(60);
    EXPECT_FLOAT_EQ(player->rideHeight, 2);
    EXPECT_THAT(CameraPosition(), IsNear(Behind({0, 2, 0}, 10), 0.01f));
}

TEST_F(CameraScene, ResettingTheParametersRestoresTheLensAndTheCameraObject) {
    Bind();
    RunFrames(1);
    camera->SetFieldOfView(30);
    camera->SetNearClipPlane(1);
    camera->GetTransform()->SetLocalPosition({0, 0, 2});
    // The values above differ from the defaults so that the reset shows, and they are checked
    // without a frame in between.
    player->ResetParam();
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 60);
    EXPECT_FLOAT_EQ(camera->NearClipPlane(), 0.3f);
    EXPECT_THAT(camera->GetTransform()->LocalPosition(), IsNear(Vector3::Zero()));
}

}  // namespace
}  // namespace test
