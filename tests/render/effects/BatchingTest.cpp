/*
 * Tests effects that share one material by carrying their own values in vertex data, from the
 * packing of single numbers to the pixels drawn. An effect component gets its values while its
 * object is inactive and packs them into extra UV channels of its mesh or into particle data, from
 * which the shader reads them. BatchingTest supplies the atlas, the shared material and helpers
 * that build, show and time the effects. Expected colours are worked out in linear light and
 * passed through Gamma where they are not plain 0 or 1. Moving textures are checked against
 * Time::Now, because they scroll by the clock.
 */
#include "engine/base/Error.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/Texture2D.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "render/effects/fx/batching/EffectOptimizeMeshComps.h"
#include "render/effects/fx/batching/EffectOptimizeParticleComps.h"
#include "tests/engine/scene/support/FreshScene.h"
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
    // The sRGB curve: a straight line near black and a power above it. A linear 0.5 becomes about
    // 0.735, while 0 and 1 stay as they are, so pure colours need no conversion.
    const auto encode = [](float c) { return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f; };
    return {encode(linear.r), encode(linear.g), encode(linear.b)};
}

TEST(BatchingPackTest, ValuesPackToTheBit) {
    const test::FreshScene fresh;
    // Rectangle values are counted in steps of 1/1024, and halves go to the even neighbour: 2.5
    // steps become 2 and 3.5 become 4. Adding a half and cutting off would turn 2.5 into 3 and
    // change the packed number.
    const struct {
        float value;
        float steps;
    } kRects[] = {{2.5f / 1024, 2}, {3.5f / 1024, 4}, {2.4f / 1024, 2}, {-2.5f / 1024, -2}, {1, 1024}};
    for (const auto& row : kRects) {
        EXPECT_EQ(Utils::RectSteps(row.value), row.steps) << row.value;
    }
    // The rectangle's steps go in the fraction, as steps / 2000: 1 is 1024 steps and gives 0.512.
    EXPECT_FLOAT_EQ(Utils::EncodeRectAndOffset(0, 1), 0.512f);
    // Scale 1.9 is 1, -0.5 is -1; the colour level follows in the integer part.
    EXPECT_FLOAT_EQ(Utils::EncodeRectAndScaleAndColor(1.9f, 0, 0), 100);
    EXPECT_FLOAT_EQ(Utils::EncodeRectAndScaleAndColor(-0.5f, 0, 0), -100);
    // A colour level counts 16 a unit and a whole scale 100. Level 5 gives 80, but 6.25 gives 100,
    // the very number of scale 1 with no colour, so levels have to stay below 6.25 to be told
    // apart from the scale.
    EXPECT_FLOAT_EQ(Utils::EncodeRectAndScaleAndColor(0, 0, 5), 80);
    EXPECT_FLOAT_EQ(Utils::EncodeRectAndScaleAndColor(0, 0, 6.25f), 100);
    EXPECT_FLOAT_EQ(Utils::EncodeRectAndScaleAndColor(2, 0.5f, 1), 200 + 16 + 0.256f);
    EXPECT_FLOAT_EQ(Utils::EncodeRectAndOffset(0.255f, 0), 25);
    // Offsets are kept in hundredths, rounded down: 0.255 becomes 25 and -0.005 becomes -1, not 0.
    EXPECT_FLOAT_EQ(Utils::EncodeRectAndOffset(-0.005f, 0), -1);

    // Blend is marked by negating x. With an x of 0 that leaves just the sign bit, which a
    // comparison with zero does not see, so both facts are pinned here.
    const Vector4 zero = Utils::EncodeBlendOp(nullptr, {0, 0, 3, 4}, EffectOptimizer::BlendOp::Blend);
    EXPECT_TRUE(std::signbit(zero.x));
    EXPECT_FALSE(zero.x < 0);
    const Vector4 both = Utils::EncodeBlendOp(nullptr, {1, 2, 3, 4}, EffectOptimizer::BlendOp::ZeroAlpha);
    EXPECT_EQ(both, Vector4(-1, -2, 3, 4));
}

/// A point-sampled texture of the given texels, left to right.
Handle<Texture2D> Strip(std::initializer_list<Color> texels) {
    const Handle<Texture2D> texture =
        CreateObject<Texture2D>(static_cast<int>(texels.size()), 1, TextureFormat::RGBA32, false, true);
    texture->SetFilterMode(FilterMode::Point);
    int x = 0;
    for (const Color& texel : texels) {
        texture->SetPixel(x++, 0, texel);
    }
    texture->Apply();
    return texture;
}

