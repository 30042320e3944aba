/*
 * Draws textures straight into a small render target, without running a frame, and reads single
 * pixels back. The fixture makes the target active and clears it to black, so a black pixel means
 * that nothing was drawn there. A texture of one red and one green texel shows both where a
 * rectangle landed and which way up it is.
 */
#include "engine/base/Error.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Texture2D.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace {

using namespace engine;
using test::LooksLike;
using test::Stage;

constexpr int kSide = 64;

/// Red below, green above: which way up a texture was drawn.
Handle<Texture2D> UprightTexture() {
    const Handle<Texture2D> texture = CreateObject<Texture2D>(1, 2, TextureFormat::RGBA32, false);
    // With only two texels, smoothing would mix red into green around the middle of the rectangle.
    texture->SetFilterMode(FilterMode::Point);
    texture->SetPixel(0, 0, Color::Red());
    texture->SetPixel(0, 1, Color::Green());
    texture->Apply();
    return texture;
}

class DrawTexture : public test::FreshSceneTest {
protected:
    // The target has to be active before the clear and the draws, which name no target of their
    // own.
    DrawTexture() {
        m_target = CreateObject<RenderTexture>(RenderTextureDescriptor{.width = kSide, .height = kSide, .sRGB = false});
        RenderTexture::SetActive(m_target);
        Graphics::Clear(false, true, Color::Black());
    }

    /// From the bottom left.
    Color Pixel(int x, int y) const { return m_target->ReadPixels(x, y, 1, 1).GetPixel(0, 0); }

    Stage m_stage;
    Handle<RenderTexture> m_target;
};

TEST_F(DrawTexture, APixelMatrixFromTheTopLeftPlacesTheRectangleUprightWhateverTheTargetsSize) {
    // Saved here so that the pop below brings back the matrix that the last part of the test
    // relies on.
    Graphics::PushMatrix();
    // Units twice the pixels, y downwards: the rectangle covers pixels x 4..12 and, from the top, y 8..12.
    Graphics::LoadPixelMatrix(0, 2 * kSide, 2 * kSide, 0);
    Graphics::DrawTexture({8, 16, 16, 8}, UprightTexture());
    Graphics::PopMatrix();

    // The lower edge is 12 pixels from the top, so row 52 from the bottom. Rows 52 and 53 are red,
    // 54 and 55 green. The black checks sit one pixel outside each of the four sides: columns 3
    // and 12, rows 51 and 56.
    const int bottom = kSide - 12;
    EXPECT_THAT(Pixel(5, bottom), LooksLike(Color::Red()));
    EXPECT_THAT(Pixel(11, bottom + 3), LooksLike(Color::Green()));
    EXPECT_THAT(Pixel(3, bottom + 1), LooksLike(Color::Black()));
    EXPECT_THAT(Pixel(12, bottom + 1), LooksLike(Color::Black()));
    EXPECT_THAT(Pixel(5, bottom - 1), LooksLike(Color::Black()));
    EXPECT_THAT(Pixel(5, bottom + 4), LooksLike(Color::Black()));

    // The saved matrix is the target's own pixels, from the bottom left.
    Graphics::DrawTexture({40, 40, 2, 4}, UprightTexture());
    EXPECT_THAT(Pixel(40, 40), LooksLike(Color::Red()));
    EXPECT_THAT(Pixel(41, 43), LooksLike(Color::Green()));
    EXPECT_THAT(Pixel(42, 41), LooksLike(Color::Black()));
}

TEST_F(DrawTexture, OnlyTheChosenPassOfTheMaterialDraws) {
    // State declared ahead of the first pass holds for both. Ignoring depth and culling keeps the
    // result from depending on the target's depth or on how the rectangle is wound. Pass 0 would
    // paint white.
    Material& material = Stage::MaterialOf(R"(
        #pragma shader "TwoPasses"
        #include "engine/Object.glsl"
        #pragma ztest Always
        #pragma zwrite Off
        #pragma cull Off
        VARYING vec2 v_uv;
        #ifdef VERTEX
        void main() { v_uv = a_uv0.xy; gl_Position = WorldToClip(WorldPosition(ObjectToWorld())); }
        #else
        uniform sampler2D _MainTex;
        out vec4 o_color;
        #endif
        #pragma pass
        #ifdef FRAGMENT
        void main() { o_color = vec4(1); }
        #endif
        #pragma pass
        #ifdef FRAGMENT
        void main() { o_color = texture(_MainTex, v_uv).gbra; }
        #endif)");
    Graphics::DrawTexture({0, 0, 8, 8}, UprightTexture(), &material, 1);
    // Pass 1 swizzles the texture: red becomes blue below and green red above.
    EXPECT_THAT(Pixel(2, 1), LooksLike(Color::Blue()));
    // The swizzle takes green, blue, red: (1, 0, 0) turns into (0, 0, 1) and (0, 1, 0) into (1, 0,
    // 0). Rows 0 to 3 hold the lower texel and rows 4 to 7 the upper.
    EXPECT_THAT(Pixel(2, 6), LooksLike(Color::Red()));
}

TEST_F(DrawTexture, WhileDrawsAreSkippedNothingReachesTheTargetAndAfterwardsItDrawsAgain) {
    // The switch is static and stays on until it is turned off, so it is reset before any check
    // can end the test.
    GraphicsDevice::SetDrawsSkipped(true);
    Graphics::DrawTexture({40, 40, 2, 4}, UprightTexture());
    GraphicsDevice::SetDrawsSkipped(false);
    EXPECT_THAT(Pixel(40, 40), LooksLike(Color::Black()));
    EXPECT_THAT(Pixel(41, 43), LooksLike(Color::Black()));

    // The very same call now draws, which shows that the switch, not the rectangle, kept the
    // target black.
    Graphics::DrawTexture({40, 40, 2, 4}, UprightTexture());
    EXPECT_THAT(Pixel(40, 40), LooksLike(Color::Red()));
    EXPECT_THAT(Pixel(41, 43), LooksLike(Color::Green()));
}

TEST_F(DrawTexture, AMatrixWithoutSizeOrAnUnbalancedPopIsRefused) {
    EXPECT_THROW(Graphics::PopMatrix(), Error);
    // Left equals right here, and bottom equals top in the next call; either leaves no extent to
    // map onto the target.
    EXPECT_THROW(Graphics::LoadPixelMatrix(0, 0, 1, 0), Error);
    EXPECT_THROW(Graphics::LoadPixelMatrix(0, 1, 5, 5), Error);
}

}  // namespace
