/*
 * Filters the raw follow point before the camera looks at it, either by easing toward it or by
 * pinning its height. Start takes over the controller's last look-at point, and GetPos then
 * receives the raw point and returns the filtered one. The easing track keeps its last result, so
 * the output of one call is the starting point of the next.
 */
#include "camera/controller/PlayerCameraTracks.h"

#include <cmath>

#include "camera/controller/PlayerCamearParameter.h"
#include "camera/controller/PlayerCameraController.h"
#include "camera/input/MoveInputBox.h"
#include "camera/input/PlayerController.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"

namespace BraskEngine {

using namespace engine;

namespace {

/// The follow point is lined up behind the player when it lies this near the line, in degrees.
constexpr float kAlignAngle = 10;

}  // namespace

void PlayerCamearTrackDefault::Start(PlayerCameraController& Controller) {
    m_controller = &Controller;
    lactTargetPos = Controller.lactTargetPos;
    targetPos = Controller.lactTargetPos;
}

void PlayerCamearTrackDefault::Quit() {
    if (m_controller) {
        m_controller->LookTargetPos.reset();
    }
}

// Right gives 90, up 180 and left 270, as a negative x mirrors the angle. Without a player or
// input box the result is 0, the same as straight down.
float PlayerCamearTrackDefault::InputAngle() {
    const Handle<PlayerController> player = PlayerController::Instance();
    if (!player || !player->InputBox) {
        return 0;
    }
    const Vector2 input = player->InputBox->LastInputVector();
    const float angle = Vector2::Angle(input, {0, -1});
    return input.x < 0 ? 360 - angle : angle;
}

Vector3 PlayerCamearTrackDefault::GetPos(const Vector3& target) {
    const Handle<PlayerCamearParameter> parameter = PlayerCamearParameter::Instance;
    if (parameter) {
        cameraSpeed = parameter->cameraSpeedTrack;
    }
    targetPos = target;
    // The raw point is still stored, so easing later resumes from it without a jump.
    if (parameter && parameter->isOld) {
        lactTargetPos = target;
        return target;
    }
    Vector3 last = lactTargetPos;
    const Vector3 away = last - target;
    const float distance = away.Magnitude();
    if (distance <= sensitivity) {
        return last;
    }
    if (!std::isnan(targetAngleY)) {
        const float input = InputAngle();
        float theta = Mathf::kNaN;
        // Both branches yield the yaw behind the player: facing 90, stick up gives 90 - 180 = -90
        // and stick down 90 - 0 + 180 = 270, the same direction.
        if (input < 45 || input > 315) {
            theta = targetAngleY - input + 180;
        } else if (input > 135 && input < 225) {
            theta = targetAngleY - input;
        }
        if (!std::isnan(theta)) {
            const Vector3 line = Quaternion::AngleAxis(theta, Vector3::Up()) * Vector3::Forward();
            if (Vector3::Angle(line, away) < kAlignAngle) {
                // Height and horizontal distance stay as they were, so only the sideways drift is
                // removed.
                const float horizontal = Vector2::Distance({last.x, last.z}, {target.x, target.z});
                last.x = target.x + line.x * horizontal;
                last.z = target.z + line.z * horizontal;
                tempVector = line;
            }
        }
    }
    // With a speed of 0.2, a gap of 5 shrinks to 4 and then to 3.2 if the target stands still.
    const Vector3 result = distance > speedMax ? target : Vector3::Lerp(last, target, cameraSpeed);
    lactTargetPos = result;
    return result;
}

void PlayerCamearTrackLockY::Start(PlayerCameraController& Controller) {
    Y = Controller.lactTargetPos.y;
}

Vector3 PlayerCamearTrackLockY::GetPos(const Vector3& target) {
    pos = {target.x, Y, target.z};
    return pos;
}

}  // namespace BraskEngine
