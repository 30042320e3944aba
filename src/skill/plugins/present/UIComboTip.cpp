/*
 * Keeps a hit counter that lives on a timer. SetComboNum, called from outside once for each hit,
 * raises the count, cancels a running fade and refills the timer. Update drains the timer, starts
 * the fade near its end and resets the counter when it runs out. _hitLevel is worked out from the
 * count, and _oldLevel remembers which font is on show.
 */
#include "skill/plugins/present/UIComboTip.h"

#include <string>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/text/Font.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr float kShakeSeconds = 0.1f;
constexpr int kShakeVibrato = 10;
const Vector3 kShakeStrength{5, 5, 0};

}  // namespace

int UIComboTip::LevelOf(int count) {
    if (count <= 5) {
        return 0;
    }
    if (count <= 10) {
        return 1;
    }
    if (count <= 20) {
        return 2;
    }
    if (count <= 50) {
        return 3;
    }
    return 4;
}

void UIComboTip::Start() {
    ResetComboNum();
}

void UIComboTip::ApplyFont(int level) {
    if (level < 0 || level >= static_cast<int>(Fontlist.size())) {
        return;
    }
    for (const Handle<TextGraphic>& text : {HitText, FontType}) {
        if (text) {
            text->SetFont(Fontlist[static_cast<size_t>(level)]);
        }
    }
}

// Tells a fade in progress from a handle that was never set or whose tween has ended.
bool UIComboTip::IsFading() const {
    return _tweener && _tweener->IsActive() && _tweener->IsPlaying();
}

void UIComboTip::ResetComboNum() {
    _deltaTime = 0;
    _hitNum = 0;
    _hitLevel = 0;
    _oldLevel = 0;
    ApplyFont(0);
    if (HitCanvas && HitCanvas->Alpha() > 0) {
        HitCanvas->SetAlpha(0);
    }
    // Without the kill, a running fade would go on changing the alpha after the reset.
    if (_tweener) {
        _tweener->Kill(false);
        _tweener = {};
    }
}

void UIComboTip::SetComboNum() {
    ++_hitNum;
    // The fade must go before the alpha is raised, or it would pull the counter back down.
    if (IsFading()) {
        _tweener->Kill(false);
        _tweener = {};
    }
    if (HitCanvas && HitCanvas->Alpha() < 1) {
        HitCanvas->SetAlpha(1);
    }
    if (HitText) {
        HitText->SetText(std::to_string(_hitNum));
    }
    if (_deltaTime < kShownSeconds) {
        _deltaTime = kShownSeconds;
    }
    GetHitLevel();
    // Fonts are set only when a level is crossed: hit 11 moves from level 1 to 2, while hit 12
    // stays at 2 and skips this.
    if (_hitLevel != _oldLevel) {
        _oldLevel = _hitLevel;
        ApplyFont(_hitLevel);
    }
    Tweens::ShakePosition(*GetTransform(), kShakeSeconds, kShakeStrength, kShakeVibrato);
}

void UIComboTip::GetHitLevel() {
    _hitLevel = LevelOf(_hitNum);
}

void UIComboTip::Update() {
    if (_deltaTime <= 0) {
        if (_hitNum > 0) {
            ResetComboNum();
        }
        return;
    }
    _deltaTime -= Time::DeltaTime();
    // IsFading keeps this from starting another tween on each frame of the last five seconds.
    if (_deltaTime <= kFadeSeconds && !IsFading() && HitCanvas) {
        _tweener = Tweens::Fade(*HitCanvas, 0, kFadeSeconds)->SetTarget(HitCanvas);
    }
}

void UIComboTip::Describe(ClassBuilder<UIComboTip>& type) {
    type.Field("Fontlist", &UIComboTip::Fontlist, Saved | Scripted)
        .Field("HitCanvas", &UIComboTip::HitCanvas, Saved | Scripted)
        .Field("HitText", &UIComboTip::HitText, Saved | Scripted)
        .Field("FontType", &UIComboTip::FontType, Saved | Scripted)
        .Method("ResetComboNum", &UIComboTip::ResetComboNum, Scripted)
        .Method("SetComboNum", &UIComboTip::SetComboNum, Scripted);
}
