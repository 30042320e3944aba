#include "devtools/overlays/FPSDisplay.h"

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
    for (int frame = 0; frame < 300; ++frame) {
        FrameLoop::RunFrame(1.0 / 64);
    }
    // Without a quality manager the level is the first, "Custom".
    EXPECT_EQ(display.Line(), "15.6 ms (64 fps) Custom ");
    test::Stage::Screenshot("fps-display");
    int red = 0;
    for (int x = 0; x < 400; ++x) {
        for (int y = 190; y < 200; ++y) {
            red += test::Stage::Pixel(x, y).r > 0.5f && test::Stage::Pixel(x, y).g < 0.3f ? 1 : 0;
        }
    }
    EXPECT_GT(red, 20);
    EXPECT_THAT(test::Stage::Pixel(200, 100), test::LooksLike(Color::Black()));
}

}  // namespace
