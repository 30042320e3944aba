/*
 * Blends the neck, head and eye bones towards the direction from the head to the main camera, once
 * a frame in `LateUpdate`. Enabling runs `InitLookAt`, which finds the bones and records how each
 * is turned relative to the `lookAtCtrl` object; `LateUpdate` then multiplies one shared look
 * rotation by each of these corrections. `visionWeight` carries the strength of the look from
 * frame to frame, and `inited` lets `LateUpdate` run. Disabling clears `inited`, so the next
 * enable captures the bones afresh.
 */
#include "customise/LookAtCtrl.h"

#include "character/LateOrder.h"
#include "core/Debugger.h"
#include "core/EngineExtends.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "render/pipeline/HVPipeline.h"

namespace CharacterCustomize {

using namespace engine;

namespace {

// Compared with a squared length, so it stands for a length of 0.001; a proper rotation has length
// 1.
constexpr float kLeastCorrection = 1e-6f;

// By the path first, and then anywhere below, inactive objects too.
Handle<Transform> FindBone(Transform& root, std::string_view name) {
    const Handle<Transform> byPath = root.Find(name);
    return byPath ? byPath : EngineExtends::GetChildWithName(root, name);
}

float SquaredLength(const Quaternion& q) {
    return q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
}

}  // namespace

bool LookAtCtrl::FindBones() {
    Transform& root = *GetTransform();
    struct Wanted {
        Handle<Transform>* bone;
        const char* name;
        const char* warning;
    };
    const Wanted wanted[] = {
        {&neck, kNeck, "{0}没有Bip001 Neck节点，无法转头"},
        {&head, kHead, "{0}没有Bip001 Head节点，无法转头"},
        {&leftEye, kLeftEye, "{0}没有Jnt_Eye_L，无法转左眼球"},
        {&rightEye, kRightEye, "{0}没有Jnt_Eye_R，无法转右眼球"},
    };
    for (const Wanted& each : wanted) {
        *each.bone = FindBone(root, each.name);
        // The first missing bone ends the search, and the bones after it in the table keep what
        // they held before. A single missing eye is enough to leave the whole look off.
        if (!*each.bone) {
            Debugger::LogWarning(each.warning, GetGameObject()->Name());
            return false;
        }
    }
    return true;
}

// The bone's rotation as seen from `lookAtCtrl`, which must exist by now. Multiplying a look
// rotation by it turns the bone as if it were fixed to `lookAtCtrl`, whatever way the bone's own
// axes point.
Quaternion LookAtCtrl::CorrectionOf(const Transform& bone) const {
    const Quaternion correction = lookAtCtrl->Rotation().Inverse() * bone.Rotation();
    return SquaredLength(correction) < kLeastCorrection ? Quaternion::Identity() : correction;
}

void LookAtCtrl::InitLookAt() {
    // While `inited` is set, a further call does nothing, not even the search for the bones.
    if (inited || !FindBones()) {
        return;
    }
    _originNeckQuaternion = neck->LocalRotation();
    _originHeadQuaternion = head->LocalRotation();
    _originLeftEyeQuaternion = leftEye->LocalRotation();
    _originRightEyeQuaternion = rightEye->LocalRotation();
    const Handle<Camera> camera = Halvar::SRP::HVPipeline::mainCamera();
    target = camera ? Handle<Transform>(camera->GetTransform()) : Handle<Transform>();
    // Needed before the corrections below, which read its rotation. An object already set, or made
    // at an earlier enable, is used again.
    if (!lookAtCtrl) {
        const Handle<GameObject> made = GameObject::Create("lookAtCtrl");
        made->GetTransform()->SetParent(GetTransform(), true);
        lookAtCtrl = made->GetTransform();
    }
    neckCorrect = CorrectionOf(*neck);
    headCorrect = CorrectionOf(*head);
    leftEyeCorrect = CorrectionOf(*leftEye);
    rightEyeCorrect = CorrectionOf(*rightEye);
    inited = true;
    Debugger::Log("Inited");
}

void LookAtCtrl::OnEnable() {
    InitLookAt();
}

void LookAtCtrl::OnDisable() {
    inited = false;
}

void LookAtCtrl::LateUpdate() {
    // Each early return in this method comes before `visionWeight` is changed, so the look later
    // resumes from the same weight.
    if (!enableLookat || !inited || !neck || !head || !leftEye || !rightEye || !lookAtCtrl) {
        return;
    }
    const Handle<Camera> camera = Halvar::SRP::HVPipeline::mainCamera();
    if (!camera) {
        return;
    }
    const Vector3 toCamera = (camera->GetTransform()->Position() - head->Position()).Normalized();
    const Vector3 right = Vector3::Cross(toCamera, Vector3::Up()).Normalized();
    // Straight above or below the head there is no sideways direction to build the look from.
    if (Vector3::Dot(right, right) == 0) {
        return;
    }
    // The second cross product gives an up direction square to the look: `toCamera` (0, 0, 1)
    // makes `right` (-1, 0, 0) and `up` (0, 1, 0).
    const Vector3 up = Vector3::Cross(right, toCamera).Normalized();
    const Quaternion look = Quaternion::LookRotation(toCamera, up);
    const float facing = Vector3::Dot(toCamera, GetTransform()->Forward());
    // Both vectors have length 1, so this compares cosines: the default 0.3 admits a camera up to
    // about 72 degrees off the forward direction.
    const bool isSeen = facing > visionAngleCosine;

    const float dt = Time::DeltaTime();
    const float step = (isSeen ? ToTargetSpeed : -ToOriginSpeed) * dt;
    const float weight = visionWeight;
    visionWeight = Mathf::Clamp01(weight + step);
    // Starts from the same stored weight as the neck: from 0.5 with a step of 0.03, the neck gets
    // 0.53 and the head 0.524.
    const float headWeight = Mathf::Clamp01(weight + step * headSlowerThanNeck);

    // The neck goes first, because turning it later would carry along a head that hangs below it.
    neck->SetRotation(
        Quaternion::Lerp(neck->Rotation(), look * neckCorrect, moveSpeed.Evaluate(visionWeight) * headLerpScale));
    head->SetRotation(
        Quaternion::Lerp(head->Rotation(), look * headCorrect, moveSpeed.Evaluate(headWeight) * headLerpScale));
    // Out of view the eyes start each frame from their rest pose, so the falling weight brings
    // them back to it.
    if (!isSeen) {
        leftEye->SetLocalRotation(_originLeftEyeQuaternion);
        rightEye->SetLocalRotation(_originRightEyeQuaternion);
    }
    leftEye->SetRotation(Quaternion::Lerp(leftEye->Rotation(), look * leftEyeCorrect, visionWeight * eyeLerpScale));
    rightEye->SetRotation(Quaternion::Lerp(rightEye->Rotation(), look * rightEyeCorrect, visionWeight * eyeLerpScale));
}

void LookAtCtrl::Describe(ClassBuilder<LookAtCtrl>& type) {
    type.ExecutionOrder(LateOrder::kLookAt)
        .Field("enableLookat", &LookAtCtrl::enableLookat, Saved | Scripted)
        .Field("head", &LookAtCtrl::head, Saved | Scripted)
        .Field("neck", &LookAtCtrl::neck, Saved | Scripted)
        .Field("rightEye", &LookAtCtrl::rightEye, Saved | Scripted)
        .Field("leftEye", &LookAtCtrl::leftEye, Saved | Scripted)
        .Field("lookAtCtrl", &LookAtCtrl::lookAtCtrl, Saved | Scripted)
        .Field("target", &LookAtCtrl::target, Scripted)
        .Field("inited", &LookAtCtrl::inited, Scripted)
        .Field("moveSpeed", &LookAtCtrl::moveSpeed, Saved | Scripted)
        .Field("visionAngleCosine", &LookAtCtrl::visionAngleCosine, Saved | Scripted)
        .Field("visionWeight", &LookAtCtrl::visionWeight, Saved | Scripted)
        .Field("ToTargetSpeed", &LookAtCtrl::ToTargetSpeed, Saved | Scripted)
        .Field("ToOriginSpeed", &LookAtCtrl::ToOriginSpeed, Saved | Scripted)
        .Field("headSlowerThanNeck", &LookAtCtrl::headSlowerThanNeck, Saved | Scripted)
        .Field("headLerpScale", &LookAtCtrl::headLerpScale, Saved | Scripted)
        .Field("eyeLerpScale", &LookAtCtrl::eyeLerpScale, Saved | Scripted)
        .Field("neckCorrect", &LookAtCtrl::neckCorrect, Scripted)
        .Field("headCorrect", &LookAtCtrl::headCorrect, Scripted)
        .Field("leftEyeCorrect", &LookAtCtrl::leftEyeCorrect, Scripted)
        .Field("rightEyeCorrect", &LookAtCtrl::rightEyeCorrect, Scripted)
        .Method("InitLookAt", &LookAtCtrl::InitLookAt, Scripted);
}

}  // namespace CharacterCustomize
