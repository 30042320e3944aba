#pragma once

#include <memory>
#include <string>
#include <vector>

#include "customise/KneadFaceConfigManager.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

namespace CharacterCustomize {

/// What a control point needs of the face model that carries its rig: the model's body and its groups' pivots. The high
/// face model implements it.
class IFaceRigModel {
public:
    virtual ~IFaceRigModel() = default;
    virtual int GetRigBody() const = 0;
    /// The pivot of the rig's group of that name, or null.
    virtual engine::Handle<engine::Transform> FindBcpParent(std::string_view groupName) const = 0;
};

/// A control point of a face rig: a small object under its group's pivot whose own local pose, with the pivot's, poses
/// one head bone, its `Target`. A control point of the left or the middle also poses its right-hand partner, mirrored,
/// and moves the pivots of its associate groups through the face bone control table's key frames. Shaping a face ends
/// in `ChangeBonePoint`; it works on local transforms only. Usable once `InitFromGame` or `Init` has captured the
/// target's origin. Main thread only.
class BoneControlTool : public engine::Behaviour {
    BRASK_CLASS(BoneControlTool, engine::Behaviour)

public:
    using TransformList = std::vector<engine::Handle<engine::Transform>>;

    /// Initialises from the face bone control table, for the high face model's body and rig. Throws when `modelData`
    /// is no face model.
    void InitFromGame(engine::Handle<engine::Component> modelData);
    /// Initialises for the face editor's model, from the editor's key-frame tables.
    void Init();
    /// Poses the target; with `isHandleSignal` also the partner and the associate groups, which are applied without it,
    /// so that a change travels one step.
    void ChangeBonePoint(bool isHandleSignal);
    /// Puts the control point itself at rest; poses nothing.
    void Reset();
    void EnableControlAssociateBone() { _isControlAssociateBone = true; }
    void DisableControlAssociateBone() { _isControlAssociateBone = false; }
    void EnableKeyFrames() { _isUseKeyFrames = true; }
    void DisableKeyFrames() { _isUseKeyFrames = false; }
    std::string GetTargetName() const;
    /// The partner's group, or "无" without a partner.
    std::string GetSymmetryName() const;
    void SetKeyFrameTX(int index);
    /// Also empties the store's name list for this control point, which it shares.
    void ClearAssociateBoneName();

    void ControlTargetBone();
    void ControlSymmetry();
    void ConnectAssociate();
    void CalculateTranslateResult(int index, const KeyFramePair& pair, engine::Vector3& position,
                                  engine::Vector3& angle, engine::Vector3& scale) const;
    void CalculateAngleResult(int index, const KeyFramePair& pair, engine::Vector3& position, engine::Vector3& angle,
                              engine::Vector3& scale) const;
    void CalculateScaleResult(int index, const KeyFramePair& pair, engine::Vector3& position, engine::Vector3& angle,
                              engine::Vector3& scale) const;
    static void CalculateResult(float source, const KeyFramePair& pair, bool isScale, engine::Vector3& position,
                                engine::Vector3& angle, engine::Vector3& scale);

    engine::Handle<engine::Transform> Target;
    engine::Handle<engine::Transform> symmetryBoneCtrl;
    int direction = 1;  ///< Applied to the target's y and z offsets and to its x and y angles.

private:
    void CaptureOrigin();
    /// The groups that can be driven: those with a pivot and all nine channels. Logs the others once.
    void CheckAssociates() const;
    bool CanDrive(size_t group) const;

    engine::Handle<BoneControlTool> _symmetryControlTool;
    std::shared_ptr<TransformList> temp3;
    bool temp = false;
    std::shared_ptr<KeyFrameGroups> _keyFramesFloatData;
    std::shared_ptr<NameList> _associateBoneName;
    int _associateBoneCount = 0;
    std::shared_ptr<TransformList> _associateBones;
    bool _isControlAssociateBone = false;
    bool _isUseKeyFrames = false;
    engine::Handle<engine::Transform> _parent;
    bool _success = false;
    engine::Vector3 originPos;
    engine::Quaternion originRot;
    engine::Vector3 originAngle;
    std::vector<float> _thisTX;
};

}  // namespace CharacterCustomize
