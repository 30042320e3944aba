/*
 * Finds climbable ledges with physics rays. HasFoundLedge looks for a wall ahead, drops a ray just
 * behind its face to find the top, checks the room above and then places both hands.
 * GetJumpBoxPointNearSelf needs the wall normal stored by that call: it steps sideways along the
 * wall and tests each spot with GetJumpBoxEndPointByPoint and a path on the navigation mesh. The
 * two share FindWall and Cast, and Cast overwrites m_Ray and m_Hit, so whatever is needed from a
 * hit must be copied before the next cast.
 */
#include "character/climbing/ClimbingAbility.h"

#include <algorithm>

#include "character/PerfTuner.h"
#include "core/GameState.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/DebugLines.h"

namespace ClimbingSystem {

using namespace engine;

namespace {

constexpr float kDefaultReach = 3;
constexpr float kKneeHeight = 0.5f;
/// How far up a ceiling or a ledge is looked for.
constexpr float kProbeHeight = 5;
constexpr float kHandProbeLength = 7;
/// A surface whose normal rises more than this is a slope.
constexpr float kWallNormalY = 0.3f;
constexpr float kLedgeInset = 0.05f;
constexpr float kHandTolerance = 0.01f;
constexpr float kRoomAhead = 0.5f;
constexpr float kRoomAside = 0.4f;
constexpr float kWallClearance = 0.5f;

}  // namespace

void ClimbingAbility::Start() {
    const float greatest = std::max({DistanceLv1_5, DistanceLv2_5, DistanceLv3_0});
    // The default serves only when none of the three distances is above 0.
    m_MaxDistanceToFindLedge = greatest > 0 ? greatest : kDefaultReach;
    m_Ray = {GetTransform()->Position(), GetTransform()->Forward()};
}

void ClimbingAbility::Update() {
    // Only an editor's view shows this line, so a player's build does not record it.
    if (BraskClient::GameState::IsEditor) {
        DebugLines::Add(m_Ray.origin, m_Ray.origin + Vector3::Down() * kProbeHeight, Color::Red());
    }
}

bool ClimbingAbility::Cast(const Vector3& origin, const Vector3& direction, float length, int mask) {
    m_Ray = {origin, direction};
    return Physics::Raycast(origin, direction, m_Hit, length, mask);
}

bool ClimbingAbility::CastDown(const Vector3& place, float fromHeight, float length) {
    // Only x and z of the place count; its own height is replaced.
    return Cast(place.WithY(fromHeight), Vector3::Down(), length, m_ClimbableMask);
}

bool ClimbingAbility::FindWall(const Vector3& origin, const Vector3& dir) {
    // The ceiling goes first because callers read the wall from m_Hit, which a later cast could
    // replace.
    const bool isUnderCeiling = Cast(origin, Vector3::Up(), kProbeHeight, m_ClimbableMask);
    // The limit on the normal lets a wall lean by about 17 degrees, the arcsine of 0.3, either
    // way.
    return !isUnderCeiling && Cast(origin, dir, m_MaxDistanceToFindLedge, m_ClimbableMask) &&
           std::abs(m_Hit.normal.y) < kWallNormalY && m_Hit.collider->GetGameObject()->CompareTag(m_TagMask);
}

Vector3 ClimbingAbility::HasFoundLedge(const Vector3& origin, const Vector3& dir) {
    // PlaceHand only adds bits, so they are cleared here. After an early return below, the hand
    // points are still those of an earlier call.
    m_isHandAmend = 0;
    if (!FindWall(origin + Vector3::Up() * kKneeHeight, dir)) {
        return {};
    }
    m_HitNormal = m_Hit.normal;

    // The ray down starts 5 above the origin and is 5 long, so it finds tops from the origin's
    // height up to there.
    const float fromHeight = origin.y + kProbeHeight;
    // Goes 0.05 past the face, away from the character, so that the ray lands on the top and does
    // not slide down in front of the wall.
    const Vector3 inside = m_Hit.point + (m_Hit.point - GetTransform()->Position()).Normalized() * kLedgeInset;
    if (!CastDown(inside, fromHeight, kProbeHeight)) {
        return {};
    }
    // Copied before the head room rays reuse m_Hit.
    Vector3 top = m_Hit.point;
    if (!HasHeadRoom(top, dir)) {
        return {};
    }
    // The order matters, since each hand can raise the top. With the top at 2.0 and the first hand
    // at 2.1, the top becomes 2.1; a second hand at 2.0 is then 0.1 too low and gets flagged.
    m_handLeftPos = PlaceHand(kRightHand, top, -HandLOffset, fromHeight);
    m_handRightPos = PlaceHand(kLeftHand, top, HandROffset, fromHeight);
    return top;
}

bool ClimbingAbility::HasHeadRoom(const Vector3& top, const Vector3& dir) {
    const auto isBlocked = [&](float yaw) {
        const Vector3 direction = Quaternion::AngleAxis(yaw, Vector3::Up()) * dir;
        return Cast(top + Vector3::Up(), direction, yaw == 0 ? kRoomAhead : kRoomAside, PerfTuner::ObstacleMask);
    };
    // Rays start 1 above the top: straight ahead, to both sides and along both diagonals. The
    // first one that is blocked ends the test.
    return std::ranges::none_of(std::array{0.0f, 90.0f, 270.0f, 45.0f, 315.0f}, isBlocked);
}

Vector3 ClimbingAbility::PlaceHand(int hand, Vector3& top, float offset, float fromHeight) {
    // The offset runs sideways along the wall, because the rotation turns the z axis onto the
    // wall's normal.
    const Vector3 place = top + Quaternion::LookRotation(m_HitNormal) * Vector3(offset, 0, 0);
    // Started 5 above the origin with a length of 7, this ray also finds ground up to 2 below the
    // origin. On a miss the hand falls back to the top itself.
    if (!CastDown(place, fromHeight, kHandProbeLength)) {
        m_isHandAmend |= hand;
        return top;
    }
    // A difference of up to 0.01 counts as level: it neither raises the top nor flags the hand.
    const float rise = m_Hit.point.y - top.y;
    if (rise > kHandTolerance) {
        top.y = m_Hit.point.y;
    } else if (rise < -kHandTolerance) {
        m_isHandAmend |= hand;
    }
    return m_Hit.point;
}

Vector3 ClimbingAbility::GetJumpBoxPointNearSelf(const Vector3& startPos, float maxDis, float minDis,
                                                 float disInternal) {
    // Either would make the search endless.
    if (!(disInternal > 0) || !std::isfinite(maxDis - minDis)) {
        return {};
    }
    for (int64_t step = 0;; ++step) {
        // Computed from the step count, so that rounding does not build up over many steps. With
        // maxDis 2, minDis 1 and disInternal 0.5, the distances tried are 2, 1.5, 1, -1.5 and -2;
        // the jump by twice minDis skips the middle.
        float dis = maxDis - static_cast<float>(step) * disInternal;
        if (dis < minDis) {
            dis -= 2 * minDis;
        }
        // Negated so that NaN ends the search too: an infinite disInternal gives 0 times infinity
        // at step 0.
        if (!(dis >= -maxDis)) {
            return {};
        }
        const Vector3 spot = GetPointNearSelf(m_HitNormal, GetTransform()->Position(), dis);
        const Vector3 end = GetJumpBoxEndPointByPoint(spot, GetTransform()->Forward());
        // A height of exactly 0 is taken as nothing found. The stored end point changes only on
        // success, so after a failed search it is still the earlier one.
        if (end.y != 0 && isPointCanArrived(startPos, spot)) {
            m_endPointByPoint = end;
            return spot;
        }
    }
}

Vector3 ClimbingAbility::GetPointNearSelf(const Vector3& dir, const Vector3& point, float dis) {
    const Vector3 away = dir.Normalized().WithY(0);
    // Stands 0.5 off the wall and moves along it. For a normal of (0, 0, -1) and a distance of 2,
    // the offset is (2, 0, -0.5).
    return point + away * kWallClearance + Vector3(-away.z, 0, away.x) * dis;
}

bool ClimbingAbility::isPointCanArrived(const Vector3& startPos, const Vector3& targetPos) {
    NavMeshPath path;
    return NavMesh::CalculatePath(startPos, targetPos, NavMesh::kAllAreas, path);
}

Vector3 ClimbingAbility::GetJumpBoxEndPointByPoint(const Vector3& origin, const Vector3& dir) {
    const Vector3 lift = Vector3::Up() * m_VerticalLinecastEndPoint;
    const Vector3 start = origin + lift;
    // The tolerance keeps rounding from refusing a level ray.
    if (!FindWall(start, dir) || m_Hit.point.y < start.y - Vector3::kEpsilon) {
        return {};
    }
    // Steps past the face, level with the hit, so that the sphere comes down on the top. With the
    // default heights its centre travels from 3.5 to 0.1 above the hit.
    const Vector3 onLedge = m_Hit.point + (m_Hit.point - start).WithY(0).Normalized() * m_TargetOnLedge;
    RaycastHit top;
    if (!Physics::SphereCast(onLedge + Vector3::Up() * m_VerticalLinecastStartPoint, m_TopRadius, Vector3::Down(), top,
                             std::abs(m_VerticalLinecastStartPoint - m_VerticalLinecastEndPoint), m_ClimbableMask)) {
        return {};
    }
    // m_Hit is still the wall's here, because the sphere and the ray below report into local hits.
    // The normal is stored even if that last ray misses.
    m_HitNormalByPoint = m_Hit.normal;

    const Vector3 normal = m_HitNormalByPoint.Normalized();
    RaycastHit face;
    // Goes straight at the wall, so the end point lies squarely ahead even when dir meets the wall
    // at an angle.
    if (!Physics::Raycast(start + lift, -normal, face, m_MaxDistanceToFindLedge, m_ClimbableMask)) {
        return {};
    }
    const Vector3 gap = face.point - (start - normal * m_CastCapsuleRadius);
    // True when the face is nearer than m_CastCapsuleRadius. For an upright wall and a radius of
    // 0.25, a face 0.2 away gives -0.05, so true; one 0.4 away gives 0.15, so false.
    m_HasRotate = Vector3::Dot(gap.WithY(normal.y), -normal) < 0;
    return face.point.WithY(top.point.y);
}

Quaternion ClimbingAbility::GetRotationFromDirection(const Vector3& direction, float yawOffset) {
    // The height of the direction is ignored, which keeps the rotation upright. Without an offset,
    // +z gives 0 degrees and +x gives 90.
    return Quaternion::Euler(0, Mathf::Atan2(direction.x, direction.z) * Mathf::kRad2Deg + yawOffset, 0);
}

void ClimbingAbility::Describe(ClassBuilder<ClimbingAbility>& type) {
    type.Field("m_ClimbableMask", &ClimbingAbility::m_ClimbableMask, Saved)
        .Field("m_TagMask", &ClimbingAbility::m_TagMask, Saved)
        .Field("m_CastCapsuleRadius", &ClimbingAbility::m_CastCapsuleRadius, Saved | Scripted)
        .Field("m_VerticalLinecastStartPoint", &ClimbingAbility::m_VerticalLinecastStartPoint, Saved)
        .Field("m_VerticalLinecastEndPoint", &ClimbingAbility::m_VerticalLinecastEndPoint, Saved)
        .Field("DistanceLv1_5", &ClimbingAbility::DistanceLv1_5, Saved | Scripted)
        .Field("DistanceLv2_5", &ClimbingAbility::DistanceLv2_5, Saved | Scripted)
        .Field("DistanceLv3_0", &ClimbingAbility::DistanceLv3_0, Saved | Scripted)
        .Field("HandLOffset", &ClimbingAbility::HandLOffset, Saved | Scripted)
        .Field("HandROffset", &ClimbingAbility::HandROffset, Saved | Scripted)
        .Field("HeightCurve", &ClimbingAbility::HeightCurve, Saved | Scripted)
        .Field("m_TargetOnLedge", &ClimbingAbility::m_TargetOnLedge, Saved)
        .Field("m_TopRadius", &ClimbingAbility::m_TopRadius, Saved)
        .Property("HandLeftPos", &ClimbingAbility::HandLeftPos, Scripted)
        .Property("HandRightPos", &ClimbingAbility::HandRightPos, Scripted)
        .Property("IsHandAmend", &ClimbingAbility::IsHandAmend, Scripted)
        .Method("HasFoundLedge", &ClimbingAbility::HasFoundLedge, Scripted)
        .Method("GetJumpBoxPointNearSelf", &ClimbingAbility::GetJumpBoxPointNearSelf, Scripted)
        .Method("GetEndPointByPoint", &ClimbingAbility::GetEndPointByPoint, Scripted)
        .Method("GetHitNormalByPoint", &ClimbingAbility::GetHitNormalByPoint, Scripted)
        .Method("CalculateRotation", &ClimbingAbility::CalculateRotation, Scripted)
        .Method("GetHitNormal", &ClimbingAbility::GetHitNormal, Scripted)
        .Method("GetRaycastHit", &ClimbingAbility::GetRaycastHit, Scripted)
        .Method("HasRotate", &ClimbingAbility::HasRotate, Scripted);
}

}  // namespace ClimbingSystem
