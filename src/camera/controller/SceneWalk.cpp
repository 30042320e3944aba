/*
 * Walks a hero through a scene by axis input, a held button or a click on the terrain, and keeps
 * an orbiting camera on it. Configure resolves the objects; Update turns input into nav mesh
 * destinations and into the angles ry and rx, which UpdateCamera eases and uses to place the
 * camera. Distances are negative, because they are offsets along the camera's local z axis. In the
 * target angles and target_distance, NaN means that no automatic change is under way.
 */
#include "camera/controller/SceneWalk.h"

#include <cmath>

#include "camera/controller/BaseCameraZoom.h"
#include "camera/controller/CameraCollider.h"
#include "camera/controller/OcclusionCollider.h"
#include "camera/controller/PlayerCameraController.h"
#include "character/PerfTuner.h"
#include "character/animator/AnimatorHash.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/device/Input.h"
#include "engine/graphics/Camera.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"

using namespace engine;

namespace {

// Only feeds the animator's parameter; the nav mesh agent does the actual moving.
constexpr float kMoveSpeed = 6;
// Applies to each mouse axis on its own and also separates a drag from a click.
constexpr float kDragThreshold = 0.01f;
constexpr float kWheelStep = 0.5f;
/// Frames without movement after which the hero idles.
constexpr int kStopFrames = 4;
/// The camera stops this far in front of an obstacle.
constexpr float kInFront = 0.05f;
/// A requested turn ends within this many degrees.
constexpr float kAngleReached = 1;
// Starting 5 above the camera and reaching 10 down, the probe finds ground from 5 above to 5 below
// it.
constexpr float kGroundProbeAbove = 5;
constexpr float kGroundProbeLength = 10;

}  // namespace

void SceneWalk::Awake() {
    Configure();
}

// Runs from Awake and again from ChangeHero, so it must tolerate being repeated. A missing
// reference just skips its block.
void SceneWalk::Configure() {
    if (mCamera) {
        mCameraTransform = mCamera->GetTransform();
        cameraStartRot = mCameraTransform->Rotation();
    }
    if (mHero) {
        mHeroTransform = mHero->GetTransform();
        // Taking over the hero's yaw puts the camera behind its back, since the camera sits at a
        // negative z offset in this rotation.
        ry = mHeroTransform->EulerAngles().y;
        animator = mHero->GetComponentInChildren<Animator>(true);
        navMeshAgent = mHero->GetComponentInChildren<NavMeshAgent>(true);
    }
    // This is a bit mask, whereas layerTerrain is a layer index and has to go through Layers::Bit
    // before a raycast can use it.
    layerToCollistion = Layers::GetMask({"Floor", "Terrain"});
    layerTerrain = Layers::NameToLayer("Terrain");
    if (mCameraController) {
        mCameraController->isSceneWalk = true;
        mCameraController->m_CameraZoom = mCameraZoom;
        mCameraController->m_CameraCollider = mCameraController->GetComponent<CameraCollider>();
        if (mCameraController->m_CameraCollider) {
            mCameraController->m_CameraCollider->m_cameraModel = 1;
        }
        mCameraController->CameraTag = mCameraController->GetTransform();
    }
    if (lensFlareBatch) {
        lensFlareBatch->SetActive(false);
    }
    if (mCameraZoom) {
        mCameraZoom->isSceneWalk = true;
    }
}

void SceneWalk::Start() {
    if (mCameraController) {
        mCameraController->SetSelfGO(GetGameObject(), GetGameObject(), true);
    }
    if (mHero) {
        mHero->SetActive(true);
    }
    if (mCameraController) {
        mCameraController->SetCameraZoom(mCameraZoom);
    }
}

