/*
 * Answers movement questions with physics casts: how far a capsule can travel, which side of an
 * obstacle to favour, how high ground or water lies, and whether terrain blocks a line.
 * InitCapsuleCastInfo fills the masks, radii and lifts that the capsule and obstacle casts read
 * from shared fields, so it has to run before them. The capsule queries for walking go through
 * ReachableCast and differ in the lift of the lower end and in what they hand back. Misses come
 * back as kNoDistance or kNoGround, which callers must test for before using the number.
 */
#include <array>
#include <cmath>

#include "character/PerfTuner.h"
#include "engine/base/Text.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/scene/DebugLines.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"

using namespace engine;

namespace {

constexpr float kWalkReach = 10;
constexpr float kLongestCast = 100'000;
constexpr float kWaterRayHeight = 10'000;
constexpr float kJumpRayReach = 100;
constexpr float kJumpCapsuleReach = 0.3f;
constexpr float kTerrainRayHeight = 500;
constexpr float kTerrainRayReach = 1000;
constexpr std::array kNegativeSide = {-40.0f, -70.0f};
constexpr std::array kPositiveSide = {40.0f, 70.0f};

// Compares transforms, so a collider on a child object of self does not count as self. A hit
// without a collider gives false.
bool IsOn(const RaycastHit& hit, const GameObject& self) {
    return hit.collider && hit.collider->GetTransform() == self.GetTransform();
}

int LayerOf(const RaycastHit& hit) {
    return hit.collider ? hit.collider->GetGameObject()->Layer() : -1;
}

}  // namespace

void PerfTuner::InitCapsuleCastInfo(std::string_view obstacleMask, std::string_view obstacleMaskIncludeNpc,
                                    float reachableRadius, float reachableOff_Y1, float reachableOff_Y2,
                                    float reachableRadiusForJump, float reachableJumpOff_Y1,
                                    float reachableJumpOff_Y2) {
    // Layer names arrive in one string split at '|', so "Obstacle|Floor" yields one mask covering
    // both layers.
    ObstacleMask = Layers::GetMask(Text::Split(obstacleMask, '|'));
    ObstacleMaskIncludeNpc = Layers::GetMask(Text::Split(obstacleMaskIncludeNpc, '|'));
    ReachableCastRadius = reachableRadius;
    ReachableOff_Y1 = reachableOff_Y1;
    ReachableOff_Y2 = reachableOff_Y2;
    JumpReachableCastRadius = reachableRadiusForJump;
    ReachableJumpOff_Y1 = reachableJumpOff_Y1;
    ReachableJumpOff_Y2 = reachableJumpOff_Y2;
}

// Makes the same call as GetPosRayCast, so the two names give the same kind of answer.
float PerfTuner::GetPosBoxCast(float oriX, float oriY, float oriZ) {
    return GetPosSphereCast(oriX, oriY, oriZ, false);
}

float PerfTuner::GetPosRayCast(float oriX, float oriY, float oriZ) {
    return GetPosSphereCast(oriX, oriY, oriZ, false);
}

float PerfTuner::GetWaterPosRaycast(float oriX, float oriZ) {
    RaycastHit hit;
    // The ray starts at y = 10,000 and is 100,000 long, so it finds water down to y = -90,000.
    const bool hasHit = Physics::Raycast({oriX, kWaterRayHeight, oriZ}, Vector3::Down(), hit, kLongestCast, WaterMask);
    return hasHit ? hit.point.y : kNoGround;
}

// Looks down from the given height only: ground more than 100 below oriY gives kNoGround.
float PerfTuner::GetPosForJumpCube(float oriX, float oriY, float oriZ) {
    RaycastHit hit;
    const bool hasHit = Physics::Raycast({oriX, oriY, oriZ}, Vector3::Down(), hit, kJumpRayReach, ObstacleMask);
    return hasHit ? hit.point.y : kNoGround;
}

