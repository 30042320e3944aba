/*
 * Poses one head bone from the local pose of a control object plus that of the object's parent,
 * and passes the change on to a mirrored partner and to the pivots of associated groups. An
 * initialisation captures the bone's origin and resolves the key frames and pivots;
 * ChangeBonePoint then runs the chain of target, partner and groups. The key-frame groups and the
 * pivot list run in parallel, so one index addresses both. The flag _success gates the group step
 * alone, so a control without key frames still poses its target and partner.
 */
#include "customise/BoneControlTool.h"

#include <algorithm>

#include "core/Debugger.h"
#include "customise/FaceEditorLink.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace CharacterCustomize {

using namespace engine;

namespace {

constexpr std::string_view kNoPartner = "无";
// The face editor's key frames, a text for each control point.
constexpr std::string_view kEditorKeyFrames = "CSV/BoneCtrlKeyFrame_Male";

// The test is case-sensitive and looks at the last character alone; an empty name counts as not
// right-hand.
bool IsRightHand(std::string_view name) {
    return name.ends_with('R');
}

Vector3 Lerp3(const Vector3& from, const Vector3& to, float t) {
    return Vector3::Lerp(from, to, t);
}

}  // namespace

// Needs a non-null Target, which both initialisers check first. The pose read here becomes the
// base that later offsets are added to, so it has to run while the target is at rest; run on a
// posed target, it would take that pose as the new origin.
void BoneControlTool::CaptureOrigin() {
    originPos = Target->LocalPosition();
    originRot = Target->LocalRotation();
    originAngle = originRot.EulerAngles();
    _parent = GetTransform()->Parent();
    // Success is assumed here and withdrawn by the initialisers when a later step finds nothing to
    // drive, so this call has to come before their checks.
    _success = true;
    if (symmetryBoneCtrl) {
        _symmetryControlTool = symmetryBoneCtrl->GetComponent<BoneControlTool>();
    }
}

void BoneControlTool::InitFromGame(Handle<Component> modelData) {
    if (!Target) {
        return;
    }
    CaptureOrigin();
    const std::string& name = GetGameObject()->Name();
    // A right-hand point stops after the origin is captured. That is enough for its partner to
    // pose it through ChangeBonePoint(false), while the cleared flag keeps it from driving groups.
    if (IsRightHand(name)) {
        _success = false;
        return;
    }
    // The interface does not derive from Component, so this is a cast across to another base of
    // the same object, and it gives null when the object does not implement it.
    const auto* rig = dynamic_cast<const IFaceRigModel*>(modelData.Get());
    if (!rig) {
        _success = false;
        throw Error("InitFromGame of {} takes the high face model.", name);
    }
    // Body numbers below 1 fall back to 1: 0 and -2 both read the rows of body 1, while 3 stays 3.
    const int body = rig->GetRigBody() > 1 ? rig->GetRigBody() : 1;
    KneadFaceConfigManager& store = KneadFaceConfigManager::instance();
    _keyFramesFloatData = store.getKeyFrameByBoneNameAndBody(body, name);
    _associateBoneName = store.getKeyFrameNameByBoneNameAndBody(body, name);
    if (!_keyFramesFloatData) {
        _success = false;
        return;
    }
    // Without a name list the count is 0 and the pivot list stays empty, so CanDrive refuses each
    // group.
    _associateBoneCount = _associateBoneName ? static_cast<int>(_associateBoneName->size()) : 0;
    _associateBones = std::make_shared<TransformList>();
    for (int index = 0; index < _associateBoneCount; ++index) {
        // A null pivot is stored too. Skipping it would shift the later pivots against their
        // key-frame groups.
        _associateBones->push_back(rig->FindBcpParent((*_associateBoneName)[index]));
    }
    temp3 = _associateBones;
    CheckAssociates();
}

void BoneControlTool::Init() {
    if (!Target) {
        return;
    }
    CaptureOrigin();
    const std::string& name = GetGameObject()->Name();
    if (IsRightHand(name)) {
        _success = false;
        return;
    }
    IFaceEditorLink* editor = FaceEditorLink::Get();
    // With no editor linked the row is empty and the function returns at the key-frame check
    // below, so the loop that dereferences the editor is reached with a link present.
    const BoneKeyFrameRow row = editor ? editor->ReadBoneKeyFrames(kEditorKeyFrames, name) : BoneKeyFrameRow();
    _keyFramesFloatData = row.keyFrames;
    _associateBoneName = row.names;
    if (!_keyFramesFloatData) {
        _success = false;
        return;
    }
    _associateBoneCount = _associateBoneName ? static_cast<int>(_associateBoneName->size()) : 0;
    _associateBones = std::make_shared<TransformList>();
    for (int index = 0; index < _associateBoneCount; ++index) {
        const std::string& associate = (*_associateBoneName)[index];
        _associateBones->push_back(editor->FindBcpParent(associate));
        Log::Error(Format("_associateBoneName[i] boneName {0}  {1}", name, associate));
    }
    // Shares the list with _associateBones instead of copying it, so a change made through either
    // is seen by both.
    temp3 = _associateBones;
    CheckAssociates();
}

