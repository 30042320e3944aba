/*
 * Drives one current crosshair, either the rifle's or the shotgun's, and remembers what it shows.
 * CurrentState is the look on screen, and PreEnableState is the look to return to once the player
 * can aim again. ShowThumb and ShowCrosshair record their wish in PreEnableState even while the
 * disabled mark is up, and UpdateEnabled carries it out when the mark goes. Update polls the
 * player controller for both the enemy tint and the mark, while shots and reloads are passed on
 * only if a crosshair is set.
 */
#include "ui/crosshair/CrosshairManager.h"

#include <fmt/core.h>

#include <stdexcept>

#include "character/Character.h"
#include "engine/scene/GameObject.h"
#include "ui/crosshair/CrosshairPlayer.h"
#include "ui/crosshair/UICrosshairBase.h"

using namespace engine;

namespace {

using State = CrosshairManager::CrosshairState;

}  // namespace

void CrosshairManager::Awake() {
    // Play starts with the rifle whatever the saved fields hold, and with fresh data, because
    // CurrentData is not saved.
    CurrentType = CrosshairType::Rifle;
    CurrentCrosshair = CrosshairRifle;
    CurrentData = std::make_shared<CrosshairData>();
    Instance = this;
}

void CrosshairManager::OnDestroy() {
    // Clears Instance only if it still points here; a manager that awoke later has put itself
    // there and must stay.
    if (Instance.Id() == Id()) {
        Instance = nullptr;
    }
}

void CrosshairManager::Update() {
    UpdateAimColor();
    UpdateEnabled();
}

// Calls SetColors only on a change: _isRed remembers whether the tint is on, so aiming at one
// enemy for 60 frames colours the crosshair once.
void CrosshairManager::UpdateAimColor() {
    const ICrosshairPlayer* player = ICrosshairPlayer::Find();
    if (!player) {
        return;
    }
    const Handle<Character> target = player->GetAimTarget();
    if (target && target->IsEnemy) {
        // Without a crosshair _isRed stays false, so the tint is tried again next frame.
        if (!_isRed && CurrentCrosshair) {
            CurrentCrosshair->SetColors(AimTargetColor);
            _isRed = true;
        }
    } else if (_isRed) {
        if (CurrentCrosshair) {
            CurrentCrosshair->SetColors(Color::White());
        }
        _isRed = false;
    }
}

void CrosshairManager::UpdateEnabled() {
    const ICrosshairPlayer* player = ICrosshairPlayer::Find();
    if (!player) {
        return;
    }
    if (player->GetInvalidAim()) {
        ShowDisable();
        return;
    }
    if (CurrentState != State::Disable) {
        return;
    }
    // The state must leave Disable first, since ShowThumb and ShowCrosshair only record the wish
    // while it lasts. Example: the mark is up and a script calls ShowThumb, so PreEnableState
    // becomes Thumb; when aiming is possible again, the state goes from Disable through None to
    // Thumb.
    CurrentState = State::None;
    switch (PreEnableState) {
        case State::Thumb:
            return ShowThumb();
        case State::Crosshair:
            return ShowCrosshair();
        case State::Disable:
            return;
        case State::None:
        case State::Hide:
            break;
    }
    // The Show methods store only Thumb or Crosshair, but PreEnableState is open to scripts and
    // saved data, so other values can turn up. CurrentState is already None here, so the next
    // frame does not throw again unless the mark has come back.
    throw std::out_of_range("PreEnableState must be Thumb, Crosshair or Disable when the disabled mark goes.");
}

void CrosshairManager::Change(int type, const std::shared_ptr<CrosshairData>& data) {
    if (CurrentCrosshair) {
        CurrentCrosshair->GetGameObject()->SetActive(false);
    }
    Handle<UICrosshairBase> picked;
    if (type == static_cast<int>(CrosshairType::Shotgun)) {
        picked = CrosshairShotgun;
    } else if (type == static_cast<int>(CrosshairType::Rifle)) {
        picked = CrosshairRifle;
    } else {
        throw std::out_of_range(fmt::format("type: {} is no crosshair kind; 1 is the rifle and 2 the shotgun.", type));
    }
    CurrentCrosshair = picked;
    if (CurrentCrosshair) {
        CurrentCrosshair->GetGameObject()->SetActive(true);
    }
    CurrentType = static_cast<CrosshairType>(type);
    // Null keeps the present numbers. Otherwise they are copied into the existing object, so
    // references to CurrentData stay good.
    if (data) {
        CurrentData->SetData(*data);
    }
    if (CurrentCrosshair) {
        // Comes last, when the crosshair is active and CurrentData holds the new numbers.
        CurrentCrosshair->InitSize();
    }
}

