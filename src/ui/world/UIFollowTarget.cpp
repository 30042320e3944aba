/*
 * Places a label at a target in the world and sizes it to suit the camera. SetTarget supplies the
 * target, its height offset and the kind of label; SetTransform then does the work for whichever
 * transform it is given, and returns early without a target or camera. Enabling, disabling and
 * destroying keep UITopInfoManager informed, with isNew marking an object that still has to be
 * added to its parent.
 */
#include "ui/world/UIFollowTarget.h"

#include <fmt/core.h>
#include <cmath>
#include <cstdlib>

#include "core/GameState.h"
#include "engine/graphics/Camera.h"
#include "engine/math/Random.h"
#include "engine/object/MathTypes.h"
#include "engine/scene/GameObject.h"
#include "ui/hud/GpuHudDataAccessor.h"
#include "ui/world/UITopInfoManager.h"

using namespace engine;
using BraskClient::GameState;

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr int kFirstAwayDistance = 1000;
constexpr int kAwayDistanceEnd = 3000;
constexpr float kLargestScale = 3;
constexpr float kFarFrustum = 35;
constexpr float kNearFrustum = 3;
constexpr float kLoweringRate = 0.125f;
constexpr float kFarLowering = 4;
constexpr float kPlayerPitchMin = 10;
constexpr float kPlayerPitchMax = 90;
constexpr float kPlayerPullBack = 2;

/// As text with two decimals and back, which is how the anchor is steadied.
float TwoDecimals(float value) {
    const std::string text = fmt::format("{:.2f}", value);
    char* end = nullptr;
    const float parsed = std::strtof(text.c_str(), &end);
    // strtof follows the C locale: where the decimal sign is a comma it stops at the point, and
    // the unrounded value is returned instead of a truncated one.
    return end != text.c_str() && *end == '\0' ? parsed : value;
}

bool IsLive(const Handle<Camera>& camera) {
    return camera && camera->IsEnabled() && camera->GetGameObject()->ActiveInHierarchy();
}

}  // namespace

UIFollowTarget::UIFollowTarget() = default;

void UIFollowTarget::Awake() {
    _thisTransform = GetTransform();
    isNew = true;
}

void UIFollowTarget::SetTarget(Handle<Transform> target, float height, bool isChat, bool isPlayer, bool isLoot) {
    _target = target;
    heitVect = {0, height, 0};
    iChat = isChat;
    iPlayer = isPlayer;
    iLootItem = isLoot;
    m_Awaydis = static_cast<float>(Random::Range(kFirstAwayDistance, kAwayDistanceEnd));
}

void UIFollowTarget::Follow() {
    _thisTransform = GetTransform();
    // Makes the next OnEnable or SetTransform hand the object to the manager's AddParent again.
    isNew = true;
}

// The position is ignored; the call just looks up the cameras when either is missing.
void UIFollowTarget::SetUIPos(const Vector3& /*position*/) {
    if (!_mainCamera || !_uiCamera) {
        FindCamera();
    }
}

void UIFollowTarget::FindCamera() {
    if (const Handle<Camera> camera = GameState::GetGameCamera()) {
        _mainCamera = camera;
    }
    if (!IsLive(_mainCamera)) {
        if (const Handle<Camera> plot = GameState::GetPlotCamera()) {
            _mainCamera = plot;
        }
    }
    if (GameState::GameManager) {
        _uiCamera = GameState::UICamera;
    }
}

Handle<Camera> UIFollowTarget::ChooseCamera() {
    Handle<Camera> camera = GameState::GetGameCamera();
    // The plot camera stands in just for a game camera that exists but is not live. With no plot
    // camera, the inactive game camera is still used.
    if (camera && !IsLive(camera)) {
        if (const Handle<Camera> plot = GameState::GetPlotCamera()) {
            camera = plot;
        }
    }
    return camera;
}

void UIFollowTarget::OnEnable() {
    const Handle<UITopInfoManager> manager = UITopInfoManager::Instance;
    // isNew stays true here, so SetTransform can register the object once a manager exists.
    if (!manager) {
        return;
    }
    if (isNew) {
        manager->AddParent(*this);
        isNew = false;
    }
    manager->AddUIlist(*this);
}

void UIFollowTarget::OnDisable() {
    const Handle<UITopInfoManager> manager = UITopInfoManager::Instance;
    // ActiveSelf stays true when just a parent is hidden or this component is disabled, so the
    // object is recycled only when it was itself switched off.
    if (manager && !GetGameObject()->ActiveSelf()) {
        manager->onReycle(*this);
        index = -1;
    }
}

void UIFollowTarget::DestroyStep() {
    if (const Handle<UITopInfoManager> manager = UITopInfoManager::Instance) {
        manager->onRemove(*this);
        index = -1;
    }
}

