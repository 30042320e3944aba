/*
 * Runs whole frames through the render pipeline and checks a few pixels of what comes out. The
 * fixture sets up a known picture, a mark on a plain background; a test then changes the pipeline
 * asset, the layer, the cameras or the effects, runs a frame and compares. Several tests expect
 * that same picture again by way of another path, while others look for the trace of an effect.
 * The last one counts GPU objects and allocations instead of looking at colours.
 */
#include "engine/graphics/GraphicsDevice.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/pipeline/HVPipeline.h"
#include "render/pipeline/setups/DefaultRendererSetup.h"
#include "render/post/effects/MWBlackScreen.h"
#include "render/post/effects/MWBloom.h"
#include "render/post/effects/MWColorGrading.h"
#include "render/post/effects/MWDepthOfField.h"
#include "render/post/effects/MWHeightFog.h"
#include "render/post/effects/MWLightShaft.h"
#include "render/post/effects/MWMotionBlur.h"
#include "render/post/effects/MWRadialBlur.h"
#include "render/post/effects/MWWaterEffect.h"
#include "tests/engine/base/support/AllocationCounter.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PostStage.h"

#include <cmath>

namespace {

using namespace engine;
using namespace Halvar::SRP;
using namespace PostProcessing;
using test::LooksLike;

constexpr Color kBackground = {0.2f, 0.4f, 0.6f};
constexpr Color kMark = {0.8f, 0.5f, 0.2f};
constexpr int kHdrSteps = 3;

Color TexelOf(RenderTexture& texture, int x, int y) {
    return texture.ReadPixels(x, y, 1, 1).GetPixel(0, 0);
}

/// A mark fills the top left quarter, as in the pipeline's own path tests.
class PostPathsTest : public test::FreshSceneTest, public test::PostStage {
protected:
    // Positions count from the bottom left of a 64 by 64 picture, so a quad from y = 32 up to 64
    // is in the upper half.
    PostPathsTest() {
        GetCamera().SetBackgroundColor(kBackground);
        AddQuad({0, 32, 32, 32}, Solid(kMark));
    }

    /// Draws after the stage's camera, as a copy of it with a post layer of its own.
    Camera& AddPostCamera(const std::string& name) {
        Camera& camera = *GameObject::Create(name)->AddComponent<Camera>();
        // The copy comes first, as it would replace the depth and clear flags set after it.
        camera.CopyFrom(GetCamera());
        camera.SetDepth(1);
        camera.SetClearFlags(CameraClearFlags::SolidColor);
        // The object is inactive while the layer is added, so that the layer already has its
        // resources when activation enables it.
        camera.GetGameObject()->SetActive(false);
        camera.GetGameObject()->AddComponent<PostProcessLayer>()->m_Resources = Layer().m_Resources;
        camera.GetGameObject()->SetActive(true);
        return camera;
    }

