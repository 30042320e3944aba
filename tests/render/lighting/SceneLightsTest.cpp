/*
 * Checks how a lit white ball takes a second directional light passed on through shader globals,
 * ambient light from a probe group, and a sun that the probes' occlusion can hold back. Tests set
 * up components, run a frame on the stage and then read the globals or the pixels at world points
 * on the ball. Switching the second light on or off changes the keyword at once, whereas the
 * picture changes only with the next frame.
 */
#include <gtest/gtest.h>

#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/lighting/LightProbeGroup.h"
#include "engine/scene/GameObject.h"
#include "render/lighting/GetSecondDirLight.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PipelineStage.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace engine;

/// A white ball before the camera, lit by nothing until a test adds light.
class SceneLights : public test::FreshSceneTest {
protected:
    SceneLights() {
        // The camera looks along +z, so it sees the ball's side at negative z, whose nearest point
        // is at z = -1.5.
        m_stage.LookAt({0, 0, -6}, {0, 0, 0});
        m_ball = &test::PipelineStage::AddShape(PrimitiveType::Sphere, {}, {3, 3, 3}, m_stage.Lit(Color::White()));
    }

    /// A red directional light whose light travels towards +x, so that it lights the ball's side at -x.
    Handle<GetSecondDirLight> AddSecondLight(const Color& color = Color::Red()) {
        const Handle<GameObject> object = GameObject::Create("Second light");
        object->GetTransform()->SetRotation(Quaternion::LookRotation({1, 0, 0}));
        const Handle<Light> light = object->AddComponent<Light>();
        light->SetType(LightType::Directional);
        light->SetColor(color);
        light->SetIntensity(2);
        // Switched off, so that it lights nothing as a light of its own: only its values count.
        light->SetEnabled(false);
        return object->AddComponent<GetSecondDirLight>();
    }

    test::PipelineStage m_stage{64, 64};
    Handle<MeshRenderer> m_ball;
};

TEST_F(SceneLights, TheSecondLightAddsItsColourOnlyWhereSurfacesFaceIt) {
    const test::LogCapture log;
    const Handle<GetSecondDirLight> second = AddSecondLight();
    EXPECT_TRUE(Shader::IsKeywordEnabled("_ADD_SECOND_DIRLIGHT"));
    EXPECT_TRUE(log.Contains("onable++++++++++++++++++++++++++"));
    m_stage.RunFrame();
    m_stage.Screenshot("second-light");
    // The vector holds the way the light travels, +x, not the way back to the light.
    const Vector4 direction = Shader::Globals().GetVector("_SecondDirLight");
    EXPECT_NEAR(direction.x, 1, 1e-5f);
    EXPECT_EQ(direction.w, 0);
    EXPECT_FLOAT_EQ(Shader::Globals().GetFloat("_SecondLightIndensity"), 2);

    // Both points lie about 1.49 from the centre, close to the ball's radius of 1.5, and mirror
    // each other in x, so they differ only in the side they face.
    const Color facing = m_stage.PixelAt({-1, 0, -1.1f});
    const Color away = m_stage.PixelAt({1, 0, -1.1f});
    EXPECT_GT(facing.r, 0.5f);
    EXPECT_LT(facing.g, 0.1f) << "the light's own colour";
    EXPECT_LT(away.r, 0.1f);

    second->SetEnabled(false);
    EXPECT_FALSE(Shader::IsKeywordEnabled("_ADD_SECOND_DIRLIGHT"));
    EXPECT_TRUE(log.Contains("disable+++++++++++++++++++++"));
    m_stage.RunFrame();
    EXPECT_LT(m_stage.PixelAt({-1, 0, -1.1f}).r, 0.1f);
}

TEST_F(SceneLights, OfTwoSecondLightsTheLastUpdatedWinsAndEitherTurnsTheKeywordOff) {
    const test::LogCapture log;
    AddSecondLight(Color::Red());
    const Handle<GetSecondDirLight> blue = AddSecondLight(Color::Blue());
    m_stage.RunFrame();
    EXPECT_EQ(Shader::Globals().GetColor("_SecondLightColor"), Color::Blue());
    // The keyword is one global switch, not a count: turning the blue light off clears it although
    // the red one is still enabled.
    blue->SetEnabled(false);
    EXPECT_FALSE(Shader::IsKeywordEnabled("_ADD_SECOND_DIRLIGHT"));
}

TEST_F(SceneLights, TheLitShaderTakesItsAmbientLightFromTheProbesAroundIt) {
    const Handle<LightProbeGroup> probes = GameObject::Create("Probes")->AddComponent<LightProbeGroup>();
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of the corner pick the signs, so 5 (binary 101) gives (5, -5, 5), and the eight
        // probes enclose the ball.
        probes->probePositions.emplace_back((corner & 1) ? 5 : -5, (corner & 2) ? 5 : -5, (corner & 4) ? 5 : -5);
        SphericalHarmonics red{};
        // Coefficient 0 is the constant term, so the probe gives the same red from all directions.
        red.coefficients[0] = Color(0.5f, 0, 0, 0);
        probes->bakedProbes.push_back(red);
    }
    probes->MarkChanged();
    m_stage.RunFrame();
    const Color lit = m_stage.PixelAt({0, 0, -1.5f});
    EXPECT_GT(lit.r, 0.5f);
    EXPECT_LT(lit.g, 0.1f);

    m_ball->SetLightProbeUsage(LightProbeUsage::Off);
    m_stage.RunFrame();
    EXPECT_LT(m_stage.PixelAt({0, 0, -1.5f}).r, 0.5f) << "the scene's ambient light, a dim grey";
}

TEST_F(SceneLights, TheProbesOcclusionHoldsBackTheSun) {
    test::PipelineStage::AddSun({0, 0, 1});
    const Handle<LightProbeGroup> probes = GameObject::Create("Probes")->AddComponent<LightProbeGroup>();
    for (int corner = 0; corner < 8; ++corner) {
        probes->probePositions.emplace_back((corner & 1) ? 5 : -5, (corner & 2) ? 5 : -5, (corner & 4) ? 5 : -5);
        probes->bakedProbes.emplace_back();
    }
    probes->MarkChanged();
    m_stage.RunFrame();
    EXPECT_GT(m_stage.PixelAt({0, 0, -1.5f}).g, 0.5f) << "no occlusion baked: the sun reaches it";

    // One value for each of the eight probes: 0 holds the sun back entirely, whereas the empty
    // list above left it at full strength.
    probes->occlusion.assign(8, 0);
    probes->MarkChanged();
    m_stage.RunFrame();
    EXPECT_LT(m_stage.PixelAt({0, 0, -1.5f}).g, 0.1f);
}

}  // namespace
