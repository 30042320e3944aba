/*
 * Tests the component that logs which UI element made which canvas rebuild its mesh, and how long
 * that took. The rebuild is logged in its own frame and its timing one frame later, so the tests
 * count messages frame by frame.
 */
#include "devtools/ui/LogUIRebuild.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/canvas/support/CanvasFixture.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

class LogUIRebuildTest : public test::CanvasFixture {
protected:
    LogUIRebuildTest() {
        Attach<BraskClient::LogUIRebuild>(*canvas);
        // Two frames let the canvas's first rebuild and its timing message pass.
        RunFrame();
        RunFrame();
    }
};

TEST_F(LogUIRebuildTest, NamesTheElementAndCanvasOfEachRebuildAndTimesItsFrame) {
    Image& image = AddImage({0, 0, 10, 10}, Color::Red());
    image.GetGameObject()->SetName("Badge");
    const Handle<GameObject> loose = GameObject::Create("Loose");
    // This image has no canvas above it, so changing its colour must log nothing.
    Image& orphan = *loose->AddComponent<Image>();
    RunFrame();
    RunFrame();

    const test::LogCapture log;
    RunFrame();
    EXPECT_EQ(log.Text(), "");

    image.SetColor(Color::Green());
    orphan.SetColor(Color::Green());
    RunFrame();
    EXPECT_EQ(log.Count("Badge引起" + canvas->GetGameObject()->Name() + "网格重建"), 1) << log.Text();
    EXPECT_EQ(log.Count("Loose"), 0);
    EXPECT_EQ(log.Count("帧"), 1);
    EXPECT_EQ(log.Count("Rebuild"), 0);

    RunFrame();
    // Either wording is accepted, but only one timing line may appear.
    EXPECT_EQ(log.Count("Rebuild ime ") + log.Count("Rebuild time "), 1) << log.Text();
    RunFrame();
    EXPECT_EQ(log.Count("Rebuild"), 1);
}

}  // namespace