// Sweeps an upright capsule from start towards end and returns the free distance. The end point
// sets only the heading; the cast length is kWalkReach, so an obstacle beyond the end point can
// still be reported. A miss, or a first hit on self, returns kNoDistance with layer -1 and leaves
// hitPoint unwritten.
float PerfTuner::ReachableCast(float startX, float startY, float startZ, float endX, float endZ, GameObject& self,
                               bool includeNpcWall, float firstLift, int& layer, Vector3* hitPoint) {
    RaycastHit hit;
    const Vector3 bottom(startX, startY + firstLift, startZ);
    const Vector3 top(startX, startY + ReachableOff_Y2, startZ);
    // The y part stays 0, so the sweep is level even when the ground at the end point is higher or
    // lower.
    const Vector3 direction(endX - startX, 0, endZ - startZ);
    const int mask = includeNpcWall ? ObstacleMaskIncludeNpc : ObstacleMask;
    if (!Physics::CapsuleCast(bottom, top, ReachableCastRadius, direction, hit, kWalkReach, mask) || IsOn(hit, self)) {
        layer = -1;
        return kNoDistance;
    }
    layer = LayerOf(hit);
    if (hitPoint) {
        *hitPoint = hit.point;
    }
    return hit.distance;
}

float PerfTuner::GetDistanceReachable(float startX, float startY, float startZ, float endX, float endZ,
                                      GameObject& self, bool includeNpcWall) {
    int layer = 0;
    return ReachableCast(startX, startY, startZ, endX, endZ, self, includeNpcWall, ReachableOff_Y1, layer);
}

// The result is the shared ReachableArray: distance in [0], layer of the obstacle or -1 in [1].
// The next call here or to GetDistanceReachableNoOff overwrites it, so copy the values to keep
// them. The array must already hold two elements, because indexing does not grow a vector.
std::vector<float>& PerfTuner::GetDistanceReachable2(float startX, float startY, float startZ, float endX, float endZ,
                                                     GameObject& self, bool includeNpcWall) {
    int layer = 0;
    ReachableArray[0] = ReachableCast(startX, startY, startZ, endX, endZ, self, includeNpcWall, ReachableOff_Y1, layer);
    ReachableArray[1] = static_cast<float>(layer);
    return ReachableArray;
}

std::vector<float>& PerfTuner::GetDistanceReachableNoOff(float startX, float startY, float startZ, float endX,
                                                         float endZ, GameObject& self, bool includeNpcWall) {
    int layer = 0;
    // Lifting the lower capsule point by exactly one radius puts the bottom of the sphere around
    // it at startY.
    ReachableArray[0] =
        ReachableCast(startX, startY, startZ, endX, endZ, self, includeNpcWall, ReachableCastRadius, layer);
    ReachableArray[1] = static_cast<float>(layer);
    return ReachableArray;
}

// Returns 1 for the positive angles, -1 for the negative ones, and 0 when the way is clear or no
// side ray hits. The capsule hit supplies the point from which two rays per side are cast.
int PerfTuner::GetReacheableOffsetDirection(float startX, float startY, float startZ, float endX, float endZ,
                                            GameObject& self, bool includeNpcWall) {
    int layer = 0;
    Vector3 point;
    if (ReachableCast(startX, startY, startZ, endX, endZ, self, includeNpcWall, ReachableOff_Y1, layer, &point) ==
        kNoDistance) {
        return 0;
    }
    const Vector3 start(startX, startY, startZ);
    const Vector3 direction(endX - startX, 0, endZ - startZ);
    const int mask = includeNpcWall ? ObstacleMaskIncludeNpc : ObstacleMask;
    const auto sideSum = [&](std::span<const float> angles, const Color& colour) {
        float sum = 0;
        for (const float angle : angles) {
            const Vector3 side = Quaternion::AngleAxis(angle, Vector3::Up()) * direction;
            DebugLines::Add(start, start + side, colour);
            RaycastHit hit;
            if (Physics::Raycast(point, side, hit, kWalkReach, mask) && !IsOn(hit, self)) {
                // Distances of the two rays add up: hits at 2 and 3 on the positive side make 5,
                // which beats a single hit at 4 on the other and returns 1. Equal sums also return
                // 1.
                sum += Vector3::Distance(point, hit.point);
            }
        }
        return sum;
    };
    const float negative = sideSum(kNegativeSide, Color::Red());
    const float positive = sideSum(kPositiveSide, Color::Green());
    if (negative == 0 && positive == 0) {
        return 0;
    }
    return positive >= negative ? 1 : -1;
}

