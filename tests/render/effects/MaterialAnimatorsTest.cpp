/*
 * Runs components that animate materials and checks both the values they write and, for some, the
 * pixels that result. Each test builds its object, lets frames advance the game's clock, and
 * compares against a value worked out from that clock, since frames rarely land on an exact
 * moment. Several of the components work on a material of their own, and the tests follow it to
 * see that the shared one is left alone or that the copy dies with its owner. Objects whose
 * component reads its setup on enabling are built inactive and activated last.
 */
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/sprites/Sprite.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "render/effects/fx/AirDoorUtil.h"
#include "render/effects/fx/FlowMaterials.h"
#include "render/effects/fx/ScrollUV.h"
#include "render/effects/fx/SetEmission.h"
#include "render/effects/fx/TexAnimation.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PipelineStage.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace engine;
using test::LooksLike;

/// Two texels across: red on the left, green on the right, repeated.
Handle<Texture2D> RedGreen() {
    const Handle<Texture2D> texture = CreateObject<Texture2D>(2, 1, TextureFormat::RGBA32, false, true);
    // Point filtering keeps the two halves pure, so a pixel test sees either red or green and no
    // blend.
    texture->SetFilterMode(FilterMode::Point);
    texture->SetPixel(0, 0, Color::Red());
    texture->SetPixel(1, 0, Color::Green());
    texture->Apply();
    return texture;
}

class MaterialAnimatorsTest : public test::FreshSceneTest, public test::PipelineStage {
protected:
    /// Frames of a sixtieth of a second until the game's clock reads `seconds`.
    static void RunUntil(double seconds) {
        // The small margin absorbs rounding: sixtieths added up can stop a hair short of the
        // target, which would cost one frame too many.
        while (Time::PreciseNow() + 1e-6 < seconds) {
            RunFrame();
        }
    }
};

TEST_F(MaterialAnimatorsTest, ScrollingMovesTheTextureWithTheGamesTime) {
    Material& unlit = *CreateObject<Material>(Shader::Find("Engine/Unlit"));
    unlit.SetTexture("_MainTex", RedGreen());
    MeshRenderer& quad = AddQuad({0, 0, 64, 64}, unlit);
    ScrollUV& scroll = *quad.GetGameObject()->AddComponent<ScrollUV>();
    // Only the x speed stays, at its default, which the checks below show to be 0.5 a second.
    scroll.scrollSpeed_Y = 0;
    RunFrame();
    const double start = Time::PreciseNow();
    // Half a texture width a second: after one second the halves have swapped.
    RunUntil(std::ceil(start) + 1);
    const float t = Time::Now();
    // Offset and clock come from the same frame, so they are compared before another one runs.
    EXPECT_NEAR(quad.GetMaterial()->MainTextureOffset().x, t * 0.5f, 1e-5f);
    // Which colour is due depends on the second reached: at t = 2 the offset is 1 and the picture
    // is back at its start, at t = 3 it is 1.5 and the halves are swapped.
    const bool swapped = std::fmod(t * 0.5f, 1.0f) >= 0.5f;
    RunFrame();
    EXPECT_THAT(Pixel(8, 32), LooksLike(swapped ? Color::Green() : Color::Red()));
    // One more second adds another half width, so the colour has to flip whichever it was before.
    RunUntil(Time::PreciseNow() + 1);
    RunFrame();
    EXPECT_THAT(Pixel(8, 32), LooksLike(swapped ? Color::Red() : Color::Green()));
    // The renderer now holds a copy, so scrolling this quad does not move the texture of others
    // that share the material.
    EXPECT_NE(quad.SharedMaterial().Get(), &unlit);
}

