/*
 * Opens and closes side panels with tweens, in a configurable and a fixed variant. In the
 * configurable one, Awake either collects designer animations, which OnEnable and OnDisable then
 * restart and rewind, or records where the panels rest, which StartOpenPanel slides them back to.
 * In the fixed one, Start works out the places and builds the tweens once. Both keep their tweens
 * in m_tweens, so that a later enable can replay them without building them again.
 */
#include "ui/tweens/PanelGeneralTween.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "ui/tweens/PanelTweens.h"

using namespace engine;

namespace {

constexpr float kRightTweenDistance = 180;
constexpr float kRightTweenSeconds = 0.2f;

// Only x changes; y and z are read back so that the panel keeps its height and depth.
void MoveX(RectTransform& panel, float x) {
    const Vector3 place = panel.LocalPosition();
    panel.SetLocalPosition({x, place.y, place.z});
}

}  // namespace

// Finding a single animation decides the mode, since IsAnimationMode tests whether this list is
// empty. In that mode the resting places are not recorded, as nothing reads them.
void PanelGeneralTween::Awake() {
    for (const Handle<GameObject> object : objLs) {
        if (!object) {
            continue;
        }
        for (const Handle<TweenAnimation> animation : object->GetComponents<TweenAnimation>()) {
            ani_tweens.push_back(animation);
        }
    }
    if (IsAnimationMode()) {
        return;
    }
    // These are the places of the open panels, so they must be read before the first slide moves
    // anything.
    if (leftPanel) {
        startLeftPanelPos = leftPanel->LocalPosition();
    }
    if (rightPanel) {
        startRightPanelPos = rightPanel->LocalPosition();
    }
}

void PanelGeneralTween::Start() {
    if (!IsAnimationMode()) {
        StartOpenPanel();
    }
}

// Each slide ends at the place recorded in Awake, not at the current one, so opening again in
// mid-slide does not shift the panels. In animation mode the call does nothing.
void PanelGeneralTween::StartOpenPanel() {
    if (IsAnimationMode()) {
        return;
    }
    std::vector<TweenPtr> tweens;
    const auto slideIn = [&](RectTransform& panel, const Vector3& shown, float offset, Handle<CanvasGroup> group,
                             float from, float to) {
        // The panel jumps out before its tween is made. With 840 units and a resting x of 100, the
        // left panel starts at -740 and the right one at 940, and both come back to 100.
        panel.SetLocalPosition({shown.x + offset, shown.y, shown.z});
        tweens.push_back(Tweens::LocalMove(panel, shown, m_moveTweenTime)->SetEase(m_moveEase));
        // A side's canvas group fades only along with its panel; without the panel, the group is
        // left alone.
        if (group) {
            group->SetAlpha(from);
            tweens.push_back(Tweens::Fade(*group, to, m_moveFadeTime)->SetEase(m_canvasEase));
        }
    };
    if (leftPanel) {
        slideIn(*leftPanel, startLeftPanelPos, -m_moveTweenDis, leftPanel2, StartLeftCanvasGroup, EndLeftCanvasGroup);
    }
    if (rightPanel) {
        slideIn(*rightPanel, startRightPanelPos, m_moveTweenDis, rightPanel2, StartRightCanvasGroup,
                EndRightCanvasGroup);
    }
    if (middlePanelC) {
        middlePanelC->SetAlpha(StartMiddleCanvasGroup);
        tweens.push_back(Tweens::Fade(*middlePanelC, EndMiddleCanvasGroup, m_moveFadeTime)->SetEase(m_canvasEase));
    }
    KeepOnlyLatest(m_tweens, std::move(tweens));
}

// Closing starts from wherever the panels are now, so each call moves them a further
// m_moveTweenDis outwards: a left panel at 100 goes to -740. The groups fade to 0 from their
// current alpha. The middle group takes no part, and the two ease settings are not applied here.
void PanelGeneralTween::StartClosePanel() {
    if (IsAnimationMode()) {
        return;
    }
    std::vector<TweenPtr> tweens;
    const auto slideOut = [&](RectTransform& panel, float offset, Handle<CanvasGroup> group) {
        const Vector3 place = panel.LocalPosition();
        tweens.push_back(Tweens::LocalMove(panel, {place.x + offset, place.y, place.z}, m_moveTweenTime));
        if (group) {
            tweens.push_back(Tweens::Fade(*group, 0, m_moveFadeTime));
        }
    };
    if (leftPanel) {
        slideOut(*leftPanel, -m_moveTweenDis, leftPanel2);
    }
    if (rightPanel) {
        slideOut(*rightPanel, m_moveTweenDis, rightPanel2);
    }
    KeepOnlyLatest(m_tweens, std::move(tweens));
}

