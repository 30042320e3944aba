/*
 * Slides one panel and fades its canvas group together, in either direction. Awake derives the two
 * end places that PlayOpen and PlayClose hand to Play in opposite order, and Stop and Complete act
 * on the tweens that Play kept last.
 */
#include "ui/tweens/PanelSequenceTween.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "ui/tweens/PanelTweens.h"

using namespace engine;

void PanelSequenceTween::Awake() {
    if (!panel) {
        return;
    }
    const Vector3 shown = panel->LocalPosition();
    m_moveXLocalTo = shown.x;
    m_moveYLocalTo = shown.y;
    // The flags give the direction of the opening move: with a resting x of 100 and a distance of
    // 30, it starts at 70 when xForward is set and at 130 otherwise.
    m_moveXLocal = xForward ? shown.x - xDistance : shown.x + xDistance;
    m_moveYLocal = yForward ? shown.y - yDistance : shown.y + yDistance;
}

void PanelSequenceTween::OnEnable() {
    if (autoPlay) {
        PlayOpen();
    }
}

void PanelSequenceTween::PlayOpen() {
    Play({m_moveXLocal, m_moveYLocal}, 0, {m_moveXLocalTo, m_moveYLocalTo}, 1);
}

void PanelSequenceTween::PlayClose() {
    Play({m_moveXLocalTo, m_moveYLocalTo}, 1, {m_moveXLocal, m_moveYLocal}, 0);
}

// Both the panel and its group are required; without either, nothing moves or fades. The start is
// set outright, so a call in mid-slide jumps there first.
void PanelSequenceTween::Play(Vector2 from, float fromAlpha, Vector2 to, float toAlpha) {
    if (!panel || !panelCg) {
        return;
    }
    const float z = panel->LocalPosition().z;
    panel->SetLocalPosition({from.x, from.y, z});
    panelCg->SetAlpha(fromAlpha);
    KeepOnlyLatest(m_tweens,
                   {Tweens::LocalMove(*panel, {to.x, to.y, z}, duration), Tweens::Fade(*panelCg, toAlpha, duration)});
}

// Rewinds the last play instead of halting it where it is.
void PanelSequenceTween::Stop() {
    ForEachTween(m_tweens, [](Tween& tween) { tween.Rewind(); });
}

void PanelSequenceTween::Complete() {
    ForEachTween(m_tweens, [](Tween& tween) { tween.Complete(); });
}

void PanelSequenceTween::Describe(ClassBuilder<PanelSequenceTween>& type) {
    using Self = PanelSequenceTween;
    constexpr MemberFlags kOpen = Saved | Scripted;
    type.Field("panel", &Self::panel, kOpen)
        .Field("panelCg", &Self::panelCg, kOpen)
        .Field("xForward", &Self::xForward, kOpen)
        .Field("yForward", &Self::yForward, kOpen)
        .Field("xDistance", &Self::xDistance, kOpen)
        .Field("yDistance", &Self::yDistance, kOpen)
        .Field("duration", &Self::duration, kOpen)
        .Field("autoPlay", &Self::autoPlay, kOpen)
        .Method("PlayOpen", &Self::PlayOpen, Scripted)
        .Method("PlayClose", &Self::PlayClose, Scripted)
        .Method("Stop", &Self::Stop, Scripted)
        .Method("Complete", &Self::Complete, Scripted);
}
