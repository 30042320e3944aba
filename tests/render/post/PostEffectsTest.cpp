/*
 * Renders small 64 by 64 scenes through the post-processing effects and judges each effect by the
 * pixels it leaves. A test adds quads, switches an effect on with Effect<>(), overrides its
 * parameters, runs a frame and reads the picture back, often comparing it with a frame drawn
 * without the effect. An effect also depends on the static switches and the quality in
 * CustomGraphicsSettings. A value set there holds for the following frames until it is set again,
 * so the order of steps within a test matters.
 */
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture2D.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/post/effects/MWBlackScreen.h"
#include "render/post/effects/MWBloom.h"
#include "render/post/effects/MWColorGrading.h"
#include "render/post/effects/MWDepthOfField.h"
#include "render/post/effects/MWDizzyEffect.h"
#include "render/post/effects/MWFreeze.h"
#include "render/post/effects/MWGlitchEffect.h"
#include "render/post/effects/MWHeightFog.h"
#include "render/post/effects/MWLightShaft.h"
#include "render/post/effects/MWMotionBlur.h"
#include "render/post/effects/MWRadialBlur.h"
#include "render/post/effects/MWStroke.h"
#include "render/post/effects/MWToneMapping.h"
#include "render/post/effects/MWVignette.h"
#include "render/post/effects/MWWaterEffect.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PostStage.h"

#include <fmt/format.h>

#include <cmath>

namespace {

using namespace engine;
using namespace Halvar::SRP;
using namespace PostProcessing;
using test::LooksLike;

constexpr Color kMark = {0.8f, 0.5f, 0.2f};

float Brightness(const Color& color) {
    return color.r + color.g + color.b;
}

/// An unlit grey that marks itself with a stencil bit, as the outline and the skin's materials do.
std::string MarkedShader(int bit, float grey) {
    // The bit is both the stencil reference and the write mask, so the other stencil bits stay as
    // they are. It is part of the shader's name too, which keeps shaders for different bits apart.
    // Doubled braces come out of the formatting as single ones. The grey is made linear before it
    // is encoded for output, so 0.5 shows on the screen as 0.5.
    return fmt::format(R"(#pragma shader "Test/Marked{0}"
        #pragma stencil ref {0} pass Replace writemask {0}
        #include "engine/Object.glsl"
        #pragma pass
        #ifdef VERTEX
        void main() {{ gl_Position = WorldToClip(WorldPosition(ObjectToWorld())); }}
        #else
        out vec4 o_color;
        void main() {{ o_color = EncodeOutput(vec4(GammaToLinear(vec3({1})), 1.0)); }}
        #endif)",
                       bit, grey);
}

class PostEffectsTest : public test::FreshSceneTest, public test::PostStage {
protected:
    /// The picture of the last frame.
    static std::vector<Color> Picture() {
        // Copies the pixels row by row, so the result outlives the next frame and can be compared
        // with it.
        std::vector<Color> pixels;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                pixels.push_back(Pixel(x, y));
            }
        }
        return pixels;
    }

    // Counts the pixels whose three channels added together differ by more than 0.05. A change of
    // hue that keeps the sum is not counted. Both pictures must have the same size, as the loop
    // runs over the first.
    static int Differences(const std::vector<Color>& a, const std::vector<Color>& b) {
        int count = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            count += std::abs(Brightness(a[i]) - Brightness(b[i])) > 0.05f ? 1 : 0;
        }
        return count;
    }
};

TEST_F(PostEffectsTest, ABlackScreenFadesToItsColour) {
    AddQuad({0, 0, 64, 64}, Solid(kMark));
    MWBlackScreen& black = Effect<MWBlackScreen>();
    black.m_BlackScreenPercent.Override(0.25f);
    RunFrame();
    // At 0.25 three quarters of the picture are left. At 1 nothing of it is, so the second frame
    // must show pure blue.
    EXPECT_THAT(Pixel(10, 10), LooksLike(Scaled(kMark, 0.75f)));
    black.m_BlackScreenColor.Override(Color::Blue());
    black.m_BlackScreenPercent.Override(1);
    RunFrame();
    EXPECT_THAT(Pixel(10, 10), LooksLike(Color::Blue()));
}

