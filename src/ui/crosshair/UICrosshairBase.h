#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"
#include "ui/crosshair/CrosshairManager.h"

class CrosshairCircle;
class CrosshairRectangle;

/// A crosshair: a spread circle that widens with each shot and shrinks back in the physics step, hit lines, a
/// reload ring and the groups of the resting, full and disabled marks.
class UICrosshairBase : public engine::Behaviour {
    BRASK_CLASS(UICrosshairBase, engine::Behaviour)

public:
    virtual void SetSizes(engine::Vector2 size);
    virtual void SetColors(const engine::Color& color);
    virtual void Reload(float duration);
    virtual void OnReloadEnd();
    virtual void OnCrosshairShowed() {}

    void ShowThumb();
    void ShowCrosshair();
    void ShowDisable();
    void Hide();
    void InitSize();
    /// Returns the new spread.
    float OnFire();
    void PlayLineTween(bool hitHead);
    void StopShoot() { _stopShootTimer = 0; }

    static engine::Handle<CrosshairManager> Manager() { return CrosshairManager::Instance; }
    /// Null without a manager.
    static CrosshairManager::CrosshairData* Data();

    engine::Handle<CrosshairCircle> InnerCircle;
    engine::Handle<CrosshairCircle> OuterCircle;
    engine::Handle<CrosshairRectangle> Lines;
    engine::Handle<CrosshairCircle> Thumb;
    engine::Handle<engine::GameObject> ScaleGroup;
    engine::Handle<engine::GameObject> LineGroup;
    engine::Handle<engine::GameObject> ThumbGroup;
    engine::Handle<engine::GameObject> DisableGroup;
    float ThumbTweenerDuration = 0.2f;
    float InnerCircleTweenerDuration = 0.3f;

    float GetSize() const { return _size.x; }

protected:
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

    void SetCircleSize(CrosshairCircle* circle, engine::Vector2 size);
    void SetCrossSize(CrosshairRectangle* rectangle, engine::Vector2 size);
    void RecordGap(CrosshairRectangle* rectangle);
    /// Keeps the shape's red, green and blue, and those of its border.
    static void SetAlpha(CrosshairCircle* circle, float alpha);
    static void SetAlpha(CrosshairRectangle* rectangle, float alpha);

private:
    void Show(bool scale, bool thumb, bool disable);
    void Decay(float deltaTime);

    engine::TweenPtr _lineTween;
    engine::Vector2 _lineSizeOrigin;
    engine::Vector2 _lineSize;
    engine::Vector2 _size;
    engine::OrderedMap<engine::Handle<CrosshairCircle>, float> _initRadiusDictionary;
    engine::OrderedMap<engine::Handle<CrosshairRectangle>, float> _initGapDictionary;
    float _stopShootTimer = 0;
    bool _isShootStopped = false;
};

/// Adds a cross of four lines that closes in when the crosshair shows.
class UICrosshairRifle : public UICrosshairBase {
    BRASK_CLASS(UICrosshairRifle, UICrosshairBase)

public:
    void SetSizes(engine::Vector2 size) override;
    void SetColors(const engine::Color& color) override;
    void Reload(float duration) override;
    void OnReloadEnd() override;
    void OnCrosshairShowed() override;

    engine::Handle<CrosshairRectangle> Cross;
    float CrossTweenerDuration = 0.4f;

protected:
    void Awake() override;
};

class UICrosshairShotgun : public UICrosshairBase {
    BRASK_CLASS(UICrosshairShotgun, UICrosshairBase)
};
