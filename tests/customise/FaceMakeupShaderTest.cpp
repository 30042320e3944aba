/*
 * Draws the face shader's makeup onto a flat grey quad and reads single pixels back. The shader
 * under test is the game's own include file, read from the source tree and wrapped in a minimal
 * vertex and fragment stage. Each test fills a property block, and At hands it to the quad,
 * renders a frame and samples it, so settings from earlier lines of a test stay in force until
 * they are changed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Texture2D.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/support/Folders.h"

namespace {

using namespace engine;
using test::LooksLike;

// A stage pixel covers 8 of the face map's 1024, so u 0.3 reads column 38. The sample points below
// keep clear of the layers' edges for that reason.
constexpr int kSide = 128;
constexpr float kPi = 3.14159265f;

// A face map of plain grey over the whole stage, with the face shader's makeup on it.
std::string MakeupShader() {
    return R"(#pragma shader "Test/FaceMakeup"
#include "engine/Object.glsl"
#pragma pass
VARYING vec2 v_uv;
#ifdef VERTEX
void main() {
    v_uv = a_uv0.xy;
    gl_Position = WorldToClip(WorldPosition(ObjectToWorld()));
}
#endif
)" + Files::ReadText(test::SourcePath("shaders/game/include/FaceMakeup.glsl")) +
           R"(
#ifdef FRAGMENT
out vec4 o_color;
void main() {
    o_color = EncodeOutput(vec4(FaceMakeup(GammaToLinear(vec3(0.5)), v_uv), 1.0));
}
#endif
)";
}

// Point filtering and no mipmaps keep the layer's border sharp, so a sample near it is either
// wholly inside or wholly outside.
Handle<Texture2D> Solid(int width, int height, const Color& color) {
    const Handle<Texture2D> texture = CreateObject<Texture2D>(width, height, TextureFormat::RGBA32, false);
    texture->SetFilterMode(FilterMode::Point);
    texture->SetPixels(std::vector<Color>(static_cast<size_t>(width * height), color));
    texture->Apply();
    return texture;
}

// Left half red, right half blue.
Handle<Texture2D> Halves() {
    const Handle<Texture2D> texture = Solid(8, 8, Color::Red());
    for (int y = 0; y < 8; ++y) {
        for (int x = 4; x < 8; ++x) {
            texture->SetPixel(x, y, Color::Blue());
        }
    }
    // Solid has already applied the red texture, so the blue pixels need an Apply of their own to
    // reach the GPU.
    texture->Apply();
    return texture;
}

class FaceMakeupShader : public test::FreshSceneTest {
protected:
    FaceMakeupShader() : stage(kSide, kSide) {
        // The quad fills the stage, so a pixel's place over kSide is its u and v. The stage has to
        // exist before a quad is added to it.
        face = &test::Stage::AddQuad({0, 0, kSide, kSide}, test::Stage::MaterialOf(MakeupShader()));
    }

    // The colour at a place of the face map.
    Color At(float u, float v) {
        face->SetPropertyBlock(block);
        test::Stage::RunFrame();
        return test::Stage::Pixel(static_cast<int>(u * kSide), static_cast<int>(v * kSide));
    }

    test::Stage stage;
    MeshRenderer* face = nullptr;
    MaterialPropertyBlock block;
    const Color grey{0.5f, 0.5f, 0.5f, 1};
};

TEST_F(FaceMakeupShader, ALayerCoversThePartOfTheFaceMapThatItsSizeGivesIt) {
    // 128 by 64 pixels from (256, 512) of 1024: u from 0.25 to 0.375, v from 0.4375 to 0.5.
    block.SetTexture("_BlushTex", Solid(128, 64, Color::White()));
    // Layer places count rows from the top while v runs from the bottom: rows 512 to 576 of 1024
    // give v from 1 - 576 / 1024 = 0.4375 up to 0.5.
    block.SetColor("_Blush_Color", {1, 0, 0, 1});
    block.SetFloat("_BlushDensity", 1);
    EXPECT_THAT(At(0.3f, 0.47f), LooksLike(Color::Red()));
    EXPECT_THAT(At(0.4f, 0.47f), LooksLike(grey)) << "right of it";
    EXPECT_THAT(At(0.3f, 0.42f), LooksLike(grey)) << "below it";
    EXPECT_THAT(At(0.3f, 0.52f), LooksLike(grey)) << "above it";

    // The lips from (384, 640): 64 by 32 pixels cover u 0.375 to 0.4375 and v 0.34375 to 0.375.
    block.SetTexture("_lipStyleTex", Solid(64, 32, Color::White()));
    block.SetColor("_lipStyle_Color", {0, 0, 1, 1});
    block.SetFloat("_lipStyleDensity", 1);
    EXPECT_THAT(At(0.4f, 0.36f), LooksLike(Color::Blue()));
    EXPECT_THAT(At(0.4f, 0.33f), LooksLike(grey));
}

TEST_F(FaceMakeupShader, DensityAndAlphaWeighTheLayerAndAMissingTextureDrawsNothing) {
    // The texture's alpha of 0.5 times a density of 1 covers half the skin with black. The blend
    // is done in linear light: 0.5 is 0.214 there, half of it 0.107, which is encoded as 0.361.
    block.SetTexture("_EyeshadowTex", Solid(512, 128, {1, 1, 1, 0.5f}));
    block.SetColor("_Eyeshadow_Color", {0, 0, 0, 1});
    block.SetFloat("_EyeshadowDensity", 1);
    // Half of linear grey: 0.107 in sRGB numbers.
    EXPECT_THAT(At(0.5f, 0.45f), LooksLike({0.361f, 0.361f, 0.361f, 1}, 3));

    // The eyeshadow's colour and density stay set, so it is the missing texture alone that
    // switches the layer off.
    block.SetTexture("_EyeshadowTex", nullptr);
    block.SetColor("_Eyeliner_Color", {0, 0, 0, 1});
    block.SetFloat("_EyelinerDensity", 1);
    EXPECT_THAT(At(0.5f, 0.45f), LooksLike(grey)) << "no texture";
    block.SetTexture("_EyelinerTex", Solid(1, 1, Color::Black()));
    EXPECT_THAT(At(0.5f, 0.45f), LooksLike(grey)) << "a single texel is no layer";
}

TEST_F(FaceMakeupShader, TheAppliqueIsPlacedByItsTilingAndOffsetAndTurnedAboutItsMiddle) {
    block.SetTexture("_AppliqueTex", Halves());
    block.SetColor("_Applique_Color", Color::White());
    block.SetFloat("_AppliqueDensity", 1);
    // Twice as large a scale puts the applique over the middle half of the map.
    block.SetVector("_AppliqueTex_ST", {2, 2, -0.5f, -0.5f});
    EXPECT_THAT(At(0.3f, 0.5f), LooksLike(Color::Red()));
    EXPECT_THAT(At(0.7f, 0.5f), LooksLike(Color::Blue()));
    EXPECT_THAT(At(0.2f, 0.5f), LooksLike(grey));
    // The angle is in radians. Half a turn about the applique's middle takes 0.1 to 0.9, which
    // swaps the two colours while the covered area stays the same.
    block.SetFloat("_Rotate", kPi);
    EXPECT_THAT(At(0.3f, 0.5f), LooksLike(Color::Blue()));
    EXPECT_THAT(At(0.7f, 0.5f), LooksLike(Color::Red()));
}

TEST_F(FaceMakeupShader, TheSkinTintMultipliesByItsStrength) {
    block.SetColor("_SkinColor", {1, 0, 0, 1});
    block.SetFloat("_SkinColorScale", 1);
    // No layer has a texture here, so the tint acts alone: red keeps the grey's 0.5 and the other
    // channels are multiplied by 0.
    EXPECT_THAT(At(0.9f, 0.9f), LooksLike({0.5f, 0, 0, 1}));
    block.SetFloat("_SkinColorScale", 0);
    EXPECT_THAT(At(0.9f, 0.9f), LooksLike(grey));
}

}  // namespace
