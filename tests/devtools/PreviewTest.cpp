/*
 * Tests a camera flown by touch and the address lists that are read from JSON. The first test
 * sends touches and compares the eye's angles after the moves, then its position after ten frames
 * with two fingers down. The second parses good, unusual and broken text and looks at the lists,
 * the null results and the logged errors.
 */
#include "devtools/preview/Controller.h"

#include "engine/device/Input.h"
#include "engine/device/InputEvent.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/canvas/support/Gestures.h"
#include "tests/engine/scene/support/FreshScene.h"

#include <gmock/gmock.h>

using namespace engine;
using BraskClient::Controller;
using BraskClient::ControllerData;
using testing::ElementsAre;

namespace {

TEST(TouchFlyCamera, OneFingerTurnsItAndTwoMoveItForward) {
    const test::FreshScene fresh;
    const Handle<GameObject> eye = GameObject::Create("Eye");
    const Handle<Camera> camera = eye->AddComponent<Camera>();
    camera->SetDepthTextureMode(DepthTextureMode::Depth);
    const Handle<Controller> controller = eye->AddComponent<Controller>();
    // Adding the controller turns the depth texture off, which is why the test switches it on
    // first.
    EXPECT_EQ(camera->GetDepthTextureMode(), DepthTextureMode::None);

    // Twelve pixels right turn it 12° about the world's up.
    test::TouchDown({100, 100});
    test::TouchMove({106, 100});
    test::TouchMove({112, 100});
    EXPECT_NEAR(eye->GetTransform()->EulerAngles().y, 12, 0.01);
    EXPECT_NEAR(eye->GetTransform()->EulerAngles().x, 0, 0.01);
    // Up the screen pitches it up, about its own left.
    test::TouchMove({112, 108});
    // Eight pixels up pitch it by -8°, at one degree per pixel; Euler angles are read back from 0
    // to 360, so that shows as 352.
    EXPECT_NEAR(eye->GetTransform()->EulerAngles().x, 360 - 8, 0.01);
    test::TouchUp({112, 108});
    FrameLoop::RunFrame(0.02);
    EXPECT_EQ(controller->m_lastPosition, Vector2::Zero());

    eye->GetTransform()->SetRotation({});
    controller->m_SpeedMultiplier = 5;
    Input::Post(TouchEvent{0, TouchPhase::Began, {10, 10}});
    Input::Post(TouchEvent{1, TouchPhase::Began, {50, 50}});
    for (int frame = 0; frame < 10; ++frame) {
        FrameLoop::RunFrame(0.02);
    }
    // 5 units a second over ten frames of 0.02 s make 1. The tolerance lets one frame's step of
    // 0.1 be missing.
    EXPECT_NEAR(eye->GetTransform()->Position().z, 5 * 0.02 * 10, 0.11);
    EXPECT_GT(eye->GetTransform()->Position().z, 0.85);
    DestroyImmediate(eye);
}

TEST(ControllerAddresses, ListsFromAnObjectNoneFromOtherJsonAndNullOnAFault) {
    const test::FreshScene fresh;
    const std::shared_ptr<ControllerData> data =
        ControllerData::Create(R"({"https": ["a.example", 7], "http": ["b.example"]})");
    ASSERT_TRUE(data);
    // A number in the list is not an error; it is turned into text.
    EXPECT_THAT(data->m_httpsArray, ElementsAre("a.example", "7"));
    EXPECT_THAT(data->m_httpArray, ElementsAre("b.example"));

    const std::shared_ptr<ControllerData> fromArray = ControllerData::Create("[1, 2]");
    ASSERT_TRUE(fromArray);
    EXPECT_TRUE(fromArray->m_httpsArray.empty() && fromArray->m_httpArray.empty());

    const test::GameLog log;
    EXPECT_FALSE(ControllerData::Create("{not json"));
    // An object must have both keys. With "https" alone the result is null and an error is logged,
    // as for the broken text, which makes two.
    EXPECT_FALSE(ControllerData::Create(R"({"https": []})"));
    EXPECT_EQ(log.Count("Error\t"), 2) << log.Text();
}

}  // namespace
