#include "character/PerfTuner.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "character/animator/AnimatorTransition.h"
#include "core/Debugger.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParentConstraint.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/Dropdown.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/device/Application.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/ScriptRoutine.h"
#include "engine/scene/Time.h"
#include "render/post/core/PostProcessVolume.h"

using namespace engine;

namespace {

constexpr int kNoLayer = -1;
/// Game seconds before the frame-rate sleep starts, and the highest target frame rate that it serves.
constexpr float kSleepAfter = 1;
constexpr int kSleepBelowRate = 29;

int LayerWithState(Animator& animator, int nameHash, int wantedLayer) {
    for (int layer = 0; layer < animator.LayerCount(); ++layer) {
        if ((wantedLayer == Animator::kAnyLayer || layer == wantedLayer) && animator.HasState(layer, nameHash)) {
            return layer;
        }
    }
    return kNoLayer;
}

void ResetParameter(Animator& animator, const AnimatorControllerParameter& parameter) {
    switch (parameter.type) {
        case AnimatorControllerParameterType::Float:
            return animator.SetFloat(parameter.nameHash, parameter.defaultFloat);
        case AnimatorControllerParameterType::Int:
            return animator.SetInteger(parameter.nameHash, parameter.defaultInt);
        case AnimatorControllerParameterType::Bool:
            return animator.SetBool(parameter.nameHash, parameter.defaultBool);
        case AnimatorControllerParameterType::Trigger:
            return animator.ResetTrigger(parameter.nameHash);
    }
}

}  // namespace

void PerfTuner::Awake() {
    SInstance = this;
    Init();
    Reset();
}

void PerfTuner::OnDestroy() {
    // A replaced instance must not empty its successor's place.
    if (SInstance.Get() == this) {
        SInstance = nullptr;
    }
}

void PerfTuner::Update() {
    FrameRateSleep();
    UpdateRaycastGoes();
}

void PerfTuner::Init() {
    TpsHitLayerMask = Layers::GetMask({"Terrain", "DynamicObj", "Floor", "LocalPlayer", "Player", "Monster", "NPC"});
    TPSTargetMask = Layers::GetMask({"LocalPlayer", "Player", "Monster", "NPC"});
    ThrownHitLayerMask = Layers::GetMask({"Terrain", "DynamicObj", "Floor"});
    tempPath = std::make_unique<NavMeshPath>();
}

void PerfTuner::RegisterAnimator(Handle<Animator> /*animator*/) {}

