/*
 * Checks the camera's geometry by numbers and its drawing by pixels, then how the back buffer
 * reaches a screenshot and the window. The geometric tests share SidewaysCamera, while the drawing
 * tests use a Stage and count or read pixels after a frame. A FreshScene comes first in each test,
 * so it is destroyed last, after the stage and the handles.
 */
#include "engine/device/Screen.h"
#include "engine/device/Window.h"
#include "engine/graphics/BackBuffer.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/internal/GlState.h"
#include "engine/graphics/pipeline/CullResults.h"
#include "tests/engine/device/support/OffscreenVideo.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/script/support/LuaFixture.h"
#include "tests/support/Folders.h"

namespace {

using namespace engine;
using test::LooksLike;
using test::Stage;

/// At (1, 2, 3), looking along x with a right angle of view, on the right half of a screen of 400 by 100.
Camera& SidewaysCamera() {
    Screen::SetDisplaySize(400, 100);
    Camera& camera = *GameObject::Create()->AddComponent<Camera>();
    // The scale of 5 must have no effect: the tests expect distances in plain world units.
    camera.GetTransform()->SetLocalPose({1, 2, 3}, Quaternion::Euler(0, 90, 0), {5, 5, 5});
    camera.SetFieldOfView(90);
    camera.SetNearClipPlane(1);
    camera.SetRect({0.5f, 0, 0.5f, 1});
    return camera;
}

TEST(Camera, ConvertsBetweenWorldAndScreen) {
    const test::FreshScene fresh;
    Camera& camera = SidewaysCamera();
    // 10 ahead the view is 40 by 20; this point is 10 to the right and 5 up.
    const Vector3 world(11, 7, -7);
    // The camera's rectangle starts at pixel 200 and is 200 wide, so x is 200 + (0.5 + 10 / 40) *
    // 200 = 350, and y is (0.5 + 5 / 20) * 100 = 75. The third number is the distance ahead.
    EXPECT_THAT(camera.WorldToScreenPoint(world), IsNear(Vector3(350, 75, 10)));
    EXPECT_THAT(camera.ScreenToWorldPoint({350, 75, 10}), IsNear(world));
    const Ray ray = camera.ScreenPointToRay({350, 75, 0});
    // The ray starts on the near plane, 1 ahead, where the offsets shrink to a tenth: 1 to the
    // right and 0.5 up. From there 9, 9 and 4.5 remain, a length of 13.5.
    EXPECT_THAT(ray.origin, IsNear(Vector3(2, 2.5f, 2)));
    EXPECT_THAT(ray.GetPoint(13.5f), IsNear(world));
    EXPECT_LT(camera.WorldToViewportPoint({-5, 2, 3}).z, 0);

    camera.SetOrthographic(true);
    camera.SetOrthographicSize(10);
    // The view is now 40 by 20 at whatever distance, so the pixel is still 10 to the right and 5
    // up, and 4 ahead of x = 1 gives 5.
    EXPECT_THAT(camera.ScreenToWorldPoint({350, 75, 4}), IsNear(Vector3(5, 7, -7)));
    EXPECT_THAT(camera.ScreenPointToRay({350, 75, 0}).direction, IsNear(Vector3::Right()));
}

TEST(Camera, AMatrixThatWasSetHoldsUntilItIsReset) {
    const test::FreshScene fresh;
    Camera& camera = SidewaysCamera();
    camera.SetProjectionMatrix(Matrix4x4::Ortho(-1, 1, -1, 1, 0, 1));
    camera.SetFieldOfView(60);
    // The matrix set by hand gives 2 / (1 + 1) = 1. The field of view of 60 is remembered
    // meanwhile, and after the reset it yields 1 / tan(30°) = 1.732.
    EXPECT_FLOAT_EQ(camera.ProjectionMatrix()(1, 1), 1);
    camera.ResetProjectionMatrix();
    EXPECT_FLOAT_EQ(camera.ProjectionMatrix()(1, 1), std::sqrt(3.0f));
}

TEST(Camera, CullsWithAVeryFarPlaneAndNotWithoutAVolume) {
    const test::FreshScene fresh;
    Camera& camera = SidewaysCamera();
    camera.SetNearClipPlane(0.3f);
    camera.SetFarClipPlane(999999);
    // Far is over three million times near, where a float projection matrix can hardly tell the
    // far plane from infinity, yet the box halfway out must count as visible.
    EXPECT_TRUE(CullingParameters::Of(camera)->planes.Intersects(Bounds({500000, 0, 0}, Vector3::One())));
    camera.SetFarClipPlane(0.3f);
    EXPECT_FALSE(CullingParameters::Of(camera));
    // The far plane is put back first, so that only the rectangle, which starts at the screen's
    // right edge, leaves nothing to see.
    camera.SetFarClipPlane(100);
    camera.SetRect({1, 0, 1, 1});
    EXPECT_FALSE(CullingParameters::Of(camera));
}

TEST(Camera, DrawsByDepthAndClearsOnlyItsRectangle) {
    const test::FreshScene fresh;
    const Stage stage;
    Camera& inset = *GameObject::Create()->AddComponent<Camera>();
    inset.SetBackgroundColor({0.2f, 0.4f, 0.6f});
    inset.SetPixelRect({40, 8, 10, 20});
    Stage::RunFrame();
    EXPECT_EQ(Stage::CountPixels({0.2f, 0.4f, 0.6f}), 200);
    EXPECT_THAT(Stage::Pixel(40, 8), LooksLike({0.2f, 0.4f, 0.6f}));
    // Now the inset draws before the stage's camera, whose clearing to black covers it.
    inset.SetDepth(-0.1f);
    Stage::RunFrame();
    EXPECT_EQ(Stage::CountPixels(Color::Black()), 64 * 64);
}

TEST(Camera, ItsTargetTextureShowsUprightAndAsBrightOnAQuad) {
    const test::FreshScene fresh;
    const Stage stage;
    const Color orange(1, 0.5f, 0.1f);
    const Handle<RenderTexture> texture = CreateObject<RenderTexture>(64, 64, 24);
    const Handle<GameObject> subject = Stage::AddQuad({0, 48, 16, 16}, Stage::Solid(orange)).GetGameObject();
    stage.GetCamera().SetTargetTexture(texture);
    stage.GetCamera().Render();
    EXPECT_FALSE(RenderTexture::Active());

    subject->SetActive(false);
    stage.GetCamera().SetTargetTexture(nullptr);
    Material& screen = Stage::Solid(Color::White());
    screen.SetMainTexture(texture);
    Stage::AddQuad({0, 0, 32, 32}, screen);
    Stage::RunFrame();
    // The 64-pixel texture fills a 32-pixel quad, so the subject's 16 pixels shrink to 8. They
    // belong in rows 24 to 31; a flipped texture would put them in rows 0 to 7.
    EXPECT_EQ(Stage::CountPixels(orange), 8 * 8);
    EXPECT_THAT(Stage::Pixel(0, 31), LooksLike(orange));
}

TEST(BackBuffer, FollowsTheResolutionSavesTheNextFrameAndGoesBlackWithoutACamera) {
    const test::FreshScene fresh;
    const Stage stage;
    const test::TempFolder folder;
    Stage::AddQuad({0, 32, 64, 32}, Stage::Solid(Color::Red()));
    Stage::RunFrame();
    Screen::SetResolution(32, 32, true);
    BackBuffer::CaptureScreenshot(folder / "shot.png");
    Stage::RunFrame();
    const Bitmap shot = DecodeImage(folder.Read("shot.png"));
    EXPECT_EQ(shot.Width(), 32);
    EXPECT_THAT(shot.GetPixel(0, 16), IsNear(Color::Red()));
    EXPECT_THAT(shot.GetPixel(0, 15), IsNear(Color::Black()));

    stage.GetCamera().SetEnabled(false);
    Stage::RunFrame();
    EXPECT_EQ(Stage::CountPixels(Color::Red()), 0);
}

TEST(BackBuffer, IsStretchedUprightOverTheWindow) {
    const test::FreshScene fresh;
    // Must precede Window::Open, because SDL reads the driver's name when its video starts.
    test::UseOffscreenVideo();
    Window::Open("Test", 64, 64);
    const Stage stage;
    const Color orange(1, 0.5f, 0.1f);
    Stage::AddQuad({32, 32, 32, 32}, Stage::Solid(orange));
    Screen::SetResolution(32, 32, true);
    Stage::RunFrame();

    gl::BindReadFramebuffer(0);
    Color32 rightColumn[64];
    glReadPixels(60, 0, 1, 64, GL_RGBA, GL_UNSIGNED_BYTE, rightColumn);
    // The window is twice the back buffer's size, so the quad fills rows 32 to 63, counted from
    // the bottom. Row 28 being black also rules out a flipped picture.
    EXPECT_THAT(Color(rightColumn[60]), LooksLike(orange));
    EXPECT_THAT(Color(rightColumn[28]), LooksLike(Color::Black()));
    Window::Close();
}

TEST(Camera, ScriptsBuildAndDrawAScene) {
    const test::FreshScene fresh;
    const Stage stage;
    // Clearing the block and then reading it back shows that the renderer kept its own values.
    // They also win over the material's green, so the 4 by 4 quad gives 16 blue pixels.
    test::LuaSnippets().Run(R"(
        local quad = Engine.GameObject.CreatePrimitive(Engine.PrimitiveType.Quad)
        quad.transform.position = Engine.Camera.main:ScreenToWorldPoint(Engine.Vector3.New(10, 10, 50))
        quad.transform.localScale = Engine.Vector3.New(4, 4, 1)
        local renderer = quad:GetComponent(Engine.Renderer)
        renderer.material.color = Engine.Color.New(0, 1, 0, 1)
        local block = Engine.MaterialPropertyBlock.New()
        block:SetColor("_Color", Engine.Color.New(0, 0, 1, 1))
        renderer:SetPropertyBlock(block)
        block:Clear()
        renderer:GetPropertyBlock(block)
        assert(block:GetColor("_Color").b == 1)

        local texture = Engine.RenderTexture.GetTemporary(8, 8)
        Engine.Graphics.Blit(Engine.Texture2D.whiteTexture, texture)
        Engine.RenderTexture.ReleaseTemporary(texture)
        Engine.RenderSettings.active.fog = true)");
    Stage::RunFrame();
    EXPECT_EQ(Stage::CountPixels(Color::Blue()), 16);
}

}  // namespace
