#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

class UICrosshairBase;
class UICrosshairRifle;
class UICrosshairShotgun;

/// The crosshair of aiming play, as scripts drive it: its kind, its spread parameters and what it shows. Shots, hits,
/// stops and reloads go on to the current crosshair. Each frame it tints the crosshair over an enemy and shows the
/// disabled mark while the player cannot aim.
class CrosshairManager : public engine::Behaviour {
    BRASK_CLASS(CrosshairManager, engine::Behaviour)

public:
    enum class CrosshairState : int32_t { None = 0, Hide = 1, Thumb = 2, Crosshair = 3, Disable = 4 };
    enum class CrosshairType : int32_t { Rifle = 1, Shotgun = 2 };

    /// The spread, in the crosshair's own units; the rates are per thirtieth of a second.
    class CrosshairData {
        BRASK_CLASS(CrosshairManager::CrosshairData)

    public:
        void SetData(const CrosshairData& data) { *this = data; }

        float InitSize = 0;
        float Size1 = 0;
        float Size2 = 0;
        float Increment1 = 0;
        float Increment2 = 0;
        float Decrement1 = 0;
        float Decrement2 = 0;
        float DecrementFree = 0;
        float ExitDelayTime = 0;
        float LineTweenDuration = 0;
        float AimOffsetRate = 0;
        float AimInnerCircleRate = 0;
        float AimInOutCritical = 0;
    };

    static inline engine::Handle<CrosshairManager> Instance;

    /// `type` is 1 for the rifle and 2 for the shotgun.
    void Change(int type, const std::shared_ptr<CrosshairData>& data);
    void ShowThumb();
    void ShowCrosshair();
    void ShowDisable();
    void Hide();
    void OnFire();
    void PlayLineTween(bool hitHead);
    void StopShoot();
    void Reload(float duration);

    engine::Handle<UICrosshairRifle> CrosshairRifle;
    engine::Handle<UICrosshairShotgun> CrosshairShotgun;
    engine::Color AimTargetColor = engine::Color::Red();
    engine::Color HitHeadColor = engine::Color::Red();
    engine::Color HitBodyColor = engine::Color::White();
    CrosshairState CurrentState = CrosshairState::Thumb;
    CrosshairState PreEnableState = CrosshairState::Thumb;
    CrosshairType CurrentType = CrosshairType::Rifle;
    engine::Handle<UICrosshairBase> CurrentCrosshair;
    std::shared_ptr<CrosshairData> CurrentData = std::make_shared<CrosshairData>();
    float CurrentSize = 0;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateAimColor();
    void UpdateEnabled();

    bool _isRed = false;
};
