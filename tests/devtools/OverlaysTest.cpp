/*
 * Checks the debug overlays by attaching them to a canvas, running frames of a fixed length and
 * then comparing their text or counting pixels of one colour in a rectangle. The fixed frame time
 * makes rates and waiting times exact. Pixel rows count from the bottom while the overlays are
 * laid out from the top, so the rectangles are often written as the height minus a distance. The
 * ping colours, the camera angles and the blend shape log are checked without a canvas.
 */
#include "devtools/overlays/FPSDisplay.h"
#include "devtools/overlays/GM.h"
#include "devtools/overlays/TestDebugger.h"
#include "devtools/overlays/TestFPS.h"
#include "devtools/overlays/TestPing.h"
#include "devtools/overlays/TrellTest.h"
#include "devtools/overlays/cameraTest.h"

#include "camera/views/SmallCameras.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "net/NetworkManager.h"
#include "tests/engine/canvas/support/Gestures.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/support/LogCapture.h"

#include "engine/device/Screen.h"
#include "engine/scene/FrameLoop.h"
#include "tests/engine/canvas/support/CanvasFixture.h"
#include "tests/engine/graphics/support/Stage.h"

using namespace engine;

namespace {

class OverlaysTest : public test::CanvasFixture {};

TEST_F(OverlaysTest, TheFrameLineShowsTheSmoothedTimeRateAndLevelInRedAtTheTop) {
    Screen::SetDisplaySize(400, 200);
    BraskClient::FPSDisplay& display = Attach<BraskClient::FPSDisplay>(*canvas);
    // A smoothed value needs many equal frames to settle. One frame is 1/64 s = 15.625 ms, which
    // prints as 15.6 ms and 64 fps.
    for (int frame = 0; frame < 300; ++frame) {
        FrameLoop::RunFrame(1.0 / 64);
    }
    // Without a quality manager the level is the first, "Custom".
    EXPECT_EQ(display.Line(), "15.6 ms (64 fps) Custom ");
    test::Stage::Screenshot("fps-display");
    int red = 0;
    for (int x = 0; x < 400; ++x) {
        // Rows 190 to 199 are the top ten of a display 200 pixels high, which is where the line of
        // text must be.
        for (int y = 190; y < 200; ++y) {
            red += test::Stage::Pixel(x, y).r > 0.5f && test::Stage::Pixel(x, y).g < 0.3f ? 1 : 0;
        }
    }
    EXPECT_GT(red, 20);
    EXPECT_THAT(test::Stage::Pixel(200, 100), test::LooksLike(Color::Black()));
}

}  // namespace

