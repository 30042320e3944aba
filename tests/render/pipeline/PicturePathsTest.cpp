/*
 * Renders one known picture along the different routes from camera to window or target texture and
 * checks that it arrives upright, equally bright and with its depth respected. The fixture builds
 * the scene once, and the tests then change scale, HDR, multisampling, clear flags, targets or
 * setups before running frames. ExpectPicture takes a function that reads a pixel, so the same
 * checks serve the window, a texture and a shrunken viewport. A second camera on its own layer
 * adds a UI panel for the tests that blend or copy the UI.
 */
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/pipeline/HVPipeline.h"
#include "render/pipeline/RemoteInspectorHelper.h"
#include "render/pipeline/setups/DefaultRendererSetup.h"
#include "render/pipeline/setups/HVUIRendererSetup.h"
#include "render/pipeline/setups/UIPainterRendererSetup.h"
#include "tests/engine/device/support/TestApplication.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PipelineStage.h"

namespace {

using namespace engine;
using namespace Halvar::SRP;
using test::LooksLike;

// No channel of either colour is 0 or 1. Those two values survive a gamma conversion unchanged, so
// a conversion left out or done twice would not show in them.
constexpr Color kBackground = {0.2f, 0.4f, 0.6f};
constexpr Color kMark = {0.8f, 0.5f, 0.2f};
/// The packed float format has five or six bits to a channel.
constexpr int kHdrSteps = 3;
constexpr int kUILayer = 5;

Color TexelOf(RenderTexture& texture, int x, int y) {
    return texture.ReadPixels(x, y, 1, 1).GetPixel(0, 0);
}

/// A mark fills the top left quarter. Something behind it is drawn later, and shows if the depth is lost.
class PicturePathsTest : public test::FreshSceneTest, public test::PipelineStage {
protected:
    // The green quad lies behind the mark but in a later queue, and covers 8 to 24 by 40 to 56.
    // Pixel 16, 48, which ExpectPicture reads, is in its middle and turns green once the depth of
    // the mark is lost.
    PicturePathsTest() {
        GetCamera().SetBackgroundColor(kBackground);
        GetCamera().SetCullingMask(~(1 << kUILayer));
        AddQuad({0, 32, 32, 32}, Solid(kMark));
        Material& behind = Solid(Color::Green());
        behind.SetRenderQueue(RenderQueue::kTransparent);
        AddQuad({8, 40, 16, 16}, behind, 10);
    }

    template <class Read>
    static void ExpectPicture(Read pixel) {
        // A picture upside down would swap the first two, a mirrored one the first and third. The
        // bottom right quarter is not read, which leaves it free for the UI panel and other
        // additions.
        EXPECT_THAT(pixel(16, 48), LooksLike(kMark, kHdrSteps));
        EXPECT_THAT(pixel(16, 16), LooksLike(kBackground, kHdrSteps));
        EXPECT_THAT(pixel(48, 48), LooksLike(kBackground, kHdrSteps));
    }

