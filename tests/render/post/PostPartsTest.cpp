/*
 * Checks single pieces of the post-processing code by the numbers they return instead of by
 * finished pictures. Most tests call one function with a few inputs, often from a table, and
 * compare the result with values worked out by hand. The two that need the loaded shaders or the
 * stage's camera and layer use a fixture, and there the results are read from the shaders or from
 * a material. The plain tests hold a fresh scene until they end.
 */
#include "engine/graphics/Shader.h"
#include "engine/graphics/shader/ShaderDefinition.h"
#include "engine/scene/GameObject.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/post/core/ParameterOverride.h"
#include "render/post/core/PropertySheet.h"
#include "render/post/effects/HableCurve.h"
#include "render/post/effects/MWDepthOfField.h"
#include "render/post/effects/MWHeightFog.h"
#include "render/post/effects/MWLightShaft.h"
#include "render/post/effects/MWRadialBlur.h"
#include "render/post/effects/ScreenEffectTime.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PostStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace engine;
using namespace Halvar::SRP;
using namespace PostProcessing;

TEST(HableCurve, TheNeutralCurveIsTheIdentityAndAnyCurveMapsWhiteToWhite) {
    const test::FreshScene fresh;
    HableCurve curve;
    curve.Init(0, 0.5f, 0, 0.5f, 0, 1);
    for (const float x : {0.01f, 0.1f, 0.3f, 0.5f, 0.9f, 1.0f}) {
        EXPECT_NEAR(curve.Eval(x), x, 1e-4f) << x;
    }
    curve.Init(0.6f, 0.4f, 0.8f, 0.3f, 0.5f, 1.2f);
    EXPECT_NEAR(curve.Eval(curve.whitePoint), 1, 1e-4f);
    // Starting from 0 also rules out a negative first sample. Equal neighbours pass, so the curve
    // may be flat in places but may not fall.
    float previous = 0;
    for (float x = 0.02f; x < curve.whitePoint; x += 0.02f) {
        EXPECT_GE(curve.Eval(x), previous) << x;
        previous = curve.Eval(x);
    }
}

TEST(ParameterOverride, EachKindBlendsByItsOwnRule) {
    const test::FreshScene fresh;
    constexpr int kMost = std::numeric_limits<int>::max();
    constexpr int kLeast = std::numeric_limits<int>::min();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The halves show rounding toward zero: 1.5 gives 1 and -1.5 gives -1, where rounding down
    // would give -2. From the least to the most int the difference no longer fits an int, and a
    // float cannot hold the largest int exactly, so that row accepts a result up to 256 short. A
    // weight that is not a number has to leave the start value.
    const struct {
        int from, to;
        float t;
        int lowest, highest;
    } kInts[] = {
        {0, 3, 0.5f, 1, 1},
        {0, -3, 0.5f, -1, -1},
        {5, 9, 0, 5, 5},
        {5, 9, 1, 9, 9},
        {kLeast, kMost, 1, kMost - 256, kMost},
        {kMost, kLeast, 1, kLeast, kLeast},
        {4, 8, nan, 4, 4},
    };
    const IntParameter ints;
    for (const auto& c : kInts) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << " by " << c.t);
        const int blended = ints.Interp(c.from, c.to, c.t);
        EXPECT_GE(blended, c.lowest);
        EXPECT_LE(blended, c.highest);
    }
    EXPECT_FLOAT_EQ(FloatParameter().Interp(1, 3, 0.25f), 1.5f);
    // Alpha blends like the other channels: from 1 to 0 by 0.25 is 0.75.
    EXPECT_EQ(ColorParameter().Interp({0, 1, 0.5f, 1}, {1, 0, 0.5f, 0}, 0.25f), Color(0.25f, 0.75f, 0.5f, 0.75f));
    // The rest step to the volume's value as soon as it weighs anything.
    EXPECT_TRUE(BoolParameter().Interp(false, true, 0.01f));
    EXPECT_FALSE(BoolParameter().Interp(false, true, 0));
    EXPECT_EQ(TonemapperParameter().Interp(Tonemapper::None, Tonemapper::ACES, 0.01f), Tonemapper::ACES);
}

TEST(PostSizes, TheFogTextureFollowsThePostQualityAndTheReferenceSize) {
    const test::FreshScene fresh;
    // At High both sides shrink by 5/6, which keeps the aspect ratio: 2400 becomes 2000 and 1080
    // becomes 900. The other two rows come out at half of each side.
    const struct {
        eGraphicsQuality quality;
        int width, height, fogWidth, fogHeight;
    } kCases[] = {
        {eGraphicsQuality::High, 2400, 1080, 2000, 900},
        {eGraphicsQuality::Medium, 2400, 1080, 1200, 540},
        {eGraphicsQuality::Low, 64, 64, 32, 32},
    };
    for (const auto& c : kCases) {
        // The quality is a static setting and not an argument, so it has to be in place before the
        // size is asked for.
        CustomGraphicsSettings::ppQuality = c.quality;
        const Vector2Int size = MWHeightFogRenderer::FogTextureSize(c.width, c.height);
        EXPECT_EQ(size.x, c.fogWidth);
        EXPECT_EQ(size.y, c.fogHeight);
    }
}

