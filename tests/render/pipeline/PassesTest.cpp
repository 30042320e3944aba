/*
 * Renders small scenes through the pipeline into a 64 by 64 window and checks what the passes did
 * by reading back pixels, global textures, draw counts and lists of injected passes. Quality
 * levels and asset switches are changed between frames, usually from a table of cases. To exercise
 * a single pass, a test registers an ExtendedSetup for the camera; it runs the default setup and
 * then enqueues the extra pass. Results published as shader globals are picked up by a handler at
 * the end of the frame. Setups and passes are mostly locals handed over by pointer, so they must
 * be alive while a frame runs.
 */
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/Layers.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/pipeline/HVPipeline.h"
#include "render/pipeline/passes/FarViewItem.h"
#include "render/pipeline/setups/DefaultRendererSetup.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PipelineStage.h"

namespace {

using namespace engine;
using namespace Halvar::SRP;
using test::LooksLike;
using testing::ElementsAre;

/// Shows a global texture in the queue that follows the transparent copy.
std::string ViewerShader(const std::string& texture, const std::string& state = "") {
    // The define turns the fixed sampler name Viewed into the wanted global, so the body is the
    // same for each texture. The raw string opens with a line break, which ends the state line, so
    // a state needs none of its own. The UVs span the whole texture, so a small viewer quad shows
    // the entire picture in miniature.
    return "#define Viewed " + texture + "\n" + state + R"(
        #pragma shader "Test/Viewer"
        #pragma queue 3100
        #include "engine/Object.glsl"
        #pragma pass
        VARYING vec2 v_uv;
        #ifdef VERTEX
        void main() { v_uv = a_uv0.xy; gl_Position = WorldToClip(WorldPosition(ObjectToWorld())); }
        #else
        uniform sampler2D Viewed;
        out vec4 o_color;
        void main() { o_color = EncodeOutput(vec4(texture(Viewed, v_uv).rgb, 1.0)); }
        #endif)";
}

/// The default passes, and then some more.
struct ExtendedSetup : IRendererSetup {
    // The exclude flag is written first so that the default setup can see it. The extra passes
    // come last: they queue behind the default ones and can use what the default setup worked out
    // for this frame, as the resolve test does with the target descriptor.
    void Setup(ScriptableRenderer& renderer, RenderingData& renderingData) override {
        renderingData.cameraData.requiresPPExclude = excludes;
        HVPipeline::defaultRendererSetup().Setup(renderer, renderingData);
        addPasses(renderer);
    }

    // The first stencil test leaves this unassigned although Setup invokes it regardless, so an
    // empty Action has to be callable.
    Action<ScriptableRenderer&> addPasses;
    bool excludes = false;
};

class PassesTest : public test::FreshSceneTest, public test::PipelineStage {
protected:
    /// Of this frame, as it was at the end.
    static Handle<RenderTexture> RunFrameAndKeep(ShaderName name) {
        Handle<RenderTexture> texture;
        // The global is read by a handler that runs inside RunFrame, at the end of the frame, and
        // not after RunFrame has returned. The handler fills the local handle through its captured
        // reference, so the caller can read the texture back afterwards.
        HVPipeline::EndFrameRendering += [&] { texture = Shader::Globals().GetTexture(name).As<RenderTexture>(); };
        RunFrame();
        return texture;
    }

