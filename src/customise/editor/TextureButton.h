#pragma once

#include "engine/canvas/events/EventHandlers.h"
#include "engine/object/Event.h"
#include "engine/scene/Behaviour.h"

namespace CharacterCustomize {

/// A plain press button of the face editor: a click raises `onTabSelected`.
class TextureButton : public engine::Behaviour, public engine::IPointerClickHandler {
    BRASK_CLASS(TextureButton, engine::Behaviour)

public:
    void OnPointerClick(engine::PointerEventData& event) override;

    engine::Event<> onTabSelected;
};

}  // namespace CharacterCustomize
