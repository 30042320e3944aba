/*
 * Drives simple cameras from the mouse or from a target's movement, and turns a look direction
 * into animator values. MoveCamera gathers input in Update and places the camera in LateUpdate,
 * while SimpleLookAt does both in one Update. CameraFollow has a single Step that its update mode
 * assigns to one of three callbacks. ActionCameraFollow works only when called: its look methods
 * compute angles and blend values, then pass them to the animator. The two parameter records at
 * the end only register their fields.
 */
#include "camera/views/SmallCameras.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/device/Input.h"
#include "engine/graphics/Camera.h"

using namespace engine;

namespace {

constexpr int kRightButton = 1;
constexpr int kLeftButton = 0;
constexpr int kMiddleButton = 2;
constexpr float kFullTurn = 360;
constexpr float kLiftPerDrag = -40;
// Negative, so a positive wheel value brings the camera closer: 0.1 over a 0.02 second frame at
// mSpeed 1 changes a distance of 3 to 2.868.
constexpr float kZoomPerWheel = -66;
constexpr float kLookSmoothing = 0.1f;
constexpr float kChaseFollowGain = 10;

}  // namespace

void MoveCamera::SetTarget(const Vector3& point) {
    mode = Mode::Point;
    position = point;
}

void MoveCamera::SetTarget(Handle<Transform> transform) {
    mode = Mode::Transform;
    target = transform;
}

// The wrap comes before the clamp and takes off one turn at most. With limits of -90 and 90, 370
// becomes 10, while 100 is left alone by the wrap and clamped to 90.
float MoveCamera::ClampAngle(float angle, float min, float max) {
    if (angle < -kFullTurn) {
        angle += kFullTurn;
    }
    if (angle > kFullTurn) {
        angle -= kFullTurn;
    }
    return Mathf::Clamp(angle, min, max);
}

void MoveCamera::Update() {
    // Checked ahead of the early return, so that a release is noticed even while the target is
    // inactive.
    if (Input::GetMouseButtonUp(kRightButton)) {
        m_flag = false;
    }
    if (target && !target->GetGameObject()->ActiveInHierarchy()) {
        return;
    }
    // Mouse control is left out while fingers are on the screen.
    if (Input::TouchCount() == 0 && Input::MousePresent()) {
        const float deltaTime = Time::DeltaTime();
        if (Input::GetMouseButtonDown(kRightButton)) {
            m_flag = true;
        }
        // Holding the button is not enough: the press must have been seen here too, so a drag that
        // began while the target was inactive does not turn the camera.
        if (Input::GetMouseButton(kRightButton) && m_flag) {
            x += Input::GetAxis("Mouse X") * xSpeed * deltaTime;
            y -= Input::GetAxis("Mouse Y") * ySpeed * deltaTime;
        }
        if (Input::GetMouseButton(kMiddleButton)) {
            // This point is the orbit's centre only in Point mode or when the target is empty;
            // with a live target in Transform mode the lift does not show.
            position.y += Input::GetAxis("Mouse Y") * ySpeed * deltaTime / kLiftPerDrag;
        } else {
            // The wheel counts only while the middle button is up. The clamp follows at once, so
            // the distance never leaves its range through zooming.
            distance += deltaTime * Input::GetAxis("Mouse ScrollWheel") * mSpeed * kZoomPerWheel;
            distance = Mathf::Clamp(distance, minDistance, maxDistance);
        }
    }
    // Outside the mouse block, so a pitch set from elsewhere is brought within the limits as well.
    y = ClampAngle(y, yMinLimit, yMaxLimit);
}

void MoveCamera::LateUpdate() {
    const Quaternion rotation = Quaternion::Euler(y, x, 0);
    const Vector3 centre = mode == Mode::Transform && target ? target->Position() : position;
    // The camera is set back along its own view direction, which keeps the centre in the middle of
    // the picture. With x and y at 0 and a distance of 3 it stands at the centre's z minus 3.
    GetTransform()->SetPositionAndRotation(rotation * Vector3(0, 0, -distance) + centre, rotation);
}

void SimpleLookAt::SetTarget(Handle<Transform> target) {
    m_target = target;
    if (m_target) {
        // The offset in Update runs along this yaw, so the camera starts on the side the target
        // faces.
        m_ry = m_target->EulerAngles().y;
    }
}