    // The first two name the sources that the extra passes read, the third is where they write.
    // The id of a handle also serves as the shader name given to RunFrameAndKeep.
    const RenderTargetHandle sceneColor{"_CameraColorTexture"};
    const RenderTargetHandle sceneDepth{"_CameraDepthTexture"};
    const RenderTargetHandle copy{"_Copy"};
};

TEST_F(PassesTest, QueueAndLayerDecideWhatIsDrawn) {
    // The rows sit on both sides of each boundary. On layer 0 queue 3200 is still drawn and 3201
    // is not; the UI layer is drawn at 2000, dropped at 3098 and back at 3099; far items need a
    // transparent queue even though no component asks for the far pass here.
    const struct {
        int queue, layer;
        bool isDrawn;
    } kCases[] = {
        {2500, 0, true},
        {2501, 0, true},
        {3098, 0, true},
        {3099, 0, true},
        {3200, 0, true},
        {3201, 0, false},
        {2000, kFarViewItem, false},
        {3000, kFarViewItem, true},
        {2000, kUIScene, true},
        {3098, kUIScene, false},
        {3099, kUIScene, true},
        {3000, kScreenShadowReceiver, false},
    };
    // One material and one quad serve all rows, so each row must set both the queue and the layer.
    // The quad fills the window, and a red channel of 1 at a single pixel is enough to tell that
    // it was drawn.
    Material& material = Solid(Color::Red());
    GameObject& quad = *AddQuad({0, 0, 64, 64}, material).GetGameObject();
    for (const auto& row : kCases) {
        material.SetRenderQueue(row.queue);
        quad.SetLayer(row.layer);
        RunFrame();
        EXPECT_EQ(Pixel(8, 8).r == 1, row.isDrawn) << "queue " << row.queue << ", layer " << row.layer;
    }

    // The quad still has queue 3000 and the shadow receiver layer from the last row, and this
    // check depends on that: a row added at the end of the table would change what is tested here.
    // The lit quad covers 32 to 40 on both axes, so it cannot hide pixel 8, 8.
    AddSun(Vector3::Forward(), LightShadows::Hard);
    AddQuad({32, 32, 8, 8}, Lit(Color::White()), -90);
    EditAsset().supportCameraDepthTexture = true;
    RunFrame();
    EXPECT_THAT(Pixel(8, 8), LooksLike(Color::Red())) << "screen shadows need a shadow map and a depth texture";
}

TEST_F(PassesTest, TheSkyLiesBehindEverythingAndShowsTheSun) {
    Material& sky = NewMaterial("scene/Sky.shader");
    sky.SetFloat("_CloudCover", 0);
    sky.SetFloat("_SunSize", 3);
    RenderSettings::Active().skybox = &sky;
    // This points from the camera to the sun, so the light gets the negated vector as its
    // direction, and PixelAt can use the same vector to find the disc on the screen.
    const Vector3 toSun = {0.2f, 0.4f, 1};
    AddSun(-toSun);
    LookAt({}, {0, 0, 1});
    // At a distance of 180 the cube is close to the far plane, which the next test reads as 200.
    // If the sky were drawn over distant geometry, this cube would be lost first.
    AddShape(PrimitiveType::Cube, {-50, 50, 180}, {20, 20, 1}, Solid(Color::Red()));
    RunFrame();
    EXPECT_THAT(PixelAt(toSun), LooksLike(Color::Black())) << "the camera clears to a colour";

    GetCamera().SetClearFlags(CameraClearFlags::Skybox);
    RunFrame();
    EXPECT_THAT(PixelAt(toSun), LooksLike(Color::White()));
    EXPECT_THAT(PixelAt({-50, 50, 180}), LooksLike(Color::Red()));
    // A corner away from both the sun and the cube has to be clearly blue, which rules out a sky
    // that is white all over.
    EXPECT_GT(Pixel(2, 62).b, Pixel(2, 62).r + 0.3f);
}

TEST_F(PassesTest, FarItemsAreDrawnBeyondTheFarPlaneWhileAComponentAsks) {
    LookAt({}, {0, 0, 1});
    Material& red = NewMaterial("scene/Unlit.shader");
    red.SetMainColor(Color::Red());
    // The cube lies at 5000, far beyond the camera's far plane of 200, so an ordinary pass clips
    // it. The material is a separate one from the unlit scene shader, shared with the cube that is
    // not on the far layer.
    GameObject& mountain = *AddShape(PrimitiveType::Cube, {0, 0, 5000}, {2000, 2000, 1}, red).GetGameObject();
    mountain.SetLayer(kFarViewItem);
    AddShape(PrimitiveType::Cube, {0, 0, 10}, Vector3::One(), Solid(Color::Green()));
    // Same distance and material, but on the default layer. It spans 1500 to 2500 in x while the
    // mountain ends at 1000, so the two cannot be mistaken for each other, and it has to stay
    // invisible.
    AddShape(PrimitiveType::Cube, {2000, 0, 5000}, {1000, 1000, 1}, red);
    const Handle<FarViewItemCompnent> component = mountain.AddComponent<FarViewItemCompnent>();
    // The second frame shows whether the first left anything behind, such as a moved far plane.
    // The first point is seen above the green cube: it rises 700 over 5000, a slope of 0.14, while
    // the cube reaches only about 0.5 over 9.5, or 0.05. The green point in turn shows that near
    // things still cover the far ones.
    for (int frame = 0; frame < 2; ++frame) {
        RunFrame();
        EXPECT_THAT(PixelAt({0, 700, 5000}), LooksLike(Color::Red()));
        EXPECT_THAT(PixelAt({0, 0, 10}), LooksLike(Color::Green()));
        EXPECT_THAT(PixelAt({2000, 0, 5000}), LooksLike(Color::Black()));
        EXPECT_EQ(GetCamera().FarClipPlane(), 200);
    }
    // The object and its layer stay as they were; switching off the component alone has to end the
    // far pass.
    component->SetEnabled(false);
    RunFrame();
    EXPECT_EQ(CountPixels(Color::Red()), 0);
}

TEST_F(PassesTest, EachCameraThatSeesFarItemsGetsOneFarPassFromASetKeptAcrossFrames) {
    GameObject::Create("Far")->AddComponent<FarViewItemCompnent>();
    const auto addCamera = [](const std::string& name, int cullingMask) -> Camera& {
        Camera& camera = *GameObject::Create(name)->AddComponent<Camera>();
        camera.SetCullingMask(cullingMask);
        return camera;
    };
    Camera& second = addCamera("Second", -1);
    Camera& third = addCamera("Third", -1);
    Camera& blind = addCamera("Blind", ~Layers::Bit(kFarViewItem));
    Camera& served = addCamera("Served", -1);
    // Runs a frame and returns, for each camera in the order of the list, the far passes injected
    // after the opaque ones. The indices used below refer to this order: 0 is the main camera, 3
    // the blind one and 4 the served one.
    const auto farPassesOfFrame = [&] {
        std::vector<std::vector<FarViewItemPass*>> passes;
        HVPipeline::EndFrameRendering += [&] {
            for (Camera* camera : {&GetCamera(), &second, &third, &blind, &served}) {
                // The entry is added before the lookup, so a camera without injected passes, for
                // which the list may be null, still keeps its place as an empty entry.
                std::vector<FarViewItemPass*>& ofCamera = passes.emplace_back();
                const auto* injected = HVPipeline::GetRenderEventPass(camera, RenderPassEvent::AfterRenderingOpaques);
                for (size_t index = 0; injected && index < injected->size(); ++index) {
                    if (auto* pass = dynamic_cast<FarViewItemPass*>((*injected)[index].get())) {
                        ofCamera.push_back(pass);
                    }
                }
            }
        };
        RunFrame();
        return passes;
    };
    // Given to the camera before the frame, so the pipeline finds a far pass already there and
    // must not add one from its set.
    const auto own = std::make_shared<FarViewItemPass>();
    HVPipeline::AddRenderEventPass(&served, RenderPassEvent::AfterRenderingOpaques, own);
    const auto first = farPassesOfFrame();
    for (size_t camera : {0, 1, 2}) {
        EXPECT_EQ(first[camera].size(), 1) << "camera " << camera;
    }
    // The lists hold pointers, so this compares identities: two cameras in one frame may not share
    // a pass.
    EXPECT_NE(first[0], first[1]);
    EXPECT_NE(first[1], first[2]);
    EXPECT_TRUE(first[3].empty()) << "its culling mask lacks the layer";
    EXPECT_THAT(first[4], ElementsAre(own.get())) << "it had one already";

    // Only the main, blind and served cameras still render. The pass injected by hand lasted for
    // one frame, so the served camera now needs one from the set and gets the second, which
    // belonged to the second camera before.
    second.SetEnabled(false);
    third.SetEnabled(false);
    const auto next = farPassesOfFrame();
    EXPECT_EQ(next[0], first[0]) << "the first pass of the set is handed out again";
    EXPECT_EQ(next[4].size(), 1) << "the set has room for a camera that had one of its own before";
    EXPECT_EQ(next[4], first[1]);
}

TEST_F(PassesTest, SoftParticlesFadeNearWhatLiesBehindThemWhileTheDepthCanBeRead) {
    AddQuad({0, 0, 64, 64}, Solid(Color::Black()), 10);
    Material& particle = NewMaterial("scene/Particle.shader");
    particle.SetMainColor(Color::Red());
    // Both halves use the same particle material and differ only in distance to the wall at 10:
    // the left half is 0.5 units in front of it, the right half 10. The right half must keep its
    // full colour in every row, so the fade has to depend on that distance.
    AddQuad({0, 0, 32, 64}, particle, 9.5f);
    AddQuad({32, 0, 32, 64}, particle, 0);
    const struct {
        const char* name;
        bool depth;
        eGraphicsQuality ppQuality;
        float nearWall;
    } kCases[] = {
        {"half a unit before the wall", true, eGraphicsQuality::High, 0.5f},
        {"without a depth texture", false, eGraphicsQuality::High, 1},
        {"without soft particles", true, eGraphicsQuality::Low, 1},
    };
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.name);
        EditAsset().supportCameraDepthTexture = row.depth;
        CustomGraphicsSettings::ppQuality = row.ppQuality;
        RunFrame();
        // The wall is black, so the blended red equals the strength of the particle: 0.5 in linear
        // light half a unit away, converted to gamma for the comparison with the window.
        EXPECT_THAT(Pixel(16, 32), LooksLike(Color(row.nearWall, 0, 0).Gamma()));
        EXPECT_THAT(Pixel(48, 32), LooksLike(Color::Red())) << "ten units before the wall";
    }
}

