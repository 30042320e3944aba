#pragma once

#include "engine/canvas/events/EventHandlers.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace CharacterCustomize {

/// A button that opens `panel`; any press that does not begin on the button closes it again.
class PanelButton : public engine::Behaviour,
                    public engine::IPointerClickHandler,
                    public engine::IPointerEnterHandler,
                    public engine::IPointerExitHandler {
    BRASK_CLASS(PanelButton, engine::Behaviour)

public:
    void OnPointerClick(engine::PointerEventData& event) override;
    void OnPointerEnter(engine::PointerEventData& event) override;
    void OnPointerExit(engine::PointerEventData& event) override;

    /// Whether the pointer is away from the button.
    bool _isExit = true;
    engine::Handle<engine::GameObject> panel;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace CharacterCustomize
