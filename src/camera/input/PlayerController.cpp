/*
 * Drives the local player's frame: the late step runs the move box and then the player camera, so
 * the camera follows the move just sent. `CheckSetCamera`, once the player is ready, ties the
 * camera, its zoom and the sound listener to this object. Calls on the shadow caster reach it
 * through a marker component and change nothing while either is missing, though enabling the
 * shadow first gives a caster the chance to bind. The remaining helpers serve aiming: they scatter
 * a direction, find the point it hits and test whether a point can be aimed at.
 */
#include "camera/input/PlayerController.h"

#include "audio/components/AudioListener3D.h"
#include "camera/controller/BaseCameraZoom.h"
#include "camera/controller/PlayerCameraController.h"
#include "camera/input/MoveInputBox.h"
#include "character/Character.h"
#include "character/PerfTuner.h"
#include "core/Debugger.h"
#include "core/EngineExtends.h"
#include "core/GameState.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "lua/LuaScriptMgr.h"
#include "render/shadows/character/MWCharacterUniqueShadow.h"
#include "render/shadows/character/MWShadowCaster.h"

using namespace engine;
using BraskClient::GameState;

namespace BraskEngine {
namespace {

/// The late step takes the frame's move before any camera follows, whichever was made first.
constexpr int kBeforeTheCameras = -10;

/// Aims wider than this from the camera's forward are out of range.
constexpr float kAimHalfAngle = 60;

float RandomSign() {
    return Random::Value() > 0.5f ? 1.f : -1.f;
}

/// The player camera's camera, or null.
Handle<Camera> PlayerCamera() {
    const Handle<PlayerCameraController> controller = PlayerCameraController::Instance;
    return controller ? controller->GetCamera() : nullptr;
}

}  // namespace

// Defaulted here, where `MoveInputBox` is complete: destroying a `unique_ptr` to it needs the full
// type, which the header then need not include.
PlayerController::PlayerController() = default;
PlayerController::~PlayerController() = default;

void PlayerController::Awake() {
    Debugger::Log(Concat("---Awake ", Name()));
    m_character = GetComponent<Character>();
    InputBox = std::make_unique<MoveInputBox>();
    // The player that awakes last is the one `GetLocalPlayer` returns.
    GameState::GetLocalPlayer = Bind(this, [this] { return GetTransform(); });
}

void PlayerController::Start() {
    _aimAssistTimer = AimAssistCd;
    SetUniqShadowPassEnable(false);
    MWShadowCaster::FirePlayerControllerStartedEvent(this);
}

void PlayerController::Update() {
    // The timer stands still while aim assist is off. It may end a little below zero: 0.01 less a
    // frame of 0.016 leaves -0.006.
    if (IsOpenAimAssist && _aimAssistTimer > 0) {
        _aimAssistTimer -= Time::DeltaTime();
    }
}

void PlayerController::LateUpdate() {
    InputBox->Update(Time::DeltaTime());
    if (const Handle<PlayerCameraController> camera = PlayerCameraController::Instance) {
        camera->UpdateCamera(Time::DeltaTime());
    }
}

void PlayerController::OnDestroy() {
    // Unlike other single components, a later player is found again: the base class's destroy is not wanted.
    Debugger::Log(Concat("---OnDestroy ", Name()));
    // From here on `CheckSetCamera` returns early until the flag is set again.
    HasReady = false;
    if (InputBox) {
        InputBox->Dispose();
    }
}

Handle<MWCharacterUniqueShadow> PlayerController::UniqueShadow() {
    // Kept only once found: a shadow caster adds the marker when it binds, which may be after the first look.
    if (!_uniqueShadow) {
        _uniqueShadow = GetComponent<MWCharacterUniqueShadow>();
    }
    return _uniqueShadow;
}

// Null both without a marker and with one that has no caster bound; the two setters that use this
// then drop their value, so they have to be called again after binding.
Handle<MWShadowCaster> PlayerController::BoundCaster() {
    const Handle<MWCharacterUniqueShadow> marker = UniqueShadow();
    return marker ? marker->BindedShadowCaster : nullptr;
}

void PlayerController::CheckSetCamera(bool resetY) {
    const Handle<PlayerCameraController> camera = PlayerCameraController::Instance;
    if (!camera || !HasReady) {
        return;
    }
    // Without the surface the camera is left without a zoom, rather than with one of an earlier binding.
    const Handle<GameObject> surface = GameObject::Find("Img_ZoomScene");
    camera->SetCameraZoom(surface ? surface->GetComponent<BaseCameraZoom>() : nullptr);
    const Handle<Transform> view = EngineExtends::GetChildByName(*GetTransform(), "ModelRoot");
    camera->SetSelfGO(GetGameObject(), view ? view->GetGameObject() : nullptr, resetY);
    if (const BraskClient::LuaScriptMgr* host = BraskClient::LuaScriptMgr::Instance()) {
        host->CallLuaFunction("CameraManager", "setInited");
    }
    // Calling this again for the same player adds no second listener.
    GetGameObject()->GetOrAddComponent<GameAudio::Components::AudioListener3D>();
}

bool PlayerController::SetUniqShadowPassEnable(bool enable) {
    const Handle<MWCharacterUniqueShadow> marker = UniqueShadow();
    if (!marker) {
        return false;
    }
    // Disabling does not try to bind. When enabling, the marker's caster is read again after the
    // event, because it may have been set during the call.
    if (enable && !marker->BindedShadowCaster) {
        MWShadowCaster::FirePlayerControllerStartedEvent(this);
    }
    const Handle<MWShadowCaster> caster = marker->BindedShadowCaster;
    return caster && caster->SetCasterEnable(enable);
}

void PlayerController::SetShadowTarget(Handle<GameObject> target) {
    if (const Handle<MWShadowCaster> caster = BoundCaster()) {
        caster->SetTargetObject(target);
    }
}

void PlayerController::SetShadowCameraSize(float size) {
    if (const Handle<MWShadowCaster> caster = BoundCaster()) {
        caster->ForceCameraSize = size;
    }
}

void PlayerController::ToggleSelfShadow(bool visible) {
    // Changes only whether the meshes receive shadows; what they cast is left alone.
    for (const Handle<SkinnedMeshRenderer> renderer : GetComponentsInChildren<SkinnedMeshRenderer>(true)) {
        renderer->SetReceiveShadows(visible);
    }
}

void PlayerController::Diffuse(float angleX, float angleY, Vector3& direction, const Vector3& up,
                               const Vector3& right) {
    // Each angle is applied in full and only its side is random, so one direction has four
    // possible results: with 2 and 1 it turns by 2 degrees to either side about `up`, then by 1
    // degree to either side about `right`. `right` is not turned along by the first rotation.
    const float signX = RandomSign();
    const float signY = RandomSign();
    direction = Quaternion::AngleAxis(signX * angleX, up) * direction;
    direction = Quaternion::AngleAxis(signY * angleY, right) * direction;
}

Vector3 PlayerController::RaycastHitPoint(const Vector3& direction, float range) {
    const Handle<Camera> camera = PlayerCamera();
    const Vector3 origin = camera ? camera->GetTransform()->Position() : Vector3::Zero();
    RaycastHit hit;
    // A hit on the local player is treated as a miss; the ray is not continued behind it.
    if (Physics::Raycast(origin, direction, hit, range, PerfTuner::TpsHitLayerMask) && hit.collider &&
        !hit.collider->GetGameObject()->CompareTag("LocalPlayer")) {
        return hit.point;
    }
    // Normalized so that the point lies `range` away whatever the length of `direction`: (0, 0, 2)
    // with a range of 100 gives a point 100 ahead on z, not 200.
    return origin + direction.Normalized() * range;
}

bool PlayerController::IsInRange(const Vector3& point) const {
    const Handle<Camera> camera = PlayerCamera();
    if (!camera || !ArmIKPoint || !MuzzlePoint) {
        return false;
    }
    // The angle is taken at the player, not at the camera, and exactly 60 degrees is already out.
    // The point must also lie farther from the arm than the muzzle does: with the muzzle 0.8 from
    // the arm, a point 0.5 away is refused whatever its angle.
    const Vector3 toPoint = point - GetTransform()->Position();
    const Vector3 arm = ArmIKPoint->Position();
    return Vector3::Angle(toPoint, camera->GetTransform()->Forward()) < kAimHalfAngle &&
           Vector3::Distance(point, arm) > Vector3::Distance(MuzzlePoint->Position(), arm);
}

// The strings are the names scripts use and need not match the members: `Character` stands for
// `m_character`.
void PlayerController::Describe(ClassBuilder<PlayerController>& type) {
    using Self = PlayerController;
    type.ExecutionOrder(kBeforeTheCameras)
        .Field("HasReady", &Self::HasReady, Scripted)
        .Field("CameraLookAtOffset", &Self::CameraLookAtOffset, Saved | Scripted)
        .Field("DeltaAngle", &Self::DeltaAngle, Saved | Scripted)
        .Field("Character", &Self::m_character, Scripted)
        .Field("IsCrosshairOriginSize", &Self::IsCrosshairOriginSize, Scripted)
        .Field("IsAimSomeone", &Self::IsAimSomeone, Scripted)
        .Field("MuzzlePoint", &Self::MuzzlePoint, Saved | Scripted)
        .Field("ArmIKPoint", &Self::ArmIKPoint, Saved | Scripted)
        .Field("HandIKPoint", &Self::HandIKPoint, Saved | Scripted)
        .Field("AimTarget", &Self::AimTarget, Scripted)
        .Field("InvalidAim", &Self::InvalidAim, Scripted)
        .Field("IsOpenAimAssist", &Self::IsOpenAimAssist, Saved | Scripted)
        .Field("AimAssistCd", &Self::AimAssistCd, Saved | Scripted)
        .Field("AimAssistUnitRange", &Self::AimAssistUnitRange, Saved | Scripted)
        .Field("AimAssistPartRange", &Self::AimAssistPartRange, Saved | Scripted)
        .Property("UniqueShadow", &Self::UniqueShadow, Scripted)
        .Method("CheckSetCamera", &Self::CheckSetCamera, Scripted)
        .Method("SetGrassParam", &Self::SetGrassParam, Scripted)
        .Method("SetUniqShadowPassEnable", &Self::SetUniqShadowPassEnable, Scripted)
        .Method("SetShadowTarget", &Self::SetShadowTarget, Scripted)
        .Method("SetShadowCameraSize", &Self::SetShadowCameraSize, Scripted)
        .Method("PoolReset", &Self::PoolReset, Scripted)
        .Method("PoolReuse", &Self::PoolReuse, Scripted)
        .Method("LuaReuse", &Self::LuaReuse, Scripted);
}

}  // namespace BraskEngine