TEST_F(PassesTest, WaterHidesBehindThingsOnEveryPathAndOnlyHighWaterKnowsItsDepth) {
    RenderSettings::Active().ambientSkyColor = Color::White();
    // The camera looks almost straight down on water at height 0. The first cube rises to 1.5 and
    // must hide the water behind it. The second has its top at -0.5, just under the surface, and
    // the third at -10.5, so only water that knows its depth can tell shallow from deep.
    LookAt({0, 20, -1}, {});
    AddShape(PrimitiveType::Plane, {}, Vector3::One() * 5, NewMaterial("scene/Water.shader"));
    Material& bed = Solid(Color::Red());
    AddShape(PrimitiveType::Cube, {0, 0, 6}, Vector3::One() * 3, bed);
    AddShape(PrimitiveType::Cube, {-6, -1, 0}, {4, 1, 4}, bed);
    AddShape(PrimitiveType::Cube, {6, -11, 0}, {12, 1, 12}, bed);
    // Depth shows only where high quality meets HDR; multisampling makes no difference to it.
    // Taking away either one, as the last two rows do, has to leave shallow and deep water looking
    // alike.
    const struct {
        eGradeSettingLevel quality;
        bool hdr, fsaa, showsDepth;
    } kCases[] = {{eGradeSettingLevel::High, true, false, true},
                  {eGradeSettingLevel::High, true, true, true},
                  {eGradeSettingLevel::High, false, false, false},
                  {eGradeSettingLevel::Medium, true, false, false}};
    for (const auto& row : kCases) {
        SCOPED_TRACE(&row - kCases);
        CustomGraphicsSettings::sceneQuality = row.quality;
        CustomGraphicsSettings::enableFSAA = row.fsaa;
        EditAsset().supportHDR = row.hdr;
        RunFrame();
        EXPECT_THAT(PixelAt({0, 1.5f, 6}), LooksLike(Color::Red()));
        EXPECT_GT(PixelAt({5, 0, 0}).b, 0.3f);
        EXPECT_EQ(PixelAt({-6, 0, 0}).r > PixelAt({5, 0, 0}).r + 0.3f, row.showsDepth);
    }
}

