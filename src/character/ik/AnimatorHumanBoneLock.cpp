/*
 * Replaces the animated hip rotation with recorded frames while a listed state plays on the upper
 * layer, and turns both thighs by a fixed angle. Start() finds the bones and picks the recording
 * by the object's name, loading it once and sharing it between instances. EnterUpperStateName()
 * copies the state's frames and sets isRuntime, LateUpdate() applies them, and
 * ExitUpperStateName() clears the flag. A small test component drives the same path by hand.
 */
#include "character/ik/AnimatorHumanBoneLock.h"

#include <algorithm>

#include "assets/ResourcesManager.h"
#include "character/LateOrder.h"
#include "character/animator/AnimatorBoneInfoAsset.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/base/Text.h"
#include "platform/Global.h"

using namespace engine;
using namespace BraskEngine;

// The list is static, so a state added once counts for every character. Repeated additions are
// ignored.
void AnimatorHumanBoneLock::AddUpperState(int hashID) {
    if (std::ranges::find(listStates, hashID) == listStates.end()) {
        listStates.push_back(hashID);
    }
}

void AnimatorHumanBoneLock::Start() {
    animator = GetComponent<Animator>();
    _hipsTrans = FindBone("Bip001");
    _leftLegTrans = FindBone("Bip001/Bip001 Pelvis/Bip001 L Thigh");
    _rightLegTrans = FindBone("Bip001/Bip001 Pelvis/Bip001 R Thigh");

    const std::string name = Text::ToLower(Name());
    // The underscore keeps the two tests apart, since "_female" does not contain "_male". A name
    // with neither gets no data here, and without data no state can lock.
    if (Text::Contains(name, "_female")) {
        TakeRoleData(femaleData, "role_female_boneinfo");
    } else if (Text::Contains(name, "_male")) {
        TakeRoleData(maleData, "role_male_boneinfo");
    }
}

Handle<Transform> AnimatorHumanBoneLock::FindBone(std::string_view path) const {
    const Handle<GameObject> bone = Global::Control(path, GetGameObject());
    return bone ? bone->GetTransform() : nullptr;
}

void AnimatorHumanBoneLock::TakeRoleData(Handle<AnimatorBoneInfoAsset>& shared, std::string_view assetName) {
    if (shared) {
        roleData = shared;
        return;
    }
    // The load may finish after this component is gone, hence the handle, which is tested before
    // use. The reference to shared outlives the call only because both callers pass a static
    // member; a local would dangle. The data is cached even if self has gone.
    const auto onLoaded = [self = Handle(this), &shared](const AssetLoaderPtr& loader,
                                                         const ResourcesManager::DataArray&) {
        if (const auto data = loader->AssetAs<AnimatorBoneInfoAsset>()) {
            shared = data;
            if (self) {
                self->roleData = data;
            }
        }
    };
    if (const auto resources = ResourcesManager::Instance()) {
        resources->StartLoadResource(assetName, RefSet::New(), onLoaded);
    }
}

void AnimatorHumanBoneLock::EnterUpperStateName(const AnimatorStateInfo& stateInfo, int layerIndex) {
    static const int MoveSpeedNameHash = Animator::StringToHash(kMoveSpeed);
    if (layerIndex != kUpperLayer || !roleData) {
        return;
    }
    const bool isListed = std::ranges::find(listStates, stateInfo.shortNameHash) != listStates.end();
    // Speed is tested only on entry, so a character that stops during the state stays locked until
    // the exit.
    if (isTest || (isListed && animator && animator->GetFloat(MoveSpeedNameHash) > 0)) {
        const std::vector<Vector3>* frames = roleData->GetRotationDataByHash(stateInfo.shortNameHash);
        // The frames are copied. A state without a record clears those of the previous state, and
        // LateUpdate() then leaves hips and thighs alone.
        hipsFrameData = frames ? std::optional(*frames) : std::nullopt;
        isRuntime = true;
    }
}

