#pragma once

#include "engine/canvas/events/GraphicRaycaster.h"
#include "tests/engine/canvas/support/CanvasFixture.h"
#include "tests/engine/canvas/support/Gestures.h"

namespace test {

/// A `CanvasFixture` whose canvas takes gestures.
class ControlFixture : public CanvasFixture {
protected:
    ControlFixture() { Attach<engine::GraphicRaycaster>(*canvas); }

    /// A component on a white image, which the pointer can hit.
    template <class T>
    T& AddControl(const engine::Rect& area, const engine::Component* parent = nullptr) {
        return Attach<T>(AddImage(area, engine::Color::White(), parent));
    }

    engine::Handle<engine::EventSystem> eventSystem = &AddEventSystem();
};

}  // namespace test