TEST_F(PassesTest, TheTransparentCopyIsMadeWhileAnyoneGrabs) {
    EditAsset().supportCameraTransparentTexture = true;
    AddQuad({0, 32, 32, 32}, Solid({0.8f, 0.5f, 0.2f}));
    // The viewer covers 32 to 64 in x and 0 to 32 in y. Pixel 40, 24 is a quarter across it and
    // three quarters up, so it shows the top left quarter of the copied picture, where the
    // coloured quad is.
    AddQuad({32, 0, 32, 32}, MaterialOf(ViewerShader("_CameraTransparentTexture")));
    const auto grabbed = [] {
        RunFrame();
        return Pixel(40, 24);
    };
    // No one has asked for a grab yet, so this call has nothing to take back. It must not count:
    // requests starting at -1 would be at 0 after two calls with true and one with false, and the
    // copy expected below would be missing.
    CustomGraphicsSettings::SetEnableGrabPass(false);
    EXPECT_THAT(grabbed(), LooksLike(Color::Black()));

    CustomGraphicsSettings::SetEnableGrabPass(true);
    CustomGraphicsSettings::SetEnableGrabPass(true);
    CustomGraphicsSettings::SetEnableGrabPass(false);
    EXPECT_THAT(grabbed(), LooksLike({0.8f, 0.5f, 0.2f}));
    EXPECT_EQ(RunFrameAndKeep("_CameraTransparentTexture")->Width(), 32);
    // By default the copy is half the width of the window. Without downsampling it is still
    // smaller than the window, 51 instead of 64, so do not expect full size here.
    EditAsset().transparentDownsampling = Downsampling::None;
    EditAsset().supportCameraDepthTexture = true;
    EXPECT_THAT(grabbed(), LooksLike({0.8f, 0.5f, 0.2f}));
    EXPECT_EQ(RunFrameAndKeep("_CameraTransparentTexture")->Width(), 51);

    // One request is still open, but at these two levels the copy is not made and the viewer reads
    // black. Both levels change together, so this does not tell which of them decides.
    CustomGraphicsSettings::sceneQuality = eGradeSettingLevel::Medium;
    CustomGraphicsSettings::fxQuality = eGraphicsQuality::Medium;
    EXPECT_THAT(grabbed(), LooksLike(Color::Black()));
}

