/*
 * Checks how the face screen's quality controller turns a grade into rendering switches: skin
 * scattering, an extra shadow map, a shader keyword, shared graphics settings and post effects.
 * The fixture creates the grade and the managers first, then a controller with its own table of
 * infos, one for each grade. From there a change of grade reaches the controller by itself, while
 * hiding the model takes effect only at the next UpdateSetting. Much of what is checked is global
 * state, so the tests read it from statics and not from the controller.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "customise/KneadFaceQualityController.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "quality/Grade.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/post/core/PostProcessProfile.h"
#include "render/post/core/PostProcessVolume.h"
#include "render/post/effects/MWMotionBlur.h"
#include "render/post/skin/SSSSManager.h"
#include "render/shadows/secondlight/MWExtraShadowMapCreator.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace {

using namespace engine;
using Halvar::SRP::CustomGraphicsSettings;
using Halvar::SRP::MWExtraShadowMapCreator;
using PostProcessing::PostProcessProfile;
using PostProcessing::PostProcessVolume;
using Info = KneadFaceQualityController::Info;

const ShaderName kSecondLight = "_ADD_SECOND_DIRLIGHT";

class FaceQuality : public test::FreshSceneTest {
protected:
    FaceQuality() {
        GameObject::Create("Grade")->AddComponent<Grade>();
        ssss = GameObject::Create("SSSS")->AddComponent<SSSSManager>();
        shadow = GameObject::Create("ExtraShadow")->AddComponent<MWExtraShadowMapCreator>();
        shared = CreateObject<PostProcessProfile>();
        // The single effect makes emptying visible: a volume that was left alone counts 1, an
        // emptied one 0.
        shared->AddSettings<PostProcessing::MWMotionBlur>();
    }

    Handle<KneadFaceQualityController> Controller() {
        const Handle<GameObject> object = GameObject::Create("Quality");
        // The object stays inactive until infos is filled, so the controller does not wake with an
        // empty table.
        object->SetActive(false);
        const Handle<KneadFaceQualityController> controller = object->AddComponent<KneadFaceQualityController>();
        // Grade One: the poorest face; grade Five: all of it. The grades between are unused here.
        const Info poor{
            false, true, false, false, eGradeSettingLevel::Low, KneadFaceQualityController::eShadowmapResolution::_512};
        const Info rich{true,
                        true,
                        true,
                        true,
                        eGradeSettingLevel::Supreme,
                        KneadFaceQualityController::eShadowmapResolution::_2048};
        // The table is in grade order, One first. Grade Two therefore has the same poor info as
        // One, which the volume test relies on when it passes through Two.
        controller->infos = {poor, poor, poor, poor, rich};
        object->SetActive(true);
        // A frame runs before the controller is handed out, so the checks see its settings already
        // in force.
        test::Stage::RunFrame();
        return controller;
    }

    Handle<PostProcessVolume> Volume() {
        const Handle<PostProcessVolume> volume = GameObject::Create("Volume")->AddComponent<PostProcessVolume>();
        volume->sharedProfile = shared;
        return volume;
    }

    test::Stage stage;
    Handle<SSSSManager> ssss;
    Handle<MWExtraShadowMapCreator> shadow;
    Handle<PostProcessProfile> shared;
};

TEST_F(FaceQuality, GradesOneAndFiveSwitchTheFacesRendering) {
    // The root is made before the controller, which finds it by its name. No test code passes it
    // on, yet the second light comes on below.
    const Handle<Transform> root = GameObject::Create("ModelRoot")->GetTransform();
    GameObject::Create("Head")->GetTransform()->SetParent(root, false);
    const Handle<KneadFaceQualityController> controller = Controller();
    // No grade has been set so far, and the controller starts out with the rich info.
    EXPECT_EQ(KneadFaceQualityController::instance, controller);
    EXPECT_TRUE(ssss->IsEnabled());
    EXPECT_TRUE(shadow->IsEnabled());
    EXPECT_TRUE(Shader::GlobalKeywords().Has(kSecondLight));
    EXPECT_EQ(CustomGraphicsSettings::shadowMapResolution, 2048);
    EXPECT_FALSE(CustomGraphicsSettings::enableCSM);
    EXPECT_EQ(CustomGraphicsSettings::characterQuality, eGradeSettingLevel::Supreme);

    // Nothing is called on the controller here: setting the grade alone has to carry the new info
    // through to all of these switches.
    Grade::instance->SetGradeLevel(Grade::eGradeLevel::One);
    EXPECT_EQ(controller->qualityLevel, Grade::eGradeLevel::One);
    EXPECT_FALSE(ssss->IsEnabled());
    EXPECT_FALSE(shadow->IsEnabled());
    EXPECT_TRUE(Shader::GlobalKeywords().Has(kSecondLight)) << "grade One keeps the second light";
    EXPECT_EQ(CustomGraphicsSettings::shadowMapResolution, 512);
    EXPECT_EQ(CustomGraphicsSettings::characterQuality, eGradeSettingLevel::Low);

    // Custom counts as Five.
    Grade::instance->SetGradeLevel(Grade::eGradeLevel::Custom);
    EXPECT_EQ(controller->qualityLevel, Grade::eGradeLevel::Five);
    EXPECT_TRUE(ssss->IsEnabled());
}

TEST_F(FaceQuality, WithoutAModelRootTheSecondLightStaysOff) {
    const Handle<KneadFaceQualityController> controller = Controller();
    EXPECT_FALSE(Shader::GlobalKeywords().Has(kSecondLight));
    const Handle<Transform> root = GameObject::Create("Shown")->GetTransform();
    // Handing over the root applies the settings at once, so no UpdateSetting is needed here. The
    // name Shown also tells that a root passed in directly may have any name.
    controller->SetModelRoot(root);
    EXPECT_TRUE(Shader::GlobalKeywords().Has(kSecondLight));
    // The second light needs a root that is active, not merely one that is set. Hiding it is
    // followed by UpdateSetting, which looks at the root again.
    root->GetGameObject()->SetActive(false);
    controller->UpdateSetting();
    EXPECT_FALSE(Shader::GlobalKeywords().Has(kSecondLight));
}

TEST_F(FaceQuality, GradeOneEmptiesEachVolumesOwnCopyAndLeavesTheSharedProfileWhole) {
    const Handle<PostProcessVolume> first = Volume();
    // The grade is One before the controller exists, so the volume is emptied by the controller's
    // start and not by a change of grade.
    Grade::instance->SetGradeLevel(Grade::eGradeLevel::One);
    Controller();
    EXPECT_TRUE(first->profileRef()->settings.empty());
    EXPECT_NE(first->profileRef(), shared);

    // This volume comes after the controller has done its work, so it is emptied only by the
    // changes of grade that follow.
    const Handle<PostProcessVolume> later = Volume();
    Grade::instance->SetGradeLevel(Grade::eGradeLevel::Two);
    Grade::instance->SetGradeLevel(Grade::eGradeLevel::One);
    EXPECT_TRUE(later->profileRef()->settings.empty());
    EXPECT_EQ(shared->settings.size(), 1u) << "the profile that both share keeps its effect for other volumes";
    // A volume made after the last change keeps its effect even though the grade is still One,
    // since volumes are not watched between changes.
    const Handle<PostProcessVolume> other = Volume();
    EXPECT_EQ(other->profileRef()->settings.size(), 1u);

    // Emptying cannot be undone by a better grade: the effects are removed from the volume's own
    // copy, and going to Five does not take them from the shared profile again.
    Grade::instance->SetGradeLevel(Grade::eGradeLevel::Five);
    EXPECT_TRUE(first->profileRef()->settings.empty()) << "an emptied copy stays empty";
}

}  // namespace
