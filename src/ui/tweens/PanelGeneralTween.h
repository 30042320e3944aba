#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class TweenAnimation;
}  // namespace engine

/// Slides a left and a right panel in from opposite sides and fades up to three canvas groups; or, when the listed
/// objects carry designer tween animations, plays those instead. The mode is fixed when the component wakes.
class PanelGeneralTween : public engine::Behaviour {
    BRASK_CLASS(PanelGeneralTween, engine::Behaviour)

public:
    void StartOpenPanel();
    void StartClosePanel();
    bool IsAnimationMode() const { return !ani_tweens.empty(); }

    engine::Handle<engine::RectTransform> leftPanel;
    engine::Handle<engine::RectTransform> rightPanel;
    engine::Handle<engine::CanvasGroup> leftPanel2;
    float StartLeftCanvasGroup = 0;
    float EndLeftCanvasGroup = 1;
    engine::Handle<engine::CanvasGroup> rightPanel2;
    float StartRightCanvasGroup = 0;
    float EndRightCanvasGroup = 1;
    engine::Handle<engine::CanvasGroup> middlePanelC;
    float StartMiddleCanvasGroup = 0;
    float EndMiddleCanvasGroup = 1;
    float m_moveTweenDis = 840;
    float m_moveTweenTime = 0.2f;
    float m_moveFadeTime = 0.2f;
    engine::Ease m_moveEase = engine::Ease::Linear;
    engine::Ease m_canvasEase = engine::Ease::Linear;
    std::vector<engine::Handle<engine::GameObject>> objLs;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::TweenPtr> m_tweens;
    engine::Vector3 startLeftPanelPos;
    engine::Vector3 startRightPanelPos;
    std::vector<engine::Handle<engine::TweenAnimation>> ani_tweens;
};

/// Slides a left and a right panel 180 units in from their sides at the first frame, and again at each enable.
class PanelRightTween : public engine::Behaviour {
    BRASK_CLASS(PanelRightTween, engine::Behaviour)

public:
    engine::Handle<engine::RectTransform> leftPanel;
    engine::Handle<engine::RectTransform> rightPanel;
    engine::Handle<engine::CanvasGroup> leftPanel2;
    engine::Handle<engine::CanvasGroup> rightPanel2;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::TweenPtr> m_tweens;
    float m_moveLocal = 0;
    float m_moveLocalRight = 0;
    float m_moveLocalTo = 0;
    float m_moveLocalRightTo = 0;
};