TEST_F(PassesTest, TheOpaqueCopyIsScaledDownAndTheBoxFilterSeesEveryPixel) {
    EditAsset().supportCameraDepthTexture = true;
    // A white column one pixel wide at the left edge reveals which source pixels each filter
    // reads.
    AddQuad({0, 32, 1, 32}, Solid(Color::White()));
    CopyColorPass pass;
    ExtendedSetup setup;
    setup.addPasses = [&](ScriptableRenderer& renderer) {
        pass.Setup(sceneColor, copy);
        renderer.EnqueuePass(&pass);
    };
    // One registration serves all four frames. A setup stays with its camera, unlike a pass given
    // to AddRenderEventPass, which is gone after one frame.
    HVPipeline::AddRenderSetup(&GetCamera(), &setup);
    // The first texel covers 1, 2 or 4 source columns, of which one is white. Averaging two gives
    // 0.5 and the box over four gives 0.25. A single bilinear sample in the middle of four columns
    // blends only the inner two and misses the white one, hence 0.
    for (const auto& [downsampling, size, light] : {std::tuple{Downsampling::None, 64, 1.0f},
                                                    {Downsampling::_2xBilinear, 32, 0.5f},
                                                    {Downsampling::_4xBox, 16, 0.25f},
                                                    {Downsampling::_4xBilinear, 16, 0.0f}}) {
        EditAsset().opaqueDownsampling = downsampling;
        RenderTexture& result = *RunFrameAndKeep(copy.id);
        EXPECT_EQ(result.Width(), size);
        // The second row from the top is inside the white column at each size: at 16 it stands for
        // window rows 56 to 59, and the column starts at 32.
        EXPECT_THAT(result.ReadPixels(0, size - 2, 1, 1).GetPixel(0, 0), LooksLike(Color(light, light, light).Gamma()));
    }
}

TEST_F(PassesTest, DepthIsCopiedToATextureOrToTheWindow) {
    EditAsset().supportCameraDepthTexture = true;
    AddQuad({0, 32, 64, 32}, Solid(Color::Red()), -90);
    Material& late = Solid(Color::Green());
    // The default passes do not draw this queue, so the green quad appears only through drawLate,
    // after the depth has been put on the window.
    late.SetRenderQueue(RenderQueue::kLast);
    AddQuad({0, 0, 64, 64}, late);

    CopyDepthPass toTexture;
    SceneViewDepthCopyPass toWindow;
    RenderPostTransparentForwardPass drawLate;
    // Both ends of the range are the same queue, so this pass draws the late quad and nothing
    // else.
    drawLate.transparentFilterSettings = {RenderQueue::kLast, RenderQueue::kLast};
    ExtendedSetup setup;
    HVPipeline::AddRenderSetup(&GetCamera(), &setup);
    for (const bool flip : {false, true}) {
        // Depth travels from the camera to the copy and from there to the window, and the green
        // quad is then tested against it. The lambda is assigned anew for each turn because it has
        // to capture the current flip.
        setup.addPasses = [&](ScriptableRenderer& renderer) {
            toTexture.Setup(sceneDepth, copy, flip, true);
            toWindow.Setup(copy);
            renderer.EnqueuePass(&toTexture);
            renderer.EnqueuePass(&toWindow);
            renderer.EnqueuePass(&drawLate);
        };
        RunFrame();
        // Upright, the near red quad in the top half holds green back there, and green fills the
        // bottom. Flipped, the red quad's depth lies at the bottom: green covers red at the top
        // and is rejected below, where the background stays black.
        EXPECT_THAT(Pixel(32, 48), LooksLike(flip ? Color::Green() : Color::Red()));
        EXPECT_THAT(Pixel(32, 16), LooksLike(flip ? Color::Black() : Color::Green()));
    }
}

