/*
 * Lights a whole group of renderers from one bake and decides when that bake is due. Start gathers
 * the group, and Update then compares the scene, the renderer, its position and a timer with what
 * the last bake recorded. Each bake is written to every live renderer of the group, while the
 * light scale is written separately into the same blocks. `ResetParam` empties the group, after
 * which Update does nothing until `InitRenderGroup` fills it again.
 */
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "render/lighting/probe/ZeravSHL2.h"
#include "render/pipeline/CustomGraphicsSettings.h"

using namespace engine;

namespace {

const ShaderName& LIGHT_PROBE_SCALE() {
    static const ShaderName name = "_SHLightScale";
    return name;
}

/// Shared by all characters.
MaterialPropertyBlock& CharacterBlock() {
    static MaterialPropertyBlock block;
    return block;
}

std::string ActiveSceneName() {
    const auto scene = SceneManager::GetActiveScene();
    return scene ? scene->Name() : std::string();
}

}  // namespace

void ZeravSHL2Character::Start() {
    InitRenderGroup(false);
}

void ZeravSHL2Character::InitRenderGroup(bool isRefreshRenders) {
    // The gathered group is reused until it is empty or a refresh is asked for. A renderer enabled
    // after the gathering therefore stays unlit by this component until a refresh.
    if (isRefreshRenders || mRenderGroup.empty()) {
        mRenderGroup.clear();
        for (const Handle<Renderer>& renderer : GetComponentsInChildren<Renderer>()) {
            if (renderer->IsEnabled()) {
                mRenderGroup.push_back(renderer);
            }
        }
    }
    // The last renderer sets the sample point for all, replacing any `shRenderer` assigned before.
    // An empty group leaves the old one in place.
    if (!mRenderGroup.empty()) {
        shRenderer = mRenderGroup.back();
    }
}

void ZeravSHL2Character::Update() {
    if (mRenderGroup.empty()) {
        return;
    }
    // A new scene has other probes, so this does not wait for the timer. The bake records the new
    // name, so the next frame no longer sees a change.
    if (ActiveSceneName() != mLastScene) {
        ForceUpdateSHParam();
    }
    if (mNeedUpdateParam || CheckUpdate()) {
        m_UpdateTimer = 0;
        mNeedUpdateParam = false;
        ForceUpdateSHParam();
    }
}

// Advances the timer as a side effect, so it must run at most once a frame or the intervals
// shorten.
bool ZeravSHL2Character::CheckUpdate() {
    if (!shRenderer) {
        return false;
    }
    m_UpdateTimer += Time::DeltaTime();
    // With the default limits, a character that moved 1.5 m (squared 2.25, above 1) bakes once a
    // second has passed. One that moved 0.9 m (0.81) waits until the timer exceeds 3 seconds. A
    // replaced renderer waits for the first limit too.
    if (m_UpdateTimer < updateThresh) {
        return false;
    }
    if (shRenderer->InstanceId() != mLastSHRenderHash) {
        return true;
    }
    if ((mLastSHRenderPos - shRenderer->GetTransform()->Position()).SqrMagnitude() > updateMoveThresh) {
        return true;
    }
    return m_UpdateTimer > forceIdleUpdateThresh;
}

void ZeravSHL2Character::ForceUpdateSHParam() {
    if (!shRenderer && !mRenderGroup.empty()) {
        shRenderer = mRenderGroup.back();
    }
    // Turning the component off also stops Update, so after the group is filled again something
    // must enable it.
    if (!shRenderer || mRenderGroup.empty()) {
        SetEnabled(false);
        return;
    }
    BakeExtractLightInfo();
    RecordRendererInfo();
    PassSHToRenderers();
}

void ZeravSHL2Character::RecordRendererInfo() {
    mLastSHRenderHash = shRenderer->InstanceId();
    mLastSHRenderPos = shRenderer->GetTransform()->Position();
    mLastScene = ActiveSceneName();
}

void ZeravSHL2Character::PassSHToRenderers() {
    MaterialPropertyBlock& block = CharacterBlock();
    // Only the Supreme grade adds the engine's probe constants, from the same sample as the
    // lights. The grade is read once, so one pass treats the whole group alike.
    const bool withEngineConstants =
        Halvar::SRP::CustomGraphicsSettings::characterQuality == eGradeSettingLevel::Supreme;
    for (const Handle<Renderer>& renderer : mRenderGroup) {
        // The group is kept across frames, so a handle may have gone empty since it was gathered.
        if (!renderer) {
            continue;
        }
        renderer->GetPropertyBlock(block);
        WritePacked(block);
        if (withEngineConstants) {
            SetSHCoefficients(block);
        }
        renderer->SetPropertyBlock(block);
    }
}

void ZeravSHL2Character::UpdateLightProbeScale(float lightProbeScale, bool isLocalPlayer, bool isRefreshRenders,
                                               bool isOtherShouldReset) {
    // Comes first so that a group emptied by `ResetParam` is gathered again before the scale is
    // written.
    InitRenderGroup(isRefreshRenders);
    MaterialPropertyBlock& block = CharacterBlock();
    LightProbeScale = lightProbeScale;
    for (const Handle<Renderer>& renderer : mRenderGroup) {
        if (!renderer) {
            continue;
        }
        renderer->GetPropertyBlock(block);
        block.SetFloat(LIGHT_PROBE_SCALE(), LightProbeScale);
        renderer->SetPropertyBlock(block);
    }
    // The scale is already written at this point; resetting earlier would empty the group and
    // leave the loop nothing to write to.
    if (!isLocalPlayer && isOtherShouldReset) {
        ResetParam();
        SetEnabled(false);
    }
}

void ZeravSHL2Character::ResetParam() {
    // The recorded position and renderer stay as they were; the flag makes the next Update with a
    // filled group bake regardless of them.
    mNeedUpdateParam = true;
    mRenderGroup.clear();
}

void ZeravSHL2Character::OnDispose() {
    // A scale already at 0 skips the writes, so a second call merely resets. The reset has to
    // follow the loop, which still needs the group.
    if (LightProbeScale != 0) {
        LightProbeScale = 0;
        MaterialPropertyBlock& block = CharacterBlock();
        for (const Handle<Renderer>& renderer : mRenderGroup) {
            if (!renderer) {
                continue;
            }
            renderer->GetPropertyBlock(block);
            block.SetFloat(LIGHT_PROBE_SCALE(), 0);
            renderer->SetPropertyBlock(block);
        }
    }
    ResetParam();
}

void ZeravSHL2Character::Describe(ClassBuilder<ZeravSHL2Character>& type) {
    type.Field("updateThresh", &ZeravSHL2Character::updateThresh, Saved | Scripted)
        .Field("forceIdleUpdateThresh", &ZeravSHL2Character::forceIdleUpdateThresh, Saved | Scripted)
        .Field("updateMoveThresh", &ZeravSHL2Character::updateMoveThresh, Saved | Scripted)
        .Method("ForceUpdateSHParam", &ZeravSHL2Character::ForceUpdateSHParam, Scripted)
        .Method("UpdateLightProbeScale", &ZeravSHL2Character::UpdateLightProbeScale, Scripted)
        .Method("OnDispose", &ZeravSHL2Character::OnDispose, Scripted);
}