void AnimatorHumanBoneLock::ExitUpperStateName(const AnimatorStateInfo&, int) {
    if (!isTest) {
        isRuntime = false;
    }
}

void AnimatorHumanBoneLock::SetLegTest(Handle<AnimatorBoneInfoAsset> data) {
    isTest = true;
    roleData = data;
}

int AnimatorHumanBoneLock::GetCurrFrame(int layer) {
    if (!animator) {
        return -1;
    }
    animator->GetCurrentAnimatorClipInfo(layer, m_clips);
    if (m_clips.empty() || !m_clips.front().clip) {
        return -1;
    }
    const AnimationClip& clip = *m_clips.front().clip;
    const float time = animator->GetCurrentAnimatorStateInfo(layer).normalizedTime;
    // Dropping the whole loops keeps the frame within the clip. For 2 seconds at 30 frames per
    // second, a time of 3.25 gives 0.25 of 60, so frame 15.
    return Mathf::FloorToInt(clip.Length() * clip.FrameRate() * (time - std::floor(time)));
}

void AnimatorHumanBoneLock::LateUpdate() {
    if (!isRuntime || !hipsFrameData) {
        return;
    }
    // A frame beyond the record leaves the hips as animated, but the thighs still turn. The hips
    // come first because the thighs hang below them and would otherwise be carried along after
    // their own turn.
    if (const int frame = GetCurrFrame(kUpperLayer); _hipsTrans && frame >= 0 && frame < std::ssize(*hipsFrameData)) {
        _hipsTrans->SetLocalEulerAngles((*hipsFrameData)[frame]);
    }
    LegExecute(_leftLegTrans);
    LegExecute(_rightLegTrans);
}

void AnimatorHumanBoneLock::LegExecute(Transform* legTrans) const {
    if (legTrans) {
        // The turn is relative, so it counts on the animation writing the thighs anew each frame;
        // otherwise the angle would add up.
        legTrans->Rotate(Vector3::Up(), legOffsetY, Space::World);
    }
}

void AnimatorHumanBoneLegTest::Start() {
    constexpr float kRunningSpeed = 4;
    animator = GetComponent<Animator>();
    if (animator) {
        // Any speed above 0 meets the entry condition of the lock.
        animator->SetFloat(AnimatorHumanBoneLock::kMoveSpeed, kRunningSpeed);
    }
    humanBoneLock = GetGameObject()->AddComponent<AnimatorHumanBoneLock>();
}

void AnimatorHumanBoneLegTest::Update() {
    // The flag is cleared as it is read, so each setting plays the state once.
    if (std::exchange(isModify, false) && animator) {
        animator->Play(upStateName, AnimatorHumanBoneLock::kUpperLayer);
        animator->SetLayerWeight(AnimatorHumanBoneLock::kUpperLayer, 1);
    }
}

void AnimatorHumanBoneLock::Describe(ClassBuilder<AnimatorHumanBoneLock>& type) {
    // isRuntime is open to scripts but not saved, as it belongs to the state being played.
    type.ExecutionOrder(LateOrder::kBoneLock)
        .Field("legOffsetY", &AnimatorHumanBoneLock::legOffsetY, Saved | Scripted)
        .Field("isRuntime", &AnimatorHumanBoneLock::isRuntime, Scripted)
        .Method("AddUpperState", &AddUpperState, Scripted)
        .Method("SetLegTest", &AnimatorHumanBoneLock::SetLegTest, ByName);
}

void AnimatorHumanBoneLegTest::Describe(ClassBuilder<AnimatorHumanBoneLegTest>& type) {
    type.Field("upStateName", &AnimatorHumanBoneLegTest::upStateName, Saved)
        .Field("downStateName", &AnimatorHumanBoneLegTest::downStateName, Saved)
        .Field("isModify", &AnimatorHumanBoneLegTest::isModify, Saved);
}