void SceneWalk::Update() {
    const float horizontal = Input::GetAxisRaw("Horizontal");
    float vertical = Input::GetAxisRaw("Vertical");
    if (btn_Forward && btn_Forward->isDown) {
        // Added to the axis rather than replacing it, so the button together with a held back key
        // (-1) gives 0 and the two cancel out.
        vertical += 1;
    }
    if ((horizontal != 0 || vertical != 0) && mCameraTransform && mHeroTransform) {
        // Only the signs of the axes count. The destination lies a short step ahead and is set
        // anew on each frame while input is held, which keeps the hero walking.
        Vector3 direction;
        if (horizontal != 0) {
            direction += mCameraTransform->Right() * (horizontal > 0 ? 1.0f : -1.0f);
        }
        if (vertical != 0) {
            direction += mCameraTransform->Forward() * (vertical > 0 ? 1.0f : -1.0f);
        }
        // ChangeHero sets isChange, which blocks walking by keys as well as by click.
        if (!isChange) {
            MoveTo(mHeroTransform->LocalPosition() + direction);
        }
    } else if (horizontal == 0 && vertical == 0 && isMoveState) {
        StopMoving();
    }

    if (Input::GetMouseButton(0)) {
        const float x = Input::GetAxis("Mouse X");
        const float y = Input::GetAxis("Mouse Y");
        if (std::abs(x) > kDragThreshold) {
            ry += x * rotateSpeed;
            // Marks this press as a drag, so that letting go does not also send the hero
            // somewhere.
            isRot = true;
        }
        if (std::abs(y) > kDragThreshold) {
            rx -= y * rotateSpeed;
            isRot = true;
        }
    }
    // A release without a drag counts as a click. isRot is cleared only after that test, ready for
    // the next press.
    if (Input::GetMouseButtonUp(0)) {
        if (!isRot && !isChange && mCamera) {
            RaycastHit hit;
            const Ray ray = mCamera->ScreenPointToRay(Input::MousePosition());
            if (Physics::Raycast(ray, hit, Mathf::kInfinity, Layers::Bit(layerTerrain))) {
                MoveTo(hit.point);
            }
        }
        isRot = false;
    }
}

// Clearing isMoveState lets the next MoveTo fade into the move animation again.
void SceneWalk::StopMoving() {
    if (animator) {
        animator->SetFloat("MoveSpeed", 0);
        PerfTuner::CrossFade(animator, AnimatorHash::GetHash("Idle"), 1, -1, Mathf::kNaN);
    }
    isMoveState = false;
}

void SceneWalk::MoveTo(const Vector3& target) {
    // The conditions run left to right: a refused destination leaves the animation alone, while a
    // missing animator is noticed only after the agent has been sent off.
    if (!navMeshAgent || !navMeshAgent->SetDestination(target) || !animator) {
        return;
    }
    // Rearms CheckMoving, which switches itself off with -1 once the hero idles.
    stopTime = 0;
    // Update calls this on every frame of held input, so the fade must start only on the change
    // from standing to moving, or it would keep restarting.
    if (!isMoveState) {
        animator->SetFloat("MoveSpeed", kMoveSpeed);
        PerfTuner::CrossFade(animator, AnimatorHash::GetHash("Move"), 1, -1, Mathf::kNaN);
        isMoveState = true;
    }
}

// Configure rebinds the transform, animator and agent and resets ry to the new hero's yaw. The
// former hero's active state is not touched.
void SceneWalk::ChangeHero(Handle<GameObject> hero) {
    isChange = true;
    mHero = hero;
    Configure();
    if (mHero) {
        mHero->SetActive(true);
    }
}

// stopTime counts calls in a row without movement; a negative value means the idle trigger has
// fired and nothing is checked until MoveTo sets it to 0. From 0, the fourth unchanged call
// reaches kStopFrames and fires the trigger once.
void SceneWalk::CheckMoving() {
    if (stopTime < 0 || !mHeroTransform) {
        return;
    }
    const Vector3 position = mHeroTransform->Position();
    if (position == lastPos) {
        if (++stopTime >= kStopFrames) {
            stopTime = -1;
            if (animator) {
                animator->SetTrigger("idle01");
            }
        }
        return;
    }
    stopTime = 0;
    lastPos = position;
    // Tests the current state first, so the trigger is not set again while the run is already
    // playing.
    if (animator && !animator->GetCurrentAnimatorStateInfo(0).IsName("run01")) {
        animator->SetTrigger("run01");
    }
}

// As distances are negative, m_MinDistance is the farthest and m_MaxDistance the nearest. At -5
// with limits of -8 and -2, a negative wheel value moves the camera out to -5.5 and a positive one
// in to -4.5.
void SceneWalk::CheckZoom() {
    const float wheel = Input::MouseScrollDelta().y;
    if (wheel < 0) {
        distance = std::max(distance - kWheelStep, m_MinDistance);
    } else if (wheel > 0) {
        distance = std::min(distance + kWheelStep, m_MaxDistance);
    }
}

float SceneWalk::ClampAngle2(float angle) {
    return BraskEngine::BaseCameraController::ClampAngle2(angle);
}

// Rounds to two decimals, so -4.996 becomes -5. PullIn uses it to treat nearly equal distances as
// equal.
float SceneWalk::fixDistance(float d) {
    return std::nearbyint(d * 100) / 100;
}