void PanelGeneralTween::OnDisable() {
    if (IsAnimationMode()) {
        for (const Handle<TweenAnimation> animation : ani_tweens) {
            // The handles were collected at wake, so each is checked again before use.
            if (animation) {
                animation->Rewind();
            }
        }
        return;
    }
    ForEachTween(m_tweens, [](Tween& tween) { tween.Rewind(); });
}

// At the first enable m_tweens is still empty, so this does nothing in tween mode and Start does
// the first opening. Later enables replay the tweens that were kept last.
void PanelGeneralTween::OnEnable() {
    if (IsAnimationMode()) {
        for (const Handle<TweenAnimation> animation : ani_tweens) {
            if (animation) {
                animation->Restart();
            }
        }
        return;
    }
    ForEachTween(m_tweens, [](Tween& tween) { tween.Restart(); });
}

void PanelGeneralTween::Describe(ClassBuilder<PanelGeneralTween>& type) {
    using Self = PanelGeneralTween;
    constexpr MemberFlags kOpen = Saved | Scripted;
    type.Field("leftPanel", &Self::leftPanel, kOpen)
        .Field("rightPanel", &Self::rightPanel, kOpen)
        .Field("leftPanel2", &Self::leftPanel2, kOpen)
        .Field("StartLeftCanvasGroup", &Self::StartLeftCanvasGroup, Saved)
        .Field("EndLeftCanvasGroup", &Self::EndLeftCanvasGroup, Saved)
        .Field("rightPanel2", &Self::rightPanel2, kOpen)
        .Field("StartRightCanvasGroup", &Self::StartRightCanvasGroup, Saved)
        .Field("EndRightCanvasGroup", &Self::EndRightCanvasGroup, Saved)
        .Field("middlePanelC", &Self::middlePanelC, kOpen)
        .Field("StartMiddleCanvasGroup", &Self::StartMiddleCanvasGroup, Saved)
        .Field("EndMiddleCanvasGroup", &Self::EndMiddleCanvasGroup, Saved)
        .Field("m_moveTweenDis", &Self::m_moveTweenDis, Saved)
        .Field("m_moveTweenTime", &Self::m_moveTweenTime, Saved)
        .Field("m_moveFadeTime", &Self::m_moveFadeTime, Saved)
        .Field("m_moveEase", &Self::m_moveEase, Saved)
        .Field("m_canvasEase", &Self::m_canvasEase, Saved)
        .Field("objLs", &Self::objLs, kOpen)
        .Method("StartOpenPanel", &Self::StartOpenPanel, Scripted)
        .Method("StartClosePanel", &Self::StartClosePanel, Scripted);
}

// The fixed variant.

void PanelRightTween::Start() {
    std::vector<TweenPtr> tweens;
    if (leftPanel) {
        m_moveLocalTo = leftPanel->LocalPosition().x;
        m_moveLocal = m_moveLocalTo - kRightTweenDistance;
        MoveX(*leftPanel, m_moveLocal);
        tweens.push_back(Tweens::LocalMoveAxis(*leftPanel, 0, m_moveLocalTo, kRightTweenSeconds));
        if (leftPanel2) {
            tweens.push_back(Tweens::Fade(*leftPanel2, 1, kRightTweenSeconds));
        }
    }
    if (rightPanel) {
        m_moveLocalRightTo = rightPanel->LocalPosition().x;
        m_moveLocalRight = m_moveLocalRightTo + kRightTweenDistance;
        MoveX(*rightPanel, m_moveLocalRight);
        tweens.push_back(Tweens::LocalMoveAxis(*rightPanel, 0, m_moveLocalRightTo, kRightTweenSeconds));
        if (rightPanel2) {
            tweens.push_back(Tweens::Fade(*rightPanel2, 1, kRightTweenSeconds));
        }
    }
    KeepOnlyLatest(m_tweens, std::move(tweens));
}

// Puts the panels back out and hides their groups, so that they are already in their starting
// state when the next enable restarts the tweens.
void PanelRightTween::OnDisable() {
    if (leftPanel) {
        MoveX(*leftPanel, m_moveLocal);
    }
    if (leftPanel2) {
        leftPanel2->SetAlpha(0);
    }
    if (rightPanel) {
        MoveX(*rightPanel, m_moveLocalRight);
    }
    if (rightPanel2) {
        rightPanel2->SetAlpha(0);
    }
}

// The first enable finds no tweens yet; Start builds them.
void PanelRightTween::OnEnable() {
    ForEachTween(m_tweens, [](Tween& tween) { tween.Restart(); });
}

void PanelRightTween::Describe(ClassBuilder<PanelRightTween>& type) {
    using Self = PanelRightTween;
    type.Field("leftPanel", &Self::leftPanel, Saved)
        .Field("rightPanel", &Self::rightPanel, Saved)
        .Field("leftPanel2", &Self::leftPanel2, Saved)
        .Field("rightPanel2", &Self::rightPanel2, Saved);
}
