#include "engine/base/Error.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/Texture2D.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/scene/GameObject.h"
#include "render/effects/fx/batching/EffectOptimizeMeshComps.h"
#include "render/effects/fx/batching/EffectOptimizeParticleComps.h"
#include "tests/render/support/PipelineStage.h"
#include "tests/support/LogCapture.h"

#include <cmath>

namespace {

using namespace engine;
using namespace EffectOptimizer;
using test::LooksLike;
using Utils = EffectOptimizeCompUtils;

/// A colour of linear values, as the window shows it.
Color Gamma(const Color& linear) {
    const auto encode = [](float c) { return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f; };
    return {encode(linear.r), encode(linear.g), encode(linear.b)};
}

TEST(BatchingPackTest, ValuesPackToTheBit) {
    const struct {
        float value;
        float steps;
    } kRects[] = {{2.5f / 1024, 2}, {3.5f / 1024, 4}, {2.4f / 1024, 2}, {-2.5f / 1024, -2}, {1, 1024}};
    for (const auto& row : kRects) {
        EXPECT_EQ(Utils::RectSteps(row.value), row.steps) << row.value;
    }
    EXPECT_FLOAT_EQ(Utils::EncodeRectAndOffset(0, 1), 0.512f);
    // Scale 1.9 is 1, -0.5 is -1; the colour level follows in the integer part.
    EXPECT_FLOAT_EQ(Utils::EncodeRectAndScaleAndColor(1.9f, 0, 0), 100);
    EXPECT_FLOAT_EQ(Utils::EncodeRectAndScaleAndColor(-0.5f, 0, 0), -100);
    EXPECT_FLOAT_EQ(Utils::EncodeRectAndScaleAndColor(0, 0, 5), 80);
    EXPECT_FLOAT_EQ(Utils::EncodeRectAndScaleAndColor(0, 0, 6.25f), 100);
    EXPECT_FLOAT_EQ(Utils::EncodeRectAndScaleAndColor(2, 0.5f, 1), 200 + 16 + 0.256f);
    EXPECT_FLOAT_EQ(Utils::EncodeRectAndOffset(0.255f, 0), 25);
    EXPECT_FLOAT_EQ(Utils::EncodeRectAndOffset(-0.005f, 0), -1);

    const Vector4 zero = Utils::EncodeBlendOp(nullptr, {0, 0, 3, 4}, EffectOptimizer::BlendOp::Blend);
    EXPECT_TRUE(std::signbit(zero.x));
    EXPECT_FALSE(zero.x < 0);
    const Vector4 both = Utils::EncodeBlendOp(nullptr, {1, 2, 3, 4}, EffectOptimizer::BlendOp::ZeroAlpha);
    EXPECT_EQ(both, Vector4(-1, -2, 3, 4));
}

/// A 2 by 2 atlas of red, green, blue and white, drawn by the common kind's shared material.
class BatchingTest : public testing::Test, public test::PipelineStage {
protected:
    BatchingTest() {
        atlas = CreateObject<Texture2D>(2, 2, TextureFormat::RGBA32, false, true);
        atlas->SetFilterMode(FilterMode::Point);
        atlas->SetPixel(0, 0, Color::Red());
        atlas->SetPixel(1, 0, Color::Green());
        atlas->SetPixel(0, 1, Color::Blue());
        atlas->SetPixel(1, 1, Color::White());
        atlas->Apply();
        shared = &NewMaterial("scene/BatchedCommon.shader");
        shared->SetTexture("_MainTex", atlas);
    }

    EffectOptimizeMeshComp& Effect(const Rect& area, const Rect& sprite, const Color& color,
                                   EffectOptimizer::BlendOp blend) {
        MeshRenderer& quad = AddQuad(area, Solid(Color::Black()), -1);
        quad.GetGameObject()->SetActive(false);
        EffectOptimizeMeshComp& effect = *quad.GetGameObject()->AddComponent<EffectOptimizeMeshComp>();
        CombinedCommonInfo info;
        info.blendOp = blend;
        info.mainTexScaleOffset = {1, 1, 0, 0};
        info.secondaryScaleOffset = {1, 1, 0, 0};
        info.mainColor = color;
        info.scaleColor = {1, 1, 1, 1};
        info.extraScale = 1;
        info.extraAlphaScale = 1;
        effect.SetEffectOptimizeInfo(info, sprite, {0, 0, 1, 1}, {}, shared);
        quad.GetGameObject()->SetActive(true);
        return effect;
    }