TEST_F(MaterialAnimatorsTest, TheEmissionRisesFallsAndRestsInEachCycle) {
    const Handle<GameObject> glow = GameObject::Create("Glow");
    // A black surface reflects nothing, so what brightness it shows comes from emission. The
    // component sits on the parent and has to find this child's renderer.
    MeshRenderer& child = AddQuad({0, 0, 64, 64}, Lit(Color::Black()));
    child.GetTransform()->SetParent(glow->GetTransform(), true);
    SetEmission& emission = *glow->AddComponent<SetEmission>();
    emission.color = {0.2f, 0.1f, 0, 1};
    // A period of zero is replaced by 1 on the next frame, since the time is taken modulo the
    // period.
    emission.Seconds = 0;
    RunFrame();
    EXPECT_FLOAT_EQ(emission.Seconds, 1);
    emission.Seconds = 5;
    emission.LowToHigh = 1;
    emission.HighToLow = 1;
    // The start of a later cycle, at a multiple of 5, where the time modulo 5 is zero. From a
    // clock just above 0 this gives 5 * 2 = 10.
    const double cycle = 5 * std::ceil(Time::PreciseNow() / 5 + 1);
    // The factor climbs from 1 to 2 in the first second, falls back in the next and rests at 1 for
    // the other three. At 1.75 it has fallen by 0.75, to 1.25.
    const struct {
        double at;    ///< Into the cycle.
        float times;  ///< The colour's factor.
    } kTimes[] = {{0.5, 1.5f}, {1.5, 1.5f}, {1.75, 1.25f}, {3, 1.0f}};
    for (const auto& row : kTimes) {
        SCOPED_TRACE(row.at);
        RunUntil(cycle + row.at);
        const float t = std::fmod(Time::Now(), 5.0f);
        // Worked out from the clock as it really stands, while the table holds the value for the
        // nominal moment; the tolerances cover the frame between the two.
        const float expected = t < 1 ? 1 + t : (t < 2 ? 2 - (t - 1) : 1 + 0.0f);
        const Color shown = child.GetMaterial()->GetColor("_EmissionColor");
        if (row.at < 2) {
            EXPECT_NEAR(shown.r, 0.2f * expected, 0.02f);
        }
        EXPECT_NEAR(shown.r, 0.2f * row.times, 0.03f);
    }
    // The pulse shows in the picture: brighter near its top than at rest.
    const float rest = Pixel(32, 32).r;
    // This is 0.9 into the next cycle, where the factor is about 1.9 against the 1 of the resting
    // picture taken at 3.
    RunUntil(cycle + 5.9);
    RunFrame();
    EXPECT_GT(Pixel(32, 32).r, rest + 0.1f);
}

TEST_F(MaterialAnimatorsTest, ATextureAnimationMovesItsTextureAndAOneShotFreezes) {
    Material& material = NewMaterial("scene/TexAnimation.shader");
    material.SetTexture("_MainTex", RedGreen());
    MeshRenderer& quad = AddQuad({0, 0, 64, 64}, material);
    // Held inactive until the arrays are filled, so the component never wakes with entries
    // missing.
    quad.GetGameObject()->SetActive(false);
    TexAnimation& animation = *quad.GetGameObject()->AddComponent<TexAnimation>();
    TexAnimationInfo moving;
    moving.lifeTime = 0;  // Never stops, nor loops.
    moving.moveValue = 0.5f;
    TexAnimationInfo once;
    once.isLoop = false;
    once.lifeTime = 0.5f;
    once.rotationSpeed = 90;
    animation.animationInfos = {moving, once};
    // Both arrays need an entry for each animation; a missing one is reported in the log, as the
    // end of this test shows.
    animation.colorArray.resize(2);
    animation.matrixArray.resize(2);
    quad.GetGameObject()->SetActive(true);
    RunFrame();
    Screenshot("effects-texanimation-start");
    const Color before = Pixel(8, 32);
    for (int frame = 0; frame < 60; ++frame) {
        RunFrame();
    }
    // Half a width a second along x, from the second frame on; the one-shot turned 90 degrees a second for half one.
    const TexAnimationInfo& moved = animation.animationInfos[0];
    EXPECT_NEAR(moved.offset.x, 0.5f * 60 / 60.0f, 0.02f);
    // Column 3 of a matrix holds its translation, so the offset reaches the shader's matrix
    // unchanged.
    EXPECT_NEAR(animation.matrixArray[0].GetColumn(3).x, moved.offset.x, 1e-6f);
    // 90 degrees a second for half a second makes 45. The tolerance is one frame's turn of 1.5
    // degrees, as the stop can only fall on a frame.
    EXPECT_NEAR(animation.animationInfos[1].rotation, 90 * 0.5f, 90 / 60.0f + 1e-3f);
    const float frozen = animation.animationInfos[1].time;
    RunFrame();
    // A finished one-shot stops its own clock too, so its pose cannot drift afterwards.
    EXPECT_FLOAT_EQ(animation.animationInfos[1].time, frozen);
    Screenshot("effects-texanimation-moved");
    EXPECT_NE(Pixel(8, 32), before);

    animation.colorArray.clear();
    {
        const test::LogCapture log;
        // With no colours left the frame must get through and log, not read past the end of the
        // array.
        RunFrame();
        EXPECT_TRUE(log.Contains("TexAnimation needs an entry of colorArray"));
    }
    // Copied out first because the component that holds it is destroyed on the next line.
    const Handle<Material> own = animation.material;
    DestroyImmediate(&animation);
    RunFrame();
    EXPECT_FALSE(own);
}