    /// With a half transparent white panel over the bottom right quarter.
    HVUIRendererSetup& AddUICamera() {
        const Handle<GameObject> object = GameObject::Create("UI camera");
        object->SetTag("UICamera");
        Camera& camera = *object->AddComponent<Camera>();
        // The copy has to come first, since it would overwrite the settings below. Depth 1 puts
        // this camera after the main one, and the clear background has alpha 0, so only the panel
        // covers the game.
        camera.CopyFrom(GetCamera());
        camera.SetDepth(1);
        camera.SetCullingMask(1 << kUILayer);
        camera.SetBackgroundColor(Color::Clear());
        Material& panel = *CreateObject<Material>(Shader::Find("UI/Default"));
        panel.SetMainColor({1, 1, 1, 0.5f});
        AddQuad({32, 0, 32, 32}, panel, -50).GetGameObject()->SetLayer(kUILayer);
        return *object->AddComponent<HVUIRendererSetup>();
    }
};

TEST_F(PicturePathsTest, EveryPathToTheWindowIsUprightAndEquallyBright) {
    const struct {
        const char* name;
        bool hdr, depth, fsaa;
        float renderScale, textureScale;
        // The width to expect is 64 times the scale, so 0.75 gives 48 and a texture scale of 0.5
        // gives 32. A render scale of 0.97 counts as full size and keeps 64.
        int targetWidth;
    } kPaths[] = {
        {"direct", false, false, false, 1, 1, 64},         {"nearly full size", false, false, false, 0.97f, 1, 64},
        {"with depth", false, true, false, 1, 1, 64},      {"HDR", true, false, false, 1, 1, 64},
        {"multisampled", true, true, true, 1, 1, 64},      {"render scale", false, false, false, 0.75f, 1, 48},
        {"texture scale", true, true, false, 1, 0.5f, 32},
    };
    for (const auto& path : kPaths) {
        SCOPED_TRACE(path.name);
        EditAsset().supportHDR = path.hdr;
        EditAsset().supportCameraDepthTexture = path.depth;
        EditAsset().renderScale = path.renderScale;
        CustomGraphicsSettings::enableFSAA = path.fsaa;
        CustomGraphicsSettings::renderTextureScale = path.textureScale;
        RunFrame();
        ExpectPicture(Pixel);
        EXPECT_EQ(HVPipeline::defaultRendererSetup().getRtDescriptor().width, path.targetWidth);
        EXPECT_EQ(Shader::Globals().GetFloat("_Disable_Depth"), path.depth ? 0 : 10);
    }
}

TEST_F(PicturePathsTest, ATargetTextureWithoutDepthGetsTheSamePicture) {
    // The texture has no depth of its own, yet the green quad must stay hidden, so the depth has
    // to come from elsewhere.
    RenderTexture& target = *CreateObject<RenderTexture>(64, 64, 0);
    GetCamera().SetTargetTexture(&target);
    for (const bool fsaa : {false, true}) {
        CustomGraphicsSettings::enableFSAA = fsaa;
        RunFrame();
        ExpectPicture([&](int x, int y) { return TexelOf(target, x, y); });
    }
}

TEST_F(PicturePathsTest, APartialViewportLeavesTheRestAlone) {
    GetCamera().SetRect({0.5f, 0, 0.5f, 0.5f});
    RunFrame();
    // The viewport is the bottom right quarter, so each point is halved and moved 32 to the right:
    // 16, 48 is read at 40, 24. The other three quarters must still be black, and the picture
    // itself has no black pixel.
    ExpectPicture([](int x, int y) { return Pixel(32 + x / 2, y / 2); });
    EXPECT_EQ(CountPixels(Color::Black()), 3 * 32 * 32);
}

TEST_F(PicturePathsTest, ASecondCameraThatKeepsTheColourDrawsOverTheFirstsPicture) {
    constexpr int kOverlayLayer = 6;
    EditAsset().supportHDR = true;
    // The red quad ends just before 48, so pixel 48, 48, which ExpectPicture reads, still shows
    // the background.
    AddQuad({40, 40, 8, 8}, Solid(Color::Red())).GetGameObject()->SetLayer(kOverlayLayer);
    Camera& overlay = *GameObject::Create("Overlay camera")->AddComponent<Camera>();
    overlay.CopyFrom(GetCamera());
    overlay.SetDepth(1);
    overlay.SetCullingMask(1 << kOverlayLayer);
    // Blue must not appear while the flags keep the colour; the last check uses it to show that a
    // colour clear does wipe the first picture.
    overlay.SetBackgroundColor(Color::Blue());
    const struct {
        const char* name;
        RuntimePlatform platform;
        CameraClearFlags clears;
    } kCases[] = {
        {"depth on a phone", RuntimePlatform::Android, CameraClearFlags::Depth},
        {"depth on a desktop", RuntimePlatform::WindowsPlayer, CameraClearFlags::Depth},
        {"nothing on a phone", RuntimePlatform::Android, CameraClearFlags::Nothing},
        {"nothing on a desktop", RuntimePlatform::WindowsPlayer, CameraClearFlags::Nothing},
    };
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.name);
        const test::TestApplication application(row.platform);
        overlay.SetClearFlags(row.clears);
        RunFrame();
        ExpectPicture(Pixel);
        EXPECT_THAT(Pixel(44, 44), LooksLike(Color::Red()));
    }
    overlay.SetClearFlags(CameraClearFlags::SolidColor);
    RunFrame();
    EXPECT_THAT(Pixel(16, 16), LooksLike(Color::Blue()));
}

TEST_F(PicturePathsTest, MultisamplingSmoothsEdgesOfCamerasThatAllowIt) {
    EditAsset().supportCameraDepthTexture = true;
    // The left edge cuts pixel column 32 in half. Background red is 0.2 and white is 1, so a value
    // between 0.3 and 0.9 can only be a mixture.
    AddQuad({32.5f, 0, 16, 16}, Solid(Color::White()));
    const auto isBlend = [] { return Pixel(32, 8).r > 0.3f && Pixel(32, 8).r < 0.9f; };
    RunFrame();
    EXPECT_FALSE(isBlend());
    CustomGraphicsSettings::enableFSAA = true;
    RunFrame();
    EXPECT_TRUE(isBlend());
    Screenshot("paths-msaa-allowed");

    // Multisampling is still switched on in the settings, so the refusal of the camera has to win.
    // Column 32 may now be either colour, as the edge runs through its centre; its neighbours have
    // to be pure.
    GetCamera().SetAllowMSAA(false);
    RunFrame();
    Screenshot("paths-msaa-refused");
    EXPECT_FALSE(isBlend());
    EXPECT_THAT(Pixel(31, 8), LooksLike(kBackground, kHdrSteps));
    EXPECT_THAT(Pixel(33, 8), LooksLike(Color::White(), kHdrSteps));
}

