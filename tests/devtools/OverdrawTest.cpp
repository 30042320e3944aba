/*
 * Draws three overlapping quads with the overdraw view on and reads pixels back: a layer drawn
 * over a pixel must brighten it by one step, whether it ends up visible or not. The fixture builds
 * that scene and switches the mode off afterwards, because the renderer setup is one shared
 * instance that the tests reach through Instance(). The first two tests follow the mode from
 * switching on, through rendered frames, to the return of the cameras' earlier setups. The third
 * covers the camera component and the visualiser that shows its texture in the window.
 */
#include "devtools/overdraw/OverdrawCamera.h"
#include "devtools/overdraw/OverdrawRendererSetup.h"

#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "render/pipeline/setups/ReflectionRendererSetup.h"
#include "tests/devtools/support/OverdrawPicture.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PipelineStage.h"
#include "tests/support/LogCapture.h"

#include <vector>

namespace {

using namespace engine;
using Halvar::SRP::HVPipeline;
using Halvar::SRP::OverdrawCamera;
using Halvar::SRP::OverdrawRendererSetup;
using Halvar::SRP::OverdrawVisulizeCamera;
using test::LooksLike;

// What one drawn layer adds to a colour channel, so a pixel under two layers reads 2 * kCell.
constexpr float kCell = test::kOverdrawStep;

class OverdrawTest : public test::FreshSceneTest {
protected:
    void SetUp() override {
        // As the client's shader set would have them.
        for (const char* shader : {"Opaque", "Transparent", "Visualizer"}) {
            m_stage.Content().Load<Shader>(std::string("Shaders/scene/Overdraw") + shader + ".shader");
        }
        // Opaque quads over x 0..40 (front) and 24..64 (behind it); a blended one over x 32..64 in front of both.
        m_stage.GetCamera().SetBackgroundColor(Color::Blue());
        // The last argument is the depth, and smaller is nearer: -20 lies in front of -10, which
        // lies in front of 10. The overlaps give one to three layers, depending on x.
        m_stage.AddQuad({0, 0, 40, 64}, m_stage.Solid(Color::Red()), -10);
        m_stage.AddQuad({24, 0, 40, 64}, m_stage.Solid(Color::Green()), 10);
        m_stage.AddQuad({32, 0, 32, 64}, m_stage.Solid({0, 0, 1, 0.5f}), -20);
    }
    // GoogleTest runs this after a failed assertion too, so a test that stops half way does not
    // leave the mode on for the next one.
    void TearDown() override { Overdraw().enableOverdrawRenderMode(false); }

    static OverdrawRendererSetup& Overdraw() { return OverdrawRendererSetup::Instance(); }

