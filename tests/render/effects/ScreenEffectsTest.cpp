/*
 * Exercises components that copy, blur or distort the rendered picture, and switches that change
 * shared rendering settings while they are enabled. The grab tests render a scene and a separate
 * UI camera, then compare texels of the copy with known colours or with the screen. The image
 * effect tests render into a source texture and run the camera's effects into a destination by
 * hand. Several checks concern static settings, so those tests set the starting value themselves
 * and look at what remains after disabling.
 */
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/device/Screen.h"
#include "engine/graphics/CommandBuffer.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/shader/ShaderParser.h"
#include "engine/scene/GameObject.h"
#include "render/effects/screen/CustomRadialBlurEffect.h"
#include "render/effects/screen/DOFCtrl.h"
#include "render/effects/screen/DXDepthOfField.h"
#include "render/effects/screen/GrabRTControl.h"
#include "render/effects/screen/ImageAlphaToLinear.h"
#include "render/effects/screen/MWDisturbance.h"
#include "render/effects/screen/MWFetchRenderBuffer.h"
#include "render/effects/screen/MWGrabToRawImg.h"
#include "render/effects/screen/ModelRTTSettings.h"
#include "render/effects/screen/MyBloom.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/pipeline/setups/HVUIRendererSetup.h"
#include "render/shadows/character/TACharcterPreviewMWShadowCaster.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PostStage.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace engine;
using namespace Halvar::SRP;
using test::LooksLike;

// The main camera leaves this layer out and the UI camera draws nothing else, which makes it
// possible to tell a copy with the UI from one without.
constexpr int kUILayer = 5;
const Color kRed = {1, 0, 0, 1};
const Color kGreen = {0, 1, 0, 1};

// Reads back a single texel. Rows count from the bottom, so a high y lies in the red half.
Color TexelOf(RenderTexture& texture, int x, int y) {
    return texture.ReadPixels(x, y, 1, 1).GetPixel(0, 0);
}

/// The top half of the picture is red and the bottom green; a UI camera lays a white panel over the bottom right.
class ScreenGrabTest : public test::FreshSceneTest, public test::PostStage {
protected:
    ScreenGrabTest() {
        GetCamera().SetCullingMask(~(1 << kUILayer));
        AddQuad({0, 32, 64, 32}, Solid(kRed));
        AddQuad({0, 0, 64, 32}, Solid(kGreen));
        const Handle<GameObject> object = GameObject::Create("UI camera");
        object->SetTag("UICamera");
        uiCamera = object->AddComponent<Camera>();
        // The copy comes first because it would overwrite the depth, mask and background set
        // below.
        uiCamera->CopyFrom(GetCamera());
        uiCamera->SetDepth(1);
        uiCamera->SetCullingMask(1 << kUILayer);
        // A clear background keeps the UI picture transparent outside the panel, so that the scene
        // shows through when it is laid over.
        uiCamera->SetBackgroundColor(Color::Clear());
        Material& panel = *CreateObject<Material>(Shader::Find("UI/Default"));
        AddQuad({48, 0, 16, 16}, panel, -50).GetGameObject()->SetLayer(kUILayer);
        object->AddComponent<HVUIRendererSetup>();
    }

    MWFetchRenderBuffer& NewFetch(bool needBlur) {
        const Handle<GameObject> object = GameObject::Create("Backdrop");
        // The fetch is given its blur flag and materials while the object is inactive, so they are
        // in place when activation starts it.
        object->SetActive(false);
        object->AddComponent<RawImage>();
        MWFetchRenderBuffer& fetch = *object->AddComponent<MWFetchRenderBuffer>();
        fetch.needBlur = needBlur;
        fetch.blurRt = &NewMaterial("screen/FetchBlur.shader");
        fetch.copyRt = &NewMaterial("screen/FetchCopy.shader");
        fetch.copyRTui = &NewMaterial("screen/FetchUIOverlay.shader");
        fetch.copyRawimg = &NewMaterial("screen/FetchRawImage.shader");
        object->SetActive(true);
        return fetch;
    }

