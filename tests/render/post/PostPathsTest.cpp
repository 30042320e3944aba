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
#include "tests/engine/graphics/support/AllocationCounter.h"
#include "tests/render/support/PostStage.h"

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
class PostPathsTest : public testing::Test, public test::PostStage {
protected:
    PostPathsTest() {
        GetCamera().SetBackgroundColor(kBackground);
        AddQuad({0, 32, 32, 32}, Solid(kMark));
    }

    template <class Read>
    static void ExpectPicture(Read pixel) {
        EXPECT_THAT(pixel(16, 48), LooksLike(kMark, kHdrSteps));
        EXPECT_THAT(pixel(16, 16), LooksLike(kBackground, kHdrSteps));
        EXPECT_THAT(pixel(48, 48), LooksLike(kBackground, kHdrSteps));
    }
};

TEST_F(PostPathsTest, ThePostPathIsUprightAndAsBrightAsTheDirectOne) {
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
    Effect<MWBlackScreen>().m_BlackScreenPercent.Override(1);
    for (const bool excludes : {false, true}) {
        SCOPED_TRACE(excludes);
        Layer().isPPExcludeRequired = excludes;
        RunFrame();
        EXPECT_THAT(Pixel(48, 16), LooksLike(excludes ? Color::Green() : Color::Black()));
        EXPECT_THAT(Pixel(16, 48), LooksLike(Color::Black()));
    }
}

TEST_F(PostPathsTest, WithoutItsResourcesTheLayerLetsThePictureThrough) {
    Layer().m_Resources = nullptr;
    RunFrame();
    ExpectPicture(Pixel);
}

// A camera that is not the main one draws straight into its target, which the post layer then reads from.
TEST_F(PostPathsTest, ACameraThatIsNotTheMainOneShowsItsPictureThroughItsPostLayer) {
    GetCamera().GetGameObject()->SetTag("Untagged");
    RunFrame();
    ASSERT_NE(HVPipeline::mainCamera(), &GetCamera());
    ExpectPicture(Pixel);
}

TEST_F(PostPathsTest, ATargetTextureGetsTheSamePictureWithoutEncoding) {
    RenderTexture& target = *CreateObject<RenderTexture>(64, 64, 24);
    GetCamera().SetTargetTexture(&target);
    RunFrame();
    ExpectPicture([&](int x, int y) { return TexelOf(target, x, y); });
}

TEST_F(PostPathsTest, AFetchSeesThePictureBeforeItsEffects) {
    std::vector<Color> fetched;
    HVPipeline::HVEndFrameRendering += [&fetched](RenderContext&, HVPipeline::Cameras) {
        if (RenderTexture* copy = Shader::Globals().GetTexture(FetchRenderPass::kSceneCopy).As<RenderTexture>()) {
            fetched.push_back(TexelOf(*copy, 16, 48));
        }
    };
    HVPipeline::defaultRendererSetup().setFetchRenderPass(std::make_shared<FetchRenderPass>(), "MainCamera");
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
    for (int frame = 0; frame < 3; ++frame) {
        RunFrame();
    }
    const GpuObjectCounts objects = GraphicsDevice::ObjectCounts();
    const test::AllocationCounter allocations;
    RunFrame();
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(GraphicsDevice::ObjectCounts(), objects);
}

}  // namespace