TEST_F(PassesTest, TheUIInTheSceneIsDrawnOnTheWindowBehindWhatIsNearer) {
    EditAsset().supportCameraDepthTexture = true;
    AddQuad({0, 0, 32, 64}, Solid(Color::Red()), -10);
    // The quad is half transparent green, so neither green nor a blend of it may show up: the
    // expected white proves that the quad's own material was not used.
    AddQuad({0, 0, 64, 32}, Solid({0, 1, 0, 0.5f})).GetGameObject()->SetLayer(kUIScene);
    Render3DUIPass pass;
    ExtendedSetup setup;
    setup.addPasses = [&](ScriptableRenderer& renderer) { renderer.EnqueuePass(&pass); };
    HVPipeline::AddRenderSetup(&GetCamera(), &setup);
    RunFrame();
    EXPECT_THAT(Pixel(16, 16), LooksLike(Color::Red()));
    EXPECT_THAT(Pixel(48, 16), LooksLike(Color::White())) << "the pipeline's material stands in for its own";
    EXPECT_THAT(Pixel(48, 48), LooksLike(Color::Black()));
}

TEST_F(PassesTest, TheUIInTheSceneIsPreciseOnlyForTheMainCameraAtFullWidthAboveAMediumScene) {
    RunFrame();
    Camera& other = *GameObject::Create("Other")->AddComponent<Camera>();
    const int fullWidth = GetCamera().PixelWidth();
    // The camera is decided first: any but the main one gets None at whatever level. The main
    // camera needs both a level above Medium and the full width for Precise, so High at half width
    // falls back to Almost.
    const struct {
        const Camera& camera;
        eGradeSettingLevel quality;
        int width;
        Render3DUIPolicy policy;
    } cases[] = {
        {other, eGradeSettingLevel::Supreme, fullWidth, Render3DUIPolicy::None},
        {other, eGradeSettingLevel::Low, fullWidth, Render3DUIPolicy::None},
        {GetCamera(), eGradeSettingLevel::Low, fullWidth, Render3DUIPolicy::Almost},
        {GetCamera(), eGradeSettingLevel::Medium, fullWidth, Render3DUIPolicy::Almost},
        {GetCamera(), eGradeSettingLevel::High, fullWidth, Render3DUIPolicy::Precise},
        {GetCamera(), eGradeSettingLevel::Supreme, fullWidth, Render3DUIPolicy::Precise},
        {GetCamera(), eGradeSettingLevel::High, fullWidth / 2, Render3DUIPolicy::Almost},
        // Scripts may set a level that grading never gives; only the two lowest count as low.
        {GetCamera(), eGradeSettingLevel{5}, fullWidth, Render3DUIPolicy::Precise},
    };
    for (const auto& c : cases) {
        CustomGraphicsSettings::sceneQuality = c.quality;
        EXPECT_EQ(Render3DUIPass::DecidePolicy(c.camera, {.width = c.width}), c.policy)
            << c.camera.Name() << ", level " << static_cast<int>(c.quality) << ", width " << c.width;
    }
}