void BoneControlTool::CheckAssociates() const {
    const std::string& name = GetGameObject()->Name();
    for (size_t group = 0; group < _keyFramesFloatData->size(); ++group) {
        // The size test has to come first, since it guards the index. The name is looked up
        // separately because the name list may be absent or shorter than the groups.
        if (group >= _associateBones->size() || !(*_associateBones)[group]) {
            const std::string associate =
                _associateBoneName && group < _associateBoneName->size() ? (*_associateBoneName)[group] : "";
            Debugger::LogError(
                "The face control point {0} names the group '{1}', which the rig lacks; it is not moved.", name,
                associate);
        } else if ((*_keyFramesFloatData)[group].size() < static_cast<size_t>(KneadFaceConfigManager::kChannels)) {
            Debugger::LogError(
                "The face control point {0} has {1} of the 9 channels of its group {2}; it is not moved.", name,
                (*_keyFramesFloatData)[group].size(), group);
        }
    }
}

// The silent counterpart of CheckAssociates, with the same conditions; keep the two in step, or
// groups are skipped without a message. The channel test also protects ConnectAssociate, which
// indexes channels 0 to 8 unchecked.
bool BoneControlTool::CanDrive(size_t group) const {
    return group < _associateBones->size() && (*_associateBones)[group] &&
           (*_keyFramesFloatData)[group].size() >= static_cast<size_t>(KneadFaceConfigManager::kChannels);
}

// The target is posed first, whatever the flag. Calls made from here to the partner and to
// controls below the pivots pass false, which stops two partners that refer to each other from
// calling back and forth without end.
void BoneControlTool::ChangeBonePoint(bool isHandleSignal) {
    ControlTargetBone();
    if (!isHandleSignal) {
        return;
    }
    ControlSymmetry();
    if (_success) {
        ConnectAssociate();
    }
}

// The target, the partner and the group pivots keep their last pose until ChangeBonePoint(true) is
// called afterwards.
void BoneControlTool::Reset() {
    GetTransform()->SetLocalPose(Vector3::Zero(), Quaternion::Identity(), Vector3::One());
}

std::string BoneControlTool::GetTargetName() const {
    return Target ? Target->GetGameObject()->Name() : std::string();
}

std::string BoneControlTool::GetSymmetryName() const {
    if (!symmetryBoneCtrl) {
        return std::string(kNoPartner);
    }
    // The name comes from two levels above the partner: its parent is the pivot, and the pivot's
    // parent is the group. If either level is missing the result is empty, which differs from the
    // text for no partner.
    const Handle<Transform> pivot = symmetryBoneCtrl->Parent();
    const Handle<Transform> group = pivot ? pivot->Parent() : Handle<Transform>();
    return group ? group->GetGameObject()->Name() : std::string();
}

void BoneControlTool::SetKeyFrameTX(int /*index*/) {
    const float x = GetTransform()->LocalPosition().x;
    // Compares floats exactly, so a repeated x is stored once, but two values that differ in the
    // last bit are both kept, in the order of arrival.
    if (std::ranges::find(_thisTX, x) == _thisTX.end()) {
        _thisTX.push_back(x);
    }
}

// Empties the shared list in place and leaves the pointer set. The pivots were resolved at
// initialisation, so the groups go on being driven.
void BoneControlTool::ClearAssociateBoneName() {
    if (_associateBoneName) {
        _associateBoneName->clear();
    }
}

