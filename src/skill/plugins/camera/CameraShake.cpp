/*
 * Shakes a camera with sine and cosine waves and works out a matching shift for screen-space
 * elements. ShakeStart must come first: it finds the camera, draws the directions and fills
 * `state` and `stateList`. ShakeUpdate then turns the time since the start into an offset and a
 * rotation, averages the list, and writes the result to the view matrix or to the local transform,
 * with the screen shift going to `shakerect`. ShakeEnd hands the view matrix back to the camera
 * and sets the resting near plane.
 */
#include "skill/plugins/camera/CameraShake.h"

#include <cmath>

#include "engine/base/Error.h"
#include "engine/graphics/Camera.h"
#include "engine/math/Random.h"
#include "engine/object/Enum.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace SkillsEditor::Framework {

namespace {

constexpr float kShakeNearClip = 1;
// ShakeEnd writes this constant, so a camera leaves a shake with a near plane of 0.1.
constexpr float kRestNearClip = 0.1f;
/// A sign is +1 only where the drawn point lies beyond this, so -1 is the usual one.
constexpr float kPositiveSignAbove = 0.5f;

// A drawn point of (0.7, 0.2, -0.6) gives the signs 1, -1, -1; exactly 0.5 still gives -1.
int SignOf(float component) {
    return component > kPositiveSignAbove ? 1 : -1;
}

}  // namespace

// The moving values begin equal to the start values, so a state that has not been updated yet
// describes the pose at rest.
CameraShake::ShakeState::ShakeState(ShakeType shakeType, const Vector3& position, const Quaternion& rotation,
                                    const Vector2& guiPosition)
    : _shakeType(shakeType),
      _startPosition(position),
      _startRotation(rotation),
      _guiStartPosition(guiPosition),
      _shakePosition(position),
      _shakeRotation(rotation),
      _guiShakePosition(guiPosition) {}

// Throws when there is no target or the target has no camera, in both cases before any camera
// setting is touched. Calling it again restarts the shake with new signs and a list holding only
// the new state.
void CameraShake::ShakeStart(float worldTime) {
    if (!target) {
        throw Error("CameraShake.ShakeStart needs a target that carries the camera.");
    }
    targetTrans = target->GetTransform();
    targetCamera = target->GetComponent<Camera>();
    if (!targetCamera) {
        throw Error("CameraShake.ShakeStart: \"" + target->Name() + "\" has no camera to shake.");
    }
    targetCamera->SetNearClipPlane(kShakeNearClip);
    originMatrix = targetCamera->WorldToCameraMatrix();

    // One draw fixes the signs for the whole shake. They choose the direction of each axis and do
    // not change its strength.
    const Vector3 sign = Random::InsideUnitSphere();
    mod1 = SignOf(sign.x);
    mod2 = SignOf(sign.y);
    mod3 = SignOf(sign.z);

    rotationStrength = 1;
    startTime = worldTime;
    // The time scale is read once here, so a later change of it does not alter the strength of the
    // running shake.
    scale = multiplyByTimeScale ? Time::TimeScale() : 1;
    // Needs `targetTrans`, `targetCamera` and `scale` from above. With a scale of 1, 50 pixels per
    // unit and a modifier of 0.5, the result is 25.
    pixelScale = scale * GetPixelWidth(targetTrans, targetCamera) * guiShakeModifier;
    // Zero starts make the shake an offset around the camera's own frame rather than a position in
    // the world.
    start1 = Vector3::Zero();
    startR = Quaternion::Identity();
    start2 = Vector2::Zero();
    state = ShakeState(shaketype, targetTrans->Position(), targetTrans->Rotation(), {shakerect.x, shakerect.y});
    stateList = {state};
}

