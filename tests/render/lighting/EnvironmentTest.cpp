/*
 * Checks the components that set a scene's ambient light, a character's own ambient and camera
 * light, and the colours of the day and night cycle. Most of them write shader globals when
 * enabled, and several of one kind stack: the last one enabled wins, and disabling it brings back
 * the one before. The picture tests place an ordinary ball beside a character ball, to tell scene
 * lighting from character lighting. The others read globals, lights and post-processing profiles
 * directly. Because values are applied on enabling, the tests fill in a component while it is
 * disabled or its object inactive.
 */
#include <gtest/gtest.h>

#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/GameObject.h"
#include "render/lighting/daynight/DayNightPropertyClone.h"
#include "render/lighting/daynight/LightRotator.h"
#include "render/lighting/environment/EnvironmentSetup.h"
#include "render/post/core/PostProcessProfile.h"
#include "render/post/effects/MWHeightFog.h"
#include "render/post/effects/MWLightShaft.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PipelineStage.h"

namespace {

using namespace engine;

/// A white ball and a white character ball before the camera, with no light but the ambient.
class Environment : public test::FreshSceneTest {
protected:
    // The balls stand at x = -1.2 and 1.2 with a radius of 1, so they do not touch and each can be
    // sampled alone.
    Environment() {
        m_stage.LookAt({0, 0, -6}, {0, 0, 0});
        m_prop = &test::PipelineStage::AddShape(PrimitiveType::Sphere, {-1.2f, 0, 0}, {2, 2, 2},
                                                m_stage.Lit(Color::White()));
        Material& cloth = m_stage.NewMaterial("character/Cloth.shader");
        cloth.SetMainColor(Color::White());
        m_character = &test::PipelineStage::AddShape(PrimitiveType::Sphere, {1.2f, 0, 0}, {2, 2, 2}, cloth);
    }

    // The new object is active, so the component is enabled before the caller has set a field.
    // Callers whose values are applied on enabling disable it, fill it in and enable it again.
    template <class T>
    static Handle<T> Add(const char* name) {
        return GameObject::Create(name)->AddComponent<T>();
    }

    // Fills the colours in between disabling and enabling, so that the enabling applies these and
    // not the defaults.
    static Handle<EnvironmentSetup> Setup(const Color& sky, const Color& ground) {
        const Handle<EnvironmentSetup> setup = Add<EnvironmentSetup>("Setup");
        setup->SetEnabled(false);
        setup->AmbientSky = sky;
        setup->AmbientGround = ground;
        setup->SetEnabled(true);
        return setup;
    }

    /// The dynamic sky behind everything, with its own colours.
    void GetCameraSky() {
        // The sky material is drawn only if the camera clears to the skybox.
        m_stage.GetCamera().SetClearFlags(CameraClearFlags::Skybox);
        RenderSettings::Active().skybox = &m_stage.NewMaterial("scene/DynamicSkybox.shader");
    }

    // Both samples take the point of the ball nearest the camera, one radius in front of its
    // centre.
    Color Prop() const { return m_stage.PixelAt({-1.2f, 0, -1}); }
    Color Character() const { return m_stage.PixelAt({1.2f, 0, -1}); }