    Handle<Texture2D> atlas;
    Material* shared = nullptr;
};

TEST_F(BatchingTest, EachEffectShowsItsRectangleTintAndBlendFromItsVertices) {
    AddQuad({32, 0, 32, 64}, Solid(Color::Red()), 1);
    // The white texel tinted, added over black; the green texel at half alpha, blended over red.
    EffectOptimizeMeshComp& added =
        Effect({0, 0, 16, 64}, {0.5f, 0.5f, 0.5f, 0.5f}, {0.5f, 1, 0.25f, 1}, EffectOptimizer::BlendOp::Add);
    Effect({40, 0, 16, 64}, {0.5f, 0, 0.5f, 0.5f}, {1, 1, 1, 0.5f}, EffectOptimizer::BlendOp::Blend);
    RunFrame();
    Screenshot("effects-batched");
    const Handle<Mesh> mesh = added.mTargetMesh;
    ASSERT_EQ(mesh->UVs(1).size(), static_cast<size_t>(mesh->VertexCount()));
    EXPECT_EQ(added.GetComponent<Renderer>()->SharedMaterial().Get(), shared);
    EXPECT_THAT(Pixel(8, 32), LooksLike(Gamma({0.5f, 1, 0.25f}), 4));
    // The window blends what it holds: half of its red, and the green that the shader wrote at half alpha.
    EXPECT_THAT(Pixel(48, 32), LooksLike({0.5f, Gamma({0, 0.5f, 0}).g, 0}, 4));
}

TEST_F(BatchingTest, TheScreenKindsKeywordDecidesItsBlendAndInfoOfAnotherKindIsRefused) {
    MeshRenderer& quad = AddQuad({0, 0, 8, 8}, Solid(Color::Black()));
    quad.GetGameObject()->SetActive(false);
    auto& screen = *quad.GetGameObject()->AddComponent<EffectOptimizeMeshDisplacementScreenComp>();
    screen.mainTexScaleOffset = {1, 1, 0, 0};
    screen.tintColor = Color::White();
    quad.GetGameObject()->SetActive(true);
    const struct {
        float keyword;
        bool negative;
    } kKeywords[] = {{0.99f, false}, {1, true}};
    for (const auto& row : kKeywords) {
        screen.blendKeyword = row.keyword;
        screen.SetParam();
        EXPECT_EQ(screen.mTargetMesh->UVs(1)[0].x < 0, row.negative) << row.keyword;
        EXPECT_EQ(screen.mTargetMesh->UVs(3)[0], Vector4(1, 1, 1, 1));
    }
    EXPECT_THROW(screen.SetEffectOptimizeInfo(CombinedCommonInfo(), {}, {}, {}, shared), engine::Error);
}

TEST_F(BatchingTest, AParticleEffectsParticlesCarryItsValuesToTheSharedShader) {
    const Handle<GameObject> object = GameObject::Create("Sparks");
    object->GetTransform()->SetPosition({32, 32, 0});
    object->SetActive(false);
    ParticleSystem& system = *object->AddComponent<ParticleSystem>();
    system.settings.emissionEnabled = true;
    system.settings.rateOverTime = 0;
    system.settings.bursts = {{0, 1}};
    system.settings.startSpeed = {0, 0};
    system.settings.startSize = {24, 24};
    system.settings.startLifetime = {100, 100};
    ParticleSystemRenderer& renderer = *object->GetComponent<ParticleSystemRenderer>();
    EffectOptimizeParticleComp& effect = *object->AddComponent<EffectOptimizeParticleComp>();
    CombinedCommonInfo info;
    info.mainTexScaleOffset = {1, 1, 0, 0};
    info.secondaryScaleOffset = {1, 1, 0, 0};
    info.mainColor = {0.25f, 1, 0.5f, 1};
    info.scaleColor = {1, 1, 1, 1};
    info.extraScale = 1;
    info.extraAlphaScale = 1;
    effect.SetEffectOptimizeInfo(info, {0.5f, 0.5f, 0.5f, 0.5f}, {0, 0, 1, 1}, {}, shared);
    EXPECT_TRUE(system.settings.customData.enabled);
    using Stream = ParticleSystemVertexStream;
    EXPECT_EQ(renderer.GetActiveVertexStreams(),
              (std::vector<Stream>{Stream::Position, Stream::Color, Stream::UV, Stream::Custom1XY, Stream::Custom1XYZW,
                                   Stream::Custom2XYZW}));
    EXPECT_EQ(renderer.SharedMaterial().Get(), shared);
    object->SetActive(true);
    RunFrame();
    RunFrame();
    Screenshot("effects-batched-particle");
    ASSERT_EQ(system.ParticleCount(), 1);
    EXPECT_EQ(system.Particles()[0].customData1, system.settings.customData.constant1);
    EXPECT_THAT(Pixel(32, 32), LooksLike(Gamma({0.25f, 1, 0.5f}), 4));
}

TEST_F(BatchingTest, ThreeHundredEffectsOfOneKindDrawInAFewDrawsEachDecodedRight) {
    // Three hundred effects in a grid of 2 by 2 pixel cells, each showing one of the atlas's four texels, tinted.
    const Rect texels[] = {{0, 0, 0.5f, 0.5f}, {0.5f, 0, 0.5f, 0.5f}, {0, 0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}};
    for (int i = 0; i < 300; ++i) {
        const float x = static_cast<float>(i % 20) * 3;
        const float y = static_cast<float>(i / 20) * 3;
        Effect({x, y, 2, 2}, texels[i % 4], {1, 1, 1, 1}, EffectOptimizer::BlendOp::Add);
    }
    RunFrame();
    const int64_t before = Graphics::DrawCallCount();
    RunFrame();
    const int64_t draws = Graphics::DrawCallCount() - before;
    Screenshot("effects-batched-300");
    EXPECT_LT(draws, 10);
    const Color expected[] = {Color::Red(), Color::Green(), Color::Blue(), Color::White()};
    for (const int i : {0, 1, 2, 3, 157, 299}) {
        const int x = (i % 20) * 3;
        const int y = (i / 20) * 3;
        EXPECT_THAT(Pixel(x, y), LooksLike(expected[i % 4])) << i;
    }
}

}  // namespace