TEST(PostSizes, TheRadialBlurShrinksByItsDownSample) {
    const test::FreshScene fresh;
    // The last argument halves each side that many times: 1920 by 1080 halved twice is 480 by 270.
    // Forty halvings are more than an int has bits, and the size still has to stop at 1 by 1.
    EXPECT_EQ(MWRadialBlurRenderer::BlurSize(1920, 1080, 0), std::pair(1920, 1080));
    EXPECT_EQ(MWRadialBlurRenderer::BlurSize(1920, 1080, 2), std::pair(480, 270));
    EXPECT_EQ(MWRadialBlurRenderer::BlurSize(8, 8, 40), std::pair(1, 1));
}

TEST(ScreenEffectTime, WrapsOnceItPassesAHundredSeconds) {
    const test::FreshScene fresh;
    // The clock starts at 1, so 5940 frames of 1/60 s bring it to 100 and the next one passes it.
    // The 1259 frames left over add up to about 20.98.
    ScreenEffectTime time(1);
    for (int frame = 0; frame < 120 * 60; ++frame) {
        time.Advance(1.0f / 60);
    }
    // It passes 100 in the 5941st frame, and counts the rest from 0.
    EXPECT_NEAR(time.Now(), (120 * 60 - 5941) / 60.0f, 0.05f);
}

class PostShadersTest : public test::FreshSceneTest, public test::PostStage {};

TEST_F(PostShadersTest, EveryPassCompilesWithAllItsKeywords) {
    int passes = 0;
    for (const Handle<Object> object : Content().Open().LoadAllAssets(&ClassOf<Shader>())) {
        Shader& shader = *object.As<Shader>();
        // A shader is skipped only if its name holds none of the three words.
        if (shader.Name().find("PostProcessing") == std::string::npos &&
            shader.Name().find("Morwen") == std::string::npos &&
            shader.Name().find("Subsurface") == std::string::npos) {
            continue;
        }
        // Each pass is built twice, with no keyword and with all of its own at once. The mixtures
        // between are not tried.
        for (int pass = 0; pass < shader.PassCount(); ++pass) {
            const KeywordSet none;
            EXPECT_TRUE(shader.WarmUp(pass, none)) << shader.Name() << " " << pass;
            KeywordSet all;
            for (const ShaderName keyword : shader.Definition().passes[pass].keywords) {
                all.Set(keyword, true);
            }
            EXPECT_TRUE(shader.WarmUp(pass, all)) << shader.Name() << " " << pass;
            ++passes;
        }
    }
    // Without this floor the test would pass with nothing compiled, should the name filter stop
    // matching.
    EXPECT_GE(passes, 30);
}

TEST_F(PostShadersTest, DepthOfFieldGivesItsShaderAFiniteInverseRangeEvenForARangeOfZero) {
    PropertySheetFactory sheets;
    CommandBuffer cmd;
    PostProcessRenderContext context;
    context.SetCamera(&GetCamera());
    context.command = &cmd;
    context.resources = Layer().m_Resources;
    context.propertySheets = &sheets;
    context.uberSheet = &sheets.Get(context.resources->shaders.uber);
    const Handle<PostProcessEffectSettings> settings = PostProcessEffectSettings::Create(ClassOf<MWDepthOfField>());
    DepthOfFieldRenderer renderer;
    renderer.SetSettings(settings);
    renderer.Init();
    // The factory hands out one sheet per shader, so this is the material that the renderer fills
    // in.
    const Material& material = *sheets.Get(context.resources->shaders.depthOfField).material;
    // The inverse of 15 is 1/15 and that of 0.5 is 2. A range of 0 has no inverse, so anything
    // finite from 1000 up to 1e30 will do.
    const struct {
        float range, lowest, highest;
    } kCases[] = {{15, 1 / 15.0f, 1 / 15.0f}, {0.5f, 2, 2}, {0, 1000, 1e30f}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.range);
        settings->As<MWDepthOfField>()->focusRange.Override(c.range);
        renderer.Render(context);
        const float inverse = material.GetVector("_DofParams").y;
        EXPECT_TRUE(std::isfinite(inverse));
        // The slack is a factor and not a fixed amount, as the limits run from about 0.07 to 1e30.
        EXPECT_GE(inverse, c.lowest * 0.9999f);
        EXPECT_LE(inverse, c.highest * 1.0001f);
    }
}

TEST(LightShaft, AMissingLightStandsInTheMiddle) {
    const test::FreshScene fresh;
    const Handle<GameObject> object = GameObject::Create("Camera");
    const Camera& camera = *object->AddComponent<Camera>();
    // The viewport runs from 0 to 1, so 0.5 is the middle on both axes.
    EXPECT_EQ(MWLightShaftRenderer::LightViewportPosition(camera, {}), Vector3(0.5f, 0.5f, 0));
}

}  // namespace