void SimpleLookAt::Update() {
    const Vector3 mouse = Input::MousePosition();
    if (Input::GetMouseButton(kRightButton)) {
        const Vector3 moved = mouse - m_rightPos;
        m_rx += moved.y * m_rotationRate.y;
        m_ry += moved.x * m_rotationRate.x;
    }
    if (Input::GetMouseButton(kLeftButton)) {
        m_height -= (mouse - m_leftPos).y * m_heightMoveSpeed;
    }
    // Recorded every frame, pressed or not and before the check for a target, so a new drag is
    // measured from the last frame and does not start with a jump.
    m_rightPos = mouse;
    m_leftPos = mouse;
    // Taken before the wheel is read, so a zoom shows from the next frame on. At the defaults, 6
    // units at 45 degrees split into about 4.24 level and 4.24 vertical.
    const Vector3 offset = Quaternion::Euler(m_rx, m_ry, 0) * Vector3::Forward() * m_distance;
    m_distance -= Input::GetAxis("Mouse ScrollWheel") * m_zoomRate;
    if (!m_target) {
        return;
    }
    Transform& self = *GetTransform();
    const Vector3 raised = m_target->Position() + Vector3::Up() * m_height;
    self.SetPosition(Vector3::SmoothDamp(self.Position(), raised + offset, m_smoothDampV, kLookSmoothing,
                                         Mathf::kInfinity, Time::DeltaTime()));
    // Aims at the raised point itself while the position still lags behind, so the target stays
    // centred during the smoothing.
    self.LookAt(raised);
}

// This and the next two callbacks each test updateMode, so exactly one of them calls Step for a
// given mode.
void CameraFollow::FixedUpdate() {
    if (updateMode == UpdateMode::FIXED_UPDATE) {
        Step(Time::DeltaTime());
    }
}

void CameraFollow::Update() {
    if (updateMode == UpdateMode::UPDATE) {
        Step(Time::DeltaTime());
    }
}

void CameraFollow::LateUpdate() {
    if (updateMode == UpdateMode::LATE_UPDATE) {
        Step(Time::DeltaTime());
    }
}

void CameraFollow::Step(float deltaTime) {
    if (!target || !_cacheTransform) {
        return;
    }
    Transform& self = *_cacheTransform;
    const Vector3 goal = target->Position();
    if (followMode == FollowMode::CHASE) {
        // The dampings are rates: a higher value catches up faster. At 0.02 seconds and
        // lookAtDamping 4, each step covers 0.08 of the remaining turn.
        self.SetRotation(Quaternion::Lerp(self.Rotation(), target->Rotation(), deltaTime * lookAtDamping));
        // Built from the target's own axes, so the camera swings round and tilts with it.
        const Vector3 behind = goal - target->Forward() * distance + target->Up() * chaseHeight;
        // With followDamping 0.3 and a 0.02 second step the weight is 0.3 * 0.02 * 10, or 0.06 of
        // the remaining way.
        self.SetPosition(Vector3::Lerp(self.Position(), behind, deltaTime * followDamping * kChaseFollowGain));
        return;
    }
    const Quaternion looking = Quaternion::LookRotation(goal - self.Position());
    // Turned before the freeze key is considered, so a frozen spectator still watches the target.
    self.SetRotation(Quaternion::Lerp(self.Rotation(), looking, deltaTime * lookAtDamping));
    const bool frozen = freezeKey != KeyCode::None && Input::GetKey(freezeKey);
    // The spectator heads for the target itself but stops once within the distance. At 100 units
    // away, with the default damping and a 0.02 second step, it moves 0.6 closer.
    if (!frozen && Vector3::Distance(self.Position(), goal) > distance) {
        self.SetPosition(Vector3::Lerp(self.Position(), goal, deltaTime * followDamping));
    }
}

void ChangeFOV::Update() {
    if (const Handle<Camera> camera = Camera::Main()) {
        // The sign of the world z does not matter. At the defaults a z of -4 gives 20 degrees,
        // anything nearer than 2 gives 10 and anything beyond 6 gives 30.
        camera->SetFieldOfView(Mathf::Clamp(std::abs(GetTransform()->Position().z) * Speed, minFOV, maxFOV));
    }
}