// Computes the pose from the time since the start, not from the previous pose, so uneven or
// skipped frames do not add up to a drift. It does not fade the shake: the strength stays the same
// until a caller changes the fields or stops calling.
void CameraShake::ShakeUpdate(float worldTime) {
    // Covers a call before ShakeStart as well as a target or camera whose handle has become empty
    // since.
    if (!targetTrans || !targetCamera || stateList.empty()) {
        return;
    }
    const float w = timer = (worldTime - startTime) * speed;
    const float sine = std::sin(w);
    const float cosine = std::cos(w);

    // The y axis uses the cosine while x and z use the sine, so the camera circles instead of
    // swinging along a line. With amounts of 1, a distance of 0.1, a scale of 1 and all signs -1,
    // w = 0 gives (0, -0.1, 0), and a quarter turn later it is about (-0.1, 0, -0.1). The first
    // update is therefore already off centre in y.
    const Vector3 offset =
        Vector3(sine * mod1 * shakeAmount.x, cosine * mod2 * shakeAmount.y, sine * mod3 * shakeAmount.z) * distance *
        scale;
    state._shakePosition = start1 + offset;
    // Sine and cosine are swapped against the offset, so on each axis the rotation peaks where the
    // movement passes through zero.
    const Vector3 angles =
        Vector3(cosine * mod1 * rotationAmount.x, sine * mod2 * rotationAmount.y, cosine * mod3 * rotationAmount.z) *
        rotationStrength * scale;
    state._shakeRotation = startR * Quaternion::Euler(angles);
    // The shift is subtracted, so it runs against the offset above, and `pixelScale` turns units
    // into pixels. With sine 1, sign -1, amount 1, distance 0.1 and a `pixelScale` of 25, x
    // becomes 0 + 2.5.
    state._guiShakePosition = {start2.x - sine * mod1 * shakeAmount.x * distance * pixelScale,
                               start2.y - cosine * mod2 * shakeAmount.y * distance * pixelScale};
    // The list holds a copy of the running shake, which this update has just moved.
    stateList.back() = state;

    camOffset = GetGeometricAvg(stateList, true);
    camRot = NormalizeQuaternion(GetAvgRotation(stateList));
    if (state._shakeType == ShakeType::LocalPosition) {
        // The local pose is overwritten, not added to, so during the shake the target sits around
        // its parent's origin.
        targetTrans->SetLocalPosition(camOffset);
        targetTrans->SetLocalRotation(camRot);
    } else {
        // The transform itself is not moved. Its current matrix is read on each update, so the
        // view still follows a target that moves during the shake. The -1 on z is there because
        // view space looks along negative z while the transform's forward is positive z.
        targetCamera->SetWorldToCameraMatrix(Matrix4x4::TRS(camOffset, camRot, {1, 1, -1}) *
                                             targetTrans->WorldToLocalMatrix());
    }
    const Vector3 screen = GetGeometricAvg(stateList, false);
    shakerect.x = screen.x;
    shakerect.y = screen.y;
}

// Does nothing if no shake has found a camera. The handles and `stateList` stay filled, so a
// ShakeUpdate after this would shake the camera again; stop updating first.
void CameraShake::ShakeEnd() {
    if (!targetCamera) {
        return;
    }
    targetCamera->SetWorldToCameraMatrix(originMatrix);
    // Comes after the set, so that the camera goes back to deriving its view from the transform
    // instead of staying on the stored matrix.
    targetCamera->ResetWorldToCameraMatrix();
    targetCamera->SetNearClipPlane(kRestNearClip);
}

// Returns pixels per unit, not a width: it moves a point by one pixel on screen, measures the step
// in the transform's own space and inverts it. A step of 0.02 units gives 50. Empty handles give
// 0, which makes `pixelScale` 0 as well.
float CameraShake::GetPixelWidth(Handle<Transform> cachedTransform, Handle<Camera> cachedCamera) {
    if (!cachedTransform || !cachedCamera) {
        return 0;
    }
    const Vector3 point = cachedTransform->Position() - cachedTransform->Forward() * 0.01f;
    Vector3 screen = cachedCamera->WorldToScreenPoint(point);
    // Steps one pixel toward the inside of the screen: (400, 300) becomes (399, 299), and (0, 0)
    // becomes (1, 1). The depth is left alone, so both points are compared at the same distance.
    screen.x += screen.x <= 0 ? 1 : -1;
    screen.y += screen.y <= 0 ? 1 : -1;
    const Vector3 moved = cachedCamera->ScreenToWorldPoint(screen);
    const float apart =
        Vector3::Distance(cachedTransform->InverseTransformPoint(point), cachedTransform->InverseTransformPoint(moved));
    // A degenerate view has no pixel size; the screen-space shake is then still.
    return apart > 0 && std::isfinite(apart) ? 1 / apart : 0;
}

// A plain mean, in one of two forms. Positions are negated, because a view matrix moves the world
// against the camera; screen shifts keep their sign. Two states at x = 1 and x = 3 give -2 for
// positions and 2 for screen shifts. An empty list divides by 1 instead of 0.
Vector3 CameraShake::GetGeometricAvg(const std::vector<ShakeState>& states, bool position) {
    Vector3 sum;
    for (const ShakeState& one : states) {
        if (position) {
            sum -= one._shakePosition;
        } else {
            sum += Vector3(one._guiShakePosition.x, one._guiShakePosition.y, 0);
        }
    }
    return sum / static_cast<float>(states.empty() ? 1 : states.size());
}