TEST_F(PostEffectsTest, ColourGradingAppliesTheExposureUnlessTheLayerBreaksBeforeIt) {
    AddQuad({0, 0, 64, 64}, Solid(kMark));
    // One stop of exposure doubles the light.
    Effect<MWColorGrading>().postExposure.Override(1);
    RunFrame();
    EXPECT_THAT(Pixel(10, 10), LooksLike(Scaled(kMark, 2), 3));
    // The exposure is still set, so the mark comes back only because the layer leaves the grading
    // out.
    Layer().breakBeforeColorGrading = true;
    RunFrame();
    EXPECT_THAT(Pixel(10, 10), LooksLike(kMark));
}

TEST_F(PostEffectsTest, EveryChangeOfTheToneCurveBakesAgainEvenAtTheSameSum) {
    AddQuad({0, 0, 64, 64}, Solid(Color::Gray()));
    MWColorGrading& grading = Effect<MWColorGrading>();
    RunFrame();
    EXPECT_THAT(Pixel(10, 10), LooksLike(Color::Gray()));
    grading.toneCurveToeStrength.Override(0.6f);
    RunFrame();
    const Color toe = Pixel(10, 10);
    // The toe goes from 0.6 to 0 while the shoulder goes from 0 to 0.6. The sum of the two stays
    // the same, so a check for changes that looked at the sum alone would keep the old table and
    // show the toe's picture again.
    grading.toneCurveToeStrength.Override(0);
    grading.toneCurveShoulderStrength.Override(0.6f);
    RunFrame();
    const Color shoulder = Pixel(10, 10);
    EXPECT_GT(std::abs(Brightness(toe) - Brightness(Color::Gray())), 0.05f);
    EXPECT_GT(std::abs(Brightness(shoulder) - Brightness(toe)), 0.05f);
    // A table made anew is baked, though the curve has stayed the same.
    auto& renderer = static_cast<MWColorGradingRenderer&>(Layer().GetBundle<MWColorGrading>().renderer());
    DestroyImmediate(renderer.m_InternalLdrLut.Get());
    RunFrame();
    EXPECT_THAT(Pixel(10, 10), LooksLike(shoulder));
}

TEST_F(PostEffectsTest, ToneMappingRollsOffWhiteAndStaysOn) {
    AddQuad({0, 0, 64, 64}, Solid(Color::White()));
    MWToneMapping& toneMapping = Effect<MWToneMapping>();
    RunFrame();
    // The curve maps 1 to 2.54 / 3.16.
    const Color rolledOff = GreyOf(2.54f / 3.16f);
    EXPECT_THAT(Pixel(10, 10), LooksLike(rolledOff));
    // Unlike the other effects here, switching this one off must not change the picture.
    toneMapping.enabled.Override(false);
    RunFrame();
    EXPECT_THAT(Pixel(10, 10), LooksLike(rolledOff));
}

TEST_F(PostEffectsTest, BloomSpreadsBrightPartsIntoTheirSurroundings) {
    AddQuad({28, 28, 8, 8}, Solid(Color::White()));
    Effect<MWBloom>().m_BloomIntensity.Override(2);
    RunFrame();
    Screenshot("post-bloom");
    // The square ends at column 35, so light at column 38 is glow.
    EXPECT_GT(Brightness(Pixel(38, 32)), 0.1f);
    EXPECT_THAT(Pixel(32, 32), LooksLike(Color::White()));
    EXPECT_LT(Brightness(Pixel(2, 2)), Brightness(Pixel(38, 32)));
    // Each level of the pyramid carries the glow further. The iterator asks for up to four; medium quality allows
    // two, and low quality none beyond the first.
    const struct {
        eGraphicsQuality quality;
        int iterator;
    } kLevels[] = {
        {eGraphicsQuality::High, 1}, {eGraphicsQuality::High, 2},   {eGraphicsQuality::High, 3},
        {eGraphicsQuality::High, 4}, {eGraphicsQuality::Medium, 2}, {eGraphicsQuality::Medium, 4},
        {eGraphicsQuality::Low, 1},  {eGraphicsQuality::Low, 4},
    };
    std::vector<int> reach;
    std::vector<std::vector<Color>> pictures;
    for (const auto& row : kLevels) {
        CustomGraphicsSettings::ppQuality = row.quality;
        Effect<MWBloom>().m_BloomIterator.Override(row.iterator);
        RunFrame();
        // Walks right from the first column beside the square to the last one still brighter than
        // 0.02 without a gap. The end of the picture stops it at 63.
        int x = 36;
        while (x < 63 && Brightness(Pixel(x + 1, 32)) > 0.02f) {
            ++x;
        }
        reach.push_back(x);
        pictures.push_back(Picture());
    }
    // The first four rows are high quality with one to four levels, and each must reach further
    // than the one before.
    EXPECT_LT(reach[0], reach[1]);
    EXPECT_LT(reach[1], reach[2]);
    EXPECT_LT(reach[2], reach[3]);
    // At medium quality asking for four levels must give the very picture of two, and at low
    // quality the very picture of one.
    EXPECT_EQ(Differences(pictures[4], pictures[5]), 0);
    EXPECT_EQ(Differences(pictures[6], pictures[7]), 0);
    // With four levels asked for each time, low quality reaches less far than medium, and medium
    // less far than high.
    EXPECT_LT(reach[6], reach[5]);
    EXPECT_LT(reach[5], reach[3]);
    CustomGraphicsSettings::enablePPBloom = false;
    RunFrame();
    EXPECT_THAT(Pixel(38, 32), LooksLike(Color::Black()));
}