TEST_F(PassesTest, ExcludedMaterialsAreMarkedInTheStencilWhereTheyShow) {
    Material& excluded = Lit(Color::White());
    // The same number is the stencil reference that the viewer quad compares with.
    excluded.SetInt("_PPExclude", 128);
    // The excluded quad fills the left half, and a nearer plain one covers the bottom half, so
    // only the top left 32 by 32 stays visible. The viewer in front of both turns marked pixels
    // white, and its late queue means that the marks must last until after the transparent passes.
    AddQuad({0, 0, 32, 64}, excluded);
    AddQuad({0, 0, 64, 32}, Lit(Color::White()), -10);
    AddQuad({0, 0, 64, 64}, MaterialOf(ViewerShader("_White", "#pragma stencil ref 128 comp Equal")), -20);
    Shader::Globals().SetTexture("_White", &Texture2D::WhiteTexture());
    ExtendedSetup setup;
    HVPipeline::AddRenderSetup(&GetCamera(), &setup);
    // The marks are made for every camera, whether or not its post layer reads them.
    for (const bool excludes : {false, true}) {
        setup.excludes = excludes;
        RunFrame();
        EXPECT_EQ(CountPixels(Color::White()), 32 * 32) << "excludes " << excludes;
    }
}

// The exclusion pass leaves out its draws where they would only write zeros over zeros; the marks stay the same.
TEST_F(PassesTest, TheExclusionMarksAreTheSameWhateverTheStencilPassLeavesOut) {
    // The values index the materials array below, so the two must be kept in the same order.
    enum Kind { kPlain, kOtherPlain, kExcluded, kMarker };
    struct Quad {
        Rect area;
        Kind kind;
        float z;
    };
    // The viewer adds a white pixel for each mark. An excluded quad of 32 by 64 counts in full
    // when in front, and loses its lower 32 rows when a plain one covers them. The first two rows
    // have the same layout and two different materials each, so their draw counts can be compared;
    // they must stay first.
    const struct {
        const char* name;
        std::vector<Quad> quads;
        int marked;
    } kCases[] = {
        {"none excluded", {{{0, 0, 32, 64}, kOtherPlain, 0}, {{0, 0, 64, 32}, kPlain, -10}}, 0},
        {"excluded behind a plain one", {{{0, 0, 32, 64}, kExcluded, 0}, {{0, 0, 64, 32}, kPlain, -10}}, 32 * 32},
        {"excluded in front of a plain one", {{{0, 0, 32, 64}, kExcluded, -10}, {{0, 0, 64, 32}, kPlain, 0}}, 32 * 64},
        // Marked all over by an opaque surface drawn first: the plain quad in front takes the mark away.
        {"marked before, under a plain one", {{{0, 0, 64, 64}, kMarker, 10}, {{0, 0, 64, 32}, kPlain, 0}}, 64 * 32},
    };
    Material& plain = Lit(Color::White());
    Material& otherPlain = Lit(Color::White());
    Material& excluded = Lit(Color::White());
    excluded.SetInt("_PPExclude", 128);
    Material& marker = MaterialOf(R"(
        #pragma shader "Test/Marker"
        #pragma queue 1000
        #include "engine/Object.glsl"
        #pragma pass
        #pragma stencil ref 128 pass Replace writemask 128
        #ifdef VERTEX
        void main() { gl_Position = WorldToClip(WorldPosition(ObjectToWorld())); }
        #else
        out vec4 o_color;
        void main() { o_color = EncodeOutput(vec4(1.0, 0.0, 0.0, 1.0)); }
        #endif)");
    Material* const materials[] = {&plain, &otherPlain, &excluded, &marker};
    AddQuad({0, 0, 64, 64}, MaterialOf(ViewerShader("_White", "#pragma stencil ref 128 comp Equal")), -20);
    Shader::Globals().SetTexture("_White", &Texture2D::WhiteTexture());
    std::vector<int64_t> draws;
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.name);
        std::vector<GameObject*> objects;
        for (const Quad& quad : row.quads) {
            objects.push_back(AddQuad(quad.area, *materials[quad.kind], quad.z).GetGameObject());
        }
        // The counter runs on from frame to frame, so the draws of one row are the difference
        // around its frame.
        const int64_t before = Graphics::DrawCallCount();
        RunFrame();
        draws.push_back(Graphics::DrawCallCount() - before);
        EXPECT_EQ(CountPixels(Color::White()), row.marked);
        // The quads are removed at once so that the next row starts with nothing but the viewer,
        // which would otherwise count marks of earlier rows.
        for (GameObject* object : objects) {
            DestroyImmediate(object);
        }
    }
    // With nothing excluded, the stencil pass draws neither of the two materials that the second row draws it for.
    EXPECT_EQ(draws[0], draws[1] - 2);
}