    Handle<Camera> uiCamera;
};

TEST_F(ScreenGrabTest, TheFetchedBackdropIsUprightAndBlurredWithTheUIOverIt) {
    for (const bool blur : {false, true}) {
        SCOPED_TRACE(blur);
        MWFetchRenderBuffer& fetch = NewFetch(blur);
        const Handle<RawImage> image = fetch.GetComponent<RawImage>();
        EXPECT_FALSE(image->IsEnabled()) << "hidden until the fetch is delivered";
        RunFrame();
        const Handle<RenderTexture> final = fetch.FinalTexture();
        ASSERT_TRUE(final);
        // The copy is half the size of the 64 pixel picture, so the texel coordinates below are
        // halved as well: (30, 2) stands for (60, 4), inside the panel.
        EXPECT_EQ(final->Width(), 32);
        EXPECT_EQ(MWFetchRenderBuffer::getRenderBuffer(), final);
        EXPECT_TRUE(image->IsEnabled());
        EXPECT_EQ(image->GetTexture(), final);
        EXPECT_EQ(image->GetMaterial()->GetFloat("_EnableGamma"), 1);
        EXPECT_FALSE(fetch.bfetchStart);
        EXPECT_THAT(TexelOf(*final, 8, 28), LooksLike(kRed, 4));
        EXPECT_THAT(TexelOf(*final, 8, 4), LooksLike(kGreen, 4));
        EXPECT_THAT(TexelOf(*final, 30, 2), LooksLike(Color::White(), 4)) << "the UI panel";
        // Across the edge between red and green, a blur mixes them.
        const Color edge = TexelOf(*final, 8, 16);
        if (blur) {
            EXPECT_GT(edge.r, 0.1f);
            EXPECT_GT(edge.g, 0.1f);
        } else {
            // Without the blur the texel belongs to one half, so one of the two channels stays
            // near zero.
            EXPECT_TRUE(edge.r < 0.05f || edge.g < 0.05f);
        }
        fetch.ReleaseAll();
        EXPECT_FALSE(fetch.FinalTexture());
        // The first backdrop is switched off so that it takes no part in the second pass.
        fetch.GetGameObject()->SetActive(false);
    }
}

TEST_F(ScreenGrabTest, WithoutAUICameraTheBackdropStaysHidden) {
    // The fetch finds the UI camera by its tag, so changing the tag is enough to make it go
    // missing.
    uiCamera->GetGameObject()->SetTag("Untagged");
    MWFetchRenderBuffer& fetch = NewFetch(true);
    RunFrame();
    EXPECT_FALSE(fetch.FinalTexture());
    EXPECT_FALSE(fetch.GetComponent<RawImage>()->IsEnabled());
    // The request is finished even though nothing was delivered; it does not stay pending.
    EXPECT_FALSE(fetch.bfetchStart);
}

