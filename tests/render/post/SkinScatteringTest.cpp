/*
 * Checks the skin blur at two levels: the kernel as plain numbers, and the pass as pixels. The
 * kernel tests read a sample's offset from w and its colour weights from x, y and z. The rendering
 * tests put skin quads above plain ones, so that one frame shows both what the pass blurs and what
 * it must leave alone. Managers are made disabled, and enabling or disabling them drives the
 * static switch and the global shader values that the tests read.
 */
#include "engine/base/Error.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/GameObject.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/post/skin/SSSSKernelResources.h"
#include "render/post/skin/SSSSManager.h"
#include "render/post/skin/SeparableSubsurfaceScatterPass.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PostStage.h"

#include <fmt/format.h>

namespace {

using namespace engine;
using namespace Halvar::SRP;

// Adds up the weights for red, green and blue apart, leaving out the offset in w. A normalised
// kernel gives one in every channel, so that blurring does not change the brightness of an even
// area.
Vector3 SumOfWeights(const std::vector<Vector4>& kernel) {
    Vector3 sum;
    for (const Vector4& entry : kernel) {
        sum += Vector3(entry.x, entry.y, entry.z);
    }
    return sum;
}

TEST(KernelCalculate, MakesTheDefaultKernelsOffsetsAndWeightsThatSumToOne) {
    const test::FreshScene fresh;
    std::vector<Vector4> kernel;
    KernelCalculate::CalculateKernel(kernel, 25, {0.48f, 0.41f, 0.28f}, {1, 0.37f, 0.3f});
    const std::vector<Vector4> expected = KernelCalculate::DefaultKernel();
    ASSERT_EQ(kernel.size(), 25);
    ASSERT_EQ(expected.size(), 25);
    for (size_t i = 0; i < kernel.size(); ++i) {
        // The default's offsets: o squared over 3, with o's sign, o stepping by 0.25 from -3.
        EXPECT_NEAR(kernel[i].w, expected[i].w, 1e-5f) << i;
    }
    // The centre sample stands first, out of the order of the offsets; the others follow from the
    // most negative one.
    EXPECT_EQ(kernel[0].w, 0);
    const Vector3 sum = SumOfWeights(kernel);
    EXPECT_NEAR(sum.x, 1, 1e-5f);
    EXPECT_NEAR(sum.y, 1, 1e-5f);
    EXPECT_NEAR(sum.z, 1, 1e-5f);

    KernelCalculate::CalculateKernel(kernel, 20, {1, 1, 1}, {1, 1, 1});
    ASSERT_EQ(kernel.size(), 20);
    // The first sample after the centre is at the range's lower end: o is -2, and 2 squared over 2
    // with the sign kept gives -2.
    EXPECT_NEAR(kernel[1].w, -2, 1e-5f);
    // Range 2 and a step of 4 / 19: the second sample is at -2 + 4 / 19.
    const float o = -2 + 4.0f / 19;
    EXPECT_NEAR(kernel[2].w, -o * o / 2, 1e-5f);
    // The step is the full range divided by the count less one, so a single sample would divide by
    // zero. The call throws instead.
    EXPECT_THROW(KernelCalculate::CalculateKernel(kernel, 1, {}, {}), Error);
}

TEST(KernelCalculate, TheDefaultKernelIsSymmetric) {
    const test::FreshScene fresh;
    const std::vector<Vector4> kernel = KernelCalculate::DefaultKernel();
    for (int i = 1; i <= 12; ++i) {
        // Entry 0 is the centre and has no partner. The rest pair up from the two ends, 1 with 24
        // and so on to 12 with 13.
        EXPECT_EQ(kernel[25 - i].w, -kernel[i].w);
        EXPECT_EQ(kernel[25 - i].x, kernel[i].x);
    }
    // Entry 13 is the first one past the centre: o is 0.25, and 0.0625 / 3 gives 0.0208333.
    EXPECT_EQ(kernel[13].w, 0.0208333f);
}

/// A skin quad and a plain one, each black on the left and white on the right.
class SkinScatteringTest : public test::FreshSceneTest, public test::PostStage {
protected:
    SkinScatteringTest() {
        // Skin fills the upper half of the view, from y 32, and the plain quads the lower half.
        for (const int bit : {SeparableSubsurfaceScatterPass::k_SkinStencilBit, 0}) {
            const float y = bit != 0 ? 32.0f : 0.0f;
            AddQuad({0, y, 32, 32}, bit != 0 ? SkinOf(0) : Solid(Color::Black()));
            AddQuad({32, y, 32, 32}, bit != 0 ? SkinOf(1) : Solid(Color::White()));
        }
    }

