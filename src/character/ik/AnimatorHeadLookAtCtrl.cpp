/*
 * Bends configured chains of bones so that they look at a target, working on the pose that the
 * animation left. Each late update does nothing while the look-at is off, fades back once
 * startDisable is set, or solves. A solve goes through the segments in order: Bend() measures the
 * angles to the target, Approach() eases the remembered angles towards them, and
 * BendingSegment::Turn() moves the bones. InitSegments() has to record the neutral pose first,
 * because the angles are measured from it. InitNowSegments() then prepares each start made through
 * EnableLookAt().
 */
#include "character/ik/AnimatorHeadLookAtCtrl.h"

#include "character/LateOrder.h"
#include "core/Debugger.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/DebugLines.h"
#include "platform/Global.h"

namespace Halvar::Animator {

using namespace engine;

namespace {

/// Reaches any goal within a frame.
constexpr float kImmediateRate = 100000;
/// So near a limit the first segment holds still, lest it flutter between following and returning.
constexpr float kLimitMargin = 0.2f;
// In degrees. Easing by a share only creeps up on its goal, so the fade needs a tolerance to count
// as finished.
constexpr float kFadedAngle = 0.001f;

// A joint's direction runs to its first child, in world space and not normalised. A null joint or
// one without children gives zero.
Vector3 DirectionOf(const Transform* joint) {
    return joint && joint->ChildCount() > 0 ? joint->GetChild(0)->Position() - joint->Position() : Vector3::Zero();
}

// An effect of 0 turns the joint fully back to the direction it had before the solve, and 1 leaves
// it as the solve put it. The correction is a world rotation laid over the present one, so the
// joint keeps the rest of its new orientation.
void HoldBack(const NonAffectedJoints& held, const Vector3& before) {
    if (held.joint) {
        const Vector3 after = DirectionOf(held.joint);
        const Vector3 wanted = Vector3::Slerp(before, after, held.effect);
        held.joint->SetRotation(Quaternion::FromToRotation(after, wanted) * held.joint->Rotation());
    }
}

void DrawReferences(const BendingSegment& segment) {
    if (const Handle<Transform> parent = segment.firstTransform->Parent()) {
        const Vector3 origin = parent->Position();
        DebugLines::Add(origin, origin + parent->TransformDirection(segment.referenceLookDir), Color::Blue());
        DebugLines::Add(origin, origin + parent->TransformDirection(segment.referenceUpDir), Color::Green());
    }
}

/// True once the segment is back in the pose that it had when the look-at began.
bool Fade(BendingSegment& segment, float share) {
    BendingSegment::Pose& pose = segment.angleAnimRotations;
    const BendingSegment::Pose& goal = segment.angleAnimOrigRotations;
    // Poses of different lengths cannot be paired bone by bone. Such a segment counts as done, so
    // that it does not keep the others fading for ever.
    if (pose.size() != goal.size()) {
        return true;
    }
    bool isDone = true;
    for (size_t index = 0; index < pose.size(); ++index) {
        // The stored pose itself moves on, so the next frame continues from here and not from what
        // the animation has written since.
        pose[index] = Quaternion::Lerp(pose[index], goal[index], share);
        isDone = isDone && Quaternion::Angle(pose[index], goal[index]) <= kFadedAngle;
    }
    segment.ApplyPose(pose);
    return isDone;
}

}  // namespace

// Both directions are flattened onto the plane across the axis first, so their lean along it does
// not count. About the Y axis, (0, 0, 1) and (1, 5, 1) are 45 degrees apart, because the 5 drops
// out.
float AnimatorHeadLookAtCtrl::AngleAroundAxis(const Vector3& dirA, const Vector3& dirB, const Vector3& axis) {
    return Vector3::SignedAngle(dirA - Vector3::Project(dirA, axis), dirB - Vector3::Project(dirB, axis), axis);
}

void AnimatorHeadLookAtCtrl::Awake() {
    if (segments.empty()) {
        InitDefault();
    }
    InitSegments();
}

// Replaces the whole setup, including segments made by hand. Without both bones it returns before
// touching anything, so an empty list stays empty and InitSegments() merely logs a warning.
void AnimatorHeadLookAtCtrl::InitDefault() {
    const Handle<GameObject> neck = BraskEngine::Global::Control("Bip001 Neck", GetGameObject());
    const Handle<GameObject> head = BraskEngine::Global::Control("Bip001 Head", GetGameObject());
    if (!neck || !head) {
        return;
    }
    rootNode = GetTransform();
    // The four bending limits are left, right, up and down, as Approach() unpacks them. At a
    // responsiveness of 6, a frame of 0.02 seconds covers 0.12 of the remaining angle.
    segments = {{.firstTransform = neck->GetTransform(),
                 .lastTransform = head->GetTransform(),
                 .bendingMultiplier = 0.7f,
                 .maxAngleDifference = 10,
                 .maxBendingAngle = {-60, 60, -45, 45},
                 .responsiveness = 6,
                 .responsivenessExceed = 3}};
    nonAffectedJoints.clear();
    headLookVector = Vector3::Forward();
    headUpVector = Vector3::Up();
    effect = 1;
    overrideAnimation = true;
    InitSegments();
}

bool AnimatorHeadLookAtCtrl::CheckSegments() const {
    if (segments.empty()) {
        Debugger::LogWarning("No Segments or the Length of Segments euqals Zero!");
    }
    return !segments.empty();
}

// Goes from the root's space to the world and from there into the space of the first bone's
// parent, where the segment keeps its reference directions. Without a rootNode the component's own
// transform serves as root.
Vector3 AnimatorHeadLookAtCtrl::InParentSpace(const BendingSegment& segment, const Vector3& rootDirection) const {
    const Transform& root = rootNode ? *rootNode : *GetTransform();
    return segment.ParentRotation().Inverse() * root.Rotation() * rootDirection.Normalized();
}

// Call it while the character stands in its neutral pose: that pose becomes the reference for the
// angles and, with overrideAnimation, the start of each solve.
void AnimatorHeadLookAtCtrl::InitSegments() {
    if (!CheckSegments()) {
        return;
    }
    for (BendingSegment& segment : segments) {
        if (segment.HasBones()) {
            segment.SetNeutral(InParentSpace(segment, headLookVector), InParentSpace(segment, headUpVector));
        }
    }
}

void AnimatorHeadLookAtCtrl::InitNowSegments() {
    if (!CheckSegments()) {
        return;
    }
    for (BendingSegment& segment : segments) {
        if (segment.HasBones()) {
            // Starting from the angles of the root's forward direction keeps the easing from
            // resuming at the angles of an earlier look-at. The measurement uses the references
            // set by InitSegments(), so that must have run before.
            const Vector2 angles = segment.AnglesTo(InParentSpace(segment, headLookVector));
            segment.angleH = angles.x;
            segment.angleV = angles.y;
            segment.angleAnimOrigRotations = segment.CapturePose();
        }
    }
}

// Switching on when already on changes nothing, so running angles are not reset. Switching off
// needs an active object, since it starts a routine. On an inactive one even enableLookAt stays as
// it was.
void AnimatorHeadLookAtCtrl::EnableLookAt(bool isEnable) {
    if (isEnable && !enableLookAt) {
        InitNowSegments();
        Disarm();
        enableLookAt = true;
    } else if (!isEnable && !startDisable && GetGameObject()->ActiveInHierarchy()) {
        enableLookAt = false;
        // An earlier routine that is still waiting is stopped first, so repeated calls leave a
        // single capture pending.
        _cancelLookAtCoroutine.Stop();
        _cancelLookAtCoroutine = StartRoutine(CancelLookAt());
    }
}

void AnimatorHeadLookAtCtrl::ImmediatelyEnableLookAt() {
    if (enableLookAt) {
        Disarm();
        enableLookAt = false;
    }
}

Routine AnimatorHeadLookAtCtrl::CancelLookAt() {
    // The end of the frame comes after the late updates, so the captured pose is the one the frame
    // finished with. Fade() starts from it.
    co_await EndOfFrame();
    startDisable = true;
    for (BendingSegment& segment : segments) {
        segment.angleAnimRotations = segment.CapturePose();
    }
    // The routine is about to end, so its handle is dropped and Disarm() has nothing old to stop.
    _cancelLookAtCoroutine = {};
}

void AnimatorHeadLookAtCtrl::Disarm() {
    std::exchange(_cancelLookAtCoroutine, {}).Stop();
    startDisable = false;
}

// Segments, their neutral poses and the tuning survive for the next user. With the target cleared,
// the next solve falls back to the main camera.
void AnimatorHeadLookAtCtrl::PoolReset() {
    Disarm();
    HeadTargetObj = nullptr;
    enableLookAt = false;
    target = {};
    _doimmediate = false;
}

void AnimatorHeadLookAtCtrl::LateUpdate() {
    DoLateUpdate();
    // The request lasts for one late update, even when DoLateUpdate() returned early.
    _doimmediate = false;
}

void AnimatorHeadLookAtCtrl::DoLateUpdate() {
    if (Time::DeltaTime() == 0 || !enableLookAt) {
        return;
    }
    if (startDisable) {
        InterpolateToAinmPos();
        return;
    }
    if (!GetTargetTrans()) {
        return;
    }
    target = HeadTargetObj->Position();

    // The directions are taken before any segment moves, while the joints are still as animated.
    // Entries match nonAffectedJoints by index, so null joints get one too.
    m_jointDirections.clear();
    for (const NonAffectedJoints& held : nonAffectedJoints) {
        m_jointDirections.push_back(DirectionOf(held.joint));
    }
    // Order matters: a segment with followPrevBack reads the needBack that its predecessor has
    // just set in this frame.
    for (int curidx = 0; curidx < std::ssize(segments); ++curidx) {
        Bend(curidx);
    }
    for (size_t index = 0; index < nonAffectedJoints.size(); ++index) {
        HoldBack(nonAffectedJoints[index], m_jointDirections[index]);
    }
}

Handle<Transform> AnimatorHeadLookAtCtrl::GetTargetTrans() {
    // The main camera is looked up only while there is no target, and is then kept in
    // HeadTargetObj like one that was assigned.
    if (const Handle<Camera> camera = HeadTargetObj ? nullptr : Camera::Main()) {
        HeadTargetObj = camera->GetTransform();
    }
    return HeadTargetObj;
}

void AnimatorHeadLookAtCtrl::Bend(int curidx) {
    BendingSegment& segment = segments[curidx];
    if (!segment.HasBones()) {
        return;
    }
    if (overrideAnimation) {
        // Turn() adds its rotation to whatever pose it finds, so the neutral pose has to be in
        // place before it.
        segment.ApplyPose(segment.origRotations);
    }
    if (segment.debug) {
        DrawReferences(segment);
    }
    const Vector3 toTarget = (target - segment.lastTransform->Position()).Normalized();
    Approach(curidx, segment.ShareOf(segment.AnglesTo(segment.ParentRotation().Inverse() * toTarget)));
    segment.Turn(effect, Time::DeltaTime());
}

// Only the horizontal angle can send a segment back to zero; the vertical one is clamped. With
// limits of -60 and 60, a goal of 61 returns and 59.5 follows. At 59.9 the first segment does
// neither and keeps both its angles and needBack, while later segments follow.
void AnimatorHeadLookAtCtrl::Approach(int curidx, Vector2 goal) {
    BendingSegment& segment = segments[curidx];
    const auto [left, right, up, down] = segment.maxBendingAngle;
    if (NeedBack(curidx) || goal.x < left || goal.x > right) {
        segment.needBack = true;
        segment.EaseTo({}, Time::DeltaTime() * segment.responsivenessExceed);
    } else if (curidx > 0 || (goal.x >= left + kLimitMargin && goal.x <= right - kLimitMargin)) {
        segment.needBack = false;
        segment.EaseTo({goal.x, Mathf::Clamp(goal.y, up, down)}, Time::DeltaTime() * GetResponsiveness(segment));
    }
}

void AnimatorHeadLookAtCtrl::InterpolateToAinmPos() {
    bool isDone = true;
    for (BendingSegment& segment : segments) {
        // The &= evaluates Fade() even after isDone has become false, so all segments move in the
        // same frame.
        isDone &= Fade(segment, Time::DeltaTime() * GetResponsivenessExceed(segment));
    }
    if (isDone) {
        enableLookAt = false;
        startDisable = false;
    }
}

bool AnimatorHeadLookAtCtrl::NeedBack(int curidx) const {
    return curidx > 0 && segments[curidx].followPrevBack && segments[curidx - 1].needBack;
}

float AnimatorHeadLookAtCtrl::GetResponsiveness(const BendingSegment& segment) const {
    // The immediate rate gives a share far above 1, about 1600 at 0.016 seconds, so it relies on
    // the interpolation stopping at its goal.
    return _doimmediate ? kImmediateRate : segment.responsiveness;
}

float AnimatorHeadLookAtCtrl::GetResponsivenessExceed(const BendingSegment& segment) const {
    return _doimmediate ? kImmediateRate : segment.responsivenessExceed;
}

void NonAffectedJoints::Describe(ClassBuilder<NonAffectedJoints>& type) {
    type.Constructor<>()
        .Field("joint", &NonAffectedJoints::joint, Saved | Scripted)
        .Field("effect", &NonAffectedJoints::effect, Saved | Scripted);
}

void AnimatorHeadLookAtCtrl::Describe(ClassBuilder<AnimatorHeadLookAtCtrl>& type) {
    using Self = AnimatorHeadLookAtCtrl;
    // The flags of the running look-at, such as startDisable, are not registered. Scripts act on
    // them through the methods.
    type.ExecutionOrder(LateOrder::kLookAt)
        .Field("HeadTargetObj", &Self::HeadTargetObj, Saved | Scripted)
        .Field("rootNode", &Self::rootNode, Saved | Scripted)
        .Field("segments", &Self::segments, Saved | Scripted)
        .Field("nonAffectedJoints", &Self::nonAffectedJoints, Saved | Scripted)
        .Field("headLookVector", &Self::headLookVector, Saved | Scripted)
        .Field("headUpVector", &Self::headUpVector, Saved | Scripted)
        .Field("effect", &Self::effect, Saved | Scripted)
        .Field("overrideAnimation", &Self::overrideAnimation, Saved | Scripted)
        .Field("enableLookAt", &Self::enableLookAt, Saved | Scripted)
        .Method("EnableLookAt", &Self::EnableLookAt, Scripted)
        .Method("ImmediatelyEnableLookAt", &Self::ImmediatelyEnableLookAt, Scripted)
        .Method("LookImmediate", &Self::LookImmediate, Scripted)
        .Method("InitDefault", &Self::InitDefault, Scripted)
        .Method("InitSegments", &Self::InitSegments, Scripted)
        .Method("InitNowSegments", &Self::InitNowSegments, Scripted)
        .Method("AngleAroundAxis", &Self::AngleAroundAxis, Scripted)
        .Method("PoolReset", &Self::PoolReset, Scripted)
        .Method("PoolReuse", &Self::PoolReuse, Scripted)
        .Method("LuaReuse", &Self::LuaReuse, Scripted);
}

}  // namespace Halvar::Animator
