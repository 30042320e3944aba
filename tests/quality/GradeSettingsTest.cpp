/*
 * Checks the quality knobs in two ways: by the values they leave in the settings, shader keywords
 * and preferences, and by the pixels that change on screen. GradedPicture creates the Grade object
 * in SetUp, so that Grade::instance exists when a test turns a knob. Difference draws a frame at
 * one value, then at a second, and counts the pixels that differ. A knob stays at the second
 * value, so later measurements in a test start from there.
 */
#include "quality/GradeSettings.h"

#include <functional>

#include "engine/base/Error.h"
#include "engine/device/Preferences.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/post/effects/MWBloom.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PostStage.h"

namespace {

using namespace engine;
using Halvar::SRP::CustomGraphicsSettings;
using Type = Grade::eGradeType;

TEST(GradeSettings, ResolutionFollowsScreenLimitAndOffset) {
    const test::FreshScene fresh;
    using enum eGradeLevelOffset;
    // In rows of pixels: at 1440 high, level 70 gives 0.625 * 1440 = 900, and offset One lowers
    // that to 0.5625 * 1440 = 810. Level 90 on the same screen gives about 1000.
    const struct {
        int width, height, level;
        eGradeLevelOffset offset;
        float scale;
    } kCases[] = {
        {2400, 1080, 90, None, 0.8f},   {3200, 1440, 90, None, 0.6944f}, {3200, 1440, 70, None, 0.625f},
        {3200, 1440, 70, One, 0.5625f}, {1280, 720, 80, None, 0.75f},    {1280, 720, 100, Two, 0.9f},
        {1280, 720, 60, Two, 0.6f},
    };
    GradeSetScreenResolution knob;
    for (const auto& row : kCases) {
        Screen::SetDisplaySize(row.width, row.height);
        CustomGraphicsSettings::levelOffset = row.offset;
        knob.SetResolutionLevel(row.level);
        EXPECT_NEAR(CustomGraphicsSettings::renderTextureScale, row.scale, 0.001f) << &row - kCases;
    }
    EXPECT_THROW(knob.SetLevel(eGradeSettingLevel::Low), Error);
}

TEST(GradeSettings, ALevelWithoutANameClearsTheKeywordsAndIsStored) {
    const test::FreshScene fresh;
    GradeSetFXQuality knob;
    knob.SetLevel(eGradeSettingLevel::Medium);
    // Level 5 has no keyword of its own. The Medium keyword goes off and 5 is stored, yet
    // fxQuality keeps the last value it was given, Medium.
    knob.SetLevel(static_cast<eGradeSettingLevel>(5));
    EXPECT_FALSE(Shader::IsKeywordEnabled("_FX_GRAPHIC_MEDIUM"));
    EXPECT_EQ(CustomGraphicsSettings::fxQuality, Halvar::SRP::eGraphicsQuality::Medium);
    EXPECT_EQ(Preferences::GetInt("FXShaderKey"), 5);
}

class GradedPicture : public test::FreshSceneTest, public test::PostStage {
protected:
    /// How many pixels differ between the frames drawn at two values of a setting.
    static int Difference(Type type, int first, int second) {
        return Difference([type](int value) { Grade::instance->SetValue(type, value); }, first, second);
    }

    static int Difference(const std::function<void(int)>& set, int first, int second) {
        const std::vector<Color> before = DrawAt(set, first);
        const std::vector<Color> after = DrawAt(set, second);
        int count = 0;
        for (size_t i = 0; i < before.size(); ++i) {
            count += !test::LooksLike(before[i]).Matches(after[i]);
        }
        return count;
    }

    static std::vector<Color> DrawAt(const std::function<void(int)>& set, int value) {
        set(value);
        RunFrame();
        std::vector<Color> pixels;
        for (int i = 0; i < Screen::Width() * Screen::Height(); ++i) {
            pixels.push_back(Pixel(i % Screen::Width(), i / Screen::Width()));
        }
        return pixels;
    }

    void SetUp() override { GameObject::Create("Grade")->AddComponent<Grade>(); }
};

TEST_F(GradedPicture, TextureAndResolutionKnobsBlurFineDetail) {
    constexpr int kSize = 64;
    const Handle<Texture2D> stripes = CreateObject<Texture2D>(kSize, kSize);
    // The width is even, so i % 2 is the column's parity and the stripes are vertical, one texel
    // wide. Averaging neighbours turns them grey, which changes a large share of the 4096 texels.
    for (int i = 0; i < kSize * kSize; ++i) {
        stripes->SetPixel(i % kSize, i / kSize, i % 2 ? Color::White() : Color::Black());
    }
    stripes->Apply();
    Material& material = Solid(Color::White());
    material.SetMainTexture(stripes);
    AddQuad({0, 0, kSize, kSize}, material);
    EditAsset().supportCameraDepthTexture = true;

    EXPECT_GT(Difference(Type::TextureQuality, 1, 3), 1000);
    EXPECT_GT(Difference(Type::SceneRTRenderScale, 50, 100), 1000);
}

TEST_F(GradedPicture, KnobsChangeALitScene) {
    AddSun({1, -1, 0.3f}, LightShadows::Soft);
    AddGround(Lit(Color::White()));
    Material& metal = Lit(Color::White());
    metal.SetFloat("_Metallic", 1);
    metal.SetFloat("_Roughness", 0);
    RenderSettings::Active().ambientMode = AmbientMode::Trilight;
    RenderSettings::Active().ambientSkyColor = Color::White();
    AddShape(PrimitiveType::Sphere, {0, 1, 0}, {2, 2, 2}, metal);
    LookAt({0, 4, -4}, {0, 0, 0});

    EXPECT_GT(Difference(Type::SceneQuality, 1, 4), 0);
}

TEST_F(GradedPicture, TheLowestShadowsReachLessFar) {
    // Only the first of the four cascades, which ends 3.6 from the camera, is drawn.
    const Vector3 sun = {1, -1, 0};
    AddSun(sun, LightShadows::Hard);
    AddGround(Lit(Color::White()));
    // The cube hangs at (-79, 80, 7), and its shadow travels along the sun's direction to (1, 0,
    // 7). It is 3 deep, so the shadow covers z from 5.5 to 8.5, past the end of the first cascade:
    // it is missing at level 1 and drawn at level 3.
    AddShape(PrimitiveType::Cube, Vector3(1, 0, 7) - sun * 80, {2, 0.01f, 3}, Lit(Color::White()));
    LookAt({0, 1, 0}, {0, 0.5f, 4});
    EXPECT_GT(Difference(Type::ShadowQuality, 1, 3), 20);
    Screenshot("grade-shadows-high");
}

TEST_F(GradedPicture, TheBloomToggleSpreadsBrightParts) {
    AddQuad({28, 28, 8, 8}, Solid(Color::White()));
    Effect<PostProcessing::MWBloom>().m_BloomIntensity.Override(2);
    const auto toggle = [](Grade::ePostProcessType type) {
        return [type](int enable) { Grade::instance->TogglePostProcess(type, enable); };
    };
    EXPECT_GT(Difference(toggle(Grade::ePostProcessType::Bloom), 0, 1), 20);
    // No grading is set up in this scene, so its toggle must leave the picture as it is. Bloom is
    // still on from the check before, in both frames.
    EXPECT_EQ(Difference(toggle(Grade::ePostProcessType::ColorGrading), 0, 1), 0);
}

}  // namespace
