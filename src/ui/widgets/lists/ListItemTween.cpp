/*
 * Slides and fades a list item in, in stages spread over frames. Init and StartPlay only raise
 * flags; LateUpdate acts on them, first measuring the resting place, then scheduling Play by name.
 * Play starts the tweens and schedules OnComplete, which hands the item back to the layout.
 * canPlay drops once a run is scheduled, so another run needs it set again from outside.
 */
#include "ui/widgets/lists/ListItemTween.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/layout/LayoutElement.h"
#include "engine/tween/Tweens.h"
#include "ui/widgets/lists/Tessaly.h"

using namespace engine;

void ListItemTween::Awake() {
    m_layoutElement = GetGameObject()->GetOrAddComponent<LayoutElement>();
    m_canvasGroup = GetGameObject()->GetOrAddComponent<CanvasGroup>();
}

void ListItemTween::KillTweens() {
    for (const TweenPtr& tween : m_tweens) {
        tween->Kill();
    }
    m_tweens.clear();
}

void ListItemTween::Init() {
    // An item already out of the layout, as Recycle leaves it, is not measured. The mark makes the
    // next StartPlay skip its animation and use up canPlay.
    if (m_layoutElement && m_layoutElement->IgnoreLayout()) {
        m_isDeactiveListItem = true;
        return;
    }
    KillTweens();
    m_startInit = true;
}

void ListItemTween::StartPlay(int index) {
    if (m_isDeactiveListItem) {
        m_isDeactiveListItem = false;
        canPlay = false;
        return;
    }
    if (!canPlay) {
        return;
    }
    KillTweens();
    // A pending OnComplete from an earlier run would put the item back into the layout in the
    // middle of the new one.
    CancelInvoke("OnComplete");
    m_index = index;
    m_startPlay = true;
}

void ListItemTween::ShowAtStart() {
    const Vector3 position = GetTransform()->LocalPosition();
    GetTransform()->SetLocalPosition({m_moveXLocal, m_moveYLocal, position.z});
    if (m_canvasGroup) {
        m_canvasGroup->SetEnabled(true);
        m_canvasGroup->SetAlpha(0);
    }
}

void ListItemTween::LateUpdate() {
    // Must run ahead of the m_startPlay block, which needs the start point worked out here. With x
    // at 120 and xDistance 50, xForward starts at 70, otherwise at 170; both end at 120.
    if (m_startInit) {
        m_startInit = false;
        const Vector3 position = GetTransform()->LocalPosition();
        m_moveXLocal = xForward ? position.x - xDistance : position.x + xDistance;
        m_moveYLocal = yForward ? position.y - yDistance : position.y + yDistance;
        m_moveXLocalTo = position.x;
        m_moveYLocalTo = position.y;
        if (m_layoutElement) {
            m_layoutElement->SetIgnoreLayout(true);
        }
        ShowAtStart();
    }
    if (m_startPlay) {
        m_startPlay = false;
        ShowAtStart();
        CancelInvoke("Play");
        // With a step of 0.1, index 3 waits 0.3 s.
        Invoke("Play", interval * static_cast<float>(m_index));
        canPlay = false;
    }
}

void ListItemTween::Play() {
    KillTweens();
    Transform& transform = *GetTransform();
    const Vector3 end(m_moveXLocalTo, m_moveYLocalTo, transform.LocalPosition().z);
    m_tweens.push_back(Tweens::LocalMove(transform, end, duration));
    if (m_canvasGroup) {
        m_tweens.push_back(Tweens::Fade(*m_canvasGroup, 1, duration));
    }
    Invoke("OnComplete", duration);
}

void ListItemTween::OnComplete() {
    if (m_layoutElement) {
        m_layoutElement->SetIgnoreLayout(false);
    }
    if (m_canvasGroup) {
        m_canvasGroup->SetEnabled(false);
    }
}

void ListItemTween::OnDisable() {
    // Ends an interrupted run, so that the item is not left outside the layout.
    OnComplete();
    KillTweens();
}

void ListItemTween::Complete() {
    KillTweens();
    Transform& transform = *GetTransform();
    transform.SetLocalPosition({m_moveXLocalTo, m_moveYLocalTo, transform.LocalPosition().z});
    if (m_canvasGroup) {
        m_canvasGroup->SetAlpha(1);
    }
}

void ListItemTween::Recycle() {
    // Both timers go first, or Play would slide the parked item back and OnComplete would return
    // it to the layout.
    CancelInvoke("Play");
    CancelInvoke("OnComplete");
    if (m_layoutElement) {
        m_layoutElement->SetIgnoreLayout(true);
    }
    if (m_canvasGroup) {
        m_canvasGroup->SetEnabled(false);
    }
    GetTransform()->SetLocalPosition(Corvex::Tessaly::Tessaly::_farawayPos);
}

// The names registered ByName must match the strings passed to Invoke and CancelInvoke.
void ListItemTween::Describe(ClassBuilder<ListItemTween>& type) {
    using Self = ListItemTween;
    constexpr MemberFlags kOpen = Saved | Scripted;
    type.Field("interval", &Self::interval, Scripted)
        .Field("xForward", &Self::xForward, kOpen)
        .Field("yForward", &Self::yForward, kOpen)
        .Field("xDistance", &Self::xDistance, kOpen)
        .Field("yDistance", &Self::yDistance, kOpen)
        .Field("duration", &Self::duration, kOpen)
        .Field("canPlay", &Self::canPlay, kOpen)
        .Method("Init", &Self::Init, Scripted)
        .Method("StartPlay", &Self::StartPlay, Scripted)
        .Method("Complete", &Self::Complete, Scripted)
        .Method("Recycle", &Self::Recycle, Scripted)
        .Method("Play", &Self::Play, ByName)
        .Method("OnComplete", &Self::OnComplete, ByName);
}