void BoneControlTool::ControlTargetBone() {
    // Before initialisation there is no origin to pose the target from.
    if (!Target || !_parent) {
        return;
    }
    const Transform& self = *GetTransform();
    const Transform& parent = *_parent;
    const float d = static_cast<float>(direction);
    const Vector3 c = self.LocalPosition();
    const Vector3 p = parent.LocalPosition();
    const Vector3 ec = self.LocalEulerAngles();
    const Vector3 ep = parent.LocalEulerAngles();
    // Computed from the captured origin, not from the current pose, so repeated calls do not
    // accumulate. With direction -1, an own position of (0.1, 0.2, 0.3) and a pivot at (0, 0.1, 0)
    // give the offset (0.1, -0.3, -0.3); x keeps its sign.
    Target->SetLocalPosition(originPos + Vector3(c.x + p.x, (c.y + p.y) * d, (c.z + p.z) * d));
    // Angles are added axis by axis in Euler form and turned into a rotation once. Here z is the
    // axis that ignores direction: own angles (10, 0, 5) and pivot angles (5, 0, 0) with direction
    // -1 add (-15, 0, 5).
    Target->SetLocalRotation(
        Quaternion::Euler(originAngle + Vector3((ec.x + ep.x) * d, (ec.y + ep.y) * d, ec.z + ep.z)));
    // Scale has no captured origin: the product replaces the target's scale, so an own 1.2 under a
    // pivot of 0.5 gives 0.6.
    Target->SetLocalScale(Vector3::Scale(self.LocalScale(), parent.LocalScale()));
}

// Overwrites the partner's whole local pose. A position (0.2, 0.1, 0) becomes (-0.2, 0.1, 0), and
// angles (10, 20, 30) become (-10, -20, 30). The partner's tool is called last, because it poses
// its own target from the values just written.
void BoneControlTool::ControlSymmetry() {
    if (!symmetryBoneCtrl) {
        return;
    }
    const Transform& self = *GetTransform();
    const Vector3 c = self.LocalPosition();
    const Vector3 ec = self.LocalEulerAngles();
    symmetryBoneCtrl->SetLocalPosition({-c.x, c.y, c.z});
    symmetryBoneCtrl->SetLocalRotation(Quaternion::Euler(-ec.x, -ec.y, ec.z));
    symmetryBoneCtrl->SetLocalScale(self.LocalScale());
    if (_symmetryControlTool) {
        _symmetryControlTool->ChangeBonePoint(false);
    }
}

// Each group blends nine channels: 0 to 2 are the control's position axes, 3 to 5 its angles and 6
// to 8 its scale. Each channel may move, turn and scale the pivot; offsets and angles add up,
// scales multiply.
void BoneControlTool::ConnectAssociate() {
    if (!_keyFramesFloatData) {
        return;
    }
    for (size_t group = 0; group < _keyFramesFloatData->size(); ++group) {
        if (!CanDrive(group)) {
            continue;
        }
        const KeyFrameGroup& channels = (*_keyFramesFloatData)[group];
        Vector3 position = Vector3::Zero();
        Vector3 angles = Vector3::Zero();
        Vector3 scale = Vector3::One();
        for (int channel = 0; channel < KneadFaceConfigManager::kChannels; ++channel) {
            Vector3 offset;
            Vector3 turn;
            Vector3 factor;
            const KeyFramePair& pair = channels[static_cast<size_t>(channel)];
            if (channel < 3) {
                CalculateTranslateResult(channel, pair, offset, turn, factor);
            } else if (channel < 6) {
                CalculateAngleResult(channel - 3, pair, offset, turn, factor);
            } else {
                CalculateScaleResult(channel - 6, pair, offset, turn, factor);
            }
            position += offset;
            angles += turn;
            scale = Vector3::Scale(scale, factor);
        }
        Transform& pivot = *(*_associateBones)[group];
        // The pivot's pose is replaced, not added to, so a repeated call gives the same result.
        // Where two control points drive one pivot, the last to run decides its pose.
        pivot.SetLocalPosition(position);
        pivot.SetLocalEulerAngles(angles);
        pivot.SetLocalScale(scale);
        if (pivot.ChildCount() == 0) {
            continue;
        }
        // A control under the pivot includes the pivot's pose in its target's, so it has to be
        // applied again after the pivot has moved.
        if (const Handle<BoneControlTool> below = pivot.GetChild(0)->GetComponent<BoneControlTool>()) {
            below->ChangeBonePoint(false);
        }
    }
}

void BoneControlTool::CalculateTranslateResult(int index, const KeyFramePair& pair, Vector3& position, Vector3& angle,
                                               Vector3& scale) const {
    CalculateResult(GetTransform()->LocalPosition()[index], pair, false, position, angle, scale);
}