TEST_F(PostEffectsTest, LightShaftsStreamFromTheLightAndWhatCoversItCastsThem) {
    // The sun stands behind the picture's centre. A dark square to its right keeps the sky behind it from shining.
    AddSun({0, 0, -1});
    GetCamera().SetBackgroundColor(Color::Gray());
    AddQuad({40, 26, 12, 12}, Solid(Color::Black()));
    MWLightShaft& shafts = Effect<MWLightShaft>();
    shafts.m_ResolutionScale.Override(1);
    shafts.m_LightShaftThreshold.Override(0);
    shafts.m_LightShaftIntensity.Override(4);
    shafts.m_LightShaftOffset.Override(3);
    shafts.m_BlurCount.Override(1);
    RunFrame();
    Screenshot("post-light-shafts");
    EXPECT_GT(Brightness(Pixel(32, 32)), Brightness(Color::Gray()) + 0.1f);
    EXPECT_GT(Brightness(Pixel(32, 32)), Brightness(Pixel(32, 2)));
    // Both places lie 23 columns from the light. The dark square covers columns 40 to 51, between
    // the light and the right-hand place only, so the difference is its shadow.
    EXPECT_GT(Brightness(Pixel(9, 32)), Brightness(Pixel(55, 32)) + 0.05f);
    // Each blur pass carries the light further into the square's shadow; low and medium quality allow one and two.
    shafts.m_BlurCount.Override(3);
    std::vector<float> shadow;
    // All three frames ask for three passes. Column 60 lies behind the square as seen from the
    // light, so it brightens as the quality lets more of the passes run.
    for (const eGraphicsQuality quality : {eGraphicsQuality::Low, eGraphicsQuality::Medium, eGraphicsQuality::High}) {
        CustomGraphicsSettings::ppQuality = quality;
        RunFrame();
        shadow.push_back(Brightness(Pixel(60, 32)));
    }
    EXPECT_LT(shadow[0] + 0.05f, shadow[1]);
    EXPECT_LT(shadow[1] + 0.03f, shadow[2]);
    CustomGraphicsSettings::enablePPLightShaft = false;
    RunFrame();
    EXPECT_THAT(Pixel(32, 32), LooksLike(Color::Gray()));
}

TEST_F(PostEffectsTest, LightShaftsFadeOutAsTheLightNearsTheScreensEdge) {
    // Unblurred, the shafts add to each place of an even sky what its distance from the light allows. Read half the
    // screen's width to the left of the light, that is all of it while the light stands within 0.6 of the screen's
    // centre, and it fades out on the way to 0.9.
    LookAt({0, 0, -10}, {0, 0, 0});
    GetCamera().SetBackgroundColor(Color::Gray());
    Light& sun = AddSun({0, 0, -1});
    MWLightShaft& shafts = Effect<MWLightShaft>();
    shafts.m_ResolutionScale.Override(1);
    shafts.m_LightShaftThreshold.Override(0);
    shafts.m_LightShaftIntensity.Override(4);
    shafts.m_BlurCount.Override(0);
    // Pixels are sRGB encoded, and light adds up only in linear values, so both colours are
    // decoded before the sky is taken away.
    const auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    // Puts the light at 0.5 + pixel / 64 of the screen's width and returns the light added at the
    // given pixel, which is half a width to its left. For pixel 48 the light stands at 1.25, which
    // is 0.75 from the centre and outside the picture.
    const auto added = [&](int pixel) {
        const float fromCentre = static_cast<float>(pixel) / 64;
        const Vector3 camera = GetCamera().GetTransform()->Position();
        const Vector3 towardLight = GetCamera().ViewportToWorldPoint({0.5f + fromCentre, 0.5f, 100}) - camera;
        // The light shines from that point towards the camera, hence the minus sign.
        sun.GetTransform()->SetRotation(Quaternion::LookRotation(-towardLight));
        RunFrame();
        return linear(Pixel(pixel, 32).r) - linear(Color::Gray().r);
    };
    // Here the light is 0.25 from the centre, well within the full range, so this is the measure
    // for the shares below.
    const float full = added(16);
    ASSERT_GT(full, 0.05f);
    // At pixel 48 the light is 0.75 from the centre, so (0.9 - 0.75) / 0.3 = 0.5 is left. At 54 it
    // is about 0.84, which leaves 0.19, and at 61 it is past 0.9, which leaves nothing.
    const struct {
        int pixel;
        float share;
    } kCases[] = {{32, 1}, {48, 0.5f}, {54, (0.9f - 54 / 64.0f) / 0.3f}, {61, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pixel);
        EXPECT_NEAR(added(c.pixel), c.share * full, 0.01f);
    }
}

