#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

/// Slides a panel in from an offset while fading it in, or back out. Only the tweens of the latest play are kept,
/// for `Stop` and `Complete`.
class PanelSequenceTween : public engine::Behaviour {
    BRASK_CLASS(PanelSequenceTween, engine::Behaviour)

public:
    void PlayOpen();
    void PlayClose();
    /// Back to the start of the latest play, without playing.
    void Stop();
    void Complete();

    engine::Handle<engine::RectTransform> panel;
    engine::Handle<engine::CanvasGroup> panelCg;
    bool xForward = false;  ///< The hidden place lies on the negative side.
    bool yForward = false;
    float xDistance = 0;
    float yDistance = 0;
    float duration = 0.3f;
    bool autoPlay = true;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Play(engine::Vector2 from, float fromAlpha, engine::Vector2 to, float toAlpha);

    std::vector<engine::TweenPtr> m_tweens;
    float m_moveXLocal = 0;
    float m_moveXLocalTo = 0;
    float m_moveYLocal = 0;
    float m_moveYLocalTo = 0;
};