    // Takes any callable from x and y to a colour, so the screen and a texture are judged alike.
    // The points are the centres of three quarters: a picture upside down would show the mark at
    // (16, 16), a mirrored one at (48, 48).
    template <class Read>
    static void ExpectPicture(Read pixel) {
        EXPECT_THAT(pixel(16, 48), LooksLike(kMark, kHdrSteps));
        EXPECT_THAT(pixel(16, 16), LooksLike(kBackground, kHdrSteps));
        EXPECT_THAT(pixel(48, 48), LooksLike(kBackground, kHdrSteps));
    }
};

TEST_F(PostPathsTest, ThePostPathIsUprightAndAsBrightAsTheDirectOne) {
    // The rows are all held to the same colours, so a path that encodes twice, or not at all,
    // fails on brightness even if its picture is upright.
    const struct {
        const char* name;
        bool post, hdr, depth, exclude;
    } kPaths[] = {
        {"direct", false, false, false, false},
        {"blit", false, true, true, false},
        {"post", true, false, true, false},
        {"post in HDR", true, true, true, false},
        {"post with exclusion", true, true, true, true},
    };
    for (const auto& path : kPaths) {
        SCOPED_TRACE(path.name);
        EditAsset().supportPostProcess = path.post;
        EditAsset().supportHDR = path.hdr;
        EditAsset().supportCameraDepthTexture = path.depth;
        Layer().isPPExcludeRequired = path.exclude;
        RunFrame();
        ExpectPicture(Pixel);
    }
}

TEST_F(PostPathsTest, AnExcludedObjectKeepsItsColourWhileTheLayerAsks) {
    Material& excluded = NewMaterial("scene/Unlit.shader");
    excluded.SetMainColor(Color::Green());
    excluded.SetFloat("_PPExclude", 128);
    AddQuad({40, 8, 16, 16}, excluded);
    // At 1 the effect turns the picture black, so whatever keeps a colour has been left out of it.
    Effect<MWBlackScreen>().m_BlackScreenPercent.Override(1);
    for (const bool excludes : {false, true}) {
        SCOPED_TRACE(excludes);
        Layer().isPPExcludeRequired = excludes;
        RunFrame();
        // (48, 16) is the centre of the excluded quad. The same quad goes black when the layer
        // does not ask, so the material's value alone does not protect it.
        EXPECT_THAT(Pixel(48, 16), LooksLike(excludes ? Color::Green() : Color::Black()));
        EXPECT_THAT(Pixel(16, 48), LooksLike(Color::Black()));
    }
}

TEST_F(PostPathsTest, WithoutItsResourcesTheLayerLetsThePictureThrough) {
    Layer().m_Resources = nullptr;
    RunFrame();
    ExpectPicture(Pixel);
}

// A camera that is not the main one draws into targets of its own as well, which the post layer reads from.
TEST_F(PostPathsTest, ACameraThatIsNotTheMainOneShowsItsPictureThroughItsPostLayer) {
    GetCamera().GetGameObject()->SetTag("Untagged");
    RunFrame();
    // Guards the premise: if the camera still counted as the main one, the check below would pass
    // by the ordinary path and show nothing new.
    ASSERT_NE(HVPipeline::mainCamera(), &GetCamera());
    ExpectPicture(Pixel);
}

TEST_F(PostPathsTest, TwoCamerasWithPostLayersBothShowTheHigherDepthOnTop) {
    constexpr Color kSecond = {0.1f, 0.7f, 0.3f};
    Camera& second = AddPostCamera("Second");
    second.SetBackgroundColor(kSecond);
    // It sees nothing of the stage, and shows its background alone.
    second.SetCullingMask(1 << 30);
    // Rectangles are fractions of the screen, so the right half starts at x = 32. The rows set
    // depth 1 or -1 to place the second camera above or below the stage's own.
    const struct {
        const char* name;
        Rect rect;
        float depth;
        bool secondOnTop;
    } kCases[] = {
        {"in the right half, above", {0.5f, 0, 0.5f, 1}, 1, true},
        {"over all, above", {0, 0, 1, 1}, 1, true},
        {"over all, below", {0, 0, 1, 1}, -1, false},
    };
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.name);
        second.SetRect(row.rect);
        second.SetDepth(row.depth);
        RunFrame();
        // The two left points change only if the second camera is on top and starts at the left
        // edge. In the first row it is on top, but x = 16 lies outside its half, so the mark
        // stays.
        const bool coversLeft = row.secondOnTop && row.rect.x == 0;
        EXPECT_THAT(Pixel(16, 48), LooksLike(coversLeft ? kSecond : kMark, kHdrSteps));
        EXPECT_THAT(Pixel(16, 16), LooksLike(coversLeft ? kSecond : kBackground, kHdrSteps));
        EXPECT_THAT(Pixel(48, 48), LooksLike(row.secondOnTop ? kSecond : kBackground, kHdrSteps));
    }
}