TEST_F(PostEffectsTest, TheStrokeOutlinesMarkedObjectsWhileItIsOnAndTheDeviceAllows) {
    AddQuad({24, 24, 16, 16}, MaterialOf(MarkedShader(MWStrokeRenderer::k_StrokeStencilBit, 0.5f)));
    Effect<MWStroke>().m_StrokeStrength.Override(1);
    // Draws a frame and tells whether column 41, just right of the object, has turned reddish. The
    // object itself must keep its grey whether the outline is drawn or not.
    const auto outlined = [] {
        RunFrame();
        EXPECT_THAT(Pixel(32, 32), LooksLike(Color::Gray()));
        const Color beside = Pixel(41, 32);
        // Nothing of it lands away from the object.
        EXPECT_LT(Pixel(8, 8).r, 0.05f);
        return beside.r > 0.2f && beside.r > beside.g && beside.r > beside.b;
    };
    // The effect's settings are already on, but without EnablePPStroke there is no outline.
    EXPECT_FALSE(outlined());
    MWStrokeRenderer::EnablePPStroke();
    EXPECT_TRUE(outlined());
    Screenshot("post-stroke");
    // A suggested grade of 2 forbids the outline even though it is enabled, and 4 allows it again.
    // The function is asked anew, so the answer may change between frames.
    MWStrokeRenderer::suggestedGradeLevel = []() -> std::optional<int> { return 2; };
    EXPECT_FALSE(outlined());
    MWStrokeRenderer::suggestedGradeLevel = []() -> std::optional<int> { return 4; };
    EXPECT_TRUE(outlined());
    // Drawn at the size of the scene's targets, which the texture scale shrinks, it stays around the object.
    CustomGraphicsSettings::renderTextureScale = 0.5f;
    EXPECT_TRUE(outlined());
    CustomGraphicsSettings::renderTextureScale = 1;
    MWStrokeRenderer::DisablePPStroke();
    // Enabling and disabling have to balance. The second disable leaves a debt that the next
    // enable merely pays off, so the outline stays away.
    MWStrokeRenderer::DisablePPStroke();
    EXPECT_FALSE(outlined());
    MWStrokeRenderer::EnablePPStroke();
    EXPECT_FALSE(outlined());
}

TEST_F(PostEffectsTest, HeightFogThickensWithDistanceUpToItsOpacity) {
    LookAt({0, 0, -10}, {0, 0, 0});
    AddQuad({-1, -1, 2, 2}, Solid(Color::Black()), 0);
    // This quad is 100 m away and fills the picture's corners, while the small one in front of it
    // is 10 m away and covers the centre.
    AddQuad({-500, -500, 1000, 1000}, Solid(Color::Black()), 90);
    MWHeightFog& fog = Effect<MWHeightFog>();
    fog.m_FogDensity.Override(0.05f);
    // Without a fall-off the fog is equally dense at every height, so only the distance counts.
    fog.m_FogHeightFallOff.Override(0);
    fog.m_FogMaxOpacity.Override(0.8f);
    RunFrame();
    Screenshot("post-height-fog");
    // Through flat fog the light that passes halves with each 1 / density metres.
    EXPECT_THAT(Pixel(32, 32), LooksLike(GreyOf(1 - std::exp2(-0.5f)), 3));
    // At 100 m the light halves at least five times, which would give about 0.97 of fog, so the
    // opacity of 0.8 is what limits it.
    EXPECT_THAT(Pixel(1, 1), LooksLike(GreyOf(0.8f), 3));
    // The far quad lies beyond 50 m and so loses its fog altogether, instead of keeping the fog of
    // the first 50 m.
    fog.m_FogCutoffDistance.Override(50);
    RunFrame();
    EXPECT_THAT(Pixel(1, 1), LooksLike(Color::Black()));
    CustomGraphicsSettings::enablePPHeightFog = false;
    RunFrame();
    EXPECT_THAT(Pixel(32, 32), LooksLike(Color::Black()));
}

