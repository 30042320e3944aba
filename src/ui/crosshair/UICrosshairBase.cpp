/*
 * Drives a crosshair whose spread is one number, `_size.x`, from which radii and gaps are scaled.
 * `OnFire` raises it and `FixedUpdate` lowers it again through `Decay`; both end in the virtual
 * `SetSizes`, where the rifle adds its cross. The limits and rates come from the manager's
 * `CurrentData`, so without it the spread stands still. `Awake` records the resting radii and gaps
 * that later scaling starts from. Apart from the spread, `OnEnable` picks the visible groups from
 * the manager's state, and tweens play the fades, the reload ring and the hit lines.
 */
#include "ui/crosshair/UICrosshairBase.h"

#include <fmt/core.h>

#include <cmath>

#include "core/Debugger.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "ui/crosshair/CrosshairPlayer.h"
#include "ui/crosshair/CrosshairShapes.h"

using namespace engine;

namespace {

/// The decay rates are given per thirtieth of a second.
constexpr float kRateFrames = 30;
constexpr float kRestingRotation = 90;
constexpr float kOpenRotation = 45;
constexpr float kRestingRadius = 6;
constexpr float kOpenRadius = 18;
constexpr float kCrossGapFrom = 30;
constexpr float kCrossGapTo = 20;
constexpr float kReloadAlpha = 0.5f;

// The tolerance is relative, so it grows with the values: around 100 it is 0.0001. Two zeros count
// as equal, but zero and a non-zero value do not.
bool IsApproximately(float a, float b) {
    return std::abs(a - b) <= 1e-6f * std::max(std::abs(a), std::abs(b));
}

void SetGroup(const Handle<GameObject>& group, bool active) {
    if (group) {
        group->SetActive(active);
    }
}

void SetShown(Component* shape, bool shown) {
    if (shape) {
        shape->GetGameObject()->SetActive(shown);
    }
}

/// Tweens a value of a shape that may be gone by the next step.
template <class Shape>
TweenPtr Animate(Handle<Shape> shape, float from, float to, float duration, void (*set)(Shape&, float)) {
    // The handle is tested at each step, so a destroyed shape only skips the setter. The tween
    // itself is not stopped here, and a completion attached to it does not depend on the shape.
    return Tweens::Between<float>(from, to, duration, [shape, set](float value) {
        if (shape) {
            set(*shape, value);
        }
    });
}

}  // namespace

CrosshairManager::CrosshairData* UICrosshairBase::Data() {
    const Handle<CrosshairManager> manager = Manager();
    // Also null while the manager has no `CurrentData`, so callers cover both cases by testing one
    // pointer.
    return manager && manager->CurrentData ? manager->CurrentData.get() : nullptr;
}

void UICrosshairBase::Awake() {
    SetShown(Lines.Get(), false);
    if (OuterCircle && OuterCircle->Image) {
        OuterCircle->Image->GetGameObject()->SetActive(false);
    }
    // `SetCircleSize` scales from these radii. Reading a radius again later would give one that is
    // already scaled.
    for (const Handle<CrosshairCircle> circle : {InnerCircle, OuterCircle}) {
        if (circle) {
            _initRadiusDictionary.insert_or_assign(circle, circle->GetRadius());
        }
    }
    RecordGap(Lines.Get());
    if (Lines) {
        // Each hit tween starts from this size, whatever size the previous one left on the lines.
        _lineSizeOrigin = _lineSize = Lines->GetImageSize();
    }
}

void UICrosshairBase::RecordGap(CrosshairRectangle* rectangle) {
    if (rectangle) {
        _initGapDictionary.insert_or_assign(rectangle, rectangle->GetGap());
    }
}

void UICrosshairBase::OnEnable() {
    const Handle<CrosshairManager> manager = Manager();
    if (!manager) {
        return;
    }
    using State = CrosshairManager::CrosshairState;
    // A crosshair that is enabled late catches up with the state the manager already holds. `None`
    // leaves the groups as they are.
    switch (manager->CurrentState) {
        case State::None:
            return;
        case State::Hide:
            return Hide();
        case State::Thumb:
            return ShowThumb();
        case State::Crosshair:
            return ShowCrosshair();
        case State::Disable:
            return ShowDisable();
    }
    // Reached only by a number outside the enumeration, since each case above returns.
    throw std::out_of_range(
        fmt::format("CurrentState {} is no crosshair state.", static_cast<int>(manager->CurrentState)));
}