namespace {

using namespace BraskClient;

/// Pixels of the frame whose colour is near `color`, in a rectangle from the bottom left.
int CountNear(const Color& color, int left, int bottom, int right, int top) {
    int count = 0;
    for (int x = left; x < right; ++x) {
        for (int y = bottom; y < top; ++y) {
            const Color pixel = test::Stage::Pixel(x, y);
            // The comparison adds 1 or 0. The three channel differences share one limit of 0.3, so
            // glyph edges that are blended far into the background don't count; alpha is not
            // compared.
            count += std::abs(pixel.r - color.r) + std::abs(pixel.g - color.g) + std::abs(pixel.b - color.b) < 0.3f;
        }
    }
    return count;
}

TEST_F(OverlaysTest, ThePanelShowsTheRateOnlyOnceHalfASecondHasPassedInGreenAtTheRight) {
    Screen::SetDisplaySize(1000, 500);
    TestFPS& panel = Attach<TestFPS>(*canvas);
    // 31 frames of 1/64 s make 0.484 s, just short of the half second, so the rate is still blank.
    // The next frame makes exactly 0.5 s, since 1/64 has no rounding error in binary.
    for (int frame = 0; frame < 31; ++frame) {
        FrameLoop::RunFrame(1.0 / 64);
    }
    EXPECT_EQ(panel.Lines()[0].text, "帧率:");
    FrameLoop::RunFrame(1.0 / 64);
    const std::vector<TestFPS::Line> lines = panel.Lines();
    EXPECT_EQ(lines[0].text, "帧率:64.00");
    EXPECT_EQ(lines[2].text, "每秒接收: 0.00KB    每秒发送: 0.00");
    EXPECT_EQ(lines[4].text, "分辨率: 1000 x 500");
    EXPECT_EQ(lines[5].text, "当前ab总数: 0");
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(lines.back().y, 460);
    // After a second the memory line has the heap; the address checker's allocator keeps no such count.
    for (int frame = 0; frame < 40; ++frame) {
        FrameLoop::RunFrame(1.0 / 64);
    }
#if !defined(__SANITIZE_ADDRESS__) && !__has_feature(address_sanitizer)
    EXPECT_GT(panel.m_useMemory, 0);
#endif
    test::Stage::Screenshot("test-fps");
    const Color green(0, 1, 0);
    EXPECT_GT(CountNear(green, 250, 500 - 60, 400, 500 - 40), 20);  // the first line, right of x = 250
    // Over the whole height, nothing green may appear left of x = 250, so the panel stays in its
    // own part of the screen.
    EXPECT_EQ(CountNear(green, 0, 0, 250, 500), 0);
}

TEST(TestPingColour, GreenBelow100YellowBelow200ElseRed) {
    const test::FreshScene fresh;
    // The rows stand on both sides of each limit: 99 and 100, then 199 and 200. A limit value
    // belongs to the worse colour.
    const struct {
        int ping;
        Color color;
    } rows[] = {{0, Color::Green()},    {99, Color::Green()}, {100, Color::Yellow()},
                {199, Color::Yellow()}, {200, Color::Red()},  {5000, Color::Red()}};
    for (const auto& row : rows) {
        EXPECT_EQ(TestPing::ColorOf(row.ping), row.color) << row.ping;
    }
}

TEST_F(OverlaysTest, ThePingIsDrawnInTheRightHalfInItsColour) {
    Screen::SetDisplaySize(400, 200);
    Attach<TestPing>(*canvas);
    // 150 lies between the limits 100 and 200, so the text must be yellow.
    Net::NetworkManager::Ping = 150;
    FrameLoop::RunFrame(1.0 / 60);
    EXPECT_GT(CountNear(Color::Yellow(), 200, 200 - 50, 400, 200 - 10), 20);
    EXPECT_EQ(CountNear(Color::Yellow(), 0, 0, 200, 200), 0);
    // The ping is static and would carry over into later tests. The expectations above don't stop
    // the test when they fail, so this line is still reached.
    Net::NetworkManager::Ping = 0;
}

TEST_F(OverlaysTest, TheTargetPanelDrawsNothingUntilAskedAndThenTheNameAndHealthInRed) {
    // Chosen so that the area's corner falls on whole pixels: two thirds of 1500 is 1000, and half
    // of 400 is 200.
    Screen::SetDisplaySize(1500, 400);
    GM& gm = Attach<GM>(*canvas);
    gm.TargetName = "Wolf";
    gm.TargetHp = 1200;
    FrameLoop::RunFrame(1.0 / 60);
    // The name and health are already set here, which shows that ShowTargetInfo decides and not
    // the presence of data.
    EXPECT_EQ(CountNear(Color::Red(), 0, 0, 1500, 400), 0);
    gm.ShowTargetInfo(true);
    FrameLoop::RunFrame(1.0 / 60);
    test::Stage::Screenshot("gm-target");
    // The area starts two thirds across and half way down.
    EXPECT_GT(CountNear(Color::Red(), 1000, 0, 1250, 200), 50);
    EXPECT_EQ(CountNear(Color::Red(), 0, 0, 1000, 400), 0);
    EXPECT_EQ(CountNear(Color::Red(), 0, 200, 1500, 400), 0);
}

TEST_F(OverlaysTest, TheSwitchPanelOpensByKeyOrCornerTapsAndItsButtonsWork) {
    Screen::SetDisplaySize(1000, 400);
    TrellTest& panel = Attach<TrellTest>(*canvas);
    TrellTest::EnabledCheat = false;
    const Vector2 topLeft(10, 390);
    const Vector2 topRight(990, 390);
    const Vector2 middle(500, 200);
    // A tap at the top right opens the panel after at least five taps at the top left. Four are
    // too few, seven are fine, and a tap elsewhere in between throws the count away.
    const struct {
        int cornerTaps;
        bool tapBetween;
        bool opens;
    } rows[] = {{5, false, true}, {4, false, false}, {7, false, true}, {5, true, false}};
    for (const auto& row : rows) {
        TrellTest::EnabledCheat = false;
        for (int tap = 0; tap < row.cornerTaps; ++tap) {
            panel.CountTap(topLeft);
        }
        if (row.tapBetween) {
            panel.CountTap(middle);
        }
        panel.CountTap(topRight);
        EXPECT_EQ(TrellTest::EnabledCheat, row.opens) << row.cornerTaps;
        // The closing tap clears the count whether or not the panel opened, so the next row starts
        // from zero.
        EXPECT_EQ(panel.cheatCnt, 0);
    }

    // The second button flips the switch, the first closes the panel; taps in the flow count too.
    TrellTest::EnabledCheat = true;
    FrameLoop::RunFrame(1.0 / 60);
    test::Tap({175, 350});
    EXPECT_TRUE(TrellTest::EnableDontCare);
    test::Tap({500, 350});
    EXPECT_FALSE(TrellTest::EnabledCheat);
    test::PressKey(KeyCode::F11);
    EXPECT_TRUE(TrellTest::EnabledCheat);
    // This switch is static as well, so it goes back to off for later tests.
    TrellTest::EnableDontCare = false;
}

TEST(CameraProbe, AnglesFromTheNeckToTheCameraReachTheLookFollower) {
    const test::FreshScene fresh;
    const Handle<GameObject> avatar = GameObject::Create("Avatar");
    const Handle<ActionCameraFollow> follow = avatar->AddComponent<ActionCameraFollow>();
    const Handle<cameraTest> probe = avatar->AddComponent<cameraTest>();
    const Handle<GameObject> eye = GameObject::Create("Eye");
    // The neck is at the origin, so to the side atan(10 / 10) = 45°. The flat distance is √200 =
    // 14.14, and atan(10 / 14.14) = 35.26° upwards.
    eye->GetTransform()->SetPosition({10, 10, 10});
    probe->m_camera = eye->AddComponent<Camera>();
    probe->m_AvatarNeck = avatar->GetTransform();
    FrameLoop::RunFrame(1.0 / 60);
    // Worked by hand: the camera lies 45° to the right of forward, and 35.26° above the flat direction to it.
    EXPECT_NEAR(probe->angleX, 45, 0.01);
    EXPECT_NEAR(probe->angleY, 35.26, 0.01);
    // The test never assigns m_lookFollow; the probe finds the follower itself and passes the
    // angles on.
    EXPECT_TRUE(probe->m_lookFollow);
    EXPECT_NE(follow->m_cameraAngleX, 0);
    DestroyImmediate(avatar);
    DestroyImmediate(eye);
}

TEST(BlendShapeDump, TheCountWhenMadeAndTheShapesInAGrabbedFrame) {
    const test::FreshScene fresh;
    const Handle<Mesh> mesh = CreateObject<Mesh>();
    mesh->SetVertices(std::vector<Vector3>(2));
    // A frame has a weight and one offset per vertex, here two. Smile moves the vertices in x and
    // Blink in y, and the dump below treats them differently.
    mesh->AddBlendShapeFrame("Smile", {100, {{0.5f, 0, 0}, {-2, 0, 0}}});
    mesh->AddBlendShapeFrame("Blink", {100, {{0, 1, 0}, {0, 1, 0}}});
    const Handle<GameObject> face = GameObject::Create("Face");
    // Inactive while it is put together, so the dump starts with `smr` already set and with the
    // log capture in place.
    face->SetActive(false);
    face->AddComponent<SkinnedMeshRenderer>()->SetSharedMesh(mesh);
    face->GetComponent<SkinnedMeshRenderer>()->SetBlendShapeWeight(1, 30);
    const Handle<TestDebugger> dump = face->AddComponent<TestDebugger>();
    dump->smr = face->GetComponent<SkinnedMeshRenderer>();
    const test::LogCapture log;
    face->SetActive(true);
    FrameLoop::RunFrame(1.0 / 60);
    EXPECT_EQ(log.Text(), "2\n");
    dump->grab = true;
    FrameLoop::RunFrame(1.0 / 60);
    // The request is good for one dump; the component clears it, so later frames log nothing more.
    EXPECT_FALSE(dump->grab);
    // The first 2 is the shape count from the start. Then come index, name and frame count, the
    // current weight (0 or 30) and the frame's weight. Smile goes on with a 2 and the x offset by
    // vertex; Blink has no x offsets and gets no such lines.
    EXPECT_EQ(log.Text(), "2\n0 Smile 1\n0\n100\n2\n0 0.5\n1 -2\n1 Blink 1\n30\n100\n");
    DestroyImmediate(face);
}

}  // namespace