TEST_F(ScreenGrabTest, TheGrabToARawImageEqualsTheFrame) {
    // The grab switches the camera to a solid colour, so the test starts from another mode to see
    // the change and its return.
    GetCamera().SetClearFlags(CameraClearFlags::Skybox);
    const Handle<GameObject> object = GameObject::Create("Grab");
    object->SetActive(false);
    RawImage& image = *object->AddComponent<RawImage>();
    image.SetEnabled(false);
    MWGrabToRawImg& grab = *object->AddComponent<MWGrabToRawImg>();
    RunFrame();  // The UI setup learns its size.
    object->SetActive(true);
    RunFrame();
    const Handle<RenderTexture> copy = grab.getRenderBuffer();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Width(), 64);
    EXPECT_TRUE(image.IsEnabled());
    EXPECT_EQ(image.GetTexture(), copy);
    // The points lie in the red half, the green half, the UI panel and the red half again. The
    // copy has the size of the screen, so the same coordinates serve for both.
    for (const auto& [x, y] : {std::pair{8, 56}, {8, 8}, {60, 4}, {40, 40}}) {
        EXPECT_THAT(TexelOf(*copy, x, y), LooksLike(Pixel(x, y), 4)) << x << ", " << y;
    }
    EXPECT_EQ(GetCamera().ClearFlags(), CameraClearFlags::SolidColor) << "kept until disabled";
    object->SetActive(false);
    EXPECT_EQ(GetCamera().ClearFlags(), CameraClearFlags::Skybox);
    EXPECT_FALSE(grab.getRenderBuffer());

    grab.onlyScene = true;
    object->SetActive(true);
    RunFrame();
    // The panel covers this point on the screen; seeing the green beneath it shows that the UI was
    // left out.
    EXPECT_THAT(TexelOf(*grab.getRenderBuffer(), 60, 4), LooksLike(kGreen, 4)) << "without the UI";

    const Handle<Mesh> quad = grab.getQuad();
    // The second call must return the same mesh and not build another.
    EXPECT_EQ(grab.getQuad(), quad);
    EXPECT_EQ(quad->Vertices().size(), 4u);
}

TEST(ScreenSwitches, TwoGrabControlsKeepTheCopyOnUntilBothAreDisabled) {
    const test::FreshScene fresh;
    // Both values are static and outlive a test, so they are set to a known start.
    CustomGraphicsSettings::activeCount = 0;
    CustomGraphicsSettings::enablePPGrabPass = false;
    const Handle<GrabRTControl> first = GameObject::Create("First")->AddComponent<GrabRTControl>();
    const Handle<GrabRTControl> second = GameObject::Create("Second")->AddComponent<GrabRTControl>();
    EXPECT_TRUE(CustomGraphicsSettings::enablePPGrabPass);
    // The count drops from 2 to 1, which must leave the pass on; the second disable brings it to 0
    // and turns it off.
    first->SetEnabled(false);
    EXPECT_TRUE(CustomGraphicsSettings::enablePPGrabPass);
    second->SetEnabled(false);
    EXPECT_FALSE(CustomGraphicsSettings::enablePPGrabPass);
    // One more switch-off at zero must leave the count at zero. A count of -1 would swallow the
    // next switch-on.
    CustomGraphicsSettings::SetEnableGrabPass(false);
    EXPECT_EQ(CustomGraphicsSettings::activeCount, 0);
}

TEST(ScreenSwitches, ModelPreviewsHoldTheShadowDistanceAt35) {
    const test::FreshScene fresh;
    struct Case {
        bool reverse;
        float after;
    };
    // Each preview puts back the distance it found: the first 40, the second the 35 already set by
    // the first. Disabled in order of creation, the last value written is 35; in reverse order it
    // is 40.
    for (const Case& c : {Case{false, 35}, Case{true, 40}}) {
        QualitySettings::shadowDistance = 40;
        const Handle<ModelRTTSettings> first = GameObject::Create("First")->AddComponent<ModelRTTSettings>();
        const Handle<ModelRTTSettings> second = GameObject::Create("Second")->AddComponent<ModelRTTSettings>();
        EXPECT_EQ(QualitySettings::shadowDistance, 35);
        (c.reverse ? second : first)->SetEnabled(false);
        (c.reverse ? first : second)->SetEnabled(false);
        EXPECT_EQ(QualitySettings::shadowDistance, c.after) << c.reverse;
    }
}

