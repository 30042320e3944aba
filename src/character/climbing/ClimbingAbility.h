#pragma once

#include <string>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Behaviour.h"

namespace ClimbingSystem {

/// The probes with which the scripts decide a climb. A zero vector means that nothing was found. What a probe learns on
/// the way stays until the next one, for the scripts to read right after the call.
class ClimbingAbility : public engine::Behaviour {
    BRASK_CLASS(ClimbingAbility, engine::Behaviour)

public:
    /// The bits of `IsHandAmend`, named after the character's hands.
    static constexpr int kLeftHand = 1;
    static constexpr int kRightHand = 2;

    static engine::Vector3 GetPointNearSelf(const engine::Vector3& dir, const engine::Vector3& point, float dis);
    static bool isPointCanArrived(const engine::Vector3& startPos, const engine::Vector3& targetPos);
    static engine::Quaternion GetRotationFromDirection(const engine::Vector3& direction, float yawOffset);

    /// The top of a climbable box ahead, at its edge. It also finds the places of the hands.
    engine::Vector3 HasFoundLedge(const engine::Vector3& origin, const engine::Vector3& dir);
    engine::Vector3 GetHitNormal() const { return m_HitNormal; }
    // Left and right as seen from the wall: the left point is the one for the character's right hand.
    engine::Vector3 HandLeftPos() const { return m_handLeftPos; }
    engine::Vector3 HandRightPos() const { return m_handRightPos; }
    /// The hands under which the ledge is lower, or missing.
    int IsHandAmend() const { return m_isHandAmend; }

    /// Searches along the wall of the last `HasFoundLedge`, from far to near on one side and then outwards on the
    /// other, for a spot that can be walked to and has a box ahead.
    engine::Vector3 GetJumpBoxPointNearSelf(const engine::Vector3& startPos, float maxDis, float minDis,
                                            float disInternal);
    engine::Vector3 GetJumpBoxEndPointByPoint(const engine::Vector3& origin, const engine::Vector3& dir);
    engine::Vector3 GetEndPointByPoint() const { return m_endPointByPoint; }
    engine::Vector3 GetHitNormalByPoint() const { return m_HitNormalByPoint; }
    bool HasRotate() const { return m_HasRotate; }

    /// Of the last ray that hit.
    engine::RaycastHit GetRaycastHit() const { return m_Hit; }
    engine::Quaternion CalculateRotation() const { return GetRotationFromDirection(m_Hit.normal, 0); }

    int m_ClimbableMask = 0;
    std::string m_TagMask = "JumpCube";
    float m_CastCapsuleRadius = 0.25f;
    // The heights above a hit on a wall between which its top is looked for.
    float m_VerticalLinecastStartPoint = 3.5f;
    float m_VerticalLinecastEndPoint = 0.1f;
    // The greatest of these is the reach of the probes, from the start on.
    float DistanceLv1_5 = 1.5f;
    float DistanceLv2_5 = 2;
    float DistanceLv3_0 = 3;
    float HandLOffset = 0.3f;
    float HandROffset = 0.35f;
    engine::AnimationCurve HeightCurve;  ///< Held for the scripts.
    float m_TargetOnLedge = 0.1f;
    float m_TopRadius = 0.1f;

protected:
    void Start() override;
    /// In the editor, shows where the last probe started.
    void Update() override;

private:
    bool Cast(const engine::Vector3& origin, const engine::Vector3& direction, float length, int mask);
    bool CastDown(const engine::Vector3& place, float fromHeight, float length);
    bool FindWall(const engine::Vector3& origin, const engine::Vector3& dir);
    bool HasHeadRoom(const engine::Vector3& top, const engine::Vector3& dir);
    /// Raises `top` when the hand lies higher.
    engine::Vector3 PlaceHand(int hand, engine::Vector3& top, float offset, float fromHeight);

    float m_MaxDistanceToFindLedge = 3;
    engine::Ray m_Ray;  ///< The last probe's.
    engine::RaycastHit m_Hit;
    engine::Vector3 m_HitNormal;
    engine::Vector3 m_handLeftPos;
    engine::Vector3 m_handRightPos;
    int m_isHandAmend = 0;
    engine::Vector3 m_HitNormalByPoint;
    engine::Vector3 m_endPointByPoint;
    bool m_HasRotate = false;
};

}  // namespace ClimbingSystem