    test::PipelineStage m_stage;
};

TEST_F(OverdrawTest, CountsEachSurfaceDrawnOverAPixelAndGivesTheCamerasTheirSetupsBack) {
    Camera& main = m_stage.GetCamera();
    const Handle<Camera> spare = GameObject::Create("Spare")->AddComponent<Camera>();
    // Kept off while the reference picture is taken, so that the picture holds the stage camera's
    // output alone.
    spare->SetEnabled(false);
    Halvar::SRP::ReflectionRendererSetup own;
    // The pipeline is given the address of a local, so the registration has to be removed before
    // this test returns.
    HVPipeline::AddRenderSetup(spare, &own);
    m_stage.RunFrame();
    const std::vector<Color> before = test::StagePicture();

    // On and off again before a frame: nothing was taken over.
    Overdraw().enableOverdrawRenderMode(true);
    Overdraw().enableOverdrawRenderMode(false);
    EXPECT_EQ(HVPipeline::GetRenderSetup(&main), nullptr);
    EXPECT_EQ(HVPipeline::GetRenderSetup(spare), &own);

    // Other code may listen to the same event, so the test compares with the count before and not
    // with a fixed number.
    const int listeners = HVPipeline::HVBeginFrameRendering.Count();
    Overdraw().enableOverdrawRenderMode(true);
    // Asking twice must subscribe once; a second listener would stay behind when the mode is
    // switched off once.
    Overdraw().enableOverdrawRenderMode(true);
    EXPECT_EQ(HVPipeline::HVBeginFrameRendering.Count(), listeners + 1);
    spare->SetEnabled(true);
    spare->SetDepth(-5);
    spare->SetCullingMask(0);  // Draws nothing, but comes first and clears.
    m_stage.RunFrame();
    m_stage.Screenshot("devtools-overdraw");
    EXPECT_EQ(HVPipeline::GetRenderSetup(&main), &Overdraw());
    EXPECT_EQ(HVPipeline::GetRenderSetup(spare), &Overdraw());
    // Each layer adds a step, hidden or not.
    const struct {
        // Worked from the quads' ranges: 8 lies in the red one alone, 28 in red and green, 36 in
        // all three, and 50 in green and the blended one, as red ends at 40.
        int x;
        int layers;
    } kColumns[] = {{8, 1}, {28, 2}, {36, 3}, {50, 2}};
    for (const auto& row : kColumns) {
        SCOPED_TRACE(row.x);
        EXPECT_THAT(m_stage.Pixel(row.x, 32), LooksLike(test::OverdrawGrey(row.layers)));
    }
    EXPECT_FALSE(Overdraw().overdrawPass().isFirstExecute()) << "reset at the end of the frame";

    Overdraw().enableOverdrawRenderMode(false);
    EXPECT_EQ(HVPipeline::GetRenderSetup(&main), nullptr);
    EXPECT_EQ(HVPipeline::GetRenderSetup(spare), &own);
    EXPECT_EQ(HVPipeline::HVBeginFrameRendering.Count(), listeners);
    // Puts the scene back as it was for the reference picture, with the spare camera off, and lets
    // go of `own` before it goes out of scope.
    HVPipeline::RemoveRenderSetup(spare);
    spare->SetEnabled(false);
    m_stage.RunFrame();
    EXPECT_EQ(test::StagePicture(), before) << "the picture is the one before, pixel for pixel";
}

TEST_F(OverdrawTest, TheSecondCameraOfAFrameAddsToTheFirstAndASetupChangedMeanwhileStays) {
    Camera& main = m_stage.GetCamera();
    // A clone of the stage camera sees the same three quads, and depth 1 makes it render after the
    // first. The counts double: one layer at x = 8 becomes 2, and two at x = 50 become 4.
    const Handle<Camera> second = Instantiate(main.GetGameObject())->GetComponent<Camera>();
    second->SetDepth(1);
    Overdraw().enableOverdrawRenderMode(true);
    m_stage.RunFrame();
    EXPECT_THAT(m_stage.Pixel(8, 32), LooksLike(test::OverdrawGrey(2)));
    EXPECT_THAT(m_stage.Pixel(50, 32), LooksLike(test::OverdrawGrey(4)));
    // The next frame starts from a cleared target again.
    m_stage.RunFrame();
    // Without the clear at the start of the frame this pixel would have gone on to 4.
    EXPECT_THAT(m_stage.Pixel(8, 32), LooksLike(test::OverdrawGrey(2)));

    Halvar::SRP::ReflectionRendererSetup other;
    // Swaps the setup while the mode is on. Switching off must then leave `other` in place,
    // although the camera had no setup when the mode took it over.
    HVPipeline::RemoveRenderSetup(second);
    HVPipeline::AddRenderSetup(second, &other);
    Overdraw().enableOverdrawRenderMode(false);
    EXPECT_EQ(HVPipeline::GetRenderSetup(second), &other);
    EXPECT_EQ(HVPipeline::GetRenderSetup(&main), nullptr);
    HVPipeline::RemoveRenderSetup(second);
}

TEST_F(OverdrawTest, TheOverdrawCameraLooksAtTheOriginAndTheVisualiserShowsItsPictureInRed) {
    const test::LogCapture log;
    const Handle<GameObject> object = GameObject::Create("OverdrawCamera");
    object->GetTransform()->SetPosition({5, 0, 3});
    object->GetTransform()->SetEulerAngles({45, 0, 0});
    Camera& camera = *object->AddComponent<Camera>();
    const Handle<OverdrawCamera> overdraw = object->AddComponent<OverdrawCamera>();
    EXPECT_EQ(OverdrawCamera::Instance, overdraw);
    EXPECT_EQ(overdraw->RTCamera, &camera);
    // The height is fixed at 8.99 and the old position is dropped. Looking down at 45°, the camera
    // must stand back by 8.99 / tan 45° = 8.99 for its line of sight to meet the origin.
    EXPECT_THAT(object->GetTransform()->Position(), IsNear(Vector3(0, 8.99f, -8.99f), 1e-4f));

    const Handle<GameObject> level = GameObject::Create("Level");
    level->GetTransform()->SetEulerAngles({-10, 0, 0});
    level->AddComponent<Camera>();
    const Handle<OverdrawCamera> second = level->AddComponent<OverdrawCamera>();
    EXPECT_TRUE(log.Contains("OverdrawCamera Instance already exist!"));
    EXPECT_EQ(OverdrawCamera::Instance, overdraw);
    // A pitch of -10° points upwards, so from a height of 8.99 the line of sight never comes down
    // to the origin and no distance can be worked out; z stays 0.
    EXPECT_THAT(level->GetTransform()->Position(), IsNear(Vector3(0, 8.99f, 0), 1e-4f)) << "looks up: stays";
    m_stage.RunFrame();
    // The refused duplicate is gone once a frame has run, and its game object remains.
    EXPECT_FALSE(second);

    // The overdraw camera sees what the stage camera sees, into its texture; the window shows it through the
    // visualiser.
    const Handle<RenderTexture> target = CreateObject<RenderTexture>(64, 64, 24);
    // The pose from above does not face the quads, so the camera takes the stage camera's position
    // and loses its 45° pitch.
    object->GetTransform()->SetPositionAndRotation(m_stage.GetCamera().GetTransform()->Position(),
                                                   Quaternion::Identity());
    camera.CopyFrom(m_stage.GetCamera());
    camera.SetTargetTexture(target);
    const Handle<OverdrawVisulizeCamera> visualiser =
        GameObject::Create("Visualizer")->AddComponent<OverdrawVisulizeCamera>();
    ASSERT_TRUE(visualiser->m_visualizerMat);
    // The mask keeps the red channel, which is why the grey steps turn up below as (kCell, 0, 0)
    // for one layer and twice that for two.
    EXPECT_EQ(visualiser->m_visualizerMat->GetColor("_VisualizeMask"), Color(1, 0, 0, 1));
    Overdraw().enableOverdrawRenderMode(true);
    m_stage.RunFrame();
    m_stage.Screenshot("devtools-overdraw-visualized");
    EXPECT_THAT(m_stage.Pixel(8, 32), LooksLike(Color(kCell, 0, 0)));
    EXPECT_THAT(m_stage.Pixel(50, 32), LooksLike(Color(2 * kCell, 0, 0)));
    Destroy(visualiser->GetGameObject());
    // The camera lets go of the texture before it is destroyed, so no frame can draw into a dead
    // target.
    camera.SetTargetTexture(nullptr);
    DestroyImmediate(target.Get());
}

}  // namespace