TEST_F(PostEffectsTest, HeightFogIsDenserBelowItsHeightAndStartsAtItsDistance) {
    // A black quad 10 m ahead, seen level from the height 0. The density at the camera is 0.05 times 2 for every ten
    // metres of height times the fall-off that the camera lies below the fog's height.
    LookAt({0, 0, -10}, {0, 0, 0});
    AddQuad({-20, -20, 40, 40}, Solid(Color::Black()), 0);
    MWHeightFog& fog = Effect<MWHeightFog>();
    fog.m_FogDensity.Override(0.05f);
    // The second row has the camera 50 m below the height: 0.05 * 2^(0.2 * 50 / 10) = 0.1 per
    // metre, which over 10 m is one halving. The third has it 50 m above, which halves the density
    // to 0.025 and gives 0.25. In the last the fog begins after 5 m, so only half of the way
    // counts.
    const struct {
        float height, fallOff, start, halvings;
    } kCases[] = {
        {100, 0, 0, 0.5f},
        {50, 0.2f, 0, 1},
        {-50, 0.2f, 0, 0.25f},
        {100, 0, 5, 0.25f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.height << " " << c.fallOff << " " << c.start);
        fog.m_FogHeight.Override(c.height);
        fog.m_FogHeightFallOff.Override(c.fallOff);
        fog.m_FogStartDistance.Override(c.start);
        RunFrame();
        EXPECT_THAT(Pixel(32, 32), LooksLike(GreyOf(1 - std::exp2(-c.halvings)), 3));
    }
}

TEST_F(PostEffectsTest, DepthOfFieldBlursOnlyWhatIsOutOfFocus) {
    // The camera is 100 m from z = 0.
    AddQuad({16, 0, 4, 64}, Solid(Color::White()), 0);
    AddQuad({44, 0, 4, 64}, Solid(Color::White()), 80);
    MWDepthOfField& dof = Effect<MWDepthOfField>();
    dof.focusDistance.Override(100);
    dof.focusRange.Override(10);
    RunFrame();
    Screenshot("post-depth-of-field");
    // Drawing a frame with the effect sets this flag.
    EXPECT_TRUE(CustomGraphicsSettings::m_IsDofOn);
    EXPECT_THAT(Pixel(22, 32), LooksLike(Color::Black()));
    EXPECT_THAT(Pixel(17, 32), LooksLike(Color::White()));
    EXPECT_GT(Brightness(Pixel(50, 32)), 0.1f);
    // The far bar has given some of its light to its surroundings. Full white adds up to 3, so
    // anything below 2.9 is visibly dimmed.
    EXPECT_LT(Brightness(Pixel(45, 32)), 2.9f);

    // Only the disc of the high level reaches ten pixels beside the bar; below high quality the quality decides.
    const struct {
        eGraphicsQuality quality;
        BokehBlurLevel level;
        bool reaches;
    } kLevels[] = {
        {eGraphicsQuality::High, BokehBlurLevel::High, true},
        {eGraphicsQuality::High, BokehBlurLevel::Medium, false},
        {eGraphicsQuality::Medium, BokehBlurLevel::High, false},
        {eGraphicsQuality::Low, BokehBlurLevel::High, false},
    };
    std::vector<std::vector<Color>> pictures;
    for (const auto& row : kLevels) {
        SCOPED_TRACE(static_cast<int>(row.quality));
        CustomGraphicsSettings::ppQuality = row.quality;
        dof.bokehBlur.Override(row.level);
        RunFrame();
        // Column 54 lies within the disc of every row, so the rows differ in how far the blur goes
        // and not in whether there is one.
        EXPECT_GT(Brightness(Pixel(54, 32)), 0.3f);
        EXPECT_EQ(Brightness(Pixel(58, 32)) > 0.08f, row.reaches);
        pictures.push_back(Picture());
    }
    // High quality with the medium level and medium quality with the high level must give the same
    // picture, so at medium quality the level asked for has no say. Low quality gives yet another
    // picture.
    EXPECT_EQ(Differences(pictures[1], pictures[2]), 0);
    EXPECT_GT(Differences(pictures[2], pictures[3]), 0);
    CustomGraphicsSettings::ppQuality = eGraphicsQuality::High;

    // A radius of 0 takes the blur away, but the flag below stays set, since the effect itself is
    // still on.
    dof.bokehRadius.Override(0);
    RunFrame();
    EXPECT_THAT(Pixel(50, 32), LooksLike(Color::Black()));
    EXPECT_TRUE(CustomGraphicsSettings::m_IsDofOn);
}