void PerfTuner::FrameRateSleep() {
    const int rate = Application::TargetFrameRate();
    if (Time::Now() <= kSleepAfter || rate > kSleepBelowRate) {
        return;
    }
    const float elapsed = Time::Now() - lastSleepTouch;
    lastSleepTouch = Time::Now();
    // A rate of 0 or less asks for no frame pacing.
    if (rate <= 0) {
        return;
    }
    const float remaining = 1.0f / static_cast<float>(rate) - elapsed;
    if (remaining > 0) {
        // Twice the truncated milliseconds, as the pacing has always slept.
        const int milliseconds = static_cast<int>(remaining * 1000) * 2;
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

void PerfTuner::SetTimeScale(float timeScale) {
    Time::SetTimeScale(timeScale);
}

float PerfTuner::GetTimeScale() {
    return Time::TimeScale();
}

void PerfTuner::DelayInvoke(DelayInvokeCb cb) {
    if (SInstance) {
        SInstance->StartRoutine(SInstance->DelayInvokeIns(std::move(cb)));
    }
}

void PerfTuner::DelayInvoke(float seconds, DelayInvokeCb cb) {
    if (SInstance) {
        SInstance->StartRoutine(SInstance->DelayInvokeIns(seconds, std::move(cb)));
    }
}

Routine PerfTuner::DelayInvokeIns(float seconds, DelayInvokeCb cb) {
    co_await Seconds(seconds);
    cb();
}

Routine PerfTuner::DelayInvokeIns(DelayInvokeCb cb) {
    co_await NextFrame();
    cb();
}

void PerfTuner::CrossFade(Handle<Animator> animator, int nameHash, float speed, int layer, float fadeValue) {
    layer = animator ? LayerWithState(*animator, nameHash, layer) : kNoLayer;
    if (layer == kNoLayer) {
        return;
    }
    if (!Mathf::Approximately(animator->Speed(), speed)) {
        animator->SetSpeed(speed);
    }
    const bool mayFade = !animator->IsInTransition(layer);
    if (mayFade && !std::isnan(fadeValue)) {
        animator->CrossFadeInFixedTime(nameHash, fadeValue, layer);
    } else if (!mayFade || !TryStoredTransition(*animator, nameHash, layer)) {
        animator->Play(nameHash, layer, 0);
    }
    PreStateDic[animator] = nameHash;
}

bool PerfTuner::TryStoredTransition(Animator& animator, int nameHash, int layer) {
    const auto previous = PreStateDic.find(&animator);
    const auto table = TransitionDict.find(&animator);
    if (previous == PreStateDic.end() || table == TransitionDict.end() || !table->second) {
        return false;
    }
    const std::optional<AnimatorTransitionData> data = table->second->GetTransitionData(previous->second, nameHash);
    if (!data) {
        return false;
    }
    if (data->FixedDuration) {
        animator.CrossFadeInFixedTime(nameHash, data->TransitionDuration, layer, data->TransitionOffset);
    } else {
        animator.CrossFade(nameHash, data->TransitionDuration, layer, data->TransitionOffset);
    }
    return true;
}

void PerfTuner::CacheTransition(AnimatorTransition& transitionComponent) {
    const Handle<Animator> animator = transitionComponent.GetComponent<Animator>();
    if (!animator) {
        Debugger::LogError("{0}上没有Animator，无需AnimatorTransition组件！", transitionComponent.Name());
        return;
    }
    TransitionDict.emplace(animator, &transitionComponent);
    PreStateDic[animator] = animator->GetCurrentAnimatorStateInfo(0).shortNameHash;
}

void PerfTuner::SetTransitionAsset(GameObject& go, Handle<AnimatorTransitionStore> transitionStore) {
    if (const auto transition = go.GetComponent<AnimatorTransition>()) {
        transition->StoreAsset = transitionStore;
        transition->SetUp();
    }
}

void PerfTuner::ResetAnimator(Handle<Animator> animator) {
    if (!animator) {
        return;
    }
    for (int layer = 0; layer < animator->LayerCount(); ++layer) {
        for (const char* state : {"Idle", "idle01", "None"}) {
            if (animator->HasState(layer, state)) {
                animator->SetSpeed(1);
                animator->Play(state, layer, 0);
            }
        }
    }
    for (const AnimatorControllerParameter& parameter : animator->Parameters()) {
        ResetParameter(*animator, parameter);
    }
}

void PerfTuner::PlayAnim(Handle<Animator> animator, const std::string& stateName, float normalizedTime, float speed,
                         int layer) {
    if (!animator) {
        return;
    }
    animator->SetFloat("Speed", speed);
    animator->Play(stateName, layer, normalizedTime);
}

bool PerfTuner::op_Equality(Handle<Object> a, Handle<Object> b) {
    return a == b;
}

void PerfTuner::Describe(ClassBuilder<PerfTuner>& type) {
    using Self = PerfTuner;
    type.Property("Instance", &Instance, Scripted)
        .Field("TargetFrameRate", &TargetFrameRate, Scripted)
        .Field("IsShowUI", &IsShowUI, Scripted)
        .Field("debugNavPath", &debugNavPath, Scripted)
        .Field("maxDistance", &maxDistance, Scripted)
        .Field("Temp", &Temp, Scripted)
        .Field("TempVec2", &TempVec2, Scripted)
        .Field("ScreenRes", &ScreenRes, Scripted)
        .Field("StandardMaxWidth", &StandardMaxWidth, Scripted)
        .Field("StandardMinWidth", &StandardMinWidth, Scripted)
        .Field("SShadowMapEnabled", &SShadowMapEnabled, Scripted)
        .Property("ShadowMapEnabled", &ShadowMapEnabled, &SetShadowMapEnabled, Scripted)
        .Field("ScreenMaxWidth", &ScreenMaxWidth, Scripted)
        .Field("ScreenMaxHeight", &ScreenMaxHeight, Scripted)
        .Field("HandleHookParent", &HandleHookParent, Scripted)
        .Field("ObstacleMask", &ObstacleMask, Scripted)
        .Field("SimpleShadowMaterial", &SimpleShadowMaterial, Scripted)
        .Field("ShadowPieceGo", &ShadowPieceGo, Scripted)
        .Field("_shadowedSceneMeshRenderers", &_shadowedSceneMeshRenderers, Scripted)
        .Method("op_Equality", &op_Equality, Scripted)
        // Set-up, time and delayed calls.
        .Method("Init", &Self::Init, Scripted)
        .Method("Reset", &Reset, Scripted)
        .Method("RegisterAnimator", &Self::RegisterAnimator, Scripted)
        .Method("SetTimeScale", &SetTimeScale, Scripted)
        .Method("GetTimeScale", &GetTimeScale, Scripted)
        .Method("DelayInvoke", Overload<DelayInvokeCb>(&DelayInvoke), Scripted)
        .Method("DelayInvoke", Overload<float, DelayInvokeCb>(&DelayInvoke), Scripted)
        .Extension(
            "DelayInvokeIns",
            +[](PerfTuner& self, float seconds, DelayInvokeCb cb) {
                return ScriptRoutine::Of(self.DelayInvokeIns(seconds, std::move(cb)));
            },
            Scripted)
        .Extension(
            "DelayInvokeIns",
            +[](PerfTuner& self, DelayInvokeCb cb) { return ScriptRoutine::Of(self.DelayInvokeIns(std::move(cb))); },
            Scripted)
        // Physics.
        .Method("InitPhysicsInfo", &InitPhysicsInfo, Scripted)
        .Method("InitCapsuleCastInfo", &InitCapsuleCastInfo, Scripted)
        .Method("GetPosSphereCast", &GetPosSphereCast, Scripted)
        .Method("GetPosBoxCast", &GetPosBoxCast, Scripted)
        .Method("GetPosRayCast", &GetPosRayCast, Scripted)
        .Method("GetWaterPosRaycast", &GetWaterPosRaycast, Scripted)
        .Method("GetPosForJumpCube", &GetPosForJumpCube, Scripted)
        .Method("GetDistanceReachable", &GetDistanceReachable, Scripted)
        .Method("GetDistanceReachable2", &GetDistanceReachable2, Scripted)
        .Method("GetDistanceReachableNoOff", &GetDistanceReachableNoOff, Scripted)
        .Method("GetReacheableOffsetDirection", &GetReacheableOffsetDirection, Scripted)
        .Method("GetReachableDirectForJump", &GetReachableDirectForJump, Scripted)
        .Method("GetDistanceByRaycast", &GetDistanceByRaycast, Scripted)
        .Method("HasBlock", &HasBlock, Scripted)
        .Method("TranslateGameObjectWithTerrainCheck", &TranslateGameObjectWithTerrainCheck, Scripted)
        .Method("IsInMask", &IsInMask, Scripted)
        .Method("DisPoint2Line", &DisPoint2Line, Scripted)
        .Method("Distance", &Distance, Scripted)
        .Method(
            "Distance", +[](const Vector3& a, const Vector3& b) { return Vector3::Distance(a, b); }, Scripted)
        // Navigation.
        .Method("GetNavigationList", &GetNavigationList, Scripted)
        .Method("LuaGetNavigationList", &LuaGetNavigationList, Scripted)
        .Method("LuaCheckIfCanReachPos", &LuaCheckIfCanReachPos, Scripted)
        .Method("GetNavPathList", &GetNavPathList, Scripted)
        .Method("CheckInMesh", &CheckInMesh, Scripted)
        .Method("FindEdgePoint", &FindEdgePoint, Scripted)
        .Method("LuaGetNavigationListShort", &LuaGetNavigationListShort, Scripted)
        .Method("SamplePosition", &SamplePosition, Scripted)
        .Defaults({0.0f, 0.0f, 0.0f})
        .Method("IsMeshRaycast", &IsMeshRaycast, Scripted)
        .Defaults({0.0f, 0.0f, 0.0f})
        .Method("GetNavAreaMask", &GetNavAreaMask, Scripted)
        .Method("GetRandomNavigationSkillDestination", &GetRandomNavigationSkillDestination, Scripted)
        // Transforms, objects and UI.
        .Method("TranslateGameObject", Overload<Handle<GameObject>, float, float, float>(&TranslateGameObject),
                Scripted)
        .Method("TranslateGameObject", Overload<Handle<GameObject>, const Vector3&>(&TranslateGameObject), Scripted)
        .Method("TranslateGameObjectXZ", &TranslateGameObjectXZ, Scripted)
        .Method("ResetGO", &ResetGO, Scripted)
        .Method("SetLocalPosByGO", &SetLocalPosByGO, Scripted)
        .Method("SetLocalScaleByGO", &SetLocalScaleByGO, Scripted)
        .Method("SetLocalPosXZByGO", &SetLocalPosXZByGO, Scripted)
        .Method("SetLocalPosXYByGO", &SetLocalPosXYByGO, Scripted)
        .Method("SetLocalPosYByGO", &SetLocalPosYByGO, Scripted)
        .Method("SetLocalPosYZByGO", &SetLocalPosYZByGO, Scripted)
        .Method("SetLocalPosByUIGO", &SetLocalPosByUIGO, Scripted)
        .Method("SetLocalPosXYZByUIGO", &SetLocalPosXYZByUIGO, Scripted)
        .Method("SetAnchorPosByGO", &SetAnchorPosByGO, Scripted)
        .Method("SetAnchorPosByRT", &SetAnchorPosByRT, Scripted)
        .Method("SetGameObjectYaw", &SetGameObjectYaw, Scripted)
        .Method("LerpGameObjRotation", &LerpGameObjRotation, Scripted)
        .Method("SetParent", Overload<GameObject&, Handle<Transform>>(&SetParent), Scripted)
        .Method("SetParent", Overload<GameObject&, Handle<GameObject>>(&SetParent), Scripted)
        .Method("SetLayer", &SetLayer, Scripted)
        .Method("IsObjectNull", &IsObjectNull, Scripted)
        .Method("AddOneComponent", &AddOneComponent, Scripted)
        .Method("IsAncestor", &IsAncestor, Scripted)
        .Method("LookAt", &LookAt, Scripted)
        .Method("LookAtUp", &LookAtUp, Scripted)
        .Method("SetUnitRootProperty", &SetUnitRootProperty, Scripted)
        .Method("SetUnitObjectProperty", &SetUnitObjectProperty, Scripted)
        .Method("SetUnitObjectLuaReuse", &SetUnitObjectLuaReuse, Scripted)
        .Method("SetUnitObjectInited", &SetUnitObjectInited, Scripted)
        .Method("GetComponentInParent", &GetComponentInParent, Scripted)
        .Method("SetImageColor", &SetImageColor, Scripted)
        .Method("WorldToScreenPoint", &WorldToScreenPoint, Scripted)
        .Defaults({0.0f, 0.0f, 0.0f})
        .Method("ScreenPointToLocalPointInRectangle", &ScreenPointToLocalPointInRectangle, Scripted)
        .Method("MoveRigidBody2D", &MoveRigidBody2D, Scripted)
        .Method("SwitchRigidBody2D", &SwitchRigidBody2D, Scripted)
        .Method("AddForceRigidBody2D", &AddForceRigidBody2D, Scripted)
        .Method("SetConstraintSource", &SetConstraintSource, Scripted)
        .Method("RectContains", &RectContains, Scripted)
        .Method("IsInPnlView", &IsInPnlView, Scripted)
        .Method("GetUICanvasDepth", &GetUICanvasDepth, Scripted)
        .Method("GetRendererCenter", &GetRendererCenter, Scripted)
        .Method("SetTextColor", &SetTextColor, Scripted)
        .Method("GetTextPreferredHeight", &GetTextPreferredHeight, Scripted)
        .Method("DropdownAddOptions", &DropdownAddOptions, Scripted)
        .Method("TweenScale", &TweenScale, Scripted)
        .Method("SetActive", &SetActive, Scripted)
        .Method("SetLODObjActive", &SetLODObjActive, Scripted)
        .Method("SetEffectDepth", &SetEffectDepth, Scripted)
        .Method("ParticleSystemStopLoop", &ParticleSystemStopLoop, Scripted)
        .Method("SetPlayerAlpha", &SetPlayerAlpha, Scripted)
        .Method(
            "SetObjectActive_SkinnedMeshRenderer", +[](Handle<GameObject>, const std::string&, bool, bool) {}, Scripted)
        .Method(
            "SetObjectActive_MeshRenderer", +[](Handle<GameObject>, const std::string&, bool, bool) {}, Scripted)
        // Throws and arcs.
        .Method("Parabola", &Parabola, Scripted)
        .Method("GetThrownPositionAndTime", &GetThrownPositionAndTime, Scripted)
        .Defaults({0.0f})
        .Method("GetParabolaPosition", &GetParabolaPosition, Scripted)
        .Method("ParabolicMotion", &ParabolicMotion, Scripted)
        // Screen and scene rendering.
        .Method("InitSetResolutionLevel", &InitSetResolutionLevel, Scripted)
        .Method("ScreenAspectRatioCompare169", &ScreenAspectRatioCompare169, Scripted)
        .Method("GetSceneQualitySetting", &GetSceneQualitySetting, Scripted)
        .Method("GetCharacerSetting", &GetCharacerSetting, Scripted)
        .Method("GetFXSetting", &GetFXSetting, Scripted)
        .Method("EnableCutScene", &EnableCutScene, Scripted)
        .Method("ShowArtRender", &ShowArtRender, Scripted)
        .Method("GetDeviceName", &GetDeviceName, Scripted)
        .Method("GetWindowsScreenWidth", &GetWindowsScreenWidth, Scripted)
        .Method("GetWindowsScreenHeight", &GetWindowsScreenHeight, Scripted)
        .Method("GetWindowsScreenWorkingAreaWidth", &GetWindowsScreenWorkingAreaWidth, Scripted)
        .Method("GetWindowsScreenWorkingAreaHeight", &GetWindowsScreenWorkingAreaHeight, Scripted)
        // Shadows.
        .Method("SetShadowMapEnabled", &SetShadowMapEnabled, Scripted)
        .Method("SetSceneShadowMapEnabled", &SetSceneShadowMapEnabled, Scripted)
        .Method("ClearSceneMRCache", &ClearSceneMRCache, Scripted)
        .Method("SetRendererShadowMapEnabled", &SetRendererShadowMapEnabled, Scripted)
        .Method("TurnOffGameObjectShadowMap", &TurnOffGameObjectShadowMap, Scripted)
        .Method("SetShadowPieceEnabled", &SetShadowPieceEnabled, Scripted)
        .Method("SetMiniShadowEnabled", &SetMiniShadowEnabled, Scripted)
        .Method("SetPlayerShadowMapEnabled", &SetPlayerShadowMapEnabled, Scripted)
        .Method("ToggleSelfShadow", &ToggleSelfShadow, Scripted)
        .Method("BindShadowTarget", &BindShadowTarget, Scripted)
        .Method("CrashProcess", &CrashProcess, Scripted)
        // Post-processing.
        .Method("ChangePostProcess", &ChangePostProcess, Scripted)
        .Method("SetPostProcessMWDepthOfFieldFocusDistance", &SetPostProcessMWDepthOfFieldFocusDistance, Scripted)
        .Method("SetPostProcessMWDepthOfFieldBokehRadius", &SetPostProcessMWDepthOfFieldBokehRadius, Scripted)
        .Method("SetPostProcessMWColorGradingPostExposure", &SetPostProcessMWColorGradingPostExposure, Scripted)
        .Method("GetPostProcessExposureValue", &GetPostProcessExposureValue, Scripted)
        .Method("ChangeToneGrayscalePostProcess", &ChangeToneGrayscalePostProcess, Scripted)
        .Method("setMWBloomPostProcess", &setMWBloomPostProcess, Scripted)
        .Method("setMWBloomPP", &setMWBloomPP, Scripted)
        .Method("setMWFogPP", &setMWFogPP, Scripted)
        .Method("setMWColorGradingPP", &setMWColorGradingPP, Scripted)
        .Method("setMWToneGrayscalePP", &setMWToneGrayscalePP, Scripted)
        .Method("PostProcessLayerInitBundles", &PostProcessLayerInitBundles, Scripted)
        .Method("PreheatMWDepthForCamera", &PreheatMWDepthForCamera, Scripted)
        // Selection and ground snapping.
        .Method("RaycastByRect", &RaycastByRect, Scripted)
        .Method("RaycastBySpecialPoint", &RaycastBySpecialPoint, Scripted)
        .Method("AddRaycastGameObject", Overload<Handle<GameObject>>(&AddRaycastGameObject), Scripted)
        .Method("RemoveRaycastGameObject", Overload<Handle<GameObject>>(&RemoveRaycastGameObject), Scripted)
        // Bone hierarchies.
        .Property("OptimizeTransformKeepNames", &OptimizeTransformKeepNames, &SetOptimizeTransformKeepNames, Scripted)
        .Method("OptimizeTransformHierarchy", &OptimizeTransformHierarchy, Scripted)
        .Method("DeoptimizeTransformHierarchy", &DeoptimizeTransformHierarchy, Scripted)
        .Method("AttachChildren", &AttachChildren, Scripted)
        // Scripts' helpers.
        .Method("GetStringLength", &GetStringLength, Scripted)
        .Method("Substring", &Substring, Scripted)
        .Method("StringToLen", &StringToLen, Scripted)
        .Method("StringToArray", &StringToArray, Scripted)
        .Method("GetGUID", &GetGUID, Scripted)
        .Method("ToJsonObject", &ToJsonObject, Scripted)
        .Method("IsPrefab", &IsPrefab, Scripted)
        .Method("IsController", &IsController, Scripted)
        .Method("LuaStatisticLog", &LuaStatisticLog, Scripted)
        .Method("LuaStatisticIsOpen", &LuaStatisticIsOpen, Scripted)
        .Method("DuringProfiler", &DuringProfiler, Scripted)
        .Method("SetAudioStatus", &SetAudioStatus, Scripted)
        .Method("PlayVoiceWithEndCallback", &PlayVoiceWithEndCallback, Scripted)
        .Method("GetPlotDataToCurve", &GetPlotDataToCurve, Scripted)
        // Animators.
        .Method("CrossFade", &CrossFade, Scripted)
        .Method("CacheTransition", &CacheTransition, Scripted)
        .Method("SetTransitionAsset", &SetTransitionAsset, Scripted)
        .Method("ResetAnimator", &ResetAnimator, Scripted)
        .Method("PlayAnim", &PlayAnim, Scripted)
        .Method("SetTrigger", Overload<Animator&, int>(&SetTrigger), Scripted)
        .Method("SetTrigger", Overload<Animator&, const std::string&, float>(&SetTrigger), Scripted)
        .Method("ResetTrigger", &ResetTrigger, Scripted)
        .Method("LastTrigger", &LastTrigger, Scripted)
        .Method("GetCurrentStateHash", &GetCurrentStateHash, Scripted)
        .Method("CacheState", &CacheState, Scripted)
        .Method("PlayAnimationWhenExist", &PlayAnimationWhenExist, Scripted)
        .Method("GetAnimationLayerIndex", &GetAnimationLayerIndex, Scripted)
        .Method("PlayInNormalizedTime", &PlayInNormalizedTime, Scripted)
        .Method("GetAnimationClipLength", &GetAnimationClipLength, Scripted)
        .Method("GetCurrentClipName", &GetCurrentClipName, Scripted)
        .Method("CompyAnimator", &CompyAnimator, Scripted)
        .Method("SetAnimationSoundSuffix", &SetAnimationSoundSuffix, Scripted)
        .Method("SetSkillResNameData", &SetSkillResNameData, Scripted)
        .Method("CheckAnimationClip", &CheckAnimationClip, Scripted)
        .Method("PreloadAnimationClipWithCallback", &PreloadAnimationClipWithCallback, Scripted)
        .Method("PreLoadAnimationClip", &PreLoadAnimationClip, Scripted)
        .Method("SetDynamicAnimationClip",
                Overload<Handle<Animator>, const std::string&, const LuaFunction&, const LuaTable&>(
                    &SetDynamicAnimationClip),
                Scripted)
        .Method("SetDynamicAnimationClip", Overload<Handle<Animator>, Handle<AnimationClip>>(&SetDynamicAnimationClip),
                Scripted)
        .Method("AnimatorIsInitialized", &AnimatorIsInitialized, Scripted)
        .Method("SetSwayBoneState", &SetSwayBoneState, Scripted)
        .Method("EffectSoundSetUnderPlayerControl", &EffectSoundSetUnderPlayerControl, Scripted)
        .Method("SetAnimatorHeadLookAt", &SetAnimatorHeadLookAt, Scripted)
        .Method("SetHeadLookAtAngleLimit", &SetHeadLookAtAngleLimit, Scripted);
}