/// Pushes a texture by a whole texel of a strip of two, or by nothing.
const Color kPush = Color::White();
// Half grey is the neutral value of the pusher and white the full push. With a force of 0.5, white
// moves a two-texel strip by one texel, so a pixel over red shows green.
const Color kStill = {0.5f, 0.5f, 0.5f, 1};

/// A 2 by 2 atlas of red, green, blue and white, drawn by the common kind's shared material.
class BatchingTest : public test::FreshSceneTest, public test::PipelineStage {
protected:
    BatchingTest() {
        // In texture coordinates the tile of pixel (1, 0), green, is the rectangle at (0.5, 0)
        // with sides of 0.5, which is how the tests pick a colour. Point filtering keeps
        // neighbouring texels from bleeding into a tile.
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
        // Switched off before the component is added, so that it wakes with its info, rectangle
        // and material in place.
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

    /// An effect of a kind on a quad of its kind's material, inactive until `Show`.
    template <class Kind>
    Kind& Inactive(const Rect& area, Material& material) {
        // The quad has the kind's material from the start; the caller fills the component's fields
        // before Show wakes it and draws a frame.
        MeshRenderer& quad = AddQuad(area, material, -1);
        quad.GetGameObject()->SetActive(false);
        return *quad.GetGameObject()->AddComponent<Kind>();
    }

    static void Show(Component& effect) {
        effect.GetGameObject()->SetActive(true);
        RunFrame();
    }

    /// Frames until a coordinate moving at `speed` texture widths a second, from `start`, lies in [low, high) of
    /// its tile, with a margin of a frame's move on each side.
    static void RunUntilPhase(float start, float speed, float low, float high) {
        for (int frame = 0; frame < 600; ++frame) {
            RunFrame();
            const float phase = start + speed * Time::Now();
            // Taking off the floor leaves the place within the tile. From 8.5 / 64 = 0.133 at half
            // a width a second, a clock of 0.4 gives 0.333, in the first half, and a clock of 1
            // gives 0.633, in the second.
            const float tile = phase - std::floor(phase);
            // The margin keeps the pixel away from a texel's edge, where a small difference
            // between this sum and the shader's would flip the colour.
            if (tile >= low + 0.02f && tile < high - 0.02f) {
                return;
            }
        }
        // After 600 frames without a match the test fails here, but FAIL returns from this helper
        // alone and the caller goes on to its own checks.
        FAIL() << "the clock never reached the phase";
    }

    /// Green on the left half of the red and green strip while `push` is near the first texel of the pusher, red
    /// while it is near the second.
    void ExpectThePushFollows(float start, float speed) {
        RunUntilPhase(start, speed, 0, 0.5f);
        EXPECT_THAT(Pixel(8, 32), LooksLike(Color::Green())) << Time::Now();
        RunUntilPhase(start, speed, 0.5f, 1);
        EXPECT_THAT(Pixel(8, 32), LooksLike(Color::Red())) << Time::Now();
    }

    Handle<Texture2D> atlas;
    Material* shared = nullptr;
    Handle<Texture2D> redGreen = Strip({Color::Red(), Color::Green()});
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
    // Compared by address: a copy of the material would look the same and still break the sharing.
    EXPECT_EQ(added.GetComponent<Renderer>()->SharedMaterial().Get(), shared);
    EXPECT_THAT(Pixel(8, 32), LooksLike(Gamma({0.5f, 1, 0.25f}), 4));
    // The window blends what it holds: half of its red, and the green that the shader wrote at half alpha.
    EXPECT_THAT(Pixel(48, 32), LooksLike({0.5f, Gamma({0, 0.5f, 0}).g, 0}, 4));
}

TEST_F(BatchingTest, TheMaskedHazePushesItsTextureByItsNoiseAsItDriftsAndByItsForce) {
    Material& haze = NewMaterial("scene/BatchedDisplacementMasked.shader");
    haze.SetTexture("_MainTex", redGreen);
    haze.SetTexture("_NoiseTex", Strip({kPush, kStill}));
    auto& effect = Inactive<EffectOptimizeMeshDisplacementMaskComp>({0, 0, 64, 64}, haze);
    effect.mainTexScaleOffset = {1, 1, 0, 0};
    effect.mainSpriteRect = {0, 0, 1, 1};
    effect.secondaryScaleOffset = {1, 1, 0, 0};
    effect.secondarySpriteRect = {0, 0, 1, 1};
    effect.thirdSpriteRect = {0, 0, 1, 1};
    // Half in each channel is the neutral tint of this kind: the strip comes out in full red and
    // green, not darkened.
    effect.tintColor = {0.5f, 0.5f, 0.5f, 0.5f};
    effect.extraScale = 1;
    Show(effect);
    // No force: the strip as it is, whatever the noise.
    EXPECT_THAT(Pixel(8, 32), LooksLike(Color::Red()));
    EXPECT_THAT(Pixel(56, 32), LooksLike(Color::Green()));

    // Half a texture width of force, and a drift of half a width a second.
    effect.forceX = 0.5f;
    // The drift is the product 0.25 * 2 = 0.5 widths a second, the speed that the phase check is
    // given below.
    effect.heatTime = 0.25f;
    effect.heatTimeX = 2;
    // The fields were changed after waking, so they have to be packed into the vertices again.
    effect.SetParam();
    ExpectThePushFollows(8.5f / 64, 0.5f);
}

TEST_F(BatchingTest, TheScreenHazeScrollsItsDistortionAndPushesByItsForce) {
    Material& haze = NewMaterial("scene/BatchedDisplacementScreen.shader");
    haze.SetTexture("_MainTex", redGreen);
    haze.SetTexture("_MaskTex", Strip({kPush, kStill}));
    auto& effect = Inactive<EffectOptimizeMeshDisplacementScreenComp>({0, 0, 64, 64}, haze);
    effect.mainTexScaleOffset = {1, 1, 0, 0};
    effect.mainSpriteRect = {0, 0, 1, 1};
    effect.secondaryTexScaleOffset = {1, 1, 0, 0};
    effect.secondarySpriteRect = {0, 0, 1, 1};
    effect.tintColor = {0.5f, 0.5f, 0.5f, 0.5f};
    effect.scrollForceParams = {0, 0, 0, 0};
    Show(effect);
    EXPECT_THAT(Pixel(8, 32), LooksLike(Color::Red()));

    effect.scrollForceParams = {0.5f, 0, 0.5f, 0};
    effect.SetParam();
    ExpectThePushFollows(8.5f / 64, 0.5f);
}

TEST_F(BatchingTest, TheSineKindsScrollTheirTexturesAndMultiplyTheirColour) {
    // A quarter from the colour, doubled by the multiplier: half the texel's light.
    const Color half = Gamma({0.5f, 0, 0});
    const Color halfGreen = Gamma({0, 0.5f, 0});
    // One texture moves in each row. In the first the main strip scrolls under a plain white
    // detail, from red to green; in the second the strip rests and the detail turns from white to
    // black, which multiplies red down to black.
    const struct {
        float scroll;
        float detailScroll;
        std::initializer_list<Color> detail;
    } kScrolls[] = {{0.5f, 0, {Color::White()}}, {0, 0.5f, {Color::White(), Color::Black()}}};
    for (const auto& row : kScrolls) {
        Material& sine = NewMaterial("scene/BatchedSineMesh.shader");
        sine.SetTexture("_MainTex", redGreen);
        sine.SetTexture("_DetailTex", Strip(row.detail));
        auto& effect = Inactive<EffectOptimizeSineMeshComp>({0, 0, 64, 64}, sine);
        effect.mainTexScaleOffset = {1, 1, 0, 0};
        effect.mainSpriteRect = {0, 0, 1, 1};
        effect.secondaryScaleOffset = {1, 1, 0, 0};
        effect.secondarySpriteRect = {0, 0, 1, 1};
        effect.mainColor = {0.25f, 0.25f, 0.25f, 1};
        effect.extraScale = 2;
        effect.ScrollX = row.scroll;
        effect.Scroll2X = row.detailScroll;
        Show(effect);
        // The main texture moves across the quad; or the detail darkens its left half in turn.
        RunUntilPhase(8.5f / 64, 0.5f, 0, 0.5f);
        EXPECT_THAT(Pixel(8, 32), LooksLike(half, 4)) << row.scroll;
        RunUntilPhase(8.5f / 64, 0.5f, 0.5f, 1);
        EXPECT_THAT(Pixel(8, 32), LooksLike(row.scroll > 0 ? halfGreen : Color::Black(), 4)) << row.scroll;
        effect.GetGameObject()->SetActive(false);
    }
}

TEST_F(BatchingTest, TheSineParticleKindScrollsAndMultipliesFromItsRenderersBlock) {
    Material& sine = NewMaterial("scene/BatchedSineParticle.shader");
    sine.SetTexture("_MainTex", redGreen);
    const Handle<GameObject> object = GameObject::Create("Wisps");
    object->GetTransform()->SetPosition({32, 32, 0});
    object->SetActive(false);
    ParticleSystem& system = *object->AddComponent<ParticleSystem>();
    system.settings.emissionEnabled = true;
    // No steady emission, one particle in a burst at time 0, no speed and a life of 100: the
    // particle stays where it is while the phases go by.
    system.settings.rateOverTime = 0;
    system.settings.bursts = {{0, 1}};
    system.settings.startSpeed = {0, 0};
    system.settings.startSize = {64, 64};
    system.settings.startLifetime = {100, 100};
    auto& effect = *object->AddComponent<EffectOptimizeSineParticleComp>();
    CombinedSineInfo info;
    info.mainTexScaleOffset = {1, 1, 0, 0};
    info.secondaryScaleOffset = {1, 1, 0, 0};
    info.mainColor = {0.25f, 0.25f, 0.25f, 1};
    info.extraScale = 2;
    info.ScrollX = 0.5f;
    effect.SetEffectOptimizeInfo(info, {0, 0, 1, 1}, {0, 0, 1, 1}, {}, &sine);
    object->SetActive(true);
    RunFrame();
    RunUntilPhase(8.5f / 64, 0.5f, 0, 0.5f);
    Screenshot("effects-batched-sine-particle");
    EXPECT_THAT(Pixel(8, 32), LooksLike(Gamma({0.5f, 0, 0}), 4));
    RunUntilPhase(8.5f / 64, 0.5f, 0.5f, 1);
    EXPECT_THAT(Pixel(8, 32), LooksLike(Gamma({0, 0.5f, 0}), 4));
}

TEST_F(BatchingTest, ASoftParticleFadesInByItsInverseFadeAsItStandsOutFromTheWall) {
    // The fade compares the particle's depth with that of the wall behind it, which the shader
    // reads from the depth texture.
    EditAsset().supportCameraDepthTexture = true;
    AddQuad({0, 0, 64, 64}, Solid(Color::Black()));
    Material& soft = NewMaterial("scene/BatchedSoftParticle.shader");
    soft.SetTexture("_MainTex", atlas);
    // The light is distance times invFade, held at 1: 0.25 * 1 = 0.25, 0.25 * 2 = 0.5, 0.25 * 4 =
    // 1, and 20 * 1 is cut to 1.
    const struct {
        float distance;
        float invFade;
        float light;
    } kFades[] = {{0.25f, 1, 0.25f}, {0.25f, 2, 0.5f}, {0.25f, 4, 1}, {20, 1, 1}};
    for (const auto& row : kFades) {
        const Handle<GameObject> object = GameObject::Create("Mist");
        object->GetTransform()->SetPosition({32, 32, -row.distance});
        object->SetActive(false);
        ParticleSystem& system = *object->AddComponent<ParticleSystem>();
        system.settings.emissionEnabled = true;
        system.settings.rateOverTime = 0;
        system.settings.bursts = {{0, 1}};
        system.settings.startSpeed = {0, 0};
        system.settings.startSize = {24, 24};
        system.settings.startLifetime = {100, 100};
        auto& effect = *object->AddComponent<EffectOptimizeSoftParticleComp>();
        CombinedSoftParticleInfo info;
        info.mainTexScaleOffset = {1, 1, 0, 0};
        info.tintColor = {0.5f, 0.5f, 0.5f, 0.5f};
        info.invFade = row.invFade;
        // The white texel of the atlas.
        effect.SetEffectOptimizeInfo(info, {0.5f, 0.5f, 0.5f, 0.5f}, {}, {}, &soft);
        object->SetActive(true);
        RunFrame();
        RunFrame();
        EXPECT_THAT(Pixel(32, 32), LooksLike(Gamma({row.light, row.light, row.light}), 4))
            << row.distance << " " << row.invFade;
        DestroyImmediate(object.Get());
    }
}

TEST_F(BatchingTest, AnAtlasedMeshShowsTheTileOfItsSpriteRectangle) {
    Material& atlased = NewMaterial("scene/BatchedAtlased.shader");
    atlased.SetTexture("_MainTex", atlas);
    const Color expected[] = {Color::Red(), Color::Green(), Color::Blue(), Color::White()};
    // The order here is scale first, then offset, unlike the Rect that the other effects take,
    // which starts with the position. The second tile covers half the atlas in both directions
    // from (0.5, 0) and shows green.
    const Vector4 tiles[] = {
        {0.5f, 0.5f, 0, 0}, {0.5f, 0.5f, 0.5f, 0}, {0.5f, 0.5f, 0, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        MeshRenderer& quad = AddQuad({i * 16.0f, 0, 16, 64}, atlased);
        quad.GetGameObject()->SetActive(false);
        auto& effect = *quad.GetGameObject()->AddComponent<AtlasedMeshEffect>();
        effect.meshRenderer = &quad;
        effect.spriteRect = tiles[i];
        quad.GetGameObject()->SetActive(true);
    }
    RunFrame();
    Screenshot("effects-batched-atlased");
    for (int i = 0; i < 4; ++i) {
        EXPECT_THAT(Pixel(i * 16 + 8, 32), LooksLike(expected[i])) << i;
    }
}

TEST_F(BatchingTest, TheScreenKindsKeywordDecidesItsBlendAndInfoOfAnotherKindIsRefused) {
    MeshRenderer& quad = AddQuad({0, 0, 8, 8}, Solid(Color::Black()));
    quad.GetGameObject()->SetActive(false);
    auto& screen = *quad.GetGameObject()->AddComponent<EffectOptimizeMeshDisplacementScreenComp>();
    screen.mainTexScaleOffset = {1, 1, 0, 0};
    screen.tintColor = Color::White();
    quad.GetGameObject()->SetActive(true);
    // The keyword is a number that counts as set at 1, and 0.99 is not rounded up. When set, it
    // makes the first packed value negative, the same mark that EncodeBlendOp leaves.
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
    // Passing another kind's info compiles, so the mismatch is caught at run time by an error.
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
    // The object is still inactive here: custom data, streams and material are set by
    // SetEffectOptimizeInfo itself, not on waking.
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
    // Twenty to a row at a pitch of 3 leaves a gap of one pixel between the cells. Number 299
    // lands at x 57 and y 42, so the grid ends at 59 by 44.
    for (int i = 0; i < 300; ++i) {
        const float x = static_cast<float>(i % 20) * 3;
        const float y = static_cast<float>(i / 20) * 3;
        Effect({x, y, 2, 2}, texels[i % 4], {1, 1, 1, 1}, EffectOptimizer::BlendOp::Add);
    }
    const auto drawsOfAFrame = [] {
        // The first frame takes in what has changed since the last one, such as new effects or
        // lamps. The second is the one counted, as the difference of a running total.
        RunFrame();
        const int64_t before = Graphics::DrawCallCount();
        RunFrame();
        return Graphics::DrawCallCount() - before;
    };
    EXPECT_LT(drawsOfAFrame(), 10);
    // Lamps that reach some effects and not others change nothing for a shader that reads no lamps.
    for (const Vector3 place : {Vector3(0, 0, -2), Vector3(60, 45, -2)}) {
        Light& lamp = *GameObject::Create()->AddComponent<Light>();
        lamp.SetType(LightType::Point);
        lamp.SetRange(12);
        lamp.GetTransform()->SetPosition(place);
    }
    EXPECT_LT(drawsOfAFrame(), 10);
    Screenshot("effects-batched-300");
    const Color expected[] = {Color::Red(), Color::Green(), Color::Blue(), Color::White()};
    // The first four cover the four colours. Number 157 checks the middle, at x 51 and y 21 with
    // texel 157 % 4 = 1, green, and 299 the last cell, white.
    for (const int i : {0, 1, 2, 3, 157, 299}) {
        const int x = (i % 20) * 3;
        const int y = (i / 20) * 3;
        EXPECT_THAT(Pixel(x, y), LooksLike(expected[i % 4])) << i;
    }
}

}  // namespace