void BoneControlTool::CalculateAngleResult(int index, const KeyFramePair& pair, Vector3& position, Vector3& angle,
                                           Vector3& scale) const {
    CalculateResult(GetTransform()->LocalEulerAngles()[index], pair, false, position, angle, scale);
}

void BoneControlTool::CalculateScaleResult(int index, const KeyFramePair& pair, Vector3& position, Vector3& angle,
                                           Vector3& scale) const {
    // Rest scale is 1, so 1 is taken off to give a signed distance from rest: 1.2 reads as 0.2 and
    // 0.8 as -0.2. The true passed on shifts the key frames' source values in the same way.
    CalculateResult(GetTransform()->LocalScale()[index] - 1, pair, true, position, angle, scale);
}

// Blends between rest and one of two key frames, pair[0] below rest and pair[1] above it. With a
// positive key at 0.5 that targets (0, 2, 0), a source of 0.25 gives t = 0.5 and the position (0,
// 1, 0). For scale, a key at 1.5 becomes 0.5 first, so a local scale of 1.25 is also halfway.
void BoneControlTool::CalculateResult(float source, const KeyFramePair& pair, bool isScale, Vector3& position,
                                      Vector3& angle, Vector3& scale) {
    // An incomplete pair yields neutral values: zeros add nothing to the sums and ones leave the
    // scale product unchanged.
    if (pair.size() < 2) {
        position = Vector3::Zero();
        angle = Vector3::Zero();
        scale = Vector3::One();
        return;
    }
    const DataStruct& negative = pair[0];
    const DataStruct& positive = pair[1];
    const float adjust = isScale ? 1.0f : 0.0f;
    const float sNeg = negative.sourceValue - adjust;
    const float sPos = positive.sourceValue - adjust;
    if (source >= 0) {
        // A key that sits at rest would divide by zero, so the source itself serves as the
        // fraction: 0.3 gives 30 percent of the target.
        const float t = sPos == 0 ? source : source / sPos;
        position = Lerp3(Vector3::Zero(), positive.targetPos, t);
        angle = Lerp3(Vector3::Zero(), positive.targetAngle, t);
        scale = Lerp3(Vector3::One(), positive.targetScale, t);
    } else {
        // Here t runs from the key towards rest. With a key at -0.5, a source of -0.5 gives t = 0,
        // the full target, and -0.25 gives 0.5. For a key at rest, a source of -0.3 gives t = 0.7,
        // again 30 percent of the target.
        const float t = sNeg == 0 ? 1 + source : 1 - source / sNeg;
        position = Lerp3(negative.targetPos, Vector3::Zero(), t);
        angle = Lerp3(negative.targetAngle, Vector3::Zero(), t);
        scale = Lerp3(negative.targetScale, Vector3::One(), t);
    }
}

// The wiring and the direction are marked Saved; the origin, key frames and pivots are not
// registered, so an initialisation has to supply them at run time.
void BoneControlTool::Describe(ClassBuilder<BoneControlTool>& type) {
    type.Field("Target", &BoneControlTool::Target, Saved | Scripted)
        .Field("symmetryBoneCtrl", &BoneControlTool::symmetryBoneCtrl, Saved | Scripted)
        .Field("direction", &BoneControlTool::direction, Saved | Scripted)
        .Field("temp3", &BoneControlTool::temp3, Scripted)
        .Field("temp", &BoneControlTool::temp, Scripted)
        .Method("InitFromGame", &BoneControlTool::InitFromGame, Scripted)
        .Method("Init", &BoneControlTool::Init, Scripted)
        .Method("ChangeBonePoint", &BoneControlTool::ChangeBonePoint, Scripted)
        .Method("Reset", &BoneControlTool::Reset, Scripted)
        .Method("EnableControlAssociateBone", &BoneControlTool::EnableControlAssociateBone, Scripted)
        .Method("DisableControlAssociateBone", &BoneControlTool::DisableControlAssociateBone, Scripted)
        .Method("EnableKeyFrames", &BoneControlTool::EnableKeyFrames, Scripted)
        .Method("DisableKeyFrames", &BoneControlTool::DisableKeyFrames, Scripted)
        .Method("GetTargetName", &BoneControlTool::GetTargetName, Scripted)
        .Method("GetSymmetryName", &BoneControlTool::GetSymmetryName, Scripted)
        .Method("SetKeyFrameTX", &BoneControlTool::SetKeyFrameTX, Scripted)
        .Method("ClearAssociateBoneName", &BoneControlTool::ClearAssociateBoneName, Scripted);
}

}  // namespace CharacterCustomize