Quaternion CameraShake::GetAvgRotation(const std::vector<ShakeState>& statelist) {
    Quaternion sum(0, 0, 0, 0);
    for (const ShakeState& one : statelist) {
        const Quaternion& q = one._shakeRotation;
        // A quaternion and its negative are the same rotation, so each one is flipped to the side
        // of the sum before it is added; otherwise close rotations could cancel out. The first
        // meets a zero sum and is added negated: (0, 0, 0, 1) becomes (0, 0, 0, -1), which still
        // means no rotation.
        const float sign = Quaternion::Dot(sum, q) <= 0 ? -1.0f : 1.0f;
        sum = Quaternion(sum.x + sign * q.x, sum.y + sign * q.y, sum.z + sign * q.z, sum.w + sign * q.w);
    }
    const float length = std::sqrt(Quaternion::Dot(sum, sum));
    // With unit quaternions the flipping keeps the sum from shrinking, so this catches an empty
    // list or rotations that are themselves near zero.
    if (length <= 0.0001f) {
        return statelist.empty() ? Quaternion::Identity() : statelist.front()._shakeRotation;
    }
    return {sum.x / length, sum.y / length, sum.z / length, sum.w / length};
}

// ShakeUpdate applies this after GetAvgRotation, whose fallback passes on a state's rotation
// without scaling it. A zero quaternion becomes the identity here instead of dividing by zero.
Quaternion CameraShake::NormalizeQuaternion(const Quaternion& q) {
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (length == 0) {
        return Quaternion::Identity();
    }
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

void CameraShake::Describe(ClassBuilder<CameraShake>& type) {
    // ShakeUpdate tests for LocalPosition alone; any other kind takes the view matrix path.
    BRASK_ENUM(ShakeType, CameraMatrix, LocalPosition);
    using Self = CameraShake;
    type.Constructor<>()
        .Field("target", &Self::target, Scripted)
        .Field("shaketype", &Self::shaketype, Scripted)
        .Field("shakeAmount", &Self::shakeAmount, Scripted)
        .Field("rotationAmount", &Self::rotationAmount, Scripted)
        .Field("distance", &Self::distance, Scripted)
        .Field("speed", &Self::speed, Scripted)
        .Field("guiShakeModifier", &Self::guiShakeModifier, Scripted)
        .Field("multiplyByTimeScale", &Self::multiplyByTimeScale, Scripted)
        .Field("minRotationValue", &Self::minRotationValue, Scripted)
        .Field("minShakeValue", &Self::minShakeValue, Scripted)
        .Field("mod1", &Self::mod1, Scripted)
        .Field("mod2", &Self::mod2, Scripted)
        .Field("mod3", &Self::mod3, Scripted)
        .Field("targetTrans", &Self::targetTrans, Scripted)
        .Field("targetCamera", &Self::targetCamera, Scripted)
        .Field("camOffset", &Self::camOffset, Scripted)
        .Field("camRot", &Self::camRot, Scripted)
        .Field("rotationStrength", &Self::rotationStrength, Scripted)
        .Field("startTime", &Self::startTime, Scripted)
        .Field("scale", &Self::scale, Scripted)
        .Field("pixelScale", &Self::pixelScale, Scripted)
        .Field("start1", &Self::start1, Scripted)
        .Field("startR", &Self::startR, Scripted)
        .Field("start2", &Self::start2, Scripted)
        .Field("state", &Self::state, Scripted)
        .Field("stateList", &Self::stateList, Scripted)
        .Field("shakerect", &Self::shakerect, Scripted)
        .Field("states", &Self::states, Scripted)
        .Field("timer", &Self::timer, Scripted)
        .Field("originMatrix", &Self::originMatrix, Scripted)
        .Field("originPos", &Self::originPos, Scripted)
        .Field("originRot", &Self::originRot, Scripted)
        .Method("ShakeStart", &Self::ShakeStart, Scripted)
        .Method("ShakeUpdate", &Self::ShakeUpdate, Scripted)
        .Method("ShakeEnd", &Self::ShakeEnd, Scripted)
        .Method("GetPixelWidth", &Self::GetPixelWidth, Scripted)
        .Method("GetGeometricAvg", &Self::GetGeometricAvg, Scripted)
        .Method("GetAvgRotation", &Self::GetAvgRotation, Scripted)
        .Method("NormalizeQuaternion", &Self::NormalizeQuaternion, Scripted);
}

void CameraShake::ShakeState::Describe(ClassBuilder<ShakeState>& type) {
    using Self = ShakeState;
    // The second constructor's types must keep the order of the C++ one: kind, position, rotation,
    // screen position.
    type.Constructor<>()
        .Constructor<ShakeType, Vector3, Quaternion, Vector2>()
        .Field("_shakeType", &Self::_shakeType, Scripted)
        .Field("_startPosition", &Self::_startPosition, Scripted)
        .Field("_startRotation", &Self::_startRotation, Scripted)
        .Field("_guiStartPosition", &Self::_guiStartPosition, Scripted)
        .Field("_shakePosition", &Self::_shakePosition, Scripted)
        .Field("_shakeRotation", &Self::_shakeRotation, Scripted)
        .Field("_guiShakePosition", &Self::_guiShakePosition, Scripted);
}

}  // namespace SkillsEditor::Framework
