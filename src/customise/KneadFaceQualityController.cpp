/*
 * Turns the current quality grade into render settings: skin effect, second shadow map, second
 * light, shader level and shadow resolution. Start applies them once and subscribes to grade
 * changes; a grade change or a new model root leads back to UpdateSetting. That method picks one
 * entry of infos and writes it to shared managers and global state, so the effect reaches beyond
 * this object. The model root matters because the second light is on only while a model is active.
 */
#include "customise/KneadFaceQualityController.h"

#include <algorithm>

#include "core/Debugger.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "quality/GradeSettings.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/pipeline/TransformUtil.h"
#include "render/post/core/PostProcessManager.h"
#include "render/post/core/PostProcessVolume.h"
#include "render/post/skin/SSSSManager.h"
#include "render/shadows/secondlight/MWExtraShadowMapCreator.h"

using namespace engine;

namespace {

const ShaderName kSecondDirLight = "_ADD_SECOND_DIRLIGHT";

}  // namespace

void KneadFaceQualityController::Awake() {
    instance = Handle<KneadFaceQualityController>(this);
}

void KneadFaceQualityController::Start() {
    if (Grade::instance) {
        Grade::instance->gradeLevelChanged += Bind(this, &KneadFaceQualityController::OnGradeChanged);
    }
    UpdateSetting();
}

void KneadFaceQualityController::OnDestroy() {
    // The subscription is removed by binding the same object and method as in Start; left in
    // place, it would still refer to this controller after its end.
    if (Grade::instance) {
        Grade::instance->gradeLevelChanged -= Bind(this, &KneadFaceQualityController::OnGradeChanged);
    }
    // The last controller to awake holds the slot. An older one that goes away later must not
    // clear its successor's entry.
    if (instance.Get() == this) {
        instance = {};
    }
}

void KneadFaceQualityController::SetModelRoot(Handle<Transform> root) {
    m_modelRootTrans = root;
    UpdateSetting();
}

void KneadFaceQualityController::OnGradeChanged() {
    UpdateSetting();
}

void KneadFaceQualityController::UpdateSetting() {
    const Grade::eGradeLevel grade = Grade::instance ? Grade::instance->gradeLevel() : Grade::eGradeLevel::InValid;
    // A grade below One counts as Five, which keeps such values out of the index calculation
    // below.
    qualityLevel = grade < Grade::eGradeLevel::One ? Grade::eGradeLevel::Five : grade;
    if (!Grade::instance) {
        return;
    }
    if (infos.empty()) {
        Debugger::LogError("KneadFaceQualityController on {0} has no infos, one per grade", GetGameObject()->Name());
        return;
    }
    // Levels beyond the list use its last entry. With three infos, a level whose value is 5 gives
    // min(4, 2) = 2.
    const size_t index = std::min(static_cast<size_t>(qualityLevel) - 1, infos.size() - 1);
    const Info& info = infos[index];

    if (SSSSManager::instance && SSSSManager::instance->IsEnabled() != info.useSSSS) {
        SSSSManager::instance->SetEnabled(info.useSSSS);
    }
    const bool hasModel = CheckModelRoot();
    using Halvar::SRP::MWExtraShadowMapCreator;
    if (MWExtraShadowMapCreator::instance && MWExtraShadowMapCreator::instance->IsEnabled() != info.useSecondShadow) {
        MWExtraShadowMapCreator::instance->SetEnabled(info.useSecondShadow);
    }
    // The keyword is global, so it is written on each pass that gets this far, and it is cleared
    // when the model is missing or inactive.
    Shader::GlobalKeywords().Set(kSecondDirLight, info.secondLight && hasModel);
    // m_lastQuality remembers the shader quality set last, so a repeated UpdateSetting with the
    // same entry does not call SetLevel again.
    if (static_cast<int>(info.ShaderQuality) != m_lastQuality) {
        m_lastQuality = static_cast<int>(info.ShaderQuality);
        Grade::instance->CharactorQualitySetting()->SetLevel(info.ShaderQuality);
    }
    using Halvar::SRP::CustomGraphicsSettings;
    CustomGraphicsSettings::enableCSM = false;
    CustomGraphicsSettings::shadowMapResolution = static_cast<int>(info.highShadowQuality);
    if (Grade::instance->gradeLevel() == Grade::eGradeLevel::One) {
        EmptyPostEffects();
    }
}

bool KneadFaceQualityController::CheckModelRoot() {
    // The first child of "ModelRoot" is looked up only while no root is held. Whether it is active
    // is tested anew on each call, since a held model can be hidden later.
    if (!m_modelRootTrans) {
        const Handle<Transform> root = Halvar::SRP::TransformUtil::RecvFindActiveTransform("ModelRoot");
        m_modelRootTrans = root && root->ChildCount() > 0 ? root->GetChild(0) : Handle<Transform>();
    }
    return m_modelRootTrans && m_modelRootTrans->GetGameObject()->ActiveInHierarchy();
}

void KneadFaceQualityController::EmptyPostEffects() {
    using PostProcessing::PostProcessVolume;
    // Read once before the loop, because the loop itself fills m_rawProfile: a test of the member
    // at each volume would stop the copying after the first volume that has a profile.
    const bool firstTime = !m_rawProfile;
    for (const Handle<PostProcessVolume>& volume : PostProcessing::PostProcessManager::instance().Volumes()) {
        if (!volume) {
            continue;
        }
        if (firstTime) {
            m_rawProfile = volume->profileRef();
            volume->SetProfile(m_rawProfile ? Instantiate(m_rawProfile) : Handle<PostProcessing::PostProcessProfile>());
        }
        // A volume that joined later gets its own copy too, so that the profile it shares with others stays whole.
        volume->profile()->settings.clear();
    }
}

void KneadFaceQualityController::Info::Describe(ClassBuilder<Info>& type) {
    type.Field("useSSSS", &Info::useSSSS, Saved | Scripted)
        .Field("secondLight", &Info::secondLight, Saved | Scripted)
        .Field("useSecondShadow", &Info::useSecondShadow, Saved | Scripted)
        .Field("fastSSS", &Info::fastSSS, Saved | Scripted)
        .Field("ShaderQuality", &Info::ShaderQuality, Saved | Scripted)
        .Field("highShadowQuality", &Info::highShadowQuality, Saved | Scripted);
}

void KneadFaceQualityController::Describe(ClassBuilder<KneadFaceQualityController>& type) {
    BRASK_ENUM(eShadowmapResolution, _256, _512, _1024, _2048);
    type.Field("qualityLevel", &KneadFaceQualityController::qualityLevel, Saved | Scripted)
        .Field("infos", &KneadFaceQualityController::infos, Saved | Scripted)
        .Field("instance", &instance, Scripted)
        .Method("SetModelRoot", &KneadFaceQualityController::SetModelRoot, Scripted)
        .Method("OnGradeChanged", &KneadFaceQualityController::OnGradeChanged, Scripted)
        .Method("UpdateSetting", &KneadFaceQualityController::UpdateSetting, Scripted);
}
