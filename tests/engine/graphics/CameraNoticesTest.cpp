/*
 * Checks what a camera announces and what changes its picture: render notices, the pre-cull
 * notice, image effects, its own skybox, attached command buffers and inverted culling. Listener
 * records the calls it gets, and Stage supplies the camera, the quads and the pixel counts. Some
 * tests run whole frames, while others call the camera's methods directly, which reach the
 * listener without a frame.
 */
#include "engine/graphics/CommandBuffer.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/Skybox.h"
#include "engine/graphics/pipeline/RenderPipeline.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace {

using namespace engine;
using test::LooksLike;
using test::Stage;

const Color kRed = {1, 0, 0, 1};
const Color kGreen = {0, 1, 0, 1};
const Color kBlue = {0, 0, 1, 1};

/// Hears what the engine tells the components of a renderer's or a camera's object.
class Listener : public Behaviour, public IWillRenderListener, public ICameraPreCull, public ICameraImageEffect {
    BRASK_CLASS(Listener, Behaviour)

public:
    void OnWillRenderObject(Camera& camera) override { seenBy.push_back(&camera); }
    void OnPreCull() override { ++preCulls; }
    // Blue (0, 0, 1) leaves as (1, 0, 1), so a test can tell this picture from a plain copy, which
    // would keep red at 0.
    void OnRenderImage(Handle<RenderTexture> source, Handle<RenderTexture> destination) override {
        // Keeps the green and blue of the picture, and makes it all red.
        Graphics::Blit(source, destination, &Stage::MaterialOf(R"(
            #include "engine/Object.glsl"
            #pragma pass
            VARYING vec2 v_uv;
            #ifdef VERTEX
            void main() { v_uv = a_uv0.xy; gl_Position = vec4(a_position.xy * 2.0 - 1.0, 0.0, 1.0); }
            #else
            uniform sampler2D _MainTex;
            out vec4 o_color;
            void main() { o_color = vec4(1.0, texture(_MainTex, v_uv).gb, 1.0); }
            #endif)"));
        ++images;
    }

    std::vector<Handle<Camera>> seenBy;
    int preCulls = 0;
    int images = 0;
};

void Listener::Describe(ClassBuilder<Listener>&) {}

class CameraNotices : public test::FreshSceneTest {
protected:
    CameraNotices() { Register<Listener>(); }

    Stage m_stage;
};

TEST_F(CameraNotices, InvertedCullingDrawsTheBackFacesInstead) {
    Stage::AddQuad({0, 0, 64, 64}, Stage::Solid(kRed));
    // The switch is static and would outlast this test, so it is set back before the first check.
    Graphics::invertCulling = true;
    Stage::RunFrame();
    Graphics::invertCulling = false;
    EXPECT_EQ(Stage::CountPixels(kRed), 0) << "the quad faces the camera";
    Stage::RunFrame();
    EXPECT_EQ(Stage::CountPixels(kRed), 64 * 64);
}

TEST_F(CameraNotices, AListedComponentHearsOfEachCameraThatIsAboutToDrawItsRenderer) {
    MeshRenderer& inView = Stage::AddQuad({0, 0, 8, 8}, Stage::Solid(kRed));
    // Starts at 200, beyond the 64 pixels the stage shows, so the camera does not draw it and its
    // listener hears nothing.
    MeshRenderer& outOfView = Stage::AddQuad({200, 200, 8, 8}, Stage::Solid(kRed));
    Listener& near = *inView.GetGameObject()->AddComponent<Listener>();
    Listener& far = *outOfView.GetGameObject()->AddComponent<Listener>();
    // Shares its object with `near` but is not listed, which shows that the listing goes by
    // component and not by object.
    Listener& unlisted = *inView.GetGameObject()->AddComponent<Listener>();
    Renderer::AddWillRenderListener(&near);
    Renderer::AddWillRenderListener(&near);
    Renderer::AddWillRenderListener(&far);
    Stage::RunFrame();
    EXPECT_THAT(near.seenBy, testing::ElementsAre(&m_stage.GetCamera())) << "once, though listed twice";
    EXPECT_TRUE(far.seenBy.empty());
    EXPECT_TRUE(unlisted.seenBy.empty());

    // The order matters: the listener is taken off the list while still disabled and only then
    // enabled, so the second and third frames test one reason for silence each.
    near.SetEnabled(false);
    Stage::RunFrame();
    Renderer::RemoveWillRenderListener(&near);
    near.SetEnabled(true);
    Stage::RunFrame();
    EXPECT_EQ(near.seenBy.size(), 1u) << "neither while disabled nor once removed";
    EXPECT_THROW(Renderer::AddWillRenderListener(&m_stage.GetCamera()), std::exception);
}

TEST_F(CameraNotices, ACameraDrawsItsOwnSkyInPlaceOfTheScenes) {
    // The scene's sky is blue and the camera's own is green, so the colour that fills the picture
    // tells which one was drawn.
    RenderSettings::Active().skybox = &Stage::Solid(kBlue);
    m_stage.GetCamera().SetClearFlags(CameraClearFlags::Skybox);
    m_stage.GetCamera().SetOrthographic(false);
    Skybox& own = *m_stage.GetCamera().GetGameObject()->AddComponent<Skybox>();
    own.material = &Stage::Solid(kGreen);
    Stage::RunFrame();
    EXPECT_EQ(Stage::CountPixels(kGreen), 64 * 64);
    own.SetEnabled(false);
    Stage::RunFrame();
    EXPECT_EQ(Stage::CountPixels(kBlue), 64 * 64) << "the scene's again";
}

TEST_F(CameraNotices, CommandBuffersStayAttachedAtTheirEventsUntilRemoved) {
    Camera& camera = m_stage.GetCamera();
    const auto first = std::make_shared<CommandBuffer>("first");
    const auto second = std::make_shared<CommandBuffer>("second");
    camera.AddCommandBuffer(CameraEvent::BeforeForwardAlpha, first);
    camera.AddCommandBuffer(CameraEvent::BeforeForwardAlpha, second);
    // The same buffer hangs at two events, so removing it from one must leave the other alone.
    camera.AddCommandBuffer(CameraEvent::AfterEverything, first);
    EXPECT_THAT(camera.GetCommandBuffers(CameraEvent::BeforeForwardAlpha), testing::ElementsAre(first, second));
    camera.RemoveCommandBuffer(CameraEvent::BeforeForwardAlpha, first);
    EXPECT_THAT(camera.GetCommandBuffers(CameraEvent::BeforeForwardAlpha), testing::ElementsAre(second));
    EXPECT_THAT(camera.GetCommandBuffers(CameraEvent::AfterEverything), testing::ElementsAre(first));
    camera.RemoveCommandBuffers(CameraEvent::AfterEverything);
    // Three were attached, one was removed singly and one with its whole event, which leaves
    // `second`.
    EXPECT_EQ(camera.CommandBufferCount(), 1);
    EXPECT_THROW(camera.AddCommandBuffer(CameraEvent::AfterEverything, nullptr), std::exception);
}

TEST_F(CameraNotices, ThePreCullNoticeReachesTheStaticEventAndTheCamerasObject) {
    Camera& camera = m_stage.GetCamera();
    Listener& listener = *camera.GetGameObject()->AddComponent<Listener>();
    std::vector<Handle<Camera>> announced;
    const auto owner = CreateObject<Listener>();
    // The handler is bound to an object of its own, so disabling the camera's listener does not
    // touch it: the handler hears both notices, the listener only the first.
    Camera::onPreCull += Bind(owner, [&](Handle<Camera> culling) { announced.push_back(culling); });
    camera.NotifyPreCull();
    listener.SetEnabled(false);
    camera.NotifyPreCull();
    EXPECT_THAT(announced, testing::ElementsAre(&camera, &camera));
    EXPECT_EQ(listener.preCulls, 1) << "not while disabled";
}

TEST_F(CameraNotices, TheImageEffectsOfACameraWorkOnItsPicture) {
    Camera& camera = m_stage.GetCamera();
    const Handle<RenderTexture> source = CreateObject<RenderTexture>(64, 64, 0);
    const Handle<RenderTexture> destination = CreateObject<RenderTexture>(64, 64, 0);
    Stage::AddQuad({0, 0, 64, 64}, Stage::Solid(kBlue));
    camera.SetTargetTexture(source);
    camera.Render();
    // The listener is not on the camera yet, and the picture must reach the destination even so.
    camera.RenderImageEffects(source, destination);
    EXPECT_THAT(destination->ReadPixels(0, 0, 1, 1).GetPixel(0, 0), LooksLike(kBlue)) << "a plain copy";

    Listener& effect = *camera.GetGameObject()->AddComponent<Listener>();
    camera.RenderImageEffects(source, destination);
    EXPECT_EQ(effect.images, 1);
    // The destination still held blue from the copy, so the added red can only come from the
    // effect.
    EXPECT_THAT(destination->ReadPixels(0, 0, 1, 1).GetPixel(0, 0), LooksLike({1, 0, 1, 1}));
}

}  // namespace