// The order matters: PullIn casts its ray from the look-at point along the new rotation, so both
// must be up to date, and the position then needs the cameraDistance that PullIn sets.
void SceneWalk::UpdateCamera(float deltaTime) {
    if (!mCameraTransform || !mHeroTransform) {
        return;
    }
    FollowHero(deltaTime);
    EaseAngle(ry, target_ry, deltaTime);
    EaseAngle(rx, target_rx, deltaTime);
    const Quaternion rotation = Quaternion::Euler(rx, ry, 0);
    PullIn(rotation * Vector3::Back(), deltaTime);

    Vector3 position = m_currentLookAt + rotation * Vector3(0, 0, cameraDistance);
    RaycastHit ground;
    if (Physics::Raycast(position + Vector3(0, kGroundProbeAbove, 0), Vector3::Down(), ground, kGroundProbeLength,
                         layerToCollistion)) {
        // Only ever lifts the camera: with ground at 2 and an offset of 0.5, a height of 2.1
        // becomes 2.5 and one of 4 stays.
        position.y = std::max(position.y, ground.point.y + terrainOffset);
    }
    mCameraTransform->SetPosition(position);
    // Lifting the camera changes its angle to the look-at point, so it is aimed again here; first
    // person keeps the plain rotation instead.
    if (isFirst) {
        mCameraTransform->SetRotation(rotation);
    } else {
        mCameraTransform->LookAt(m_currentLookAt);
    }
}

// First person takes precedence over isLooking. Only the isLooking case glides; the other two
// follow the hero at once.
void SceneWalk::FollowHero(float deltaTime) {
    const Vector3 hero = mHeroTransform->Position();
    if (isFirst) {
        m_currentLookAt = hero + Vector3(0, firstOffsetY, 0);
    } else if (isLooking) {
        m_currentLookAt = Vector3::Lerp(m_currentLookAt, lookAtPos, lookSpeed * deltaTime);
    } else {
        m_currentLookAt = hero + CameraLookAtOffset;
    }
}

// Both angles are references: on arrival the target is reset to NaN, which ends the turn and
// leaves the angle to the mouse alone.
void SceneWalk::EaseAngle(float& angle, float& target, float deltaTime) const {
    if (std::isnan(target)) {
        return;
    }
    // Along the shorter arc.
    const float gap = Mathf::DeltaAngle(angle, target);
    if (std::abs(gap) < kAngleReached) {
        angle = target;
        target = Mathf::kNaN;
        return;
    }
    // Each step covers a share of the remaining gap: from 350 to 10 the gap is 20, and a share of
    // 0.1 gives 352. The steps keep shrinking, so the snap above is what finishes the turn; the
    // clamp prevents overshooting on a long frame.
    angle += gap * Mathf::Clamp01(autoRotateSpeed * deltaTime);
}

// Finds the nearest relevant hit by comparing them all, without relying on their order. The output
// is written only when the result is true.
bool SceneWalk::FindObstacle(const Vector3& back, RaycastHit& obstacle) const {
    bool found = false;
    // Probes the full wanted distance, not the current one; a camera already pulled in would
    // otherwise stop seeing the obstacle and move out again.
    for (const RaycastHit& hit :
         Physics::RaycastAll(Ray(m_currentLookAt, back), std::abs(distance), layerToCollistion)) {
        if (!hit.collider || hit.collider->Name() == "PlayerViewCollider" ||
            (found && hit.distance >= obstacle.distance)) {
            continue;
        }
        // Terrain always counts as an obstacle, so only hits on other layers are asked for a
        // marker that exempts them.
        if (hit.collider->GetGameObject()->Layer() != layerTerrain) {
            const Handle<OcclusionCollider> marker = hit.collider->GetComponent<OcclusionCollider>();
            if (marker && marker->IsNotModel()) {
                continue;
            }
        }
        obstacle = hit;
        found = true;
    }
    return found;
}

