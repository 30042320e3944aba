#pragma once

#include <vector>

#include "character/ik/BendingSegment.h"
#include "core/lifetime/IPoolReset.h"
#include "engine/scene/Behaviour.h"

namespace Halvar::Animator {

/// A joint that is turned back towards its animated direction after the look-at.
struct NonAffectedJoints {
    BRASK_RECORD(NonAffectedJoints)

    engine::Handle<engine::Transform> joint;
    float effect = 0;  ///< The share of the look-at that still reaches it.
};

/// Turns chains of bones towards a target after the animation, by default neck and head towards the main camera.
class AnimatorHeadLookAtCtrl : public engine::Behaviour, public IPoolReset {
    BRASK_CLASS(AnimatorHeadLookAtCtrl, engine::Behaviour)

public:
    /// Signed, in degrees.
    static float AngleAroundAxis(const engine::Vector3& dirA, const engine::Vector3& dirB, const engine::Vector3& axis);

    /// Switching off cuts at once. It also arms a fade, which runs if `enableLookAt` is then set directly.
    void EnableLookAt(bool isEnable);
    /// Drops a running look-at, so that the next `EnableLookAt(true)` starts afresh.
    void ImmediatelyEnableLookAt();
    /// The next frame reaches the goal.
    void LookImmediate() { _doimmediate = true; }

    void InitDefault();
    /// Takes the present pose for the neutral one.
    void InitSegments();
    /// Takes the present pose for the one to start from, and to fade back to.
    void InitNowSegments();

    void PoolReset() override;
    void PoolReuse() override {}
    void LuaReuse() override {}

    engine::Handle<engine::Transform> HeadTargetObj;
    engine::Handle<engine::Transform> rootNode;
    std::vector<BendingSegment> segments;
    std::vector<NonAffectedJoints> nonAffectedJoints;
    engine::Vector3 headLookVector = engine::Vector3::Forward();
    engine::Vector3 headUpVector = engine::Vector3::Up();
    float effect = 1;
    bool overrideAnimation = false;  ///< Each frame starts from the neutral pose, not from the animated one.
    bool enableLookAt = false;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    bool CheckSegments() const;
    engine::Vector3 InParentSpace(const BendingSegment& segment, const engine::Vector3& rootDirection) const;
    engine::Routine CancelLookAt();
    void Disarm();

    void DoLateUpdate();
    engine::Handle<engine::Transform> GetTargetTrans();
    void Bend(int curidx);
    void Approach(int curidx, engine::Vector2 goal);
    void InterpolateToAinmPos();

    bool NeedBack(int curidx) const;
    float GetResponsiveness(const BendingSegment& segment) const;
    float GetResponsivenessExceed(const BendingSegment& segment) const;

    engine::Vector3 target;
    bool startDisable = false;
    engine::RoutineHandle _cancelLookAtCoroutine;
    bool _doimmediate = false;
    std::vector<engine::Vector3> m_jointDirections;  ///< Of the `nonAffectedJoints`, before this frame's solve.
};

}  // namespace Halvar::Animator