TEST_F(PicturePathsTest, TheUIBlendsInGammaOverTheGameOrOverBlack) {
    EditAsset().supportHDR = true;
    AddUICamera();
    RunFrame();
    ExpectPicture(Pixel);
    // Half white over the background, mixed in stored values: 0.5 + 0.5 * 0.2 = 0.6 for red.
    // Mixing in linear light would give about 0.74.
    EXPECT_THAT(Pixel(48, 16), LooksLike({0.6f, 0.7f, 0.8f}));

    GetCamera().SetEnabled(false);
    RunFrame();
    EXPECT_THAT(Pixel(16, 48), LooksLike(Color::Black()));
    EXPECT_THAT(Pixel(48, 16), LooksLike(Color::Gray()));
}

TEST_F(PicturePathsTest, AFetchCopiesTheUIOnceAndLeavesThePictureAsItWas) {
    HVUIRendererSetup& ui = AddUICamera();
    std::vector<Color> fetched;
    HVPipeline::HVEndFrameRendering += [&fetched](RenderContext&, HVPipeline::Cameras) {
        if (RenderTexture* copy = Shader::Globals().GetTexture(FetchRenderPass::kUICopy).As<RenderTexture>()) {
            fetched.insert(fetched.end(), {TexelOf(*copy, 48, 16), TexelOf(*copy, 48, 48)});
        }
    };
    ui.setFetchRenderPass(std::make_shared<FetchRenderPass>(), "UICamera");
    // The tag does not match that of the camera, so this call must neither replace the first pass
    // nor add another copy.
    ui.setFetchRenderPass(std::make_shared<FetchRenderPass>(), "Ignored");
    for (int frame = 0; frame < 2; ++frame) {
        RunFrame();
        ExpectPicture(Pixel);
        EXPECT_THAT(Pixel(48, 16), LooksLike({0.6f, 0.7f, 0.8f}));
    }
    // Two frames ran but only one pair of texels may have arrived, since a fetch is done once. The
    // first texel has the panel's alpha; the second is clear, so the copy holds the UI without the
    // game.
    ASSERT_EQ(fetched.size(), 2);
    EXPECT_NEAR(fetched[0].a, 0.5f, 0.01f);
    EXPECT_EQ(fetched[1], Color::Clear());

    // The inspector's switch has the pass after a fetch clear the game's picture under the UI.
    for (const bool isOn : {true, false}) {
        BraskEngine::RemoteInspectorHelper::isMainCamUIOptmizeOn = isOn;
        ui.setFetchRenderPass(std::make_shared<FetchRenderPass>(), "UICamera");
        RunFrame();
        EXPECT_THAT(Pixel(16, 48), LooksLike(isOn ? Color::Black() : kMark, kHdrSteps));
    }
}

TEST_F(PicturePathsTest, AReflectionCameraDrawsOnlyWhatIsOpaque) {
    RenderTexture& target = *CreateObject<RenderTexture>(64, 64, 24);
    GetCamera().SetTargetTexture(&target);
    // Nearly opaque red over the top right quarter: pixel 48, 48 shows the plain background only
    // if blended surfaces are left out.
    AddQuad({32, 32, 32, 32}, Solid({1, 0, 0, 0.9f}));
    HVPipeline::AddRenderSetup(&GetCamera(), &HVPipeline::ReflectionSetup());
    RunFrame();
    ExpectPicture([&](int x, int y) { return TexelOf(target, x, y); });
}

TEST_F(PicturePathsTest, ThePainterKeepsEveryStroke) {
    RenderTexture& painting = *CreateObject<RenderTexture>(64, 64, 0);
    RenderTexture& shown = *CreateObject<RenderTexture>(64, 64, 0);
    GetCamera().SetTargetTexture(&painting);
    // This frame fills the painting with the picture. Only then does the camera move to the other
    // texture, with the painting as the source to paint on.
    RunFrame();
    GetCamera().SetTargetTexture(&shown);
    GetCamera().GetGameObject()->AddComponent<UIPainterRendererSetup>()->rt = &painting;
    const auto stroke = [](const Vector4& from, const Vector4& to) {
        Shader::Globals().SetVector("_PrevPainterUV", from);
        Shader::Globals().SetVector("_PainterUV", to);
        RunFrame();
    };
    // A stroke from zero to zero must leave no mark; the corner texel checked at the end still has
    // alpha 1.
    stroke({}, {});
    // In pixels this line runs at height 48 from about 13 to 51, and the next stroke is a dot at
    // 48, 16. The line is checked after the dot, so it has to survive a later frame. Strokes clear
    // alpha and leave the colour, which is why ExpectPicture still holds on the line.
    stroke({0.2f, 0.75f, 0, 0}, {0.8f, 0.75f, 0, 0});
    stroke({0.75f, 0.25f, 0, 0}, {0.75f, 0.25f, 0, 0});

    ExpectPicture([&](int x, int y) { return TexelOf(shown, x, y); });
    EXPECT_EQ(TexelOf(shown, 32, 48).a, 0);
    EXPECT_EQ(TexelOf(shown, 48, 16).a, 0);
    EXPECT_EQ(TexelOf(shown, 32, 16).a, 1);
    EXPECT_EQ(TexelOf(shown, 0, 0).a, 1);
}

}  // namespace
