/*
 * Finds ground heights by sphere casts through PerfTuner and walks a straight line with them. Both
 * walks start each cast a little above the ground found last, so the probe follows slopes and
 * stairs. The end point is probed separately after the loop.
 */
#include "boot/util/PhysicsUtil.h"

#include "character/PerfTuner.h"
#include "core/Debugger.h"
#include "engine/math/Vector2.h"

using namespace engine;

namespace {

// How far above the last ground a cast starts; a higher rise between two probes lies above the
// cast's start.
constexpr float kDitchLift = 0.5f;
constexpr float kWalkLift = 1.5f;
/// A step too small to move a far point along would otherwise never reach the target.
constexpr int kMostDitchProbes = 100'000;
constexpr int kMostWalkProbes = 3000;
constexpr int kUsualWalkProbes = 10;

}  // namespace

std::optional<float> PhysicsUtil::GetPosY(float x, float y, float z) {
    const float height = PerfTuner::GetPosSphereCast(x, y, z, false);
    // Turns PerfTuner's marker for missing ground into an empty optional.
    return height > PerfTuner::kNoGround ? std::optional(height) : std::nullopt;
}

bool PhysicsUtil::CheckDitch(float posX, float posZ, float curX, float curY, float curZ, float deep, float step) {
    float height = curY;
    // Vector2's y carries the world's z here. Each call also moves `height`, so the calls must
    // follow the walk's order.
    const auto isDitchAt = [&](Vector2 point) {
        const std::optional<float> ground = GetPosY(point.x, height + kDitchLift, point.y);
        height = ground.value_or(0);
        // The depth is measured from the start, not from the last probe, so a long gentle slope
        // counts too.
        return !ground || curY - height > deep;
    };
    const Vector2 target(posX, posZ);
    Vector2 point(curX, curZ);
    const Vector2 stride = (target - point).Normalized() * step;
    for (int probe = 0; step > 0 && probe < kMostDitchProbes && Vector2::Distance(point, target) >= step; ++probe) {
        if (isDitchAt(point)) {
            return true;
        }
        point += stride;
    }
    return isDitchAt(target);
}

float PhysicsUtil::GetMovePosY(float posX, float posZ, float curX, float curY, float curZ, float step) {
    const Vector2 target(posX, posZ);
    Vector2 point(curX, curZ);
    const Vector2 stride = (target - point).Normalized() * step;
    float height = curY;
    int probes = 0;
    for (; probes <= kMostWalkProbes && Vector2::Distance(point, target) >= step; ++probes) {
        // Missing ground counts as height 0, and the walk goes on from there.
        height = GetPosY(point.x, height + kWalkLift, point.y).value_or(0);
        point += stride;
    }
    if (probes > kUsualWalkProbes) {
        Debugger::LogWarning(Concat("while cnt = ", probes));
    }
    // Returned raw, so the caller gets PerfTuner's marker rather than an optional.
    return PerfTuner::GetPosSphereCast(posX, height + kWalkLift, posZ, false);
}

void PhysicsUtil::Describe(ClassBuilder<PhysicsUtil>& type) {
    type.Method("CheckDitch", &CheckDitch, Scripted).Method("GetMovePosY", &GetMovePosY, Scripted);
}