// Returns the height of the hit point, not a distance. The sweep is only 0.3 long and, unlike the
// walking casts, keeps the vertical part of the direction.
float PerfTuner::GetReachableDirectForJump(float startX, float startY, float startZ, float dirX, float dirY,
                                           float dirZ) {
    RaycastHit hit;
    const Vector3 bottom(startX, startY + ReachableJumpOff_Y1, startZ);
    const Vector3 top(startX, startY + ReachableJumpOff_Y2, startZ);
    const bool hasHit = Physics::CapsuleCast(bottom, top, JumpReachableCastRadius, {dirX, dirY, dirZ}, hit,
                                             kJumpCapsuleReach, ObstacleMask);
    return hasHit ? hit.point.y : kNoGround;
}

float PerfTuner::GetDistanceByRaycast(float startX, float startY, float startZ, float dirX, float dirZ) {
    RaycastHit hit;
    const bool hasHit =
        Physics::Raycast({startX, startY, startZ}, {dirX, 0, dirZ}, hit, kWalkReach, ObstacleMaskIncludeNpc);
    return hasHit ? hit.point.y : kNoGround;
}

bool PerfTuner::HasBlock(const Vector3& start, const Vector3& end, float height) {
    const Vector3 lift(0, height, 0);
    return Physics::Linecast(start + lift, end + lift, TerrianMask);
}

// On a terrain hit the object lands on the hit point, so offset.y has no effect; without one it
// moves to the plain target. The ray covers y = 500 down to -500.
void PerfTuner::TranslateGameObjectWithTerrainCheck(Handle<GameObject> go, const Vector3& offset) {
    if (!go) {
        return;
    }
    const Vector3 target = go->GetTransform()->Position() + offset;
    RaycastHit hit;
    const bool hasHit = Physics::Raycast({target.x, kTerrainRayHeight, target.z}, Vector3::Down(), hit,
                                         kTerrainRayReach, TerrainLayerMask());
    go->GetTransform()->SetPosition(hasHit ? hit.point : target);
}

int PerfTuner::TerrainLayerMask() {
    // Zero stands for "not looked up yet", so the name is resolved once and a lookup that yields 0
    // is repeated on the next call.
    if (TerrainMask == 0) {
        TerrainMask = Layers::GetMask({"Terrain"});
    }
    return TerrainMask;
}

bool PerfTuner::IsInMask(int layer, int mask) {
    // The double modulo brings negative layers into range, since % keeps the sign in C++ and a
    // negative shift is undefined. Layer -1, the "no hit" value, therefore tests bit kCount - 1.
    const int bit = ((layer % Layers::kCount) + Layers::kCount) % Layers::kCount;
    return (static_cast<uint32_t>(mask) >> bit & 1u) != 0;
}

// Measures to the endless line through both points, not to the segment. By Pythagoras, point (3,
// 4, 0) and a line along x from the origin give 25 - 9 = 16, so the distance is 4.
float PerfTuner::DisPoint2Line(const Vector3& point, const Vector3& linePoint1, const Vector3& linePoint2) {
    const Vector3 v = point - linePoint1;
    const Vector3 line = linePoint2 - linePoint1;
    // Equal end points give no direction to project on, so the distance to that single point is
    // returned.
    if (line.SqrMagnitude() == 0) {
        return v.Magnitude();
    }
    const Vector3 w = Vector3::Project(v, line);
    // Rounding can leave the difference just below zero for a point on the line.
    return std::sqrt(std::max(0.0f, v.SqrMagnitude() - w.SqrMagnitude()));
}