// The spread.

float UICrosshairBase::OnFire() {
    // Firing switches `Decay` from `DecrementFree` back to the two staged rates.
    _isShootStopped = false;
    ICrosshairPlayer* player = ICrosshairPlayer::Find();
    if (player) {
        player->SetIsCrosshairOriginSize(false);
    }
    const CrosshairManager::CrosshairData* data = Data();
    float s = _size.x;
    if (data) {
        // With `Size1` 40, `Size2` 60, `Increment1` 10 and `Increment2` 8, a spread of 35 goes to
        // 45, 53 and then 60. Only the second kind of step is capped, so the first may pass
        // `Size1`. From `Size2` on, a shot adds nothing.
        if (s < data->Size1) {
            s += data->Increment1;
        } else if (s < data->Size2) {
            s = std::min(data->Size2, s + data->Increment2);
        }
    }
    SetSizes({s, s});
    return s;
}

void UICrosshairBase::FixedUpdate() {
    const CrosshairManager::CrosshairData* data = Data();
    if (!data) {
        return;
    }
    const float dt = Time::FixedDeltaTime();
    // The timer counts up to the delay and then rests until `StopShoot` sets it back to 0. With a
    // delay of 0.1 and steps of 0.02 the flag turns true after about five steps.
    if (_stopShootTimer < data->ExitDelayTime) {
        _stopShootTimer += dt;
        if (_stopShootTimer >= data->ExitDelayTime) {
            _isShootStopped = true;
        }
    }
    Decay(dt);
}

// Dereferences `Data()` without a test, so the caller must have checked it, as `FixedUpdate` does.
void UICrosshairBase::Decay(float deltaTime) {
    const CrosshairManager::CrosshairData& data = *Data();
    float s = _size.x;
    // At rest the shapes are not written again, and the player's flag is set only if it is not set
    // yet.
    if (IsApproximately(s, data.InitSize)) {
        ICrosshairPlayer* player = ICrosshairPlayer::Find();
        if (player && !player->GetIsCrosshairOriginSize()) {
            player->SetIsCrosshairOriginSize(true);
        }
        return;
    }
    // The spread falls in two stages, and each is clamped to its floor. A fall that would cross
    // `Size1` ends there for this step, and the next step uses the lower stage. Landing exactly on
    // `InitSize` is what lets the test above end the decay.
    if (s > data.Size1) {
        const float rate = _isShootStopped ? data.DecrementFree : data.Decrement2;
        // A rate of 2 over a step of 0.02 seconds takes off 2 * 0.02 * 30 = 1.2.
        s = std::max(data.Size1, s - rate * deltaTime * kRateFrames);
    } else if (s > data.InitSize) {
        const float rate = _isShootStopped ? data.DecrementFree : data.Decrement1;
        s = std::max(data.InitSize, s - rate * deltaTime * kRateFrames);
    }
    SetSizes({s, s});
}

void UICrosshairBase::InitSize() {
    const CrosshairManager::CrosshairData* data = Data();
    const float s = data ? data->InitSize : 0;
    SetSizes({s, s});
}

void UICrosshairBase::SetSizes(Vector2 size) {
    // The spread is stored even without data; only the shapes are then left alone.
    _size = size;
    SetCircleSize(InnerCircle.Get(), size);
    SetCircleSize(OuterCircle.Get(), size);
}

void UICrosshairBase::SetCircleSize(CrosshairCircle* circle, Vector2 size) {
    CrosshairManager::CrosshairData* data = Data();
    if (!circle || !data) {
        return;
    }
    circle->SetImageSize(size);
    // The 1 is written into the manager's data, not into a local copy, so `Decay` and `InitSize`
    // work with it from then on.
    if (data->InitSize == 0) {
        data->InitSize = 1;
        Debugger::LogError("Error 0 is used as a divisor !!!");
    }
    // A recorded radius of 6 at an `InitSize` of 20 becomes 9 for a size of 30. Scaling from the
    // recorded radius keeps repeated calls from compounding.
    circle->SetRadius(size.x / data->InitSize * _initRadiusDictionary.GetOr(circle, circle->GetRadius()));
}