void CrosshairManager::ShowThumb() {
    PreEnableState = State::Thumb;
    if (CurrentState == State::Thumb || CurrentState == State::Disable) {
        return;
    }
    if (CurrentCrosshair) {
        CurrentCrosshair->ShowThumb();
    }
    CurrentState = State::Thumb;
}

void CrosshairManager::ShowCrosshair() {
    PreEnableState = State::Crosshair;
    if (CurrentState == State::Crosshair || CurrentState == State::Disable) {
        return;
    }
    if (CurrentCrosshair) {
        CurrentCrosshair->ShowCrosshair();
    }
    CurrentState = State::Crosshair;
}

// Leaves PreEnableState alone, because that is what UpdateEnabled returns to.
void CrosshairManager::ShowDisable() {
    if (CurrentState == State::Disable) {
        return;
    }
    if (CurrentCrosshair) {
        CurrentCrosshair->ShowDisable();
    }
    CurrentState = State::Disable;
}

void CrosshairManager::Hide() {
    if (CurrentCrosshair) {
        CurrentCrosshair->Hide();
    }
    CurrentState = State::Hide;
}

void CrosshairManager::OnFire() {
    if (CurrentCrosshair) {
        // Keeps the size that the crosshair reports for this shot, where scripts can read it.
        CurrentSize = CurrentCrosshair->OnFire();
    }
}

void CrosshairManager::PlayLineTween(bool hitHead) {
    if (CurrentCrosshair) {
        CurrentCrosshair->PlayLineTween(hitHead);
    }
}

void CrosshairManager::StopShoot() {
    if (CurrentCrosshair) {
        CurrentCrosshair->StopShoot();
    }
}

void CrosshairManager::Reload(float duration) {
    if (CurrentCrosshair) {
        CurrentCrosshair->Reload(duration);
    }
}

void CrosshairManager::Describe(ClassBuilder<CrosshairManager>& type) {
    using Self = CrosshairManager;
    constexpr MemberFlags kOpen = Saved | Scripted;
    BRASK_ENUM(CrosshairState, None, Hide, Thumb, Crosshair, Disable);
    BRASK_ENUM(CrosshairType, Rifle, Shotgun);
    type.Field("Instance", &Instance, Scripted)
        .Field("CrosshairRifle", &Self::CrosshairRifle, kOpen)
        .Field("CrosshairShotgun", &Self::CrosshairShotgun, kOpen)
        .Field("AimTargetColor", &Self::AimTargetColor, kOpen)
        .Field("HitHeadColor", &Self::HitHeadColor, kOpen)
        .Field("HitBodyColor", &Self::HitBodyColor, kOpen)
        .Field("CurrentState", &Self::CurrentState, kOpen)
        .Field("PreEnableState", &Self::PreEnableState, kOpen)
        .Field("CurrentType", &Self::CurrentType, kOpen)
        .Field("CurrentCrosshair", &Self::CurrentCrosshair, kOpen)
        .Field("CurrentData", &Self::CurrentData, Scripted)
        .Field("CurrentSize", &Self::CurrentSize, kOpen)
        .Method("Change", &Self::Change, Scripted)
        .Method("ShowThumb", &Self::ShowThumb, Scripted)
        .Method("ShowCrosshair", &Self::ShowCrosshair, Scripted)
        .Method("ShowDisable", &Self::ShowDisable, Scripted)
        .Method("Hide", &Self::Hide, Scripted)
        .Method("OnFire", &Self::OnFire, Scripted)
        .Method("PlayLineTween", &Self::PlayLineTween, Scripted)
        .Method("StopShoot", &Self::StopShoot, Scripted)
        .Method("Reload", &Self::Reload, Scripted);
}

void CrosshairManager::CrosshairData::Describe(ClassBuilder<CrosshairData>& type) {
    using Self = CrosshairData;
    // The empty constructor lets a script make a set of numbers, fill in the fields it needs while
    // the rest stay 0, and pass it to Change.
    type.Constructor<>()
        .Field("InitSize", &Self::InitSize, Scripted)
        .Field("Size1", &Self::Size1, Scripted)
        .Field("Size2", &Self::Size2, Scripted)
        .Field("Increment1", &Self::Increment1, Scripted)
        .Field("Increment2", &Self::Increment2, Scripted)
        .Field("Decrement1", &Self::Decrement1, Scripted)
        .Field("Decrement2", &Self::Decrement2, Scripted)
        .Field("DecrementFree", &Self::DecrementFree, Scripted)
        .Field("ExitDelayTime", &Self::ExitDelayTime, Scripted)
        .Field("LineTweenDuration", &Self::LineTweenDuration, Scripted)
        .Field("AimOffsetRate", &Self::AimOffsetRate, Scripted)
        .Field("AimInnerCircleRate", &Self::AimInnerCircleRate, Scripted)
        .Field("AimInOutCritical", &Self::AimInOutCritical, Scripted)
        .Method("SetData", &Self::SetData, Scripted);
}