TEST_F(PostEffectsTest, MotionBlurSmearsAlongTheCameraMotionFromTheSecondFrameOn) {
    LookAt({0, 0, -10}, {0, 0, 0});
    AddQuad({-0.5f, -10, 1, 20}, Solid(Color::White()), 0);
    AddQuad({-50, -50, 100, 100}, Solid(Color::Black()), 0.05f);
    MWMotionBlur& blur = Effect<MWMotionBlur>();
    blur.m_Quality.Override(EMotionBlurQuality::High);
    blur.m_DepthThreshold.Override(0.1f);
    RunFrame();
    // In the first frame there is no earlier camera to compare with, so the picture must match the
    // one drawn with the blur off.
    const std::vector<Color> sharp = Picture();
    blur.enabled.Override(false);
    RunFrame();
    EXPECT_EQ(Differences(sharp, Picture()), 0);

    blur.enabled.Override(true);
    // Only the camera moves, by one metre to the side. The quads stand still, so any smear comes
    // from the camera's motion.
    LookAt({1, 0, -10}, {1, 0, 0});
    RunFrame();
    Screenshot("post-motion-blur");
    const std::vector<Color> moved = Picture();
    // The picture to compare with is drawn from the new position too. Against the old one the
    // shifted column would count as a difference even without blur.
    blur.enabled.Override(false);
    RunFrame();
    EXPECT_GT(Differences(moved, Picture()), 20);
    blur.enabled.Override(true);
    // The camera moves again in the next frame, so there would be a smear to see if the switch did
    // not prevent it.
    CustomGraphicsSettings::enablePPMotionBlur = false;
    LookAt({0, 0, -10}, {0, 0, 0});
    RunFrame();
    EXPECT_EQ(Differences(sharp, Picture()), 0);
}

TEST_F(PostEffectsTest, RadialBlurStreaksAwayFromItsCentre) {
    AddQuad({54, 30, 4, 4}, Solid(Color::White()));
    MWRadialBlur& blur = Effect<MWRadialBlur>();
    blur.m_RadialBlurOffset.Override(0.3f);
    RunFrame();
    Screenshot("post-radial-blur");
    // The square covers columns 54 to 57. Column 61 is on its far side from the centre, and the
    // centre itself must stay black.
    EXPECT_GT(Brightness(Pixel(61, 32)), 0.1f);
    EXPECT_THAT(Pixel(32, 32), LooksLike(Color::Black()));
    // A frame without the half-size copy blurs the picture itself.
    CustomGraphicsSettings::enablePPBloom = false;
    // With bloom off and the quality below high nothing here asks for the half-size copy, so the
    // blur has to manage without it.
    CustomGraphicsSettings::ppQuality = eGraphicsQuality::Medium;
    RunFrame();
    EXPECT_GT(Brightness(Pixel(61, 32)), 0.1f);
    EXPECT_THAT(Pixel(56, 32), LooksLike(Color::White(), 40));
    CustomGraphicsSettings::enablePPRadialBlur = false;
    RunFrame();
    EXPECT_THAT(Pixel(61, 32), LooksLike(Color::Black()));
}