void UICrosshairBase::SetCrossSize(CrosshairRectangle* rectangle, Vector2 size) {
    CrosshairManager::CrosshairData* data = Data();
    if (!rectangle || !data) {
        return;
    }
    rectangle->SetImageSize(size);
    if (data->InitSize == 0) {
        data->InitSize = 1;
        Debugger::LogError("Error 0 is used as a divisor !!!");
    }
    // The hit lines and the rifle's cross share this rule, each with its own recorded gap.
    rectangle->SetGap(size.x / data->InitSize * _initGapDictionary.GetOr(rectangle, rectangle->GetGap()));
}

// Colours, reloads and hits.

void UICrosshairBase::SetColors(const Color& color) {
    if (InnerCircle) {
        InnerCircle->SetColor(color);
    }
}

void UICrosshairBase::SetAlpha(CrosshairCircle* circle, float alpha) {
    if (circle) {
        circle->SetColor(circle->GetColor().WithAlpha(alpha));
        circle->SetBDColor(circle->GetBDColor().WithAlpha(alpha));
    }
}

void UICrosshairBase::SetAlpha(CrosshairRectangle* rectangle, float alpha) {
    if (rectangle) {
        rectangle->SetColor(rectangle->GetColor().WithAlpha(alpha));
        rectangle->SetBDColor(rectangle->GetBDColor().WithAlpha(alpha));
    }
}

void UICrosshairBase::Reload(float duration) {
    if (OuterCircle && OuterCircle->Image) {
        OuterCircle->Image->GetGameObject()->SetActive(true);
    }
    SetAlpha(InnerCircle.Get(), kReloadAlpha);
    if (!OuterCircle) {
        return;
    }
    OuterCircle->SetFillAmount(0);
    // The ring fills from 0 to 1 over the reload. `OnReloadEnd` is virtual, so the bound pointer
    // reaches the rifle's override, which restores the cross as well.
    Animate<CrosshairCircle>(OuterCircle, 0, 1, duration, [](CrosshairCircle& ring, float fill) {
        ring.SetFillAmount(fill);
    })->OnComplete(Bind(this, &UICrosshairBase::OnReloadEnd));
}

void UICrosshairBase::OnReloadEnd() {
    if (OuterCircle && OuterCircle->Image) {
        OuterCircle->Image->GetGameObject()->SetActive(false);
    }
    SetAlpha(InnerCircle.Get(), 1);
}

void UICrosshairBase::PlayLineTween(bool hitHead) {
    if (Lines && !Lines->GetGameObject()->ActiveSelf()) {
        Lines->GetGameObject()->SetActive(true);
    }
    // Left running, the earlier tween would keep resizing the lines and hide them at its own end,
    // in the middle of the new one.
    if (_lineTween && _lineTween->IsPlaying()) {
        _lineTween->Kill();
    }
    const Handle<CrosshairManager> manager = Manager();
    const CrosshairManager::CrosshairData* data = Data();
    if (!Lines || !manager || !data) {
        return;
    }
    // Sets the start size at once, without waiting for the first step of the tween.
    SetCrossSize(Lines.Get(), _lineSizeOrigin);
    Lines->SetColor(hitHead ? manager->HitHeadColor : manager->HitBodyColor);
    // Runs from the size recorded in `Awake` to the spread at the time of the hit, then hides the
    // lines.
    _lineTween = Tweens::Between<float>(_lineSizeOrigin.x, _size.x, data->LineTweenDuration,
                                        Bind(this,
                                             [this](float v) {
                                                 _lineSize = {v, v};
                                                 SetCrossSize(Lines.Get(), _lineSize);
                                             }))
                     ->OnComplete(Bind(this, [this] { SetShown(Lines.Get(), false); }));
}

// What is shown.

void UICrosshairBase::Show(bool scale, bool thumb, bool disable) {
    // `LineGroup` is not switched here, so the callers turn it off themselves.
    SetGroup(ScaleGroup, scale);
    SetGroup(ThumbGroup, thumb);
    SetGroup(DisableGroup, disable);
}

void UICrosshairBase::Hide() {
    Show(false, false, false);
    SetGroup(LineGroup, false);
}