TEST_F(PassesTest, InAHighSceneBlendedSurfacesJoinTheDepthAtTheEnd) {
    EditAsset().supportCameraDepthTexture = true;
    Material& glass = Lit(Color::White());
    glass.SetRenderQueue(RenderQueue::kTransparent);
    // Without depth writes the glass leaves no trace in the depth while it is being blended;
    // whatever is found there at the end was added by a later pass.
    glass.SetInt("_ZWrite", 0);
    AddQuad({0, 0, 64, 64}, glass);
    // The depth is drawn into a colour texture so that it can be read as a red value. One texel is
    // enough because the glass fills the window. It gives 0.5 where the glass was added and 1, the
    // far end, where it was not.
    RenderTexture& depth = *CreateObject<RenderTexture>(1, 1, 0, RenderTextureFormat::ARGBHalf);
    for (const auto& [quality, expected] : {std::pair{eGradeSettingLevel::High, 0.5f}, {eGradeSettingLevel::Low, 1}}) {
        CustomGraphicsSettings::sceneQuality = quality;
        Graphics::Blit(RunFrameAndKeep(sceneDepth.id), &depth);
        EXPECT_NEAR(depth.ReadPixels(0, 0, 1, 1).GetPixel(0, 0).r, expected, 0.01f);
    }
}

TEST_F(PassesTest, MultisampledColourIsResolved) {
    EditAsset().supportCameraDepthTexture = true;
    CustomGraphicsSettings::enableFSAA = true;
    // The edge falls in the middle of pixel column 32, so half of its samples are white and half
    // black. The resolved texel has to be their mean, 0.5 in linear light.
    AddQuad({0, 0, 32.5f, 64}, Solid(Color::White()));
    ResolveFSAAPass pass;
    ExtendedSetup setup;
    setup.addPasses = [&](ScriptableRenderer& renderer) {
        // The descriptor is fetched here and not before the frame, because the default setup has
        // to run first for it to describe this frame's target.
        pass.Setup(HVPipeline::defaultRendererSetup().getRtDescriptor(), copy, sceneColor, {}, sceneDepth);
        renderer.EnqueuePass(&pass);
    };
    HVPipeline::AddRenderSetup(&GetCamera(), &setup);
    RenderTexture& resolved = *RunFrameAndKeep(copy.id);
    EXPECT_EQ(resolved.AntiAliasing(), 1);
    EXPECT_THAT(resolved.ReadPixels(32, 8, 1, 1).GetPixel(0, 0), LooksLike(Color::Gray().Gamma()));
}

// Each shader is warmed up for one variant with all keywords on at once. That brings the code
// behind the keywords together in a single compile, but it does not go through the combinations in
// which some are off.
TEST_F(PassesTest, EveryShaderCompiles) {
    const KeywordSet kEverything = {"_SHADOWS_ENABLED",
                                    "_SHADOWS_SOFT",
                                    "_SHADOWS_CASCADE",
                                    "_ADDITIONAL_LIGHTS",
                                    "_REFLECTION_MAP",
                                    "_VERTEX_FOG",
                                    "_NORMALMAP",
                                    "_METALLICROUGHNESSMAP",
                                    "_OCCLUSIONMAP",
                                    "_EMISSIONMAP",
                                    "_ALPHATEST_ON",
                                    "LIGHTMAP_ON",
                                    "SKINNED",
                                    "_UNIQUE_CHAR_SHADOW",
                                    "SELFSHADOW",
                                    "_ADD_SECOND_DIRLIGHT",
                                    "USE_PCF_SHADOW",
                                    "MW_PROJECTOR_FOR_SRP",
                                    "NEEDFILLG",
                                    "ISBUTTOM",
                                    "_MAINTEX_UV1",
                                    "_NORMALMAP_UV1",
                                    "_METALLICROUGHNESSMAP_UV1",
                                    "_OCCLUSIONMAP_UV1",
                                    "_EMISSIONMAP_UV1"};
    for (const Handle<Object> shader : Content().Open().LoadAllAssets(&ClassOf<Shader>())) {
        EXPECT_TRUE(shader.As<Shader>()->IsSupported()) << shader->Name();
        EXPECT_TRUE(shader.As<Shader>()->WarmUp(0, kEverything)) << shader->Name();
    }
}

}  // namespace
