#pragma once

#include <string_view>

#include "engine/canvas/graphics/TextGraphic.h"

/// The start-up screens' templates may leave any part out.
namespace BraskClient::OptionalParts {

inline void SetText(engine::Handle<engine::TextGraphic> label, std::string_view text) {
    if (label) {
        label->SetText(text);
    }
}

inline void SetShown(engine::Handle<engine::Component> part, bool isShown) {
    if (part) {
        part->GetGameObject()->SetActive(isShown);
    }
}

}  // namespace BraskClient::OptionalParts