// The camera jumps in at once when blocked, moves back out gradually once free, and otherwise sits
// exactly at the wanted distance. An obstacle that may not start a pull is treated like free
// space.
void SceneWalk::PullIn(const Vector3& back, float deltaTime) {
    RaycastHit obstacle;
    if (FindObstacle(back, obstacle)) {
        const bool terrain = obstacle.collider->GetGameObject()->Layer() == layerTerrain;
        const Handle<OcclusionCollider> marker = obstacle.collider->GetComponent<OcclusionCollider>();
        // Only a marked collider starts a pull of its own; once pulled, any obstacle keeps the camera in.
        if (terrain || isInAutoPull() || (marker && marker->IsPull())) {
            // An obstacle 3 away gives -2.95. The maximum with 0 keeps one nearer than kInFront
            // from pushing the camera past the look-at point.
            lockDistance = -std::max(obstacle.distance - kInFront, 0.0f);
            cameraDistance = lockDistance;
            // Remembered for the way back, when the obstacle is no longer there to tell which
            // speed applies.
            m_terrainPull = terrain;
            target_distance = Mathf::kNaN;
            return;
        }
    }
    // Runs on the first call after a pull and turns it into a return: the lock is dropped and
    // target_distance set, so the NaN test below no longer ends the method early.
    if (isInAutoPull()) {
        lockDistance = Mathf::kNaN;
        target_distance = distance;
    }
    if (std::isnan(target_distance)) {
        cameraDistance = distance;
        return;
    }
    // Back out at the speed of what pulled it in, following the wheel meanwhile.
    target_distance = distance;
    const float speed = m_terrainPull ? autoDistanceTerrainSpeed : autoDistanceSpeed;
    cameraDistance = Mathf::MoveTowards(cameraDistance, target_distance, speed * deltaTime);
    // Comparing rounded values ends the return as soon as the rest is too small to notice, and NaN
    // then hands control back to distance.
    if (fixDistance(cameraDistance) == fixDistance(target_distance)) {
        cameraDistance = target_distance;
        target_distance = Mathf::kNaN;
    }
}

void SceneWalkMobileForward::OnPointerDown(PointerEventData& /*event*/) {
    isDown = true;
    lastIsDownTime = Time::Now();
}

void SceneWalkMobileForward::OnPointerUp(PointerEventData& /*event*/) {
    isDown = false;
}

// Sliding off the button also ends the hold, so the hero does not keep walking if the release
// happens elsewhere.
void SceneWalkMobileForward::OnPointerExit(PointerEventData& /*event*/) {
    isDown = false;
}

// Restarting the time after each message spaces them by more than delay while the button stays
// down. Walking does not wait for this, as SceneWalk::Update reads isDown directly.
void SceneWalkMobileForward::Update() {
    if (isDown && Time::Now() - lastIsDownTime > delay) {
        Log::Info("长按");
        lastIsDownTime = Time::Now();
    }
}

// Registers references and settings; the angles, their targets and the pull state are left out,
// being worked out while the scene runs.
void SceneWalk::Describe(ClassBuilder<SceneWalk>& type) {
    type.Field("mCameraZoom", &SceneWalk::mCameraZoom, Saved)
        .Field("mCameraController", &SceneWalk::mCameraController, Saved)
        .Field("mCamera", &SceneWalk::mCamera, Saved)
        .Field("mHero", &SceneWalk::mHero, Saved)
        .Field("btn_Forward", &SceneWalk::btn_Forward, Saved)
        .Field("lensFlareBatch", &SceneWalk::lensFlareBatch, Saved)
        .Field("rotateSpeed", &SceneWalk::rotateSpeed, Saved)
        .Field("distance", &SceneWalk::distance, Saved)
        .Field("m_MinDistance", &SceneWalk::m_MinDistance, Saved)
        .Field("m_MaxDistance", &SceneWalk::m_MaxDistance, Saved)
        .Field("cameraDistance", &SceneWalk::cameraDistance, Saved)
        .Field("CameraLookAtOffset", &SceneWalk::CameraLookAtOffset, Saved)
        .Field("autoDistanceSpeed", &SceneWalk::autoDistanceSpeed, Saved)
        .Field("autoDistanceTerrainSpeed", &SceneWalk::autoDistanceTerrainSpeed, Saved)
        .Field("autoRotateSpeed", &SceneWalk::autoRotateSpeed, Saved)
        .Field("firstOffsetY", &SceneWalk::firstOffsetY, Saved)
        .Field("terrainOffset", &SceneWalk::terrainOffset, Saved)
        .Field("isFirst", &SceneWalk::isFirst, Saved)
        .Field("isLooking", &SceneWalk::isLooking, Saved)
        .Field("lookSpeed", &SceneWalk::lookSpeed, Saved)
        .Field("lookAtPos", &SceneWalk::lookAtPos, Saved);
}

void SceneWalkMobileForward::Describe(ClassBuilder<SceneWalkMobileForward>& type) {
    type.Field("delay", &SceneWalkMobileForward::delay, Saved);
}