TEST_F(MaterialAnimatorsTest, TheFlowLightFollowsItsSpriteInTheAtlasAndCanBeSwitchedOff) {
    // The returned material is not used; the call brings in the shader whose name the component's
    // own material reports below.
    NewMaterial("ui/FlowlightX.shader");
    const Handle<Texture2D> atlas = CreateObject<Texture2D>(64, 32, TextureFormat::RGBA32, false);
    const Handle<GameObject> object = GameObject::Create("Flow");
    object->SetActive(false);
    Image& image = *object->AddComponent<Image>();
    image.SetSprite(Sprite::Create(*atlas, {16, 8, 32, 16}));
    SetFlowLightMatrial& flow = *object->AddComponent<SetFlowLightMatrial>();
    object->SetActive(true);
    ASSERT_TRUE(flow.mMaterial);
    EXPECT_EQ(flow.mMaterial->GetShader()->Name(), "UI/Unlit/FlowlightX");
    // The sprite's rectangle as fractions of the atlas: 32 of 64 wide, 16 of 32 high, starting at
    // 16 of 64 and 8 of 32.
    EXPECT_FLOAT_EQ(flow.widthRate, 0.5f);
    EXPECT_FLOAT_EQ(flow.heightRate, 0.5f);
    EXPECT_FLOAT_EQ(flow.xOffsetRate, 0.25f);
    EXPECT_FLOAT_EQ(flow.mMaterial->GetFloat("_YOffset"), 0.25f);
    EXPECT_FLOAT_EQ(flow.mMaterial->GetFloat("_MoveSpeed"), 5);
    EXPECT_EQ(image.GetMaterial(), flow.mMaterial);
    flow.SetFlowLightEnable(false);
    // Switching off hands the image its default material but keeps the component's own, so
    // switching on again reuses it.
    EXPECT_EQ(image.GetMaterial().Get(), &Image::DefaultMaterial());
    EXPECT_TRUE(flow.mMaterial);
    flow.SetFlowLightEnable(true);
    EXPECT_EQ(image.GetMaterial(), flow.mMaterial);
    // Its material goes with it.
    const Handle<Material> made = flow.mMaterial;
    DestroyImmediate(object.Get());
    RunFrame();
    EXPECT_FALSE(made);
}

TEST_F(MaterialAnimatorsTest, ABarrierKeepsItsTexelDensityAsItStretches) {
    // The shader ignores both textures and paints white, because the test looks only at their
    // tiling values.
    Material& masked = MaterialOf(R"(#pragma shader "Test/Masked"
        #pragma property texture _MainTex white
        #pragma property texture _MaskTex white
        #include "engine/Object.glsl"
        #pragma pass
        #ifdef VERTEX
        void main() { gl_Position = WorldToClip(WorldPosition(ObjectToWorld())); }
        #else
        out vec4 o_color;
        void main() { o_color = vec4(1.0); }
        #endif)");
    masked.SetTextureScale("_MainTex", {2, 1});
    masked.SetTextureScale("_MaskTex", {4, 1});
    const Handle<GameObject> door = GameObject::Create("Door");
    // This scale is the reference that the starting tiling belongs to, so it is set before the
    // component is added.
    door->GetTransform()->SetLocalScale({2, 1, 1});
    MeshRenderer& side = AddQuad({0, 0, 8, 8}, masked);
    side.GetTransform()->SetParent(door->GetTransform(), true);
    door->AddComponent<AirDoorUtil>();
    RunFrame();
    const Handle<Material> own = side.SharedMaterial();
    // The component works on a copy under the same name, which keeps the stretched tiling off the
    // shared material.
    EXPECT_NE(own.Get(), &masked);
    EXPECT_EQ(own->Name(), masked.Name());
    EXPECT_EQ(own->GetTextureScale("_MainTex"), Vector2(2, 1));
    door->GetTransform()->SetLocalScale({6, 1, 1});
    RunFrame();
    // Stretching from 2 to 6 is a factor of 3, so tilings of 2 and 4 become 6 and 12, while y,
    // whose scale stays at 1, does not change.
    EXPECT_EQ(own->GetTextureScale("_MainTex"), Vector2(6, 1));
    EXPECT_EQ(own->GetTextureScale("_MaskTex"), Vector2(12, 1));
    // The copies go with the barrier.
    DestroyImmediate(door.Get());
    RunFrame();
    EXPECT_FALSE(own);
}

}  // namespace
