#pragma once

#include <memory>

#include "engine/canvas/events/EventHandlers.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Scene;
enum class LoadSceneMode;
}  // namespace engine

namespace BraskEngine {

class BaseCameraController;

/// The screen area that takes the zoom gestures of one camera controller. It owns the zoom distance: signed, between
/// the farthest `m_MinDistance` and the nearest `m_MaxDistance`, changed by pinch steps that a damped follow smooths,
/// or animated to a target with a callback. Each change re-derives the shadow distance. Main thread only.
class BaseCameraZoom : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
    BRASK_CLASS(BaseCameraZoom, engine::Behaviour)

public:
    float GetDistance() const { return m_distance; }
    /// Stops any damped follow.
    void SetDistance(float value);
    /// Animates back to `m_BaseDist`.
    void RevertInitSet(engine::Action<> call);
    /// Animates to `tar_dis`, or to `m_FarDistance` for NaN. The callback runs once, on arrival.
    void SetToTargetDist(float tar_dis, engine::Action<> call);
    bool IsInitDist() const;
    /// Whether a pinch sample was taken since the last call.
    bool CheckZoom();
    /// Smaller during the bound controller's close-up.
    float GetStepDistance() const;
    void SetFixedNormalShadowDistance(float distance) { FixedNormalShadowDistance = distance; }
    /// The quality settings' shadow distance, and the player's self-shadow.
    void UpdateShadowDistance();
    /// The pipeline's shadow distance; the player camera calls it every frame.
    void UpdateShadow();
    void UpdateFog();
    /// Takes the fog range of the scene that is loaded.
    void OnLevelLoaded();

    void OnPointerDown(engine::PointerEventData& event) override;
    void OnPointerUp(engine::PointerEventData& event) override;

    /// Touch gestures.
    virtual void OtherPlatFormScrollView();
    /// The mouse wheel.
    virtual void EditorScrollView();
    virtual bool CanNotZoom() { return false; }

    float m_distance = 0;
    float m_MinDistance = -15;
    float m_MaxDistance = -2;
    float m_cacheMaxDistance = -2;
    float m_FarDistance = -12;
    float m_BaseDist = -7;
    float stepDistance = 0.3f;
    float m_PreDistance = 0;
    int m_Factor = 0;  ///< The pinch's dead zone, in pixels of spread.
    int m_Cnt = 0;
    bool m_IsZoom = false;
    bool m_hasZoom = false;
    bool m_bBanScrollView = false;
    float m_scrollDistance = engine::Mathf::kNaN;
    float m_distanceV = 0;
    bool m_ifReset = false;
    float m_targetDist = 0;
    float m_timereset = 0;
    float m_Speed = 1;
    engine::Action<> OnDistanceEndCallBack;
    float m_CachedMaxShadowDistance = 0;
    float FixedNormalShadowDistance = 0;
    float CloseUpShadowDistance = 1.5f;
    float CloseUpDist = 0.7f;
    float FarAwayShadowDistance = 2;
    float FarAwayDist = 1.1f;
    bool m_isUpdateFog = false;
    float m_fogStart = 0;
    float m_fogEnd = 0;
    engine::Handle<BaseCameraController> m_CameraCtrl;
    bool isSceneWalk = false;
    float rate = 1;                ///< For scripts only.
    bool autoUpdateShadow = true;  ///< Written by others; the zoom does not read it.

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    /// One step of the animated move.
    void AdvanceMove();
    /// Where the next pinch step starts from.
    float ScrollBase() const;

private:
    void OnSceneLoaded(std::shared_ptr<engine::Scene> scene, engine::LoadSceneMode mode);

    bool m_subscribed = false;
};

}  // namespace BraskEngine
