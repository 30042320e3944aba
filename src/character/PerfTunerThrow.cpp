/*
 * Computes throw arcs in three ways: a height-based curve, a simulated flight that stops at the
 * first obstacle, and a routine that moves a transform frame by frame. The simulation takes a
 * signed g that is added, so a falling arc needs a negative one, while the routine subtracts the
 * positive kArcGravity.
 */
#include "character/PerfTuner.h"
#include "core/Debugger.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

constexpr float kArcGravity = 10;
/// The step of a throw simulated while the clock stands still.
constexpr float kStillClockStep = 1.0f / 30;

}  // namespace

// The added term is zero at both ends and peaks at t = 0.5, where 4 * height * 0.25 equals height.
Vector3 PerfTuner::Parabola(const Vector3& start, const Vector3& end, float height, float t) {
    const Vector3 straight = Vector3::Lerp(start, end, t);
    return {straight.x, straight.y + 4 * height * (t - t * t), straight.z};
}

Vector3 PerfTuner::GetParabolaPosition(const Vector3& origin, const Vector3& initialVelocity, float g, float time) {
    return origin + (initialVelocity + Vector3(0, g * 0.5f * time, 0)) * time;
}

Vector3 PerfTuner::GetThrownPositionAndTime(const Vector3& origin, const Vector3& destination, float speed, float g,
                                            float radius, float& time) {
    time = 0;
    if (speed == 0) {
        Debugger::LogError("speed == 0");
        return Vector3::Zero();
    }
    const float duration = Vector3::Distance(origin, destination) / speed;
    if (duration == 0) {
        Debugger::LogError("duration == 0");
        return Vector3::Zero();
    }
    const Vector3 d = destination - origin;
    // The vertical speed cancels gravity over the flight, so the arc ends at destination. For a
    // throw from (0,0,0) to (10,0,0) at speed 5 with g = -10, duration is 2 and velocity (5,10,0);
    // t = 1 gives (5,5,0) and t = 2 gives (10,0,0).
    const Vector3 velocity(d.x / duration, d.y / duration - 0.5f * g * duration, d.z / duration);
    const float step = Time::DeltaTime() > 0 ? Time::DeltaTime() : kStillClockStep;
    _preThrownPosition = origin;
    for (float t = 0; t < duration;) {
        t += step;
        const Vector3 p = GetParabolaPosition(origin, velocity, g, t);
        // The segment is extended by radius along the direction of travel, so the hit is found
        // when the front of the thrown body arrives, not its centre.
        const Vector3 reach = p + (p - _preThrownPosition).Normalized() * radius;
        RaycastHit hit;
        if (Physics::Linecast(_preThrownPosition, reach, hit, ThrownHitLayerMask)) {
            time = t;
            return hit.point;
        }
        _preThrownPosition = p;
    }
    time = duration;
    return destination;
}

void PerfTuner::ParabolicMotion(Handle<Transform> transform, const Vector3& targetPos, float duration) {
    if (duration == 0) {
        Debugger::LogError("duration == 0");
        return;
    }
    if (!SInstance) {
        throw std::runtime_error("PerfTuner.ParabolicMotion needs the PerfTuner component of the start scene");
    }
    const Vector3 from = transform->Position();
    const Vector3 velocity((targetPos.x - from.x) / duration,
                           duration * kArcGravity / 2 + (targetPos.y - from.y) / duration,
                           (targetPos.z - from.z) / duration);
    SInstance->StartRoutine(ThrowArc(transform, velocity, duration));
}

Routine PerfTuner::ThrowArc(Handle<Transform> transform, Vector3 velocity, float duration) {
    co_await NextFrame();
    for (float elapsed = 0; elapsed < duration;) {
        const float step = Time::DeltaTime();
        elapsed += step;
        const Vector3 fall(0, elapsed * -kArcGravity, 0);
        transform->Translate((velocity + fall) * step, Space::World);
        if (elapsed >= duration) {
            break;
        }
        // Leaving the loop above avoids waiting one more frame after the last move.
        co_await NextFrame();
    }
}