    test::PipelineStage m_stage{64, 64};
    Handle<MeshRenderer> m_prop;
    Handle<MeshRenderer> m_character;
};

TEST_F(Environment, TheLastSetupEnabledIsInForceAndDisablingItGivesTheOneBeforeBack) {
    // Sky and ground have the same colour, so the result does not depend on which way the surface
    // faces.
    const Handle<EnvironmentSetup> a = Setup(Color(0, 0.6f, 0), Color(0, 0.6f, 0));
    m_stage.RunFrame();
    const Color withA = Prop();
    EXPECT_GT(withA.g, 0.3f);
    EXPECT_LT(withA.r, 0.1f);

    const Handle<EnvironmentSetup> b = Setup(Color(0.6f, 0, 0), Color(0.6f, 0, 0));
    m_stage.RunFrame();
    m_stage.Screenshot("environment-b");
    EXPECT_GT(Prop().r, 0.3f);
    EXPECT_LT(Prop().g, 0.1f);

    b->SetEnabled(false);
    m_stage.RunFrame();
    // No light or object has changed since the first picture, so the colours can be compared
    // exactly, without a tolerance.
    EXPECT_EQ(Prop(), withA) << "exactly A's pixels";

    // A again over B's values: disabling A applies B, the last one left.
    b->SetEnabled(true);
    a->SetEnabled(true);
    // The first setup was never disabled, so enabling it again must not add a second entry for it.
    EXPECT_EQ(EnvCamAmbSetupManager::sAliveEnvItems.size(), 2u) << "listed once";
    a->SetEnabled(false);
    EXPECT_EQ(Shader::Globals().GetVector("_AmbientSky").x, 0.6f);

    // With the list empty there is no earlier setup to apply, and the global keeps the 0.6 of the
    // last one.
    b->SetEnabled(false);
    EXPECT_TRUE(EnvCamAmbSetupManager::sAliveEnvItems.empty());
    EXPECT_EQ(Shader::Globals().GetVector("_AmbientSky").x, 0.6f) << "the last values stay";
}

TEST_F(Environment, ACharactersOwnAmbientColourLightsItAsTheScenesAmbientOfThatColourDoes) {
    // Both colours are given in sRGB; the character's arrives as given and must be made linear as the scene's is.
    const Color grey(0.8f, 0.8f, 0.8f);
    RenderSettings& settings = RenderSettings::Active();
    // In flat mode the scene's ambient light is the single colour in ambientSkyColor.
    settings.ambientMode = AmbientMode::Flat;
    settings.ambientSkyColor = grey;
    m_stage.RunFrame();
    const Color byTheScene = Character();
    // Guards the comparison below: two black pixels would agree without proving anything.
    ASSERT_GT(byTheScene.g, 0.05f);

    const Handle<AmbientLight> own = Add<AmbientLight>("Ambient");
    own->SetEnabled(false);
    // The character's ambient has three colours; making them equal matches the flat light of the
    // scene.
    own->skyColor = own->equatorColor = own->groundColor = grey;
    own->SetEnabled(true);
    m_stage.RunFrame();
    const Color byItsOwn = Character();
    EXPECT_NEAR(byItsOwn.r, byTheScene.r, 0.02f);
    EXPECT_NEAR(byItsOwn.g, byTheScene.g, 0.02f);
    EXPECT_NEAR(byItsOwn.b, byTheScene.b, 0.02f);
}

TEST_F(Environment, ACharactersAmbientAndCameraLightsStackTheSameWay) {
    m_stage.RunFrame();
    const Color before = Character();

    const Handle<AmbientLight> a = Add<AmbientLight>("Ambient A");
    a->SetEnabled(false);
    a->skyColor = a->equatorColor = a->groundColor = Color(0, 0.5f, 0);
    a->SetEnabled(true);
    m_stage.RunFrame();
    const Color withA = Character();
    EXPECT_GT(withA.g, 0.3f);
    // C++ does not fix which argument is evaluated first. The lambda therefore enables the light
    // again and renders once more before it returns, so Prop() reads a frame with the light on in
    // either order.
    EXPECT_EQ(Prop(), [&] {
        a->SetEnabled(false);
        m_stage.RunFrame();
        const Color prop = Prop();
        a->SetEnabled(true);
        m_stage.RunFrame();
        return prop;
    }()) << "props keep the scene's ambient light";

    const Handle<AmbientLight> b = Add<AmbientLight>("Ambient B");
    b->SetEnabled(false);
    b->skyColor = b->equatorColor = b->groundColor = Color(0.5f, 0, 0);
    b->SetEnabled(true);
    m_stage.RunFrame();
    EXPECT_GT(Character().r, 0.3f);
    // Disabling the second light must bring back exactly the picture of the first, which is still
    // enabled.
    b->SetEnabled(false);
    m_stage.RunFrame();
    EXPECT_EQ(Character(), withA);

    const Handle<CameraLight> lamp = Add<CameraLight>("Camera light");
    lamp->SetEnabled(false);
    lamp->col = Color(0, 0, 0.8f);
    lamp->SetEnabled(true);
    m_stage.RunFrame();
    m_stage.Screenshot("environment-camera-light");
    // The first ambient light is still on here, so its picture is the base that the lamp's blue is
    // added to.
    EXPECT_GT(Character().b, withA.b + 0.3f);
    EXPECT_LT(Prop().b, 0.3f) << "only characters carry it";
    lamp->SetEnabled(false);
    EXPECT_EQ(Shader::Globals().GetColor("_CameraLightColor"), Color(0, 0, 0.8f)) << "the only one leaves its colour";
    (void)before;
}

TEST_F(Environment, ASetupWithALightRotatorTakesItsLowQualityColourFromTheSky) {
    const Handle<LightRotator> rotator = Add<LightRotator>("Rotator");
    rotator->skyTopColor = Color(0.5f, 0.5f, 0.5f, 1);
    const Handle<EnvironmentSetup> setup = Add<EnvironmentSetup>("Setup");
    setup->SetEnabled(false);
    // A colour that neither the rotator nor the setup holds, so a write during enabling would
    // show.
    Shader::Globals().SetColor("_EnvIBLFakeColor", Color(0.1f, 0.2f, 0.3f, 1));
    // With a rotator linked, the setup leaves the global alone on enabling and computes the colour
    // in the next frame.
    setup->rotateLight = rotator->GetGameObject();
    setup->SpecifiedIBLColorForLow = Color::Red();
    setup->SetEnabled(true);
    EXPECT_EQ(Shader::Globals().GetColor("_EnvIBLFakeColor"), Color(0.1f, 0.2f, 0.3f, 1)) << "not its stored colour";
    m_stage.RunFrame();
    // Top sky colour to gamma, then halved: 0.5 becomes about 0.73, and half of that is about
    // 0.37.
    const Color expected = Color(0.5f, 0.5f, 0.5f, 1).Gamma() * 0.5f;
    EXPECT_EQ(Shader::Globals().GetColor("_EnvIBLFakeColor"), expected);
    // The computed colour also replaces the red stored in the setup.
    EXPECT_EQ(setup->SpecifiedIBLColorForLow, expected);
    // Destroying the rotator also clears the static LightRotator::instance before the next test.
    DestroyImmediate(rotator->GetGameObject());
}

TEST(LightRotators, HoursAnglesKeysAndTheOneInstance) {
    const test::FreshScene fresh;
    const test::GameLog log;
    const Handle<LightRotator> first = GameObject::Create("First")->AddComponent<LightRotator>();
    EXPECT_EQ(LightRotator::instance, first);
    // An hour is first wrapped into one day and then counts 15 degrees: 26 becomes 2, so 30
    // degrees, and -6 becomes 18, so 270.
    const struct {
        float hour;
        float target;
    } rows[] = {{26, 30}, {-6, 270}, {12, 180}, {0, 0}};
    for (const auto& row : rows) {
        first->SetDayTimeHour(row.hour);
        EXPECT_FLOAT_EQ(first->TargetRotationX(), row.target) << row.hour;
    }
    first->rotationX = 90;
    // The way back divides by 15: 90 degrees is hour 6.
    EXPECT_FLOAT_EQ(first->GetDayTimeHour(), 6);

    // AddLight keeps the list sorted by angle and returns the place of the new light. After 90,
    // the 30 goes in front at 0, then 30.5 falls between them at 1, and 200 goes to the end at 3.
    EXPECT_EQ(first->AddLight(90), 0);
    EXPECT_EQ(first->AddLight(30), 0);
    EXPECT_EQ(first->AddLight(30.5f), 1) << "by the angle as a float";
    EXPECT_EQ(first->AddLight(std::make_shared<DayNightLightInfo>(200)), 3);

    // The second rotator logs a warning but still takes over as the instance.
    const Handle<LightRotator> second = GameObject::Create("Second")->AddComponent<LightRotator>();
    EXPECT_TRUE(log.Contains("More than one LightRotator! Second"));
    EXPECT_EQ(LightRotator::instance, second);
    // The instance is the second rotator by now, yet destroying the first one clears it too.
    DestroyImmediate(first->GetGameObject());
    EXPECT_FALSE(LightRotator::instance) << "destroying either clears it";
    DestroyImmediate(second->GetGameObject());
}

TEST(LightRotators, TheShadowMaskKeywordIsOnWhileEnabledAndAsBeforeAfter) {
    const test::FreshScene fresh;
    // Both starting states are needed: one run alone could not tell restoring the keyword from
    // simply switching it off or on.
    for (const bool wasOn : {false, true}) {
        wasOn ? Shader::EnableKeyword("SHADOWS_SHADOWMASK") : Shader::DisableKeyword("SHADOWS_SHADOWMASK");
        // A value other than 0, so that the reset to 0 on disabling can be seen.
        Shader::Globals().SetFloat("_OneMinusDayNightIBLFactor", 0.5f);
        const Handle<LightRotator> rotator = GameObject::Create("Rotator")->AddComponent<LightRotator>();
        EXPECT_TRUE(Shader::IsKeywordEnabled("SHADOWS_SHADOWMASK"));
        rotator->SetEnabled(false);
        EXPECT_EQ(Shader::IsKeywordEnabled("SHADOWS_SHADOWMASK"), wasOn);
        EXPECT_EQ(Shader::Globals().GetFloat("_OneMinusDayNightIBLFactor"), 0);
        // Removed inside the loop, so the next round again has a single rotator.
        DestroyImmediate(rotator->GetGameObject());
    }
}

TEST(LightRotators, TheFirstHeightFogCallOnlyFetches) {
    const test::FreshScene fresh;
    const Handle<PostProcessing::PostProcessProfile> profile = CreateObject<PostProcessing::PostProcessProfile>();
    auto& fog = profile->AddSettings<PostProcessing::MWHeightFog>();
    auto& shaft = profile->AddSettings<PostProcessing::MWLightShaft>();
    const Handle<LightRotator> rotator = GameObject::Create("Rotator")->AddComponent<LightRotator>();
    rotator->MWEffects = profile;
    // The first call looks up the fog settings in the profile and leaves them unwritten, while the
    // light shaft colour is already set.
    rotator->SetHeightFog(Color(0.5f, 0.5f, 0.5f, 1), 0.4f, Color::White(), 0);
    EXPECT_FALSE(fog.m_FogColor.overrideState);
    EXPECT_TRUE(shaft.m_LightShaftColor.overrideState);
    EXPECT_EQ(shaft.m_LightShaftColor.value, Color(1, 0.8f, 0.8f, 1).Linear());
    // The same arguments again: now the fog receives its colour, converted to linear, and its
    // opacity as given.
    rotator->SetHeightFog(Color(0.5f, 0.5f, 0.5f, 1), 0.4f, Color::White(), 0);
    EXPECT_EQ(fog.m_FogColor.value, Color(0.5f, 0.5f, 0.5f, 1).Linear());
    EXPECT_FLOAT_EQ(fog.m_FogMaxOpacity.value, 0.4f);
    DestroyImmediate(rotator->GetGameObject());
}

TEST_F(Environment, ASnapshotWritesItsGlobalsLightAndProfileAndRetintsTheDynamicSky) {
    GetCameraSky();
    // A picture with the sky's own colours first, to show that the later orange comes from the
    // snapshot.
    m_stage.RunFrame();
    const Color blueSky = m_stage.Pixel(32, 60);
    EXPECT_GT(blueSky.b, blueSky.r);

    const Handle<GameObject> object = GameObject::Create("Snapshot");
    const Handle<Light> sun = object->AddComponent<Light>();
    const Handle<PostProcessing::PostProcessProfile> profile = CreateObject<PostProcessing::PostProcessProfile>();
    auto& fog = profile->AddSettings<PostProcessing::MWHeightFog>();
    // Inactive before the component is added, so that nothing is applied until the fields below
    // are filled in.
    object->SetActive(false);
    const Handle<TA::DayNight::DayNightPropertyClone> snapshot =
        object->AddComponent<TA::DayNight::DayNightPropertyClone>();
    snapshot->postProcessProfile = profile;
    // Top and bottom are the same, so the colour expected does not depend on how high in the sky
    // the pixel lies.
    snapshot->skyTopColor = snapshot->skyBottomColor = Color(0.9f, 0.4f, 0.1f, 1);
    snapshot->dayContribution = 0.25f;
    snapshot->customLightDir = {0, 1, 0};
    snapshot->lightColor = Color(1, 0.5f, 0, 1);
    snapshot->lightRotation = {45, 0, 0};
    snapshot->fogColor = Color::Red();
    // Activating the object applies the snapshot at once: the light beside it, the globals and the
    // profile are read without a frame in between.
    object->SetActive(true);

    EXPECT_EQ(sun->GetColor(), Color(1, 0.5f, 0, 1));
    EXPECT_NEAR(sun->GetTransform()->EulerAngles().x, 45, 1e-3f);
    EXPECT_FLOAT_EQ(Shader::Globals().GetFloat("_DayContribution"), 0.25f);
    // A profile value counts only when its override is on, so the flag is checked along with the
    // colour.
    EXPECT_TRUE(fog.m_FogColor.overrideState);
    EXPECT_EQ(fog.m_FogColor.value, Color::Red());
    m_stage.RunFrame();
    m_stage.Screenshot("environment-dynamic-sky");
    const Color orange = m_stage.Pixel(32, 60);
    // The tint has 0.9 red against 0.1 blue, which leaves ample room for this margin, and the sky
    // was bluer than red before.
    EXPECT_GT(orange.r, orange.b + 0.3f);

    // A sky of another shader is left as it is.
    Material& other = m_stage.NewMaterial("scene/Sky.shader");
    RenderSettings::Active().skybox = &other;
    // Called directly, without enabling the snapshot again. The other sky shader must not gain the
    // dynamic sky's property.
    snapshot->ApplyToSkybox();
    EXPECT_FALSE(other.HasProperty("_SkyTopColor"));
}

}  // namespace
