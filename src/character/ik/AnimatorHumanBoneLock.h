#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/AnimatorInfo.h"
#include "engine/scene/Behaviour.h"

class AnimatorBoneInfoAsset;

namespace engine {
class Animator;
}

/// While a moving character plays one of the listed upper-body states, holds its hips as that state had them, and turns
/// the thighs to make up for it. The states' `ExitState` drives it.
class AnimatorHumanBoneLock : public engine::Behaviour {
    BRASK_CLASS(AnimatorHumanBoneLock, engine::Behaviour)

public:
    static constexpr int kUpperLayer = 2;
    static constexpr char kMoveSpeed[] = "MoveSpeed";

    static void AddUpperState(int hashID);

    void EnterUpperStateName(const engine::AnimatorStateInfo& stateInfo, int layerIndex);
    void ExitUpperStateName(const engine::AnimatorStateInfo& stateInfo, int layerIndex);
    /// Locks with this data in every state of the layer, moving or not, and never lets go.
    void SetLegTest(engine::Handle<AnimatorBoneInfoAsset> data);

    /// Of the layer's first clip; -1 without one.
    int GetCurrFrame(int layer);
    void LegExecute(engine::Transform* legTrans) const;

    float legOffsetY = 20;  ///< Degrees.
    bool isRuntime = false;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Handle<engine::Transform> FindBone(std::string_view path) const;
    void TakeRoleData(engine::Handle<AnimatorBoneInfoAsset>& shared, std::string_view assetName);

    static inline std::vector<int> listStates;
    static inline engine::Handle<AnimatorBoneInfoAsset> femaleData;
    static inline engine::Handle<AnimatorBoneInfoAsset> maleData;

    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Transform> _hipsTrans;
    engine::Handle<engine::Transform> _leftLegTrans;
    engine::Handle<engine::Transform> _rightLegTrans;
    engine::Handle<AnimatorBoneInfoAsset> roleData;
    /// None for a state without a record; an empty record still turns the thighs.
    std::optional<std::vector<engine::Vector3>> hipsFrameData;
    std::vector<engine::AnimatorClipInfo> m_clips;
    bool isTest = false;
};

/// For a developer: sets a model moving, and plays an upper-body state over it whenever `isModify` is set.
class AnimatorHumanBoneLegTest : public engine::Behaviour {
    BRASK_CLASS(AnimatorHumanBoneLegTest, engine::Behaviour)

public:
    std::string upStateName;
    std::string downStateName = "Move";
    bool isModify = false;
    engine::Handle<AnimatorHumanBoneLock> humanBoneLock;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Handle<engine::Animator> animator;
};