    static SSSSManager& AddManager(bool needs) {
        SSSSManager& manager = *GameObject::Create("Skin")->AddComponent<SSSSManager>();
        manager.m_NeedSSSS = needs;
        manager.SubsurfaceScale = 3;
        manager.KernelRes = CreateObject<SSSSKernelResources>();
        manager.KernelRes->m_KernelArray = KernelCalculate::DefaultKernel();
        // Left disabled, so that a test chooses when and in which order its managers switch on.
        manager.SetEnabled(false);
        return manager;
    }

    // Makes a flat grey material that also writes 32 into the stencil, which marks its pixels as
    // skin. The grey goes into the shader's name as well as its colour, so that the black and the
    // white skin are two shaders. Doubled braces come out of the formatting as single ones.
    static Material& SkinOf(float grey) {
        return MaterialOf(fmt::format(R"(#pragma shader "Test/Skin{0}"
            #pragma stencil ref 32 pass Replace writemask 32
            #include "engine/Object.glsl"
            #pragma pass
            #ifdef VERTEX
            void main() {{ gl_Position = WorldToClip(WorldPosition(ObjectToWorld())); }}
            #else
            out vec4 o_color;
            void main() {{ o_color = EncodeOutput(vec4(vec3({0}), 1.0)); }}
            #endif)",
                                      grey));
    }
};

TEST_F(SkinScatteringTest, SkinIsBlurredAcrossItsEdgesAndNothingElse) {
    SSSSManager& manager = AddManager(true);
    // Column 33 lies just right of the edge at 32, on the white side. It stays at 1 unless black
    // is blurred into it. Row 48 is skin and row 16 is plain.
    const auto edges = [] {
        RunFrame();
        return std::pair(Pixel(33, 48).r, Pixel(33, 16).r);
    };
    EXPECT_EQ(edges(), std::pair(1.0f, 1.0f));
    manager.SetEnabled(true);
    EXPECT_TRUE(CustomGraphicsSettings::enableSSSS);
    for (const auto level : {eGradeSettingLevel::Supreme, eGradeSettingLevel::High}) {
        CustomGraphicsSettings::sceneQuality = level;
        const auto [skin, plain] = edges();
        Screenshot(fmt::format("post-skin-{}", static_cast<int>(level)));
        // Black has bled in, but a pixel on the white side still takes more than half of its light
        // from white.
        EXPECT_LT(skin, 0.95f);
        EXPECT_GT(skin, 0.5f);
        EXPECT_EQ(plain, 1.0f);
        // Columns 60 and 4 are about 28 pixels from the edge, out of the blur's reach, and so keep
        // their colours.
        EXPECT_NEAR(Pixel(60, 48).r, 1.0f, 0.02f);
        EXPECT_NEAR(Pixel(4, 48).r, 0.0f, 0.02f);
    }
    CustomGraphicsSettings::sceneQuality = eGradeSettingLevel::Medium;
    // The manager is still enabled here; the quality level alone keeps the blur away.
    EXPECT_EQ(edges(), std::pair(1.0f, 1.0f));
}

TEST_F(SkinScatteringTest, AManagerSwitchesThePassOffOnlyIfItSwitchedItOn) {
    SSSSManager& first = AddManager(true);
    SSSSManager& second = AddManager(true);
    SSSSManager& bystander = AddManager(false);
    ASSERT_FALSE(CustomGraphicsSettings::enableSSSS);
    // The 7 is a marker: if a manager that needs no skin pass wrote its scale of 3, the marker
    // would be gone.
    Shader::Globals().SetFloat(first.Scale, 7);
    bystander.SetEnabled(true);
    EXPECT_FALSE(CustomGraphicsSettings::enableSSSS);
    EXPECT_EQ(Shader::Globals().GetFloat(first.Scale), 7);
    first.SetEnabled(true);
    second.SetEnabled(true);
    EXPECT_EQ(Shader::Globals().GetFloat(first.Scale), 3);
    // The first manager to be enabled stays the instance, although it needs no pass and two others
    // came after it.
    EXPECT_EQ(SSSSManager::instance, &bystander);
    first.SetEnabled(false);
    // The first manager switched the pass on, so it takes the pass with it, even though the second
    // is still enabled.
    EXPECT_FALSE(CustomGraphicsSettings::enableSSSS);
    bystander.SetEnabled(false);
    second.SetEnabled(false);
    EXPECT_FALSE(CustomGraphicsSettings::enableSSSS);
}

}  // namespace
