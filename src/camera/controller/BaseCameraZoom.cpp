/*
 * Keeps the zoom distance and derives shadow and fog ranges from it. Pinching or scrolling sets
 * m_scrollDistance, which LateUpdate follows smoothly; NaN there means nothing to follow.
 * RevertInitSet and SetToTargetDist start a timed move instead, which AdvanceMove carries out and
 * which shuts out scrolling until it ends. SetDistance jumps and cancels the follow. Distances
 * grow towards the near side, so m_MaxDistance is the nearest position scrolling can reach.
 */
#include "camera/controller/BaseCameraZoom.h"

#include <cmath>

#include "camera/controller/PlayerCameraController.h"
#include "camera/input/PlayerController.h"
#include "character/Character.h"
#include "engine/device/Input.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/scene/SceneManager.h"
#include "lua/LuaRefUpdater.h"
#include "render/pipeline/HVPipeline.h"

namespace BraskEngine {

using namespace engine;

namespace {

constexpr float kFollowSmoothTime = 0.1f;
constexpr float kFollowMaxSpeed = 100;
constexpr float kFollowEnd = 0.01f;
/// The pipeline's shadow distance without a player camera.
constexpr float kShadowWithoutCamera = 8;
constexpr float kShadowPerCameraDistance = 1.6f;

bool PlayerInCloseUp() {
    const Handle<PlayerCameraController> camera = PlayerCameraController::Instance;
    return camera && (camera->m_is_CloseUp || camera->m_closeUpToNPC);
}

}  // namespace

void BaseCameraZoom::Awake() {
    // A camera bound before this zoom's first update would otherwise read a distance of 0, inside a close-up.
    m_distance = m_BaseDist;
    // Close_closeUP gives this limit back when a close-up ends, so a change made to m_MaxDistance
    // after Awake lasts only until then.
    m_cacheMaxDistance = m_MaxDistance;
    m_CachedMaxShadowDistance = QualitySettings::shadowDistance;
}

void BaseCameraZoom::Start() {
    if (m_isUpdateFog) {
        // Covers the scene that is already loaded; the event brings only later ones.
        OnLevelLoaded();
        SceneManager::sceneLoaded += Bind(Handle<BaseCameraZoom>(this), &BaseCameraZoom::OnSceneLoaded);
        m_subscribed = true;
    }
    m_distance = m_BaseDist;
    UpdateShadowDistance();
}

void BaseCameraZoom::OnDestroy() {
    if (m_subscribed) {
        SceneManager::sceneLoaded -= Bind(Handle<BaseCameraZoom>(this), &BaseCameraZoom::OnSceneLoaded);
        m_subscribed = false;
    }
    BraskClient::LuaRefUpdater::OnObjDestroy(this);
}

void BaseCameraZoom::Update() {
    UpdateFog();
}

void BaseCameraZoom::LateUpdate() {
    // A timed move advances inside this call too, so the ban also holds up its progress here, and
    // with it the callback at its end.
    if (!m_bBanScrollView) {
        OtherPlatFormScrollView();
    }
    if (std::isnan(m_scrollDistance)) {
        return;
    }
    m_distance = Mathf::SmoothDamp(m_distance, m_scrollDistance, m_distanceV, kFollowSmoothTime, kFollowMaxSpeed,
                                   Time::DeltaTime());
    UpdateShadowDistance();
    if (std::abs(m_distance - m_scrollDistance) < kFollowEnd) {
        m_distanceV = 0;
        m_scrollDistance = Mathf::kNaN;
    }
}

// Takes the value as it is, without holding it to the limits. A timed move is not stopped: it goes
// on from the new distance.
void BaseCameraZoom::SetDistance(float value) {
    m_distance = value;
    UpdateShadowDistance();
    m_distanceV = 0;
    m_scrollDistance = Mathf::kNaN;
}

// A move already running is replaced, and its callback is dropped without a call.
void BaseCameraZoom::RevertInitSet(Action<> call) {
    m_targetDist = m_BaseDist;
    m_ifReset = true;
    OnDistanceEndCallBack = std::move(call);
    m_timereset = 0;
}

void BaseCameraZoom::SetToTargetDist(float tar_dis, Action<> call) {
    m_targetDist = std::isnan(tar_dis) ? m_FarDistance : tar_dis;
    m_ifReset = true;
    m_timereset = 0;
    OnDistanceEndCallBack = std::move(call);
    m_scrollDistance = Mathf::kNaN;
}

bool BaseCameraZoom::IsInitDist() const {
    return std::abs(m_BaseDist - m_distance) < 0.01f;
}

bool BaseCameraZoom::CheckZoom() {
    // Reading clears the flag, so a pinch is reported once.
    const bool zoomed = m_hasZoom;
    m_hasZoom = false;
    return zoomed;
}

float BaseCameraZoom::GetStepDistance() const {
    if (m_CameraCtrl && m_CameraCtrl->m_is_CloseUp) {
        return m_CameraCtrl->Tuning(&CloseUpData::closeStepDistance);
    }
    return stepDistance;
}

float BaseCameraZoom::ScrollBase() const {
    // Steps build on the distance aimed at, not the one reached: from -5, two quick steps of 0.5
    // aim at -4 although the camera has hardly moved.
    return std::isnan(m_scrollDistance) ? m_distance : m_scrollDistance;
}

void BaseCameraZoom::AdvanceMove() {
    // Each frame covers a growing share of what is left, and the end depends on time alone: with
    // m_Speed 0.5 the share reaches 1 after two seconds, however long the way.
    m_timereset += m_Speed * Time::DeltaTime();
    m_distance = Mathf::Lerp(m_distance, m_targetDist, m_timereset);
    UpdateShadowDistance();
    m_distanceV = 0;
    m_scrollDistance = Mathf::kNaN;
    if (m_timereset < 1) {
        return;
    }
    m_ifReset = false;
    m_timereset = 0;
    SetDistance(m_targetDist);
    // The move is fully settled before the callback runs, so the callback can start another move
    // without that being cleared again.
    const Action<> callback = std::move(OnDistanceEndCallBack);
    OnDistanceEndCallBack = {};
    callback();
}

void BaseCameraZoom::OtherPlatFormScrollView() {
    if (m_ifReset) {
        AdvanceMove();
        return;
    }
    const int count = Input::TouchCount();
    if (count != 2 || CanNotZoom()) {
        return;
    }
    const Touch first = Input::GetTouch(count - 1);
    const Touch second = Input::GetTouch(count - 2);
    if (first.phase != TouchPhase::Moved && second.phase != TouchPhase::Moved) {
        return;
    }
    const float spread = Vector2::Distance(first.position, second.position);
    // 0 means no spread has been measured yet; the first sample only sets the reference.
    if (m_PreDistance == 0) {
        m_PreDistance = spread;
        return;
    }
    m_IsZoom = true;
    m_hasZoom = true;
    const float base = ScrollBase();
    const float step = GetStepDistance();
    // m_Factor is a dead band around the last spread: with a factor of 10 and a last spread of
    // 200, 206 does nothing and 215 adds a step towards the near limit.
    if (spread > m_PreDistance + static_cast<float>(m_Factor)) {
        m_scrollDistance = std::min(base + step, m_MaxDistance);
    } else if (spread < m_PreDistance - static_cast<float>(m_Factor)) {
        m_scrollDistance = std::max(base - step, m_MinDistance);
    }
    // Never reset between gestures: a new pinch's first sample compares against the last one's spread.
    m_PreDistance = spread;
}

void BaseCameraZoom::EditorScrollView() {
    if (m_ifReset) {
        AdvanceMove();
        return;
    }
    if (CanNotZoom()) {
        return;
    }
    const float wheel = Input::MouseScrollDelta().y;
    if (wheel < 0) {
        m_scrollDistance = std::max(ScrollBase() - GetStepDistance(), m_MinDistance);
        m_IsZoom = true;
    } else if (wheel > 0) {
        m_scrollDistance = std::min(ScrollBase() + GetStepDistance(), m_MaxDistance);
        m_IsZoom = true;
    } else {
        m_IsZoom = false;
    }
}

void BaseCameraZoom::UpdateShadowDistance() {
    const float nearOffset = QualitySettings::shadowNearPlaneOffset;
    if (PlayerInCloseUp()) {
        QualitySettings::shadowDistance = nearOffset + 2;
    } else {
        // 0 at the far limit and 1 at the near one, so the two limits must differ. With farthest
        // 50 and nearOffset 3, the result runs from 50 down to 3 + 6 = 9, with 29.5 halfway; a
        // close-up takes 3 + 2 = 5.
        const float nearness = (m_distance - m_MinDistance) / (m_MaxDistance - m_MinDistance);
        const float farthest = m_CachedMaxShadowDistance;
        QualitySettings::shadowDistance = farthest - nearness * (farthest - nearOffset - 6);
    }
    if (const Handle<PlayerController> player = PlayerController::Instance()) {
        if (player->m_character) {
            // Self shadow is on from the base distance inwards.
            player->m_character->SetSelfShadow(m_distance >= m_BaseDist);
        }
    }
}

void BaseCameraZoom::UpdateShadow() {
    using Halvar::SRP::HVPipeline;
    const Handle<PlayerCameraController> camera = PlayerCameraController::Instance;
    if (!camera) {
        HVPipeline::SetShadowDistance(kShadowWithoutCamera);
        return;
    }
    // A disabled camera leaves the pipeline's last shadow distance in place.
    if (camera->getCamera() && !camera->getCamera()->IsEnabled()) {
        return;
    }
    // A positive fixed distance wins; otherwise a camera 5 away gives 5 * 1.6 = 8.
    const float value = FixedNormalShadowDistance > 0 ? FixedNormalShadowDistance
                                                      : camera->getRealCameraDist() * kShadowPerCameraDistance;
    HVPipeline::SetShadowDistance(value);
    if (PlayerInCloseUp()) {
        // Replaces the value set above during a close-up. With CloseUpDist 2, FarAwayDist 6 and a
        // distance of -3, blend is 0.25 and weight 0.0625 * 2.5 = 0.15625. The curve is flat at
        // both ends, so the shadow range changes gently there.
        const float blend = Mathf::Clamp01((std::abs(m_distance) - CloseUpDist) / (FarAwayDist - CloseUpDist));
        const float weight = blend * blend * (3 - 2 * blend);
        HVPipeline::SetShadowDistance(Mathf::LerpUnclamped(CloseUpShadowDistance, FarAwayShadowDistance, weight));
    }
}

void BaseCameraZoom::UpdateFog() {
    RenderSettings& settings = RenderSettings::Active();
    if (!m_isUpdateFog || !settings.fog) {
        return;
    }
    // Added to the scene's own fog range each time, so nothing builds up over frames. With a base
    // of -8 and a distance of -5, farther is -3 and a fog start of 20 becomes 17.
    const float farther = std::abs(m_distance) - std::abs(m_BaseDist);
    settings.fogStartDistance = m_fogStart + farther;
    settings.fogEndDistance = m_fogEnd + farther;
}

void BaseCameraZoom::OnLevelLoaded() {
    const RenderSettings& settings = RenderSettings::Active();
    m_fogStart = settings.fogStartDistance;
    m_fogEnd = settings.fogEndDistance;
}

void BaseCameraZoom::OnSceneLoaded(std::shared_ptr<Scene> /*scene*/, LoadSceneMode /*mode*/) {
    OnLevelLoaded();
}

void BaseCameraZoom::OnPointerDown(PointerEventData& /*event*/) {
    ++m_Cnt;
}

void BaseCameraZoom::OnPointerUp(PointerEventData& /*event*/) {
    m_IsZoom = false;
    --m_Cnt;
}

void BaseCameraZoom::Describe(ClassBuilder<BaseCameraZoom>& type) {
    using Self = BaseCameraZoom;
    // Scripts and saved data reach members through these strings, so a renamed member has to keep
    // its string. Each Defaults belongs to the method just before it and makes that callback
    // optional. Distance goes through SetDistance, so a script that writes it also ends the scroll
    // follow.
    type.Method("IsInitDist", &Self::IsInitDist, Scripted)
        .Method("RevertInitSet", &Self::RevertInitSet, Scripted)
        .Defaults({nullptr})
        .Method("SetToTargetDist", &Self::SetToTargetDist, Scripted)
        .Defaults({nullptr})
        .Method("OnPointerDown", &Self::OnPointerDown, Scripted)
        .Method("OnPointerUp", &Self::OnPointerUp, Scripted)
        .Method("LateUpdate", &Self::LateUpdate, Scripted)
        .Method("SetFixedNormalShadowDistance", &Self::SetFixedNormalShadowDistance, Scripted)
        .Method("UpdateShadow", &Self::UpdateShadow, Scripted)
        .Method("Update", &Self::Update, Scripted)
        .Field("m_MaxDistance", &Self::m_MaxDistance, Saved | Scripted)
        .Field("m_FarDistance", &Self::m_FarDistance, Saved | Scripted)
        .Field("m_MinDistance", &Self::m_MinDistance, Saved | Scripted)
        .Field("rate", &Self::rate, Saved | Scripted)
        .Field("m_IsZoom", &Self::m_IsZoom, Scripted)
        .Field("m_bBanScrollView", &Self::m_bBanScrollView, Saved | Scripted)
        .Field("CloseUpShadowDistance", &Self::CloseUpShadowDistance, Saved | Scripted)
        .Field("CloseUpDist", &Self::CloseUpDist, Saved | Scripted)
        .Field("FarAwayShadowDistance", &Self::FarAwayShadowDistance, Saved | Scripted)
        .Field("FarAwayDist", &Self::FarAwayDist, Saved | Scripted)
        .Field("m_BaseDist", &Self::m_BaseDist, Saved | Scripted)
        .Field("m_Speed", &Self::m_Speed, Saved | Scripted)
        .Field("stepDistance", &Self::stepDistance, Saved | Scripted)
        .Field("isSceneWalk", &Self::isSceneWalk, Saved | Scripted)
        .Field("autoUpdateShadow", &Self::autoUpdateShadow, Saved | Scripted)
        .Field("m_Factor", &Self::m_Factor, Saved)
        .Field("FixedNormalShadowDistance", &Self::FixedNormalShadowDistance, Saved)
        .Property("Distance", &Self::GetDistance, &Self::SetDistance, Scripted);
}

}  // namespace BraskEngine
