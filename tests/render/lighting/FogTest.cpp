/*
 * Runs the fog components in small scenes and checks what they leave behind: renderer states,
 * material vectors, the height-fog override and shader globals. The volume test sets a static
 * quality grade, runs a frame and reads the renderer, the material and the picture. The disperser
 * test runs no frame, since enabling and disabling act at once.
 */
#include <gtest/gtest.h>

#include "engine/graphics/Shader.h"
#include "engine/scene/GameObject.h"
#include "render/lighting/environment/FogComponents.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/post/core/RuntimeUtilities.h"
#include "render/post/effects/MWHeightFog.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PostStage.h"

namespace {

using namespace engine;
using Halvar::SRP::CustomGraphicsSettings;

class Fog : public test::FreshSceneTest {
protected:
    Fog() {
        m_stage.LookAt({0, 0, -10}, {0, 0, 0});
        Material& fog = m_stage.NewMaterial("scene/FogVolume.shader");
        fog.SetColor("_Color", Color(1, 0, 0, 1));
        m_box = &test::PipelineStage::AddShape(PrimitiveType::Cube, {}, {4, 2, 6}, fog);
        // The box starts turned by 30 degrees so that the volume's return to the identity rotation
        // can be seen.
        m_box->GetTransform()->SetRotation(Quaternion::Euler(0, 30, 0));
    }
    // The grade is static and outlives the test, so a lower one left here would carry over into
    // later tests.
    ~Fog() override { CustomGraphicsSettings::sceneQuality = eGradeSettingLevel::Supreme; }

    test::PostStage m_stage{64, 64};
    Handle<MeshRenderer> m_box;
};

TEST_F(Fog, AVolumeShowsOnlyAtHighQualityWithItsBoxAndStaysAxisAligned) {
    CustomGraphicsSettings::sceneQuality = eGradeSettingLevel::Medium;
    const Handle<VolumetricFog> volume = m_box->GetGameObject()->AddComponent<VolumetricFog>();
    const Handle<MeshRenderer> fake =
        &test::PipelineStage::AddShape(PrimitiveType::Quad, {3, 0, 0}, {1, 1, 1}, m_stage.Lit(Color::White()));
    fake->GetGameObject()->AddComponent<FakeFogGradeController>();
    // No frame has run yet, so the controller must turn its renderer off while it is being added.
    EXPECT_FALSE(fake->IsEnabled()) << "from its creation";
    m_stage.RunFrame();
    EXPECT_FALSE(m_box->IsEnabled());
    EXPECT_FALSE(VolumetricFog::enabledFog);
    EXPECT_LT(m_stage.PixelAt({0, 0, 0}).r, 0.1f);

    CustomGraphicsSettings::sceneQuality = eGradeSettingLevel::High;
    m_stage.RunFrame();
    EXPECT_TRUE(m_box->IsEnabled());
    EXPECT_TRUE(fake->IsEnabled());
    EXPECT_EQ(m_box->GetTransform()->Rotation(), Quaternion()) << "turned back to the world's axes";
    m_stage.RunFrame();
    m_stage.Screenshot("fog-volume");
    EXPECT_GT(m_stage.PixelAt({0, 0, 0}).r, 0.5f);

    const Material& fog = *m_box->SharedMaterial();
    const Vector4 extents = fog.GetVector("_BoundsExtents");
    // Extents are half sizes: the 4 by 2 by 6 cube gives x = 2 and z = 3.
    EXPECT_NEAR(extents.x, 2, 1e-4f);
    EXPECT_NEAR(extents.z, 3, 1e-4f);
    const Vector4 border = fog.GetVector("_BoundsBorder");
    // The border lies 0.0001 outside the extents in x and z. The tolerance is 1e-5, because 1e-4
    // could not tell 2.0001 from 2.
    EXPECT_NEAR(border.x, 2.0001f, 1e-5f);
    EXPECT_EQ(border.y, 0);
    EXPECT_NEAR(border.z, 3.0001f, 1e-5f);
    EXPECT_EQ(border.w, 0);

    volume->_border = 0.5f;
    m_stage.RunFrame();
    // The material is held by reference, so this reads what the last frame wrote: y rises from 0
    // to 1 for a border of 0.5.
    EXPECT_NEAR(fog.GetVector("_BoundsBorder").y, 1, 1e-5f);
}

TEST_F(Fog, ADisperserCutsTheFogAndDisablingAnyClearsTheTarget) {
    auto& fog = m_stage.Effect<PostProcessing::MWHeightFog>();
    const Handle<GameObject> first = GameObject::Create("First");
    // The object stays inactive while the component is added, so the mask flag is already set when
    // activation enables it.
    first->SetActive(false);
    first->AddComponent<FogDisperseEffect>()->m_fogMaskEnable = true;
    first->SetActive(true);
    EXPECT_EQ(PostProcessing::RuntimeUtilities::FogMaskTarget(), first->GetTransform());
    EXPECT_TRUE(fog.m_FogMaskEnable.overrideState);
    EXPECT_TRUE(fog.m_FogMaskEnable.value);

    const Handle<FogDisperseEffect> second = GameObject::Create("Second")->AddComponent<FogDisperseEffect>();
    second->SetEnabled(false);
    EXPECT_FALSE(PostProcessing::RuntimeUtilities::FogMaskTarget()) << "the other's target is cleared too";
    EXPECT_FALSE(fog.m_FogMaskEnable.value);
}

TEST(FogParameters, TheyAreWrittenAtStart) {
    const test::FreshScene fresh;
    const Handle<ParameterControl> control = GameObject::Create("Fog")->AddComponent<ParameterControl>();
    // Set after the component is added but before its first frame, so the globals must be written
    // in that frame to carry this value.
    control->MainLightDirection = {0, 1, 0, 0};
    test::Stage::RunFrame();
    EXPECT_EQ(Shader::Globals().GetColor("MainLightDirection"), Color(0, 1, 0, 0));
    EXPECT_EQ(Shader::Globals().GetVector("_SunScatterParams"), Vector4(0.01f, -11, 16.667f, -15.667f));
    EXPECT_EQ(Shader::Globals().GetColor("_FarFogColor"), Color(0.03f, 0.043f, 0.06f, 0.879f));
}

}  // namespace