TEST_F(PostEffectsTest, EachSwitchThatAsksForTheHalfSizeCopyGivesTheEffectsTheSmoothedPicture) {
    // A radial blur that neither streaks nor shrinks shows exactly what the effects read. A white column one pixel
    // wide, halved into the 2x2 blocks of the copy, comes back from it as 0.375 of white in two columns.
    AddQuad({10, 0, 1, 64}, Solid(Color::White()));
    MWRadialBlur& blur = Effect<MWRadialBlur>();
    blur.m_RadialBlurOffset.Override(0);
    blur.m_RadialBlurRange.Override(0);
    blur.m_RadialBlurDownSample.Override(0);
    // One sample with no offset and no down-sampling returns the source as it is, which makes this
    // effect a probe for what the others would read.
    blur.m_RadialBlurCount.Override(1);
    CustomGraphicsSettings::enablePPBloom = false;
    // Starts with every request for the copy switched off, so that each row proves its own switch
    // alone.
    CustomGraphicsSettings::ppQuality = eGraphicsQuality::Medium;
    const struct {
        const char* name;
        void (*set)(bool on);
    } kSwitches[] = {
        {"bloom", [](bool on) { CustomGraphicsSettings::enablePPBloom = on; }},
        {"high post quality",
         [](bool on) { CustomGraphicsSettings::ppQuality = on ? eGraphicsQuality::High : eGraphicsQuality::Medium; }},
        {"cut-scene", [](bool on) { CustomGraphicsSettings::isCutSceneOn = on; }},
        {"depth of field", [](bool on) { CustomGraphicsSettings::m_IsDofOn = on; }},
    };
    for (const auto& sw : kSwitches) {
        SCOPED_TRACE(sw.name);
        sw.set(true);
        RunFrame();
        // Columns 10 and 11 share a block, which averages to 0.5. Reading the copy at full size,
        // each of the two takes 0.75 from that block and 0.25 from the black one beside it: 0.75 *
        // 0.5 = 0.375.
        EXPECT_THAT(Pixel(10, 32), LooksLike(GreyOf(0.375f), 3));
        EXPECT_THAT(Pixel(11, 32), LooksLike(GreyOf(0.375f), 3));
        // The next frame has no copy, and reads the picture itself, not the copy released before.
        sw.set(false);
        RunFrame();
        EXPECT_THAT(Pixel(10, 32), LooksLike(Color::White()));
        EXPECT_THAT(Pixel(11, 32), LooksLike(Color::Black()));
    }
}

TEST_F(PostEffectsTest, TheScreenEffectsChangeThePictureOnlyWhileTheyAndTheirSwitchesAreOn) {
    for (int i = 0; i < 8; ++i) {
        // Bars of four columns with gaps of four give edges all over the picture, so that effects
        // which merely shift it show up as well.
        AddQuad({i * 8.0f, 0, 4, 64}, Solid(kMark));
    }
    RunFrame();
    const std::vector<Color> plain = Picture();
    // Each function switches its effect on and returns the settings as their base type, so the
    // loop can switch any of them off again without knowing which it is.
    const struct {
        const char* name;
        bool* sceneSwitch;
        PostProcessEffectSettings& (*enable)(test::PostStage&);
    } kEffects[] = {
        {"water", &CustomGraphicsSettings::enablePPWaterEffect,
         [](test::PostStage& stage) -> PostProcessEffectSettings& {
             MWWaterEffect& water = stage.Effect<MWWaterEffect>();
             water.WaterEffectIntensity.Override(1);
             water.TurbulenceSizeX.Override(4);
             return water;
         }},
        {"glitch", &CustomGraphicsSettings::enablePPGlitchEffect,
         [](test::PostStage& stage) -> PostProcessEffectSettings& { return stage.Effect<MWGlitchEffect>(); }},
        {"dizzy", &CustomGraphicsSettings::enablePPDizzyEffect,
         [](test::PostStage& stage) -> PostProcessEffectSettings& {
             MWDizzyEffect& dizzy = stage.Effect<MWDizzyEffect>();
             dizzy.Offset.Override(4);
             return dizzy;
         }},
        {"freeze", &CustomGraphicsSettings::enablePPFreeze,
         [](test::PostStage& stage) -> PostProcessEffectSettings& {
             MWFreeze& freeze = stage.Effect<MWFreeze>();
             freeze.m_freezeIntensity.Override(1);
             return freeze;
         }},
        {"grading", &CustomGraphicsSettings::enablePPColorGrading,
         [](test::PostStage& stage) -> PostProcessEffectSettings& {
             MWColorGrading& grading = stage.Effect<MWColorGrading>();
             grading.postExposure.Override(1);
             return grading;
         }},
    };
    for (const auto& effect : kEffects) {
        SCOPED_TRACE(effect.name);
        PostProcessEffectSettings& settings = effect.enable(*this);
        RunFrame();
        Screenshot(std::string("post-") + effect.name);
        EXPECT_GT(Differences(plain, Picture()), 30);
        *effect.sceneSwitch = false;
        // The settings are still on here, so the scene's switch alone must bring back the plain
        // picture.
        RunFrame();
        EXPECT_EQ(Differences(plain, Picture()), 0);
        *effect.sceneSwitch = true;
        // Now the switch is on and the settings are off, which must have the same result. It also
        // leaves the effect off for the next row.
        settings.enabled.Override(false);
        RunFrame();
        EXPECT_EQ(Differences(plain, Picture()), 0);
    }
}