void ActionCameraFollow::Start() {
    m_animator = GetComponent<Animator>();
}

// Both minimums come before both maximums in the arguments. New limits do not touch the current
// angles, which change with the next look call.
void ActionCameraFollow::Init(float angleX_min, float angleY_min, float angleX_max, float angleY_max) {
    if (angleX_min > angleX_max || angleY_min > angleY_max) {
        return;
    }
    m_angleX_Min = angleX_min;
    m_angleY_Min = angleY_min;
    m_angleX_Max = angleX_max;
    m_angleY_Max = angleY_max;
}

void ActionCameraFollow::AvaterLookFollow(float isLookCamera, float angleX, float angleY) {
    ActionMaskWeight = isLookCamera;
    if (isLookCamera != 0) {
        m_cameraAngleX = Mathf::Clamp(angleX, m_angleX_Min, m_angleX_Max);
        m_cameraAngleY = Mathf::Clamp(angleY, m_angleY_Min, m_angleY_Max);
        // Places the clamped angle within its range: with limits -30 and 70, an angle of 45 gives
        // 75 / 100, or 0.75. An angle past a limit gives exactly 0 or 1.
        m_cameraH = (m_cameraAngleX - m_angleX_Min) / (m_angleX_Max - m_angleX_Min);
        m_cameraV = (m_cameraAngleY - m_angleY_Min) / (m_angleY_Max - m_angleY_Min);
    } else {
        // The middle of the range need not be 0: the default limits of -30 and 70 centre at 20.
        m_cameraAngleX = (m_angleX_Min + m_angleX_Max) / 2;
        m_cameraAngleY = (m_angleY_Min + m_angleY_Max) / 2;
        m_cameraH = 0.5f;
        m_cameraV = 0.5f;
    }
    PassToAnimator();
}

void ActionCameraFollow::AvaterLookFollowByCamera(float isLookCamera, const Vector3& cameraDir, const Transform& tras) {
    // Measured from the camera's direction to the forward; swapping the two would flip the sign.
    // The results may lie outside the limits, as AvaterLookFollow clamps them.
    const float angleX = Vector3::SignedAngle(cameraDir, tras.Forward(), tras.Up());
    const float angleY = Vector3::SignedAngle(cameraDir, tras.Forward(), tras.Right());
    AvaterLookFollow(isLookCamera, angleX, angleY);
}

void ActionCameraFollow::PassToAnimator() {
    // The animator is looked up in Start, so a call before that only fills the fields.
    if (!m_animator) {
        return;
    }
    const std::vector<AnimatorControllerParameter> parameters = m_animator->Parameters();
    for (const auto& [name, value] : {std::pair<const char*, float>("ActionMaskWeight", ActionMaskWeight),
                                      {"CameraH", m_cameraH},
                                      {"CameraV", m_cameraV}}) {
        const bool has = std::ranges::any_of(parameters, [name](const AnimatorControllerParameter& parameter) {
            // The type must match as well as the name, so a parameter of the same name but another
            // type is left alone.
            return parameter.type == AnimatorControllerParameterType::Float && parameter.name == name;
        });
        if (has) {
            m_animator->SetFloat(name, value);
        }
    }
}

void MoveCamera::Describe(ClassBuilder<MoveCamera>& type) {
    using Self = MoveCamera;
    BRASK_ENUM(Mode, Point, Transform);
    // Both SetTarget overloads are registered under one name. The casts are needed because the
    // address of an overloaded method is ambiguous by itself.
    type.Field("target", &Self::target, Saved)
        .Field("position", &Self::position, Saved)
        .Field("mode", &Self::mode, Saved)
        .Field("yMinLimit", &Self::yMinLimit, Saved)
        .Field("yMaxLimit", &Self::yMaxLimit, Saved)
        .Field("xSpeed", &Self::xSpeed, Saved)
        .Field("ySpeed", &Self::ySpeed, Saved)
        .Field("mSpeed", &Self::mSpeed, Saved)
        .Field("distance", &Self::distance, Saved)
        .Field("minDistance", &Self::minDistance, Saved)
        .Field("maxDistance", &Self::maxDistance, Saved)
        .Field("x", &Self::x, Saved)
        .Field("y", &Self::y, Saved)
        .Method("SetTarget", static_cast<void (Self::*)(const Vector3&)>(&Self::SetTarget), Scripted)
        .Method("SetTarget", static_cast<void (Self::*)(Handle<Transform>)>(&Self::SetTarget), Scripted);
}

