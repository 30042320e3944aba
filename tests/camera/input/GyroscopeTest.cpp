/*
 * Feeds made-up turning rates to the gyroscope manager one frame at a time and checks the limited
 * rate it hands back, its repair of a zero divisor, and the orbit that a control makes of it. The
 * manager's state is static and adds up from frame to frame, so the order of the samples within a
 * test matters.
 */
#include <gtest/gtest.h>

#include "camera/input/GyroscopeControl.h"
#include "camera/input/GyroscopeManager.h"
#include "engine/device/Input.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/device/support/TestApplication.h"
#include "tests/engine/math/support/Near.h"
#include "tests/engine/scene/support/FreshScene.h"

using namespace engine;
using BraskEngine::GyroscopeManager;

namespace {

class GyroscopeTest : public test::FreshSceneTest {
protected:
    /// The phone turning at this rate through one frame; the limited rate handed out.
    static Vector3 Sense(const Vector3& rate) {
        Input::Post(GyroscopeEvent{rate});
        FrameLoop::RunFrame(0.02);
        return GyroscopeManager::GetRotationRateUnbiased();
    }

    test::TestApplication application;
};

TEST_F(GyroscopeTest, TheTurnStopsAtItsLimitAndComesBackAtOnce) {
    // The manager gives zero until Start is called, whatever the device reports.
    EXPECT_EQ(Sense({10, 10, 10}).x, 0);  // nothing before the start
    GyroscopeManager::Start(0);
    int pitchSamples = 0;
    int yawSamples = 0;
    for (int frame = 0; frame < 40; ++frame) {
        const Vector3 rate = Sense({10, -10, 3});
        pitchSamples += rate.x != 0;
        yawSamples += rate.y != 0;
        EXPECT_EQ(rate.z, 3);
    }
    EXPECT_EQ(pitchSamples, 25);  // 20 degrees at 0.08 a unit is 250 units
    EXPECT_EQ(yawSamples, 22);    // 45 degrees at 0.2 is 225, and a 23rd sample would cross it whole
    // Turning back is let through in the same frame, which leaves pitch at 240 units.
    EXPECT_EQ(Sense({-10, 10, 0}), Vector3(-10, 10, 0));
    // A refused sample is not added up: 240 + 20 is dropped whole, so the next 10 still fits and
    // lands exactly on 250.
    EXPECT_EQ(Sense({20, 0, 0}).x, 0);  // 260 units
    EXPECT_EQ(Sense({10, 0, 0}).x, 10);
}

TEST_F(GyroscopeTest, AZeroRateIsRepairedWithAnError) {
    GyroscopeManager::Start(0);
    GyroscopeManager::RateY = 0;
    const test::GameLog log;
    Sense({0, 1, 0});
    // The first frame has put the rate back to 0.2, so this one logs nothing more.
    Sense({0, 1, 0});
    EXPECT_EQ(log.Count("Error 0 is used as a divisor !!!"), 1);
    EXPECT_FLOAT_EQ(GyroscopeManager::RateY, 0.2f);
}

TEST_F(GyroscopeTest, TheControlOrbitsItsObjectAroundTheTarget) {
    const Handle<GameObject> target = GameObject::Create("Target");
    const Handle<GameObject> camera = GameObject::Create("Camera");
    camera->GetTransform()->SetPosition({0, 0, -5});
    const Handle<GyroscopeControl> control = camera->AddComponent<GyroscopeControl>();
    control->PlayStart(target->GetTransform());
    Sense({0, 10, 0});
    const float radians = 2 * Mathf::kDeg2Rad;  // 10 units at 0.2 degrees
    // The radius of 5 is kept: 2 degrees put the camera near (-0.174, 0, -4.997).
    EXPECT_THAT(camera->GetTransform()->Position(),
                IsNear(Vector3(-5 * std::sin(radians), 0, -5 * std::cos(radians)), 1e-3f));
    control->SetEnabled(false);
    EXPECT_FALSE(Input::Gyro().IsEnabled());
}

}  // namespace