TEST(ScreenSwitches, ThePreviewShadowTakesTheLightOfTheModelPreviewSettings) {
    const test::FreshScene fresh;
    const Handle<GameObject> stage = GameObject::Create("Preview stage");
    stage->AddComponent<ModelRTTSettings>();
    const Handle<Light> light = stage->AddComponent<Light>();
    const Handle<GameObject> object = GameObject::Create("Preview shadow");
    const Handle<BraskEngine::TACharcterPreviewMWShadowCaster> caster =
        object->AddComponent<BraskEngine::TACharcterPreviewMWShadowCaster>();
    // The caster is given no light, so it has to find the one beside the preview settings by the
    // end of this frame.
    test::PipelineStage::RunFrame();
    EXPECT_EQ(caster->Lit, light);
}

TEST(ScreenSwitches, AnImagesAlphaIsCorrectedOnceAtCreation) {
    const test::FreshScene fresh;
    for (const auto& [alpha, corrected] : {std::pair{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.268f}}) {
        const Handle<GameObject> object = GameObject::Create("Image");
        // The colour has to be set before activation, because the correction is applied to the
        // alpha present at that moment.
        object->SetActive(false);
        Image& image = *object->AddComponent<Image>();
        image.SetColor({0.2f, 0.4f, 0.6f, alpha});
        object->AddComponent<ImageAlphaToLinear>();
        object->SetActive(true);
        // The ends of the range stay as they are, while 0.5 drops to 0.268. The green channel
        // checked next shows that the colour itself is left alone.
        EXPECT_NEAR(image.GetColor().a, corrected, 0.001f) << alpha;
        EXPECT_EQ(image.GetColor().g, 0.4f);
    }
}

class ImageEffectsTest : public test::FreshSceneTest, public test::PipelineStage {
protected:
    ImageEffectsTest() {
        source = CreateObject<RenderTexture>(64, 64, 0);
        destination = CreateObject<RenderTexture>(64, 64, 0);
    }

    /// `fill` draws into the source, which the camera's effects then read.
    void Process(const Color& background, const Rect& area, const Color& color) {
        // The scene goes into the source first, and the target is cleared again before the effects
        // run, so they read a finished texture and write to a different one. Components under test
        // have to be enabled before this call.
        GetCamera().SetTargetTexture(source);
        GetCamera().SetBackgroundColor(background);
        AddQuad(area, Solid(color));
        GetCamera().Render();
        GetCamera().SetTargetTexture(nullptr);
        GetCamera().RenderImageEffects(source, destination);
    }

    Color At(int x, int y) const { return TexelOf(*destination, x, y); }

    Handle<RenderTexture> source;
    Handle<RenderTexture> destination;
};

TEST_F(ImageEffectsTest, DepthOfFieldBlursWhatLiesOutOfFocus) {
    DXDepthOfField& dof = *GetCamera().GetGameObject()->AddComponent<DXDepthOfField>();
    // The component switches itself off when it has no shader to work with.
    EXPECT_FALSE(dof.IsEnabled()) << "without a shader";
    Shader& unsupported = *CreateObject<Shader>();
    // The fragment stage reads a name that is never declared, which makes compilation fail.
    // Assigning such a shader must log the failure and leave the effect disabled.
    unsupported.Define(
        ParseShader("#pragma shader \"Test/NoDepthOfField\"\n#pragma pass Main\n#ifdef FRAGMENT\n"
                    "out vec4 o_color;\nvoid main() { o_color = nothing; }\n#endif\n",
                    "Test/NoDepthOfField.shader"));
    dof.shader = &unsupported;
    {
        const test::LogCapture log;
        dof.SetEnabled(true);
        EXPECT_TRUE(log.Contains("does not compile"));
    }
    EXPECT_FALSE(dof.IsEnabled()) << "with a shader that does not compile";
    dof.shader = NewMaterial("screen/ImageDepthOfField.shader").GetShader();
    dof.SetEnabled(true);
    // The mode is a set of flags, so the depth bit is tested on its own. Disabling the effect has
    // to take the request back, as the last check shows.
    EXPECT_NE(static_cast<int>(GetCamera().GetDepthTextureMode()) & static_cast<int>(DepthTextureMode::Depth), 0);
    Process(Color::Black(), {0, 0, 32, 64}, Color::White());
    // Both points lie 28 pixels from the edge at x = 32, beyond the reach of the blur, and keep
    // their colours. On the edge itself the two mix.
    EXPECT_THAT(At(4, 32), LooksLike(Color::White(), 8));
    EXPECT_THAT(At(60, 32), LooksLike(Color::Black(), 8));
    const Color edge = At(32, 32);
    EXPECT_GT(edge.r, 0.1f);
    EXPECT_LT(edge.r, 0.9f);
    dof.SetEnabled(false);
    EXPECT_EQ(GetCamera().GetDepthTextureMode(), DepthTextureMode::None);
}