TEST_F(PostPathsTest, ASecondCamerasEffectsReadItsOwnDepth) {
    // Each camera looks at a black wall through flat fog, which lets half the light through every 20 m: the main
    // camera's wall is 10 m away, the second's 20 m.
    LookAt({0, 0, -10}, {0, 0, 0});
    AddQuad({-50, -50, 100, 100}, Solid(Color::Black()), 0);
    MWHeightFog& fog = Effect<MWHeightFog>();
    // Light falls by 2 to the power of -(density times distance): 0.05 times 20 m is 1, which
    // leaves a half, and 0.05 times 10 m is 0.5, which leaves about 0.71.
    fog.m_FogDensity.Override(0.05f);
    // No falloff makes the fog equally dense at any height, so only distance counts. The full
    // maximum opacity below keeps it from being capped.
    fog.m_FogHeightFallOff.Override(0);
    fog.m_FogMaxOpacity.Override(1);
    Camera& second = AddPostCamera("Second");
    // Far off to the side, this camera sees its own wall, from x = 450 to 550, and not the first
    // one, which ends at 50.
    second.GetTransform()->SetLocalPose({500, 0, -20}, {}, Vector3::One());
    AddQuad({450, -50, 100, 100}, Solid(Color::Black()), 0);
    for (const Rect rect : {Rect(0, 0, 1, 1), Rect(0.5f, 0, 0.5f, 1)}) {
        SCOPED_TRACE(rect.x);
        second.SetRect(rect);
        RunFrame();
        Screenshot("post-second-camera-fog");
        // With the other camera's depth this would be about 0.29 instead of 0.5.
        EXPECT_THAT(Pixel(48, 32), LooksLike(GreyOf(0.5f), 3));
        // Over the full screen the second camera covers this point too, so the main camera's fog
        // shows only beside the half-width one.
        if (rect.x > 0) {
            EXPECT_THAT(Pixel(16, 32), LooksLike(GreyOf(1 - std::exp2(-0.5f)), 3));
        }
    }
}

TEST_F(PostPathsTest, ATargetTextureGetsTheSamePictureWithoutEncoding) {
    // The size matches the screen's, so the same points can be sampled.
    RenderTexture& target = *CreateObject<RenderTexture>(64, 64, 24);
    GetCamera().SetTargetTexture(&target);
    RunFrame();
    ExpectPicture([&](int x, int y) { return TexelOf(target, x, y); });
}

TEST_F(PostPathsTest, AFetchSeesThePictureBeforeItsEffects) {
    std::vector<Color> fetched;
    // The copy is looked up in the shader globals as the frame ends. A frame without one adds
    // nothing to the list, which the size check below then catches.
    HVPipeline::HVEndFrameRendering += [&fetched](RenderContext&, HVPipeline::Cameras) {
        if (RenderTexture* copy = Shader::Globals().GetTexture(FetchRenderPass::kSceneCopy).As<RenderTexture>()) {
            fetched.push_back(TexelOf(*copy, 16, 48));
        }
    };
    HVPipeline::defaultRendererSetup().setFetchRenderPass(std::make_shared<FetchRenderPass>(), "MainCamera");
    // The effect blackens the final picture, so a mark found in the copy can only have been taken
    // before it.
    Effect<MWBlackScreen>().m_BlackScreenPercent.Override(1);
    RunFrame();
    EXPECT_THAT(Pixel(16, 48), LooksLike(Color::Black()));
    ASSERT_EQ(fetched.size(), 1);
    EXPECT_THAT(fetched[0], LooksLike(kMark, kHdrSteps));
}

TEST_F(PostPathsTest, ASteadyFrameMakesNoNewTargetsAndAllocatesNothing) {
    EditAsset().supportHDR = true;
    Effect<MWBlackScreen>().m_BlackScreenPercent.Override(0.5f);
    Effect<MWBloom>();
    Effect<MWHeightFog>();
    Effect<MWDepthOfField>();
    Effect<MWColorGrading>();
    Effect<MWMotionBlur>();
    Effect<MWLightShaft>();
    Effect<MWRadialBlur>();
    Effect<MWWaterEffect>().WaterEffectIntensity.Override(0.5f);
    // These frames let everything that is made on first use, or kept from one frame to the next,
    // come into being before the counting starts.
    for (int frame = 0; frame < 3; ++frame) {
        RunFrame();
    }
    // Taken before the allocation counter exists, so that taking it is not counted. For the same
    // reason the allocations are checked before the objects are counted again.
    const GpuObjectCounts objects = GraphicsDevice::ObjectCounts();
    const test::AllocationCounter allocations;
    RunFrame();
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(GraphicsDevice::ObjectCounts(), objects);
}

}  // namespace
