/*
 * Checks the component that draws a blue rim of a character through whatever stands in front of
 * it. One test compares pixels with the component absent, enabled and disabled. The other looks at
 * the renderer's own material copies: which of them the component picks up, which values it writes
 * and which shader passes it switches.
 */
#include "engine/graphics/Shader.h"
#include "engine/scene/GameObject.h"
#include "render/effects/fx/XRayEffect.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PipelineStage.h"

namespace {

using namespace engine;
using test::LooksLike;

// Green and blue are zero, so blue seen on the wall must come from the rim.
constexpr Color kWall = {0.5f, 0, 0};

/// A ball of character material behind a dark red wall that hides its middle and its right edge.
class XRayTest : public test::FreshSceneTest, public test::PipelineStage {
protected:
    XRayTest() {
        AddSun({0, 0, 1});
        // The wall covers x from 16 to 64 in front of the ball, which spans 12 to 52. Just a strip
        // at the ball's left edge stays in view.
        AddQuad({16, 0, 48, 64}, Solid(kWall), -20);
        ball = &AddShape(PrimitiveType::Sphere, {32, 32, 10}, {40, 40, 40}, NewMaterial("character/Roughness.shader"));
    }

    MeshRenderer* ball = nullptr;
};

TEST_F(XRayTest, TheRimShowsThroughTheWallWhileEnabledAndOnlyAtTheEdge) {
    RunFrame();
    // This point is 18 from the ball's centre, near its radius of 20, so it lies on the rim and
    // behind the wall.
    EXPECT_THAT(Pixel(50, 32), LooksLike(kWall));
    XRayEffect& xray = *ball->GetGameObject()->AddComponent<XRayEffect>();
    RunFrame();
    Screenshot("effects-xray");
    EXPECT_THAT(Pixel(50, 32), LooksLike({kWall.r, 0, 1}, 8));
    // In the middle the surface faces the camera, so the rim adds nothing there.
    EXPECT_THAT(Pixel(32, 32), LooksLike(kWall, 8));
    // Outside the wall the ball draws itself, and no rim on top of it.
    EXPECT_LT(Pixel(14, 32).b, 0.9f);

    xray.SetEnabled(false);
    RunFrame();
    EXPECT_THAT(Pixel(50, 32), LooksLike(kWall));
}

TEST_F(XRayTest, OnlyCharacterMaterialsAreTakenAndHairSwitchesItsOwnPass) {
    Material& skin = NewMaterial("character/RoughnessSkin.shader");
    Material& hair = NewMaterial("character/AnisotropicHair.shader");
    Material& other = NewMaterial("scene/Lit.shader");
    ball->SetSharedMaterials({&skin, &hair, &other});
    XRayEffect& xray = *ball->GetGameObject()->AddComponent<XRayEffect>();
    // A changed power does not reach the materials by itself: after a frame the copy still holds
    // 3, and it takes 5 once RefreshMaterialProperty is called.
    xray.m_xrayPower = 5;
    RunFrame();

    // The scene material is skipped, and the two kept follow the order of the renderer's list:
    // skin, then hair.
    ASSERT_EQ(xray.m_rendererMaterials.size(), 2u);
    Material& ownSkin = *xray.m_rendererMaterials[0];
    Material& ownHair = *xray.m_rendererMaterials[1];
    EXPECT_EQ(ownSkin.GetShader(), skin.GetShader());
    EXPECT_FLOAT_EQ(ownSkin.GetFloat("_RimXRayIntensity"), 10);
    EXPECT_FLOAT_EQ(ownHair.GetFloat("_RimXRayPower"), 3);
    xray.RefreshMaterialProperty();
    EXPECT_FLOAT_EQ(ownHair.GetFloat("_RimXRayPower"), 5);
    EXPECT_FALSE(ball->GetMaterials()[2]->HasProperty("_RimXRayPower"));

    // Enabling switches HVForward1 on the skin but SRPDefaultUnlit on the hair, whose HVForward1
    // stays on in both states.
    const struct {
        bool enabled;
        bool skinPass;
        bool hairPass;
    } kStates[] = {{false, false, false}, {true, true, true}};
    for (const auto& row : kStates) {
        xray.SetEnabled(row.enabled);
        EXPECT_EQ(ownSkin.GetShaderPassEnabled("HVForward1"), row.skinPass);
        EXPECT_EQ(ownHair.GetShaderPassEnabled("SRPDefaultUnlit"), row.hairPass);
        EXPECT_TRUE(ownHair.GetShaderPassEnabled("HVForward1"));
    }
    // Destroying the component turns the passes off as disabling does, and the material copies
    // outlast it.
    DestroyImmediate(&xray);
    EXPECT_FALSE(ownSkin.GetShaderPassEnabled("HVForward1"));
    EXPECT_FALSE(ownHair.GetShaderPassEnabled("SRPDefaultUnlit"));
}

}  // namespace