TEST_F(ImageEffectsTest, BloomGlowsAroundWhatIsBright) {
    MyBloom& bloom = *GetCamera().GetGameObject()->AddComponent<MyBloom>();
    bloom._shader = NewMaterial("screen/MyBloom.shader").GetShader();
    bloom.Threshold = 0.5f;
    RunFrame();  // Start makes the material.
    Process(Color::Black(), {28, 28, 8, 8}, Color::White());
    ASSERT_TRUE(bloom.GlowTexture());
    // The glow is kept at a quarter of the 64 pixel screen.
    EXPECT_EQ(bloom.GlowTexture()->Width(), 16);
    EXPECT_THAT(At(32, 32), LooksLike(Color::White(), 8));
    // The square starts at y = 28, so this point is three pixels below it and can be lit by the
    // glow alone.
    EXPECT_GT(At(32, 25).r, 0.05f) << "a glow beside the square";
    EXPECT_THAT(At(2, 2), LooksLike(Color::Black(), 2));
    // A display twice as large would give a width of 32 if the glow texture were made anew.
    Screen::SetDisplaySize(128, 128);
    GetCamera().RenderImageEffects(source, destination);
    EXPECT_EQ(bloom.GlowTexture()->Width(), 16) << "the first size stays";
}

TEST_F(ImageEffectsTest, RadialBlurSmearsTowardsTheCentre) {
    NewMaterial("screen/CustomRadialBlur.shader");
    CustomRadialBlurEffect& radial = *GetCamera().GetGameObject()->AddComponent<CustomRadialBlurEffect>();
    radial.Intensity = 0.5f;
    RunFrame();
    // A black square on white: each pixel reads the picture on its way to the centre, and so the black reaches out.
    Process(Color::White(), {16, 16, 32, 32}, Color::Black());
    EXPECT_THAT(At(32, 32), LooksLike(Color::Black(), 8));
    // The square begins at x = 16. This point is three pixels outside and picks up black, while x
    // = 2 is too far out to be darkened.
    EXPECT_LT(At(13, 32).r, 0.9f) << "black drawn out past the edge";
    EXPECT_THAT(At(2, 32), LooksLike(Color::White(), 8));
}

