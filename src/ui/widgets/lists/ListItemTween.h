#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class LayoutElement;
}  // namespace engine

/// The entry animation of one list item: it slides in from an offset and fades in, after a delay that grows with its
/// place in the list. While it plays the item stays out of the layout.
class ListItemTween : public engine::Behaviour {
    BRASK_CLASS(ListItemTween, engine::Behaviour)

public:
    /// The delay step per index, shared by all items.
    static inline float interval = 0.1f;

    void Init();
    void StartPlay(int index);
    /// Jumps to the end.
    void Complete();
    /// Parks a freed item out of sight, out of the layout.
    void Recycle();
    void Play();
    void OnComplete();

    bool xForward = false;
    bool yForward = false;
    float xDistance = 0;
    float yDistance = 0;
    float duration = 0.2f;
    bool canPlay = true;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void KillTweens();
    void ShowAtStart();

    engine::Handle<engine::CanvasGroup> m_canvasGroup;
    std::vector<engine::TweenPtr> m_tweens;
    float m_moveXLocal = 0;
    float m_moveXLocalTo = 0;
    float m_moveYLocal = 0;
    float m_moveYLocalTo = 0;
    engine::Handle<engine::LayoutElement> m_layoutElement;
    bool m_startInit = false;
    bool m_startPlay = false;
    int m_index = 0;
    bool m_isDeactiveListItem = false;
};