TEST_F(PostEffectsTest, FreezeFrostsThePictureFromItsOwnCopy) {
    // Ice over the left half, which is white, must be brighter than over the right, which is black: the frost is
    // made from this frame's own picture.
    AddQuad({0, 0, 32, 64}, Solid(Color::White()));
    AddQuad({32, 0, 32, 64}, Solid(Color::Black()));
    MWFreeze& freeze = Effect<MWFreeze>();
    RunFrame();
    // Until an intensity is set, the enabled effect must leave the picture alone.
    EXPECT_THAT(Pixel(10, 10), LooksLike(Color::White()));
    freeze.m_freezeIntensity.Override(1);
    RunFrame();
    Screenshot("post-freeze");
    const Color overWhite = Pixel(10, 10);
    const Color overBlack = Pixel(54, 10);
    EXPECT_GT(overBlack.b, overBlack.r);
    // Ice made from an empty or a shared picture would look much the same on both sides. The gap
    // of 0.5 shows that what lies beneath comes through.
    EXPECT_GT(Brightness(overWhite), Brightness(overBlack) + 0.5f);
    EXPECT_GT(Brightness(overBlack), 0.5f);
}

TEST_F(PostEffectsTest, AVignetteTintsThroughItsMaskAndNeedsOne) {
    AddQuad({0, 0, 64, 64}, Solid(kMark));
    Texture2D& mask = *CreateObject<Texture2D>(2, 1, TextureFormat::RGBA32, false, true);
    mask.SetPixel(0, 0, Color::White());
    mask.SetPixel(1, 0, Color::Black());
    // Point filtering keeps the two texels apart, so the mask changes sharply in the middle of the
    // picture instead of fading across it.
    mask.SetFilterMode(FilterMode::Point);
    mask.Apply();
    MWVignette& vignette = Effect<MWVignette>();
    vignette.color.Override(Color::Red());
    RunFrame();
    // The colour is set but there is no mask yet, so even the side that turns red below must keep
    // the mark.
    EXPECT_THAT(Pixel(50, 32), LooksLike(kMark));
    vignette.texture.Override(&mask);
    RunFrame();
    Screenshot("post-vignette");
    // White in the mask keeps the picture and black gives it the vignette's colour.
    EXPECT_THAT(Pixel(10, 32), LooksLike(kMark));
    EXPECT_THAT(Pixel(50, 32), LooksLike(Color::Red()));
}

TEST_F(PostEffectsTest, AtTheLowestPostQualityTheSceneTakesItsFogFromTheHeightFog) {
    CustomGraphicsSettings::ppQuality = eGraphicsQuality::Low;
    // The height fog's own pass is switched off, so any fog in the picture must have been applied
    // while the scene was drawn.
    CustomGraphicsSettings::enablePPHeightFog = false;
    Material& unlit = NewMaterial("scene/Unlit.shader");
    unlit.SetMainColor(Color::Black());
    AddQuad({0, 0, 64, 64}, unlit);
    MWHeightFog& fog = Effect<MWHeightFog>();
    fog.m_FogColor.Override(Color::Red());
    fog.m_FogCutoffDistance.Override(200);
    RunFrame();
    // The fog is worked out at the quad's corners, each this far along to the cut-off.
    const float along = std::hypot(32.0f, 32.0f, 100.0f) / 200;
    EXPECT_THAT(Pixel(32, 32), LooksLike({GreyOf(along).r, 0, 0}, 3));
    fog.m_OverrideVertexFog.Override(true);
    fog.m_VertexFogColor.Override(Color::Blue());
    // With the override the vertex fog takes its own colour and cut-off. The corners lie well past
    // 50 m, so the fog is complete and nothing of the red remains.
    fog.m_VertexFogCutoffDistance.Override(50);
    RunFrame();
    EXPECT_THAT(Pixel(32, 32), LooksLike(Color::Blue()));
    // Without the effect the scene must lose its fog too, and not keep the values of the last
    // frame.
    fog.enabled.Override(false);
    RunFrame();
    EXPECT_THAT(Pixel(32, 32), LooksLike(Color::Black()));
}

}  // namespace