TEST(DepthOfFieldZoom, TheFieldOfViewStepsThroughTheLevels) {
    const test::FreshScene fresh;
    test::PipelineStage stage;
    stage.LookAt({0, 0, -10}, {});
    stage.GetCamera().SetFieldOfView(50);
    DXDepthOfField& dof = *stage.GetCamera().GetGameObject()->AddComponent<DXDepthOfField>();
    DOFCtrl& zoom = *GameObject::Create("Zoom")->AddComponent<DOFCtrl>();
    test::PipelineStage::RunFrame();
    EXPECT_FALSE(dof.IsEnabled());
    zoom.m_actionUp = true;
    // The small margin absorbs rounding in the summed frame times, which may stop just short of
    // 0.5 and would otherwise cost one more frame.
    while (zoom.m_actionTimes < 0.5f - 1e-4f) {
        test::PipelineStage::RunFrame();
    }
    // Halfway from 50 to 12 degrees is (50 + 12) / 2 = 31.
    EXPECT_NEAR(stage.GetCamera().FieldOfView(), 31, 0.1f);
    EXPECT_NEAR(dof.m_focusDistance, 5.5f, 0.05f);
    // The limit on frames ends the loop if the level is never reached, so that the checks below
    // fail and the test does not hang.
    for (int frame = 0; frame < 120 && zoom.m_currLevel == 0; ++frame) {
        test::PipelineStage::RunFrame();
    }
    // On arrival the field of view is exactly the level's value, with no rounding left over from
    // the steps.
    EXPECT_EQ(stage.GetCamera().FieldOfView(), 12);
    EXPECT_EQ(zoom.m_currLevel, 1);

    // Zooming out from the last level, a request to zoom in aims at a level that exists.
    zoom.m_actionDown = true;
    test::PipelineStage::RunFrame();
    zoom.m_actionUp = true;
    // The zoom out has run for a frame when the opposite request arrives. The target must stay at
    // 1, the last level, and not move on to 2.
    test::PipelineStage::RunFrame();
    EXPECT_EQ(zoom.m_targetLevel, 1);
    for (int frame = 0; frame < 70; ++frame) {
        test::PipelineStage::RunFrame();
    }
    EXPECT_EQ(zoom.m_currLevel, 1);
    // The frame of zooming out may have widened the view a little, hence the tolerance of one
    // degree.
    EXPECT_NEAR(stage.GetCamera().FieldOfView(), 12, 1) << "the zoom out stopped where it was";
}

class DisturbanceTest : public test::FreshSceneTest, public test::PipelineStage {};

TEST_F(DisturbanceTest, ItsBufferLeavesAReducedCopyOfThePicture) {
    AddQuad({0, 32, 64, 32}, Solid(kRed));
    struct Case {
        int downSize, size;
    };
    // With a 64 pixel picture, a setting of 1 gives a copy 32 texels wide and high, and 2 gives
    // 16.
    for (const Case& c : {Case{1, 32}, Case{2, 16}}) {
        MWDisturbance& disturbance = *GetCamera().GetGameObject()->AddComponent<MWDisturbance>();
        EXPECT_EQ(GetCamera().CommandBufferCount(), 0) << "no camera is drawing";
        // The camera is assigned while the component is disabled, because enabling is what
        // attaches the command buffer to it.
        disturbance.SetEnabled(false);
        disturbance.m_camera = &GetCamera();
        disturbance.m_downSize = c.downSize;
        disturbance.SetEnabled(true);
        EXPECT_EQ(GetCamera().GetCommandBuffers(CameraEvent::BeforeForwardAlpha).size(), 1u);
        RunFrame();
        // The buffer is recorded for the camera before culling. The test raises that notice itself
        // and then executes the buffer by hand, so the global texture can be read without a
        // further frame.
        GetCamera().NotifyPreCull();
        ASSERT_TRUE(disturbance.Buffer());
        EXPECT_EQ(disturbance.Buffer()->Name(), "Sample for disturbance");
        Graphics::ExecuteCommandBuffer(*disturbance.Buffer());
        RenderTexture* grab = Shader::Globals().GetTexture(MWDisturbance::kGrabTexture).As<RenderTexture>();
        ASSERT_TRUE(grab);
        EXPECT_EQ(grab->Width(), c.size);
        EXPECT_EQ(grab->Height(), c.size);
        // The copy is upright: the row just below its top is red, and the bottom, where no quad
        // was drawn, is black.
        EXPECT_THAT(TexelOf(*grab, 1, c.size - 2), LooksLike(kRed, 4));
        EXPECT_THAT(TexelOf(*grab, 1, 1), LooksLike(Color::Black(), 4));
        disturbance.SetEnabled(false);
        EXPECT_EQ(GetCamera().CommandBufferCount(), 0);
        // The component is removed so that the next case again starts with a camera that has no
        // command buffers.
        DestroyImmediate(&disturbance);
    }
}

}  // namespace