void UIFollowTarget::SetTransform(Handle<Transform> m) {
    if (isNew) {
        if (const Handle<UITopInfoManager> manager = UITopInfoManager::Instance) {
            isNew = false;
            manager->AddParent(*this);
            manager->AddUIlist(*this);
        }
    }
    // Nobody drives a camera outside the game: then nothing moves.
    const Handle<Camera> cam = ChooseCamera();
    if (!_target || !cam || !m) {
        return;
    }
    const Vector3 p = cam->GetTransform()->Position();
    const Vector3 forward = cam->GetTransform()->Forward();
    // A negative product means the target is behind the camera, where the label is parked at
    // m_AwayPos and `dis` takes the random distance drawn in SetTarget.
    if (Vector3::Dot(forward, _target->Position() - p) < 0) {
        dis = m_Awaydis;
        m->SetPosition(m_AwayPos);
        return;
    }
    // Looking along the camera's forward keeps the label parallel to the view. The player's
    // pull-back below relies on this, as it moves along m's own forward.
    m->LookAt(m->Position() + forward);

    const Vector3 raw = _target->Position() + heitVect;
    const Vector3 anchor(TwoDecimals(raw.x), TwoDecimals(raw.y), TwoDecimals(raw.z));
    dis = Vector3::Distance(anchor, p);
    const float halfAngle = std::tan(cam->FieldOfView() * 0.5f * kDegreesToRadians);
    // Height of the view at the anchor's distance: 60 degrees at distance 10 gives 2 * 10 * 0.577
    // = 11.5. Scaling by it keeps the label's apparent size steady until the cap of 3.
    const float f = 2 * dis * halfAngle;
    if (!iPlayer) {
        m->SetLocalScale(Vector3::One() * std::min(f / frustumValue, kLargestScale));
    }
    Vector3 position = anchor;
    if (!iLootItem) {
        // The offset grows with the view height and meets the far value without a jump: 11 gives
        // 1, and 35 would give 32 * 0.125 = 4. Below 3 it turns negative and points the other way.
        position += hVect * (f < kFarFrustum ? (f - kNearFrustum) * kLoweringRate : kFarLowering);
    }
    m->SetPosition(position);

    if (iPlayer) {
        const Handle<Transform> controller = GameState::GetGameCameraController();
        const Transform& turned = controller ? *controller : *cam->GetTransform();
        const float pitch = turned.LocalEulerAngles().x;
        float scale = f / frustumValue;
        if (pitch > kPlayerPitchMin && pitch < kPlayerPitchMax) {
            // The steeper the camera looks down, the further the label moves towards it: pitch 30
            // gives 2 * cos(60) = 1. The scale then uses the shortened distance, so the label does
            // not look bigger for being nearer.
            const float u = kPlayerPullBack * std::cos((kPlayerPitchMax - pitch) * kDegreesToRadians);
            m->SetPosition(m->Position() - m->Forward().Normalized() * u);
            scale = std::min((dis - u) * 2 * halfAngle / frustumValue, kLargestScale);
        }
        m->SetLocalScale(Vector3::One() * scale);
    }
    // Comes last because the player branch may have moved the label again; a parked label returns
    // before reaching this.
    if (mGpuHudDataAccessor) {
        mGpuHudDataAccessor->Position(m->Position());
        mGpuHudDataAccessor->RefreshPosition();
    }
}

void UIFollowTarget::Describe(ClassBuilder<UIFollowTarget>& type) {
    using Self = UIFollowTarget;
    // Scripts reach LateStep under the name LateUpdate. The defaults let them call SetTarget with
    // a target alone, giving height 0 and all three flags false.
    type.Field("_mainCamera", &Self::_mainCamera, Saved)
        .Field("_uiCamera", &Self::_uiCamera, Saved)
        .Field("_target", &Self::_target, Saved)
        .Field("_thisTransform", &Self::_thisTransform, Saved)
        .Field("m_Awaydis", &Self::m_Awaydis, Saved)
        .Field("use3dView", &Self::use3dView, Saved)
        .Field("heitVect", &Self::heitVect, Saved)
        .Field("hVect", &Self::hVect, Saved)
        .Field("m_AwayPos", &Self::m_AwayPos, Saved)
        .Field("_targetPos", &Self::_targetPos, Saved)
        .Field("iChat", &Self::iChat, Saved)
        .Field("dis", &Self::dis, Saved)
        .Field("index", &Self::index, Saved)
        .Field("mGpuHudDataAccessor", &Self::mGpuHudDataAccessor, Scripted)
        .Field("iPlayer", &Self::iPlayer, Saved)
        .Field("iLootItem", &Self::iLootItem, Saved)
        .Field("frustumValue", &Self::frustumValue, Saved)
        .Field("isNew", &Self::isNew, Saved)
        .Method("SetTarget", &Self::SetTarget, Scripted)
        .Defaults({0.0f, false, false, false})
        .Method("Follow", &Self::Follow, Scripted)
        .Method("SetUIPos", &Self::SetUIPos, Scripted)
        .Method("LateUpdate", &Self::LateStep, Scripted);
}