void SimpleLookAt::Describe(ClassBuilder<SimpleLookAt>& type) {
    using Self = SimpleLookAt;
    type.Field("m_target", &Self::m_target, Saved)
        .Field("m_rotationRate", &Self::m_rotationRate, Saved)
        .Field("m_zoomRate", &Self::m_zoomRate, Saved)
        .Field("m_distance", &Self::m_distance, Saved)
        .Field("m_rx", &Self::m_rx, Saved)
        .Field("m_ry", &Self::m_ry, Saved)
        .Field("m_height", &Self::m_height, Saved)
        .Field("m_heightMoveSpeed", &Self::m_heightMoveSpeed, Saved)
        .Method("SetTarget", &Self::SetTarget, Scripted);
}

void CameraFollow::Describe(ClassBuilder<CameraFollow>& type) {
    using Self = CameraFollow;
    BRASK_ENUM(UpdateMode, FIXED_UPDATE, UPDATE, LATE_UPDATE);
    BRASK_ENUM(FollowMode, CHASE, SPECTATOR);
    type.Field("updateMode", &Self::updateMode, Saved)
        .Field("followMode", &Self::followMode, Saved)
        .Field("target", &Self::target, Saved)
        .Field("distance", &Self::distance, Saved)
        .Field("chaseHeight", &Self::chaseHeight, Saved)
        .Field("followDamping", &Self::followDamping, Saved)
        .Field("lookAtDamping", &Self::lookAtDamping, Saved)
        .Field("freezeKey", &Self::freezeKey, Saved);
}

void ChangeFOV::Describe(ClassBuilder<ChangeFOV>& type) {
    type.Field("minFOV", &ChangeFOV::minFOV, Saved)
        .Field("maxFOV", &ChangeFOV::maxFOV, Saved)
        .Field("Speed", &ChangeFOV::Speed, Saved);
}

// The weight and the two clamped angles are not registered; AvaterLookFollow writes them anew on
// each call.
void ActionCameraFollow::Describe(ClassBuilder<ActionCameraFollow>& type) {
    using Self = ActionCameraFollow;
    type.Field("m_cameraH", &Self::m_cameraH, Saved)
        .Field("m_cameraV", &Self::m_cameraV, Saved)
        .Field("m_angleX_Min", &Self::m_angleX_Min, Saved)
        .Field("m_angleX_Max", &Self::m_angleX_Max, Saved)
        .Field("m_angleY_Min", &Self::m_angleY_Min, Saved)
        .Field("m_angleY_Max", &Self::m_angleY_Max, Saved)
        .Method("Init", &Self::Init, Scripted)
        .Method("AvaterLookFollow", &Self::AvaterLookFollow, Scripted)
        .Method("AvaterLookFollowByCamera", &Self::AvaterLookFollowByCamera, Scripted);
}

void AdjustCamera::Describe(ClassBuilder<AdjustCamera>& /*type*/) {}

void CameraDistanceParams::Describe(ClassBuilder<CameraDistanceParams>& type) {
    type.Field("Distance", &CameraDistanceParams::Distance, Saved)
        .Field("EnterSpeed", &CameraDistanceParams::EnterSpeed, Saved)
        .Field("OutDelay", &CameraDistanceParams::OutDelay, Saved)
        .Field("OutSpeed", &CameraDistanceParams::OutSpeed, Saved);
}

void CameraFOVParams::Describe(ClassBuilder<CameraFOVParams>& type) {
    type.Field("FOV", &CameraFOVParams::FOV, Saved)
        .Field("EnterDuration", &CameraFOVParams::EnterDuration, Saved)
        .Field("OutDelay", &CameraFOVParams::OutDelay, Saved)
        .Field("OutDuration", &CameraFOVParams::OutDuration, Saved);
}
