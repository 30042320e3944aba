#pragma once

#include "engine/canvas/events/EventHandlers.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Animator;
}

namespace CharacterCustomize {

/// Holds the model's animation still while the user presses this slider, so that the shape being edited stays in
/// view, and lets it play again a second after any release.
class ClickSliderDisableAnimator : public engine::Behaviour,
                                   public engine::IPointerDownHandler,
                                   public engine::IPointerUpHandler {
    BRASK_CLASS(ClickSliderDisableAnimator, engine::Behaviour)

public:
    /// How long after a release the animation plays again.
    static constexpr float kResumeSeconds = 1;

    void Init(engine::Handle<engine::Animator> animator);
    void EnableAnimator();
    void OnPointerDown(engine::PointerEventData& event) override;
    void OnPointerUp(engine::PointerEventData& event) override;

    engine::Handle<engine::Animator> animator;
    bool _isPress = false;

protected:
    void Update() override;
};

}  // namespace CharacterCustomize