void UICrosshairBase::ShowDisable() {
    Show(false, false, true);
    SetGroup(LineGroup, false);
}

void UICrosshairBase::ShowThumb() {
    Show(false, true, false);
    SetGroup(LineGroup, false);
    Animate<CrosshairCircle>(Thumb, 0, 1, ThumbTweenerDuration,
                             [](CrosshairCircle& thumb, float alpha) { SetAlpha(&thumb, alpha); });
}

void UICrosshairBase::ShowCrosshair() {
    SetGroup(ScaleGroup, true);
    SetGroup(DisableGroup, false);
    // `ThumbGroup` has to stay active while the thumb fades out, so it is switched off on
    // completion and not together with the groups above.
    Animate<CrosshairCircle>(Thumb, 1, 0, ThumbTweenerDuration, [](CrosshairCircle& thumb, float alpha) {
        SetAlpha(&thumb, alpha);
    })->OnComplete(Bind(this, [this] { SetGroup(ThumbGroup, false); }));
    // In the same time, the circle turns from 90 to 45 degrees and its radius grows from 6 to 18.
    // Neither tween touches `_size`, so the next `SetSizes` scales from the recorded radius again.
    Animate<CrosshairCircle>(InnerCircle, kRestingRotation, kOpenRotation, InnerCircleTweenerDuration,
                             [](CrosshairCircle& circle, float degrees) { circle.SetElementRotation(degrees); });
    Animate<CrosshairCircle>(InnerCircle, kRestingRadius, kOpenRadius, InnerCircleTweenerDuration,
                             [](CrosshairCircle& circle, float radius) { circle.SetRadius(radius); });
    OnCrosshairShowed();
}

void UICrosshairBase::Describe(ClassBuilder<UICrosshairBase>& type) {
    using Self = UICrosshairBase;
    type.Field("InnerCircle", &Self::InnerCircle, Saved)
        .Field("OuterCircle", &Self::OuterCircle, Saved)
        .Field("Lines", &Self::Lines, Saved)
        .Field("Thumb", &Self::Thumb, Saved)
        .Field("ScaleGroup", &Self::ScaleGroup, Saved)
        .Field("LineGroup", &Self::LineGroup, Saved)
        .Field("ThumbGroup", &Self::ThumbGroup, Saved)
        .Field("DisableGroup", &Self::DisableGroup, Saved)
        .Field("ThumbTweenerDuration", &Self::ThumbTweenerDuration, Saved)
        .Field("InnerCircleTweenerDuration", &Self::InnerCircleTweenerDuration, Saved);
}

// The rifle's cross.

void UICrosshairRifle::Awake() {
    UICrosshairBase::Awake();
    // `SetSizes` scales the cross too, so its resting gap is recorded like that of the hit lines.
    RecordGap(Cross.Get());
}

void UICrosshairRifle::SetSizes(Vector2 size) {
    UICrosshairBase::SetSizes(size);
    SetCrossSize(Cross.Get(), size);
}

void UICrosshairRifle::SetColors(const Color& color) {
    UICrosshairBase::SetColors(color);
    if (Cross) {
        Cross->SetColor(color);
    }
}

void UICrosshairRifle::Reload(float duration) {
    UICrosshairBase::Reload(duration);
    SetAlpha(Cross.Get(), kReloadAlpha);
}

void UICrosshairRifle::OnReloadEnd() {
    UICrosshairBase::OnReloadEnd();
    SetAlpha(Cross.Get(), 1);
}

void UICrosshairRifle::OnCrosshairShowed() {
    // The gap closes from 30 to 20. The one recorded in `Awake` stays the reference for
    // `SetCrossSize`.
    Animate<CrosshairRectangle>(Cross, kCrossGapFrom, kCrossGapTo, CrossTweenerDuration,
                                [](CrosshairRectangle& cross, float gap) { cross.SetGap(gap); });
}

void UICrosshairRifle::Describe(ClassBuilder<UICrosshairRifle>& type) {
    type.Field("Cross", &UICrosshairRifle::Cross, Saved)
        .Field("CrossTweenerDuration", &UICrosshairRifle::CrossTweenerDuration, Saved);
}

void UICrosshairShotgun::Describe(ClassBuilder<UICrosshairShotgun>& /*type*/) {}
